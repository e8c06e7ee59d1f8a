// Labels of the model: report lines whose field widths count bytes of the
// report code page, words, texts and integer lists, the picking data, the
// plan helpers, the project folder and name, the 3-D calculation record, the
// unmangled material-grade exports and the clock comparison.
#include <GoxData.h>
#include <GoxData/builder.h>
#include <GoxData/standin.h>
#include <RUVCad/standin.h>
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/qoiColor.h>
#include <goxCmdMng/qoiText.h>
#include <goxCmdMng/standin.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtCalc3DFun.h>
#include <kivelt/qtComFun.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtSmallWall.h>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

std::wstring Blanks(size_t n) { return std::wstring(n, L' '); }
std::wstring W(const CString& s) { return s.GetString(); }

// Bytes of a text in the report code page.
size_t AnsiBytes(const std::wstring& text) {
    if (text.empty())
        return 0;
    return static_cast<size_t>(WideCharToMultiByte(CP_THREAD_ACP, 0, text.c_str(), static_cast<int>(text.size()),
                                                   nullptr, 0, nullptr, nullptr));
}

// ---------------------------------------------------------------- report lines

TEST(Labels, AxisLinePadsTheAxisNumberByBytes) {
    struct Case {
        const wchar_t* axis;
        const wchar_t* shown;
        size_t blanks;  // 12 bytes less the axis number's bytes
    };
    const Case cases[] = {{L"A", L"A", 11}, {L"甲乙", L"甲乙", 8}, {L"", L"未编号", 6}, {L"12-3/A", L"12-3/A", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blanks);
        const CString line = KiveltFun::GetAxisNo_AngString(L"  ", c.axis, kPi / 2.0);
        EXPECT_EQ(std::wstring(line.GetString()),
                  L"  AxisNo     =   " + Blanks(c.blanks) + c.shown + L"      Ang(角度)  = " + L"       90.00\n");
        EXPECT_EQ(AnsiBytes(line.GetString()), 2 + 15 + 12 + 19 + 12 + 1u);
    }
    // Radians to degrees with two decimals: -0.5 rad is -28.65 degrees.
    const CString line = KiveltFun::GetAxisNo_AngString(L"", L"B", -0.5);
    EXPECT_EQ(std::wstring(line.GetString()).substr(std::wstring(line.GetString()).size() - 13), L"      -28.65\n");
}

