// The mesher input: the corner nodes, edge lines and panels of the wall
// strips, for the whole model, one frame or one big wall, and the storey's
// big-wall dumps. Every length goes to the mesher in metres (the mesher
// answers in millimetres).
#include <GoxData/goxCntWall.h>
#include <GoxData/goxModelFloor.h>

#include <cstddef>
#include <limits>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtFeaFrame.h"
#include "kivelt/qtFeaText.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtMeshFiles.h"
#include "kivelt/qtMeshRegion.h"
#include "kivelt/qtProcShow.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtStdioFileEx.h"

namespace {

// Where one strip's numbers start in its file and how it is written.
struct StripNumbers {
    int walls = 0;   // A: walls before the strip
    int lines = 0;   // B
    int nodes = 0;   // C
    // Bounding lines bottom, start side, top, end side (the big-wall order)
    // instead of bottom, end side, top, start side.
    bool startSideSecond = false;
};

constexpr UINT kCreateFlags = CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive | CFile::typeText;

// mm to the file's metres.
double M(double mm) { return mm / KiveltFun::kUnitK1; }

void WriteCountLine(qtFeaText& out, int nodes, int lines, int walls) {
    out.Int(nodes).Put(',').Int(lines).Put(',').Int(walls).Put('\n');
}

void WriteStripNodes(qtFeaText& out, const gePoint2dArray& outline, int nodeBase, int plane) {
    for (int i = 0; i < outline.GetSize(); ++i) {
        const gePoint2d& p = outline[i];
        out.Int(nodeBase + 1 + i).Put(' ').Fixed(M(p.x), 3).Put(' ').Fixed(static_cast<double>(plane), 3).Put(' ');
        out.Fixed(M(p.y), 3).Put("\n      0\n");
    }
}

void WriteLine(qtFeaText& out, int no, int n1, int n2, int wall1, int wall2) {
    out.Int(no).Put(' ').Int(n1).Put(' ').Int(n2).Put('\n');
    if (wall2 > 0)
        out.Put("    2 ").Int(wall1).Put(' ').Int(wall2).Put('\n');
    else
        out.Put("    1 ").Int(wall1).Put('\n');
    out.Put("    0\n");
}

// Lines of a strip of n pieces: the bottom edges, the top edges, then the
// n + 1 verticals from the start of the strip.
void WriteStripLines(qtFeaText& out, int n, const StripNumbers& at) {
    const int a = at.walls, b = at.lines, c = at.nodes;
    for (int k = 1; k <= n; ++k)
        WriteLine(out, b + k, c + k, c + k + 1, a + k, 0);
    for (int k = 1; k <= n; ++k)
        WriteLine(out, b + n + k, c + n + 1 + k, c + n + 2 + k, a + k, 0);
    for (int t = 0; t <= n; ++t) {
        const int no = b + 2 * n + 1 + t;
        if (t == 0)
            WriteLine(out, no, c + 1, c + n + 2, a + 1, 0);
        else if (t == n)
            WriteLine(out, no, c + 1 + t, c + n + 2 + t, a + n, 0);
        else
            WriteLine(out, no, c + 1 + t, c + n + 2 + t, a + t, a + t + 1);
    }
}

void WriteStripWalls(qtFeaText& out, const std::vector<qtWallMeshSeg>& segs, const StripNumbers& at) {
    const int n = static_cast<int>(segs.size());
    const int a = at.walls, b = at.lines, c = at.nodes;
    for (int k = 1; k <= n; ++k) {
        const qtWallMeshSeg& seg = segs[static_cast<std::size_t>(k - 1)];
        out.Int(a + k).Put("\n4\n");
        const int bottom = b + k, top = b + n + k, startSide = b + 2 * n + k, endSide = b + 2 * n + 1 + k;
        if (at.startSideSecond)
            out.Int(bottom).Put(' ').Int(startSide).Put(' ').Int(top).Put(' ').Int(endSide).Put('\n');
        else
            out.Int(bottom).Put(' ').Int(endSide).Put(' ').Int(top).Put(' ').Int(startSide).Put('\n');
        if (seg.nHasHole == 1) {
            out.Int(c + k).Put(' ').Fixed(M(seg.dHoleX), 3).Put(' ').Fixed(M(seg.dHoleBottom), 3).Put(' ');
            out.Fixed(M(seg.dHoleWidth), 3).Put(' ').Fixed(M(seg.dHoleHeight), 3).Put('\n');
        } else {
            out.Put("0 0.000 0.000 0.000 0.000\n");
        }
    }
}

// The whole text of one strip (bases 0, plane 0).
void WriteStripFile(qtFeaText& out, const std::vector<qtWallMeshSeg>& segs, const gePoint2dArray& outline,
                    bool startSideSecond) {
    const int n = static_cast<int>(segs.size());
    StripNumbers at;
    at.startSideSecond = startSideSecond;
    WriteCountLine(out, 2 * n + 2, 3 * n + 1, n);
    out.Put("*NODE\n");
    WriteStripNodes(out, outline, 0, 0);
    out.Put("*LINE\n");
    WriteStripLines(out, n, at);
    out.Put("*WALL\n");
    WriteStripWalls(out, segs, at);
}

// The one-strip file.
void WriteStripFile(qtStdioFileEx& file, const std::vector<qtWallMeshSeg>& segs, const gePoint2dArray& outline,
                    bool startSideSecond) {
    qtFeaText out(&file);
    WriteStripFile(out, segs, outline, startSideSecond);
    out.Flush();
}

bool IsBuilt(const qtMeshRegion& r) {
    const std::size_t n = r.m_vecSeg.size();
    return n > 0 && static_cast<std::size_t>(r.m_outline.GetSize()) == 2 * n + 2;
}

int ToInt(std::uint64_t v) {
    return v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                           : static_cast<int>(v);
}

StripNumbers NumbersOf(const qtMeshRegion& r) {
    StripNumbers at;
    at.walls = ToInt(r.m_nFirstSeg);
    at.lines = ToInt(r.m_nFirstLine);
    at.nodes = ToInt(r.m_nFirstNode);
    return at;
}

// The masonry storey of the global data whose model floor is modelFloor.
const qtFloor* StoreyOf(const goxModelFloor* modelFloor) {
    const qtGlobalData* model = qtGlobalData::Global();
    if (!modelFloor || !model)
        return nullptr;
    const qtFloor* storey = model->GetFloor(modelFloor->ID());
    return storey && storey->GetGoxModelFloor() == modelFloor ? storey : nullptr;
}

}  // namespace

