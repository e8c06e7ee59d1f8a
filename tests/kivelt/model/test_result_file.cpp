// The project's result file: every example converted, saved, read back into
// a model object of its own and saved again byte for byte; the read-back
// model against the converted one; hand-built files of the early layouts and
// of the storey record's version gates; every truncation of a small file; a
// host model changed after saving; the calculation-state word and its patch;
// the height rules.
#include <GoxData/builder.h>
#include <GoxData/goxProjectInfo.h>
#include <RUVCad.h>
#include <RUVCad/standin.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtPM2QTWall.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtTower.h>
#include <kivelt/qtUserSet.h>
#include <kivelt/qtWall2JGType.h>
#include <kivelt/qtJGType.h>
#include <kivelt/qtVersion.h>
#include <ruvSPara/standin.h>
#include <ruvSPre.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "test_project_fixture.h"

namespace {

using projecttest::ProjectHost;
using testsupport::ReadBytes;
using testsupport::WriteBytes;
using Bytes = std::vector<unsigned char>;

const std::wstring kMsgReadError = L"读取砌体计算结果文件出错。\n";
const std::wstring kMsgNewer = L"砌体计算结果文件比当前程序版本更新，无法打开。\n";
const std::wstring kMsgNotFound = L"未找到砌体计算结果文件。\n";
const std::wstring kMsgEmpty = L"砌体计算结果文件中无数据。\n";
const std::wstring kMsgNotCalced = L"模型已经修改，请计算后再保存结果。\n";
const std::wstring kMsgSaveFailed = L"砌体计算结果文件无法打开，保存失败。\n";

// A file written field by field, little-endian as the archive writes.
struct FileWriter {
    Bytes b;
    template <class T>
    FileWriter& Put(T v) {
        unsigned char raw[sizeof v];
        std::memcpy(raw, &v, sizeof v);
        b.insert(b.end(), raw, raw + sizeof v);
        return *this;
    }
    FileWriter& I(int v) { return Put(v); }
    FileWriter& D(double v) { return Put(v); }
    FileWriter& Version(const qtVersion& v) {
        for (int i = 0; i < 5; ++i)
            Put(static_cast<unsigned>(v.GetAt(i)));
        return *this;
    }
    // One tower block of the storey record: ID, the twelve values, the
    // mortar flag, the six grades, the added weight when the layout has it.
    FileWriter& TowerBlock(int towerID, double height, bool addedWeight, double added) {
        I(towerID).D(height);
        for (int i = 0; i < 11; ++i)
            D(10.0 + i);
        I(1);
        for (int i = 0; i < 6; ++i)
            D(5.0 + i);
        if (addedWeight)
            D(added);
        return *this;
    }
    // A storey record without members, tables, ratios or appraisal values.
    FileWriter& Storey(const qtVersion& v, int id, int towerCount = 0, double height = 3000.0) {
        I(id).I(id).I(towerCount);
        for (int t = 0; t < towerCount; ++t)
            TowerBlock(t, height, v.CompareTo(kVer2016_130) != COMPARE_LESS, 7.5);
        I(0);  // wall-direction tables
        I(0);  // reserved int
        for (int i = 0; i < 7; ++i)
            I(0);  // member lists
        I(0);      // ratios
        I(0);      // reserved int
        if (v.CompareTo(kVer2015_1225) != COMPARE_LESS) {
            D(0.0);
            for (int i = 0; i < 7; ++i)
                I(0);
        }
        for (int i = 0; i < 20; ++i)
            I(0);
        for (int i = 0; i < 20; ++i)
            D(0.0);
        return *this;
    }
    // The top level with `storeys` empty storey records.
    FileWriter& Model(const qtVersion& v, int storeys, int word = 1, int towersInStorey = 0) {
        Version(v);
        if (v.CompareTo(kVerLayout5) == COMPARE_GREATER)
            I(word);
        if (v.CompareTo(kVerLayout6) == COMPARE_GREATER)
            I(1);
        if (v.CompareTo(kVerLayout9) != COMPARE_LESS)
            I(0);  // no rebar groups
        I(0).I(0);
        I(0);  // towers
        I(storeys);
        for (int i = 0; i < storeys; ++i)
            Storey(v, i, towersInStorey);
        if (v.CompareTo(kVerLayout3) != COMPARE_LESS)
            I(0);  // tower-on-tower trees
        return *this;
    }
};

// Two models equal field by field: counts, IDs, per-tower values, tables,
// and every wall's geometry, loads and stiffness; and the read-back model's
// references lie in its own lists.
void ExpectSameModel(qtGlobalData& a, qtGlobalData& b) {
    EXPECT_EQ(a.GetCalcState(), b.GetCalcState());
    EXPECT_EQ(a.BHaveConcreteMember(), b.BHaveConcreteMember());
    ASSERT_EQ(a.GetColBarGroup().size(), b.GetColBarGroup().size());
    for (size_t i = 0; i < a.GetColBarGroup().size(); ++i)
        EXPECT_EQ(a.GetColBarGroup()[i].GetListString(), b.GetColBarGroup()[i].GetListString());
    ASSERT_EQ(a.GetTowerVector()->size(), b.GetTowerVector()->size());
    for (size_t t = 0; t < a.GetTowerVector()->size(); ++t) {
        const qtTower& ta = (*a.GetTowerVector())[t];
        const qtTower& tb = (*b.GetTowerVector())[t];
        EXPECT_EQ(ta.GetID(), tb.GetID());
        EXPECT_EQ(ta.GetStructType(), tb.GetStructType());
        EXPECT_EQ(ta.GetLevelBottom(), tb.GetLevelBottom());
    }
    ASSERT_EQ(a.GetTowIDParas().size(), b.GetTowIDParas().size());
    ASSERT_EQ(a.GetFloorNum(), b.GetFloorNum());
    for (int i = 0; i < a.GetFloorNum(); ++i) {
        SCOPED_TRACE("storey " + std::to_string(i));
        qtFloor& fa = (*a.GetFloorVector())[static_cast<size_t>(i)];
        qtFloor& fb = (*b.GetFloorVector())[static_cast<size_t>(i)];
        EXPECT_EQ(fa.GetID(), fb.GetID());
        EXPECT_EQ(fa.GetIndex(), fb.GetIndex());
        EXPECT_EQ(fb.GetGoxModelFloor(), goxProjectInfo::FloorAt(fb.GetID()));
        EXPECT_EQ(fb.GetDataOwner(), &b);
        ASSERT_EQ(fa.GetTowerIDs(), fb.GetTowerIDs());
        for (int t : fa.GetTowerIDs()) {
            EXPECT_EQ(fa.GetHeight(t), fb.GetHeight(t));
            EXPECT_EQ(fa.GetWallWeight(t), fb.GetWallWeight(t));
            EXPECT_EQ(fa.GetDeadLoad(t), fb.GetDeadLoad(t));
            EXPECT_EQ(fa.GetLiveLoad(t), fb.GetLiveLoad(t));
            EXPECT_EQ(fa.GetAddWeight(t), fb.GetAddWeight(t));
            EXPECT_EQ(fa.GetGe(t), fb.GetGe(t));
            EXPECT_EQ(fa.GetNotMixMor(t), fb.GetNotMixMor(t));
            EXPECT_EQ(fa.GetMatGradeM(t), fb.GetMatGradeM(t));
            EXPECT_EQ(fa.GetMatGradeMu(t), fb.GetMatGradeMu(t));
            std::vector<__WallAngArea> ra, rb;
            fa.GetWallAngAreaVector(t, ra);
            fb.GetWallAngAreaVector(t, rb);
            ASSERT_EQ(ra.size(), rb.size());
            for (size_t k = 0; k < ra.size(); ++k) {
                EXPECT_EQ(ra[k].m_dAngle, rb[k].m_dAngle);
                EXPECT_EQ(ra[k].m_dArea, rb[k].m_dArea);
                EXPECT_EQ(ra[k].m_dStiff, rb[k].m_dStiff);
            }
        }
        const std::vector<qtBigWall>& ba = *fa.GetBigWallVector();
        std::vector<qtBigWall>& bb = *fb.GetBigWallVector();
        ASSERT_EQ(ba.size(), bb.size());
        for (size_t k = 0; k < ba.size(); ++k) {
            EXPECT_EQ(ba[k].GetID(), bb[k].GetID());
            EXPECT_EQ(ba[k].GetLength(), bb[k].GetLength());
            EXPECT_EQ(ba[k].GetDeadLoad(), bb[k].GetDeadLoad());
            EXPECT_EQ(ba[k].GetTowerID(), bb[k].GetTowerID());
            EXPECT_TRUE(ba[k].GetStartPt().IsEqualTo(bb[k].GetStartPt()));
            EXPECT_TRUE(ba[k].GetEndPt().IsEqualTo(bb[k].GetEndPt()));
            EXPECT_EQ(bb[k].GetCntWallPtr(), fb.GetGoxModelFloor()->CntWallAt(bb[k].GetID()));
            ASSERT_EQ(ba[k].GetSmallVec()->size(), bb[k].GetSmallVec()->size());
            EXPECT_EQ(fb.GetBigWall(bb[k].GetID()), &bb[k]);
        }
        const std::vector<qtSmallWall>& sa = *fa.GetSmallWallVector();
        std::vector<qtSmallWall>& sb = *fb.GetSmallWallVector();
        ASSERT_EQ(sa.size(), sb.size());
        for (size_t k = 0; k < sa.size(); ++k) {
            EXPECT_EQ(sa[k].GetID(), sb[k].GetID());
            EXPECT_EQ(sa[k].GetLength(), sb[k].GetLength());
            EXPECT_EQ(sa[k].GetThick(), sb[k].GetThick());
            EXPECT_EQ(sa[k].GetDeadLoad(), sb[k].GetDeadLoad());
            EXPECT_EQ(sa[k].GetLiveLoad(), sb[k].GetLiveLoad());
            EXPECT_EQ(sa[k].GetWallWeight(), sb[k].GetWallWeight());
            EXPECT_EQ(sa[k].GetStiffness(), sb[k].GetStiffness());
            EXPECT_EQ(sa[k].GetBigWallID(), sb[k].GetBigWallID());
            EXPECT_TRUE(sa[k].GetStartPt().IsEqualTo(sb[k].GetStartPt()));
            EXPECT_EQ(fb.GetSmallWall(static_cast<int>(k)), &sb[k]);
            // The owner big wall is the read storey's own.
            const qtBigWall* owner = sb[k].GetBigWall();
            ASSERT_NE(owner, nullptr);
            EXPECT_TRUE(owner >= bb.data() && owner < bb.data() + bb.size());
        }
        const std::vector<qtPM2QTWall>& la = *fa.GetPM2QTWallVector();
        std::vector<qtPM2QTWall>& lb = *fb.GetPM2QTWallVector();
        ASSERT_EQ(la.size(), lb.size());
        for (size_t k = 0; k < la.size(); ++k) {
            EXPECT_EQ(la[k].GetFractions(), lb[k].GetFractions());
            ASSERT_EQ(la[k].GetSmlWallVec()->size(), lb[k].GetSmlWallVec()->size());
            for (const qtSmallWall* w : *lb[k].GetSmlWallVec())
                EXPECT_TRUE(w >= sb.data() && w < sb.data() + sb.size());
            EXPECT_EQ(la[k].GetBigWall() ? la[k].GetBigWall()->GetID() : -1,
                      lb[k].GetBigWall() ? lb[k].GetBigWall()->GetID() : -1);
        }
        std::vector<qtNode>& na = *fa.GetNodeVector();
        std::vector<qtNode>& nb = *fb.GetNodeVector();
        ASSERT_EQ(na.size(), nb.size());
        for (size_t k = 0; k < na.size(); ++k) {
            EXPECT_EQ(na[k].GetShares(), nb[k].GetShares());
            ASSERT_EQ(na[k].GetSmallWalls().size(), nb[k].GetSmallWalls().size());
            for (size_t m = 0; m < na[k].GetSmallWalls().size(); ++m) {
                const qtSmallWall* w = nb[k].GetSmallWalls()[m];
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w, &sb[static_cast<size_t>(na[k].GetSmallWalls()[m]->GetID())]);
            }
            EXPECT_EQ(nb[k].GetGoxJoint(), fb.GetGoxModelFloor()->JointMainAt(nb[k].GetID()));
        }
        ASSERT_EQ(fa.GetColNum(), fb.GetColNum());
        for (size_t k = 0; k < fa.GetColNum(); ++k) {
            const qtCol* ca = fa.GetColAt(static_cast<int>(k));
            const qtCol* cb = fb.GetColAt(static_cast<int>(k));
            EXPECT_EQ(ca->GetBarID(), cb->GetBarID());
            ASSERT_NE(cb->GetNode(), nullptr);
            EXPECT_EQ(cb->GetNode(), &nb[static_cast<size_t>(ca->GetNode()->GetID())]);
            EXPECT_EQ(cb->GetNode()->GetCol(), cb);
        }
        EXPECT_EQ(fa.GetLocPressVector()->size(), fb.GetLocPressVector()->size());
        EXPECT_EQ(fa.BHaveQLWallSeismRatios(), fb.BHaveQLWallSeismRatios());
    }
}

