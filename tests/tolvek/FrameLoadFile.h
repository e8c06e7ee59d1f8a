// The project's bottom-frame load file "DKLoad.dat" read back as the frame
// design reads it: the top frame storey's beam, wall and joint records, and
// what they put on the storey in a load case.
#pragma once
#include <GoxData/goxModelFloor.h>
#include <kivelt/qtProject.h>
#include <plunor/PlunorData.h>

#include <gtest/gtest.h>

#include <vector>

#include "FrameLoadReference.h"

namespace tolvektest {

struct FrameLoadFile {
    std::vector<PlunorBeam> beams, walls;
    std::vector<PlunorNode> nodes;

    // The file of the project; a failed expectation when it cannot be read.
    void Read(const qtProject& project) {
        PlunorData& d = *PlunorData::GlobalData();
        d.ClearData();
        d.SetProjPath(project.GetProjectPath(), project.GetProjectName());
        ASSERT_EQ(d.ReadResultFromFile(), 1);
        d.GetFloorLoad().GetBeamLoad(beams);
        d.GetFloorLoad().GetWallLoad(walls);
        d.GetFloorLoad().GetNodeLoad(nodes);
        d.ClearData();
    }

    // Everything the file puts on the storey `frame` in load case c (kN):
    // the line loads over their members and the joint forces.
    double Total(int c, const goxModelFloor& frame) const {
        double sum = 0.0;
        for (const PlunorBeam& b : beams)
            for (const qtLineLoad& r : b.GetLoad(c))
                sum += testsupport::LineLoadForce(r.m_dVal, testsupport::MemberLength(*frame.BeamSegMainAt(b.GetIndex())));
        for (const PlunorBeam& w : walls)
            for (const qtLineLoad& r : w.GetLoad(c))
                sum += testsupport::LineLoadForce(r.m_dVal, testsupport::MemberLength(*frame.WallSegAt(w.GetIndex())));
        for (const PlunorNode& n : nodes)
            for (const qtPtLoad& p : n.GetLoad(c))
                sum += p.m_dVal[0];
        return sum;
    }
};

}  // namespace tolvektest
