// The appraisal run on the example buildings: the appraisal reports (GBK,
// CR LF), the backup of the run into the appraisal folder with the host's
// own model files, a backup that fails without touching the old one, and
// the "JDCalc" command before and after a first calculation, and a
// strengthening model refused without the existing building's appraisal.
#include <kivelt/qtFloor.h>
#include <kivelt/qtJGType.h>
#include <kivelt/qtSmallWall.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "FileBytes.h"
#include "TolvekFixture.h"

namespace {

using testsupport::ReadByteString;
using testsupport::AllLinesCrLf;

using tolvektest::TolvekHost;
namespace fs = std::filesystem;

const wchar_t* const kDone = L"砌体计算完成。";
const wchar_t* const kNotDone = L"砌体计算未完成。";
const wchar_t* const kNoAppraisal =
    L"未找到砌体计算结果文件JDJG\\JDJG.qt，请先关闭加固模型(1818)对原结构进行鉴定计算。";
const wchar_t* const kUnreadableAppraisal =
    L"砌体计算结果文件JDJG\\JDJG.qt无法读取，请先关闭加固模型(1818)对原结构重新进行鉴定计算。";

std::set<std::string> FolderNames(const fs::path& folder) {
    std::set<std::string> names;
    if (fs::is_directory(folder))
        for (const auto& e : fs::directory_iterator(folder))
            names.insert(e.path().filename().string());
    return names;
}

class AppraisalRun : public TolvekHost {
protected:
    fs::path Folder() const { return dir.Path(); }
    fs::path JDJG() const { return dir.Path() / "JDJG"; }

    // Every storey without appraisal values, and none shown.
    static void ExpectNoAppraisalValues() {
        EXPECT_EQ(Global().IsShowJD(), 0);
        for (qtFloor& f : *Global().GetFloorVector()) {
            EXPECT_TRUE(f.GetJDBeta().empty()) << f.GetIndex();
            EXPECT_TRUE(f.GetJDBetaC().empty()) << f.GetIndex();
            EXPECT_TRUE(f.GetJGEta().empty()) << f.GetIndex();
            EXPECT_TRUE(f.GetJGBetaS().empty()) << f.GetIndex();
            for (const qtSmallWall& w : *f.GetSmallWallVector())
                EXPECT_EQ(w.GetBetaJD(), 0.0);
        }
    }

