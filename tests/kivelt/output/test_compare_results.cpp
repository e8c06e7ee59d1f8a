// Result sets of the run comparison: their archive layout, the readers'
// refusals, wall order and pairing, and the comparison lines against values
// worked by hand.
#include <gtest/gtest.h>

#include <afx.h>

#include <cstring>
#include <string>
#include <vector>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtCmpResult.h"
#include "kivelt/qtStdioFileEx.h"
#include "kivelt/qtTestFun.h"
#include "report_test_util.h"

namespace {

qtCmpWall Wall(double x1, double y1, double x2, double y2, int whole = 0, int bw = 1, int sw = 1) {
    qtCmpWall w;
    w.m_nFloor = 1;
    w.m_nBWall = bw;
    w.m_nSWall = whole ? 0 : sw;
    w.m_bWhole = whole;
    w.m_dX1 = x1;
    w.m_dY1 = y1;
    w.m_dX2 = x2;
    w.m_dY2 = y2;
    return w;
}

qtCmpWall Results(qtCmpWall w, double n, double v, double r) {
    w.m_dN = n;
    w.m_dV = v;
    w.m_dR = r;
    return w;
}

qtCmpResult OneStorey(std::vector<qtCmpWall> big, std::vector<qtCmpWall> small, int frame = 0) {
    qtCmpResult set;
    qtCmpFloor f;
    f.m_nFloor = 1;
    f.m_bFrame = frame;
    f.m_vBWalls = std::move(big);
    f.m_vSWalls = std::move(small);
    set.m_vFloors.push_back(std::move(f));
    return set;
}

std::vector<std::wstring> CompareLines(const qtCmpResult& a, const qtCmpResult& b, const testsupport::TempDir& dir,
                                       int* failed = nullptr) {
    const std::wstring path = dir.WinPath("cmp.txt");
    qtStdioFileEx file;
    EXPECT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    const int f = qtCmpResult::WriteComparison(a, b, file);
    file.Close();
    if (failed)
        *failed = f;
    std::vector<std::wstring> out;
    for (const auto& l : reporttest::ReadLines(dir / "cmp.txt").bytes)
        out.push_back(reporttest::Text(l));
    return out;
}

int32_t Int32At(const std::vector<unsigned char>& b, size_t at) {
    int32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

}  // namespace

TEST(CompareResults, ArchiveLayoutRoundTripAndOlderFilesWithoutVersion) {
    testsupport::TempDir dir;
    qtCmpWall w = Results(Wall(0, 0, 0, 3600, 1, 4), 0.0, 120.5, 1.25);
    w.m_dGamaRE = 0.9;
    w.m_dFyAs = 33.0;
    qtCmpResult set = OneStorey({w}, {});
    const std::wstring path = dir.WinPath("set.out");
    ASSERT_EQ(set.SaveToFile(path.c_str()), 1);

    // Hand count: 4 version + 8 storey count; storey 4 + 4 + 8 + wall + 8 +
    // 10*4 + 10*8 = 144 + wall; wall 4*4 + 20*8 + 10*4 + 10*8 = 296.
    const auto bytes = testsupport::ReadBytes(dir / "set.out");
    ASSERT_EQ(bytes.size(), 12u + 144u + 296u);
    EXPECT_EQ(Int32At(bytes, 0), 20111202);
    // gamma_RE is stored before fy As: doubles 12 and 13 of the wall.
    const size_t doubles = 12 + 16 + 16;  // header, storey head, wall ints
    double g = 0.0, fy = 0.0;
    std::memcpy(&g, bytes.data() + doubles + 11 * 8, 8);
    std::memcpy(&fy, bytes.data() + doubles + 12 * 8, 8);
    EXPECT_EQ(g, 0.9);
    EXPECT_EQ(fy, 33.0);

    qtCmpResult back;
    ASSERT_EQ(back.ReadFromFile(path.c_str()), 1);
    ASSERT_EQ(back.m_vFloors.size(), 1u);
    ASSERT_EQ(back.m_vFloors[0].m_vBWalls.size(), 1u);
    EXPECT_EQ(back.m_vFloors[0].m_vBWalls[0].m_nBWall, 4);
    EXPECT_EQ(back.m_vFloors[0].m_vBWalls[0].m_dV, 120.5);
    EXPECT_EQ(back.m_vFloors[0].m_vBWalls[0].m_dFyAs, 33.0);

    // An older file starts with the storey count itself.
    std::vector<unsigned char> old(bytes.begin() + 12, bytes.end());
    const unsigned char one[4] = {1, 0, 0, 0};
    old.insert(old.begin(), one, one + 4);
    testsupport::WriteBytes(dir / "old.out", old);
    qtCmpResult older;
    ASSERT_EQ(older.ReadFromFile(dir.WinPath("old.out").c_str()), 1);
    EXPECT_EQ(older.m_vFloors.size(), 1u);
}

TEST(CompareResults, ReaderRefusesLongListsAndTruncatedFilesWriterRefusesWhatReaderWould) {
    testsupport::TempDir dir;
    const std::wstring path = dir.WinPath("set.out");
    ASSERT_EQ(OneStorey({Wall(0, 0, 0, 1000, 1)}, {Wall(0, 0, 0, 1000)}).SaveToFile(path.c_str()), 1);
    auto bytes = testsupport::ReadBytes(dir / "set.out");

    // The big-wall count 1 (at 12 + 8) made 1001: refused, the set empty.
    auto longList = bytes;
    const int64_t count = 1001;
    std::memcpy(longList.data() + 20, &count, 8);
    testsupport::WriteBytes(dir / "long.out", longList);
    qtCmpResult set;
    EXPECT_EQ(set.ReadFromFile(dir.WinPath("long.out").c_str()), 0);
    EXPECT_TRUE(set.m_vFloors.empty());

    // Cut in the middle of the small wall: the archive's end is caught.
    bytes.resize(bytes.size() - 200);
    testsupport::WriteBytes(dir / "cut.out", bytes);
    EXPECT_EQ(set.ReadFromFile(dir.WinPath("cut.out").c_str()), 0);
    EXPECT_TRUE(set.m_vFloors.empty());

    // Exactly the limit is stored and read back; one more is not stored.
    std::vector<qtCmpWall> many(KiveltFun::kMaxArrayCount, Wall(0, 0, 0, 1000));
    qtCmpResult full = OneStorey({}, many);
    ASSERT_EQ(full.SaveToFile(dir.WinPath("full.out").c_str()), 1);
    ASSERT_EQ(set.ReadFromFile(dir.WinPath("full.out").c_str()), 1);
    EXPECT_EQ(set.m_vFloors[0].m_vSWalls.size(), KiveltFun::kMaxArrayCount);
    full.m_vFloors[0].m_vSWalls.push_back(Wall(0, 0, 0, 1000));
    EXPECT_EQ(full.FirstOverlongFloor(), 0);
    EXPECT_EQ(full.SaveToFile(dir.WinPath("over.out").c_str()), 0);
    EXPECT_EQ(set.ReadFromFile(dir.WinPath("over.out").c_str()), 0);
}

TEST(CompareResults, WallsAreOrderedByMidpointWithTwoMillimetreTolerance) {
    // Midpoints: (1000,0), (0,500), (0,0), (1.5,300), (0.5,501): x within 2 mm
    // orders by y; (0,500) and (0.5,501) are one position and keep their order.
    std::vector<qtCmpWall> w = {Wall(1000, -100, 1000, 100, 0, 1, 1), Wall(-100, 500, 100, 500, 0, 1, 2),
                                Wall(0, -50, 0, 50, 0, 1, 3), Wall(1.5, 0, 1.5, 600, 0, 1, 4),
                                Wall(0.5, 400, 0.5, 602, 0, 1, 5)};
    SortCmpWalls(w);
    std::vector<int> order;
    for (const auto& x : w)
        order.push_back(x.m_nSWall);
    EXPECT_EQ(order, (std::vector<int>{3, 4, 2, 5, 1}));
}

TEST(CompareResults, ComparisonLinesAgainstHandValues) {
    testsupport::TempDir dir;
    // A: N 100, V 50, r 1.2 against B: N 80, V 40, r 1.0:
    // dN = (100-80)*100/80 = 25.00, dV = (50-40)*100/40 = 25.00,
    // dRV = (1.2-1.0)*100/1.0 = 20.00: fails, an empty line follows.
    const qtCmpResult a = OneStorey({Results(Wall(0, 0, 0, 3000, 1, 2), 0, 50, 1.2)},
                                    {Results(Wall(0, 0, 0, 3000, 0, 2, 1), 100, 50, 1.2),
                                     Results(Wall(5000, 0, 5000, 900, 0, 3, 1), 10, 0.01, 0.5)});
    // B draws the small wall 2-1 backwards (still paired); its other wall has
    // V 0.015: both shears under 0.02 make dV = dRV = 0, the pair passes.
    const qtCmpResult b = OneStorey({Results(Wall(0, 0, 0, 3000, 1, 2), 0, 40, 1.0)},
                                    {Results(Wall(0, 3000, 0, 0, 0, 2, 1), 80, 40, 1.0),
                                     Results(Wall(5000, 0, 5000, 900, 0, 3, 1), 10, 0.015, 7.0)});
    int failed = 0;
    const auto lines = CompareLines(a, b, dir, &failed);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], L"ruv 共  1 层   PEER 共  1 层");
    EXPECT_NE(lines[1].find(L"ruv 第  1 层  是否底框层：   否"), std::wstring::npos);
    // The big wall: N printed 0 and dN 0 for a whole wall; dV 25, dRV 20.
    EXPECT_EQ(lines[3], L"     1-2       1-2        0.00        0.00       50.00       40.00        1.20        1.00    "
                        L"0.00   25.00   20.00        ×       0.00      0.00    1.00    1.00");
    EXPECT_EQ(lines[4], L"");
    EXPECT_NE(lines[5].find(L"   1-2-1     1-2-1      100.00       80.00       50.00       40.00        1.20        1.00   "
                            L"25.00   25.00   20.00        ×"),
              std::wstring::npos);
    EXPECT_EQ(lines[6], L"");
    EXPECT_NE(lines[7].find(L"0.00    0.00    0.00      √     "), std::wstring::npos) << lines[7];
    EXPECT_EQ(failed, 2);
}

