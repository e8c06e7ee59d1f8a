// The local-compression point: its record in the result file, its report
// block and its drawing.
#include "kivelt/qtLocPress.h"

#include <afxwin.h>
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/qoiColor.h>
#include <goxCmdMng/qoiText.h>

#include <cmath>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtInputBounds.h"
#include "kivelt/qtStdioFileEx.h"
#include "kivelt/qtVersion.h"
#include "../output/DrawLabels.h"
#include "../output/qtReportText.h"

namespace {

// The text stands this far above the joint (mm).
constexpr double kTextLift = 300.0;
// Radius of the point's mark (mm).
constexpr double kMarkRadius = 150.0;
// Alignment of the text: centred above its point.
constexpr int kTextAlign = 17;
// Hanging centred below its point.
constexpr int kTextHangs = 0x31;
// Colour entry of a point that does not pass.
constexpr int kFailColour = 12;

const wchar_t* const kTextUnchecked = L"未验算";
const wchar_t* const kVerdictPass = L"  R >= N 局压验算通过。";
const wchar_t* const kVerdictFail = L"R < N  局压验算未通过！请注意！";
const wchar_t* const kVerdictUnchecked = L"局压未能验算（缺少梁、砌体墙或砌体强度）！请注意！";

}  // namespace

// ---------------------------------------------------------------- record

int qtLocPress::Serialize(CArchive& /*ar*/) {
    AfxMessageBox(L"To Del  qtLocPress::Serialize");
    return 1;
}

int qtLocPress::SerializeForCreate(CArchive& ar) {
    Serialize2(ar);
    if (ar.IsStoring()) {
        ar << m_nJoint << m_nFloorID << m_nBeam << m_nWallNum;
        ar << m_dN << m_dR << m_dN0 << m_dNl << m_dAl << m_dA0 << m_dEffLen << m_dBeamB << m_dBeamH;
        ar << m_dPadA << m_dPadB << m_dPadT << m_dH0 << m_dReserved1 << m_dReserved2 << m_dSigma0;
        ar << m_dPsi << m_dGamma << m_dGamma1 << m_dEta << m_dPhi << m_dReserved3;
        ar << (m_nUnchecked != 0 ? 1.0 : 0.0);
        ar << m_nType;
        ar << m_dF;
        return 1;
    }
    if (qtGlobalData::FileVersionAfter(kVerLayout3)) {
        ar >> m_nJoint >> m_nFloorID >> m_nBeam >> m_nWallNum;
        ar >> m_dN >> m_dR >> m_dN0 >> m_dNl >> m_dAl >> m_dA0 >> m_dEffLen >> m_dBeamB >> m_dBeamH;
        ar >> m_dPadA >> m_dPadB >> m_dPadT >> m_dH0 >> m_dReserved1 >> m_dReserved2 >> m_dSigma0;
        ar >> m_dPsi >> m_dGamma >> m_dGamma1 >> m_dEta >> m_dPhi >> m_dReserved3;
        double unchecked = 0.0;
        ar >> unchecked;
        // Anything but a plain 0 (a NaN of a damaged file included) is no check.
        m_nUnchecked = unchecked == 0.0 ? 0 : 1;
        ar >> m_nType;
    }
    if (qtGlobalData::FileVersionAfter(kVerLayout9))
        ar >> m_dF;
    // The forces a building can carry, numbers everywhere else.
    using B = qtInputBounds;
    qtReadValues v(L"第%d层第%d号局部受压验算点", m_nFloorID + 1, ID + 1);
    if (!(v.Bound(B::kForce, m_dN, L"N") && v.Bound(B::kForce, m_dR, L"承载力") && v.Bound(B::kForce, m_dN0, L"N0") &&
          v.Bound(B::kForce, m_dNl, L"Nl")))
        return 0;
    for (double d : {m_dAl, m_dA0, m_dEffLen, m_dBeamB, m_dBeamH, m_dPadA, m_dPadB, m_dPadT, m_dH0, m_dSigma0, m_dPsi,
                     m_dGamma, m_dGamma1, m_dEta, m_dPhi, m_dF}) {
        if (!v.Finite(d, L"计算数据"))
            return 0;
    }
    return 1;
}

