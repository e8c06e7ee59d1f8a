// The bottom frame's side of the hand-over: the joint forces of the frame's
// overturning (load cases 3 to 6) and the storey shears of the top frame
// storey written into the bottom-frame load file "DKLoad.dat"; the
// wall-beam construction rules of GB 50003-2011 7.3.2 checked before a
// calculation; and the dead and live loads of that file drawn on the plan
// of the top frame storey (drawing types 41 and 42).
#include "kivelt/qtGlobalData.h"

#include <GoxData/goxGridSeg.h>
#include <GoxData/goxJoint.h>
#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <goxCmdMng/CommandFunc.h>
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/qoiText.h>
#include <plunor/PlunorData.h>
#include <ruvPlanPlace.h>
#include <ruvStandsOn.h>

#include "DrawLabels.h"
#include "kivelt/KiveltFun.h"
#include "kivelt/qtLoadDraw.h"
#include "kivelt/qtNode.h"
#include "kivelt/qtSmallWall.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtPM2QTWall.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr unsigned kMemberMask = 4087;
constexpr int kLayerBeamLoad = 5;      // "BeamLoad"
constexpr int kLayerBeamLoadFont = 6;  // "BeamLoadFont"
constexpr int kLayerNodeLoad = 7;      // "BeamLoadZLFont"
// GB 50003-2011 7.3.12: the carrying beam at least C30, the masonry of a
// bearing wall-beam at least MU10 blocks in M10 mortar; Table 7.3.2: at most
// 18 m of wall above the beam.
constexpr double kMinBeamConcrete = 30.0;
constexpr double kMinMortar = 10.0;
constexpr double kMinBlock = 10.0;
constexpr double kMaxWallHeight = 18000.0;

// A grade as the messages write it: 7.5, 10.
CString GradeText(double g) {
    CString t;
    t.Format(L"%g", g);
    return t;
}

// Position of a joint in the storey's joint list; -1 when it is not one of
// the storey's joints.
int PositionInStorey(const std::vector<qtNode>& nodes, const qtNode* node) {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (&nodes[i] == node)
            return static_cast<int>(i);
    return -1;
}

double At(const std::vector<double>& v, std::size_t k) { return k < v.size() ? v[k] : 0.0; }

// Why the load file at path could not be read, for the message of the
// drawing.
const wchar_t* UnreadableCause(const CString& path) {
    const DWORD attr = GetFileAttributesW(path.GetString());
    if (attr == INVALID_FILE_ATTRIBUTES)
        return L"文件不存在";
    if ((attr & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return L"同名的是文件夹";
    CFile file;
    if (!file.Open(path.GetString(), CFile::modeRead | CFile::shareDenyNone))
        return L"文件无法打开";
    const ULONGLONG length = file.GetLength();
    file.Close();
    if (length == 0)
        return L"文件为空";
    return L"文件不完整或格式不符";
}

// Why the load data set could not be saved at `path`, for the message of
// the failed save: the data, a folder by the file's name, a folder that
// takes no file (said before the file's own mode, which does not matter
// then: a save writes a new file beside the old one and renames it), the
// file's read-only mode, else a write that failed (a full disk). A
// folder's refusal comes back in `folder` (empty otherwise).
CString UnsavedCause(const PlunorData& data, const CString& path, CString& folder) {
    folder.Empty();
    if (!data.CheckData())
        return L"荷载数据超出文件的限值或不是有限数值";
    const DWORD attr = GetFileAttributesW(path.GetString());
    if (attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return L"同名的是文件夹";
    if (CString why = KiveltFun::FolderRefusal(path); !why.IsEmpty()) {
        const int cut = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
        folder = cut > 0 ? path.Left(cut) : CString(L".");
        return why;
    }
    if (KiveltFun::IsReadOnlyFile(path))
        return L"文件为只读";
    return L"文件无法写入";
}

}  // namespace

int qtGlobalData::FillDKLoad() {
    qtFloor* storey = m_project.IsFrame() ? GetFloor(GetFrameNum() - 1) : nullptr;
    if (!storey)
        return -1;
    PlunorData& data = *PlunorData::GlobalData();
    data.ClearData();
    data.SetProjPath(m_project.GetProjectPath(), m_project.GetProjectName());
    PlunorFloor& record = data.GetFloorLoad();

    const goxModelFloor* host = storey->GetGoxModelFloor();
    record.SetIDIndex(host ? host->ID() : storey->GetID(), host ? host->Index() : storey->GetIndex(), 0);

    std::vector<qtNode>& joints = *storey->GetNodeVector();
    std::vector<PlunorNode> nodes(joints.size());
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const goxJoint* joint = joints[i].GetGoxJoint();
        nodes[i].SetIDIndex(joint ? joint->ID() : 0, joint ? joint->Index() : 0, joints[i].GetTowerID());
    }
    // The overturning forces of each tower go to its own joints only.
    for (const qtTower& tower : m_vTowers) {
        const std::vector<qtNode*>& list = tower.GetNodePtrVec();
        for (std::size_t k = 0; k < list.size(); ++k) {
            const qtNode* node = list[k];
            if (!node || node->GetTowerID() != tower.GetID())
                continue;
            const int j = PositionInStorey(joints, node);
            if (j < 0)
                continue;
            PlunorNode& n = nodes[static_cast<std::size_t>(j)];
            n.AddLoad(3, 0, At(tower.GetSeismFXVec(), k));
            n.AddLoad(4, 0, At(tower.GetSeismFYVec(), k));
            n.AddLoad(5, 0, At(tower.GetWindFXVec(), k));
            n.AddLoad(6, 0, At(tower.GetWindFYVec(), k));
        }
    }
    record.SetNodeLoad(nodes);

    std::vector<PlunorV> shears;
    for (int towerID : storey->GetTowerIDs()) {
        PlunorV v;
        v.m_nID = towerID;
        for (const qtTower& tower : m_vTowers) {
            if (tower.GetID() != towerID)
                continue;
            double* x = v.m_dVal;
            tower.GetDKLoad(v.m_nID, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]);
            break;
        }
        shears.push_back(v);
    }
    record.SetLoadVVec(shears);
    return 1;
}

