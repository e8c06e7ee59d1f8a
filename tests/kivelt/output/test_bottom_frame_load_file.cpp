// The bottom-frame load file "DKLoad.dat" as the hand-over and the
// wall-beam writers leave it, the wall-beam construction check and the
// drawing of the file's loads (types 41 and 42), on the small bottom frame
// of bottom_frame_fixture.h (one frame storey, one masonry storey; joints
// 0..5 at x = 0, 6000, 12000 on y = 0 and then on y = 5000; beams 0, 1 on
// y = 0, 2, 3 on y = 5000, 4..6 across; with `wall`, one frame wall on the
// line of beam 0).
#include <gtest/gtest.h>
#include <plunor/PlunorData.h>
#include <sorelt/MyCompress.h>
#include <sorelt/WBeamData.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "FileSizeLimit.h"
#include "bottom_frame_fixture.h"
#include "draw_test_util.h"

namespace {

using framefixture::BottomFrame;

class FrameLoadFile : public BottomFrame {
protected:
    void SetUp() override {
        BottomFrame::SetUp();
        PlunorData::GlobalData()->ClearData();
        MyCompress::ClearData();
    }
    void TearDown() override {
        PlunorData::GlobalData()->ClearData();
        MyCompress::ClearData();
        BottomFrame::TearDown();
    }

    void Build(bool wall = false) {
        ASSERT_NO_FATAL_FAILURE(InstallHost(1, 1, 4000.0, wall));
        ASSERT_NO_FATAL_FAILURE(MakeModel(1));
        Global().GetProject().SetProjectPath(Folder());
        Global().GetProject().SetProjectName(L"frame");
    }
    CString Folder() const { return CString((dir.Path().wstring() + L"/").c_str()); }
    std::filesystem::path File() const { return dir.Path() / "DKLoad.dat"; }

    // The file read back into the emptied data set.
    const PlunorFloor& ReadBack() {
        PlunorData& d = *PlunorData::GlobalData();
        d.ClearData();
        d.SetProjPath(Folder(), L"frame");
        EXPECT_EQ(d.ReadResultFromFile(), 1);
        return d.GetFloorLoad();
    }

    // The storey's load file written, read back, given a dead load of
    // 12.5 kN/m on beam 0 (and what `more` adds) and saved again.
    void SaveFileWithBeamLoad(const std::function<void(PlunorData&)>& more = {}) {
        ASSERT_NO_FATAL_FAILURE(Build());
        Global().TestAddLayer();
        ASSERT_EQ(Global().WriteDKLoadFile(), 1);
        PlunorData& d = *PlunorData::GlobalData();
        d.SetProjPath(Folder(), L"frame");
        ASSERT_EQ(d.ReadResultFromFile(), 1);
        if (more)
            more(d);
        PlunorBeam beam;
        beam.SetIDIndex(0, 0, 0);
        beam.AddLoad(1, 1.0, 12.5, 0.0, 0.0, 0.0);
        d.GetFloorLoad().SetBeamLoad({beam});
        ASSERT_EQ(d.SaveResultToFile(), 1);
    }

    // The texts of the drawing, each followed by "|".
    static std::wstring DrawnTexts() {
        std::wstring s;
        for (const qoiText* t : drawtest::Texts()) s += drawtest::Str(t->TextString()) + L"|";
        for (const qoiMText* t : drawtest::MTexts()) s += drawtest::Str(t->TextString()) + L"|";
        return s;
    }

    // Arrays of a storey of 7 beams, 6 joints and 1 wall, all at their fill.
    static void SizeArrays() {
        for (auto* v : {&gBeamUniDead, &gBeamUniLive, &gBeamPart1StartDead, &gBeamPart1StartLive, &gBeamPart1EndDead,
                        &gBeamPart1EndLive, &gBeamPart2StartDead, &gBeamPart2StartLive, &gBeamPart2EndDead,
                        &gBeamPart2EndLive, &gBeamAxialDead, &gBeamAxialLive, &gJointExtraDead, &gJointExtraLive})
            v->assign(8, 0.0f);
        gBeamPartPos.assign(8, _qtWBDis{});
        gNodeLoadDead.assign(8, _qtNodeLoad{});
        gNodeLoadLive.assign(8, _qtNodeLoad{});
        gWallDeadLoad.assign(2, 0.0);
        gWallLiveLoad.assign(2, 0.0);
        gWallOnBeamFlag.assign(2, 0);
        MyCompress::s_bHaveData = 1;
    }

