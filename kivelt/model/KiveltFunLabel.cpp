// Model functions that label members: the picking data on drawn members, the
// fixed-width report lines and words, small plan-geometry helpers, integer
// lists, and the host project's folder and name with the appraisal folder.
#include <GoxData/goxGrid.h>
#include <GoxData/goxGridSeg.h>
#include <RUVCad.h>
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/qoiColor.h>
#include <goxCmdMng/qoiText.h>
#include <goxCmdMng/qoiXData.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtSmallWall.h"

namespace {

// Capacity (wide characters) of the host's path and name buffers.
constexpr int kHostPathChars = 520;

// Entry of the host colour table that marks a failed check (red).
constexpr int kFailColour = 12;

// Text in the report code page, and back, each in one conversion call: a
// character takes at most four bytes (a surrogate pair two characters of at
// most four), and a byte at most one character.
std::string ToAnsi(const CString& text) {
    const int wide = text.GetLength();
    if (wide <= 0 || wide > INT_MAX / 4)
        return {};
    std::string bytes(static_cast<size_t>(wide) * 4, '\0');
    const int n = WideCharToMultiByte(CP_THREAD_ACP, 0, text.GetString(), wide, bytes.data(), wide * 4, nullptr,
                                      nullptr);
    bytes.resize(static_cast<size_t>(std::max(n, 0)));
    return bytes;
}

CString FromAnsi(const CStringA& bytes) {
    const int len = bytes.GetLength();
    if (len <= 0)
        return CString();
    std::wstring wide(static_cast<size_t>(len), L'\0');
    const int n = MultiByteToWideChar(CP_THREAD_ACP, 0, bytes.GetString(), len, wide.data(), len);
    wide.resize(static_cast<size_t>(std::max(n, 0)));
    return CString(std::move(wide));
}

// A report line: the wide format and the texts go to the report code page,
// the line is formatted there (widths count bytes) and comes back wide. The
// formats are the literals below: each thread keeps their bytes per code
// page.
template <class... Args>
CString FormatNarrow(const wchar_t* format, const Args&... args) {
    thread_local std::map<std::pair<const wchar_t*, UINT>, std::string> formats;
    auto [it, added] = formats.try_emplace({format, GetACP()});
    if (added)
        it->second = ToAnsi(CString(format));
    CStringA line;
    line.Format(it->second.c_str(), args...);
    return FromAnsi(line);
}

// The side of p against a curve: 0 within the length tolerance, -1 to its
// left, 1 to its right.
int Side(const gePoint2d& p, const geCurve2d& curve, const xTol& tol) {
    double param = 0.0, offset = 0.0;
    curve.GetPerpFoot(p, param, offset);
    if (std::fabs(offset) < tol.Length())
        return 0;
    return offset > 0.0 ? -1 : 1;
}

// Side of p against the first non-null host segment of a list.
int SideOfSegments(const gePoint2d& p, const std::vector<goxWallSeg*>* segs, const xTol& tol) {
    if (!segs)
        return 0;
    for (const goxWallSeg* seg : *segs) {
        if (!seg)
            continue;
        if (seg->IsArc())
            return Side(p, seg->ArcAnchor(), tol);
        return Side(p, seg->LineAnchor(), tol);
    }
    return 0;
}

}  // namespace

// ---------------------------------------------------------------- picking data

const wchar_t* KiveltFun::GetQTXDataDictName() { return L"qtXData"; }

const wchar_t* KiveltFun::GetSTPLANXDataDictName() { return L"STPLAN"; }

void KiveltFun::SetQTXDataDict(qoiXDataDict& dict, int kind, int storeyID, int memberID, int extra) {
    qoiXData::Int* set = dict.Find(GetQTXDataDictName());
    if (!set) {
        dict.Set(GetQTXDataDictName(), qoiXData::Int{kind, storeyID, memberID, extra});
        return;
    }
    // A set of fewer than four entries grows to four.
    if (set->size() < 4)
        set->SetSize(4);
    (*set)[0] = kind;
    (*set)[1] = storeyID;
    (*set)[2] = memberID;
    (*set)[3] = extra;
}

