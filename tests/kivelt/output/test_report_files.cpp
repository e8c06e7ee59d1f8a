// The report files: their names, the title box and legend as bytes of the
// double-byte code page with CR LF line ends, the guard that keeps values that
// are not numbers out of a report, the writing of a report beside its target
// and into place (a report that cannot be written is reported, returns 0 and
// leaves the old report whole), the debug result file, the appraisal-file
// check, which storeys get a storey report, and the test switches.
#include <Ferrox/standin.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProcShow.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtStdioFileEx.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../model/test_project_fixture.h"
#include "qtReportText.h"
#include "OtherUser.h"
#include "report_test_util.h"

namespace {

using projecttest::ProjectHost;
using reporttest::Gbk;
using reporttest::ReadLines;

class ReportFiles : public ProjectHost {
protected:
    void SetUp() override {
        ProjectHost::SetUp();
        Project().SetProjectPath(CString(dir.WinFolder().c_str()));
        Project().SetProjectName(L"demo");
    }
    void TearDown() override {
        ferrox::SetRecording(false);
        qtProcShow::TotalEnd();
        ProjectHost::TearDown();
    }

    // Writes through `fill` into `name` in the project folder and reads the
    // lines back.
    template <class F>
    reporttest::FileLines WriteAndRead(const std::string& name, F&& fill) {
        qtStdioFileEx file;
        EXPECT_TRUE(file.Open(dir.WinPath(name).c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        fill(file);
        file.Close();
        return ReadLines(dir / name);
    }
};

TEST(ReportNames, ByKindAndStorey) {
    struct Case {
        int kind, n;
        const wchar_t* name;
    };
    const Case cases[] = {
        {1, 0, L"QTTotal.out"},      {2, 3, L"QTDetail3.out"},       {2, 10, L"QTDetail10.out"},
        {3, 7, L"QTTotalJD.out"},    {4, 12, L"QTDetailJD12.out"},   {5, 1, L""},
        {0, 1, L""},                 {-1, 1, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(qtGlobalData::GetFileName(c.kind, c.n).GetString()), c.name) << c.kind << " " << c.n;
}

TEST_F(ReportFiles, PathIsProjectFolderAndName) {
    EXPECT_EQ(std::wstring(Global().GetFilePathName(2, 3).GetString()), dir.WinFolder() + L"QTDetail3.out");
    // Any other kind names the bare folder, which is never opened as a report.
    EXPECT_EQ(std::wstring(Global().GetFilePathName(9, 3).GetString()), dir.WinFolder());
}

// The title box: 75 columns between its borders, the storey line and the
// file name by kind; wider numbers and names push the right border out.
TEST_F(ReportFiles, TitleBoxBytes) {
    struct Case {
        int kind, n;
        size_t lines;          // including the two blank lines at the end
        size_t storeyLine;     // index of the storey line, 0 when none
        size_t storeyWidth;    // its bytes
        size_t nameWidth;      // bytes of the file-name line
    };
    const Case cases[] = {
        {1, 0, 11, 0, 0, 75},    // building report
        {2, 3, 12, 4, 75, 75},   // storey report, one digit
        {2, 10, 12, 4, 76, 75},  // two digits: one column out; "QTDetail10.out" fills its field
        {4, 12, 11, 3, 76, 77},  // appraisal storey report: a 16-character name
    };
    for (const Case& c : cases) {
        const auto f = WriteAndRead("title.out", [&](qtStdioFileEx& file) { Global().OutputFileTitle(file, c.kind, c.n); });
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " storey " << c.n);
        EXPECT_FALSE(f.bareLineFeed);
        ASSERT_EQ(f.bytes.size(), c.lines);
        EXPECT_EQ(f.bytes.front(), std::string(75, '*'));
        EXPECT_EQ(f.bytes[f.bytes.size() - 3], std::string(75, '*'));
        EXPECT_EQ(f.bytes[f.bytes.size() - 2], "");
        EXPECT_EQ(f.bytes.back(), "");
        const size_t nameLine = f.bytes.size() - 7;
        EXPECT_EQ(f.bytes[nameLine].size(), c.nameWidth);
        EXPECT_NE(f.bytes[nameLine].find(Gbk(L"文件名: ")), std::string::npos);
        for (size_t i = 0; i + 2 < f.bytes.size(); ++i) {
            if (i != nameLine && (c.storeyLine == 0 || i != c.storeyLine)) {
                EXPECT_EQ(f.bytes[i].size(), 75u) << "line " << i;
            }
        }
        if (c.storeyLine) {
            EXPECT_EQ(f.bytes[c.storeyLine].size(), c.storeyWidth);
        }
    }
    // The storey report's two heading lines, byte for byte.
    const auto f = WriteAndRead("title.out", [&](qtStdioFileEx& file) { Global().OutputFileTitle(file, 2, 3); });
    ASSERT_GE(f.bytes.size(), 6u);
    EXPECT_EQ(f.bytes[3], Gbk(L"|                          砌体结构的详细信息                             |"));
    EXPECT_EQ(f.bytes[4], Gbk(L"|                      第 3 层砌体墙结构计算结果                          |"));
    EXPECT_EQ(f.bytes[5], Gbk(L"|                          文件名:  QTDetail3.out                         |"));
}

// The project's name in the title box: in its field before the designer's
// label, or on a line of its own when longer than the field's 20 columns,
// the box staying 75 columns wide.
TEST_F(ReportFiles, TitleBoxNamesTheProject) {
    struct Case {
        const wchar_t* name;
        std::vector<const wchar_t*> lines;  // from the name's line on
    };
    const wchar_t* const designer = L"|                               设计人 :                                  |";
    const Case cases[] = {
        {L"", {L"|工程名称 :                     设计人 :                                  |"}},
        {L"demo", {L"|工程名称 : demo                设计人 :                                  |"}},
        {L"砖混住宅楼", {L"|工程名称 : 砖混住宅楼          设计人 :                                  |"}},
        {L"abcdefghijklmnopqrst", {L"|工程名称 : abcdefghijklmnopqrst设计人 :                                  |"}},
        {L"Brick residence, two units, six storeys",
         {L"|工程名称 : Brick residence, two units, six storeys                       |", designer}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(Gbk(c.name)));
        Project().SetProjectName(c.name);
        const auto f = WriteAndRead("title.out", [&](qtStdioFileEx& file) { Global().OutputFileTitle(file, 1, 0); });
        ASSERT_EQ(f.bytes.size(), 10u + c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(f.bytes[6 + i], Gbk(c.lines[i]));
            EXPECT_EQ(f.bytes[6 + i].size(), 75u);
        }
        EXPECT_EQ(f.bytes[6 + c.lines.size()],
                  Gbk(L"|工程代号 :                     校核人 :                  日期:           |"));
    }
}

// The legend: every framed line 75 bytes, the entries laid out in their
// columns, the section headings filled with dashes to 46 columns. Each
// symbol of a section is told once, with the unit its blocks print: the
// compression block prints fc and fy in MPa and Rn/N, the local
// compression No in kN. The small walls' K of the formula route (each one's
// part of its big wall's K, by which the big wall's shear is shared; three
// lines, in place of the relative K the line used to print) is told only
// under that route, and WAs names the bar grade the walls take (HRB335
// without a storey, as the capacity takes it).
TEST_F(ReportFiles, LegendBytes) {
    auto framed = [](const std::wstring& content) {
        std::string s = "     *" + Gbk(content);
        s.resize(74, ' ');
        return s + "*";
    };
    for (const int method : {111201, 111202}) {
        SCOPED_TRACE(method);
        Project().SetCalcWallStiffByFinite(method == 111201);
        const auto f =
            WriteAndRead("legend.out", [&](qtStdioFileEx& file) { Global().OutputQTDetailExplain(file); });
        EXPECT_FALSE(f.bareLineFeed);
        // blank, stars, empty, title, empty, 6 + 15 (18 with the small
        // walls' K) + 18 + 9 + 23 entries and continuations, 4 headings,
        // stars, blank.
        const size_t k = method == 111202 ? 3 : 0;
        ASSERT_EQ(f.bytes.size(), 82u + k);
        EXPECT_EQ(f.bytes.front(), "");
        EXPECT_EQ(f.bytes.back(), "");
        EXPECT_EQ(f.bytes[1], "     " + std::string(70, '*'));
        EXPECT_EQ(f.bytes[80 + k], f.bytes[1]);
        for (size_t i = 1; i + 1 < f.bytes.size(); ++i) {
            EXPECT_EQ(f.bytes[i].size(), 75u) << "line " << i << ": " << f.bytes[i];
            if (i >= 2 && i <= 79 + k) {
                EXPECT_EQ(f.bytes[i].substr(0, 6), "     *");
                EXPECT_EQ(f.bytes[i].back(), '*');
            }
        }
        EXPECT_EQ(f.bytes[3], framed(L"          符号说明："));
        EXPECT_EQ(f.bytes[5], framed(L"  BW,SW       --- 大片墙编号、小片墙编号"));
        EXPECT_EQ(f.bytes[11], framed(L"  抗震计算中" + std::wstring(36, L'-')));
        EXPECT_EQ(f.bytes[14], framed(L"  γRe        --- 承载力抗震调整系数"));
        EXPECT_EQ(f.bytes[22], framed(L"  K,V_Ratio   --- 墙刚度(KN/m)、大片墙剪力占层剪力的百分比"));
        if (k) {
            EXPECT_EQ(f.bytes[23], framed(L"  K(小片墙)   --- 小片墙在所在大片墙刚度K中所占的部分(KN/m)，"));
            EXPECT_EQ(f.bytes[24], framed(std::wstring(18, L' ') + L"大片墙的地震剪力按此分到各小片墙："));
            EXPECT_EQ(f.bytes[25], framed(std::wstring(18, L' ') + L"V小片墙 = V大片墙 × K小片墙 / K大片墙"));
        }
        EXPECT_EQ(f.bytes[23 + k], framed(L"  Rv          --- 墙体的抗震抗剪承载力(kN)"));
        EXPECT_EQ(f.bytes[24 + k], framed(L"  WAs         --- 墙体水平钢筋面积(HRB335)(抗震验算未过时输出)(mm2)"));
        EXPECT_EQ(f.bytes[29 + k], framed(L"  φ          --- 无筋砌体时为高厚比对轴心受压构件承载力的影响系数"));
        EXPECT_EQ(f.bytes[30 + k], framed(std::wstring(18, L' ') + L"组合墙时为组合墙稳定系数"));
        EXPECT_EQ(f.bytes[33 + k], framed(L"  fc          --- 构造柱砼轴心抗压强度设计值(MPa)"));
        EXPECT_EQ(f.bytes[34 + k], framed(L"  fy          --- 构造柱纵向钢筋抗拉强度设计值(MPa)"));
        EXPECT_EQ(f.bytes[35 + k], framed(L"  Ac          --- 墙中所有构造柱截面面积(mm2)"));
        EXPECT_EQ(f.bytes[45 + k], framed(L"  Rn/N        --- 抗压抗力效应比(Rn/N >= 1表示受压验算通过)"));
        EXPECT_EQ(f.bytes[46 + k], framed(L"  高厚比计算中" + std::wstring(34, L'-')));
        EXPECT_EQ(f.bytes[56 + k], framed(L"  局部受压计算中" + std::wstring(32, L'-')));
        EXPECT_EQ(f.bytes[71 + k], framed(L"  No          --- 上部荷载产生的轴力(kN)"));
        EXPECT_EQ(f.bytes[79 + k], framed(L"  R           --- 局部受压抗力值(kN)"));
    }
}

TEST(ReportGuard, NonNumbersBecomeMarkersInTheirColumns) {
    struct Case {
        const wchar_t* in;
        const wchar_t* out;
    };
    const Case cases[] = {
        {L"V     (KN) =            nan\n", L"V     (KN) =             --\n"},
        {L"Rv/V       =           -nan\n", L"Rv/V       =             --\n"},
        {L"K =          inf  x = -inf\n", L"K =           --  x =   --\n"},
        {L"NAN INF", L" --  --"},
        // Words that only hold the letters are left alone.
        {L"Information nanometre ninf", L"Information nanometre ninf"},
        {L"σo  (MPa) =         0.12\n", L"σo  (MPa) =         0.12\n"},
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(qtreport::SafeLine(c.in).GetString()), c.out) << c.in;
    // At every place in a line (the scan takes the line 16 characters at a
    // time), after digits that hold no "n".
    for (size_t at = 0; at < 40; ++at) {
        for (const wchar_t* word : {L"nan", L"INF"}) {
            const std::wstring digits(at, L'7');
            const std::wstring in = digits + L" " + word + L" 1.25\n";
            EXPECT_EQ(std::wstring(qtreport::SafeLine(in.c_str()).GetString()), digits + L"  -- 1.25\n") << at;
        }
    }
}

TEST(ReportGuard, ResistanceAtLeastEffect) {
    struct Case {
        double r, s;
        bool pass;
    };
    const Case cases[] = {
        {130.0, 130.0, true},        // equal
        {129.9995, 130.0, true},     // below by less than the length tolerance 0.001
        {129.998, 130.0, false},     // below by more
        {131.0, 130.0, true},
        {0.0, 0.0, true},
        {std::nan(""), 1.0, false},  // no result never passes
        {1.0, std::nan(""), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtreport::IsNotLess(c.r, c.s), c.pass) << c.r << " >= " << c.s;
}

TEST_F(ReportFiles, ReportIsWrittenWholeAndMovedIntoPlace) {
    const CString path(dir.WinPath("QTTotal.out").c_str());
    ASSERT_EQ(qtreport::WriteReportFile(path, [](qtStdioFileEx& f) { f.WriteString(L"一\n二\n"); }), 1);
    const auto f = ReadLines(dir / "QTTotal.out");
    EXPECT_EQ(f.bytes, (std::vector<std::string>{Gbk(L"一"), Gbk(L"二")}));
    EXPECT_FALSE(f.bareLineFeed);
    EXPECT_FALSE(std::filesystem::exists(dir / "QTTotal.out.tmp"));
    EXPECT_TRUE(console.Questions().empty());
}

// A report written through to its file in blocks has the bytes of the same
// lines gathered in a list and written with WriteLines: lines given through
// AddLine and lines put into the list directly keep their order, printed
// non-numbers become markers once, a line ends at an embedded NUL, and a
// report far longer than one block (over 256 KiB of text) is whole.
TEST_F(ReportFiles, WritingThroughInBlocksHasTheListsBytes) {
    auto fill = [](CStringArray& lines, qtStdioFileEx* file) {
        CString line;
        for (int i = 0; i < 6000; ++i) {
            line.Format(L"    第%4d 行 X1 (mm) = %12.2f  info %s\n", i, i * 0.125, (i % 7 == 0) ? L"-nan" : L"ok");
            qtreport::AddLine(lines, line);
            if (i % 5 == 0)
                lines.Add(CString(L"   direct  inf\n"));
            if (i % 11 == 0)
                qtreport::AddLine(lines, CString(L"cut here\n") + CString(L"\0tail\n", 6));
            if (file && i % 97 == 0) {
                qtreport::WriteLines(*file, lines);
                lines.RemoveAll();
            }
        }
        lines.Add(CString(L"last, given directly nan\n"));
    };
    const auto listed = WriteAndRead("listed.out", [&](qtStdioFileEx& f) {
        CStringArray lines;
        fill(lines, nullptr);
        qtreport::WriteLines(f, lines);
    });
    const auto through = WriteAndRead("through.out", [&](qtStdioFileEx& f) {
        qtreport::WriteThrough(f, [&](CStringArray& lines) { fill(lines, &f); });
    });
    EXPECT_EQ(testsupport::ReadBytes(dir / "through.out"), testsupport::ReadBytes(dir / "listed.out"));
    ASSERT_EQ(through.bytes.size(), listed.bytes.size());
    EXPECT_GT(testsupport::ReadBytes(dir / "through.out").size(), 300000u);
    // "-nan" in its column is "  --"; "info" is no non-number.
    EXPECT_EQ(through.bytes[0], Gbk(L"    第   0 行 X1 (mm) =         0.00  info   --"));
    EXPECT_EQ(through.bytes[1], "   direct   --");
    EXPECT_EQ(through.bytes[2], "cut here");
    EXPECT_EQ(through.bytes.back(), "last, given directly  --");
}

// A report that fails half-way (here the writer throws, as a full disk
// does) returns 0, says so, and leaves the old report and no temporary file.
TEST_F(ReportFiles, FailedWriteKeepsTheOldReport) {
    const CString path(dir.WinPath("QTTotal.out").c_str());
    ASSERT_EQ(qtreport::WriteReportFile(path, [](qtStdioFileEx& f) { f.WriteString(L"old\n"); }), 1);
    const auto before = testsupport::ReadBytes(dir / "QTTotal.out");
    EXPECT_EQ(qtreport::WriteReportFile(path,
                                        [](qtStdioFileEx& f) {
                                            f.WriteString(L"half\n");
                                            throw std::runtime_error("disk full");
                                        }),
              0);
    EXPECT_EQ(testsupport::ReadBytes(dir / "QTTotal.out"), before);
    EXPECT_FALSE(std::filesystem::exists(dir / "QTTotal.out.tmp"));
    const std::wstring message = L"无法写入文件" + dir.WinFolder() + L"QTTotal.out。";
    EXPECT_TRUE(Printed(message));
    EXPECT_TRUE(Asked(message));
}

// A report path that is a folder: written beside it, but never moved over
// it; the folder stays and the temporary file goes.
TEST_F(ReportFiles, ReportPathThatIsAFolder) {
    std::filesystem::create_directory(dir / "QTTotal.out");
    std::filesystem::create_directory(dir / "QTTotal.out" / "keep");
    EXPECT_EQ(Global().OutputQTTotal(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "QTTotal.out" / "keep"));
    EXPECT_FALSE(std::filesystem::exists(dir / "QTTotal.out.tmp"));
    EXPECT_TRUE(Printed(L"无法写入文件" + dir.WinFolder() + L"QTTotal.out。"));
}

// A report that cannot be opened at all: "无法打开文件%s。" in the command
// window and the message box, 0, and the old report untouched.
TEST_F(ReportFiles, ReportThatCannotBeOpened) {
    testsupport::WriteBytes(dir / "QTTotal.out", {'o', 'l', 'd', '\r', '\n'});
    std::filesystem::create_directory(dir / "QTTotal.out.tmp");
    EXPECT_EQ(Global().OutputQTTotal(), 0);
    EXPECT_EQ(testsupport::ReadBytes(dir / "QTTotal.out"), (std::vector<unsigned char>{'o', 'l', 'd', '\r', '\n'}));
    const std::wstring message = L"无法打开文件" + dir.WinFolder() + L"QTTotal.out。";
    EXPECT_TRUE(Printed(message));
    EXPECT_TRUE(Asked(message));
}

// A report file the user made read-only is refused as one that cannot be
// opened: "无法打开文件%s。", and the file keeps its bytes and its
// read-only state. The storey loop goes on with the next storey.
TEST_F(ReportFiles, ReadOnlyReportIsRefusedAndLeftAsItIs) {
    namespace fs = std::filesystem;
    const std::vector<unsigned char> old{'o', 'l', 'd', '\r', '\n'};
    const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    for (const char* name : {"QTTotal.out", "QTDetail1.out"}) {
        testsupport::WriteBytes(dir / name, old);
        fs::permissions(dir / name, writable, fs::perm_options::remove);
    }
    std::vector<qtFloor> floors(2);
    for (int i = 0; i < 2; ++i)
        floors[static_cast<size_t>(i)].SetIndex(i);
    Global().SetFloorVector(floors);

    EXPECT_EQ(Global().OutputQTTotal(), 0);
    EXPECT_EQ(Global().OutputQTDetail(), 0);
    for (const char* name : {"QTTotal.out", "QTDetail1.out"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(testsupport::ReadBytes(dir / name), old);
        EXPECT_EQ(fs::status(dir / name).permissions() & fs::perms::owner_write, fs::perms::none);
        EXPECT_FALSE(fs::exists(dir / (std::string(name) + ".tmp")));
        const std::wstring message = L"无法打开文件" + dir.WinFolder() + win::FromAnsi(name, CP_UTF8) + L"。";
        EXPECT_TRUE(Printed(message));
        EXPECT_TRUE(Asked(message));
    }
    // The other storey's report is written.
    EXPECT_GT(testsupport::ReadBytes(dir / "QTDetail2.out").size(), 100u);
    for (const char* name : {"QTTotal.out", "QTDetail1.out"})
        fs::permissions(dir / name, fs::perms::owner_write, fs::perm_options::add);
}

// Reports written side by side: every report is written, the messages of
// those that fail come on the calling thread in report order (as a loop
// gives them), and an exception of one report is thrown after all messages.
TEST_F(ReportFiles, ReportsWrittenSideBySideReportInOrder) {
    constexpr size_t kCount = 24;
    std::vector<CString> paths;
    std::vector<std::wstring> expected;
    for (size_t i = 0; i < kCount; ++i) {
        const std::string name = "R" + std::to_string(i) + ".out";
        paths.emplace_back(dir.WinPath(name).c_str());
        if (i % 5 == 2) {  // its temporary file cannot be made
            std::filesystem::create_directory(dir / (name + ".tmp"));
            expected.push_back(L"无法打开文件" + dir.WinFolder() + win::FromAnsi(name.c_str(), CP_UTF8) + L"。");
        }
    }
    auto write = [&](size_t i) {
        return qtreport::WriteReportFile(paths[i], [i](qtStdioFileEx& f) {
            CString line;
            line.Format(L"report %d\n", static_cast<int>(i));
            f.WriteString(line);
        });
    };
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::thread::id> threads(kCount);
    EXPECT_EQ(qtreport::WriteReportsSideBySide(kCount,
                                               [&](size_t i) {
                                                   threads[i] = std::this_thread::get_id();
                                                   return write(i);
                                               }),
              0);
    EXPECT_EQ(console.Prints(), expected);
    for (size_t i = 0; i < kCount; ++i) {
        if (i % 5 != 2) {
            EXPECT_EQ(ReadLines(dir / ("R" + std::to_string(i) + ".out")).bytes.at(0), "report " + std::to_string(i));
        }
    }
    if (std::thread::hardware_concurrency() > 1) {
        EXPECT_TRUE(std::any_of(threads.begin(), threads.end(), [&](std::thread::id t) { return t != caller; }));
    }

    const size_t before = console.Prints().size();
    EXPECT_THROW(qtreport::WriteReportsSideBySide(kCount,
                                                  [&](size_t i) {
                                                      if (i == 5 || i == 9)
                                                          throw std::runtime_error("lost");
                                                      return write(i);
                                                  }),
                 std::runtime_error);
    EXPECT_EQ(std::vector<std::wstring>(console.Prints().begin() + static_cast<std::ptrdiff_t>(before),
                                        console.Prints().end()),
              expected);
    EXPECT_EQ(qtreport::WriteReportsSideBySide(0, write), 1);
}

// A project folder that takes no file: the old reports stay, and one
// message names the folder and why, in the command window and a message
// box, for all the reports (the old report's own mode, writable here, is
// not what refuses it).
TEST_F(ReportFiles, ReadOnlyFolderKeepsOldReports) {
    std::vector<qtFloor> floors(2);
    for (int i = 0; i < 2; ++i)
        floors[static_cast<size_t>(i)].SetIndex(i);
    Global().SetFloorVector(floors);
    testsupport::WriteBytes(dir / "QTDetail1.out", {'o', 'l', 'd'});
    testsupport::RefusingFolder refusing(dir.Path());
    ASSERT_TRUE(refusing.Active()) << refusing.error;
    const int written = Global().OutputQTDetail();
    refusing.Restore();
    EXPECT_EQ(written, 0);
    EXPECT_EQ(testsupport::ReadBytes(dir / "QTDetail1.out"), (std::vector<unsigned char>{'o', 'l', 'd'}));
    EXPECT_FALSE(std::filesystem::exists(dir / "QTDetail2.out"));
    std::wstring folder = dir.WinFolder();
    folder.pop_back();
    const std::wstring message = L"项目文件夹" + folder + L"不能写入（拒绝访问），计算书未写出。";
    EXPECT_EQ(console.Prints(), std::vector<std::wstring>{message});
    EXPECT_EQ(QuestionTexts(), std::vector<std::wstring>{message});
}

// The reports of a calculation in a project folder that cannot take a file
// (here one that is not there, which refuses the super-user too): the
// building report, the storey reports side by side and the storey reports
// written again for the same results when the module is left all fail, and
// the folder is named with why once for them all. The next calculation's
// reports, a new set, say it again; so does one storey's report.
TEST_F(ReportFiles, AFolderThatTakesNoFileIsSaidOncePerReportSet) {
    std::vector<qtFloor> floors(3);
    for (int i = 0; i < 3; ++i)
        floors[static_cast<size_t>(i)].SetIndex(i);
    Global().SetFloorVector(floors);
    const std::wstring folder = dir.WinFolder() + L"gone";
    Project().SetProjectPath(CString((folder + L"\\").c_str()));
    const std::wstring message = L"项目文件夹" + folder + L"不能写入（文件夹不存在），计算书未写出。";

    EXPECT_EQ(Global().OutputQTTotal(), 0);
    EXPECT_EQ(Global().OutputQTDetail(), 0);
    EXPECT_EQ(Global().OutputQTDetail(), 0);
    EXPECT_EQ(console.Prints(), std::vector<std::wstring>{message});
    EXPECT_EQ(QuestionTexts(), std::vector<std::wstring>{message});

    EXPECT_EQ(Global().OutputQTTotal(), 0);
    EXPECT_EQ(Global().OutputQTDetail(), 0);
    EXPECT_EQ(Global().OutputQTFloorDetail(1), 0);
    EXPECT_EQ(console.Prints(), (std::vector<std::wstring>{message, message, message}));
    EXPECT_EQ(QuestionTexts(), (std::vector<std::wstring>{message, message, message}));
    EXPECT_FALSE(std::filesystem::exists(dir / "gone"));
}

// The debug result file in a folder that is not there names why it cannot
// be opened, not a guess at a read-only file.
TEST_F(ReportFiles, DebugResultFileThatCannotBeOpenedSaysWhy) {
    Project().SetProjectPath(CString((dir.WinFolder() + L"gone\\").c_str()));
    CStringArray lines;
    lines.Add(L"line\n");
    qtGlobalData::OutputResult(lines, 1);
    EXPECT_EQ(QuestionTexts(),
              std::vector<std::wstring>{L"无法打开文件" + dir.WinFolder() + L"gone\\demo_qt.out（文件夹不存在）。"});
}

// Storey reports: none for the storeys of a bottom frame (an old one stays),
// one per storey above it, a progress step for every storey.
TEST_F(ReportFiles, StoreyReportsSkipTheBottomFrame) {
    Project().SetInitTowerInfo(0, 0.0, qtProject::kTypeBottomFrame, 0, 0, 2);
    std::vector<qtFloor> floors(5);
    for (int i = 0; i < 5; ++i)
        floors[static_cast<size_t>(i)].SetIndex(i);
    Global().SetFloorVector(floors);
    testsupport::WriteBytes(dir / "QTDetail1.out", {'o', 'l', 'd'});

    ferrox::SetRecording(true);
    qtProcShow::TotalStart();
    qtProcShow::StartSection(5, L"输出", 1, nullptr);
    ferrox::ClearEvents();
    EXPECT_EQ(Global().OutputQTDetail(), 1);
    int steps = 0;
    for (const ferrox::Event& e : ferrox::Events())
        steps += e.op == "StepIt" ? 1 : 0;
    EXPECT_GE(steps, 5);

    EXPECT_EQ(testsupport::ReadBytes(dir / "QTDetail1.out"), (std::vector<unsigned char>{'o', 'l', 'd'}));
    EXPECT_FALSE(std::filesystem::exists(dir / "QTDetail2.out"));
    for (int no = 3; no <= 5; ++no) {
        const auto f = ReadLines(dir / ("QTDetail" + std::to_string(no) + ".out"));
        ASSERT_GE(f.bytes.size(), 98u) << no;
        EXPECT_FALSE(f.bareLineFeed);
        // Title box, legend, then the storey header.
        EXPECT_EQ(f.bytes[4], Gbk(L"|                      第 " + std::to_wstring(no) +
                                  L" 层砌体墙结构计算结果                          |"));
        EXPECT_EQ(f.bytes[95], Gbk(L"          |        第  " + std::to_wstring(no) +
                                   L" 层砌体墙结构计算结果            |"));
    }

    // One storey by its ID: the frame storey and an unknown ID write nothing.
    std::filesystem::remove(dir / "QTDetail4.out");
    EXPECT_EQ(Global().OutputQTFloorDetail(1), 0);
    EXPECT_EQ(Global().OutputQTFloorDetail(99), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "QTDetail2.out"));
    EXPECT_EQ(Global().OutputQTFloorDetail(3), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "QTDetail4.out"));
    EXPECT_TRUE(console.Questions().empty());
}

TEST_F(ReportFiles, DebugResultFileAppendsOrStartsAnew) {
    CStringArray first, second;
    first.Add(L"第一行\n");
    second.Add(L"second\n");
    second.Add(L"third\n");
    qtGlobalData::OutputResult(first, 1);
    qtGlobalData::OutputResult(second, 0);
    EXPECT_EQ(ReadLines(dir / "demo_qt.out").bytes, (std::vector<std::string>{Gbk(L"第一行"), "second", "third"}));
    qtGlobalData::OutputResult(second, 1);
    EXPECT_EQ(ReadLines(dir / "demo_qt.out").bytes, (std::vector<std::string>{"second", "third"}));
}

TEST_F(ReportFiles, AppraisalResultFileCheck) {
    EXPECT_EQ(qtGlobalData::CheckJDResultFile(0, 0), 0);
    EXPECT_TRUE(console.Prints().empty());
    EXPECT_TRUE(console.Questions().empty());
    EXPECT_EQ(qtGlobalData::CheckJDResultFile(1, 1), 0);
    EXPECT_TRUE(Printed(L"鉴定结果文件不存在，不能进行鉴定计算"));
    EXPECT_TRUE(Asked(L"鉴定结果文件不存在，不能进行鉴定计算"));
}

TEST(TestSwitches, TwoSwitchesAndNoOther) {
    const int s1 = qtGlobalData::GetTestFlag(1), s2 = qtGlobalData::GetTestFlag(2);
    qtGlobalData::SetTestFlag(3, 5);
    qtGlobalData::SetTestFlag(0, 5);
    EXPECT_EQ(qtGlobalData::GetTestFlag(1), s1);
    EXPECT_EQ(qtGlobalData::GetTestFlag(2), s2);
    EXPECT_EQ(qtGlobalData::GetTestFlag(0), 0);
    EXPECT_EQ(qtGlobalData::GetTestFlag(3), 0);
    // Toggling switch 2 twice, as the test command does, gives it back.
    qtGlobalData::SetTestFlag(2, !qtGlobalData::GetTestFlag(2));
    EXPECT_NE(qtGlobalData::GetTestFlag(2), s2);
    qtGlobalData::SetTestFlag(2, !qtGlobalData::GetTestFlag(2));
    EXPECT_EQ(qtGlobalData::GetTestFlag(2) != 0, s2 != 0);
    qtGlobalData::SetTestFlag(2, s2);
}

}  // namespace
