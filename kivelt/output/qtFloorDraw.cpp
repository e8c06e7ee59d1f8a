// The storey's result drawing: its host plan, its members asked to draw
// themselves for the drawing type (each with its picking set), and one
// caption per tower with the title of the drawing type; the strengthening
// overlay; the tower's load line above the caption.
#include <GoxStPlan.h>
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/qoiColor.h>
#include <goxCmdMng/qoiText.h>
#include <goxCmdMng/qoiXData.h>

#include "DrawShared.h"
#include "kivelt/KiveltFun.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtLoadDraw.h"
#include "kivelt/qtTower.h"

namespace {

// Bit of the drawing-type word: the storey draws its plan only.
constexpr int kTestDrawFlag = 0x1000;
// Highest type for which the members are asked to draw.
constexpr int kLastMemberType = 256;

// Picking-set kinds ("qtXData" entry 0) beside the member kinds of
// KiveltFun: a storey caption and a strengthening overlay.
constexpr int kPickCaption = 2;
constexpr int kPickStrengthening = 128;

// Result layers by their index in the model's layer list.
constexpr int kLayerFloor = 3;
constexpr int kLayerJGWall = 11;

// Caption: height over the project text size, offsets from the tower's
// bottom centre (mm), the extra drop under the overturning drawings.
constexpr double kCaptionHeightFactor = 1.6;
constexpr double kCaptionOffsetX = 100.0;
constexpr double kOverturnCaptionDrop = 1000.0;
constexpr int kCaptionAlign = 0x31;  // centred, hanging below its point

// The colour of a stiffness ratio that fails its check.
constexpr int kFailColour = 12;

using drawshared::IsOverturnType;

// The title of a drawing type under the storey caption; empty for a type
// without one.
CString DrawTitle(int type, const qtGlobalData* owner) {
    switch (type) {
    case 1: return L" 墙编号图";
    case 2: return L" 荷载图";
    case 3: return L" 抗震计算结果";
    case 4: return L" 墙剪力图（KN）";
    case 5: return L" 抗压计算结果";
    case 6: return L" 墙轴力图（KN/M）";
    case 7: return L" 高厚比验算结果";
    case 8: return L" 局部承压验算结果";
    case 9: {
        CString title;
        title.Format(L" %s鉴定计算结果", owner && owner->GetJDJGModelType() > 0 ? L"加固" : L"");
        return title;
    }
    case 10: return L" 加固平面布置图";
    case 12: return L" 承重墙";
    case 13: return L" 纵横墙";
    case 29: return L" 框架梁、柱上的上部砌体传递梁上荷载（恒/活）（KN）";
    case 31: return L" 上部砌体传递到托梁上的荷载（恒/活）（KN/m）";
    case 32: return L" 上部砌体传递到托梁端部的荷载（恒/活）（KN, KN*m）";
    // The load file holds the frame storey's own floor and members' weight
    // (each beam's and wall's first record) besides what the masonry brings.
    case 41: return L" 底框顶层的恒荷载：本层楼面及梁自重、上部砌体传递（KN, KN/m）";
    case 42: return L" 底框顶层的活荷载：本层楼面、上部砌体传递（KN, KN/m）";
    default: return CString();
    }
}

// A stiffness ratio "K%dx/K%dx=%0.2f", wrapped in the failing colour when
// the report finds it outside GB 50011-2010 7.1.8 (qtTower::GDBPasses).
CString GDBText(const qtTower& tower, int dir, int upper, int lower) {
    const wchar_t* axis = dir == 0 ? L"x" : L"y";
    double ratio = 0.0;
    const bool pass = tower.GDBPasses(dir, ratio) != 0;
    CString text;
    text.Format(L"K%d%s/K%d%s=%0.2f", upper, axis, lower, axis, ratio);
    if (!pass)
        text = qoiMText::ColorChangeTo(qoiColor::ColorCFG[kFailColour]) + text + qoiMText::ColorRestore();
    return text;
}

}  // namespace

