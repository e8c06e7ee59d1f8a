/*
 * Tests the text, record and diagnostic output files by comparing what they return and the exact
 * bytes they leave on disk. Each test that touches the disk works in its own TempDir, writes or
 * seeds a file there, and reads it back once the writer has closed or gone out of scope. Chinese
 * text is checked both as GBK, two bytes a character, and as UTF-16LE with a byte-order mark. The
 * output channel tests also depend on global state, which a fixture sets up before and tears down
 * after each of them.
 */
#include <gtest/gtest.h>

#include <kivelt/CDirectFile.h>
#include <kivelt/CStdioFileEx.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtOutput.h>
#include <kivelt/qtStdioFileEx.h>
#include <kivelt/qtTempOutput.h>
#include <win/standin.h>

#include "TempDir.h"

using testsupport::ReadBytes;
using testsupport::TempDir;

namespace {
constexpr UINT kReportFlags = 0x5002;  // create, text mode, read-write
}

TEST(qtStdioFileEx, WritesGbkBytesWithCrLf) {
    TempDir dir;
    {
        qtStdioFileEx file;
        ASSERT_TRUE(file.Open(dir.WinPath("report.out").c_str(), kReportFlags));
        file.WriteString(L"砌体计算完成。\n");
        file.WriteString(L"");
        file.WriteString(L"A\n");
        file.Close();
    }
    // Seven characters at two bytes each give 14 bytes, then CR LF, A and CR LF make 19. The empty
    // string written between the two lines adds nothing, not even a line end.
    const std::vector<unsigned char> expected = {0xC6, 0xF6, 0xCC, 0xE5, 0xBC, 0xC6, 0xCB, 0xE3, 0xCD, 0xEA,
                                                 0xB3, 0xC9, 0xA1, 0xA3, 0x0D, 0x0A, 'A', 0x0D, 0x0A};
    EXPECT_EQ(ReadBytes(dir / "report.out"), expected);
}

TEST(qtStdioFileEx, EmptyTextWritesNothing) {
    TempDir dir;
    qtStdioFileEx file;
    ASSERT_TRUE(file.Open(dir.WinPath("empty.out").c_str(), kReportFlags));
    file.WriteString(L"");
    file.Close();
    EXPECT_TRUE(ReadBytes(dir / "empty.out").empty());
}

TEST(CDirectFile, SeeksByRecord) {
    TempDir dir;
    testsupport::WriteBytes(dir / "plan.dat", std::vector<unsigned char>(1024, 0x11));
    CDirectFile file(256);
    ASSERT_TRUE(file.Open(dir.WinPath("plan.dat").c_str(), CFile::modeRead | CFile::shareExclusive));
    struct Case {
        UINT record, from;
        ULONGLONG expected;
    };
    // Records count from 1, so record 4 from the beginning is (4 - 1) * 256 = 768. The order of
    // the cases matters: the fourth seeks from the current position, which the third left at 768,
    // and 768 + 256 gives 1024. The last adds 0 to the end of the 1024-byte file.
    const Case cases[] = {{1, 0, 0}, {2, 0, 256}, {4, 0, 768}, {2, 1, 1024}, {1, 2, 1024}};
    for (const auto& c : cases)
        EXPECT_EQ(file.SeekRecord(c.record, c.from), c.expected) << c.record << "/" << c.from;

    // The new length applies to the next seek without reopening the file: (3 - 1) * 40 = 80.
    file.SetRecordLength(40);
    EXPECT_EQ(file.SeekRecord(3, 0), 80u);
    // An origin that is none of begin, current and end fails the same way,
    // leaving the position where it was.
    EXPECT_EQ(file.SeekRecord(2, 7), 0xFFFFFFFFull);
    EXPECT_EQ(file.GetPosition(), 80u);
    file.Close();
    // Seeking a file that is not open fails without an exception.
    EXPECT_EQ(file.SeekRecord(2, 0), 0xFFFFFFFFull);
}

