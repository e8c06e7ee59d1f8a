// Arbitrary bytes read as the strengthening data file "jgData.jg". A read
// either refuses the file (0, both lists empty) or gives types and
// placements that save and read back to the same lists; nothing crashes and
// nothing large is allocated for a small file.
#include <goxCmdMng/standin.h>
#include <kivelt/qtJGType.h>
#include <kivelt/qtWall2JGType.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "TempDir.h"

namespace {

testsupport::TempDir* g_dir = nullptr;
cmdmng::RecordingConsole* g_console = nullptr;

// Two types (40 mm mortar on M10, 80 mm concrete slab C20) and three
// placements: the seeds of the corpus.
int WriteSeed(const char* folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::vector<qtJGType*> types;
    const int mortar[qtJGType::kRowSize] = {0, 40, 5, 20};
    const int slab[qtJGType::kRowSize] = {2, 80, 1, 25};
    for (const int* row : {mortar, slab}) {
        qtJGType* t = qtJGType::CreateByType(row[0] + 1);
        t->SetData(row);
        t->SetID(static_cast<int>(types.size()) + 1);
        types.push_back(t);
    }
    std::vector<qtWall2JGType> recs(3);
    recs[0].SetPoint(gePoint2d(0, 0), gePoint2d(6000, 0));
    recs[0].SetJGTypeID(1);
    recs[0].SetDblJG(1);
    recs[1].SetFloorID(1);
    recs[1].SetPoint(gePoint2d(0, 4000), gePoint2d(0, 0));
    recs[1].SetJGTypeID(2);
    recs[2].SetFloorID(1);
    recs[2].SetPoint(gePoint2d(6000, 0), gePoint2d(6000, 4000));
    recs[2].SetJGTypeID(2);
    const std::filesystem::path out = std::filesystem::absolute(folder) / "two-types.jg";
    int r = qtWall2JGType::SaveDataToFile(recs, types, CString(out.wstring().c_str()));
    // The same with the slab wall's grade at the largest int, which once
    // overflowed when the grade was turned into the dialog's position.
    const int hugeGrade[qtJGType::kRowSize] = {2, 80, 2147483647, 25};
    types[1]->SetData(hugeGrade);
    const std::filesystem::path huge = std::filesystem::absolute(folder) / "grade-overflow.jg";
    if (r == 1)
        r = qtWall2JGType::SaveDataToFile(recs, types, CString(huge.wstring().c_str()));
    qtJGType::ClearJGType(types);
    return r == 1 ? 0 : 1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seeds = std::getenv("MASONRY_FUZZ_SEEDS"))
        std::exit(WriteSeed(seeds));
    g_dir = new testsupport::TempDir;
    g_console = new cmdmng::RecordingConsole;
    cmdmng::SetConsole(g_console);
    std::atexit([] { delete g_dir; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testsupport::WriteBytes(*g_dir / "jgData.jg", std::vector<unsigned char>(data, data + size));
    const CString path(g_dir->WinPath("jgData.jg").c_str());
    std::vector<qtWall2JGType> recs;
    std::vector<qtJGType*> types;
    const int r = qtWall2JGType::ReadDataFromFile(recs, types, path);
    if (r != 0 && r != 1)
        std::abort();
    if (r == 0 && (!recs.empty() || !types.empty()))
        std::abort();
    if (r == 1) {
        for (const qtWall2JGType& rec : recs) {
            if (!std::isfinite(rec.GetStartPt().x) || !std::isfinite(rec.GetStartPt().y) ||
                !std::isfinite(rec.GetEndPt().x) || !std::isfinite(rec.GetEndPt().y))
                std::abort();
            // Every placement taken names a type that was taken.
            if (!qtJGType::IsValidID(rec.GetJGTypeID(), types))
                std::abort();
        }
        // What was read saves and reads back to lists of the same sizes.
        const CString again(g_dir->WinPath("again.jg").c_str());
        if (qtWall2JGType::SaveDataToFile(recs, types, again) == 1) {
            std::vector<qtWall2JGType> recs2;
            std::vector<qtJGType*> types2;
            if (qtWall2JGType::ReadDataFromFile(recs2, types2, again) != 1 || recs2.size() != recs.size() ||
                types2.size() != types.size())
                std::abort();
            qtJGType::ClearJGType(types2);
        }
    }
    qtJGType::ClearJGType(types);
    g_console->Clear();
    return 0;
}
