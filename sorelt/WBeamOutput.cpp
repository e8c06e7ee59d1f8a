// The wall-beam results leave Sorelt two ways: into the bottom-frame load
// file "DKLoad.dat" (beam, joint and wall records of the top frame storey,
// dead load in case 1 and live load in case 2) and as a drawing on the plan
// of the top frame storey.
#include <sorelt/MyCompress.h>
#include <sorelt/WBeamCoef.h>
#include <sorelt/WBeamData.h>

#include <GoxData/goxGridSeg.h>
#include <GoxData/goxJoint.h>
#include <GoxData/goxJointSeg.h>
#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <GoxStPlan.h>
#include <goxCmdMng/CommandFunc.h>
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/qoiColor.h>
#include <goxCmdMng/qoiText.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtNode.h>
#include <plunor/PlunorData.h>

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

// Every member of the top frame storey loaded for the writers and the
// drawing (walls, beams, joints, columns and their openings).
constexpr unsigned kMemberMask = 4087;
// Values at or below this size are not written as joint loads.
constexpr double kNodeLoadLimit = 0.001;

// Entry k of a result array; the fill value for an entry the array does not
// hold (the arrays are sized by the calculation, which may not have run).
template <class T>
T At(const std::vector<T>& v, int k) {
    return k >= 0 && static_cast<std::size_t>(k) < v.size() ? v[static_cast<std::size_t>(k)] : T{};
}

void Print(const wchar_t* text) { CommandFunc::RefPrint(text, 1); }

// What the three writers share: the host storey of the top frame storey with
// its members loaded, and the masonry storey of the same ID.
struct WriterFrame {
    goxModelFloor* host = nullptr;
    qtFloor* storey = nullptr;
};

bool BeginWriter(WriterFrame& frame) {
    qtGlobalData* model = qtGlobalData::Global();
    if (!model || !qtGlobalData::IsFrame() || !goxProjectInfo::IsProjectLoaded())
        return false;
    const int s = model->GetFrameNum() - 1;
    if (s < 0 || s >= goxProjectInfo::NumFloor())
        return false;
    frame.host = goxProjectInfo::FloorAt(s);
    if (!frame.host || frame.host->RequestData(kMemberMask) != 0)
        return false;
    frame.storey = model->GetFloor(s);
    return true;
}

// The tower of a member: that of the masonry storey's joint at the member's
// first host joint; 0 without one.
int TowerOfJoint(qtFloor* storey, const goxJoint* joint) {
    if (!storey || !joint)
        return 0;
    const qtNode* node = storey->GetNodeByIndex(joint->Index());
    return node ? node->GetTowerID() : 0;
}

// The load data set with this project's file read into it, for the
// wall-beam records to be added to the file as it stands. A file that is
// there but cannot be read is not written over: it holds the hand-over's
// joint records, which a save of the wall-beam records alone would drop.
PlunorData* OpenLoadFile() {
    PlunorData* data = PlunorData::GlobalData();
    const qtProject& project = qtGlobalData::Global()->GetConstProject();
    data->SetProjPath(project.GetProjectPath(), project.GetProjectName());
    if (data->IsDataLoaded())
        return data;
    if (data->ReadResultFromFile())
        return data;
    const DWORD attr = GetFileAttributesW(data->GetFilePathName());
    if (attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        Print(L"底框荷载文件DKLoad.dat无法读取，墙梁荷载未写入。");
        return nullptr;
    }
    return data;
}

// One partial part of a beam: written when either intensity of the dead
// load is positive; a part with live load only gives its live record alone.
void AddPartialLoad(PlunorBeam& beam, float startDead, float endDead, float startLive, float endLive, float start,
                    float length) {
    const bool dead = startDead > 0.0f || endDead > 0.0f;
    const bool live = startLive > 0.0f || endLive > 0.0f;
    if (dead)
        beam.AddLoad(1, 11.0, startDead, endDead, start, length);
    if (dead || live)
        beam.AddLoad(2, 11.0, startLive, endLive, start, length);
}

// A uniform record per case: the dead one when positive, the live one with
// it (even when 0) and on its own when it alone is positive.
void AddUniform(PlunorBeam& member, double dead, double live) {
    if (dead > 0.0)
        member.AddLoad(1, 1.0, dead, 0.0, 0.0, 0.0);
    if (dead > 0.0 || live > 0.0)
        member.AddLoad(2, 1.0, live, 0.0, 0.0, 0.0);
}