int KiveltFun::GetDrawXDataType(qoiObjectID entity) {
    if (GraphicFunc::GetXDatasetAt(entity, GetQTXDataDictName(), nullptr) == 0)
        return 0;
    if (GraphicFunc::GetXDatasetAt(entity, GetSTPLANXDataDictName(), nullptr) == 0)
        return 1;
    return -1;
}

// ---------------------------------------------------------------- report lines and words

CString KiveltFun::GetAxisNo_AngString(const CString& prefix, const CString& axisNo, double angle) {
    std::string axis = ToAnsi(axisNo);
    if (axis.empty())
        axis = ToAnsi(CString(L"未编号"));
    return FormatNarrow(L"%sAxisNo     =   %12s      Ang(角度)  = %12.2f\n", ToAnsi(prefix), axis,
                        angle * xAngle::DEGREE);
}

namespace {

// Below this length of the mean of the doubled tangent directions (a
// half-circle of even stiffness: every direction alike) a curved wall has
// no mean direction and its chord stands for it.
constexpr double kNoMeanDirection = 1.0e-6;
// A mean direction this close to the chord's (rad) is the chord's: a
// symmetric arc prints its chord's angle to the last bit.
constexpr double kSameDirection = 1.0e-9;

// The mean tangent direction from c2 at theta = 0 and at theta = 45 degrees.
// The mean of cos^2(theta - psi) over the tangents psi is
//   c2(theta) = 1/2 + 1/2 (C cos 2theta + S sin 2theta),
// C and S the means of cos 2psi and sin 2psi, so C = 2 c2(0) - 1 and
// S = 2 c2(45) - 1; c2 is largest at theta = atan2(S, C) / 2. Of that
// direction and the opposite one, the one within 90 degrees of the chord
// (the way the wall runs), in (-pi, pi] as the chord's angle is.
double MeanTangent(double c2At0, double c2At45, double chord) {
    const double C = 2.0 * c2At0 - 1.0, S = 2.0 * c2At45 - 1.0;
    if (!(std::hypot(C, S) > kNoMeanDirection))
        return chord;
    const double mean = 0.5 * std::atan2(S, C);
    const double along = chord + std::remainder(mean - chord, xAngle::PI);
    return std::fabs(along - chord) < kSameDirection ? chord : xAngle(along).Value();
}

// A direction just short of 180 degrees, from this on (degrees), prints as
// 180.00 with two decimals: it is the direction of 0 degrees.
constexpr double kLastPrintedDegree = 179.995;

// The direction (rad, either way) along which the wall or its piece works.
double WorkingDirection(const qtBigWall& wall, const qtSmallWall* piece) {
    if (!wall.IsArcWall())
        return piece ? piece->GetAngle() : wall.GetAngle();
    if (piece) {
        // Its stiffness is taken alike along its arc
        // (qtBigWall::PieceDirectionFactors), so its mean tangent is the
        // tangent at its middle: the direction of its chord.
        const geVector2d chord = piece->GetEntPt() - piece->GetStartPt();
        return chord.Length() > 0.0 ? chord.Direction().Value() : piece->GetAngle();
    }
    double c1 = 0.0, c2At0 = 0.0, c2At45 = 0.0;
    // The small walls weighted as the storey's shear was shared: by their
    // finite-element stiffness where the storey's stiffness came from the
    // finite elements, else by the formula's parts.
    const qtGlobalData* g = wall.GetDataOwner();
    const int byFinite = g && g->IsStoreyStiffnessByFea(wall.GetOwnerFloor()) ? 1 : 0;
    wall.DirectionFactors(0.0, byFinite, c1, c2At0);
    wall.DirectionFactors(xAngle::D45, byFinite, c1, c2At45);
    return MeanTangent(c2At0, c2At45, wall.GetAngle());
}

}  // namespace

double KiveltFun::GetReportDirection(double angle) {
    if (!std::isfinite(angle))
        return angle;
    const double a = GetJDDirection(angle);
    return a * xAngle::DEGREE >= kLastPrintedDegree ? 0.0 : a;
}

