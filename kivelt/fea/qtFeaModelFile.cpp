// The finite-element model file: its header, the block of a frame (whole
// model and per storey) and of a big wall, their sections, and the material
// list of a frame's model.
//
// The file has three number spaces of its own: nodes (region nodes of the
// model, part nodes of each part), elements and materials/sections. In the
// whole-model file every number of a frame's block carries the frame's model
// base, so that the keys of all frames stay apart; element numbers do not.
#include <GoxData/goxCntWall.h>
#include <GoxData/goxGridSeg.h>
#include <GoxData/goxJoint.h>
#include <GoxData/goxJointSeg.h>
#include <GoxData/goxProjectInfo.h>
#include <GoxData/goxSection.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtFeaFrame.h"
#include "kivelt/qtFeaModel.h"
#include "kivelt/qtFeaText.h"
#include "kivelt/qtMeshFiles.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtNode.h"
#include "kivelt/qtPM2QTWall.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtSWallSeg.h"
#include "kivelt/qtSmallWall.h"

namespace {

constexpr double kMm = 1.0e-3;      // mm -> m
constexpr double kMm2 = 1.0e-6;     // mm2 -> m2
constexpr double kMm4 = 1.0e-12;    // mm4 -> m4
// Thickness of the part of a grid without a wall segment (mm).
constexpr double kNoWallThickness = 300.0;
// A region node this close to the strip's bottom or top is supported there
// (mm).
constexpr double kSupportLevelTol = 0.5;
// End piers more slender than this carry no share beside an opening.
constexpr double kSlenderPier = 4.0;

bool IsOpen(const CStdioFile& file) { return file.IsOpen(); }

// The working record of a material list: kind 1, C30, M5, MU10.
qtMaterial WorkingMaterial() {
    qtMaterial m;
    m.m_nID = 0;
    m.m_nKind = 1;
    m.m_dConcreteGrade = 30.0;
    m.m_dM = 5.0;
    m.m_dMU = 10.0;
    return m;
}

void AddMaterial(std::vector<qtMaterial>& mats, qtMaterial m) {
    if (FindMaterial(mats, m) >= 0)
        return;
    m.m_nID = static_cast<int>(mats.size());
    mats.push_back(m);
}

// Completes the list with the storey's mortar flag of the tower (0 when the
// tower is not in the storey).
void CompleteMaterials(std::vector<qtMaterial>& mats, const qtFloor* storey, int towerID) {
    const int flag = storey && storey->BHaveTowerID(towerID) ? storey->GetNotMixMor(towerID) : 0;
    for (qtMaterial& m : mats)
        KiveltFun::CalcMatPara(flag, m.m_nKind, m);
}

// A column's material as the column lines name it.
qtMaterial ColumnMaterial(const qtCol& col) {
    qtMaterial m = WorkingMaterial();
    col.GetMat(m.m_nKind, m.m_dConcreteGrade);
    return m;
}

// The beam whose band a grid without a wall stands for: a concrete beam
// with a section (a virtual beam only ties the model together).
const goxBeamSeg* BandBeam(const goxBeamSeg* beam) {
    return beam && !beam->IsVirtual() && beam->IsConcrete() && beam->B() > 0.0 && beam->H() > 0.0 ? beam : nullptr;
}

// A beam's concrete as the material list names it.
qtMaterial BeamMaterial(const goxBeamSeg& beam) {
    qtMaterial m = WorkingMaterial();
    m.m_nKind = 6;
    m.m_dConcreteGrade = static_cast<double>(beam.ConcreteGrade().Grade());
    return m;
}

// base + index + 1, or base when the material is not in the list.
int MaterialNo(const std::vector<qtMaterial>& mats, const qtMaterial& m, int base) {
    return base + FindMaterial(mats, m) + 1;
}

void JoinNumbers(qtFeaText& out, const std::vector<int>& numbers, int base) {
    for (size_t k = 0; k < numbers.size(); ++k) {
        if (k != 0)
            out.Put(',');
        out.Int(base + numbers[k]);
    }
    out.Put('\n');
}

// The small walls at the two ends of a part in the frame's direction, the
// direction of the part's own x (storey-wide IDs, -1 for none), and the
// lengths of the segment's solid wall that each takes (mm; 0 with no
// wall). The library gives the shear left of the opening's centre to the
// first and right of it to the second, and all of a part without opening
// to the first; it reads the lengths but does not use them.
//
// Each end piece goes to the small wall it belongs to by its position
// along the big wall; an end piece too short to be a small wall joins the
// nearest one across the opening (GetPieceEndWalls), so that a part of a
// wall with small walls never writes two empty keys and loses its shear.
// (The rule by the number of small walls on the segment found none when
// the segment had one small wall and solid wall on both sides of its
// opening, an opening 10 to 200 mm from a wall end.) A small wall more
// slender than 4 beside an opening has been taken into it (the mesh
// strip's slender-pier rule): its own end piece carries no share, while a
// short piece that joins it keeps the key.
// The end pieces of a part: by the piece's place on its frame when it is a
// frame's piece, else by its segment (a big wall's own strip).
bool PartEndWalls(const qtFloor& storey, const qtFeaFrame* frame, const qtWallMeshSeg& piece, const goxWallSeg* seg,
                  qtPieceEnd& start, qtPieceEnd& end) {
    qtFloor& s = const_cast<qtFloor&>(storey);
    if (frame && piece.nFirstGrid >= 0)
        return GetMeshPieceEndWalls(s, *frame, piece, start, end);
    return seg && GetPieceEndWalls(s, *seg, piece.nReverse, start, end);
}

void EndPiers(const qtFloor& storey, const qtFeaFrame* frame, const qtWallMeshSeg& piece, const goxWallSeg* seg,
              bool hasHoles, int& lid, double& lh, int& rid, double& rh) {
    lid = rid = -1;
    lh = rh = 0.0;
    qtPieceEnd start, end;
    if (!PartEndWalls(storey, frame, piece, seg, start, end))
        return;
    const auto take = [&](const qtPieceEnd& p, int& id, double& len) {
        if (p.id < 0)
            return;
        if (hasHoles && !p.joined) {
            const qtSmallWall* sw = storey.GetSmallWall(p.id);
            if (sw && sw->GetGKRatio() > kSlenderPier)
                return;
        }
        id = p.id;
        len = p.length;
    };
    take(start, lid, lh);
    take(end, rid, rh);
    // A part whose opening was too small to mesh is solid: its one pier
    // takes all its shear whichever end it stands at.
    if (!hasHoles && lid < 0 && rid >= 0) {
        std::swap(lid, rid);
        std::swap(lh, rh);
    }
}

// The stiffness factors eta_k of the small walls at the start and the end of
// a part while the strengthened building is calculated; 1 otherwise and
// for a part without small wall at that end.
void StrengtheningFactors(const qtFloor& storey, const qtFeaFrame* frame, const qtWallMeshSeg& piece,
                          const goxWallSeg* seg, double& atStart, double& atEnd) {
    atStart = atEnd = 1.0;
    const qtGlobalData* g = qtGlobalData::Global();
    if (!seg || !g || g->GetJDJGModelType() < 1 || g->GetConstProject().IsJDJG() == 0)
        return;
    qtPieceEnd start, end;
    if (!PartEndWalls(storey, frame, piece, seg, start, end))
        return;
    const auto eta = [&storey](int id) {
        const qtSmallWall* w = id >= 0 ? storey.GetSmallWall(id) : nullptr;
        const double e = w ? w->GetEtaK() : 1.0;
        return std::isfinite(e) && e > 0.0 ? e : 1.0;
    };
    atStart = eta(start.id);
    atEnd = end.id >= 0 ? eta(end.id) : atStart;
    if (start.id < 0)
        atStart = atEnd;
}

// The mean x of an element's nodes in its panel (mm).
double ElementCentreX(const qtWallMesh& mesh, const qtMeshElem& elem) {
    double x = 0.0;
    int n = 0;
    for (int pos : elem.vNodes) {
        if (pos < 1 || static_cast<size_t>(pos) > mesh.vNodes.size())
            continue;
        x += mesh.vNodes[static_cast<size_t>(pos) - 1].pt.x;
        ++n;
    }
    return n > 0 ? x / n : 0.0;
}

// ---------------------------------------------------------------- tie columns

// A concrete column standing in a wall of the frame (a tie column): it is
// no member of its own but part of the wall's strip, where the elements over
// its footprint take it as a transformed section of the wall's masonry.
// Positions along the strip in mm from the strip's start.
struct TieColumn {
    double from = 0.0, to = 0.0;  // the footprint along the strip
    double depth = 0.0;           // the column's side across the wall (mm)
    double Ec = 0.0;              // its concrete's modulus (the material list's)
};

// The parts of a frame's model that the tie columns are written into.
struct TieColumns {
    std::vector<TieColumn> cols;
    std::vector<char> inWall;  // per column of the frame: 1 for a tie column
};

// Where each part of a frame's strip starts along the strip (mm), and at the
// back where the strip ends: the lengths of the pieces before it.
std::vector<double> PartStarts(const std::vector<qtWallMeshSeg>& segs) {
    std::vector<double> at(segs.size() + 1, 0.0);
    for (size_t i = 0; i < segs.size(); ++i) at[i + 1] = at[i] + segs[i].dLength;
    return at;
}

// The small wall at the column's joint that belongs to one of the frame's
// big walls (the first such, as qtFeaFrame::GetMembers takes it from the
// frame's small walls); null for a column standing in no wall of the frame.
const qtSmallWall* OwnerInFrame(const qtFeaFrame& frame, const qtCol& col) {
    const qtNode* node = col.GetNode();
    if (!node)
        return nullptr;
    for (const qtSmallWall* sw : node->GetSmallWalls()) {
        const qtBigWall* big = sw ? sw->GetBigWall() : nullptr;
        if (big && std::find(frame.m_vBigWalls.begin(), frame.m_vBigWalls.end(), big) != frame.m_vBigWalls.end())
            return sw;
    }
    return nullptr;
}

// Where the frame's strip starts before its first joint: the first piece's
// wall reaches the outer face of the cross wall at its end, by the cross
// wall's half thickness (the length by which the mesh strip lengthens that
// piece; 0 where the joint is no end of the wall or no wall stands there).
double StripStartBeforeFirstJoint(const qtFloor& storey, const qtFeaFrame& frame) {
    const goxWallSeg* s = frame.GetWallSeg(0);
    const goxJoint* j = frame.m_vJoints.empty() ? nullptr : frame.m_vJoints.front();
    return s ? WallEndPiece(const_cast<qtFloor&>(storey), *s, j) : 0.0;
}

// Where each joint of the frame stands along its strip (mm from the strip's
// start). A joint at a piece's end stands where the piece's stretch of the
// line starts or ends (the strip's own places, to the millimetre the mesher
// reads); a joint inside a piece in proportion along that stretch. Pieces
// made one per grid: the strip's start piece and the lengths of the grids
// before the joint.
std::vector<double> JointPlaces(const qtFloor& storey, const qtFeaFrame& frame,
                                const std::vector<qtWallMeshSeg>& segs) {
    const size_t J = frame.m_vJoints.size();
    std::vector<double> line(J, 0.0);
    for (size_t j = 1; j < J; ++j) {
        const goxGrid* g = frame.GetGrid(static_cast<int>(j) - 1);
        line[j] = line[j - 1] + (g ? g->Length() : 0.0);
    }
    std::vector<double> at(J, 0.0);
    const bool placed = std::any_of(segs.begin(), segs.end(), [](const qtWallMeshSeg& s) { return s.nFirstGrid >= 0; });
    if (!placed) {
        const double e = StripStartBeforeFirstJoint(storey, frame);
        for (size_t j = 0; j < J; ++j)
            at[j] = e + line[j];
        return at;
    }
    const std::vector<double> partAt = PartStarts(segs);
    for (size_t j = 0; j < J; ++j) {
        size_t k = 0;
        while (k + 1 < segs.size() && segs[k].dAxisEnd < line[j] - 0.5)
            ++k;
        const qtWallMeshSeg& p = segs[k];
        if (p.nStartJoint == static_cast<int>(j)) {
            at[j] = partAt[k] + p.dAxisAt;
        } else if (p.nEndJoint == static_cast<int>(j)) {
            at[j] = partAt[k] + p.dAxisEndAt;
        } else {
            const double span = p.dAxisEnd - p.dAxisStart;
            const double t = span > 0.0 ? (line[j] - p.dAxisStart) / span : 0.0;
            at[j] = partAt[k] + p.dAxisAt + t * (p.dAxisEndAt - p.dAxisAt);
        }
    }
    return at;
}

// The tie columns of a frame: each concrete column on the frame's joints
// that has a small wall of the frame at its joint and whose footprint lies
// on a wall part of the strip. The footprint is the column's side along the
// wall (by its rotation against the wall), centred where the column's
// centre lies along the wall (qtBigWall::ColumnAlong, the formula route's
// place; ColumnFootprintAlongWall), held within the strip.
TieColumns FindTieColumns(const qtFloor& storey, const qtFeaFrame& frame, const std::vector<qtWallMeshSeg>& segs,
                          const std::vector<qtMaterial>& mats) {
    TieColumns ties;
    ties.inWall.assign(frame.m_vCols.size(), 0);
    const size_t n = static_cast<size_t>(frame.GetGridNum());
    if (segs.empty() || n == 0)
        return ties;
    // Where each joint and each part stand along the strip.
    const std::vector<double> jointAt = JointPlaces(storey, frame, segs);
    const std::vector<double> partAt = PartStarts(segs);
    const double stripEnd = partAt.back();
    for (size_t c = 0; c < frame.m_vCols.size(); ++c) {
        const qtCol* col = frame.m_vCols[c];
        const qtNode* node = col ? col->GetNode() : nullptr;
        goxJoint* joint = node ? node->GetGoxJoint() : nullptr;
        const int j = joint ? KiveltFun::GetJointIndex(frame.m_vJoints, joint) : -1;
        if (j < 0 || !col->IsConcrete())
            continue;
        const qtSmallWall* owner = OwnerInFrame(frame, *col);
        const qtBigWall* wall = owner ? owner->GetBigWall() : nullptr;
        const goxCntWall* cnt = wall ? wall->GetCntWallPtr() : nullptr;
        const int k = cnt ? cnt->JointPos(joint) : -1;
        if (!wall || k < 0)
            continue;
        const int m = FindMaterial(mats, ColumnMaterial(*col));
        const double Ec = m >= 0 ? mats[static_cast<size_t>(m)].m_dE : 0.0;
        double lo = 0.0, hi = 0.0, depth = 0.0;
        if (!ColumnFootprintAlongWall(*wall, *joint, *col, lo, hi, depth))
            continue;
        const double along = hi - lo;
        if (!(Ec > 0.0) || !(along > 0.0) || !(depth > 0.0) || !(along <= stripEnd))
            continue;
        // The column centre's offset from its joint along the wall, turned
        // into the strip's sense (the frame runs from its first joint on).
        const double offset = 0.5 * (lo + hi) - wall->GetJointDistance(k);
        const gePoint2d p = joint->Point();
        const size_t J = frame.m_vJoints.size();
        const goxJoint* a = static_cast<size_t>(j) + 1 < J ? joint : (j > 0 ? frame.m_vJoints[static_cast<size_t>(j) - 1] : nullptr);
        const goxJoint* b = static_cast<size_t>(j) + 1 < J ? frame.m_vJoints[static_cast<size_t>(j) + 1] : joint;
        double sense = 1.0;
        if (a && b && a != b) {
            const geVector2d t = wall->TangentAt(p);
            const geVector2d d(b->Point().x - a->Point().x, b->Point().y - a->Point().y);
            sense = t.Dot(d) < 0.0 ? -1.0 : 1.0;
        }
        double from = jointAt[static_cast<size_t>(j)] + sense * offset - 0.5 * along;
        // The strip reaches the outer face of a column at a wall's end
        // (WallEndPiece), so the column stands where it stands; one that
        // would still reach beyond the strip (no wall segment at the strip's
        // end) is held within it.
        from = std::clamp(from, 0.0, stripEnd - along);
        const double to = from + along;
        bool onWall = false;
        for (size_t i = 0; i < segs.size() && !onWall; ++i)
            onWall = segs[i].nNoWall != 1 && std::min(to, partAt[i + 1]) > std::max(from, partAt[i]);
        if (!onWall || !std::isfinite(from))
            continue;
        ties.cols.push_back({from, to, depth, Ec});
        ties.inWall[c] = 1;
    }
    return ties;
}

// The thickness of an element of a part starting at `partAt` along the
// strip, whose masonry of modulus Em is `h` thick: over a tie column's
// footprint the column's depth times Ec / Em, an element partly over it the
// mix by the covered part of its length, so that the transformed area of
// the column comes out exact. `layer` is what a strengthening adds to the
// masonry's thickness ((eta_k - 1) t): the layer runs over the column's
// faces too, so the footprint keeps it on top of the column.
double TransformedThickness(const qtWallMesh& mesh, const qtMeshElem& elem, double partAt, double h, double layer,
                            double Em, const std::vector<TieColumn>& ties) {
    double lo = 0.0, hi = 0.0;
    bool any = false;
    for (int pos : elem.vNodes) {
        if (pos < 1 || static_cast<size_t>(pos) > mesh.vNodes.size())
            continue;
        const double x = partAt + mesh.vNodes[static_cast<size_t>(pos) - 1].pt.x;
        lo = any ? std::min(lo, x) : x;
        hi = any ? std::max(hi, x) : x;
        any = true;
    }
    const double width = hi - lo;
    if (!any || !(width > 0.0) || !(Em > 0.0))
        return h;
    double covered = 0.0, added = 0.0;
    for (const TieColumn& t : ties) {
        const double share = std::max(0.0, std::min(hi, t.to) - std::max(lo, t.from)) / width;
        if (!(share > 0.0))
            continue;
        covered += share;
        added += share * (t.depth * t.Ec / Em + layer);
    }
    if (!(covered > 0.0))
        return h;
    return h * std::max(0.0, 1.0 - covered) + added;
}

// The distinct positions along a panel of its mesh's node columns (mm,
// ascending; positions within kSameLine are one).
constexpr double kSameLine = 0.5;

std::vector<double> MeshLines(const qtWallMesh& mesh) {
    std::vector<double> xs;
    xs.reserve(mesh.vNodes.size());
    for (const qtMeshNode& node : mesh.vNodes) xs.push_back(node.pt.x);
    std::sort(xs.begin(), xs.end());
    std::vector<double> lines;
    for (double x : xs)
        if (lines.empty() || x - lines.back() > kSameLine)
            lines.push_back(x);
    return lines;
}

// Whether position x along a panel is an edge its mesh keeps: the panel's
// ends and its opening's sides (the piece's opening: the mesh takes its
// opening record only after this).
bool IsFixedLine(const std::vector<double>& lines, const qtWallMeshSeg& piece, double x) {
    if (std::fabs(x - lines.front()) < kSameLine || std::fabs(x - lines.back()) < kSameLine)
        return true;
    return piece.nHasHole == 1 &&
           (std::fabs(x - piece.dHoleX) < kSameLine || std::fabs(x - (piece.dHoleX + piece.dHoleWidth)) < kSameLine);
}

// Adds a node column at position u of the panel's mesh: every element that
// spans u is cut in two there, with new nodes at u at the heights of its
// sides. Only a mesh of axis-parallel quadrilaterals is cut (the mesher's);
// false, the mesh unchanged, for any other element across u.
bool AddLineAt(qtWallMesh& mesh, double u) {
    const size_t count = mesh.vNodes.size();
    const auto node = [&](int pos) -> const qtMeshNode* {
        return pos >= 1 && static_cast<size_t>(pos) <= count ? &mesh.vNodes[static_cast<size_t>(pos) - 1] : nullptr;
    };
    // Check first: each element across u a rectangle with two nodes on
    // either side.
    for (const qtMeshElem& e : mesh.vElems) {
        double lo = 0.0, hi = 0.0;
        bool any = false;
        for (int pos : e.vNodes) {
            const qtMeshNode* p = node(pos);
            if (!p)
                return false;
            lo = any ? std::min(lo, p->pt.x) : p->pt.x;
            hi = any ? std::max(hi, p->pt.x) : p->pt.x;
            any = true;
        }
        if (!(lo < u - kSameLine && hi > u + kSameLine))
            continue;
        if (e.vNodes.size() != 4)
            return false;
        int left = 0;
        for (int pos : e.vNodes)
            left += std::fabs(node(pos)->pt.x - lo) < kSameLine ? 1 : std::fabs(node(pos)->pt.x - hi) < kSameLine ? 0 : 9;
        if (left != 2)
            return false;
    }
    // The new nodes, one per height, shared by the elements above and below.
    std::vector<std::pair<double, int>> added;  // height, position
    const auto nodeAt = [&](double y) {
        for (const auto& [h, pos] : added)
            if (std::fabs(h - y) < kSameLine)
                return pos;
        qtMeshNode n;
        n.nNo = static_cast<int>(mesh.vNodes.size()) + 1;
        n.pt = gePoint2d(u, y);
        mesh.vNodes.push_back(n);
        added.emplace_back(y, n.nNo);
        return n.nNo;
    };
    std::vector<qtMeshElem> elems;
    elems.reserve(mesh.vElems.size() + 16);
    for (const qtMeshElem& e : mesh.vElems) {
        double lo = 0.0, hi = 0.0;
        bool any = false;
        for (int pos : e.vNodes) {
            const double x = mesh.vNodes[static_cast<size_t>(pos) - 1].pt.x;
            lo = any ? std::min(lo, x) : x;
            hi = any ? std::max(hi, x) : x;
            any = true;
        }
        if (!(lo < u - kSameLine && hi > u + kSameLine)) {
            elems.push_back(e);
            continue;
        }
        // The left part keeps the element's left nodes, the right part its
        // right nodes; the other two of each are the new nodes at u.
        qtMeshElem a = e, b = e;
        for (size_t k = 0; k < e.vNodes.size(); ++k) {
            const qtMeshNode& p = mesh.vNodes[static_cast<size_t>(e.vNodes[k]) - 1];
            const double y = p.pt.y;
            const bool isLeft = std::fabs(p.pt.x - lo) < kSameLine;
            const int mid = nodeAt(y);
            if (isLeft)
                b.vNodes[k] = mid;
            else
                a.vNodes[k] = mid;
        }
        elems.push_back(a);
        elems.push_back(b);
    }
    for (size_t k = 0; k < elems.size(); ++k)
        elems[k].nNo = static_cast<int>(k) + 1;
    mesh.vElems = std::move(elems);
    return true;
}

// The node columns of one panel's mesh put onto the faces `faces` (mm along
// the panel, inside it) of the tie columns standing in it, each face on its
// own and by the mesh as the mesher laid it, so that the faces' order does
// not matter. A face takes the node column nearer to it of the two beside it
// (the farther one when the nearer may not move): one that is neither a
// panel nor an opening edge nor on another face, with no other face between
// it and the face, that no other face takes, and that leaves every element
// beside it at least a fifth of its width. A face that takes none gets a node column of
// its own where each part of the element it cuts keeps a fifth of its
// width; otherwise the element across it takes the mix.
void AlignPanelToFaces(qtWallMesh& mesh, const qtWallMeshSeg& piece, const std::vector<double>& faces) {
    if (faces.empty() || mesh.vElems.empty())
        return;
    const std::vector<double> lines = MeshLines(mesh);
    if (lines.size() < 2)
        return;
    constexpr int kNone = -1;
    std::vector<int> take(faces.size(), kNone);
    std::vector<char> onLine(faces.size(), 0);
    for (size_t f = 0; f < faces.size(); ++f) {
        const double u = faces[f];
        const size_t above = static_cast<size_t>(std::upper_bound(lines.begin(), lines.end(), u) - lines.begin());
        if ((above > 0 && u - lines[above - 1] < kSameLine) || (above < lines.size() && lines[above] - u < kSameLine)) {
            onLine[f] = 1;  // a column stands there already
            continue;
        }
        if (above == 0 || above >= lines.size())
            continue;
        const auto movable = [&](size_t k) {
            if (k == 0 || k + 1 >= lines.size() || IsFixedLine(lines, piece, lines[k]))
                return false;
            // Not a column a face stands on, nor one beyond another face.
            const double lo = std::min(u, lines[k]), hi = std::max(u, lines[k]);
            if (std::any_of(faces.begin(), faces.end(),
                            [&](double g) { return (g > lo && g < hi) || std::fabs(g - lines[k]) < kSameLine; }))
                return false;
            const double before = lines[k - 1], after = lines[k + 1];
            const double minWidth = 0.2 * std::min(lines[k] - before, after - lines[k]);
            return u - before >= minWidth && after - u >= minWidth;
        };
        const size_t below = above - 1;
        const bool moveBelow = movable(below), moveAbove = movable(above);
        const double dBelow = u - lines[below], dAbove = lines[above] - u;
        // The nearer of the two that may move; of two equally near that
        // both may, neither: taking one would follow the direction of the
        // strip, which is the drawing's.
        if (moveBelow && (!moveAbove || dBelow < dAbove))
            take[f] = static_cast<int>(below);
        else if (moveAbove && (!moveBelow || dAbove < dBelow))
            take[f] = static_cast<int>(above);
    }
    // A column two faces would take moves for neither.
    for (size_t f = 0; f < faces.size(); ++f)
        for (size_t g = f + 1; g < faces.size(); ++g)
            if (take[f] != kNone && take[f] == take[g])
                take[f] = take[g] = kNone - 1;
    std::vector<std::pair<double, double>> moves;  // from, to
    std::vector<double> added;
    for (size_t f = 0; f < faces.size(); ++f) {
        if (onLine[f])
            continue;
        const double u = faces[f];
        if (take[f] >= 0) {
            moves.emplace_back(lines[static_cast<size_t>(take[f])], u);
            continue;
        }
        const size_t above = static_cast<size_t>(std::upper_bound(lines.begin(), lines.end(), u) - lines.begin());
        if (above == 0 || above >= lines.size())
            continue;
        const double a = lines[above - 1], b = lines[above];
        if (u - a >= 0.2 * (b - a) && b - u >= 0.2 * (b - a))
            added.push_back(u);
    }
    for (const auto& [from, to] : moves)
        for (qtMeshNode& node : mesh.vNodes)
            if (std::fabs(node.pt.x - from) < kSameLine)
                node.pt.x = to;
    for (double u : added)
        AddLineAt(mesh, u);
}

// The tie columns of a part, with its place along the strip and its
// masonry modulus.
struct PartTies {
    const std::vector<TieColumn>* cols = nullptr;
    double partAt = 0.0;
    double Em = 0.0;
};

// One *PART block.
void WritePart(qtFeaText& out, const qtFloor& storey, int partNo, const qtWallMesh& mesh,
               const qtWallMeshSeg& piece, const goxWallSeg* seg, double thickness, int materialNo, int base,
               const PartTies& ties = {}, const qtFeaFrame* frame = nullptr) {
    out.Put("*PART\n").Int(base + partNo).Put(" T=MASONRY\n");

    out.Put("*NODE\n");
    for (const qtMeshNode& node : mesh.vNodes) {
        out.Int(base + node.nNo).Put(" C=").Fixed(node.pt.x * kMm, 5).Put(',').Fixed(node.pt.y * kMm, 5);
        out.Put(',').Fixed(0.0, 5).Put('\n');
        out.FlushIfFull();
    }

    out.Put("*OUTNODE\n");
    for (const qtMeshNode& node : mesh.vNodes) {
        if (node.nMark <= 0)
            continue;
        out.Int(base + node.nNo).Put(" N=").Int(base + node.nMark).Put('\n');
    }

    // A strengthened small wall is stiffer by its factor eta_k (JGJ 116-2009
    // 5.3.2), as the formula's wall stiffness takes it: its elements are
    // that much thicker. An element belongs to the pier on its side of the
    // opening's centre line, or to the part's first pier without opening.
    double etaStart = 1.0, etaEnd = 1.0;
    StrengtheningFactors(storey, frame, piece, seg, etaStart, etaEnd);
    const bool split = piece.nHasHole == 1 && !mesh.vHoles.empty();
    const double splitX = piece.dHoleX + 0.5 * piece.dHoleWidth;

    // An element lists the positions of its nodes in the mesh's node list;
    // the file names them by node number. Empty entries of a short element
    // line name no node and are left out.
    out.Put("*PLANAR\n");
    for (const qtMeshElem& elem : mesh.vElems) {
        out.Int(elem.nNo).Put(" T=S N=");
        for (int pos : elem.vNodes) {
            if (pos < 1)
                continue;
            const int no = static_cast<size_t>(pos) <= mesh.vNodes.size() ? mesh.vNodes[static_cast<size_t>(pos) - 1].nNo : pos;
            out.Int(base + no).Put(',');
        }
        out.Put(" &\n");
        double eta = etaStart;
        if (split && etaEnd != etaStart && ElementCentreX(mesh, elem) > splitX)
            eta = etaEnd;
        double h = thickness * eta;
        if (ties.cols && !ties.cols->empty())
            h = TransformedThickness(mesh, elem, ties.partAt, h, h - thickness, ties.Em, *ties.cols);
        out.Put("M=").Int(materialNo).Put(" H=").Fixed(h * kMm, 4).Put('\n');
        out.FlushIfFull();
    }

    out.Put("*CORNER\n");
    int corner[qtWallMesh::kCornerNum] = {};
    for (size_t c = 0; c < mesh.vCorners.size() && c < qtWallMesh::kCornerNum; ++c)
        corner[c] = mesh.vCorners[c].nNo;
    out.Put("N=").Int(base + corner[0]).Put(',').Int(base + corner[1]).Put(',').Int(base + corner[2]).Put(',');
    out.Int(base + corner[3]).Put('\n');

    out.Put("*HOLE\n");
    for (size_t k = 0; k < mesh.vHoles.size(); ++k) {
        int n[4] = {};
        for (size_t c = 0; c < mesh.vHoles[k].vNodes.size() && c < 4; ++c)
            n[c] = mesh.vHoles[k].vNodes[c];
        out.Int(base + static_cast<int>(k) + 1).Put(" N=").Int(base + n[0]).Put(',').Int(base + n[1]).Put(',');
        out.Int(base + n[2]).Put(',').Int(base + n[3]).Put(",&\n");
        out.Put("POS=").Fixed(piece.dHoleX * kMm, 4).Put(',').Fixed(piece.dHoleWidth * kMm, 4).Put(',');
        out.Fixed(piece.dHoleBottom * kMm, 4).Put(',').Fixed(piece.dHoleHeight * kMm, 4).Put('\n');
    }

    out.Put("*WCOL\n");
    int lid = -1, rid = -1;
    double lh = 0.0, rh = 0.0;
    EndPiers(storey, frame, piece, seg, !mesh.vHoles.empty(), lid, lh, rid, rh);
    out.Put("LID=").Int(lid >= 0 ? base + lid + 1 : 0).Put(" LH=").Fixed(lh * kMm, 4);
    out.Put(" RID=").Int(rid >= 0 ? base + rid + 1 : 0).Put(" RH=").Fixed(rh * kMm, 4).Put('\n');
    out.Put("*ENDPART\n");
}

// The part material: the list's first material with the record's kind and
// grades.
int PartMaterialNo(const std::vector<qtMaterial>& mats, const qtPM2QTWall& record, int base) {
    qtMaterial m = mats.empty() ? WorkingMaterial() : mats.front();
    record.GetMat(m.m_nKind, m.m_dM, m.m_dMU);
    return MaterialNo(mats, m, base);
}

// ---------------------------------------------------------------- the writers on a text buffer

void Header(qtFeaText& out) {
    out.Put("*VERSION\nVERSION=0.88\n*PROJINFO\nPROJECT=\n*UNIT\nUNIT=0,0,0\n*STRUCTURE\n"
            "T=MASONRY IMAS=0 GRAV=9.806 K=1.0E20 WDIR=0,0,-1\n");
}

void MaterialLine(qtFeaText& out, const qtMaterial& m, int base) {
    out.Int(base + m.m_nID + 1).Put(" P=").General(KiveltFun::kUnitK1 * m.m_dE).Put(',').Sci(m.m_dPoisson);
    out.Put(',').Sci(m.m_dUnitWeight).Put(',').General(m.m_dUnitWeight).Put(',').General(m.m_dThermal).Put('\n');
}

void Sections(qtFeaText& out, int base) {
    out.Put("*SECTION\n");
    const int count = goxProjectInfo::NumColSect();
    for (int k = 0; k < count; ++k) {
        const goxColSect* sect = goxProjectInfo::ColSectAt(k);
        const geShape* shape = sect ? sect->ShapePtr() : nullptr;
        if (!shape)
            continue;
        const double area = shape->Area() * kMm2;
        out.Int(base + k + 1).Put(" P=").General(area).Put(',').Sci(shape->Ix() * kMm4).Put(',');
        out.Sci(shape->Iy() * kMm4).Put(',').General(shape->J() * kMm4).Put(',').General(1.2 * area).Put(',');
        out.General(1.2 * area).Put(" CM=").General(shape->Width() * kMm).Put(',').General(shape->Height() * kMm);
        out.Put(',').General(shape->Ixy()).Put('\n');
    }
}

void Materials(qtFeaText& out, const std::vector<qtMaterial>& mats, int base) {
    out.Put("*MATERIAL\n");
    for (const qtMaterial& m : mats)
        MaterialLine(out, m, base);
}

// Where along a frame's strip the floor does not hold the top (mm, both
// ends included): over a run of grids with a beam only, the floor holds the
// beam's band at the columns, not along its whole top (the slab does not
// stop the beam from bending). The ends of such a run that a wall's part
// shares stay held, as the wall's top; so do the columns' tops.
struct FreeTop {
    std::vector<std::pair<double, double>> spans;
    std::vector<double> held;  // the tops of the columns standing in the spans