    // The whole hand-over as the calculation saves it: the hand-over's
    // records and the wall-beam records put into the data set, then one
    // save (`save`, which a test may make fail).
    int SaveWholeHandOver(const std::function<int()>& save = qtGlobalData::SaveDKLoad) {
        if (Global().FillDKLoad() < 0)
            return -1;
        MyCompress::AddDKLoad();
        const int saved = save();
        PlunorData::GlobalData()->ClearData();
        return saved;
    }

    // The wall-beam arrays of the case below.
    static void FillArrays() {
        SizeArrays();
        gBeamUniDead[1] = 10.0f;
        gBeamUniLive[1] = 5.0f;
        gBeamPart1EndDead[2] = 2.5f;
        gBeamPart1EndLive[2] = 1.2f;
        gBeamPartPos[2] = _qtWBDis{1000.0f, 2000.0f, 0.0f, 0.0f};
        gBeamUniLive[3] = 4.0f;
        gBeamAxialDead[4] = -0.002f;
        gBeamAxialLive[4] = -0.0005f;
        gBeamAxialDead[5] = -0.5f;
        gBeamAxialLive[5] = -0.5f;
        gNodeLoadDead[1].Fz = 0.0005f;
        gNodeLoadLive[1].Fz = 12.0f;
        gJointExtraDead[2] = 7.0f;
        gNodeLoadDead[2].Mx = 3.0f;
        gWallDeadLoad[1] = 8.0;
        gWallLiveLoad[1] = 2.0;
        gWallOnBeamFlag[1] = -1;
    }

    // The command-window lines that name the load file.
    std::vector<std::wstring> LinesNamingTheFile() const {
        std::vector<std::wstring> lines;
        for (const std::wstring& p : console.Prints())
            if (p.find(L"DKLoad.dat") != std::wstring::npos)
                lines.push_back(p);
        return lines;
    }