void qtLocPress::ResetPara() {
    m_dN0 = m_dNl = m_dAl = m_dA0 = m_dEffLen = m_dBeamB = m_dBeamH = 0.0;
    m_dH0 = m_dReserved1 = m_dReserved2 = m_dSigma0 = m_dF = 0.0;
    m_dPsi = m_dGamma = m_dGamma1 = m_dEta = m_dPhi = m_dReserved3 = 0.0;
    // N and R no longer rest on the values above.
    m_nUnchecked = 1;
}

void qtLocPress::ResetData() {
    ResetPara();
    m_nJoint = m_nFloorID = m_nBeam = m_nWallNum = 0;
    m_nType = kPadNone;
    m_dPadA = m_dPadB = m_dPadT = 0.0;
}

void qtLocPress::SetJointBeamWall(int joint, int beam, int wallNum) {
    m_nJoint = joint;
    m_nBeam = beam;
    m_nWallNum = wallNum;
}

void qtLocPress::SetFloorID(int floorID, int id) {
    m_nFloorID = floorID;
    ID = id;
}

void qtLocPress::SetBlockData(int type, double ab, double bb, double t) {
    m_nType = type >= kPadNone && type <= kPadBeam ? type : kPadNone;
    if (m_nType == kPadNone) {
        m_dPadA = m_dPadB = m_dPadT = 0.0;
        return;
    }
    m_dPadA = ab;
    m_dPadB = bb;
    m_dPadT = t;
}

void qtLocPress::SetBlockData(const qtLocPress& other) {
    m_nType = other.m_nType;
    m_dPadA = other.m_dPadA;
    m_dPadB = other.m_dPadB;
    m_dPadT = other.m_dPadT;
}

const wchar_t* qtLocPress::GetTypeString(int type) {
    if (IsRigidPad(type))
        return KiveltFun::kLocPressPadNames[kPadBlock];
    if (type == kPadBeam)
        return KiveltFun::kLocPressPadNames[kPadBeam];
    return KiveltFun::kLocPressPadNames[kPadNone];
}

qtFloor* qtLocPress::GetOwnerFloor() const {
    qtGlobalData* model = DataOwner();
    return model ? model->GetFloor(m_nFloorID) : nullptr;
}

// ---------------------------------------------------------------- verdict

bool qtLocPress::PassRule(double R, double N) {
    if (!std::isfinite(R) || !std::isfinite(N))
        return false;
    return std::fabs(R - N) < xTol::kTolDefault.Length() || R > N;
}

void qtLocPress::SetCheckResult(double N, double R) {
    m_dN = N;
    m_dR = R;
    m_nUnchecked = std::isfinite(N) && std::isfinite(R) ? 0 : 1;
}

// ---------------------------------------------------------------- drawing

void qtLocPress::DrawLocPressMark(const gePoint2d& centre, double radius) {
    const double d = radius * 0.7071;
    GraphicFunc::AddCircle2d(centre, radius, nullptr);
    GraphicFunc::AddLine2d(gePoint2d(centre.x + d, centre.y + d), gePoint2d(centre.x - d, centre.y - d), nullptr);
    GraphicFunc::AddLine2d(gePoint2d(centre.x - d, centre.y + d), gePoint2d(centre.x + d, centre.y - d), nullptr);
}