    bool IsFree(double x, double tol) const {
        for (const double h : held)
            if (std::fabs(x - h) <= tol)
                return false;
        for (const auto& [a, b] : spans)
            if (x >= a - tol && x <= b + tol)
                return true;
        return false;
    }
};

void Nodes(qtFeaText& out, const std::vector<qtRegionNode>& nodes, double bottom, double top, int base,
           int& firstBot, int& lastBot, const FreeTop* freeTop = nullptr) {
    // The strip's heights reach the mesher to the millimetre (the mesher
    // input is written in metres to three decimals): a node within half of
    // that stands at the strip's bottom or top.
    const double tol = kSupportLevelTol;
    std::vector<int> atTop, atBottom;
    out.Put("*NODE\n");
    for (const qtRegionNode& node : nodes) {
        out.Int(base + node.nNo).Put(" C=").Fixed(node.x * kMm, 4).Put(',').Fixed(0.0, 4).Put(',');
        out.Fixed(node.y * kMm, 4).Put('\n');
        out.FlushIfFull();
        if (std::fabs(node.y - bottom) < tol)
            atBottom.push_back(std::abs(node.nNo));
        else if (std::fabs(node.y - top) < tol && !(freeTop && freeTop->IsFree(node.x, tol)))
            atTop.push_back(std::abs(node.nNo));
    }
    std::sort(atTop.begin(), atTop.end());
    std::sort(atBottom.begin(), atBottom.end());
    out.Put("*TOPNODE\n");
    if (!atTop.empty())
        JoinNumbers(out, atTop, base);
    out.Put("*BOTNODE\n");
    if (!atBottom.empty()) {
        JoinNumbers(out, atBottom, base);
        firstBot = atBottom.front();
        lastBot = atBottom.back();
    }
}

// The columns as members. A column bends along the frame at its joint: the
// frame's direction there when `frame` is given (a curved line turns with
// its arc), else `angle`.
void Columns(qtFeaText& out, const std::vector<qtCol*>& cols, const std::vector<goxJoint*>& joints, double angle,
             const std::vector<qtMaterial>& mats, int base, const std::vector<char>* inWall = nullptr,
             const qtFeaFrame* frame = nullptr, const std::vector<int>* boundary = nullptr) {
    out.Put("*FRAME\n");
    // A column stands on the bottom and top region nodes of its joint's
    // place along the strip: the piece boundary there (the top nodes follow
    // the bottom ones, one per boundary), else joint j's own.
    int top = static_cast<int>(joints.size());
    if (boundary)
        top = boundary->empty() ? 0 : *std::max_element(boundary->begin(), boundary->end()) + 1;
    for (size_t i = 0; i < cols.size(); ++i) {
        const qtCol* col = cols[i];
        // A tie column is written into its wall's elements (its number is
        // kept free).
        if (inWall && i < inWall->size() && (*inWall)[i])
            continue;
        const qtNode* node = col ? col->GetNode() : nullptr;
        const int j = node ? KiveltFun::GetJointIndex(joints, node->GetGoxJoint()) : -1;
        // A column off the frame's joints has no region nodes to stand on.
        if (j < 0 || (boundary && (static_cast<size_t>(j) >= boundary->size() || (*boundary)[static_cast<size_t>(j)] < 0)))
            continue;
        const int at = boundary ? (*boundary)[static_cast<size_t>(j)] : j;
        const goxColSeg* host = col->GetGoxCol();
        const int sect = host ? host->SectIndex() : -1;
        const double turn = (host ? host->Rotation() : 0.0) - (frame ? frame->DirectionAt(j) : angle);
        out.Int(base + static_cast<int>(i) + 1).Put(" T=COLUMN N=").Int(base + at + 1).Put(',').Int(base + top + at + 1);
        out.Put(" M=").Int(MaterialNo(mats, ColumnMaterial(*col), base)).Put(" SEC=").Int(base + sect + 1);
        out.Put(" DIR=").Fixed(std::cos(turn), 3).Put(',').Fixed(std::sin(turn), 3).Put(',').Fixed(0.0, 3);
        out.Put('\n');
    }
}

void Members(qtFeaText& out, const std::vector<int>& ids, int firstBot, int lastBot, int base) {
    out.Put("*MEMBER\n");
    for (int s : ids)
        out.Int(base + s + 1).Put(" T=WC N=").Int(base + firstBot).Put(',').Int(base + lastBot).Put('\n');
}

// The frame grid a piece stands on (its first): the piece's own record, or
// its place for pieces made one per grid.
int PieceGrid(const std::vector<qtWallMeshSeg>& segs, size_t i) {
    return segs[i].nFirstGrid >= 0 ? segs[i].nFirstGrid : static_cast<int>(i);
}

// The piece boundary (outline point along the bottom, from 0) at each joint
// of the frame, -1 for a joint inside a piece: piece k starts at boundary k
// and the last piece ends at boundary n. Pieces made one per grid stand
// joint by joint.
std::vector<int> JointBoundaries(const qtFeaFrame& frame, const std::vector<qtWallMeshSeg>& segs) {
    const size_t J = frame.m_vJoints.size(), n = segs.size();
    std::vector<int> at(J, -1);
    const bool placed = std::any_of(segs.begin(), segs.end(), [](const qtWallMeshSeg& s) { return s.nFirstGrid >= 0; });
    if (!placed) {
        for (size_t j = 0; j < J && j <= n; ++j)
            at[j] = static_cast<int>(j);
        return at;
    }
    for (size_t k = 0; k < n; ++k) {
        const int j = segs[k].nStartJoint;
        if (j >= 0 && static_cast<size_t>(j) < J)
            at[static_cast<size_t>(j)] = static_cast<int>(k);
    }
    if (n > 0) {
        const int j = segs.back().nEndJoint;
        if (j >= 0 && static_cast<size_t>(j) < J)
            at[static_cast<size_t>(j)] = static_cast<int>(n);
    }
    return at;
}

void Parts(qtFeaText& out, const qtFeaFrame& frame, const std::vector<qtWallMesh>& meshes,
           const std::vector<qtWallMeshSeg>& segs, const std::vector<qtMaterial>& mats, int base,
           const std::vector<TieColumn>* ties = nullptr) {
    qtGlobalData* model = frame.DataOwner();
    qtFloor* storey = model ? model->GetFloor(frame.m_nFloor) : nullptr;
    const size_t n = segs.size();
    const size_t grids = static_cast<size_t>(frame.GetGridNum());
    if (!storey || meshes.size() != n || n == 0)
        return;
    // The record of each grid's own wall segment.
    std::vector<const qtPM2QTWall*> records(grids, nullptr);
    const std::vector<double> partAt = PartStarts(segs);
    for (size_t i = 0; i < grids; ++i) {
        if (const goxWallSeg* seg = frame.GetWallSeg(static_cast<int>(i)))
            records[i] = storey->GetPM2QTWall(seg->Index());
    }
    for (size_t i = 0; i < n; ++i) {
        const int g = PieceGrid(segs, i);
        if (g < 0 || static_cast<size_t>(g) >= grids)
            continue;
        const size_t gi = static_cast<size_t>(g);
        const goxWallSeg* seg = segs[i].nNoWall == 1 ? nullptr : frame.GetWallSeg(g);
        const qtPM2QTWall* record = seg ? records[gi] : nullptr;
        double thickness = seg ? seg->Thickness() : kNoWallThickness;
        const goxBeamSeg* beam = !seg && gi < frame.m_vBeams.size() ? BandBeam(frame.m_vBeams[gi]) : nullptr;
        if (!seg) {
            // A grid under a beam only: its part stands for the beam, as
            // wide as the beam and of its concrete; without a beam section
            // it takes the material of the nearest wall, earlier grids
            // first.
            for (size_t k = gi; k-- > 0 && !record;)
                record = records[k];
            for (size_t k = gi + 1; k < grids && !record; ++k)
                record = records[k];
        }
        if (!record)
            continue;
        int materialNo = PartMaterialNo(mats, *record, base);
        if (beam) {
            thickness = beam->B();
            materialNo = MaterialNo(mats, BeamMaterial(*beam), base);
        }
        PartTies partTies;
        if (seg && ties && !ties->empty()) {
            partTies.cols = ties;
            partTies.partAt = partAt[i];
            const int m = materialNo - base - 1;
            partTies.Em = m >= 0 && static_cast<size_t>(m) < mats.size() ? mats[static_cast<size_t>(m)].m_dE : 0.0;
        }
        WritePart(out, *storey, static_cast<int>(i) + 1, meshes[i], segs[i], seg, thickness, materialNo, base,
                  partTies, &frame);
    }
}

// The free stretches of a frame's top: the runs of its grids with a beam
// only, less their ends beside a wall's part and the columns' tops. Joint j
// stands where the strip's top point n + 2 + j does.
FreeTop FreeTopOf(const qtFeaFrame& frame, const std::vector<qtRegionNode>& nodes,
                  const std::vector<qtWallMeshSeg>& segs) {
    FreeTop free;
    const size_t n = segs.size();
    if (n == 0)
        return free;
    const std::vector<double> at = PartStarts(segs);
    const double tol = kSupportLevelTol;
    for (size_t i = 0; i < n;) {
        if (segs[i].nNoWall != 1) {
            ++i;
            continue;
        }
        size_t k = i;
        while (k < n && segs[k].nNoWall == 1)
            ++k;
        // A wall's part beside the run keeps the shared end held.
        const double a = at[i] + (i > 0 ? 2.0 * tol : 0.0);
        const double b = at[k] - (k < n ? 2.0 * tol : 0.0);
        if (b >= a)
            free.spans.emplace_back(a, b);
        i = k;
    }
    if (free.spans.empty())
        return free;
    const std::vector<int> boundary = JointBoundaries(frame, segs);
    for (const qtCol* col : frame.m_vCols) {
        const qtNode* node = col ? col->GetNode() : nullptr;
        const int j = node ? KiveltFun::GetJointIndex(frame.m_vJoints, node->GetGoxJoint()) : -1;
        if (j < 0 || boundary[static_cast<size_t>(j)] < 0)
            continue;
        const int no = static_cast<int>(n) + 2 + boundary[static_cast<size_t>(j)];
        for (const qtRegionNode& r : nodes)
            if (std::abs(r.nNo) == no)
                free.held.push_back(r.x);
    }
    return free;
}

// The frame's block; without an open file only the model line, the node
// count and the end line.
void FrameBlock(qtFeaFrame& frame, bool open, qtFeaText& out, const std::vector<qtRegionNode>& nodes,
                const std::vector<qtWallMesh>& meshes, double bottom, double top,
                const std::vector<qtWallMeshSeg>& segs, int base, int modelNo) {
    const int n = static_cast<int>(segs.size());
    if (meshes.empty() || meshes.size() != segs.size())
        return;
    out.Put("*MODEL ID=").Int(modelNo).Put(" CP=").Int(base + n + 2).Put(',').Int(base + 2 * n + 2).Put('\n');
    if (open)
        Sections(out, base);
    std::vector<qtMaterial> mats;
    frame.GetMatList(mats, &frame.m_vCols);
    frame.m_nNodeNum = static_cast<int>(nodes.size());
    if (open) {
        Materials(out, mats, base);
        int firstBot = 1, lastBot = 2;
        const FreeTop freeTop = FreeTopOf(frame, nodes, segs);
        Nodes(out, nodes, bottom, top, base, firstBot, lastBot, &freeTop);
        // Concrete columns standing in the frame's walls are part of their
        // walls; the others are members of their own.
        const qtGlobalData* model = frame.DataOwner();
        const qtFloor* storey = model ? model->GetFloor(frame.m_nFloor) : nullptr;
        const TieColumns ties = storey ? FindTieColumns(*storey, frame, segs, mats) : TieColumns{};
        const std::vector<int> boundary = JointBoundaries(frame, segs);
        Columns(out, frame.m_vCols, frame.m_vJoints, frame.m_dAngle, mats, base, &ties.inWall, &frame, &boundary);
        Parts(out, frame, meshes, segs, mats, base, &ties.cols);
        std::vector<int> ids;
        frame.GetSWallIDs(ids);
        Members(out, ids, firstBot, lastBot, base);
    }
    out.Put("*ENDMODEL\n");
}

// The block of a frame, written to the file in one piece (or a few, for a
// frame of very many elements).
void WriteFrameBlock(qtFeaFrame& frame, CStdioFile& file, const std::vector<qtRegionNode>& nodes,
                     const std::vector<qtWallMesh>& meshes, double bottom, double top,
                     const std::vector<qtWallMeshSeg>& segs, int base, int modelNo) {
    qtFeaText out(&file);
    FrameBlock(frame, IsOpen(file), out, nodes, meshes, bottom, top, segs, base, modelNo);
    out.Flush();
}

}  // namespace

