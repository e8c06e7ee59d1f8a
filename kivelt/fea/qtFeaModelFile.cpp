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
#include "kivelt/qtMeshFiles.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtNode.h"
#include "kivelt/qtPM2QTWall.h"
#include "kivelt/qtProject.h"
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

void Write(CStdioFile& file, const CString& line) { file.WriteString(line.GetString()); }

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

// base + index + 1, or base when the material is not in the list.
int MaterialNo(const std::vector<qtMaterial>& mats, const qtMaterial& m, int base) {
    return base + FindMaterial(mats, m) + 1;
}

CString JoinNumbers(const std::vector<int>& numbers, int base) {
    CString line;
    CString item;
    for (size_t k = 0; k < numbers.size(); ++k) {
        item.Format(k == 0 ? L"%d" : L",%d", base + numbers[k]);
        line += item;
    }
    line += L"\n";
    return line;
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
void EndPiers(const qtFloor& storey, const goxWallSeg* seg, int reverse, bool hasHoles, int& lid, double& lh,
              int& rid, double& rh) {
    lid = rid = -1;
    lh = rh = 0.0;
    qtPieceEnd start, end;
    if (!seg || !GetPieceEndWalls(const_cast<qtFloor&>(storey), *seg, reverse, start, end))
        return;
    const auto take = [&](const qtPieceEnd& piece, int& id, double& len) {
        if (piece.id < 0)
            return;
        if (hasHoles && !piece.joined) {
            const qtSmallWall* sw = storey.GetSmallWall(piece.id);
            if (sw && sw->GetGKRatio() > kSlenderPier)
                return;
        }
        id = piece.id;
        len = piece.length;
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
void StrengtheningFactors(const qtFloor& storey, const goxWallSeg* seg, int reverse, double& atStart,
                          double& atEnd) {
    atStart = atEnd = 1.0;
    const qtGlobalData* g = qtGlobalData::Global();
    if (!seg || !g || g->GetJDJGModelType() < 1 || g->GetConstProject().IsJDJG() == 0)
        return;
    int startId = -1, endId = -1;
    double startLen = 0.0, endLen = 0.0;
    if (!GetPieceEndWalls(const_cast<qtFloor&>(storey), *seg, reverse, startId, startLen, endId, endLen))
        return;
    const auto eta = [&storey](int id) {
        const qtSmallWall* w = id >= 0 ? storey.GetSmallWall(id) : nullptr;
        const double e = w ? w->GetEtaK() : 1.0;
        return std::isfinite(e) && e > 0.0 ? e : 1.0;
    };
    atStart = eta(startId);
    atEnd = endId >= 0 ? eta(endId) : atStart;
    if (startId < 0)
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

// One *PART block.
void WritePart(CStdioFile& file, const qtFloor& storey, int partNo, const qtWallMesh& mesh,
               const qtWallMeshSeg& piece, const goxWallSeg* seg, double thickness, int materialNo, int base) {
    CString line;
    line.Format(L"*PART\n%d T=MASONRY\n", base + partNo);
    Write(file, line);

    Write(file, L"*NODE\n");
    for (const qtMeshNode& node : mesh.vNodes) {
        line.Format(L"%d C=%0.5f,%0.5f,%0.5f\n", base + node.nNo, node.pt.x * kMm, node.pt.y * kMm, 0.0);
        Write(file, line);
    }

    Write(file, L"*OUTNODE\n");
    for (const qtMeshNode& node : mesh.vNodes) {
        if (node.nMark <= 0)
            continue;
        line.Format(L"%d N=%d\n", base + node.nNo, base + node.nMark);
        Write(file, line);
    }

    // A strengthened small wall is stiffer by its factor eta_k (JGJ 116-2009
    // 5.3.2), as the formula's wall stiffness takes it: its elements are
    // that much thicker. An element belongs to the pier on its side of the
    // opening's centre line, or to the part's first pier without opening.
    double etaStart = 1.0, etaEnd = 1.0;
    StrengtheningFactors(storey, seg, piece.nReverse, etaStart, etaEnd);
    const bool split = piece.nHasHole == 1 && !mesh.vHoles.empty();
    const double splitX = piece.dHoleX + 0.5 * piece.dHoleWidth;

    // An element lists the positions of its nodes in the mesh's node list;
    // the file names them by node number. Empty entries of a short element
    // line name no node and are left out.
    Write(file, L"*PLANAR\n");
    CString item;
    for (const qtMeshElem& elem : mesh.vElems) {
        line.Format(L"%d T=S N=", elem.nNo);
        for (int pos : elem.vNodes) {
            if (pos < 1)
                continue;
            const int no = static_cast<size_t>(pos) <= mesh.vNodes.size() ? mesh.vNodes[static_cast<size_t>(pos) - 1].nNo : pos;
            item.Format(L"%d,", base + no);
            line += item;
        }
        line += L" &\n";
        Write(file, line);
        double eta = etaStart;
        if (split && etaEnd != etaStart && ElementCentreX(mesh, elem) > splitX)
            eta = etaEnd;
        line.Format(L"M=%d H=%0.4f\n", materialNo, thickness * eta * kMm);
        Write(file, line);
    }

    Write(file, L"*CORNER\n");
    int corner[qtWallMesh::kCornerNum] = {};
    for (size_t c = 0; c < mesh.vCorners.size() && c < qtWallMesh::kCornerNum; ++c)
        corner[c] = mesh.vCorners[c].nNo;
    line.Format(L"N=%d,%d,%d,%d\n", base + corner[0], base + corner[1], base + corner[2], base + corner[3]);
    Write(file, line);

    Write(file, L"*HOLE\n");
    for (size_t k = 0; k < mesh.vHoles.size(); ++k) {
        int n[4] = {};
        for (size_t c = 0; c < mesh.vHoles[k].vNodes.size() && c < 4; ++c)
            n[c] = mesh.vHoles[k].vNodes[c];
        line.Format(L"%d N=%d,%d,%d,%d,&\n", base + static_cast<int>(k) + 1, base + n[0], base + n[1], base + n[2],
                    base + n[3]);
        Write(file, line);
        line.Format(L"POS=%0.4f,%0.4f,%0.4f,%0.4f\n", piece.dHoleX * kMm, piece.dHoleWidth * kMm,
                    piece.dHoleBottom * kMm, piece.dHoleHeight * kMm);
        Write(file, line);
    }

    Write(file, L"*WCOL\n");
    int lid = -1, rid = -1;
    double lh = 0.0, rh = 0.0;
    EndPiers(storey, seg, piece.nReverse, !mesh.vHoles.empty(), lid, lh, rid, rh);
    line.Format(L"LID=%d LH=%0.4f RID=%d RH=%0.4f\n", lid >= 0 ? base + lid + 1 : 0, lh * kMm,
                rid >= 0 ? base + rid + 1 : 0, rh * kMm);
    Write(file, line);
    Write(file, L"*ENDPART\n");
}

// The part material: the list's first material with the record's kind and
// grades.
int PartMaterialNo(const std::vector<qtMaterial>& mats, const qtPM2QTWall& record, int base) {
    qtMaterial m = mats.empty() ? WorkingMaterial() : mats.front();
    record.GetMat(m.m_nKind, m.m_dM, m.m_dMU);
    return MaterialNo(mats, m, base);
}

void WriteFrameBlock(qtFeaFrame& frame, CStdioFile& file, const std::vector<qtRegionNode>& nodes,
                     const std::vector<qtWallMesh>& meshes, double bottom, double top,
                     const std::vector<qtWallMeshSeg>& segs, int base, int modelNo) {
    const int n = static_cast<int>(frame.m_vWalls.size());
    if (meshes.empty() || meshes.size() != frame.m_vWalls.size())
        return;
    CString line;
    line.Format(L"*MODEL ID=%d CP=%d,%d\n", modelNo, base + n + 2, base + 2 * n + 2);
    Write(file, line);
    WriteFeaSections(file, base);
    std::vector<qtMaterial> mats;
    frame.GetMatList(mats, &frame.m_vCols);
    frame.m_nNodeNum = static_cast<int>(nodes.size());
    if (IsOpen(file)) {
        WriteFeaMaterials(file, mats, base);
        int firstBot = 1, lastBot = 2;
        WriteFeaNodes(file, nodes, bottom, top, base, firstBot, lastBot);
        WriteFeaColumns(file, frame.m_vCols, frame.m_vJoints, frame.m_dAngle, mats, base);
        WriteFeaParts(file, frame, meshes, segs, mats, base);
        std::vector<int> ids;
        frame.GetSWallIDs(ids);
        WriteFeaMembers(file, ids, firstBot, lastBot, base);
    }
    Write(file, L"*ENDMODEL\n");
}

}  // namespace

// ---------------------------------------------------------------- header, materials

void WriteFeaModelHeader(CStdioFile& file) {
    static const wchar_t* const kLines[] = {
        L"*VERSION\n", L"VERSION=0.88\n", L"*PROJINFO\n", L"PROJECT=\n", L"*UNIT\n", L"UNIT=0,0,0\n",
        L"*STRUCTURE\n", L"T=MASONRY IMAS=0 GRAV=9.806 K=1.0E20 WDIR=0,0,-1\n"};
    for (const wchar_t* line : kLines)
        file.WriteString(line);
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
    CString line;
    line.Format(L"%d P=%g,%E,%E,%g,%g\n", base + m.m_nID + 1, KiveltFun::kUnitK1 * m.m_dE, m.m_dPoisson,
                m.m_dUnitWeight, m.m_dUnitWeight, m.m_dThermal);
    return line;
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
    const qtGlobalData* model = DataOwner();
    CompleteMaterials(mats, model ? model->GetFloor(m_nFloor) : nullptr, GetTowerID());
}

// ---------------------------------------------------------------- section writers

void WriteFeaSections(CStdioFile& file, int base) {
    if (!IsOpen(file))
        return;
    std::vector<CString> lines;
    lines.emplace_back(L"*SECTION\n");
    const int count = goxProjectInfo::NumColSect();
    for (int k = 0; k < count; ++k) {
        const goxColSect* sect = goxProjectInfo::ColSectAt(k);
        const geShape* shape = sect ? sect->ShapePtr() : nullptr;
        if (!shape)
            continue;
        const double area = shape->Area() * kMm2;
        CString line;
        line.Format(L"%d P=%g,%E,%E,%g,%g,%g CM=%g,%g,%g\n", base + k + 1, area, shape->Ix() * kMm4,
                    shape->Iy() * kMm4, shape->J() * kMm4, 1.2 * area, 1.2 * area, shape->Width() * kMm,
                    shape->Height() * kMm, shape->Ixy());
        lines.push_back(line);
    }
    for (const CString& line : lines)
        Write(file, line);
}

void WriteFeaSections(CStdioFile& file) { WriteFeaSections(file, 0); }

void WriteFeaMaterials(CStdioFile& file, const std::vector<qtMaterial>& mats, int base) {
    if (!IsOpen(file))
        return;
    Write(file, L"*MATERIAL\n");
    for (const qtMaterial& m : mats)
        Write(file, FormatMaterialLine(m, base));
}

void WriteFeaMaterials(CStdioFile& file, const std::vector<qtMaterial>& mats) { WriteFeaMaterials(file, mats, 0); }

void WriteFeaNodes(CStdioFile& file, const std::vector<qtRegionNode>& nodes, double bottom, double top, int base,
                   int& firstBot, int& lastBot) {
    if (!IsOpen(file))
        return;
    // The strip's heights reach the mesher to the millimetre (the mesher
    // input is written in metres to three decimals): a node within half of
    // that stands at the strip's bottom or top.
    const double tol = kSupportLevelTol;
    std::vector<int> atTop, atBottom;
    Write(file, L"*NODE\n");
    CString line;
    for (const qtRegionNode& node : nodes) {
        line.Format(L"%d C=%0.4f,%0.4f,%0.4f\n", base + node.nNo, node.x * kMm, 0.0, node.y * kMm);
        Write(file, line);
        if (std::fabs(node.y - bottom) < tol)
            atBottom.push_back(std::abs(node.nNo));
        else if (std::fabs(node.y - top) < tol)
            atTop.push_back(std::abs(node.nNo));
    }
    std::sort(atTop.begin(), atTop.end());
    std::sort(atBottom.begin(), atBottom.end());
    Write(file, L"*TOPNODE\n");
    if (!atTop.empty())
        Write(file, JoinNumbers(atTop, base));
    Write(file, L"*BOTNODE\n");
    if (!atBottom.empty()) {
        Write(file, JoinNumbers(atBottom, base));
        firstBot = atBottom.front();
        lastBot = atBottom.back();
    }
}

void WriteFeaNodes(CStdioFile& file, const std::vector<qtRegionNode>& nodes, double bottom, double top,
                   int& firstBot, int& lastBot) {
    WriteFeaNodes(file, nodes, bottom, top, 0, firstBot, lastBot);
}

void WriteFeaColumns(CStdioFile& file, const std::vector<qtCol*>& cols, const std::vector<goxJoint*>& joints,
                     double angle, const std::vector<qtMaterial>& mats, int base) {
    if (!IsOpen(file))
        return;
    Write(file, L"*FRAME\n");
    const int J = static_cast<int>(joints.size());
    CString line;
    for (size_t i = 0; i < cols.size(); ++i) {
        const qtCol* col = cols[i];
        const qtNode* node = col ? col->GetNode() : nullptr;
        const int j = node ? KiveltFun::GetJointIndex(joints, node->GetGoxJoint()) : -1;
        // A column off the frame's joints has no region nodes to stand on.
        if (j < 0)
            continue;
        const goxColSeg* host = col->GetGoxCol();
        const int sect = host ? host->SectIndex() : -1;
        const double turn = (host ? host->Rotation() : 0.0) - angle;
        line.Format(L"%d T=COLUMN N=%d,%d M=%d SEC=%d DIR=%0.3f,%0.3f,%0.3f\n", base + static_cast<int>(i) + 1,
                    base + j + 1, base + J + j + 1, MaterialNo(mats, ColumnMaterial(*col), base), base + sect + 1,
                    std::cos(turn), std::sin(turn), 0.0);
        Write(file, line);
    }
}

void WriteFeaColumns(CStdioFile& file, const std::vector<qtCol*>& cols, const std::vector<goxJoint*>& joints,
                     double angle, const std::vector<qtMaterial>& mats) {
    WriteFeaColumns(file, cols, joints, angle, mats, 0);
}

void WriteFeaMembers(CStdioFile& file, const std::vector<int>& ids, int firstBot, int lastBot, int base) {
    if (!IsOpen(file))
        return;
    Write(file, L"*MEMBER\n");
    CString line;
    for (int s : ids) {
        line.Format(L"%d T=WC N=%d,%d\n", base + s + 1, base + firstBot, base + lastBot);
        Write(file, line);
    }
}

void WriteFeaMembers(CStdioFile& file, const std::vector<int>& ids, int firstBot, int lastBot) {
    WriteFeaMembers(file, ids, firstBot, lastBot, 0);
}

void WriteFeaParts(CStdioFile& file, const qtFeaFrame& frame, const std::vector<qtWallMesh>& meshes,
                   const std::vector<qtWallMeshSeg>& segs, const std::vector<qtMaterial>& mats, int base) {
    if (!IsOpen(file))
        return;
    qtGlobalData* model = frame.DataOwner();
    qtFloor* storey = model ? model->GetFloor(frame.m_nFloor) : nullptr;
    const size_t n = static_cast<size_t>(frame.GetGridNum());
    if (!storey || meshes.size() != segs.size() || meshes.size() != n)
        return;
    // The record of each grid's own wall segment.
    std::vector<const qtPM2QTWall*> records(n, nullptr);
    for (size_t i = 0; i < n; ++i) {
        if (const goxWallSeg* seg = frame.GetWallSeg(static_cast<int>(i)))
            records[i] = storey->GetPM2QTWall(seg->Index());
    }
    for (size_t i = 0; i < n; ++i) {
        const goxWallSeg* seg = frame.GetWallSeg(static_cast<int>(i));
        const qtPM2QTWall* record = records[i];
        double thickness = seg ? seg->Thickness() : kNoWallThickness;
        if (!seg) {
            // A grid under a beam only: its part stands for the beam and
            // takes the material of the nearest wall, earlier grids first.
            for (size_t k = i; k-- > 0 && !record;)
                record = records[k];
            for (size_t k = i + 1; k < n && !record; ++k)
                record = records[k];
        }
        if (!record)
            continue;
        WritePart(file, *storey, static_cast<int>(i) + 1, meshes[i], segs[i], seg, thickness,
                  PartMaterialNo(mats, *record, base), base);
    }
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

void qtFeaFrame::WriteFeaModel(CStdioFile& file, const std::vector<qtRegionNode>& nodes,
                               const std::vector<qtWallMesh>& meshes, double bottom, double top,
                               const std::vector<qtWallMeshSeg>& segs) {
    WriteFrameBlock(*this, file, nodes, meshes, bottom, top, segs, 0, GetID() + 1);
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

}  // namespace

void WriteBigWallFeaParts(CStdioFile& file, const qtBigWall& wall, const std::vector<qtWallMesh>& meshes,
                          const std::vector<qtWallMeshSeg>& segs) {
    if (!IsOpen(file))
        return;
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
        WritePart(file, *storey, static_cast<int>(k) + 1, meshes[k], segs[k], seg, thickness,
                  MaterialNo(mats, m, 0), 0);
    }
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
    CString line;
    line.Format(L"*MODEL ID=%d CP=%d,%d\n", wall.GetID() + 1, n + 2, 2 * n + 2);
    Write(file, line);
    WriteFeaSections(file);
    std::vector<qtCol*> cols;
    wall.GetMidCol(cols, 0, 1);
    std::vector<qtMaterial> mats;
    BigWallMaterials(wall, cols, mats);
    WriteFeaMaterials(file, mats);
    int firstBot = 1, lastBot = 2;
    WriteFeaNodes(file, nodes, bottom, top, firstBot, lastBot);
    WriteFeaColumns(file, cols, wall.GetJointPtrVector(), wall.GetAngle(), mats);
    WriteBigWallFeaParts(file, wall, meshes, segs);
    std::vector<int> ids;
    wall.GetSWallIDs(ids);
    Write(file, L"*MEMBER\n");
    for (int s : ids) {
        line.Format(L"%d T=WC N=%d,%d\n", s + 1, 1, 2);
        Write(file, line);
    }
    Write(file, L"*ENDMODEL\n");
}
