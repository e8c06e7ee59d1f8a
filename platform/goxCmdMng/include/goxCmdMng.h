#pragma once
// The host's command and graphics framework: command services, the plug-in
// base, the drawing services and the qoi drawing objects.

#include <goxCmdMng/CommandFunc.h>
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/PluginBase.h>
#include <goxCmdMng/qoiColor.h>
#include <goxCmdMng/qoiEntity.h>
#include <goxCmdMng/qoiInput.h>
#include <goxCmdMng/qoiSelection.h>
#include <goxCmdMng/qoiTable.h>
#include <goxCmdMng/qoiText.h>
#include <goxCmdMng/qoiTypes.h>
#include <goxCmdMng/qoiXData.h>
