#pragma once
// The host application's structural model: project, storeys, joints, axes,
// grids, walls with openings, beams, columns, sections and rebar.
// Lengths in mm; items 0-based in host order.

#include <GoxData/goxBar.h>
#include <GoxData/goxCntBeam.h>
#include <GoxData/goxCntWall.h>
#include <GoxData/goxGrade.h>
#include <GoxData/goxGrid.h>
#include <GoxData/goxGridSeg.h>
#include <GoxData/goxJoint.h>
#include <GoxData/goxJointSeg.h>
#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <GoxData/goxSection.h>