TEST(CompareResults, PassRulesAndGuardedDivisions) {
    const qtCmpWall a = Results(Wall(0, 0, 0, 1), 10, 0.1, 39.0);
    const qtCmpWall b = Results(Wall(0, 0, 0, 1), 10, 0.1, 40.0);
    // Large resistance ratios under small shears pass on a signed dRV:
    // (39-40)*100/40 = -2.5 < 0.1 passes; the other way +2.56 does not.
    EXPECT_TRUE(qtCmpResult::Passes(a, b, 0.0, 0.0, qtCmpResult::PercentDiff(39.0, 40.0)));
    EXPECT_FALSE(qtCmpResult::Passes(b, a, 0.0, 0.0, qtCmpResult::PercentDiff(40.0, 39.0)));
    EXPECT_DOUBLE_EQ(qtCmpResult::PercentDiff(39.0, 40.0), -2.5);
    // A zero reference gives a finite difference that fails, never NaN.
    EXPECT_EQ(qtCmpResult::PercentDiff(5.0, 0.0), 100.0);
    EXPECT_EQ(qtCmpResult::PercentDiff(0.0, 0.0), 0.0);
}

TEST(CompareResults, PairingUsesEachWallOnceAndFrameStoreysGiveOnlyTheirHeader) {
    testsupport::TempDir dir;
    // Two walls of A at one position pair with the two of B in list order.
    const qtCmpResult a = OneStorey({}, {Results(Wall(0, 0, 0, 900, 0, 1, 1), 5, 1, 2),
                                         Results(Wall(0, 0, 0, 900, 0, 1, 2), 5, 1, 2)});
    const qtCmpResult b = OneStorey({}, {Results(Wall(0.5, 0, 0, 900, 0, 1, 7), 5, 1, 2),
                                         Results(Wall(0, 0, 0, 900.8, 0, 1, 8), 5, 1, 2),
                                         Results(Wall(0, 0, 0, 902, 0, 1, 9), 5, 1, 2)});
    auto lines = CompareLines(a, b, dir);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3].substr(0, 18), L"   1-1-1     1-1-7");
    EXPECT_EQ(lines[4].substr(0, 18), L"   1-1-2     1-1-8");

    qtCmpResult frame = a;
    frame.m_vFloors[0].m_bFrame = 1;
    lines = CompareLines(frame, b, dir);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find(L"是否底框层：   是"), std::wstring::npos);
}