    std::vector<std::uint8_t> Bytes() const {
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

std::vector<qtLineLoad> Loads(std::initializer_list<qtLineLoad> l) { return l; }

// The beam, joint and wall records of the three writers, added to the
// hand-over's file:
//   beam 0: uniform 10/5              -> case 1 {1, 10}, case 2 {1, 5}, N (0, 0)
//   beam 1: part 1 dead 0 -> 2.5, live 0 -> 1.2 from 1000 mm over 2000 mm
//                                     -> one kind-11 record per case
//   beam 2: uniform live 4 only       -> case 2 {1, 4} kept, case 1 empty
//   beam 3: axial -0.002/-0.0005      -> N set (the live value is > -0.001)
//   beam 4: axial -0.5/-0.5           -> N stays (0, 0)
//   joint 0: Fz 0.0005/12.0           -> only the live 12.0 (|dead| <= 0.001)
//   joint 1: extra dead 7, Mx dead 3  -> case 1: {Fz 7}, {Mx 3}, in that order
//   wall 0 on beam 0 (flag -1), 8/2   -> a record without loads; its load
//                                        goes onto beam 0 (else it is lost)
TEST_F(FrameLoadFile, WritersAddTheirRecordsToTheHandOver) {
    ASSERT_NO_FATAL_FAILURE(Build(true));
    FillArrays();

    ASSERT_EQ(SaveWholeHandOver(), 1);
    const PlunorFloor& f = ReadBack();

    std::vector<PlunorBeam> beams;
    f.GetBeamLoad(beams);
    ASSERT_EQ(beams.size(), 7u);
    // Its own uniform load, then the 8/2 of the wall under it.
    EXPECT_EQ(beams[0].GetLoad(1), Loads({{1.0, 10.0}, {1.0, 8.0}}));
    EXPECT_EQ(beams[0].GetLoad(2), Loads({{1.0, 5.0}, {1.0, 2.0}}));
    EXPECT_EQ(beams[1].GetLoad(1), Loads({{11.0, 0.0, 2.5, 1000.0, 2000.0}}));
    EXPECT_EQ(beams[1].GetLoad(2), Loads({{11.0, 0.0, static_cast<double>(1.2f), 1000.0, 2000.0}}));
    EXPECT_TRUE(beams[2].GetLoad(1).empty());
    EXPECT_EQ(beams[2].GetLoad(2), Loads({{1.0, 4.0}}));
    float n1 = 1.0f, n2 = 1.0f;
    beams[0].GetForceN(n1, n2);
    EXPECT_EQ(n1, 0.0f);
    EXPECT_EQ(n2, 0.0f);
    beams[3].GetForceN(n1, n2);
    EXPECT_EQ(n1, -0.002f);
    EXPECT_EQ(n2, -0.0005f);
    beams[4].GetForceN(n1, n2);
    EXPECT_EQ(n1, 0.0f);
    EXPECT_EQ(n2, 0.0f);
    EXPECT_EQ(beams[6].GetIndex(), 6);

    std::vector<PlunorNode> nodes;
    f.GetNodeLoad(nodes);
    ASSERT_EQ(nodes.size(), 6u);
    EXPECT_TRUE(nodes[0].GetLoad(1).empty());
    ASSERT_EQ(nodes[0].GetLoad(2).size(), 1u);
    EXPECT_EQ(nodes[0].GetLoad(2)[0], qtPtLoad(12.0));
    ASSERT_EQ(nodes[1].GetLoad(1).size(), 2u);
    EXPECT_EQ(nodes[1].GetLoad(1)[0], qtPtLoad(7.0));
    EXPECT_EQ(nodes[1].GetLoad(1)[1], qtPtLoad(0.0, 3.0));
    // The hand-over's keys stay: joint 5's host joint and tower.
    EXPECT_EQ(nodes[5].GetIndex(), 5);
    EXPECT_EQ(nodes[5].GetTowerID(), 0);

    std::vector<PlunorBeam> walls;
    f.GetWallLoad(walls);
    ASSERT_EQ(walls.size(), 1u);
    for (int c = 1; c <= 6; ++c) EXPECT_TRUE(walls[0].GetLoad(c).empty());
}

// A wall on no main beam carries its own uniform load; without data the
// writers leave the hand-over's file as it is.
TEST_F(FrameLoadFile, WallLoadAndNoDataCases) {
    ASSERT_NO_FATAL_FAILURE(Build(true));
    SizeArrays();
    gWallDeadLoad[1] = 8.0;
    gWallOnBeamFlag[1] = 1;
    ASSERT_EQ(Global().WriteDKLoadFile(), 1);
    const auto handOver = Bytes();
    MyCompress::s_bHaveData = 0;
    MyCompress::WriteDKLoad();
    EXPECT_EQ(Bytes(), handOver);

    MyCompress::s_bHaveData = 1;
    MyCompress::WriteDKLoad();
    std::vector<PlunorBeam> walls;
    ReadBack().GetWallLoad(walls);
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0].GetLoad(1), Loads({{1.0, 8.0}}));
    EXPECT_EQ(walls[0].GetLoad(2), Loads({{1.0, 0.0}}));
}

// The whole hand-over saved once holds the same bytes as the hand-over's
// file with the wall-beam records added to it afterwards; the folder holds
// the file alone (no temporary or moved-aside file).
TEST_F(FrameLoadFile, OneSaveOfTheWholeHandOverHoldsWhatTheFileWithTheWritersHolds) {
    ASSERT_NO_FATAL_FAILURE(Build(true));
    FillArrays();
    ASSERT_EQ(Global().WriteDKLoadFile(), 1);
    ASSERT_EQ(MyCompress::WriteDKLoad(), 1);
    const auto inTwoSaves = Bytes();
    std::filesystem::remove(File());

    ASSERT_EQ(SaveWholeHandOver(), 1);
    EXPECT_EQ(Bytes(), inTwoSaves);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "DKLoad.dat.tmp"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "DKLoad.dat.old"));
}