double KiveltFun::GetReportAngle(const qtBigWall& wall, const qtSmallWall* piece) {
    return GetReportDirection(WorkingDirection(wall, piece));
}

CString KiveltFun::GetAcrossWall_MainWallString(const CString& prefix, const CString& direction, int bearing) {
    // Every wall of a report asks with one of a few prefixes and words: each
    // thread keeps the lines it made, per code page.
    using Key = std::tuple<std::wstring, std::wstring, bool, UINT>;
    thread_local std::map<Key, CString> made;
    Key key{std::wstring(prefix.GetString(), static_cast<size_t>(prefix.GetLength())),
            std::wstring(direction.GetString(), static_cast<size_t>(direction.GetLength())), bearing != 0, GetACP()};
    auto it = made.find(key);
    if (it == made.end()) {
        if (made.size() >= 64)
            made.clear();
        it = made.emplace(std::move(key),
                          FormatNarrow(L"%s纵墙/横墙              %4s      是否承重墙             %s\n", ToAnsi(prefix),
                                       ToAnsi(direction), ToAnsi(GetYesNoStr(bearing))))
                 .first;
    }
    return it->second;
}

CString KiveltFun::GetLocPressTypeString(const CString& prefix, int nodeNo, int padType) {
    // Types 1 and 3 are both the rigid concrete block.
    const wchar_t* pad = kLocPressPadNames[0];
    if (padType == 1 || padType == 3)
        pad = kLocPressPadNames[1];
    else if (padType == 2)
        pad = kLocPressPadNames[2];
    return FormatNarrow(L"%s节点编号               %4d      垫梁类型     %12s\n", ToAnsi(prefix), nodeNo,
                        ToAnsi(CString(pad)));
}

CString KiveltFun::GetYesNoStr(int v) { return v ? L"是" : L"否"; }

CString KiveltFun::GetTrueFalseStr(int v) { return v ? L"√" : L"×"; }

CString KiveltFun::GetNewWallString(int v) { return v ? L"新增墙" : L"New Wall"; }

CString KiveltFun::GetAcrossWallStr(int v) { return v ? L"横墙" : L"纵墙"; }

CString KiveltFun::GetCZQStr(int v) { return v ? L"承重墙" : L"自承重墙"; }

CString KiveltFun::GetOutputPre(int b) { return b ? CString() : CString(kOutputPre); }

CString KiveltFun::GetOutputPre() { return CString(kOutputPre); }

// ---------------------------------------------------------------- texts and lists

void KiveltFun::SetStringLeng(int length, int side, wchar_t fill, CString& text) {
    const int missing = length - text.GetLength();
    if (missing <= 0 || (side != 0 && side != 1))
        return;
    const CString pad(std::wstring(static_cast<size_t>(missing), fill));
    text = side == 0 ? pad + text : text + pad;
}

int KiveltFun::AddShowString(CString& text, const CString& add, int newParagraph, int recolour) {
    if (add.IsEmpty())
        return 0;
    if (!text.IsEmpty() && newParagraph)
        text += qoiMText::ParagraphBreak;
    if (recolour)
        text += qoiMText::ColorChangeTo(qoiColor::ColorCFG[kFailColour]);
    text += add;
    return 1;
}

int KiveltFun::AddID2Vector(int id, std::vector<int>& ids) {
    const int i = GetIndexOfVector(id, ids);
    if (i >= 0)
        return -i;
    ids.push_back(id);
    return static_cast<int>(ids.size()) - 1;
}

int KiveltFun::GetIndexOfVector(int id, const std::vector<int>& ids) {
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == id)
            return static_cast<int>(i);
    }
    return -1;
}

int KiveltFun::GetIntVariant(const VARIANT* v) { return v ? static_cast<int>(v->lVal) : 0; }

float KiveltFun::GetFloatVariant(const VARIANT* v) { return v ? v->fltVal : 0.0f; }

// ---------------------------------------------------------------- plan geometry