TEST(CompareResults, OutputCompareNeedsBothFilesAndEqualStoreyCounts) {
    testsupport::TempDir dir;
    const std::wstring one = dir.WinPath("one.out"), two = dir.WinPath("two.out"), out = dir.WinPath("cmp.txt");
    ASSERT_EQ(OneStorey({Wall(0, 0, 0, 900, 1)}, {}).SaveToFile(one.c_str()), 1);
    EXPECT_EQ(qtTestFun::TestOutputCompare(one.c_str(), two.c_str(), out.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "cmp.txt"));

    qtCmpResult twoStoreys = OneStorey({Wall(0, 0, 0, 900, 1)}, {});
    twoStoreys.m_vFloors.push_back(twoStoreys.m_vFloors[0]);
    ASSERT_EQ(twoStoreys.SaveToFile(two.c_str()), 1);
    EXPECT_EQ(qtTestFun::TestOutputCompare(one.c_str(), two.c_str(), out.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "cmp.txt"));

    // A set compared with itself: every wall paired, all differences 0, all pass.
    EXPECT_EQ(qtTestFun::TestOutputCompare(two.c_str(), two.c_str(), out.c_str()), 1);
    const auto lines = reporttest::ReadLines(dir / "cmp.txt");
    EXPECT_FALSE(lines.bareLineFeed);
    ASSERT_EQ(lines.bytes.size(), 7u);
    EXPECT_NE(reporttest::Text(lines.bytes[3]).find(L"√"), std::wstring::npos);
}