// A save of the whole hand-over that fails leaves the previous file as it
// was (bytes and mode, under its own name, no temporary file) and says in
// one line which file and why; nothing else is written.
TEST_F(FrameLoadFile, AFailedSaveOfTheWholeHandOverLeavesThePreviousFile) {
    namespace fs = std::filesystem;
    constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    constexpr fs::perms kWritable = kReadOnly | fs::perms::owner_write;
    const std::wstring file = std::wstring(Folder().GetString()) + L"DKLoad.dat";
    auto unsaved = [&](const wchar_t* cause) {
        return L"底框荷载文件" + file + L"未能保存（" + cause + L"），原文件保持不变。";
    };
    struct Case {
        const char* what;
        std::function<int()> failingSave;
        fs::perms mode;
        std::wstring line;
        bool ordinaryUserOnly = false;  // folder permissions do not refuse the super-user
    };
    const std::vector<Case> cases = {
        {"read-only",
         [&] {
             fs::permissions(File(), kReadOnly);
             return qtGlobalData::SaveDKLoad();
         },
         kReadOnly, unsaved(L"文件为只读")},
        {"the write fails part-way",
         [] {
             const testsupport::FileSizeLimit limit(64);
             return limit.Set() ? qtGlobalData::SaveDKLoad() : -1;
         },
         kWritable, unsaved(L"文件无法写入")},
        // A folder that takes no file refuses the save whatever the file's
        // own mode is (here one its owner may write): the folder is named,
        // never the file called read-only.
        {"the folder takes no file",
         [&] {
             fs::permissions(dir.Path(), fs::perms::owner_write, fs::perm_options::remove);
             const int saved = qtGlobalData::SaveDKLoad();
             fs::permissions(dir.Path(), fs::perms::owner_write, fs::perm_options::add);
             return saved;
         },
         kWritable,
         L"文件夹" + dir.Path().wstring() + L"不能写入（拒绝访问），底框荷载文件" + file + L"未能保存，原文件保持不变。",
         true},
    };
    ASSERT_NO_FATAL_FAILURE(Build(true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.ordinaryUserOnly && geteuid() == 0)
            continue;
        FillArrays();
        fs::remove(File());
        ASSERT_EQ(SaveWholeHandOver(), 1);
        fs::permissions(File(), kWritable);
        const auto previous = Bytes();
        // This run's loads differ from the previous file's.
        gBeamUniDead[1] = 20.0f;
        gNodeLoadLive[1].Fz = 30.0f;
        console.Clear();

        EXPECT_EQ(SaveWholeHandOver(c.failingSave), 0);
        const fs::perms mode = fs::status(File()).permissions() & fs::perms::all;
        fs::permissions(File(), fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(Bytes(), previous);
        EXPECT_EQ(mode, c.mode);
        EXPECT_FALSE(fs::exists(dir.Path() / "DKLoad.dat.old"));
        EXPECT_FALSE(fs::exists(dir.Path() / "DKLoad.dat.tmp"));
        EXPECT_EQ(LinesNamingTheFile(), std::vector<std::wstring>{c.line});
    }
}

// A project folder that is not there refuses the save (the super-user
// too): the one line names the folder and why.
TEST_F(FrameLoadFile, AFolderThatIsNotThereIsNamed) {
    ASSERT_NO_FATAL_FAILURE(Build(true));
    FillArrays();
    const std::wstring gone = dir.Path().wstring() + L"/gone";
    Global().GetProject().SetProjectPath(CString((gone + L"/").c_str()));
    console.Clear();
    EXPECT_EQ(SaveWholeHandOver(), 0);
    EXPECT_EQ(LinesNamingTheFile(), std::vector<std::wstring>{L"文件夹" + gone + L"不能写入（文件夹不存在），底框荷载文件" +
                                                              gone + L"/DKLoad.dat未能保存。"});
    EXPECT_FALSE(std::filesystem::exists(gone));
}

// A file that is there but cannot be read is not saved over by the
// wall-beam records alone (it would lose the hand-over's joints): one
// command-window line (the file is read once for the three lists), the
// bytes untouched.
TEST_F(FrameLoadFile, AnUnreadableFileIsNotWrittenOver) {
    ASSERT_NO_FATAL_FAILURE(Build());
    SizeArrays();
    gBeamUniDead[1] = 10.0f;
    {
        std::ofstream out(File(), std::ios::binary);
        out << "not a load file";
    }
    const auto before = Bytes();
    console.Clear();
    EXPECT_EQ(MyCompress::WriteDKLoad(), 0);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(LinesNamingTheFile(), std::vector<std::wstring>{L"底框荷载文件DKLoad.dat无法读取，墙梁荷载未写入。"});
}

// GB 50003-2011 7.3.12 and Table 7.3.2, wall by wall: two beams of C25 (<
// C30) under two walls of the first masonry storey, one of them in M7.5
// mortar (< M10) with MU7.5 blocks (< MU10), the other in M10 / MU10; a
// beam with no wall on it is not checked. Each wall and beam that breaks a
// rule is named with its value ("砂浆" for the mortar), once.
TEST_F(FrameLoadFile, WallBeamConstructionCheck) {
    auto install = [&](int masonryStoreys) {
        GoxData::ModelBuilder b(L"frame");
        const int j0 = b.Joint(0, 0), j1 = b.Joint(6000, 0), j2 = b.Joint(12000, 0), j3 = b.Joint(12000, 5000);
        for (int j : {j0, j1, j2, j3}) b.Column(j, 400, 400);
        b.Beam(j0, j1, 250, 600).Concrete(25);
        b.Beam(j1, j2, 250, 600).Concrete(25);
        b.Beam(j2, j3, 250, 600).Concrete(25);
        const int upper = b.StandardStorey(L"masonry");
        const int u0 = b.Joint(0, 0), u1 = b.Joint(6000, 0), u2 = b.Joint(12000, 0);
        // Concrete blocks: the strength table of fired brick has no MU7.5
        // (GB 50003-2011 Table 3.2.1-1 starts at MU10), so a brick wall of
        // that grade is refused when the model is read; Table 3.2.1-4 has it.
        b.Wall(u0, u1, 240).Material(3).Masonry(7.5, 7.5);
        b.Wall(u1, u2, 240).Masonry(10, 10);
        b.Storey(0, 4000.0);
        for (int i = 0; i < masonryStoreys; ++i) b.Storey(upper, 3000.0);
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
        ASSERT_NO_FATAL_FAILURE(MakeModel(1));
    };
    ASSERT_NO_FATAL_FAILURE(install(2));
    CStringArray messages;
    EXPECT_EQ(Global().CheckDKWallBeam(messages), 0);
    std::vector<std::wstring> got;
    for (INT_PTR i = 0; i < messages.GetSize(); ++i) got.push_back(messages[i].GetString());
    const std::vector<std::wstring> want{L"第1层第1号托梁混凝土C25<C30", L"第2层第1道墙砂浆M7.5<M10",
                                         L"第2层第1道墙块体MU7.5<MU10", L"第1层第2号托梁混凝土C25<C30"};
    EXPECT_EQ(got, want);

    // Seven storeys of 3 m above the frame: 21 m of masonry, over the 18 m
    // of Table 7.3.2.
    ASSERT_NO_FATAL_FAILURE(install(7));
    messages.RemoveAll();
    EXPECT_EQ(Global().CheckDKWallBeam(messages), 0);
    ASSERT_GE(messages.GetSize(), 1);
    EXPECT_EQ(std::wstring(messages[messages.GetSize() - 1].GetString()), L"底框以上墙体总高度21.0m>18m");

    // A masonry building: nothing to check, nothing handed over.
    Global().GetProject().SetStructType(0);
    messages.RemoveAll();
    EXPECT_EQ(Global().CheckDKWallBeam(messages), 1);
    EXPECT_EQ(messages.GetSize(), 0);
    EXPECT_EQ(Global().WriteDKLoadFile(), -1);
}

// A wall stands on a frame beam as the load take-down stands it there,
// wherever the wall's thickness lies over the beam's width: a 240 wall
// drawn 200 mm off a 250 beam's axis overlaps it by 120 + 125 - 200 = 45
// mm and is checked with the beam; drawn 250 mm off it misses the beam by
// 5 mm, and neither is checked.
TEST_F(FrameLoadFile, WallBeamConstructionCheckTakesTheWallsStandingOnTheBeam) {
    for (const double off : {200.0, 250.0}) {
        SCOPED_TRACE(off);
        GoxData::ModelBuilder b(L"frame");
        const int j0 = b.Joint(0, 0), j1 = b.Joint(6000, 0);
        for (int j : {j0, j1}) b.Column(j, 400, 400);
        b.Beam(j0, j1, 250, 600).Concrete(25);
        const int upper = b.StandardStorey(L"masonry");
        b.Wall(b.Joint(0, off), b.Joint(6000, off), 240).Masonry(7.5, 10);
        b.Storey(0, 4000.0).Storey(upper, 3000.0);
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
        ASSERT_NO_FATAL_FAILURE(MakeModel(1));
        CStringArray messages;
        EXPECT_EQ(Global().CheckDKWallBeam(messages), off < 245.0 ? 0 : 1);
        std::vector<std::wstring> got;
        for (INT_PTR i = 0; i < messages.GetSize(); ++i) got.push_back(messages[i].GetString());
        const std::vector<std::wstring> standing{L"第1层第1号托梁混凝土C25<C30", L"第2层第1道墙砂浆M7.5<M10"};
        EXPECT_EQ(got, off < 245.0 ? standing : std::vector<std::wstring>{});
    }
}

// Types 41 and 42 draw what the file holds: joint 4 (6000, 5000) with two
// dead point loads Fz 10 and Fz 5 is one symbol of Fz 10 + 5 = 15.0; beam 0
// with a uniform dead 12.5 kN/m shows "12.5". Type 42 (live) finds no loads.
TEST_F(FrameLoadFile, DrawsTheDeadAndLiveLoadsOfTheFile) {
    ASSERT_NO_FATAL_FAILURE(SaveFileWithBeamLoad([](PlunorData& d) {
        std::vector<PlunorNode> nodes;
        d.GetFloorLoad().GetNodeLoad(nodes);
        nodes[4].AddLoad(1, 0, 10.0);
        nodes[4].AddLoad(1, 0, 5.0);
        d.GetFloorLoad().SetNodeLoad(nodes);
    }));
    PlunorData::GlobalData()->ClearData();

    cmdmng::ResetDrawing();
    Global().DrawDKLoad(41);
    const std::wstring dead = DrawnTexts();
    EXPECT_NE(dead.find(L"15.0"), std::wstring::npos) << drawtest::Str(dead.c_str());
    EXPECT_EQ(dead.find(L"10.0"), std::wstring::npos);
    EXPECT_NE(dead.find(L"12.5"), std::wstring::npos);

    cmdmng::ResetDrawing();
    Global().DrawDKLoad(42);
    const std::wstring live = DrawnTexts();
    EXPECT_EQ(live.find(L"15.0"), std::wstring::npos);
    EXPECT_EQ(live.find(L"12.5"), std::wstring::npos);
}

// A load file that cannot be read is said in the command window, with the
// file and the cause, and no load is drawn: missing, empty, cut short (the
// archive ends inside a record) or with bytes after the data set.
TEST_F(FrameLoadFile, AnUnreadableFileIsSaidNotDrawnEmpty) {
    ASSERT_NO_FATAL_FAILURE(SaveFileWithBeamLoad());
    const std::vector<std::uint8_t> sound = Bytes();
    ASSERT_GT(sound.size(), 8u);
    struct Case {
        const char* name;
        int bytes;  // -1: no file, else the first `bytes` of the sound file, -2: one byte more
        const wchar_t* cause;
    };
    const Case cases[] = {
        {"missing", -1, L"文件不存在"},
        {"empty", 0, L"文件为空"},
        {"cut short", static_cast<int>(sound.size()) - 3, L"文件不完整或格式不符"},
        {"a byte too many", -2, L"文件不完整或格式不符"},
    };
    const std::wstring path = (dir.Path() / "DKLoad.dat").wstring();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(File());
        if (c.bytes != -1) {
            std::vector<std::uint8_t> b = sound;
            if (c.bytes >= 0)
                b.resize(static_cast<size_t>(c.bytes));
            else
                b.push_back(0);
            std::ofstream(File(), std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                                          static_cast<std::streamsize>(b.size()));
        }
        PlunorData::GlobalData()->ClearData();
        console.Clear();
        cmdmng::ResetDrawing();
        Global().DrawDKLoad(41);
        bool said = false;
        for (const std::wstring& line : console.Prints())
            said = said || (line.find(L"底框荷载文件") != std::wstring::npos && line.find(path) != std::wstring::npos &&
                            line.find(c.cause) != std::wstring::npos);
        EXPECT_TRUE(said);
        EXPECT_EQ(DrawnTexts().find(L"12.5"), std::wstring::npos);
    }
    // The sound file draws without a word.
    std::ofstream(File(), std::ios::binary).write(reinterpret_cast<const char*>(sound.data()),
                                                  static_cast<std::streamsize>(sound.size()));
    PlunorData::GlobalData()->ClearData();
    console.Clear();
    cmdmng::ResetDrawing();
    Global().DrawDKLoad(41);
    for (const std::wstring& line : console.Prints()) EXPECT_EQ(line.find(L"底框荷载文件"), std::wstring::npos);
    EXPECT_NE(DrawnTexts().find(L"12.5"), std::wstring::npos);
}