// ---------------------------------------------------------------- header, materials

void WriteFeaModelHeader(CStdioFile& file) {
    qtFeaText out(&file);
    Header(out);
    out.Flush();
}

void WriteFeaModelEnd(CStdioFile& file) {
    qtFeaText out(&file);
    out.Put("*END\n");
    out.Flush();
}

int FindMaterial(const std::vector<qtMaterial>& mats, const qtMaterial& m) {
    const double tol = xTol::kTolDefault.Length();
    for (size_t k = 0; k < mats.size(); ++k) {
        const qtMaterial& a = mats[k];
        if (a.m_nKind != m.m_nKind)
            continue;
        bool equal = true;
        switch (m.m_nKind) {
        case 6:
            equal = std::fabs(a.m_dConcreteGrade - m.m_dConcreteGrade) < tol;
            break;
        case 1:
        case 2:
        case 3:
        case 17:
            equal = std::fabs(a.m_dM - m.m_dM) < tol && std::fabs(a.m_dMU - m.m_dMU) < tol;
            break;
        default:
            break;
        }
        if (equal)
            return static_cast<int>(k);
    }
    return -1;
}

CString FormatMaterialLine(const qtMaterial& m, int base) {
    qtFeaText text;
    MaterialLine(text, m, base);
    return text.Wide();
}

