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

void Put(qtStdioFileEx& file, const CString& line) { file.WriteString(line + L"\n"); }

void WriteCountLine(qtStdioFileEx& file, int nodes, int lines, int walls) {
    CString s;
    s.Format(L"%d,%d,%d", nodes, lines, walls);
    Put(file, s);
}

void WriteStripNodes(qtStdioFileEx& file, const gePoint2dArray& outline, int nodeBase, int plane) {
    CString s;
    for (int i = 0; i < outline.GetSize(); ++i) {
        const gePoint2d& p = outline[i];
        s.Format(L"%d %0.3f %0.3f %0.3f", nodeBase + 1 + i, M(p.x), static_cast<double>(plane), M(p.y));
        Put(file, s);
        Put(file, L"      0");
    }
}

void WriteLine(qtStdioFileEx& file, int no, int n1, int n2, int wall1, int wall2) {
    CString s;
    s.Format(L"%d %d %d", no, n1, n2);
    Put(file, s);
    if (wall2 > 0)
        s.Format(L"    %d %d %d", 2, wall1, wall2);
    else
        s.Format(L"    %d %d", 1, wall1);
    Put(file, s);
    Put(file, L"    0");
}

// Lines of a strip of n pieces: the bottom edges, the top edges, then the
// n + 1 verticals from the start of the strip.
void WriteStripLines(qtStdioFileEx& file, int n, const StripNumbers& at) {
    const int a = at.walls, b = at.lines, c = at.nodes;
    for (int k = 1; k <= n; ++k)
        WriteLine(file, b + k, c + k, c + k + 1, a + k, 0);
    for (int k = 1; k <= n; ++k)
        WriteLine(file, b + n + k, c + n + 1 + k, c + n + 2 + k, a + k, 0);
    for (int t = 0; t <= n; ++t) {
        const int no = b + 2 * n + 1 + t;
        if (t == 0)
            WriteLine(file, no, c + 1, c + n + 2, a + 1, 0);
        else if (t == n)
            WriteLine(file, no, c + 1 + t, c + n + 2 + t, a + n, 0);
        else
            WriteLine(file, no, c + 1 + t, c + n + 2 + t, a + t, a + t + 1);
    }
}

void WriteStripWalls(qtStdioFileEx& file, const std::vector<qtWallMeshSeg>& segs, const StripNumbers& at) {
    const int n = static_cast<int>(segs.size());
    const int a = at.walls, b = at.lines, c = at.nodes;
    CString s;
    for (int k = 1; k <= n; ++k) {
        const qtWallMeshSeg& seg = segs[static_cast<std::size_t>(k - 1)];
        s.Format(L"%d", a + k);
        Put(file, s);
        Put(file, L"4");
        const int bottom = b + k, top = b + n + k, startSide = b + 2 * n + k, endSide = b + 2 * n + 1 + k;
        if (at.startSideSecond)
            s.Format(L"%d %d %d %d", bottom, startSide, top, endSide);
        else
            s.Format(L"%d %d %d %d", bottom, endSide, top, startSide);
        Put(file, s);
        if (seg.nHasHole == 1)
            s.Format(L"%d %0.3f %0.3f %0.3f %0.3f", c + k, M(seg.dHoleX), M(seg.dHoleBottom), M(seg.dHoleWidth),
                     M(seg.dHoleHeight));
        else
            s.Format(L"%d %0.3f %0.3f %0.3f %0.3f", 0, 0.0, 0.0, 0.0, 0.0);
        Put(file, s);
    }
}

// The whole file of one strip (bases 0, plane 0).
void WriteStripFile(qtStdioFileEx& file, const std::vector<qtWallMeshSeg>& segs, const gePoint2dArray& outline,
                    bool startSideSecond) {
    const int n = static_cast<int>(segs.size());
    StripNumbers at;
    at.startSideSecond = startSideSecond;
    WriteCountLine(file, 2 * n + 2, 3 * n + 1, n);
    Put(file, L"*NODE");
    WriteStripNodes(file, outline, 0, 0);
    Put(file, L"*LINE");
    WriteStripLines(file, n, at);
    Put(file, L"*WALL");
    WriteStripWalls(file, segs, at);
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
    WriteStripNodes(file, region.m_outline, NumbersOf(region).nodes, plane);
    return 1;
}

int WriteRegionMeshLines(qtStdioFileEx& file, const qtMeshRegion& region) {
    WriteStripLines(file, static_cast<int>(region.m_vecSeg.size()), NumbersOf(region));
    return 1;
}

int WriteRegionMeshWalls(qtStdioFileEx& file, const qtMeshRegion& region) {
    WriteStripWalls(file, region.m_vecSeg, NumbersOf(region));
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
        WriteCountLine(file, nodes, lines, walls);
        Put(file, L"*NODE");
        for (std::size_t i = 0; i < regions.size(); ++i) {
            if (IsBuilt(regions[i]))
                WriteRegionMeshNodes(file, regions[i], static_cast<int>(i));
            qtProcShow::Step();
        }
        Put(file, L"*LINE");
        for (const qtMeshRegion& r : regions) {
            if (IsBuilt(r))
                WriteRegionMeshLines(file, r);
            qtProcShow::Step();
        }
        Put(file, L"*WALL");
        for (const qtMeshRegion& r : regions) {
            if (IsBuilt(r))
                WriteRegionMeshWalls(file, r);
            qtProcShow::Step();
        }
        file.Close();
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
    const std::size_t n = static_cast<std::size_t>(frame->GetGridNum());
    if (n == 0 || segs.size() != n || static_cast<std::size_t>(outline.GetSize()) != 2 * n + 2)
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
    CString s;
    s.Format(L"*QTCntWall %d", blockNo);
    Put(file, s);
    gePoint2dArray outline;
    MakeMeshStripOutline(segs, elevation, h, outline);
    WriteStripFile(file, segs, outline, true);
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
        CString s;
        s.Format(L"%d", static_cast<int>(m_vBigWalls.size()));
        Put(file, s);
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