// ---------------------------------------------------------------- fixture

class ResultFile : public ProjectHost {
protected:
    void TearDown() override {
        read.reset();
        ProjectHost::TearDown();
    }

    // A builder model installed as the host project, with its parameters,
    // module state and tower information.
    void Install(GoxData::ModelBuilder& b) {
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
        std::filesystem::remove(dir / "Spara.par");
        ASSERT_TRUE(ruvspara::Open(dir / "Spara.par", {}, &error)) << error;
        ASSERT_TRUE(ruvcad::OpenProject(dir.Path(), &error)) << error;
        ASSERT_EQ(StructureTowerInfo::AutoGenExport(), 0);
    }

    // Storeys of two walls (one with a window) meeting at a column.
    void SmallHost(int walls = 2, int storeys = 2) {
        GoxData::ModelBuilder b(L"small");
        const int a = b.Joint(0, 0), c = b.Joint(3600, 0), d = b.Joint(3600, 3000);
        b.Wall(a, c, 240).Window(900, 1500);
        if (walls >= 2)
            b.Wall(c, d, 240);
        b.Column(c, 240, 240).Constructional();
        b.Storeys(storeys, 0, 3000);
        Install(b);
    }

    // Converts the host model and marks it calculated, with loads and
    // stiffnesses on its small walls that depend on their position.
    void ConvertAndCalc() {
        ASSERT_EQ(Global().SetProjectInfo(1), 1);
        Global().CoverDataFromGox();
        ASSERT_EQ(ruvSetModuleDataState(1000), 0);
        Global().SetCalced(0, 1);
        for (qtFloor& f : *Global().GetFloorVector()) {
            int k = 0;
            for (qtSmallWall& w : *f.GetSmallWallVector()) {
                w.AddDeadLoad(10.0 + k + 0.125 * f.GetID());
                w.AddLiveLoad(2.5 + k);
                w.SetStiffness(1.0e5 + k);
                ++k;
            }
            for (int t : f.GetTowerIDs())
                f.SetDeadLoad(t, 100.0 + f.GetID());
        }
    }

