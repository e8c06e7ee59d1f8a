// The plan view by drawing type: the dispatch of the drawing-type word to the
// current storey, the towers and the top frame storey, the strengthening
// overlay, and the saving of result drawings storey by storey.
#include <GoxData/goxProjectInfo.h>
#include <GoxStPlan.h>
#include <goxCmdMng/CommandFunc.h>
#include <goxCmdMng/GraphicFunc.h>

#include <algorithm>

#include "DrawLabels.h"
#include "DrawShared.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtLoadDraw.h"
#include "kivelt/qtTower.h"

namespace {

// The drawing-type word: the low 12 bits are the type, bit 0x1000 asks for
// the storey plan alone.
constexpr int kDrawTypeMask = 0xFFF;
constexpr int kTestDrawFlag = 0x1000;
// The developer drawing of the big walls, and its form under the flag.
constexpr int kBigWallTestType = 256;
constexpr int kBigWallTestTypeFlagged = 0x1100;
// The strengthening layout drawn as an overlay over any type.
constexpr int kStrengtheningType = 10;

using drawshared::IsOverturnType;

// The short code of a drawing type in the names of its saved drawings;
// empty for a type that has none.
const wchar_t* DrawFileCode(int type) {
    switch (type) {
    case 1: return L"ZNo";
    case 2: return L"ZL";
    case 3: return L"ZH";
    case 4: return L"ZV";
    case 5: return L"ZC";
    case 6: return L"ZN";
    case 7: return L"ZG";
    case 8: return L"ZJY";
    case 21: return L"ZLJSX";
    case 22: return L"ZLJSY";
    case 23: return L"ZLJWS";
    case 24: return L"ZLJWY";
    case 31: return L"ZQL1";
    case 32: return L"ZQL2";
    default: return L"";
    }
}

// What of a drawing was not written, by the drawing's name (the file's
// own name, with the extension of its format, is the host's to give, and
// its writer names it with the cause).
void PrintNotWritten(const wchar_t* format, const CString& name) {
    CString line;
    line.Format(format, name.Mid(std::max(name.ReverseFind(L'\\'), name.ReverseFind(L'/')) + 1).GetString());
    CommandFunc::RefPrint(line.GetString(), 1);
}

// Saves the drawing on screen under `name` (and name + ".dwg"), and renders
// it as one page of the open PDF document. Each file or page that could
// not be written is named in the command window; 1 when all were written.
int SaveShownDrawing(const CString& name, int saveDwg, int savePdf) {
    int written = 1;
    if (GraphicFunc::SaveAs(name.GetString(), L"") != 0) {
        PrintNotWritten(L"结果图%s未能写出。", name);
        written = 0;
    }
    if (saveDwg) {
        const CString dwg = name + L".dwg";
        if (GraphicFunc::SaveDwg(dwg.GetString()) != 0) {
            PrintNotWritten(L"结果图%s的交换文件未能写出。", name);
            written = 0;
        }
    }
    if (savePdf) {
        // The page is begun, rendered and ended in every case, so that the
        // document's pages stay in step; any of the three failing loses it.
        const int begun = CommandFunc::BeginPDFPage();
        const int rendered = CommandFunc::RenderPDF(nullptr);
        const int ended = CommandFunc::EndPDFPage();
        if (begun != 0 || rendered != 0 || ended != 0) {
            PrintNotWritten(L"结果图%s未能写入PDF文件。", name);
            written = 0;
        }
    }
    return written;
}

}  // namespace

void qtGlobalData::Draw(int zoom) {
    if (!goxProjectInfo::IsProjectLoaded())
        return;
    const int word = GetDrawFlag();
    GraphicFunc::ClearCurrentMdl();
    drawshared::ForgetPlacedLabels();
    GraphicFunc::SetQ3dRendMode(1);
    GraphicFunc::OpenCurrentDB(1);
    // The view is rebuilt from nothing: no picking set of an earlier drawing
    // is carried on.
    qoiXDataDict& pick = GraphicFunc::GetOverrideXDataDict();
    pick.Clear();
    ResetLayer();
    ResetLineType();
    if (!IsKiveltEqu2Model()) {
        DrawPlanRaw(GetCurrentFloorID() + 1);
        GraphicFunc::CloseCurrentDB();
        return;
    }
    ResetQTFont();

    const int code = word & kDrawTypeMask;
    const bool flagged = (word & kTestDrawFlag) != 0 || IsTestDraw() != 0;
    const qtFloor* current = GetFloor(GetCurrentFloorID());
    if (code < 21) {
        if (current)
            current->Draw(flagged ? (code | kTestDrawFlag) : code);
    } else if (IsOverturnType(code)) {
        if (!m_project.IsFrame()) {
            CommandFunc::ScriptMessageBox(L"不是底框结构，不能绘制倾覆力矩。", 0, -1);
            GraphicFunc::CloseCurrentDB();
            return;
        }
        for (const qtTower& tower : m_vTowers)
            tower.Draw(code);
        if (const qtFloor* frame = GetFrameFloor())
            frame->Draw(code);
    } else if (code == 31 || code == 32) {
        if (const qtFloor* frame = GetFrameFloor())
            frame->Draw(code);
    } else if (code == 41 || code == 42) {
        // The loads of the load file on the bottom frame.
        DrawDKLoad(code);
    } else if (code == kBigWallTestType) {
        if (current)
            current->Draw(flagged ? kBigWallTestTypeFlagged : kBigWallTestType);
    }

    if (GetShowJDType() && current) {
        current->DrawJGWall(kStrengtheningType);
        // The overlay leaves its line type as the override, which would
        // draw the next redraw in it.
        GraphicFunc::SetOverrideLineTypeID(0);
    }
    pick.Clear();
    GraphicFunc::CloseCurrentDB();
    if (zoom)
        CommandFunc::Zoome();
}

int qtGlobalData::SaveDWYFile(int drawType, int floor, int saveDwg, int savePdf) {
    // Nothing to draw: no storeys, or a storey the model does not have.
    if (m_vFloors.empty() || (floor >= 0 && drawType < 21 && !GetFloor(floor)))
        return 0;
    const CString code = DrawFileCode(drawType);
    SetDrawFlag(drawType);
    // The project folder ends with its separator (one is added when it
    // does not), so the names have one between folder and drawing.
    CString path = m_project.GetProjectPath();
    if (!path.IsEmpty() && path.Right(1) != L"\\" && path.Right(1) != L"/")
        path += L"\\";
    CString name;
    if (drawType >= 21) {
        SetCurrentFloorID(GetFrameNum() - 1);
        Draw(1);
        name.Format(L"%s%s", path.GetString(), code.GetString());
        return SaveShownDrawing(name, saveDwg, savePdf) ? 1 : -1;
    }
    int first = floor, last = floor;
    if (floor < 0) {
        first = 0;
        last = m_vFloors.back().GetID();
    }
    int written = 1;
    for (int f = first; f <= last; ++f) {
        name.Format(L"%s%s%d", path.GetString(), code.GetString(), f + 1);
        SetCurrentFloorID(f);
        Draw(1);
        if (!SaveShownDrawing(name, saveDwg, savePdf))
            written = 0;
    }
    return written ? 1 : -1;
}