// Loads along a member with their shape, dead in case 1 and live in case 2,
// as the file's line-load records: the file holds the same kinds as the
// records (1, 2, 3 uniform over the member or a part of it from an end, 11
// linear over a part, 4 a point load), so a point load stays a point load
// at its place and a part load a part load. A record that carries nothing
// is left out: no intensity, or a part of no length.
bool CarriesLoad(const MemberRecord& r) {
    switch (std::lround(r[0])) {
    case 11: return (r[1] != 0.0 || r[2] != 0.0) && r[4] > 0.0;
    case 2:
    case 3: return r[1] != 0.0 && r[2] > 0.0;
    default: return r[1] != 0.0;
    }
}

void AddRecords(PlunorBeam& member, const MemberRecords& dead, const MemberRecords& live) {
    for (const auto& [loadCase, records] : {std::pair{1, &dead}, std::pair{2, &live}})
        for (const MemberRecord& r : *records)
            if (CarriesLoad(r))
                member.AddLoad(loadCase, r[0], r[1], r[2], r[3], r[4]);
}

// A member's loads: its records where it has any, else the uniform load
// that stands for them.
void AddLoads(PlunorBeam& member, const MemberRecords& dead, const MemberRecords& live, double uniformDead,
              double uniformLive) {
    if (!dead.empty() || !live.empty())
        AddRecords(member, dead, live);
    else
        AddUniform(member, uniformDead, uniformLive);
}

// The beam list of the data set replaced by the storey's main beams with
// their loads.
void AddWBeamLoad(const WriterFrame& frame, PlunorData& data) {
    std::vector<PlunorBeam> beams;
    const int n = frame.host->NumBeamSeg();
    beams.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
    for (int b = 0; b < n; ++b) {
        const goxBeamSeg* seg = frame.host->BeamSegAt(b);
        const int k = b + 1;
        PlunorBeam beam;
        if (seg)
            beam.SetIDIndex(seg->ID(), seg->Index(), TowerOfJoint(frame.storey, seg->Joint1()));
        // First the storey's own loads on the beam (its floor, member loads
        // and weight), records of their own; then what the masonry above
        // puts on it, with its shape, where no wall-beam pattern lays it.
        AddLoads(beam, At(gBeamOwnRecDead, k), At(gBeamOwnRecLive, k), At(gBeamOwnDead, k), At(gBeamOwnLive, k));
        AddLoads(beam, At(gBeamLaidDead, k), At(gBeamLaidLive, k), At(gBeamUniDead, k), At(gBeamUniLive, k));
        const _qtWBDis pos = At(gBeamPartPos, k);
        AddPartialLoad(beam, At(gBeamPart1StartDead, k), At(gBeamPart1EndDead, k), At(gBeamPart1StartLive, k),
                       At(gBeamPart1EndLive, k), pos.start1, pos.length1);
        AddPartialLoad(beam, At(gBeamPart2StartDead, k), At(gBeamPart2EndDead, k), At(gBeamPart2StartLive, k),
                       At(gBeamPart2EndLive, k), pos.start2, pos.length2);
        const float axialDead = At(gBeamAxialDead, k);
        const float axialLive = At(gBeamAxialLive, k);
        if (axialDead > -0.001f || axialLive > -0.001f)
            beam.SetForceN(axialDead, axialLive);
        beams.push_back(std::move(beam));
    }
    // A frame wall that lies under a main beam (the same two end joints)
    // gets a wall record without loads: the masonry above bears on the beam,
    // so the wall's loads (its own and the masonry's) go onto that beam, or
    // they would reach the frame nowhere.
    for (int w = 0; w < frame.host->NumWallSeg(); ++w) {
        const int k = w + 1;
        if (At(gWallOnBeamFlag, k) >= 0)
            continue;
        const double ownDead = At(gWallOwnDead, k), ownLive = At(gWallOwnLive, k);
        const double dead = At(gWallDeadLoad, k), live = At(gWallLiveLoad, k);
        const MemberRecords laidDead = At(gWallLaidDead, k), laidLive = At(gWallLaidLive, k);
        if (!(dead > 0.0 || live > 0.0 || ownDead > 0.0 || ownLive > 0.0 || !laidDead.empty() || !laidLive.empty()))
            continue;
        const goxWallSeg* wall = frame.host->WallSegAt(w);
        if (!wall || !wall->Joint1() || !wall->Joint2())
            continue;
        int under = -1;
        bool reversed = false;
        for (int b = 0; b < n; ++b) {
            const goxBeamSeg* seg = frame.host->BeamSegAt(b);
            if (seg && seg->Joint1() && seg->Joint2() &&
                ((seg->Joint1() == wall->Joint1() && seg->Joint2() == wall->Joint2()) ||
                 (seg->Joint1() == wall->Joint2() && seg->Joint2() == wall->Joint1()))) {
                under = b;
                reversed = seg->Joint1() != wall->Joint1();
            }
        }
        if (under < 0)
            continue;
        PlunorBeam& beam = beams[static_cast<std::size_t>(under)];
        // The wall's records are measured from its first joint; a beam that
        // runs the other way measures from the wall's second.
        const double L = wall->Length();
        auto along = [&](const MemberRecords& r) { return reversed ? MirroredRecords(r, L) : r; };
        AddLoads(beam, along(At(gWallOwnRecDead, k)), along(At(gWallOwnRecLive, k)), ownDead, ownLive);
        AddLoads(beam, along(laidDead), along(laidLive), dead, live);
    }
    data.GetFloorLoad().SetBeamLoad(beams);
}