    CString PathOf(const std::string& name) const { return CString(dir.WinPath(name).c_str()); }

    // A model object that reads files, with this project's settings.
    qtGlobalData& Reader() {
        read = std::make_unique<qtGlobalData>();
        read->InitData();
        read->SetProject(Global().GetConstProject());
        return *read;
    }

    bool Printed(const std::wstring& text) const {
        const auto& p = console.Prints();
        return std::find(p.begin(), p.end(), text) != p.end();
    }

    std::unique_ptr<qtGlobalData> read;
};

// ---------------------------------------------------------------- the examples round trip

TEST_F(ResultFile, EachExampleSavedReadAndSavedAgainIsTheSameFile) {
    for (const char* example : {"brick-residence", "two-towers", "bottom-frame"}) {
        SCOPED_TRACE(example);
        OpenExample(example);
        ConvertAndCalc();
        ASSERT_GT(Global().GetFloorNum(), 0);
        EXPECT_EQ(Global().IsKiveltEqu2Model(), 1);

        ASSERT_EQ(Global().SaveResultToFile(PathOf("first.qt")), 1);
        ASSERT_EQ(Global().SaveResultToFile(PathOf("twice.qt")), 1);
        const Bytes first = ReadBytes(dir / "first.qt");
        EXPECT_EQ(first, ReadBytes(dir / "twice.qt"));  // nothing depends on addresses or the clock
        EXPECT_FALSE(std::filesystem::exists(dir / "first.qt.tmp"));

        qtGlobalData& back = Reader();
        ASSERT_EQ(back.ReadResultFromFile(PathOf("first.qt")), 1);
        EXPECT_EQ(qtGlobalData::GetPtrWhenReadFile(), nullptr);
        EXPECT_EQ(back.IsKiveltEqu2Model(), 1);
        EXPECT_EQ(back.IsQTEquModel_Load(), 1);
        EXPECT_EQ(qtGlobalData::GetFileVersion(), qtGlobalData::gVersionNo);
        ExpectSameModel(Global(), back);
        // The towers hold the read model's own storeys.
        for (qtTower& t : *back.GetTowerVector()) {
            EXPECT_NE(t.GetBottomFloor(), nullptr);
            EXPECT_EQ(t.GetDataOwner(), &back);
        }
        EXPECT_EQ((*back.GetFloorVector())[0].IsBottomFloor(), 1);

        ASSERT_EQ(back.SaveResultToFile(PathOf("second.qt")), 1);
        EXPECT_EQ(first, ReadBytes(dir / "second.qt"));

        // Read over a model that already holds one: the same result.
        ASSERT_EQ(back.ReadResultFromFile(PathOf("second.qt")), 1);
        ExpectSameModel(Global(), back);
        read.reset();
        ProjectHost::TearDown();
        ProjectHost::SetUp();
    }
}

// ---------------------------------------------------------------- damaged files

TEST_F(ResultFile, EveryTruncationFailsAndLeavesTheModelAsItWas) {
    SmallHost(2, 1);
    ConvertAndCalc();
    ASSERT_EQ(Global().SaveResultToFile(PathOf("whole.qt")), 1);
    const Bytes whole = ReadBytes(dir / "whole.qt");
    ASSERT_GT(whole.size(), 100u);
    const int equal = Global().IsKiveltEqu2Model();
    const int loadFlag = Global().IsQTEquModel_Load();
    const qtVersion version = qtGlobalData::GetFileVersion();
    // A wall of the model in memory: the same object with the same load
    // after every failed read.
    const qtSmallWall* small0 = &(*(*Global().GetFloorVector())[0].GetSmallWallVector())[0];
    const double dead0 = small0->GetDeadLoad();

    for (size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE("cut to " + std::to_string(n) + " bytes");
        WriteBytes(dir / "cut.qt", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));
        console.Clear();
        ASSERT_EQ(Global().ReadResultFromFile(PathOf("cut.qt")), 0);
        EXPECT_EQ(qtGlobalData::GetPtrWhenReadFile(), nullptr);
        EXPECT_EQ(Global().IsKiveltEqu2Model(), equal);
        EXPECT_EQ(Global().IsQTEquModel_Load(), loadFlag);
        EXPECT_EQ(qtGlobalData::GetFileVersion(), version);
        if (n == 0)
            EXPECT_TRUE(Printed(kMsgEmpty));
        else
            EXPECT_TRUE(Printed(kMsgReadError));
        ASSERT_EQ(Global().GetFloorNum(), 1);
        ASSERT_EQ(small0->GetDeadLoad(), dead0);
        // The model writes exactly the file it wrote before (every few
        // lengths, and around the head and the end).
        if (n % 61 == 0 || n < 32 || n + 32 > whole.size()) {
            ASSERT_EQ(Global().SaveResultToFile(PathOf("again.qt")), 1);
            ASSERT_EQ(ReadBytes(dir / "again.qt"), whole);
        }
    }
    // A byte too many is no longer the file it claims to be.
    Bytes longer = whole;
    longer.push_back(0);
    WriteBytes(dir / "longer.qt", longer);
    EXPECT_EQ(Reader().ReadResultFromFile(PathOf("longer.qt")), 0);
    EXPECT_EQ(read->GetFloorNum(), 0);
}