void qtLocPress::Draw(const qtFloor* floor) const {
    if (!floor)
        return;
    const qtNode* node = floor->GetConstNodeByIndex(m_nJoint);
    if (!node)
        return;
    const gePoint2d at = node->GetJointPt();

    CString text;
    if (IsChecked())
        text.Format(L"%3.2f/%3.2f", m_dR, m_dN);
    else
        text = kTextUnchecked;
    qoiText label;
    label.SetTextString(text);
    label.SetPosition(gePoint2d(at.x, at.y + kTextLift));
    label.SetAlignMode(kTextAlign);
    if (const qtGlobalData* model = floor->DataOwner())
        label.SetHeight(model->GetFontSize());
    if (!IsPassed())
        label.SetColor(qoiColor::ColorCFG[kFailColour]);

    qoiXDataDict& pick = GraphicFunc::GetOverrideXDataDict();
    KiveltFun::SetQTXDataDict(pick, KiveltFun::kPickLocPress, floor->GetIndex(), ID, 0);
    // Where that place is taken: further up, else hanging as far below the
    // joint and further down.
    const geVector2d up(0.0, 1.0);
    drawshared::AddPlacedText(label, {drawshared::SpotBeyond(label, at + up * kTextLift, kTextAlign, up),
                                      drawshared::SpotBeyond(label, at - up * kTextLift, kTextHangs, -up)});
    KiveltFun::SetQTXDataDict(pick, KiveltFun::kPickLocPress, floor->GetIndex(), ID, 0);
    DrawLocPressMark(at, kMarkRadius);
}

// ---------------------------------------------------------------- report

void qtLocPress::OutputDetail(CStringArray& lines, int style) const {
    const CString p = KiveltFun::GetOutputPre(style);
    // Types outside 0 .. 3 are named and laid out as "no pad".
    const bool rigid = IsRigidPad(m_nType);
    const bool padBeam = m_nType == kPadBeam;
    const double sigma0MPa = m_dSigma0 * 1000.0;
    CString line;
    auto add = [&] { qtreport::AddLine(lines, line); };

    line.Format(L"%s   --------------------局压计算结果--------------------\n", p);
    add();
    line = KiveltFun::GetLocPressTypeString(p, m_nJoint + 1, m_nType);
    add();
    if (rigid) {
        line.Format(L"%sbb    (mm) =   %12.2f      ab    (mm) = %12.2f\n", p, m_dPadB, m_dPadA);
        add();
        line.Format(L"%stb    (mm) =   %12.2f\n", p, m_dPadT);
        add();
    } else if (padBeam) {
        line.Format(L"%sbb    (mm) =   %12.2f      hb    (mm) = %12.2f\n", p, m_dPadB, m_dPadT);
        add();
    }
    line.Format(L"%sb     (mm) =   %12.2f      h     (mm) = %12.2f\n", p, m_dBeamB, m_dBeamH);
    add();
    if (padBeam)
        line.Format(L"%sho    (mm) =   %12.2f      σo  (MPa) = %12.2f\n", p, m_dH0, sigma0MPa);
    else
        line.Format(L"%sao(ab)(mm) =   %12.2f      σo  (MPa) = %12.2f\n", p, m_dEffLen, sigma0MPa);
    add();
    line.Format(L"%sAl   (mm2) =   %12.2f      Ao   (mm2) = %12.2f\n", p, m_dAl, m_dA0);
    add();
    line.Format(L"%sNl    (kN) =   %12.2f      No    (kN) = %12.2f\n", p, m_dNl, m_dN0);
    add();
    if (rigid) {
        line.Format(L"%sφ         =   %12.2f      γ1        = %12.2f\n", p, m_dPhi, m_dGamma1);
        add();
        line.Format(L"%sf    (MPa) = %12.2f\n", p, m_dF);
        add();
    } else if (padBeam) {
        line.Format(L"%sf    (MPa) = %12.2f\n", p, m_dF);
        add();
    } else {
        line.Format(L"%sψ         =   %12.2f      η         = %12.2f\n", p, m_dPsi, m_dEta);
        add();
        line.Format(L"%sγ         =   %12.2f      f    (MPa) = %12.2f\n", p, m_dGamma, m_dF);
        add();
    }
    // An unchecked point has no N and R to show.
    if (IsChecked()) {
        line.Format(L"%sN     (kN) =   %12.2f      R     (kN) = %12.2f\n", p, m_dN, m_dR);
        add();
    }
    const wchar_t* verdict = !IsChecked() ? kVerdictUnchecked : IsPassed() ? kVerdictPass : kVerdictFail;
    line.Format(L"%s                                   %s\n", p, verdict);
    add();
}

void qtLocPress::OutputQTDetail(qtStdioFileEx& file) const {
    CStringArray lines;
    OutputDetail(lines, 0);
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        file.WriteString(lines[i]);
}