// The dead and live loads of the storey's main joints added to the data
// set's joint records.
void AddNodeLoad(const WriterFrame& frame, PlunorData& data) {
    const int nJoint = frame.host->NumJointMain();
    std::vector<PlunorNode> nodes(static_cast<std::size_t>(nJoint > 0 ? nJoint : 0));
    // Every main joint, not only the columns' ones: a load left at a joint
    // where beams meet without a column still reaches the frame there.
    for (int j = 0; j < nJoint; ++j) {
        const goxJoint* joint = frame.host->JointMainAt(j);
        if (!joint || joint->Index() < 0 || joint->Index() >= nJoint)
            continue;
        const int k = joint->Index() + 1;
        const _qtNodeLoad dead = At(gNodeLoadDead, k);
        const _qtNodeLoad live = At(gNodeLoadLive, k);
        // First the storey's own point loads at the joint, a record of
        // their own; then what the masonry brings.
        const struct {
            double value;
            int loadCase;
            int component;
        } values[] = {
            {At(gJointOwnDead, k), 1, 0}, {At(gJointOwnLive, k), 2, 0},
            {dead.Fz, 1, 0},              {live.Fz, 2, 0},
            {At(gJointExtraDead, k), 1, 0}, {At(gJointExtraLive, k), 2, 0},
            {dead.Mx, 1, 1},              {live.Mx, 2, 1},
            {dead.My, 1, 2},              {live.My, 2, 2},
        };
        PlunorNode& node = nodes[static_cast<std::size_t>(joint->Index())];
        for (const auto& v : values)
            if (std::fabs(v.value) > kNodeLoadLimit)
                node.AddLoad(v.loadCase, v.component, v.value);
    }
    // Merged by position into the hand-over's joint records, whose keys
    // stay. A data set with fewer records than the storey has joints (a file
    // written without the hand-over) gets the missing ones with the host
    // joint's keys.
    PlunorFloor& floor = data.GetFloorLoad();
    std::vector<PlunorNode> merged;
    floor.GetNodeLoad(merged);
    for (std::size_t j = merged.size(); j < nodes.size(); ++j) {
        PlunorNode fresh;
        if (const goxJoint* joint = frame.host->JointMainAt(static_cast<int>(j)))
            fresh.SetIDIndex(joint->ID(), joint->Index(), TowerOfJoint(frame.storey, joint));
        merged.push_back(std::move(fresh));
    }
    for (std::size_t j = 0; j < nodes.size(); ++j)
        merged[j].AddLoad(nodes[j]);
    floor.SetNodeLoad(merged);
}

// The wall list of the data set replaced by the storey's wall segments
// with their loads.
void AddWallLoad(const WriterFrame& frame, PlunorData& data) {
    std::vector<PlunorBeam> walls;
    const int n = frame.host->NumWallSeg();
    walls.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
    for (int w = 0; w < n; ++w) {
        const goxWallSeg* seg = frame.host->WallSegAt(w);
        const int k = w + 1;
        PlunorBeam wall;
        if (seg)
            wall.SetIDIndex(seg->ID(), seg->Index(), TowerOfJoint(frame.storey, seg->Joint1()));
        // The storey's own loads on the wall, then the masonry's; a wall on a
        // main beam has its loads on the beam: record without loads.
        if (At(gWallOnBeamFlag, k) > 0) {
            AddLoads(wall, At(gWallOwnRecDead, k), At(gWallOwnRecLive, k), At(gWallOwnDead, k), At(gWallOwnLive, k));
            AddLoads(wall, At(gWallLaidDead, k), At(gWallLaidLive, k), At(gWallDeadLoad, k), At(gWallLiveLoad, k));
        }
        walls.push_back(std::move(wall));
    }
    data.GetFloorLoad().SetWallLoad(walls);
}

}  // namespace