TEST_F(ResultFile, MissingNewerAndOverLimitFilesAreRefused) {
    SmallHost();
    ConvertAndCalc();
    const int storeys = Global().GetFloorNum();

    console.Clear();
    EXPECT_EQ(Global().ReadResultFromFile(PathOf("none.qt")), 0);
    EXPECT_TRUE(Printed(kMsgNotFound));

    // (2016, 226) and later: refused before the file is read.
    for (const qtVersion& v : {qtVersion(2016, 226), qtVersion(2017, 101), qtVersion(2016, 225, 0, 0, 1)}) {
        FileWriter w;
        w.Model(v, 2);
        WriteBytes(dir / "newer.qt", w.b);
        console.Clear();
        EXPECT_EQ(Global().ReadResultFromFile(PathOf("newer.qt")), 0);
        EXPECT_TRUE(Printed(kMsgNewer));
        EXPECT_FALSE(Printed(kMsgReadError));
        EXPECT_EQ(Global().GetFloorNum(), storeys);
    }
    EXPECT_EQ(Global().CheckFileVersionNewerThanApp(PathOf("newer.qt")), 1);
    EXPECT_EQ(Global().CheckFileVersionNewerThanApp(PathOf("none.qt")), 2);

    // A storey count of 1001, and a negative one.
    for (int count : {1001, -1}) {
        FileWriter w;
        w.Version(qtGlobalData::gVersionNo).I(1).I(0).I(0).I(0).I(0).I(0).I(count);
        WriteBytes(dir / "many.qt", w.b);
        console.Clear();
        EXPECT_EQ(Global().ReadResultFromFile(PathOf("many.qt")), 0);
        EXPECT_TRUE(Printed(kMsgReadError));
        EXPECT_EQ(Global().GetFloorNum(), storeys);
    }
    // A storey named twice.
    FileWriter twice;
    twice.Version(qtGlobalData::gVersionNo).I(1).I(0).I(0).I(0).I(0).I(0).I(2);
    twice.Storey(qtGlobalData::gVersionNo, 0).Storey(qtGlobalData::gVersionNo, 0).I(0);
    WriteBytes(dir / "twice.qt", twice.b);
    EXPECT_EQ(Global().ReadResultFromFile(PathOf("twice.qt")), 0);
    EXPECT_EQ(Global().GetFloorNum(), storeys);
}

// Something that is no file under the result file's name is named with
// what it is: the line used to read "砌体计算结果文件无法打开。" without the
// file or the cause. A FIFO is not waited on.
TEST_F(ResultFile, AFolderFifoOrDeviceInPlaceOfTheFileIsNamedWithWhatItIs) {
    SmallHost();
    ConvertAndCalc();
    const int storeys = Global().GetFloorNum();
    std::filesystem::create_directory(dir / "folder.qt");
    ASSERT_EQ(::mkfifo((dir / "fifo.qt").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/null", dir / "device.qt");
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"folder.qt", L"（同名的是文件夹）。\n"},
        {"fifo.qt", L"（同名的不是普通文件（是设备、管道或套接字））。\n"},
        {"device.qt", L"（同名的不是普通文件（是设备、管道或套接字））。\n"},
    };
    for (const auto& [name, why] : cases) {
        SCOPED_TRACE(name);
        console.Clear();
        EXPECT_EQ(Global().ReadResultFromFile(PathOf(name)), 0);
        EXPECT_TRUE(Printed(L"砌体计算结果文件" + std::wstring(PathOf(name).GetString()) + L"无法打开" + why));
        EXPECT_EQ(Global().GetFloorNum(), storeys);
    }
}

// ---------------------------------------------------------------- early layouts and version gates

TEST_F(ResultFile, EarlyLayoutsReadWithTheirOwnFields) {
    SmallHost();
    struct Case {
        qtVersion version;
        int word;           // the calculation-state word after the read
        int concreteFlag;   // the has-concrete-members flag after the read
        bool trees;         // the file holds the tower-on-tower trees
    };
    const Case cases[] = {
        {qtVersion(1, 0, 0, 0, 2), 0, 0, false},  // before the trees
        {qtVersion(1, 0, 0, 0, 5), 0, 0, true},   // no word yet
        {qtVersion(1, 0, 0, 0, 6), 3, 0, true},   // the word, no concrete flag
        {qtVersion(1, 0, 0, 0, 8), 3, 1, true},   // both, no rebar groups
        {qtVersion(2015, 1220), 3, 1, true},      // no appraisal values in the storeys
        {qtVersion(2016, 120), 3, 1, true},       // tower blocks without added weight
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version.GetAt(0)) + "." + std::to_string(c.version.GetAt(1)) + "." +
                     std::to_string(c.version.GetAt(4)));
        FileWriter w;
        w.Model(c.version, 2, 3, 1);
        EXPECT_EQ(c.trees, c.version.CompareTo(kVerLayout3) != COMPARE_LESS);
        WriteBytes(dir / "old.qt", w.b);
        qtGlobalData& back = Reader();
        ASSERT_EQ(back.ReadResultFromFile(PathOf("old.qt")), 1);
        EXPECT_EQ(back.GetCalcState(), c.word);
        EXPECT_EQ(back.BHaveConcreteMember(), c.concreteFlag);
        // Before (1, 0, 0, 0, 9) the file has no rebar groups: the default
        // group stays. From then on the file's list (here empty) replaces it.
        if (c.version.CompareTo(kVerLayout9) == COMPARE_LESS) {
            ASSERT_EQ(back.GetColBarGroup().size(), 1u);
            EXPECT_EQ(back.GetColBarGroup()[0].GetListString(), qtGlobalData::s_defColBarGroup.GetListString());
        } else {
            EXPECT_TRUE(back.GetColBarGroup().empty());
        }
        ASSERT_EQ(back.GetFloorNum(), 2);
        qtFloor& f = (*back.GetFloorVector())[1];
        EXPECT_EQ(f.GetHeight(0), 3000.0);
        EXPECT_EQ(f.GetMatGradeMu(0), 6.0);
        // The added weight only from (2016, 130) on.
        EXPECT_EQ(f.GetAddWeight(0), 0.0);
        // The stored storeys hold no walls while the host's do.
        EXPECT_EQ(back.IsKiveltEqu2Model(), 0);
    }
    // From (2016, 130) on the tower block carries the added weight.
    FileWriter w;
    w.Model(qtVersion(2016, 130), 2, 1, 1);
    WriteBytes(dir / "new.qt", w.b);
    ASSERT_EQ(Reader().ReadResultFromFile(PathOf("new.qt")), 1);
    EXPECT_EQ((*read->GetFloorVector())[0].GetAddWeight(0), 7.5);
}

