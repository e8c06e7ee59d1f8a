// Arbitrary bytes read as the mesher's result file. A read either refuses the
// file (no mesh) or gives meshes whose elements name only nodes of their own
// mesh, none of them twice, with finite coordinates; the operations of the
// later steps then run on them. Nothing crashes and nothing large is
// allocated for a small file.
#include <kivelt/qtMeshRegion.h>
#include <kivelt/qtWallMesh.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "TempDir.h"

namespace {

testsupport::TempDir* g_dir = nullptr;

// The two panels of a frame (3000 and 2000 mm, the second with an opening),
// coarsely meshed: the seed of the corpus.
const char* const kSeed =
    "2\r\n1\r\n4\r\n1,0,0,1\r\n2,3000,0,2\r\n3,3000,2800,5\r\n4,0,2800,4\r\n1\r\n1,4,1,2,3,4\r\n"
    "2\r\n8\r\n1,0,0,2\r\n2,2000,0,3\r\n3,2000,2800,6\r\n4,0,2800,5\r\n5,600,900,0\r\n6,1500,900,0\r\n"
    "7,1500,2400,0\r\n8,600,2400,0\r\n4\r\n1,4,1,2,6,5\r\n2,4,2,3,7,6\r\n3,4,3,4,8,7\r\n4,4,4,1,5,8\r\n";

int WriteSeed(const char* folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string text = kSeed;
    testsupport::WriteBytes(std::filesystem::path(folder) / "two-panels.dat",
                            std::vector<unsigned char>(text.begin(), text.end()));
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seeds = std::getenv("MASONRY_FUZZ_SEEDS"))
        std::exit(WriteSeed(seeds));
    g_dir = new testsupport::TempDir;
    std::atexit([] { delete g_dir; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testsupport::WriteBytes(*g_dir / "ruvQTMeshResult.dat", std::vector<unsigned char>(data, data + size));
    std::vector<qtWallMesh> meshes;
    const CString path(g_dir->WinPath("ruvQTMeshResult.dat").c_str());
    // Bounded by the walls the mesher was given, as the run reads it.
    const int read = ReadWallMeshFile(path, meshes, 64);
    if (!read && !meshes.empty())
        std::abort();
    if (meshes.size() > 64)
        std::abort();
    for (qtWallMesh& mesh : meshes) {
        for (const qtMeshNode& node : mesh.vNodes)
            if (!std::isfinite(node.pt.x) || !std::isfinite(node.pt.y))
                std::abort();
        for (const qtMeshElem& elem : mesh.vElems) {
            if (elem.vNodes.empty() || elem.vNodes.size() > static_cast<size_t>(kWallMeshElemMaxNodes))
                std::abort();
            for (int n : elem.vNodes)
                if (n < 0 || static_cast<size_t>(n) > mesh.vNodes.size())
                    std::abort();
            // No corner given twice.
            std::vector<int> sorted(elem.vNodes.begin(), elem.vNodes.end());
            std::sort(sorted.begin(), sorted.end());
            if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
                std::abort();
        }
        mesh.FindCorners();
        (void)mesh.CheckCorners();
        qtWallMeshSeg seg;
        seg.nHasHole = 1;
        seg.dHoleX = 600.0;
        seg.dHoleWidth = 900.0;
        seg.dHoleBottom = 900.0;
        seg.dHoleHeight = 1500.0;
        mesh.SetHole(seg);
        if (!std::isfinite(mesh.GetLength()))
            std::abort();
    }
    // Dealt over regions of one panel each, as many as there are meshes.
    std::vector<qtMeshRegion> regions(meshes.size());
    for (size_t r = 0; r < regions.size(); ++r) {
        regions[r].m_vecSeg.resize(1);
        regions[r].m_nFirstSeg = r;
        regions[r].m_nFirstNode = 4 * r;
    }
    if (DealWallMeshes(meshes, regions) != 1)
        std::abort();
    return 0;
}