CString FormatMaterialLine(const qtMaterial& m) { return FormatMaterialLine(m, 0); }

void qtFeaFrame::GetMatList(std::vector<qtMaterial>& mats, std::vector<qtCol*>* cols) const {
    mats.clear();
    qtMaterial m = WorkingMaterial();
    for (const qtPM2QTWall& record : m_vWalls) {
        if (!record.GetPMWall())
            continue;
        record.GetMat(m.m_nKind, m.m_dM, m.m_dMU);
        AddMaterial(mats, m);
    }
    std::vector<qtCol*> own;
    if (!cols)
        KiveltFun::GetColsFromJoints(m_nFloor, m_vJoints, own);
    for (const qtCol* col : cols ? *cols : own) {
        if (!col)
            continue;
        // The mortar and block grades stay those of the last wall record.
        double grade = 0.0;
        col->GetMat(m.m_nKind, grade);
        if (m.m_nKind == 6)
            m.m_dConcreteGrade = grade;
        AddMaterial(mats, m);
    }
    // The concrete of the beams over the grids without a wall.
    for (size_t i = 0; i < m_vBeams.size() && i < m_vWalls.size(); ++i) {
        if (m_vWalls[i].GetPMWall())
            continue;
        if (const goxBeamSeg* beam = BandBeam(m_vBeams[i]))
            AddMaterial(mats, BeamMaterial(*beam));
    }
    const qtGlobalData* model = DataOwner();
    CompleteMaterials(mats, model ? model->GetFloor(m_nFloor) : nullptr, GetTowerID());
}