int WriteRegionMeshNodes(qtStdioFileEx& file, const qtMeshRegion& region, int plane) {
    qtFeaText out(&file);
    WriteStripNodes(out, region.m_outline, NumbersOf(region).nodes, plane);
    out.Flush();
    return 1;
}

int WriteRegionMeshLines(qtStdioFileEx& file, const qtMeshRegion& region) {
    qtFeaText out(&file);
    WriteStripLines(out, static_cast<int>(region.m_vecSeg.size()), NumbersOf(region));
    out.Flush();
    return 1;
}

int WriteRegionMeshWalls(qtStdioFileEx& file, const qtMeshRegion& region) {
    qtFeaText out(&file);
    WriteStripWalls(out, region.m_vecSeg, NumbersOf(region));
    out.Flush();
    return 1;
}

int WriteRegionsMeshFile(CString path, const std::vector<qtMeshRegion>& regions,
                         const std::vector<qtFeaFrame>& frames, int walls, int lines, int nodes) {
    if (regions.size() != frames.size())
        return 0;
    qtStdioFileEx file;
    if (!file.Open(path, kCreateFlags))
        return 0;
    try {
        // One buffer for the file, written out after each region.
        qtFeaText out(&file);
        WriteCountLine(out, nodes, lines, walls);
        out.Put("*NODE\n");
        for (std::size_t i = 0; i < regions.size(); ++i) {
            if (IsBuilt(regions[i]))
                WriteStripNodes(out, regions[i].m_outline, NumbersOf(regions[i]).nodes, static_cast<int>(i));
            out.Flush();
            qtProcShow::Step();
        }
        out.Put("*LINE\n");
        for (const qtMeshRegion& r : regions) {
            if (IsBuilt(r))
                WriteStripLines(out, static_cast<int>(r.m_vecSeg.size()), NumbersOf(r));
            out.Flush();
            qtProcShow::Step();
        }
        out.Put("*WALL\n");
        for (const qtMeshRegion& r : regions) {
            if (IsBuilt(r))
                WriteStripWalls(out, r.m_vecSeg, NumbersOf(r));
            out.Flush();
            qtProcShow::Step();
        }
        file.Close();
    } catch (const CFileException& e) {
        // A full disk stops the calculation (the caller's caller names it):
        // nothing more can be written.
        file.Abort();
        if (e.m_cause == CFileException::diskFull)
            throw;
        return 0;
    } catch (const std::exception&) {
        file.Abort();
        return 0;
    }
    return 1;
}