int qtGlobalData::SaveDKLoad() {
    PlunorData& data = *PlunorData::GlobalData();
    const CString path = data.GetFilePathName();
    if (data.SaveResultToFile())
        return 1;
    const DWORD attr = GetFileAttributesW(path.GetString());
    const bool fileThere = attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) == 0;
    const wchar_t* kept = fileThere ? L"，原文件保持不变。" : L"。";
    CString folder;
    const CString why = UnsavedCause(data, path, folder);
    CString text;
    if (!folder.IsEmpty())
        text.Format(L"文件夹%s不能写入（%s），底框荷载文件%s未能保存%s", folder.GetString(), why.GetString(),
                    path.GetString(), kept);
    else
        text.Format(L"底框荷载文件%s未能保存（%s）%s", path.GetString(), why.GetString(), kept);
    CommandFunc::RefPrint(text, 1);
    return 0;
}

int qtGlobalData::WriteDKLoadFile() {
    if (FillDKLoad() < 0)
        return -1;
    const int saved = SaveDKLoad();
    PlunorData::GlobalData()->ClearData();
    return saved;
}

int qtGlobalData::CheckWBeamWallGrades(int upperWallIndex, double& M, double& MU) const {
    M = MU = 0.0;
    const int f = GetFrameNum();
    const qtFloor* upper = GetConstFloor(f);
    if (!upper)
        return 0;
    qtPM2QTWall* link = const_cast<qtFloor*>(upper)->GetPM2QTWall(upperWallIndex);
    if (link) {
        link->GetMMU(M, MU);
    } else if (const goxModelFloor* host = upper->GetGoxModelFloor()) {
        // Without the storey's walls: the segment's own grades, else the
        // storey's of its first tower.
        const goxWallSeg* seg = host->WallSegAt(upperWallIndex);
        if (!seg)
            return 0;
        M = seg->MortarGrade();
        MU = seg->BlockGrade();
        if (!seg->HasMortarGrade() || !seg->HasBlockGrade()) {
            int mortarFlag = 0, type = 0;
            const int tower = upper->GetTowerIDs().empty() ? 0 : upper->GetTowerIDs().front();
            upper->GetMatKivelt(tower, M, MU, mortarFlag, type);
        }
    }
    bool first = true;
    for (const qtSmallWall* sw : link ? *link->GetSmlWallVec() : std::vector<qtSmallWall*>{}) {
        if (!sw)
            continue;
        M = first ? sw->GetMatGradeM() : std::min(M, sw->GetMatGradeM());
        MU = first ? sw->GetMatGradeMu() : std::min(MU, sw->GetMatGradeMu());
        first = false;
    }
    return (M < kMinMortar ? 1 : 0) + (MU < kMinBlock ? 2 : 0);
}

double qtGlobalData::GetMasonryHeightAboveFrame(const goxJoint* frameJoint) const {
    const int f = GetFrameNum();
    if (!frameJoint || f < 1 || !goxProjectInfo::IsProjectLoaded())
        return 0.0;
    const goxModelFloor* frame = goxProjectInfo::FloorAt(f - 1);
    if (!frame)
        return 0.0;
    // Up the storeys while one holds the joint's place.
    const goxJoint* j = frameJoint;
    const goxModelFloor* top = nullptr;
    for (int s = f; s < goxProjectInfo::NumFloor(); ++s) {
        const goxFloorRelation* rel = goxProjectInfo::FloorRelationAt(s - 1, s);
        j = rel && j ? rel->UpperJoint(j) : nullptr;
        if (!j)
            break;
        top = goxProjectInfo::FloorAt(s);
    }
    return top ? std::max(0.0, top->LevelTop() - frame->LevelTop()) : 0.0;
}