// ---------------------------------------------------------------- section writers

void WriteFeaSections(CStdioFile& file, int base) {
    if (!IsOpen(file))
        return;
    qtFeaText out(&file);
    Sections(out, base);
    out.Flush();
}

void WriteFeaSections(CStdioFile& file) { WriteFeaSections(file, 0); }

void WriteFeaMaterials(CStdioFile& file, const std::vector<qtMaterial>& mats, int base) {
    if (!IsOpen(file))
        return;
    qtFeaText out(&file);
    Materials(out, mats, base);
    out.Flush();
}

void WriteFeaMaterials(CStdioFile& file, const std::vector<qtMaterial>& mats) { WriteFeaMaterials(file, mats, 0); }

void WriteFeaNodes(CStdioFile& file, const std::vector<qtRegionNode>& nodes, double bottom, double top, int base,
                   int& firstBot, int& lastBot) {
    if (!IsOpen(file))
        return;
    qtFeaText out(&file);
    Nodes(out, nodes, bottom, top, base, firstBot, lastBot);
    out.Flush();
}

void WriteFeaNodes(CStdioFile& file, const std::vector<qtRegionNode>& nodes, double bottom, double top,
                   int& firstBot, int& lastBot) {
    WriteFeaNodes(file, nodes, bottom, top, 0, firstBot, lastBot);
}