TEST_F(ResultFile, StoreyRecordTowerCountLimit) {
    SmallHost();
    const qtVersion v = qtGlobalData::gVersionNo;
    for (int towers : {1000, 1001, -1}) {
        SCOPED_TRACE(towers);
        FileWriter w;
        w.Version(v).I(1).I(0).I(0).I(0).I(0).I(0).I(2);
        w.Storey(v, 0);
        w.I(1).I(1).I(towers);
        const int blocks = std::max(towers, 0);
        for (int t = 0; t < blocks && towers <= 1000; ++t)
            w.TowerBlock(t, 2800.0, true, 0.0);
        // The rest of an empty storey record.
        w.I(0).I(0);
        for (int i = 0; i < 7; ++i)
            w.I(0);
        w.I(0).I(0).D(0.0);
        for (int i = 0; i < 7; ++i)
            w.I(0);
        for (int i = 0; i < 20; ++i)
            w.I(0);
        for (int i = 0; i < 20; ++i)
            w.D(0.0);
        w.I(0);
        WriteBytes(dir / "towers.qt", w.b);
        EXPECT_EQ(Reader().ReadResultFromFile(PathOf("towers.qt")), towers == 1000 ? 1 : 0);
        if (towers == 1000) {
            EXPECT_EQ((*read->GetFloorVector())[1].GetTowerNum(), 1000);
            EXPECT_EQ((*read->GetFloorVector())[1].GetHeight(999), 2800.0);
        }
    }
}

// An empty storey's record, byte for byte.
TEST_F(ResultFile, AnEmptyStoreyRecord) {
    SmallHost();
    qtFloor f;
    f.SetIndex(1);
    CFile file;
    ASSERT_TRUE(file.Open(PathOf("storey.bin"), CFile::modeCreate | CFile::modeReadWrite));
    {
        CArchive ar(&file, CArchive::store);
        ASSERT_EQ(f.SerializeForCreate(ar), 1);
        ar.Close();
    }
    file.Close();
    FileWriter w;
    w.Storey(qtGlobalData::gVersionNo, 1);
    EXPECT_EQ(ReadBytes(dir / "storey.bin"), w.b);
}

// The one-argument form reads into the lists present: a storey count that
// differs from them is refused with its message box.
TEST_F(ResultFile, InPlaceFormRefusesADifferentStoreyCount) {
    SmallHost();
    FileWriter w;
    w.Model(qtGlobalData::gVersionNo, 2);
    WriteBytes(dir / "inplace.qt", w.b);
    CFile file;
    ASSERT_TRUE(file.Open(PathOf("inplace.qt"), CFile::modeRead));
    CArchive ar(&file, CArchive::load);
    qtGlobalData& back = Reader();
    console.Clear();
    EXPECT_EQ(back.Serialize(ar), 0);
    EXPECT_EQ(QuestionTexts(), std::vector<std::wstring>{L"读取砌体结果文件出错。\n"});
    EXPECT_EQ(back.GetFloorNum(), 0);
    ar.Abort();
}

// ---------------------------------------------------------------- host model changed

// The grades of a wall the user set are bounded like in the dialog and the
// settings file (qtInputBounds): both ends of each bound read back, a grade
// beyond (as "SetMat" once stored) marks the record damaged.
TEST_F(ResultFile, UserGradesAtTheEndsOfTheirBoundsReadBackAndBeyondAreRefused) {
    SmallHost();
    ConvertAndCalc();
    std::vector<qtSmallWall>& walls = *(*Global().GetFloorVector())[0].GetSmallWallVector();
    ASSERT_GE(walls.size(), 2u);
    walls[0].SetUserMat(0.0, 0.0);
    walls[1].SetUserMat(20.0, 100.0);
    ASSERT_EQ(Global().SaveResultToFile(PathOf("ends.qt")), 1);
    qtGlobalData& back = Reader();
    ASSERT_EQ(back.ReadResultFromFile(PathOf("ends.qt")), 1);
    const std::vector<qtSmallWall>& read = *(*back.GetFloorVector())[0].GetSmallWallVector();
    ASSERT_EQ(read.size(), walls.size());
    EXPECT_EQ(read[0].IsUserSetMat(), 1);
    EXPECT_EQ(read[0].GetMatGradeM(), 0.0);
    EXPECT_EQ(read[0].GetMatGradeMu(), 0.0);
    EXPECT_EQ(read[1].GetMatGradeM(), 20.0);
    EXPECT_EQ(read[1].GetMatGradeMu(), 100.0);

    for (const auto& [M, MU] : {std::pair{1e9, 15.0}, {7.5, 100.5}, {-0.5, 10.0}}) {
        SCOPED_TRACE(testing::Message() << M << " / " << MU);
        walls[1].SetUserMat(M, MU);
        ASSERT_EQ(Global().SaveResultToFile(PathOf("beyond.qt")), 1);
        EXPECT_EQ(Reader().ReadResultFromFile(PathOf("beyond.qt")), 0);
    }
}