void qtFeaFrame::WriteMeshFile(CString path, goxModelFloor* modelFloor, qtFeaFrame* frame, double base,
                               int& counter, double& height, std::vector<qtWallMeshSeg>& segs,
                               gePoint2dArray& outline) {
    outline.RemoveAll();
    height = 0.0;
    double h = 0.0;
    const int built = BuildFrameMeshStrip(modelFloor, frame, counter, h, segs);
    if (built == -1)
        frame->m_nValid = 0;
    if (built != 1)
        return;
    ApplyMeshStripTop(segs, h, frame->DataOwner()->GetProject().GetDKTopHeight());
    MakeMeshStripOutline(segs, base, h, outline);
    qtStdioFileEx file;
    if (!file.Open(path, kCreateFlags))
        return;
    try {
        WriteStripFile(file, segs, outline, false);
        file.Close();
    } catch (const std::exception&) {
        file.Abort();
        return;
    }
    height = h + base;
}

int WriteFrameMeshFile(CString path, goxModelFloor* modelFloor, qtFeaFrame* frame,
                       const std::vector<qtWallMeshSeg>& segs, const gePoint2dArray& outline) {
    // Pieces and outline must be those of this frame's strip.
    if (!frame || !StoreyOf(modelFloor))
        return 0;
    const std::size_t grids = static_cast<std::size_t>(frame->GetGridNum());
    const std::size_t n = segs.size();
    const bool ofFrame = n > 0 && (segs.back().nFirstGrid >= 0 ? segs.back().nEndJoint == static_cast<int>(grids)
                                                               : n == grids);
    if (grids == 0 || !ofFrame || static_cast<std::size_t>(outline.GetSize()) != 2 * n + 2)
        return 0;
    qtStdioFileEx file;
    if (!file.Open(path, kCreateFlags))
        return 0;
    try {
        WriteStripFile(file, segs, outline, false);
        file.Close();
    } catch (const std::exception&) {
        file.Abort();
        return 0;
    }
    return 1;
}

void qtBigWall::WriteMeshFile(CString path, goxModelFloor* modelFloor, double base, int& counter, double& height,
                              std::vector<qtWallMeshSeg>& segs, gePoint2dArray& outline) const {
    segs.clear();
    outline.RemoveAll();
    height = 0.0;
    qtStdioFileEx file;
    if (!file.Open(path, kCreateFlags))
        return;
    try {
        if (GetCntWallPtr() && GetSWallCount() > 0) {
            const double h = BuildBigWallMeshSegs(*this, modelFloor, 0, segs);
            if (!segs.empty()) {
                counter += 1;
                height = h + base;
                MakeMeshStripOutline(segs, base, h, outline);
                WriteStripFile(file, segs, outline, true);
            }
        }
        file.Close();
    } catch (const std::exception&) {
        file.Abort();
    }
}

void qtBigWall::WriteMeshFile(goxModelFloor* modelFloor, qtStdioFileEx& file, int& blockNo,
                              double& elevation) const {
    if (!GetCntWallPtr() || GetSWallCount() <= 0)
        return;
    std::vector<qtWallMeshSeg> segs;
    const double h = BuildBigWallMeshSegs(*this, modelFloor, 1, segs);
    if (segs.empty())
        return;
    blockNo += 1;
    gePoint2dArray outline;
    MakeMeshStripOutline(segs, elevation, h, outline);
    qtFeaText out(&file);
    out.Put("*QTCntWall ").Int(blockNo).Put('\n');
    WriteStripFile(out, segs, outline, true);
    out.Flush();
    // The next block stands 1 m above this one.
    elevation += h + 1000.0;
}

void qtFloor::WriteQTMeshFile2() const {
    const qtGlobalData* model = qtGlobalData::Global();
    if (!model)
        return;
    qtStdioFileEx file;
    if (!file.Open(model->GetConstProject().GetProjectPath() + L"ruvQTMesh.txt", kCreateFlags))
        return;
    try {
        qtFeaText out(&file);
        out.Int(static_cast<int>(m_vBigWalls.size())).Put('\n');
        out.Flush();
        int blockNo = 0;
        double elevation = 0.0;
        for (const qtBigWall& w : m_vBigWalls)
            w.WriteMeshFile(m_pGoxFloor, file, blockNo, elevation);
        file.Close();
    } catch (const std::exception&) {
        file.Abort();
    }
}

void qtFloor::WriteQTMeshFileTest() const {
    const qtGlobalData* model = qtGlobalData::Global();
    if (m_vBigWalls.empty() || !model)
        return;
    std::size_t longest = 0;
    for (std::size_t i = 1; i < m_vBigWalls.size(); ++i) {
        if (m_vBigWalls[i].GetLength() > m_vBigWalls[longest].GetLength())
            longest = i;
    }
    CString name;
    name.Format(L"%d_%d.txt", GetIndex() + 1, static_cast<int>(longest));
    int counter = 0;
    double height = 0.0;
    std::vector<qtWallMeshSeg> segs;
    gePoint2dArray outline;
    m_vBigWalls[longest].WriteMeshFile(model->GetConstProject().GetProjectPath() + name, m_pGoxFloor, 0.0, counter,
                                       height, segs, outline);
}