// The wall-beam calculation's own drawing of what it left in its arrays:
//   kind 1, beam 0 (0,0)-(6000,0) uniform 10/5: the diagram 4 mm per kN/m on
//     the +y side, A (0,40) - B (6000,40) with its two ends, and "10.00/5.00"
//     at the middle of A-B moved by n.q: (3000, 40 + 10) = (3000, 50);
//   beam 1 (6000,0)-(12000,0), part 1 from 1000 mm over 2000 mm, 2.5 -> 0 dead:
//     S (7000,0), S' = S + 4 x 2.5 = (7000,10), label 50 above S': (7000,60);
//     its axial tension 3/1 in colour 10 at the middle, 150 below: (9000,-150);
//   kind 2, joint 0 at (0,0) with live Fz 3.2 only: "Fz 0.00/3.20" at
//     (0, 200); Mx 0.005/0.005 draws no Mx line; joint 1 with My -2/-0.5 gets
//     "My -2.00/-0.50" at (6000, 200 + h + 50).
TEST_F(FrameLoadFile, TheWallBeamCalculationDrawsItsArrays) {
    ASSERT_NO_FATAL_FAILURE(Build());
    Global().TestAddLayer();
    SizeArrays();
    gBeamUniDead[1] = 10.0f;
    gBeamUniLive[1] = 5.0f;
    gBeamPart1StartDead[2] = 2.5f;
    gBeamPart1StartLive[2] = 1.0f;
    gBeamPartPos[2] = _qtWBDis{1000.0f, 2000.0f, 0.0f, 0.0f};
    gBeamAxialDead[2] = 3.0f;
    gBeamAxialLive[2] = 1.0f;
    gNodeLoadLive[1].Fz = 3.2f;
    gNodeLoadDead[1].Mx = 0.005f;
    gNodeLoadLive[1].Mx = 0.005f;
    gNodeLoadDead[2].Fz = 40.0f;
    gNodeLoadDead[2].My = -2.0f;
    gNodeLoadLive[2].My = -0.5f;
    const double h = Global().GetFontSize();
    // The normal is the direction turned by 1.5708 rad, so the points lie
    // within a few thousandths of a millimetre of the exact ones.
    auto Close = [](const gePoint2d& p, const gePoint2d& q) {
        return std::abs(p.x - q.x) < 0.01 && std::abs(p.y - q.y) < 0.01;
    };

    auto textAt = [](const wchar_t* text) -> const qoiText* {
        for (const qoiText* t : drawtest::Texts())
            if (drawtest::Str(t->TextString()) == text)
                return t;
        return nullptr;
    };
    cmdmng::ResetDrawing();
    MyCompress::DrawDKLoad(1);
    const qoiText* uniform = textAt(L"10.00/5.00");
    ASSERT_NE(uniform, nullptr);
    EXPECT_TRUE(Close(uniform->AlignPoint(), gePoint2d(3000.0, 50.0)));
    EXPECT_NEAR(uniform->Height(), h, 1e-9);
    bool top = false;
    for (const qoiLine* l : drawtest::Lines())
        top = top || (Close(l->StartPoint(), {0.0, 40.0}) && Close(l->EndPoint(), {6000.0, 40.0}));
    EXPECT_TRUE(top);
    const qoiText* part = textAt(L"2.50/1.00");
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(Close(part->AlignPoint(), gePoint2d(7000.0, 60.0)));
    const qoiText* axial = textAt(L"3.00/1.00");
    ASSERT_NE(axial, nullptr);
    EXPECT_TRUE(Close(axial->AlignPoint(), gePoint2d(9000.0, -150.0)));
    EXPECT_EQ(axial->Color(), qoiColor::ColorCFG[10]);

    cmdmng::ResetDrawing();
    MyCompress::DrawDKLoad(2);
    const qoiText* fz = textAt(L"Fz 0.00/3.20");
    ASSERT_NE(fz, nullptr);
    EXPECT_TRUE(Close(fz->AlignPoint(), gePoint2d(0.0, 200.0)));
    for (const qoiText* t : drawtest::Texts())
        EXPECT_NE(drawtest::Str(t->TextString()).rfind(L"Mx", 0), 0u) << "no Mx line below 0.01";
    const qoiText* my = textAt(L"My -2.00/-0.50");
    ASSERT_NE(my, nullptr);
    EXPECT_TRUE(Close(my->AlignPoint(), gePoint2d(6000.0, 200.0 + h + 50.0)));
}

}  // namespace