TEST(CDirectFile, RefusesANullName) {
    CDirectFile file(256);
    EXPECT_THROW(file.SetFilePath(nullptr), CInvalidArgException);
}

TEST(CStdioFileEx, ReadsUtf16AndCodePageLines) {
    TempDir dir;
    // UTF-16LE with a byte-order mark: "墙\r\nab\n".
    testsupport::WriteBytes(dir / "u16.txt", {0xFF, 0xFE, 0x99, 0x58, 0x0D, 0x00, 0x0A, 0x00, 'a', 0, 'b', 0, 0x0A, 0});
    {
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(dir.WinPath("u16.txt").c_str(), CFile::modeRead | CFile::typeText));
        EXPECT_TRUE(file.IsFileUnicodeText());
        // The count is in UTF-16 units, leaves out the byte-order mark and includes line ends: 14
        // bytes less 2, halved, is 6.
        EXPECT_EQ(file.GetCharCount(), 6u);
        CString line;
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(line, CString(L"墙"));
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(line, CString(L"ab"));
        EXPECT_FALSE(file.ReadString(line));
    }
    // In binary mode the CR reaches ReadString untranslated, so it must be stripped there. The
    // last line ends in a lone CR with no LF and must still come back as x.
    testsupport::WriteBytes(dir / "gbk.txt", {0xC7, 0xBD, 0x0D, 0x0A, 'x', 0x0D});
    {
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(dir.WinPath("gbk.txt").c_str(), CFile::modeRead | CFile::typeBinary));
        EXPECT_FALSE(file.IsFileUnicodeText());
        CString line;
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(line, CString(L"墙"));
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(line, CString(L"x"));
        EXPECT_FALSE(file.ReadString(line));
    }
}

TEST(CStdioFileEx, WritesDefaultCharacterOrUtf16) {
    TempDir dir;
    {
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(dir.WinPath("cp.txt").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        // No Close follows, so the end of this scope has to flush and close the file before its
        // bytes are read.
        file.WriteString(L"a\uD55C\u263A\n");  // neither character exists in GBK
    }
    const std::vector<unsigned char> cp = {'a', '#', '#', 0x0D, 0x0A};
    EXPECT_EQ(ReadBytes(dir / "cp.txt"), cp);
    {
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(dir.WinPath("u.txt").c_str(),
                              CFile::modeCreate | CFile::modeWrite | CFile::typeText | CStdioFileEx::modeWriteUnicode));
        file.WriteString(L"墙\n");
    }
    const std::vector<unsigned char> u16 = {0xFF, 0xFE, 0x99, 0x58, 0x0D, 0x00, 0x0A, 0x00};
    EXPECT_EQ(ReadBytes(dir / "u.txt"), u16);
}

TEST(CStdioFileEx, StaticConversions) {
    wchar_t wide[16] = {};
    // The literal is split because A is a hex digit and would otherwise be taken into the \xBD
    // escape.
    EXPECT_EQ(CStdioFileEx::GetUnicodeStringFromMultiByteString("\xC7\xBD" "A", wide, 16, 936), 2);
    EXPECT_STREQ(wide, L"墙A");
    char narrow[16] = {};
    EXPECT_EQ(CStdioFileEx::GetMultiByteStringFromUnicodeString(L"墙A", narrow, 16, 936), 3);
    EXPECT_STREQ(narrow, "\xC7\xBD" "A");
    // This length includes the terminating null: 2 + 1 + 1 = 4, whereas the conversion above
    // returns 3 without it.
    EXPECT_EQ(CStdioFileEx::GetRequiredMultiByteLengthForUnicodeString(L"墙A", 936), 4);
    EXPECT_EQ(CStdioFileEx::GetUnicodeStringFromMultiByteString(nullptr, wide, 16), 0);
    EXPECT_EQ(CStdioFileEx::GetCurrentLocaleCodePage(), 936u);
}