    // The files of a folder with their bytes.
    static std::map<std::string, std::string> Files(const fs::path& folder) {
        std::map<std::string, std::string> out;
        for (const std::string& name : FolderNames(folder))
            out[name] = ReadByteString(folder / name);
        return out;
    }
};

TEST_F(AppraisalRun, CalcAllWritesTheAppraisalReportsAndBacksUpTheRunWithTheHostFiles) {
    ASSERT_NO_FATAL_FAILURE(OpenInAppraisalMode("brick-residence"));
    console.Clear();
    EXPECT_TRUE(Run(L"CalcAll"));
    EXPECT_FALSE(PrintedPart(L"功能尚未提供"));
    EXPECT_TRUE(Printed(kDone));
    EXPECT_EQ(Global().GetJDJGModelType(), -1);
    EXPECT_TRUE(Global().IsShowJD());

    // "砌体结构的总体信息" in GBK, the title line of the building report.
    const std::string gbkTitle = "\xC6\xF6\xCC\xE5\xBD\xE1\xB9\xB9\xB5\xC4\xD7\xDC\xCC\xE5\xD0\xC5\xCF\xA2";
    const std::string total = ReadByteString(Folder() / "QTTotalJD.out");
    EXPECT_NE(total.find(gbkTitle), std::string::npos);
    EXPECT_NE(total.find("QTTotalJD.out"), std::string::npos);
    EXPECT_TRUE(AllLinesCrLf(total));
    for (int no = 1; no <= 6; ++no) {
        const std::string name = "QTDetailJD" + std::to_string(no) + ".out";
        const std::string detail = ReadByteString(Folder() / name);
        EXPECT_TRUE(AllLinesCrLf(detail)) << name;
        // "第 n 层砌体墙结构鉴定结果" ("鉴定" in GBK: BC F8 B6 A8).
        EXPECT_NE(detail.find("\xBC\xF8\xB6\xA8"), std::string::npos) << name;
        EXPECT_NE(detail.find(name), std::string::npos) << name;
    }
    EXPECT_FALSE(fs::exists(Folder() / "QTDetailJD7.out"));

    std::set<std::string> expected = {"JDJG.qt", "QTTotalJD.out", "qtUserSet.dat"};
    for (int no = 1; no <= 6; ++no)
        expected.insert("QTDetailJD" + std::to_string(no) + ".out");
    // The host's own files, those the project folder holds.
    for (const char* host : {"building.json", "design-parameters.json", "host-state.json"})
        if (fs::exists(Folder() / host))
            expected.insert(host);
    EXPECT_TRUE(expected.count("building.json") && expected.count("design-parameters.json"));
    EXPECT_EQ(FolderNames(JDJG()), expected);
    EXPECT_EQ(ReadByteString(JDJG() / "JDJG.qt"), ReadByteString(ResultFile()));
    EXPECT_EQ(ReadByteString(JDJG() / "building.json"), ReadByteString(Folder() / "building.json"));
    // Nothing staged is left beside it.
    EXPECT_TRUE(FolderNames(Folder() / "JDJG.new").empty());
}

TEST_F(AppraisalRun, JDCalcRunsTheWholeCalculationFirstThenOnlyTheAppraisal) {
    ASSERT_NO_FATAL_FAILURE(OpenInAppraisalMode("brick-residence"));
    console.Clear();
    EXPECT_TRUE(Run(L"JDCalc"));
    EXPECT_TRUE(Printed(kDone));
    EXPECT_TRUE(fs::exists(JDJG() / "JDJG.qt"));
    EXPECT_EQ(Global().GetDrawFlag() & 0xFFF, 9);  // the appraisal drawing

    // The second run: the appraisal step alone, its own progress section,
    // the result saved and backed up again; no masonry reports rewritten.
    fs::remove(JDJG() / "JDJG.qt");
    fs::remove(Folder() / "QTTotal.out");
    console.Clear();
    EXPECT_TRUE(Run(L"JDCalc"));
    EXPECT_FALSE(Printed(kDone));
    EXPECT_TRUE(ProgressShowed(L"砌体二级鉴定计算"));
    EXPECT_FALSE(fs::exists(Folder() / "QTTotal.out"));
    EXPECT_TRUE(fs::exists(JDJG() / "JDJG.qt"));
    EXPECT_FALSE(PrintedPart(L"功能尚未提供"));
    // It ends with its closing line as the first did.
    ASSERT_FALSE(console.Prints().empty());
    EXPECT_EQ(console.Prints().back().rfind(L"计算结束：砌体6层，", 0), 0u)
        << win::ToAnsi(console.Prints().back(), CP_UTF8);
}

TEST_F(AppraisalRun, AFailedCopyLeavesTheOldAppraisalFolderWholeAndFailsTheRun) {
    ASSERT_NO_FATAL_FAILURE(OpenInAppraisalMode("brick-residence"));
    ASSERT_TRUE(Run(L"CalcQT"));
    const std::set<std::string> before = FolderNames(JDJG());
    const std::string oldResult = ReadByteString(JDJG() / "JDJG.qt");
    ASSERT_FALSE(oldResult.empty());
    std::ofstream(JDJG() / "marker.txt") << "old run";

    // A folder where the copy of the building report would go makes that
    // copy fail.
    fs::create_directories(Folder() / "JDJG.new" / "QTTotalJD.out");
    std::ofstream(Folder() / "QTTotalJD.out", std::ios::app) << "x";
    console.Clear();
    EXPECT_FALSE(Run(L"CalcQT"));
    EXPECT_TRUE(PrintedPart(L"无法复制文件"));
    EXPECT_TRUE(PrintedPart(L"QTTotalJD.out"));
    EXPECT_TRUE(Printed(L"鉴定计算结果未能备份。"));
    EXPECT_TRUE(Printed(L"砌体计算未完成。"));
    EXPECT_FALSE(Printed(kDone));

    std::set<std::string> withMarker = before;
    withMarker.insert("marker.txt");
    EXPECT_EQ(FolderNames(JDJG()), withMarker);
    EXPECT_EQ(ReadByteString(JDJG() / "JDJG.qt"), oldResult);

    // Once the copy can be made the folder is replaced whole: the stray
    // file of the old one is gone.
    fs::remove_all(Folder() / "JDJG.new");
    EXPECT_TRUE(Run(L"CalcQT"));
    EXPECT_EQ(FolderNames(JDJG()), before);
}

TEST_F(AppraisalRun, BottomFrameReportsAndBacksUpOnlyTheMasonryStoreys) {
    ASSERT_NO_FATAL_FAILURE(OpenInAppraisalMode("bottom-frame", 2));
    ASSERT_TRUE(Run(L"CalcQT"));
    ASSERT_EQ(Global().GetFloorNum(), 5);
    ASSERT_EQ(Project().GetFramNum(), 2);
    for (int no = 1; no <= 5; ++no) {
        const std::string name = "QTDetailJD" + std::to_string(no) + ".out";
        EXPECT_EQ(fs::exists(Folder() / name), no >= 3) << name;
        EXPECT_EQ(fs::exists(JDJG() / name), no >= 3) << name;
    }
    EXPECT_TRUE(fs::exists(JDJG() / "QTTotalJD.out"));
}

TEST_F(AppraisalRun, AStrengtheningModelKeepsTheAppraisalFolderOfTheExistingBuilding) {
    ASSERT_NO_FATAL_FAILURE(OpenInAppraisalMode("brick-residence"));
    ASSERT_TRUE(Run(L"CalcQT"));
    const std::string appraised = ReadByteString(JDJG() / "JDJG.qt");
    ASSERT_FALSE(appraised.empty());
    const auto names = FolderNames(JDJG());

    ruvspara::Set(1818, 1);  // the strengthening model
    ruvSParaSave();
    LeaveTab();
    EnterTab();
    ASSERT_GT(Global().GetJDJGModelType(), 0);
    console.Clear();
    EXPECT_TRUE(Run(L"CalcQT"));
    EXPECT_FALSE(PrintedPart(L"功能尚未提供"));
    EXPECT_EQ(FolderNames(JDJG()), names);
    EXPECT_EQ(ReadByteString(JDJG() / "JDJG.qt"), appraised);
    // The strengthening model's own appraisal reports are written.
    EXPECT_TRUE(fs::exists(Folder() / "QTTotalJD.out"));

    // "JDCalc" runs the strengthened chain again with its reports, the
    // existing building's folder still untouched.
    fs::remove(Folder() / "QTTotalJD.out");
    fs::remove(Folder() / "QTTotal.out");
    console.Clear();
    EXPECT_TRUE(Run(L"JDCalc"));
    EXPECT_TRUE(fs::exists(Folder() / "QTTotalJD.out"));
    EXPECT_TRUE(fs::exists(Folder() / "QTTotal.out"));
    EXPECT_EQ(FolderNames(JDJG()), names);
    EXPECT_EQ(ReadByteString(JDJG() / "JDJG.qt"), appraised);
    EXPECT_EQ(Global().GetDrawFlag() & 0xFFF, 9);
}

// A strengthening model whose existing building was never appraised (no
// "JDJG\JDJG.qt"): the appraisal is refused with the message naming the
// file and what to run first, the run does not count as completed and the
// command fails. The ordinary results of the strengthened building are
// written (reports and result file, without appraisal blocks); no
// appraisal report, no appraisal value, no backup; the user's settings are
// not touched.
TEST_F(AppraisalRun, AStrengtheningModelWithoutAnAppraisedExistingBuildingIsRefused) {
    OpenExample("brick-residence");
    ruvspara::Set(1801, 1);
    ruvspara::Set(1818, 1);
    ruvSParaSave();
    EnterTab();
    ASSERT_TRUE(Project().IsJDJG());
    console.Clear();
    EXPECT_FALSE(Run(L"CalcQT"));
    EXPECT_EQ(Global().GetJDJGModelType(), 2);
    EXPECT_TRUE(Printed(kNoAppraisal));
    EXPECT_TRUE(Printed(kNotDone));
    EXPECT_FALSE(Printed(kDone));
    // The run's closing line says the masonry run did not finish.
    EXPECT_TRUE(PrintedPart(L"计算结束：砌体计算未完成"));
    // Not the reader's own line, which names no file.
    EXPECT_FALSE(PrintedPart(L"未找到砌体计算结果文件。"));
    ExpectNoAppraisalValues();
    EXPECT_FALSE(fs::exists(Folder() / "QTTotalJD.out"));
    for (int no = 1; no <= 6; ++no)
        EXPECT_FALSE(fs::exists(Folder() / ("QTDetailJD" + std::to_string(no) + ".out"))) << no;
    EXPECT_FALSE(fs::exists(JDJG() / "JDJG.qt"));
    // The ordinary results: the reports (no appraisal block in them, "鉴定"
    // in GBK: BC F8 B6 A8) and the result file.
    const std::string detail = ReadByteString(Folder() / "QTDetail1.out");
    EXPECT_FALSE(detail.empty());
    EXPECT_EQ(detail.find("\xBC\xF8\xB6\xA8"), std::string::npos);
    EXPECT_TRUE(fs::exists(Folder() / "QTTotal.out"));
    EXPECT_TRUE(fs::exists(ResultFile()));

    // The user's placement, saved, is neither lost nor rewritten by a
    // refused run; "JDCalc" is refused the same way and shows no
    // appraisal drawing.
    ASSERT_NO_FATAL_FAILURE(PlaceAType());
    const std::string settings = ReadByteString(Folder() / "qtUserSet.dat");
    ASSERT_FALSE(settings.empty());
    console.Clear();
    EXPECT_FALSE(Run(L"JDCalc"));
    EXPECT_TRUE(Printed(kNoAppraisal));
    EXPECT_TRUE(Printed(kNotDone));
    EXPECT_NE(Global().GetDrawFlag() & 0xFFF, 9);
    ExpectNoAppraisalValues();
    EXPECT_EQ(ReadByteString(Folder() / "qtUserSet.dat"), settings);
    EXPECT_EQ((*Global().GetFloor(0)->GetSmallWallVector())[0].GetJGTypeID(), Global().GetJGType()[0]->GetID());
    EXPECT_FALSE(fs::exists(Folder() / "QTTotalJD.out"));
}

// The existing building appraised, then its result file lost or damaged in
// the appraisal folder: the strengthening run is refused with the message
// for each case, and nothing already saved changes (the appraisal folder,
// the earlier appraisal reports, the user's settings). With the result file
// back, the same commands complete.
TEST_F(AppraisalRun, ALostOrDamagedAppraisalResultRefusesTheStrengtheningAndKeepsWhatWasSaved) {
    ASSERT_NO_FATAL_FAILURE(OpenInAppraisalMode("brick-residence"));
    ASSERT_TRUE(Run(L"CalcQT"));
    ASSERT_NO_FATAL_FAILURE(PlaceAType());
    const std::string appraised = ReadByteString(JDJG() / "JDJG.qt");
    ASSERT_FALSE(appraised.empty());
    ASSERT_NO_FATAL_FAILURE(SwitchToStrengtheningModel());

    const struct {
        const char* what;
        bool present;
        const wchar_t* message;
    } cases[] = {
        {"lost", false, kNoAppraisal},
        {"damaged", true, kUnreadableAppraisal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(JDJG() / "JDJG.qt");
        if (c.present)
            std::ofstream(JDJG() / "JDJG.qt", std::ios::binary) << "not a result file";
        const auto folder = Files(JDJG());
        const std::string total = ReadByteString(Folder() / "QTTotalJD.out");
        const std::string detail = ReadByteString(Folder() / "QTDetailJD1.out");
        const std::string settings = ReadByteString(Folder() / "qtUserSet.dat");
        ASSERT_FALSE(total.empty());
        for (const wchar_t* command : {L"JDCalc", L"CalcQT"}) {
            SCOPED_TRACE(std::string(command[0] == L'J' ? "JDCalc" : "CalcQT"));
            console.Clear();
            EXPECT_FALSE(Run(command));
            EXPECT_TRUE(Printed(c.message));
            EXPECT_TRUE(Printed(kNotDone));
            EXPECT_FALSE(Printed(kDone));
            ExpectNoAppraisalValues();
            EXPECT_EQ(Files(JDJG()), folder);
            EXPECT_EQ(ReadByteString(Folder() / "QTTotalJD.out"), total);
            EXPECT_EQ(ReadByteString(Folder() / "QTDetailJD1.out"), detail);
            EXPECT_EQ(ReadByteString(Folder() / "qtUserSet.dat"), settings);
        }
    }

    // The result file back: the strengthening is appraised again.
    std::ofstream(JDJG() / "JDJG.qt", std::ios::binary | std::ios::trunc) << appraised;
    console.Clear();
    EXPECT_TRUE(Run(L"JDCalc"));
    EXPECT_FALSE(PrintedPart(L"JDJG.qt"));
    EXPECT_EQ(Global().GetDrawFlag() & 0xFFF, 9);
    EXPECT_FALSE(Global().GetFloor(0)->GetJGBetaS().empty());
    console.Clear();
    EXPECT_TRUE(Run(L"CalcQT"));
    EXPECT_TRUE(Printed(kDone));
    EXPECT_EQ(ReadByteString(JDJG() / "JDJG.qt"), appraised);
}

}  // namespace