void WriteFeaColumns(CStdioFile& file, const std::vector<qtCol*>& cols, const std::vector<goxJoint*>& joints,
                     double angle, const std::vector<qtMaterial>& mats, int base) {
    if (!IsOpen(file))
        return;
    qtFeaText out(&file);
    Columns(out, cols, joints, angle, mats, base);
    out.Flush();
}

void WriteFeaColumns(CStdioFile& file, const std::vector<qtCol*>& cols, const std::vector<goxJoint*>& joints,
                     double angle, const std::vector<qtMaterial>& mats) {
    WriteFeaColumns(file, cols, joints, angle, mats, 0);
}

void WriteFeaMembers(CStdioFile& file, const std::vector<int>& ids, int firstBot, int lastBot, int base) {
    if (!IsOpen(file))
        return;
    qtFeaText out(&file);
    Members(out, ids, firstBot, lastBot, base);
    out.Flush();
}

void WriteFeaMembers(CStdioFile& file, const std::vector<int>& ids, int firstBot, int lastBot) {
    WriteFeaMembers(file, ids, firstBot, lastBot, 0);
}

void WriteFeaParts(CStdioFile& file, const qtFeaFrame& frame, const std::vector<qtWallMesh>& meshes,
                   const std::vector<qtWallMeshSeg>& segs, const std::vector<qtMaterial>& mats, int base) {
    if (!IsOpen(file))
        return;
    qtFeaText out(&file);
    Parts(out, frame, meshes, segs, mats, base);
    out.Flush();
}