void qtFloor::Draw(int type) const {
    qtGlobalData* owner = DataOwner();
    const int index = GetIndex();
    qoiXDataDict& pick = GraphicFunc::GetOverrideXDataDict();
    // The storey's entities carry only the sets made here: none left over
    // from an earlier drawing reaches the plan.
    pick.Clear();
    DrawPlanRaw(index + 1);
    ResetQTFont();

    if (type <= kLastMemberType) {
        switch (type) {
        case 1: case 2: case 3: case 4: case 5: case 6: case 9: case 12: case 13:
            for (const qtBigWall& w : m_vBigWalls) {
                KiveltFun::SetQTXDataDict(pick, KiveltFun::kPickBigWall, index, w.GetID(), 0);
                w.Draw(type);
            }
            for (const qtSmallWall& w : m_vSmallWalls) {
                KiveltFun::SetQTXDataDict(pick, KiveltFun::kPickSmallWall, index, w.GetID(), 0);
                w.Draw(type);
            }
            break;
        case 7:
            // Each checked stretch of a wall carries its own set.
            for (const qtBigWall& w : m_vBigWalls)
                w.DrawGHB(pick);
            break;
        case 8:
            for (const qtLocPress& p : m_vLocPress)
                p.Draw(this);
            break;
        case 10: case 15: case 16:
            for (const qtSmallWall& w : m_vSmallWalls) {
                KiveltFun::SetQTXDataDict(pick, KiveltFun::kPickSmallWall, index, w.GetID(), 0);
                w.Draw(type);
            }
            break;
        case 14:
            for (const qtCol& c : m_vCols) {
                KiveltFun::SetQTXDataDict(pick, KiveltFun::kPickColumn, index, c.GetID(), 0);
                c.Draw(type);
            }
            break;
        case 31:
            for (const qtBeam& b : m_vBeams)
                b.Draw(type);
            break;
        case 32:
            for (const qtNode& n : m_vNodes)
                n.Draw(type);
            break;
        case kLastMemberType:
            for (const qtBigWall& w : m_vBigWalls)
                w.Draw(type);
            break;
        default:
            break;
        }
    }

    ResetQTFont();
    KiveltFun::SetQTXDataDict(pick, kPickCaption, index, 0, 0);
    const double h = (owner ? owner->GetFontSize() : 0.0) * kCaptionHeightFactor;
    qoiMText text;
    text.SetHeight(h);
    text.SetAlignMode(kCaptionAlign);
    drawshared::SetResultLineSpacing(text);
    if (owner)
        owner->SetLayer(kLayerFloor);

    if (!m_vTowerIDs.empty() && !(type & kTestDrawFlag)) {
        const CString title = DrawTitle(type, owner);
        for (int towerID : m_vTowerIDs) {
            // A tower without a joint on this storey has nothing to caption,
            // and no anchor for it.
            bool hasJoint = false;
            for (const qtNode& n : m_vNodes)
                hasJoint = hasJoint || n.GetTowerID() == towerID;
            if (!hasJoint)
                continue;
            const gePoint2d p = GetBottomCenter(towerID);
            gePoint2d at(p.x + kCaptionOffsetX, p.y - h);
            if (IsOverturnType(type))
                at.y -= kOverturnCaptionDrop;

            CString caption;
            if (m_vTowerIDs.size() > 1)
                caption.Format(L"第%d层  第%d塔", index + 1, towerID + 1);
            else if (type == 2 || type == 3 || type == 9)
                caption.Format(L"第%d层", index + 1);
            else
                caption.Format(L"第%d层 ", index + 1);

            CString s;
            if (type == 2 || type == 3)
                s = GetLoadString(towerID, 0) + L" " + qoiMText::ParagraphBreak + caption + title;
            else
                s = caption + title;
            if (type == 9) {
                // The tower's appraisal summaries above the caption; none
                // while the storey holds no appraisal values for the tower.
                // A frame storey has one line and no composite one.
                const CString br = CString(L" ") + qoiMText::ParagraphBreak;
                if (owner && owner->GetJDJGModelType() == -1) {
                    const CString average = GetJDResultString(towerID, 0);
                    const CString composite = GetJDResultString(towerID, 1);
                    if (!average.IsEmpty())
                        s = average + br + (composite.IsEmpty() ? CString() : composite + br) + s;
                } else {
                    const CString strengthened = GetJGResultString(towerID, 1);
                    if (!strengthened.IsEmpty())
                        s = strengthened + br + s;
                }
            }
            text.SetPosition(at);
            text.SetTextString(s.GetString());
            GraphicFunc::AddMText(text, nullptr);
        }
    }
    pick.Clear();
}

void qtFloor::DrawJGWall(int type) const {
    const qtGlobalData* owner = DataOwner();
    if (owner)
        owner->SetLayer(kLayerJGWall);
    qoiXDataDict& pick = GraphicFunc::GetOverrideXDataDict();
    for (const qtSmallWall& w : m_vSmallWalls) {
        KiveltFun::SetQTXDataDict(pick, kPickStrengthening, GetIndex(), w.GetID(), 0);
        w.DrawJGWall(type);
    }
}

CString qtFloor::GetLoadString(int towerID, int withPrefix) const {
    if (GetTowerIndex(towerID) < 0)
        return CString();
    CString s;
    s.Format(L"Ge=%0.1f W=%.1f D=%.1f L=%.1f F=%.1f V=%.1f", GetGe(towerID), GetWallWeight(towerID),
             GetDeadLoad(towerID), GetLiveLoad(towerID), GetSeismForce(towerID), GetShear(towerID));
    qtGlobalData* owner = DataOwner();
    if (owner && owner->GetJDJGModelType() > 0) {
        CString add;
        add.Format(L" WAdd=%.1f", GetAddWeight(towerID));
        s += add;
    }
    // On the top frame storey: the stiffness ratios of the first masonry
    // storey over it (GB 50011-2010 7.1.8), marked when out of their limits.
    const int n = GetIndex();
    if (owner && owner->GetConstProject().IsFrame() && n == owner->GetFrameNum() - 1) {
        if (const qtTower* tower = owner->GetTower(towerID)) {
            s += L" " + GDBText(*tower, 0, n + 2, n + 1);
            s += L" " + GDBText(*tower, 1, n + 2, n + 1);
        }
    }
    if (withPrefix) {
        CString prefix;
        prefix.Format(L"F=%d, T=%d ", n + 1, towerID + 1);
        s = prefix + s;
    }
    return s;
}

CString qtFloor::TestOutputLoad() const {
    CString all;
    for (int towerID : m_vTowerIDs) {
        CString line;
        line.Format(L"__TestOutputLoad()__ F=%d, T=%d Ge=%0.3f W=%.3f,D=%.3f,L=%.3f F %.2f V %.2f, WAdd=%.3f\n",
                    GetIndex(), towerID, GetGe(towerID), GetWallWeight(towerID), GetDeadLoad(towerID),
                    GetLiveLoad(towerID), GetSeismForce(towerID), GetShear(towerID), GetAddWeight(towerID));
        all += line;
    }
    return all;
}

int qtFloor::BHaveColNotInWall() const {
    for (const qtCol& c : m_vCols) {
        const qtNode* node = c.GetNode();
        if (node && !node->GetSmallWalls().empty())
            return 0;
    }
    return 1;
}