int qtGlobalData::CheckDKWallBeam(CStringArray& messages) const {
    if (!m_project.IsFrame())
        return 1;
    const int f = GetFrameNum();
    if (f <= 0 || f >= GetFloorNum())
        return 0;
    const qtFloor& upper = m_vFloors[static_cast<std::size_t>(f)];
    const goxModelFloor* frameHost = goxProjectInfo::IsProjectLoaded() ? goxProjectInfo::FloorAt(f - 1) : nullptr;
    const goxModelFloor* upperHost = goxProjectInfo::IsProjectLoaded() ? goxProjectInfo::FloorAt(f) : nullptr;
    if (!frameHost || !upperHost)
        return 0;
    const INT_PTR before = messages.GetSize();
    // The main beams of the frame storey on grids without a frame wall (a
    // beam standing on a wall is no wall-beam, 7.3.1), with their plan boxes
    // as the take-down searches by them.
    using ruvtransload::BoxOf;
    using ruvtransload::kSamePlace;
    struct Beam {
        const goxBeamSeg* seg;
        ruvtransload::Box box;
    };
    std::vector<Beam> frameBeams;
    std::vector<goxGridSeg*> onGrid;
    for (int b = 0; b < frameHost->NumBeamSegMain(); ++b) {
        const goxBeamSeg* beam = frameHost->BeamSegMainAt(b);
        if (!beam || !beam->Grid() || !beam->Joint1() || !beam->Joint2())
            continue;
        frameHost->MembersOnGrid(beam->Grid(), onGrid);
        if (std::any_of(onGrid.begin(), onGrid.end(),
                        [](const goxGridSeg* m) { return m && m->SegKind() == goxGridSeg::kWall; }))
            continue;
        frameBeams.push_back(
            {beam, BoxOf(beam->Grid()->Curve(), beam->B() / 2.0 + std::fabs(beam->Eccentricity()) + kSamePlace)});
    }
    // The walls of the first masonry storey that stand on such a beam, as
    // the load take-down puts them on it (its one test: the wall's
    // thickness over the beam's width, along the beam), and the beams under
    // them.
    std::vector<int> wallsDone, beamsDone;
    double highest = 0.0;
    for (int w = 0; w < upperHost->NumWallSeg(); ++w) {
        const goxWallSeg* seg = upperHost->WallSegAt(w);
        if (!seg || !seg->Grid())
            continue;
        const ruvtransload::Box box =
            BoxOf(seg->Grid()->Curve(), seg->Thickness() / 2.0 + std::fabs(seg->Eccentricity()) + kSamePlace);
        bool standing = false;
        for (const Beam& fb : frameBeams) {
            double u0 = 0.0, u1 = 0.0;
            if (!fb.box.Meets(box) || !ruvtransload::StandsOn(*seg, *fb.seg, u0, u1))
                continue;
            standing = true;
            const goxBeamSeg* beam = fb.seg;
            highest = std::max({highest, GetMasonryHeightAboveFrame(beam->Joint1()),
                                GetMasonryHeightAboveFrame(beam->Joint2())});
            if (beam->ConcreteGrade().Grade() < kMinBeamConcrete &&
                std::find(beamsDone.begin(), beamsDone.end(), beam->Index()) == beamsDone.end()) {
                beamsDone.push_back(beam->Index());
                CString text;
                text.Format(L"第%d层第%d号托梁混凝土C%d<C30", f, beam->Index() + 1, beam->ConcreteGrade().Grade());
                messages.Add(text);
            }
        }
        if (!standing)
            continue;
        double M = 0.0, MU = 0.0;
        const int grades = CheckWBeamWallGrades(w, M, MU);
        const qtPM2QTWall* link = const_cast<qtFloor&>(upper).GetPM2QTWall(w);
        const qtBigWall* bw = link ? link->GetBigWall() : nullptr;
        const int number = bw ? bw->GetNoInFloor() : w + 1;
        if (grades == 0 || std::find(wallsDone.begin(), wallsDone.end(), number) != wallsDone.end())
            continue;
        wallsDone.push_back(number);
        CString text;
        if (grades & 1) {
            text.Format(L"第%d层第%d道墙砂浆M%s<M10", f + 1, number, GradeText(M).GetString());
            messages.Add(text);
        }
        if (grades & 2) {
            text.Format(L"第%d层第%d道墙块体MU%s<MU10", f + 1, number, GradeText(MU).GetString());
            messages.Add(text);
        }
    }
    if (highest > kMaxWallHeight) {
        CString text;
        text.Format(L"底框以上墙体总高度%.1fm>18m", highest / 1000.0);
        messages.Add(text);
    }
    return messages.GetSize() == before ? 1 : 0;
}