void KiveltFun::ResetBox(const gePoint2d& p, double& minX, double& maxX, double& maxY, double& minY) {
    ResetBox(p.x, p.y, minX, maxX, maxY, minY);
}

void KiveltFun::ResetBox(double x, double y, double& minX, double& maxX, double& maxY, double& minY) {
    if (x < minX)
        minX = x;
    if (x > maxX)
        maxX = x;
    if (y > maxY)
        maxY = y;
    if (y < minY)
        minY = y;
}

void KiveltFun::GetCenterPt(const gePoint2d& a, const gePoint2d& b, gePoint2d& c) { c = gePoint2d::MidPoint(a, b); }

int KiveltFun::IsPtOnCurve(const gePoint2d& p, const gePoint2d& a, const gePoint2d& b, const gePoint2d* centre) {
    const xTol tol(1.0, 0.01);
    double t = 0.0;
    if (centre) {
        geArc2d arc;
        arc.SetC2P(*centre, a, b, 0);
        arc.PtOn(p, t, tol);
    } else {
        geLine2d(a, b).PtOn(p, t, tol);
    }
    const double e = xTol::kTolDefault.Length();
    const bool fromStart = std::fabs(t) < e || t > 0.0;
    const bool toEnd = std::fabs(t - 1.0) < e || t <= 1.0;
    return fromStart && toEnd ? 1 : 0;
}

int KiveltFun::PtLocOfCurve(const gePoint2d& p, const geCurve2d& curve, const xTol& tol) { return Side(p, curve, tol); }

int KiveltFun::PtLocOfCurve(const gePoint2d& p, const gePoint2d& a, const gePoint2d& b, const gePoint2d* centre,
                            const xTol& tol) {
    if (centre) {
        geArc2d arc;
        arc.SetC2P(*centre, a, b, 0);
        return Side(p, arc, tol);
    }
    return Side(p, geLine2d(a, b), tol);
}

int KiveltFun::PtLocOfWall(const gePoint2d& p, const qtSmallWall* wall, const xTol& tol) {
    return wall ? SideOfSegments(p, wall->GetPMWallVector(), tol) : 0;
}

int KiveltFun::PtLocOfWall(const gePoint2d& p, const qtBigWall* wall, const xTol& tol) {
    return wall ? SideOfSegments(p, wall->GetPMWallVector(), tol) : 0;
}

int KiveltFun::IsSameDirection(const goxGrid* a, const goxGrid* b, const goxJoint* joint) {
    if (!a || !b || !joint)
        return 0;
    return a->DirectionAtJT(joint).IsParallelTo(b->DirectionAtJT(joint), xTol::kTolDefault) ? 1 : 0;
}

// ---------------------------------------------------------------- paths and names

CString KiveltFun::GetRUVPrjPath() {
    wchar_t buf[kHostPathChars] = {};
    ruvGetPrjPath(buf);
    buf[kHostPathChars - 1] = L'\0';
    return CString(buf);
}

CString KiveltFun::GetRUVPrjName() {
    wchar_t buf[kHostPathChars] = {};
    ruvGetPrjName(buf, 0);
    buf[kHostPathChars - 1] = L'\0';
    CString name(buf);
    const int slash = name.ReverseFind(L'\\');
    if (slash >= 1)
        name = name.Mid(slash + 1);
    return name;
}

CString KiveltFun::GetProJDJGPath() {
    const qtGlobalData* g = qtGlobalData::Global();
    return g ? g->GetConstProject().GetProjectJDPath() : CString();
}

const wchar_t* KiveltFun::GetJDResultFileName() { return L"JDJG.qt"; }

const wchar_t* KiveltFun::GetJDJGPath() { return L"JDJG\\"; }

void KiveltFun::CreateJDJGPath() {
    // Without a project folder there is nowhere to make it (never a
    // folder relative to the working directory).
    const qtGlobalData* g = qtGlobalData::Global();
    if (!g || g->GetConstProject().GetProjectPath().IsEmpty())
        return;
    const CString folder = GetProJDJGPath();
    CFileFind find;
    if (!find.FindFile(folder))
        CreateDirectoryW(folder, nullptr);
}