void WriteFeaParts(CStdioFile& file, const qtFeaFrame& frame, const std::vector<qtWallMesh>& meshes,
                   const std::vector<qtWallMeshSeg>& segs, const std::vector<qtMaterial>& mats) {
    WriteFeaParts(file, frame, meshes, segs, mats, 0);
}

// ---------------------------------------------------------------- frame blocks

void qtFeaFrame::WriteFeaModelInBase(CStdioFile& file, const std::vector<qtRegionNode>& nodes,
                                     const std::vector<qtWallMesh>& meshes, double bottom, double top,
                                     const std::vector<qtWallMeshSeg>& segs) {
    WriteFrameBlock(*this, file, nodes, meshes, bottom, top, segs, m_nModelBase, m_nModelBase);
}

void qtFeaFrame::WriteFeaModelInBase(qtFeaText& out, const std::vector<qtRegionNode>& nodes,
                                     const std::vector<qtWallMesh>& meshes, double bottom, double top,
                                     const std::vector<qtWallMeshSeg>& segs) {
    FrameBlock(*this, true, out, nodes, meshes, bottom, top, segs, m_nModelBase, m_nModelBase);
}

void qtFeaFrame::WriteFeaModel(CStdioFile& file, const std::vector<qtRegionNode>& nodes,
                               const std::vector<qtWallMesh>& meshes, double bottom, double top,
                               const std::vector<qtWallMeshSeg>& segs) {
    WriteFrameBlock(*this, file, nodes, meshes, bottom, top, segs, 0, GetID() + 1);
}