void MyCompress::AddDKLoad() {
    WriterFrame frame;
    if (s_bHaveData != 1 || !BeginWriter(frame))
        return;
    PlunorData& data = *PlunorData::GlobalData();
    AddWBeamLoad(frame, data);
    AddNodeLoad(frame, data);
    AddWallLoad(frame, data);
}

int MyCompress::WriteDKLoad() {
    WriterFrame frame;
    if (s_bHaveData != 1 || !BeginWriter(frame))
        return 1;
    PlunorData* data = OpenLoadFile();
    if (!data)
        return 0;
    AddWBeamLoad(frame, *data);
    AddNodeLoad(frame, *data);
    AddWallLoad(frame, *data);
    return qtGlobalData::SaveDKLoad();
}

// ---------------------------------------------------------------- drawing

namespace {

// Diagram scale: drawing units (mm) per kN/m.
constexpr double kDiagramScale = 4.0;
constexpr int kLayerFloor = 3;     // "Floor"
constexpr int kLayerBeamLoad = 5;  // "BeamLoad"
constexpr int kAxialColour = 10;

struct Vec {
    double x = 0.0;
    double y = 0.0;
};

gePoint2d Move(const gePoint2d& p, const Vec& v, double f) { return gePoint2d(p.x + v.x * f, p.y + v.y * f); }

Vec Unit(double x, double y) {
    const double len = std::hypot(x, y);
    return len > 0.0 ? Vec{x / len, y / len} : Vec{0.0, 0.0};
}

void AddLine(const gePoint2d& a, const gePoint2d& b) { GraphicFunc::AddLine2d(a, b, nullptr); }

void AddText(const gePoint2d& at, double height, double rotation, double first, double second, const wchar_t* format,
             const qoiColor* colour = nullptr) {
    CString s;
    s.Format(format, first, second);
    qoiText text;
    text.SetTextString(s.GetString());
    text.SetAlignMode(1);
    text.SetHeight(height);
    text.SetRotation(rotation);
    text.SetPosition(at);
    if (colour)
        text.SetColor(*colour);
    GraphicFunc::AddText(text, nullptr);
}

// One partial part of beam k: the trapezoid from S (s from P1) to E (s + l)
// with the values at its two ends.
void DrawPartial(const gePoint2d& p1, const Vec& u, const Vec& n, double height, double rotation, double start,
                 double length, double startDead, double endDead, double startLive, double endLive) {
    const gePoint2d s = Move(p1, u, start);
    const gePoint2d e = Move(p1, u, start + length);
    const gePoint2d s2 = Move(s, n, kDiagramScale * startDead);
    const gePoint2d e2 = Move(e, n, kDiagramScale * endDead);
    AddLine(s, s2);
    AddLine(s2, e2);
    AddLine(e2, e);
    if (startDead > 0.0)
        AddText(Move(s2, n, 50.0), height, rotation, startDead, startLive, L"%3.2f/%3.2f");
    if (endDead > 0.0)
        AddText(Move(e2, n, 50.0), height, rotation, endDead, endLive, L"%3.2f/%3.2f");
}

void DrawBeams(const qtGlobalData& model, const goxModelFloor& host, double height) {
    model.SetLayer(kLayerBeamLoad);
    for (int b = 0; b < host.NumBeamSeg(); ++b) {
        const goxBeamSeg* seg = host.BeamSegAt(b);
        const goxJoint* j1 = seg ? seg->Joint1() : nullptr;
        const goxJoint* j2 = seg ? seg->Joint2() : nullptr;
        if (!j1 || !j2)
            continue;
        const int k = b + 1;
        const gePoint2d p1 = j1->Point();
        const gePoint2d p2 = j2->Point();
        // d runs toward increasing x (along the beam for a beam parallel to
        // y); the diagram stands on the side of d turned by a right angle.
        Vec d = std::fabs(p1.x - p2.x) >= 0.0001 ? (p2.x > p1.x ? Vec{p2.x - p1.x, p2.y - p1.y}
                                                                : Vec{p1.x - p2.x, p1.y - p2.y})
                                                  : Vec{p2.x - p1.x, p2.y - p1.y};
        d = Unit(d.x, d.y);
        const double turn = 1.5708;
        const Vec n = Unit(d.x * std::cos(turn) - d.y * std::sin(turn), d.x * std::sin(turn) + d.y * std::cos(turn));
        const Vec u = Unit(p2.x - p1.x, p2.y - p1.y);
        const double rotation = std::atan2(d.y, d.x);

        const double uniDead = At(gBeamUniDead, k);
        if (uniDead > 0.0) {
            const gePoint2d a = Move(p1, n, kDiagramScale * uniDead);
            const gePoint2d bb = Move(p2, n, kDiagramScale * uniDead);
            AddLine(a, bb);
            AddLine(a, p1);
            AddLine(bb, p2);
            const gePoint2d mid((a.x + bb.x) / 2.0, (a.y + bb.y) / 2.0);
            AddText(Move(mid, n, uniDead), height, rotation, uniDead, At(gBeamUniLive, k), L"%3.2f/%3.2f");
        }
        const _qtWBDis pos = At(gBeamPartPos, k);
        const float s1Dead = At(gBeamPart1StartDead, k);
        const float e1Dead = At(gBeamPart1EndDead, k);
        const bool part1 = s1Dead > 0.0f || e1Dead > 0.0f;
        if (part1)
            DrawPartial(p1, u, n, height, rotation, pos.start1, pos.length1, s1Dead, e1Dead,
                        At(gBeamPart1StartLive, k), At(gBeamPart1EndLive, k));
        const float s2Dead = At(gBeamPart2StartDead, k);
        const float e2Dead = At(gBeamPart2EndDead, k);
        if (s2Dead > 0.0f || e2Dead > 0.0f)
            DrawPartial(p1, u, n, height, rotation, pos.start2, pos.length2, s2Dead, e2Dead,
                        At(gBeamPart2StartLive, k), At(gBeamPart2EndLive, k));
        const float axialDead = At(gBeamAxialDead, k);
        const float axialLive = At(gBeamAxialLive, k);
        if (part1 && (axialDead > -0.001f || axialLive > -0.001f) &&
            (std::fabs(axialDead) >= 0.1f || axialLive >= 0.1f)) {
            const gePoint2d mid((p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0);
            const qoiColor colour = qoiColor::ColorCFG[kAxialColour];
            AddText(Move(mid, n, -150.0), height, rotation, axialDead, axialLive, L"%3.2f/%3.2f", &colour);
        }
    }
}

void DrawColumns(const goxModelFloor& host, double height) {
    for (int c = 0; c < host.NumColSeg(); ++c) {
        const goxColSeg* col = host.ColSegAt(c);
        const goxJoint* joint = col ? col->Joint() : nullptr;
        if (!joint)
            continue;
        const int k = joint->Index() + 1;
        const _qtNodeLoad dead = At(gNodeLoadDead, k);
        const _qtNodeLoad live = At(gNodeLoadLive, k);
        gePoint2d t(joint->Point().x, joint->Point().y + 200.0);
        if (dead.Fz + live.Fz > 0.0f)
            AddText(t, height, 0.0, dead.Fz, live.Fz, L"Fz %3.2f/%3.2f");
        if (std::fabs(dead.Mx) > 0.01f || std::fabs(live.Mx) > 0.01f) {
            t.y += height + 50.0;
            AddText(t, height, 0.0, dead.Mx, live.Mx, L"Mx %3.2f/%3.2f");
        }
        if (std::fabs(dead.My) > 0.01f || std::fabs(live.My) > 0.01f) {
            t.y += height + 50.0;
            AddText(t, height, 0.0, dead.My, live.My, L"My %3.2f/%3.2f");
        }
    }
}

}  // namespace

void MyCompress::DrawDKLoad(int kind) {
    qtGlobalData* model = qtGlobalData::Global();
    if (!model || !qtGlobalData::IsFrame())
        return;
    const double height = model->GetFontSize();
    const int f = model->GetFrameNum();
    if (f < 1 || f >= model->GetFloorNum() || !model->GetFrameFloor())
        return;
    const int storeyNo = f;  // the top frame storey's index + 1
    model->SetLayer(kLayerFloor);
    if (!goxProjectInfo::IsProjectLoaded() || storeyNo >= goxProjectInfo::NumFloor() + 1)
        return;
    goxModelFloor* host = goxProjectInfo::FloorAt(storeyNo - 1);
    goxModelFloor* upper = goxProjectInfo::FloorAt(storeyNo);
    if (!host || host->RequestData(kMemberMask) != 0)
        return;
    if (upper)
        upper->RequestData(kMemberMask);
    GraphicFunc::ClearCurrentMdl();
    GraphicFunc::OpenCurrentDB(1);
    DrawPlanRaw(storeyNo);
    // Between ClearData and the next calculation the arrays are empty: the
    // plan alone is drawn.
    if (s_bHaveData == 1) {
        if (kind == 1)
            DrawBeams(*model, *host, height);
        else if (kind == 2)
            DrawColumns(*host, height);
    }
    GraphicFunc::CloseCurrentDB();
}