// The reports print a direction in [0, 180): a wall and the same wall drawn
// the other way are one direction, and one that would print as 180.00 is 0.
TEST(Labels, AReportDirectionLiesInAHalfTurn) {
    const double degree = kPi / 180.0;
    struct Case {
        double angle;    // rad
        double printed;  // degrees
    } const cases[] = {
        {0.0, 0.0},
        {90.0 * degree, 90.0},
        {-141.19 * degree, 38.81},   // a pier's chord the way its arc runs
        {-90.0 * degree, 90.0},
        {kPi, 0.0},
        {-kPi, 0.0},
        {179.996 * degree, 0.0},     // would print 180.00
        {179.994 * degree, 179.994},
        {-0.001 * degree, 0.0},      // 179.999
        {360.0 * degree + 30.0 * degree, 30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const double a = KiveltFun::GetReportDirection(c.angle);
        EXPECT_GE(a, 0.0);
        EXPECT_LT(a * 180.0 / kPi, 179.995);
        EXPECT_NEAR(a * 180.0 / kPi, c.printed, 1e-9);
    }
    EXPECT_TRUE(std::isnan(KiveltFun::GetReportDirection(std::nan(""))));
}

TEST(Labels, DirectionAndPadLines) {
    // "%4s" counts bytes: two Chinese characters fill it.
    EXPECT_EQ(W(KiveltFun::GetAcrossWall_MainWallString(KiveltFun::GetOutputPre(), L"横墙", 1)),
              Blanks(8) + L"纵墙/横墙" + Blanks(14) + L"横墙" + Blanks(6) + L"是否承重墙" + Blanks(13) + L"是\n");
    EXPECT_EQ(W(KiveltFun::GetAcrossWall_MainWallString(L"", L"X", 0)),
              L"纵墙/横墙" + Blanks(14 + 3) + L"X" + Blanks(6) + L"是否承重墙" + Blanks(13) + L"否\n");
    // The same words in another code page: "墙" is two bytes in GBK and
    // three in UTF-8, so "%4s" pads it by two blanks, then by one (the line
    // made in GBK is not given again).
    auto wall = [] { return W(KiveltFun::GetAcrossWall_MainWallString(L"", L"墙", 0)); };
    const std::wstring gbk = wall();
    ASSERT_TRUE(winSetAnsiCodePage(CP_UTF8));
    const std::wstring utf8 = wall();
    ASSERT_TRUE(winSetAnsiCodePage(936));
    EXPECT_EQ(gbk, L"纵墙/横墙" + Blanks(14 + 2) + L"墙" + Blanks(6) + L"是否承重墙" + Blanks(13) + L"否\n");
    EXPECT_EQ(utf8, L"纵墙/横墙" + Blanks(14 + 1) + L"墙" + Blanks(6) + L"是否承重墙" + Blanks(13) + L"否\n");
    EXPECT_EQ(wall(), gbk);

    struct Case {
        int type;
        const wchar_t* pad;
        size_t blanks;
    };
    const Case cases[] = {{0, L"无梁垫", 6},       {1, L"砼刚性垫块", 2}, {2, L"垫梁(或圈梁)", 0},
                          {3, L"砼刚性垫块", 2},   {7, L"无梁垫", 6},     {-1, L"无梁垫", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(std::wstring(KiveltFun::GetLocPressTypeString(L"", 25, c.type).GetString()),
                  L"节点编号" + Blanks(15) + L"  25" + Blanks(6) + L"垫梁类型" + Blanks(5 + c.blanks) + c.pad + L"\n");
    }
}

TEST(Labels, Words) {
    EXPECT_EQ(KiveltFun::GetYesNoStr(2), L"是");
    EXPECT_EQ(KiveltFun::GetYesNoStr(0), L"否");
    EXPECT_EQ(KiveltFun::GetTrueFalseStr(-1), L"√");
    EXPECT_EQ(KiveltFun::GetTrueFalseStr(0), L"×");
    EXPECT_EQ(KiveltFun::GetNewWallString(1), L"新增墙");
    EXPECT_EQ(KiveltFun::GetNewWallString(0), L"New Wall");
    EXPECT_EQ(KiveltFun::GetAcrossWallStr(1), L"横墙");
    EXPECT_EQ(KiveltFun::GetAcrossWallStr(0), L"纵墙");
    EXPECT_EQ(KiveltFun::GetCZQStr(1), L"承重墙");
    EXPECT_EQ(KiveltFun::GetCZQStr(0), L"自承重墙");
    EXPECT_EQ(KiveltFun::GetOutputPre(1), L"");
    EXPECT_EQ(KiveltFun::GetOutputPre(0), Blanks(8).c_str());
    EXPECT_EQ(KiveltFun::GetOutputPre(), Blanks(8).c_str());
}

// ---------------------------------------------------------------- texts and lists

TEST(Labels, SetStringLeng) {
    struct Case {
        const wchar_t* text;
        int side;
        const wchar_t* out;
    };
    const Case cases[] = {{L"ab", 0, L"....ab"},     {L"ab", 1, L"ab...."},    {L"ab", 2, L"ab"},
                          {L"abcdef", 0, L"abcdef"}, {L"abcdefg", 1, L"abcdefg"}, {L"", 0, L"......"}};
    for (const Case& c : cases) {
        CString t(c.text);
        KiveltFun::SetStringLeng(6, c.side, L'.', t);
        EXPECT_EQ(t, c.out) << c.text << " side " << c.side;
    }
    CString zeros(L"ab");
    KiveltFun::SetStringLeng(6, 0, L'0', zeros);
    EXPECT_EQ(zeros, L"0000ab");
}

TEST(Labels, AddShowString) {
    const CString red = qoiMText::ColorChangeTo(qoiColor::ColorCFG[12]);
    CString t;
    EXPECT_EQ(KiveltFun::AddShowString(t, L"", 1, 1), 0);
    EXPECT_EQ(t, L"");
    EXPECT_EQ(KiveltFun::AddShowString(t, L"a", 1, 0), 1);
    EXPECT_EQ(t, L"a");  // no break before the first part
    EXPECT_EQ(KiveltFun::AddShowString(t, L"b", 1, 1), 1);
    EXPECT_EQ(t, CString(L"a\\P") + red + L"b");
    EXPECT_EQ(KiveltFun::AddShowString(t, L"c", 0, 0), 1);
    EXPECT_EQ(t, CString(L"a\\P") + red + L"bc");
    EXPECT_EQ(KiveltFun::AddShowString(t, L"", 1, 0), 0);
    EXPECT_EQ(t, CString(L"a\\P") + red + L"bc");
}

TEST(Labels, IntegerLists) {
    std::vector<int> ids{5, 7};
    EXPECT_EQ(KiveltFun::AddID2Vector(5, ids), 0);
    EXPECT_EQ(KiveltFun::AddID2Vector(7, ids), -1);
    EXPECT_EQ(ids, (std::vector<int>{5, 7}));
    EXPECT_EQ(KiveltFun::AddID2Vector(9, ids), 2);
    EXPECT_EQ(ids, (std::vector<int>{5, 7, 9}));
    EXPECT_EQ(KiveltFun::GetIndexOfVector(9, ids), 2);
    EXPECT_EQ(KiveltFun::GetIndexOfVector(4, ids), -1);
    std::vector<int> empty;
    EXPECT_EQ(KiveltFun::AddID2Vector(3, empty), 0);
    EXPECT_EQ(empty, (std::vector<int>{3}));

    VARIANT v;
    v.lVal = -42;
    EXPECT_EQ(KiveltFun::GetIntVariant(&v), -42);
    v.fltVal = 2.5f;
    EXPECT_EQ(KiveltFun::GetFloatVariant(&v), 2.5f);
    EXPECT_EQ(KiveltFun::GetIntVariant(nullptr), 0);
    EXPECT_EQ(KiveltFun::GetFloatVariant(nullptr), 0.0f);
}

// ---------------------------------------------------------------- plan geometry

TEST(Labels, BoxAndMidpoint) {
    double minX = 1e30, maxX = -1e30, maxY = -1e30, minY = 1e30;
    KiveltFun::ResetBox(gePoint2d(100, -50), minX, maxX, maxY, minY);
    KiveltFun::ResetBox(-20.0, 300.0, minX, maxX, maxY, minY);
    KiveltFun::ResetBox(40.0, 10.0, minX, maxX, maxY, minY);
    EXPECT_EQ(minX, -20.0);
    EXPECT_EQ(maxX, 100.0);
    EXPECT_EQ(maxY, 300.0);
    EXPECT_EQ(minY, -50.0);
    gePoint2d c;
    KiveltFun::GetCenterPt(gePoint2d(0, 10), gePoint2d(100, -30), c);
    EXPECT_EQ(c.x, 50.0);
    EXPECT_EQ(c.y, -10.0);
}

TEST(Labels, PointWithinAStretch) {
    const gePoint2d a(0, 0), b(1000, 0);
    struct Case {
        double x, y;
        int on;
    };
    // The parameter tolerance is 1e-3 of the stretch: 1 mm here.
    const Case line[] = {{500, 500, 1},   {500, -500, 1}, {0, 0, 1},     {1000, 0, 1},   {1000.5, 0, 1},
                         {-0.5, 20, 1},   {1002, 0, 0},   {-2, 0, 0},    {1500, 100, 0}};
    for (const Case& c : line)
        EXPECT_EQ(KiveltFun::IsPtOnCurve(gePoint2d(c.x, c.y), a, b, nullptr), c.on) << c.x << ", " << c.y;

    // A quarter arc about the origin, counter-clockwise from (1000, 0) to (0, 1000).
    const gePoint2d centre(0, 0), b2(0, 1000);
    const double r = 1000.0;
    struct ArcCase {
        double degrees, radius;
        int on;
    };
    const ArcCase arc[] = {{45, r, 1}, {45, 500, 1}, {10, 1500, 1}, {135, r, 0}, {-30, r, 0}, {90, r, 1}};
    for (const ArcCase& c : arc) {
        const double t = c.degrees * kPi / 180.0;
        const gePoint2d p(c.radius * std::cos(t), c.radius * std::sin(t));
        EXPECT_EQ(KiveltFun::IsPtOnCurve(p, gePoint2d(r, 0), b2, &centre), c.on) << c.degrees;
    }
}

TEST(Labels, SideOfACurve) {
    const gePoint2d a(0, 0), b(1000, 0);
    const xTol tol(50.0, 0.001);
    EXPECT_EQ(KiveltFun::PtLocOfCurve(gePoint2d(500, 100), a, b, nullptr, tol), -1);  // left of travel
    EXPECT_EQ(KiveltFun::PtLocOfCurve(gePoint2d(500, -100), a, b, nullptr, tol), 1);
    EXPECT_EQ(KiveltFun::PtLocOfCurve(gePoint2d(500, 49), a, b, nullptr, tol), 0);
    EXPECT_EQ(KiveltFun::PtLocOfCurve(gePoint2d(500, 0.0005), geLine2d(a, b), xTol::kTolDefault), 0);
    EXPECT_EQ(KiveltFun::PtLocOfCurve(gePoint2d(500, 0.002), geLine2d(a, b), xTol::kTolDefault), -1);
    // Counter-clockwise arc: its inside is on the left.
    const gePoint2d centre(0, 0);
    EXPECT_EQ(KiveltFun::PtLocOfCurve(gePoint2d(300, 300), gePoint2d(1000, 0), gePoint2d(0, 1000), &centre, tol), -1);
    EXPECT_EQ(KiveltFun::PtLocOfCurve(gePoint2d(900, 900), gePoint2d(1000, 0), gePoint2d(0, 1000), &centre, tol), 1);
}

class HostModel : public ::testing::Test {
protected:
    void SetUp() override { qtGlobalData::InitInstance(); }
    void TearDown() override {
        qtGlobalData::ExitInstance();
        ruvcad::CloseProject();
        goxProjectInfo::ClearData();
    }
    void Install(GoxData::ModelBuilder& b) {
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
    }
    testsupport::TempDir dir;
};

TEST_F(HostModel, SideOfAWallAndSameDirection) {
    GoxData::ModelBuilder b(L"sides");
    const int j0 = b.Joint(0, 0), j1 = b.Joint(4000, 0), j2 = b.Joint(8000, 0), j3 = b.Joint(4000, 3000);
    b.Wall(j0, j1, 240);
    b.Wall(j1, j2, 240);
    b.Wall(j1, j3, 240);
    Install(b);
    goxModelFloor* host = goxProjectInfo::FloorAt(0);
    ASSERT_NE(host, nullptr);
    goxWallSeg* seg = host->WallSegAt(0);
    ASSERT_NE(seg, nullptr);

    const xTol pick(50.0, 0.001);
    qtSmallWall wall;
    EXPECT_EQ(KiveltFun::PtLocOfWall(gePoint2d(2000, 500), &wall, pick), 0);  // no segment yet
    wall.AddPMWallPtr(nullptr);
    wall.AddPMWallPtr(seg);
    EXPECT_EQ(KiveltFun::PtLocOfWall(gePoint2d(2000, 0), &wall, pick), 0);
    EXPECT_EQ(KiveltFun::PtLocOfWall(gePoint2d(2000, 500), &wall, pick), -1);
    EXPECT_EQ(KiveltFun::PtLocOfWall(gePoint2d(2000, -500), &wall, pick), 1);
    EXPECT_EQ(KiveltFun::PtLocOfWall(gePoint2d(2000, 500), static_cast<const qtSmallWall*>(nullptr), pick), 0);

    qtBigWall big;
    big.SetPMWallVector({seg});
    EXPECT_EQ(KiveltFun::PtLocOfWall(gePoint2d(3000, -70), &big, pick), 1);
    EXPECT_EQ(KiveltFun::PtLocOfWall(gePoint2d(3000, 30), &big, pick), 0);
    EXPECT_EQ(KiveltFun::PtLocOfWall(gePoint2d(3000, 30), static_cast<const qtBigWall*>(nullptr), pick), 0);

    // At joint 1 the two x-walls run on (opposite ways out of the joint, still
    // parallel); the y-wall does not.
    const goxGrid* gx1 = host->WallSegAt(0)->Grid();
    const goxGrid* gx2 = host->WallSegAt(1)->Grid();
    const goxGrid* gy = host->WallSegAt(2)->Grid();
    const goxJoint* joint = host->JointMainAt(j1);
    EXPECT_EQ(KiveltFun::IsSameDirection(gx1, gx2, joint), 1);
    EXPECT_EQ(KiveltFun::IsSameDirection(gx1, gx1, joint), 1);
    EXPECT_EQ(KiveltFun::IsSameDirection(gx1, gy, joint), 0);
    EXPECT_EQ(KiveltFun::IsSameDirection(nullptr, gy, joint), 0);
    EXPECT_EQ(KiveltFun::IsSameDirection(gx1, gx2, nullptr), 0);
}

// ---------------------------------------------------------------- picking data

TEST(Labels, PickingDataSets) {
    EXPECT_STREQ(KiveltFun::GetQTXDataDictName(), L"qtXData");
    EXPECT_STREQ(KiveltFun::GetSTPLANXDataDictName(), L"STPLAN");

    qoiXDataDict dict;
    KiveltFun::SetQTXDataDict(dict, 8, 2, 17, 0);
    ASSERT_NE(dict.Find(L"qtXData"), nullptr);
    EXPECT_EQ(*dict.Find(L"qtXData"), (qoiXData::Int{8, 2, 17, 0}));
    // Over a set already there: the first four entries, the rest kept; a
    // short set grows to four.
    dict.Set(L"qtXData", qoiXData::Int{1, 1, 1, 1, 99});
    KiveltFun::SetQTXDataDict(dict, 16, 0, 3, 2);
    EXPECT_EQ(*dict.Find(L"qtXData"), (qoiXData::Int{16, 0, 3, 2, 99}));
    dict.Set(L"qtXData", qoiXData::Int{1});
    KiveltFun::SetQTXDataDict(dict, 64, 1, 5, 0);
    EXPECT_EQ(*dict.Find(L"qtXData"), (qoiXData::Int{64, 1, 5, 0}));
    EXPECT_EQ(dict.size(), 1);

    qoiXDataDict& over = GraphicFunc::GetOverrideXDataDict();
    over.Clear();
    qoiObjectID own = 0, plan = 0, both = 0, bare = 0;
    KiveltFun::SetQTXDataDict(over, 4, 0, 1, 0);
    GraphicFunc::AddLine2d(gePoint2d(0, 0), gePoint2d(1, 0), &own);
    over.Set(L"STPLAN", qoiXData::Int{1, 12});
    GraphicFunc::AddLine2d(gePoint2d(0, 0), gePoint2d(1, 0), &both);
    over.Remove(L"qtXData");
    GraphicFunc::AddLine2d(gePoint2d(0, 0), gePoint2d(1, 0), &plan);
    over.Clear();
    GraphicFunc::AddLine2d(gePoint2d(0, 0), gePoint2d(1, 0), &bare);
    EXPECT_EQ(KiveltFun::GetDrawXDataType(own), 0);
    EXPECT_EQ(KiveltFun::GetDrawXDataType(both), 0);
    EXPECT_EQ(KiveltFun::GetDrawXDataType(plan), 1);
    EXPECT_EQ(KiveltFun::GetDrawXDataType(bare), -1);
    EXPECT_EQ(KiveltFun::GetDrawXDataType(kQoiNullID), -1);
    cmdmng::ResetAll();
}

// ---------------------------------------------------------------- paths and names

TEST_F(HostModel, ProjectFolderNameAndAppraisalFolder) {
    // No project: no folder, and so no 3-D folder either.
    EXPECT_EQ(KiveltFun::GetRUVPrjPath(), L"");
    EXPECT_EQ(qtCalc3DFun::GetQT3DProPath(), L"");
    qtGlobalData::Global()->GetProject().SetProjectPath(CString());
    KiveltFun::CreateJDJGPath();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "JDJG"));

    GoxData::ModelBuilder b(L"楼A");
    b.Wall(b.Joint(0, 0), b.Joint(3000, 0), 240);
    Install(b);
    const std::wstring folder = dir.WinFolder();
    EXPECT_EQ(std::wstring(KiveltFun::GetRUVPrjPath().GetString()), folder);
    EXPECT_EQ(KiveltFun::GetRUVPrjName(), L"楼A");
    EXPECT_EQ(qtCalc3DFun::GetDKProPath(), folder.c_str());
    EXPECT_EQ(std::wstring(qtCalc3DFun::GetQT3DProPath().GetString()), folder + L"$QT3D\\");

    EXPECT_STREQ(KiveltFun::GetJDResultFileName(), L"JDJG.qt");
    EXPECT_STREQ(KiveltFun::GetJDJGPath(), L"JDJG\\");
    qtGlobalData::Global()->GetProject().SetProjectPath(folder.c_str());
    EXPECT_EQ(std::wstring(KiveltFun::GetProJDJGPath().GetString()), folder + L"JDJG\\");
    EXPECT_FALSE(std::filesystem::exists(dir / "JDJG"));
    KiveltFun::CreateJDJGPath();
    EXPECT_TRUE(std::filesystem::is_directory(dir / "JDJG"));
    KiveltFun::CreateJDJGPath();  // already there: nothing happens
    EXPECT_TRUE(std::filesystem::is_directory(dir / "JDJG"));
}