void qtGlobalData::DrawDKLoad(int drawType) const {
    if (!m_project.IsFrame())
        return;
    PlunorData& data = *PlunorData::GlobalData();
    data.SetProjPath(m_project.GetProjectPath(), m_project.GetProjectName());
    // A file that cannot be read is said, not drawn as a frame without
    // loads: the plan alone is drawn (no load of an earlier drawing stays).
    bool readable = true;
    if (!data.IsDataLoaded() && !data.ReadResultFromFile()) {
        readable = false;
        const CString path = data.GetFilePathName();
        CString text;
        text.Format(L"底框荷载文件%s无法读取（%s），底框荷载图中没有荷载。", path.GetString(), UnreadableCause(path));
        CommandFunc::RefPrint(text, 1);
    }
    const PlunorFloor& record = data.GetFloorLoad();

    if (m_vTowers.empty())
        return;
    const qtFloor* storey = GetConstFloor(m_vTowers.front().GetFrameFloorNum() - 1);
    goxModelFloor* host = storey ? storey->GetGoxModelFloor() : nullptr;
    if (!host)
        return;
    storey->Draw(drawType);

    const int loadCase = drawType == 41 ? 1 : drawType == 42 ? 2 : 0;
    if (!readable || loadCase == 0 || host->RequestData(kMemberMask) != 0)
        return;
    std::vector<PlunorBeam> beams, walls;
    std::vector<PlunorNode> nodes;
    record.GetBeamLoad(beams);
    record.GetWallLoad(walls);
    record.GetNodeLoad(nodes);
    const double scale = m_project.GetLoadLineRatio();
    const double textSize = GetFontSize();

    auto drawLines = [&](const PlunorBeam& member, const goxGridSeg* seg, qoiObjectID layer) {
        const goxJoint* j1 = seg ? seg->Joint1() : nullptr;
        const goxJoint* j2 = seg ? seg->Joint2() : nullptr;
        if (!j1 || !j2)
            return;
        const gePoint2d p1 = j1->Point(), p2 = j2->Point();
        const double length = p1.DistanceTo(p2);
        for (const qtLineLoad& load : member.GetLoad(loadCase)) {
            DrawLineLoadDiagram(p1, p2, load.m_dVal, scale, textSize, layer, layer, 0.0, L"%0.1f", 1);
            // A point load's arrow has no label of its own: its value stands
            // above the arrow's tail, along the member, clear of the other
            // labels.
            const double* v = load.m_dVal;
            if (static_cast<int>(v[0]) != 4 || !(length > 0.0) || !std::isfinite(v[1]) || !std::isfinite(v[2]))
                continue;
            const double t = v[2] / length;
            const gePoint2d at(p1.x + (p2.x - p1.x) * t, p1.y + (p2.y - p1.y) * t + scale * v[1]);
            CString text;
            text.Format(L"%0.1f", v[1]);
            qoiText label;
            label.SetTextString(text.GetString());
            label.SetHeight(textSize);
            label.SetRotation(std::atan2(p2.y - p1.y, p2.x - p1.x));
            GraphicFunc::SetCurrentLayer(layer);
            drawshared::AddPlacedText(label, drawshared::SpotsBeside(label, p1, p2, at, 0x11));
        }
    };
    for (const PlunorBeam& beam : beams)
        drawLines(beam, host->BeamSegAt(beam.GetIndex()), GetLayerID(kLayerBeamLoad));
    for (const PlunorBeam& wall : walls)
        drawLines(wall, host->WallSegAt(wall.GetIndex()), GetLayerID(kLayerBeamLoadFont));

    const qoiObjectID nodeLayer = GetLayerID(kLayerNodeLoad);
    for (const PlunorNode& node : nodes) {
        const goxJoint* joint = host->JointMainAt(node.GetIndex());
        const std::vector<qtPtLoad>& loads = node.GetLoad(loadCase);
        if (!joint || loads.empty())
            continue;
        double sums[6] = {};
        for (const qtPtLoad& load : loads)
            for (int c = 0; c < 6; ++c)
                sums[c] += load.m_dVal[c];
        DrawNodeLoad(joint->Point(), sums, scale, textSize, nodeLayer, nodeLayer, 0.0, L"%0.1f", 0, nullptr);
    }
}