// Records message boxes instead of showing them, answering each with IDOK. The handler captures
// this fixture, so TearDown must remove it before the fixture is destroyed.
class OutputChannels : public ::testing::Test {
protected:
    void SetUp() override {
        qtGlobalData::InitInstance();
        winSetMessageBoxHandler([this](std::wstring_view text, std::wstring_view caption, UINT) {
            messages.emplace_back(text);
            captions.emplace_back(caption);
            return IDOK;
        });
    }
    void TearDown() override {
        winSetMessageBoxHandler(nullptr);
        qtGlobalData::ExitInstance();
    }
    TempDir dir;
    std::vector<std::wstring> messages, captions;
};

TEST_F(OutputChannels, OpenNothingWhileTheTestSwitchIsOff) {
    qtOutput& out = *qtQTOutput();
    ASSERT_EQ(out.GetChannelCount(), 1);
    out.SetWorkPath(CString(dir.WinFolder().c_str()));
    EXPECT_EQ(out.OpenFile(0, 1), 0);
    EXPECT_EQ(out.OpenAllFile(1), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "qtout.txt"));
    // The switch is tested first: an unknown channel opens nothing either.
    EXPECT_EQ(out.OpenFile(1, 1), 0);
    EXPECT_EQ(out.OpenFile(-1, CString(L"x.txt"), 1), 0);
    // Unlike OpenFile, SetBOutput rejects a bad channel even with the switch off.
    EXPECT_THROW(out.SetBOutput(-1, 1), CInvalidArgException);
    // Nothing is compared here; the call on a channel that was never opened just has to return
    // without throwing.
    out.FOutput(0, L"%d %s", 3, L"dropped");
}

TEST_F(OutputChannels, OpenWithTheSwitchAndReportAFailure) {
    qtGlobalData::Global()->SetTestPara(1);
    qtOutput& out = *qtQTOutput();
    out.SetWorkPath(CString(dir.WinFolder().c_str()));
    EXPECT_EQ(out.OpenFile(0, 1), 1);
    EXPECT_TRUE(out.IsOpen(0));
    EXPECT_TRUE(std::filesystem::exists(dir / "qtout.txt"));
    EXPECT_EQ(out.CloseAllFile(), 1);
    EXPECT_FALSE(out.IsOpen(0));
    EXPECT_THROW(out.OpenFile(1, 1), CInvalidArgException);  // with the switch on, the channel must exist

    const CString missing(dir.WinPath("no-such-folder\\x.txt").c_str());
    EXPECT_EQ(out.OpenFile(0, missing, 1), 0);
    // Exactly one box means the earlier successful open and the throwing call showed none. It is
    // an ASSERT because the next lines index the first element.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], L"无法打开文件" + std::wstring(missing) + L"（文件夹不存在）。");
    EXPECT_EQ(captions[0], L"");

    qtOutput::ExitInstance();
    // The reference is still used after ExitInstance, so the object must outlive it, with its
    // channels gone.
    EXPECT_EQ(out.GetChannelCount(), 0);
    EXPECT_EQ(out.CloseAllFile(), 0);
}

TEST_F(OutputChannels, TemporaryOutputAppendsWhileSwitchedOn) {
    {
        // This output does not depend on SetTestPara, which is never called here; its own
        // SetBOutput turns writing off and on while the file stays open.
        qtTempOutput tmp;
        ASSERT_EQ(tmp.OpenFile(CString(dir.WinPath("trace.txt").c_str())), 1);
        tmp.Output(CString(L"x"));
        tmp.Output(12);
        tmp.OutputEnd();
        tmp.SetBOutput(0);
        tmp.Output(CString(L"not written"));
        tmp.SetBOutput(1);
        tmp.Output(CString(L"y"));
    }  // the destructor closes the file
    // The number 12 lands as a space, its digits, a comma and a space, and OutputEnd adds the CR
    // LF. The text passed while output was off leaves no trace before y.
    const std::vector<unsigned char> expected = {'x', ' ', '1', '2', ',', ' ', 0x0D, 0x0A, 'y'};
    EXPECT_EQ(ReadBytes(dir / "trace.txt"), expected);
}