// The values of the records are bounded as a building can have them: plan
// points within 10 km of the origin (the host model's loader's bound),
// forces and weights within 1e7 kN, and numbers everywhere. A file with one
// value beyond is refused whole: the line names the file, the record and
// the field, the file stays on disk as it was and the model reading it
// takes nothing of it.
TEST_F(ResultFile, ValuesNoBuildingCanHaveRefuseTheFile) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::function<void(qtFloor&)> damage;
        std::wstring what;  // the record and field, as the line names them
    };
    auto sw = [](qtFloor& f) -> qtSmallWall& { return (*f.GetSmallWallVector())[1]; };
    auto bw = [](qtFloor& f) -> qtBigWall& { return (*f.GetBigWallVector())[0]; };
    const std::vector<Case> cases = {
        {"wall end 7e123 mm",
         [&](qtFloor& f) { sw(f).SetPoint(sw(f).GetStartPt(), gePoint2d(7e123, 0)); },
         L"第1层第2号小片墙的终点x(mm)应在-10000000～10000000之间（读入为7e+123）"},
        {"wall start 10 km and 1 mm",
         [&](qtFloor& f) { sw(f).SetPoint(gePoint2d(0, -10000001.0), sw(f).GetEntPt()); },
         L"第1层第2号小片墙的起点y(mm)应在-10000000～10000000之间（读入为-1e+07）"},
        {"storey Ge 6e78 kN", [](qtFloor& f) { f.SetGe(f.GetTowerIDs()[0], 6e78); },
         L"第1层第1塔的Ge(kN)应在-10000000～10000000之间（读入为6e+78）"},
        {"storey shear -2e7 kN", [](qtFloor& f) { f.SetShear(f.GetTowerIDs()[0], -2e7); },
         L"第1层第1塔的剪力(kN)应在-10000000～10000000之间（读入为-2e+07）"},
        {"wall axial force infinite", [&](qtFloor& f) { sw(f).SetForceN(inf); },
         L"第1层第2号小片墙的轴力N(kN)应在-10000000～10000000之间（读入为inf）"},
        {"wall Ge no number", [&](qtFloor& f) { sw(f).SetGe(nan); }, L"第1层第2号小片墙的Ge(kN)应在"},
        {"big wall shear 1e9 kN", [&](qtFloor& f) { bw(f).SetShearV(1e9); },
         L"第1层第1号大片墙的剪力V(kN)应在-10000000～10000000之间（读入为1e+09）"},
        {"wall stiffness no number", [&](qtFloor& f) { sw(f).SetStiffness(nan); },
         L"第1层第2号小片墙的计算数据不是有效数值"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallHost();
        ConvertAndCalc();
        c.damage((*Global().GetFloorVector())[0]);
        ASSERT_EQ(Global().SaveResultToFile(PathOf("damaged.qt")), 1);
        const Bytes bytes = ReadBytes(dir / "damaged.qt");
        console.Clear();
        qtGlobalData& back = Reader();
        EXPECT_EQ(back.ReadResultFromFile(PathOf("damaged.qt")), 0);
        EXPECT_TRUE(Printed(kMsgReadError));
        const std::wstring head = L"砌体计算结果文件" + std::wstring(PathOf("damaged.qt").GetString()) + L"中";
        bool said = false;
        for (const auto& p : console.Prints())
            said = said || (p.rfind(head + c.what, 0) == 0 &&
                            p.find(L"，文件未读取（已保留，未作改动）。") != std::wstring::npos);
        EXPECT_TRUE(said);
        EXPECT_EQ(back.GetFloorNum(), 0);
        EXPECT_EQ(ReadBytes(dir / "damaged.qt"), bytes);
        goxProjectInfo::ClearData();
    }

    // The ends of the bounds read back: a wall end 10 km away, Ge 1e7 kN.
    SmallHost();
    ConvertAndCalc();
    qtFloor& f = (*Global().GetFloorVector())[0];
    sw(f).SetPoint(gePoint2d(-1e7, 1e7), gePoint2d(1e7, -1e7));
    f.SetGe(f.GetTowerIDs()[0], 1e7);
    sw(f).SetForceN(-1e7);
    ASSERT_EQ(Global().SaveResultToFile(PathOf("ends.qt")), 1);
    qtGlobalData& back = Reader();
    ASSERT_EQ(back.ReadResultFromFile(PathOf("ends.qt")), 1);
    qtFloor& rf = (*back.GetFloorVector())[0];
    EXPECT_EQ(sw(rf).GetEntPt().x, 1e7);
    EXPECT_EQ(rf.GetGe(rf.GetTowerIDs()[0]), 1e7);
    EXPECT_EQ(sw(rf).GetForceN(), -1e7);
}

TEST_F(ResultFile, AHostModelChangedAfterSavingIsMarkedUnequal) {
    SmallHost(2);
    ConvertAndCalc();
    ASSERT_EQ(Global().SaveResultToFile(PathOf("saved.qt")), 1);
    ASSERT_EQ(Reader().ReadResultFromFile(PathOf("saved.qt")), 1);
    EXPECT_EQ(read->IsKiveltEqu2Model(), 1);

    // The host loses a wall: the stored counts no longer match.
    goxProjectInfo::ClearData();
    SmallHost(1);
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(nullptr), 0);
    Global().SetKiveltEqu2Model(1);
    ASSERT_EQ(Reader().ReadResultFromFile(PathOf("saved.qt")), 1);
    EXPECT_EQ(read->IsKiveltEqu2Model(), 0);
    EXPECT_EQ(read->IsQTEquModel_Load(), 0);
    // The current model's own flags are not touched by reading another one.
    EXPECT_EQ(Global().IsKiveltEqu2Model(), 1);
    EXPECT_EQ(Global().IsQTEquModel_Load(), 1);
    // Read into the current model: marked there.
    ASSERT_EQ(Global().ReadResultFromFile(PathOf("saved.qt")), 1);
    EXPECT_EQ(Global().IsKiveltEqu2Model(), 0);
}

// ---------------------------------------------------------------- saving

TEST_F(ResultFile, SavingRefusedOrFailedKeepsTheOldFile) {
    SmallHost();
    ConvertAndCalc();
    ASSERT_EQ(Global().SaveResultToFile(PathOf("r.qt")), 1);
    const Bytes before = ReadBytes(dir / "r.qt");
    Global().SetNewJYBlock(1);

    // Not calculated, or the host model edited since.
    Global().SetAllCalced(0);
    console.Clear();
    EXPECT_EQ(Global().SaveResultToFile(PathOf("r.qt")), 0);
    EXPECT_EQ(QuestionTexts(), std::vector<std::wstring>{kMsgNotCalced});
    Global().SetCalced(0, 1);
    ASSERT_EQ(ruvSetModuleDataState(999), 0);
    EXPECT_EQ(Global().SaveResultToFile(PathOf("r.qt")), 0);
    ASSERT_EQ(ruvSetModuleDataState(1000), 0);

    // The temporary file cannot be made.
    std::filesystem::create_directory(dir / "r.qt.tmp");
    console.Clear();
    EXPECT_EQ(Global().SaveResultToFile(PathOf("r.qt")), 0);
    EXPECT_EQ(QuestionTexts(), std::vector<std::wstring>{kMsgSaveFailed});
    EXPECT_EQ(ReadBytes(dir / "r.qt"), before);
    EXPECT_EQ(Global().BHaveNewJYBlock(), 1);
    std::filesystem::remove(dir / "r.qt.tmp");

    ASSERT_EQ(Global().SaveResultToFile(PathOf("r.qt")), 1);
    EXPECT_EQ(Global().BHaveNewJYBlock(), 0);
}