TEST_F(HostModel, Calc3DRecord) {
    qtCalc3DFun::SetCalcFlag(2);
    EXPECT_EQ(qtCalc3DFun::GetCalcFlag(), 2);
    EXPECT_EQ(qtGlobalData::Global()->GetConstCalc3DPara().m_nCalc3DFlag, 2);
    qtCalc3DFun::SetCurrentProPath(L"D:\\work\\3d\\");
    EXPECT_STREQ(qtCalc3DFun::GetCurrentProPath(), L"D:\\work\\3d\\");
    qtCalc3DFun::SetCurrentProPath(nullptr);
    EXPECT_STREQ(qtCalc3DFun::GetCurrentProPath(), L"");

    qtGlobalData::ExitInstance();
    EXPECT_EQ(qtCalc3DFun::GetCalcFlag(), 0);
    qtCalc3DFun::SetCalcFlag(1);
    EXPECT_STREQ(qtCalc3DFun::GetCurrentProPath(), L"");
}

TEST_F(HostModel, MaterialGradeExportsHaveUnmangledNames) {
    using Get = int (*)(std::vector<float>&, int);
    using Reset2 = int (*)(std::vector<float>&, int, int, int);
    auto get = reinterpret_cast<Get>(dlsym(RTLD_DEFAULT, "GetQTMatGrade"));
    auto reset = reinterpret_cast<Get>(dlsym(RTLD_DEFAULT, "ResetQTMatGradeFromMdl"));
    auto reset2 = reinterpret_cast<Reset2>(dlsym(RTLD_DEFAULT, "ResetQTMatGradeFromMdl2"));
    ASSERT_NE(get, nullptr);
    ASSERT_NE(reset, nullptr);
    ASSERT_NE(reset2, nullptr);

    GoxData::ModelBuilder b(L"grades");
    b.Wall(b.Joint(0, 0), b.Joint(3000, 0), 240);
    b.StoreyMasonryGrades(7.5, 15.0);
    b.Storeys(2, 0, 3000);
    Install(b);

    std::vector<float> expected;
    const int r = KiveltFun::GetQTMatGradeFromModel(expected, 0);
    std::vector<float> values{1.0f, 2.0f, 3.0f};  // emptied first
    EXPECT_EQ(get(values, 0), r);
    EXPECT_EQ(values, expected);

    std::vector<float> a = expected, c = expected;
    EXPECT_EQ(reset(a, 0), KiveltFun::ResetQTMatGradeFromMdl(c, 0));
    EXPECT_EQ(a, c);
    std::vector<float> d = expected, e = expected;
    EXPECT_EQ(reset2(d, 2, 1, 0), KiveltFun::ResetQTMatGradeFromMdl(e, 2, 1, 0));
    EXPECT_EQ(d, e);
}

// ---------------------------------------------------------------- clock

TEST(Labels, ClockComparison) {
    EXPECT_EQ(qtComFun::IsTimeLaterThan(2000, 1, 1, 0, 0, 0), 1);
    EXPECT_EQ(qtComFun::IsTimeLaterThan(2999, 12, 31, 23, 59, 59), 0);
    // Outside what the clock represents: before 1970 is past, after 3000 future.
    EXPECT_EQ(qtComFun::IsTimeLaterThan(1969, 12, 31, 0, 0, 0), 1);
    EXPECT_EQ(qtComFun::IsTimeLaterThan(3001, 1, 1, 0, 0, 0), 0);
}

}  // namespace