void AlignMeshesToTieColumns(const qtFeaFrame& frame, const std::vector<qtWallMeshSeg>& segs,
                             std::vector<qtWallMesh>& meshes) {
    const qtGlobalData* model = frame.DataOwner();
    const qtFloor* storey = model ? model->GetFloor(frame.m_nFloor) : nullptr;
    if (!storey || segs.size() != meshes.size() || frame.m_vCols.empty())
        return;
    std::vector<qtMaterial> mats;
    frame.GetMatList(mats, const_cast<std::vector<qtCol*>*>(&frame.m_vCols));
    const TieColumns ties = FindTieColumns(*storey, frame, segs, mats);
    const std::vector<double> partAt = PartStarts(segs);
    std::vector<std::vector<double>> faces(segs.size());
    for (const TieColumn& t : ties.cols) {
        for (double edge : {t.from, t.to}) {
            for (size_t i = 0; i < segs.size(); ++i) {
                if (!(edge > partAt[i] + kSameLine && edge < partAt[i + 1] - kSameLine))
                    continue;
                faces[i].push_back(edge - partAt[i]);
                break;
            }
        }
    }
    for (size_t i = 0; i < segs.size(); ++i)
        AlignPanelToFaces(meshes[i], segs[i], faces[i]);
}

// ---------------------------------------------------------------- big-wall blocks

namespace {

// The materials of a big wall's model: its segments' masonry, then its
// columns' materials, each once.
void BigWallMaterials(const qtBigWall& wall, const std::vector<qtCol*>& cols, std::vector<qtMaterial>& mats) {
    mats.clear();
    qtFloor* storey = wall.GetOwnerFloor();
    const goxCntWall* cnt = wall.GetCntWallPtr();
    qtMaterial m = WorkingMaterial();
    for (int k = 0; storey && cnt && k < cnt->NumSeg(); ++k) {
        const goxWallSeg* seg = cnt->WallSegAt(k);
        const qtPM2QTWall* record = seg ? storey->GetPM2QTWall(seg->Index()) : nullptr;
        if (!record)
            continue;
        record->GetMat(m.m_nKind, m.m_dM, m.m_dMU);
        AddMaterial(mats, m);
    }
    for (const qtCol* col : cols) {
        if (!col)
            continue;
        double grade = 0.0;
        col->GetMat(m.m_nKind, grade);
        if (m.m_nKind == 6)
            m.m_dConcreteGrade = grade;
        AddMaterial(mats, m);
    }
    CompleteMaterials(mats, storey, wall.GetTowerID());
}

void BigWallParts(qtFeaText& out, const qtBigWall& wall, const std::vector<qtWallMesh>& meshes,
                  const std::vector<qtWallMeshSeg>& segs) {
    qtFloor* storey = wall.GetOwnerFloor();
    const goxCntWall* cnt = wall.GetCntWallPtr();
    if (!storey || !cnt)
        return;
    const size_t n = static_cast<size_t>(cnt->NumSeg());
    if (meshes.size() != n || segs.size() != n)
        return;
    std::vector<qtCol*> cols;
    wall.GetMidCol(cols, 0, 1);
    std::vector<qtMaterial> mats;
    BigWallMaterials(wall, cols, mats);
    for (size_t k = 0; k < n; ++k) {
        const goxWallSeg* seg = cnt->WallSegAt(static_cast<int>(k));
        const qtPM2QTWall* record = seg ? storey->GetPM2QTWall(seg->Index()) : nullptr;
        qtMaterial m = WorkingMaterial();
        if (record)
            record->GetMat(m.m_nKind, m.m_dM, m.m_dMU);
        const double thickness = seg ? seg->Thickness() : wall.GetThick();
        WritePart(out, *storey, static_cast<int>(k) + 1, meshes[k], segs[k], seg, thickness,
                  MaterialNo(mats, m, 0), 0);
    }
}

}  // namespace

void WriteBigWallFeaParts(CStdioFile& file, const qtBigWall& wall, const std::vector<qtWallMesh>& meshes,
                          const std::vector<qtWallMeshSeg>& segs) {
    if (!IsOpen(file))
        return;
    qtFeaText out(&file);
    BigWallParts(out, wall, meshes, segs);
    out.Flush();
}

void WriteBigWallFeaModel(const qtBigWall& wall, CStdioFile& file, const std::vector<qtRegionNode>& nodes,
                          std::vector<qtWallMesh>& meshes, double bottom, double top,
                          const std::vector<qtWallMeshSeg>& segs) {
    if (!IsOpen(file))
        return;
    const goxCntWall* cnt = wall.GetCntWallPtr();
    const int n = cnt ? cnt->NumSeg() : 0;
    if (meshes.empty() || static_cast<int>(meshes.size()) != n)
        return;
    qtFeaText out(&file);
    out.Put("*MODEL ID=").Int(wall.GetID() + 1).Put(" CP=").Int(n + 2).Put(',').Int(2 * n + 2).Put('\n');
    Sections(out, 0);
    std::vector<qtCol*> cols;
    wall.GetMidCol(cols, 0, 1);
    std::vector<qtMaterial> mats;
    BigWallMaterials(wall, cols, mats);
    Materials(out, mats, 0);
    int firstBot = 1, lastBot = 2;
    Nodes(out, nodes, bottom, top, 0, firstBot, lastBot);
    Columns(out, cols, wall.GetJointPtrVector(), wall.GetAngle(), mats, 0);
    BigWallParts(out, wall, meshes, segs);
    std::vector<int> ids;
    wall.GetSWallIDs(ids);
    out.Put("*MEMBER\n");
    for (int s : ids)
        out.Int(s + 1).Put(" T=WC N=1,2\n");
    out.Put("*ENDMODEL\n");
    out.Flush();
}