// A file the user made read-only is never replaced: the result file, the
// settings file and the placements file each refuse the save with a line
// naming the file, keep their bytes and mode, leave no temporary file and
// report the failure to the caller (0). The settings file is not moved
// aside either when it could not be read.
TEST_F(ResultFile, ReadOnlyFilesAreNotReplaced) {
    SmallHost();
    ConvertAndCalc();
    std::vector<std::vector<qtSWallSet>> walls(1);
    std::vector<qtJGType*> types;
    std::vector<std::vector<qtColSet>> cols;
    std::vector<qtColBarGroup> groups;
    std::vector<qtWall2JGType> recs;
    struct Case {
        const char* file;
        const char* contents;  // the bytes on disk before the save
        std::function<int(const CString&)> save;
        std::wstring box;
    };
    const Case cases[] = {
        {"r.qt", "an older result file",
         [&](const CString& p) { return Global().SaveResultToFile(p); }, kMsgSaveFailed},
        {"qtUserSet.dat", "settings that do not read",
         [&](const CString& p) { return qtUserSet::SaveDataToFile(walls, types, cols, groups, p); },
         L"无法打开用户数据文件，保存失败。\n"},
        {"jgData.jg", "placements of the user",
         [&](const CString& p) { return qtWall2JGType::SaveDataToFile(recs, types, p); },
         L"无法打开加固数据文件，保存失败。\n"},
    };
    namespace fs = std::filesystem;
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = dir / c.file;
        const Bytes before(c.contents, c.contents + std::strlen(c.contents));
        WriteBytes(file, before);
        fs::permissions(file, readOnly);
        console.Clear();
        EXPECT_EQ(c.save(PathOf(c.file)), 0);
        EXPECT_EQ(ReadBytes(file), before);
        EXPECT_EQ(fs::status(file).permissions(), readOnly);
        EXPECT_FALSE(fs::exists(dir / (std::string(c.file) + ".tmp")));
        EXPECT_TRUE(Printed(L"文件" + std::wstring(PathOf(c.file).GetString()) +
                            L"为只读文件，未能保存，原文件保持不变。\n"));
        EXPECT_EQ(QuestionTexts(), std::vector<std::wstring>{c.box});
        // Nothing moved aside, nothing else made.
        size_t entries = 0;
        for (const auto& e : fs::directory_iterator(dir.Path()))
            entries += e.path().filename().string().rfind(c.file, 0) == 0 ? 1 : 0;
        EXPECT_EQ(entries, 1u);
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
        // Writable again, the same save goes through.
        EXPECT_NE(c.save(PathOf(c.file)), 0);
        EXPECT_NE(ReadBytes(file), before);
    }
}

// ---------------------------------------------------------------- calculation state

TEST_F(ResultFile, CalculationStateBits) {
    qtGlobalData& g = Global();
    g.SetAllCalced(0);
    g.SetCalced(0, 0);
    EXPECT_EQ(g.GetCalcState(), 1);
    g.SetCalced(1, 7);
    EXPECT_EQ(g.GetCalcState(), 5);
    g.SetCalced(3, 1);
    g.SetCalced(-1, 1);
    EXPECT_EQ(g.GetCalcState(), 5);
    g.SetCalced(2, 0);
    EXPECT_EQ(g.GetCalcState(), 7);
    g.SetAllCalced(0);
    EXPECT_EQ(g.GetCalcState(), 0);
    g.SetAllCalced(1);
    EXPECT_EQ(g.GetCalcState(), 7);

    // Without a concrete member or a bottom frame those bits are not needed.
    g.SetAllCalced(0);
    g.SetCalced(0, 1);
    g.GetCalc3DPara().m_nHaveConcreteMember = 0;
    EXPECT_EQ(g.IsConMemCalced(), 1);
    EXPECT_EQ(g.IsDKCalced(), 1);
    g.GetCalc3DPara().m_nHaveConcreteMember = 1;
    EXPECT_EQ(g.IsConMemCalced(), 0);
    g.SetCalced(2, 1);
    EXPECT_EQ(g.IsConMemCalced(), 1);
}

TEST_F(ResultFile, ThePatchRewritesOnlyTheWordOfAFileThatHasOne) {
    SmallHost();
    ConvertAndCalc();
    const CString path = Global().GetConstProject().GetProResultFileName();
    ASSERT_GE(path.GetLength(), 3);
    ASSERT_EQ(Global().SaveResultToFile(CString()), 1);
    const std::filesystem::path file = dir / "small.qt";
    ASSERT_TRUE(std::filesystem::exists(file));
    const Bytes before = ReadBytes(file);

    EXPECT_EQ(Global().IsQTCalced(), 1);
    EXPECT_EQ(Global().IsAllCalced(), Global().BHaveConcreteMember() ? 0 : 1);
    Global().SetCalced(2, 1);
    // Before the concrete design the word is not patched.
    EXPECT_EQ(Global().SaveCalc3dFlagToFile(), 0);
    ASSERT_EQ(ruvSetModuleDataState(3500), 0);
    ASSERT_EQ(Global().SaveCalc3dFlagToFile(), 1);
    Bytes after = ReadBytes(file);
    ASSERT_EQ(after.size(), before.size());
    int word = 0;
    std::memcpy(&word, after.data() + 20, 4);
    EXPECT_EQ(word, 3);
    std::memcpy(after.data() + 20, before.data() + 20, 4);
    EXPECT_EQ(after, before);

    // A file of the early layout has no word: it is left alone.
    FileWriter w;
    w.Model(kVerLayout5, 2);
    WriteBytes(file, w.b);
    EXPECT_EQ(Global().SaveCalc3dFlagToFile(), 0);
    EXPECT_EQ(ReadBytes(file), w.b);
    // Nor is a newer program's file.
    FileWriter newer;
    newer.Model(qtVersion(2017, 101), 2);
    WriteBytes(file, newer.b);
    EXPECT_EQ(Global().SaveCalc3dFlagToFile(), 0);
    EXPECT_EQ(ReadBytes(file), newer.b);
}

TEST_F(ResultFile, Calc3DParaByFlag) {
    Global().GetProject().SetProjectPath(L"C:\\p\\");
    Global().SetCalc3DParaByFlag(2);
    EXPECT_EQ(Global().GetConstCalc3DPara().m_nCalc3DFlag, 2);
    EXPECT_EQ(Global().GetConstCalc3DPara().m_strWorkPath, CString(L"C:\\p\\$QT3D\\"));
    Global().SetCalc3DParaByFlag(1);
    EXPECT_EQ(Global().GetConstCalc3DPara().m_strWorkPath, CString(L"C:\\p\\"));
}

// ---------------------------------------------------------------- height rules

TEST_F(ResultFile, StoreyHeightLimits) {
    SmallHost();
    ASSERT_EQ(Global().SetProjectInfo(1), 1);
    Global().CoverDataFromGox();
    ASSERT_EQ(Global().GetFloorNum(), 2);
    qtFloor& f0 = (*Global().GetFloorVector())[0];
    qtFloor& f1 = (*Global().GetFloorVector())[1];
    f0.SetHeight(0, 3601.0);  // on the limit: passes
    f1.SetHeight(0, 3601.5);
    CStringArray messages;
    EXPECT_EQ(Global().CheckFloorHeight(messages), 0);
    ASSERT_EQ(messages.GetSize(), 1);
    EXPECT_EQ(messages[0], CString(L"第1塔第2层高度为3.60m，超过规范限值(3.60m)。\n"));
    f1.SetHeight(0, 3000.0);
    messages.RemoveAll();
    EXPECT_EQ(Global().CheckFloorHeight(messages), 1);
    EXPECT_EQ(messages.GetSize(), 0);
}

TEST_F(ResultFile, TowerHeightLimitsByIntensity) {
    SmallHost();
    ASSERT_EQ(Global().SetProjectInfo(1), 1);
    Global().CoverDataFromGox();
    ASSERT_FALSE(Global().GetTowerVector()->empty());
    const double height = (*Global().GetTowerVector())[0].GetTowH() / 1000.0;
    ASSERT_NEAR(height, 6.0, 1e-9);  // two storeys of 3000 mm
    struct Case {
        int setting;
        int structType;  // 0 masonry, -1 one frame storey under masonry
        double limit;
    };
    // Masonry 21, 21, 21, 18, 15, 12 m; bottom frame 22, 22, 19, 16, 0, 0 m.
    const Case cases[] = {{30201, 0, 21}, {30205, 0, 15}, {30206, 0, 12}, {0, 0, 12},
                          {30203, -1, 19}, {30205, -1, 0}, {30206, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        Global().GetProject().SetSeismIntensity(c.setting);
        Global().GetProject().SetStructType(c.structType);
        ASSERT_EQ(qtGlobalData::IsFrame(), c.structType < 0 ? 1 : 0);
        CStringArray messages;
        const int ok = Global().CheckStructHeight(messages);
        EXPECT_EQ(ok, height > c.limit ? 0 : 1);
        if (!ok) {
            ASSERT_EQ(messages.GetSize(), 1);
            EXPECT_EQ(messages[0], CString(L"塔1总高度为6.00m，超过规范限值(0.00m)。\n"));
        }
        // Both checks always run.
        messages.RemoveAll();
        (*Global().GetFloorVector())[0].SetHeight(0, 5000.0);
        EXPECT_EQ(Global().CheckStruct(messages), 0);
        EXPECT_EQ(messages.GetSize(), ok ? 1 : 2);
        (*Global().GetFloorVector())[0].SetHeight(0, 3000.0);
    }
}

// GB 50011-2010 Table 7.1.2, storeys: brick masonry 7, 7, 7, 6, 5, 4; small
// concrete block masonry 7, 7, 6, 6, 5, 3; bottom frame 7, 7, 6, 5, 0, 0 at
// 6, 7 (0.10g), 7 (0.15g), 8 (0.20g), 8 (0.30g), 9 degrees. Storeys count
// from the base level: with an embedding height of one storey the lowest
// storey is underground. The heights of the same rows follow along.
TEST_F(ResultFile, StoreyCountAndHeightLimitsByIntensityAndKind) {
    SmallHost(2, 7);  // 7 storeys of 3 m: 21 m
    struct Case {
        int setting;
        int type;      // 10111 brick, 10110 block, 10112 one frame storey
        double embed;  // mm
        int storeys;   // counted; the limit of the table
        int limit;
        double heightLimit;  // m; the tower is 21 m high less the embedding
    };
    const Case cases[] = {
        {30201, 10111, 0.0, 7, 7, 21},    {30203, 10111, 0.0, 7, 7, 21},    {30204, 10111, 0.0, 7, 6, 18},
        {30206, 10111, 0.0, 7, 4, 12},    {0, 10111, 0.0, 7, 4, 12},        {30206, 10111, 3000.0, 6, 4, 12},
        {30202, 10110, 0.0, 7, 7, 21},    {30203, 10110, 0.0, 7, 6, 18},    {30206, 10110, 0.0, 7, 3, 9},
        {30202, 10112, 0.0, 7, 7, 22},    {30203, 10112, 0.0, 7, 6, 19},    {30203, 10112, 3000.0, 6, 6, 19},
        {30205, 10112, 0.0, 7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting << " " << c.type << " " << c.embed);
        ruvSetSPara(101, c.type);
        ruvSetSPara(1110, c.type == 10112 ? 1 : 0);
        ruvSetSPara(302, c.setting);
        ruvSetSPara(1111, static_cast<float>(c.embed));
        ASSERT_EQ(ruvSParaSave(), 1);  // the exchange reloads the saved store first
        ASSERT_EQ(Global().SetProjectInfo(0), 1);
        ASSERT_EQ(Global().GetConstProject().GetSeismIntensity(), c.setting);
        ASSERT_EQ(Global().GetConstProject().GetStructType(), c.type);
        Global().CoverDataFromGox();
        ASSERT_EQ(Global().GetFloorNum(), 7);

        CStringArray messages;
        const bool over = c.storeys > c.limit;
        EXPECT_EQ(Global().CheckStructFloorNum(messages), over ? 0 : 1);
        ASSERT_EQ(messages.GetSize(), over ? 1 : 0);
        if (over) {
            CString expected;
            expected.Format(L"塔1层数为%d层，超过规范限值(%d层)。\n", c.storeys, c.limit);
            EXPECT_EQ(messages[0], expected);
        }
        const double height = 21.0 - c.embed / 1000.0;
        messages.RemoveAll();
        EXPECT_EQ(Global().CheckStructHeight(messages), height > c.heightLimit ? 0 : 1);
        Global().ClearData();
    }
}

}  // namespace
