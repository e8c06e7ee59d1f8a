/*
 * Checks how CStdioFile turns wide text into bytes and back. Each test works on a file in the
 * fixture's own temporary directory and usually compares the raw bytes on disk with what went
 * through the file object. Text mode converts line ends and binary mode leaves them alone, while
 * positions count bytes of the file in both. Writes are buffered, so the bytes are read back after
 * the file is closed or destroyed.
 */
#include <afx.h>
#include <win/standin.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

std::vector<unsigned char> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

constexpr UINT kReportOpen = CFile::modeCreate | CFile::modeReadWrite | CFile::typeText;  // 0x5002

class StdioFileTest : public testing::Test {
protected:
    // Test bodies end before the fixture is destroyed, so a file opened from this path is closed
    // before its directory goes.
    std::wstring Path(const char* name) const { return m_dir.WinPath(name); }
    TempDir m_dir;
};

TEST_F(StdioFileTest, ReportTextIsGbkWithCrLf) {
    {
        CStdioFile f(Path("report.txt").c_str(), kReportOpen);
        f.WriteString(L"砌体计算完成。\n");
        f.WriteString(L"A\n\n");
        // The first string has seven characters of two bytes and a CR LF, 16 bytes; "A" with two
        // line ends adds 5.
        EXPECT_EQ(f.GetPosition(), 21u);  // byte positions in the file, line ends included
        EXPECT_EQ(f.GetLength(), 21u);
    }  // the destructor writes what is buffered
    EXPECT_EQ(ReadBytes(m_dir / "report.txt"),
              Bytes("\xC6\xF6\xCC\xE5\xBC\xC6\xCB\xE3\xCD\xEA\xB3\xC9\xA1\xA3\r\nA\r\n\r\n"));
}

TEST_F(StdioFileTest, BinaryModeWritesBytesAsGiven) {
    CStdioFile f(Path("bin.txt").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    f.WriteString(L"a\nb\r\n");
    f.Close();
    EXPECT_EQ(ReadBytes(m_dir / "bin.txt"), Bytes("a\nb\r\n"));
}

TEST_F(StdioFileTest, ReadStringDropsEitherLineEnd) {
    // The input mixes CR LF, bare LF, empty lines and a last line without an end. Both modes must
    // return the same five strings.
    WriteBytes(m_dir / "in.txt", Bytes("\xC7\xBD\xCC\xE5\r\nline2\n\r\n\nlast"));
    for (UINT type : {UINT{CFile::typeText}, UINT{CFile::typeBinary}}) {
        SCOPED_TRACE(type);
        CStdioFile f(Path("in.txt").c_str(), CFile::modeRead | type);
        std::vector<CString> lines;
        CString line;
        while (f.ReadString(line))
            lines.push_back(line);
        EXPECT_EQ(lines, (std::vector<CString>{L"墙体", L"line2", L"", L"", L"last"}));
        EXPECT_FALSE(f.ReadString(line));
    }
}

TEST_F(StdioFileTest, TextReadTranslatesAcrossTheBufferEdge) {
    // CR LF straddling every plausible buffer size; the translation must not depend on it.
    std::string bytes;
    // For i = 0 the CR is byte 4095 and the LF byte 4096, so a block of 4096 bytes would end
    // between them.
    for (int i = 0; i < 3; ++i)
        bytes += std::string(4095 + static_cast<size_t>(i) * 4096, 'a') + "\r\n";
    bytes += "\rz";  // a lone CR stays
    WriteBytes(m_dir / "big.txt", Bytes(bytes));
    std::string expected;
    // The expected text is built byte by byte, without blocks: a CR is dropped when an LF follows
    // it directly, and kept otherwise.
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        expected += bytes[i];
    }
    // The chunks run from one byte, smaller than a line end, to more than the whole file of 24581
    // bytes.
    for (UINT chunk : {1u, 7u, 4096u, 100000u}) {
        SCOPED_TRACE(chunk);
        CStdioFile f(Path("big.txt").c_str(), CFile::modeRead | CFile::typeText);
        std::string got;
        std::vector<char> buf(chunk);
        for (UINT n; (n = f.Read(buf.data(), chunk)) > 0;)
            got.append(buf.data(), n);
        EXPECT_EQ(got, expected);
        EXPECT_EQ(f.GetPosition(), bytes.size());
    }
    // After the first line the position counts both bytes of its CR LF.
    CStdioFile f(Path("big.txt").c_str(), CFile::modeRead | CFile::typeText);
    std::vector<char> first(4096);
    // The 4095 letters and one translated line end make 4096 characters, which took 4097 bytes
    // from the file.
    ASSERT_EQ(f.Read(first.data(), 4096), 4096u);
    EXPECT_EQ(first.back(), '\n');
    EXPECT_EQ(f.GetPosition(), 4097u);
}

TEST_F(StdioFileTest, ReadStringIntoABufferKeepsTheLineEnd) {
    WriteBytes(m_dir / "in.txt", Bytes("ab\r\n\xC7\xBD\xCC\xE5xyz\n"));
    CStdioFile f(Path("in.txt").c_str(), CFile::modeRead | CFile::typeText);
    // Four elements leave room for three characters and the terminator, so "ab" with its line end
    // just fits.
    wchar_t buf[4];
    ASSERT_NE(f.ReadString(buf, 4), nullptr);
    EXPECT_EQ(std::wstring(buf), L"ab\n");
    ASSERT_NE(f.ReadString(buf, 4), nullptr);
    EXPECT_EQ(std::wstring(buf), L"墙体x");  // three characters, never half of one
    ASSERT_NE(f.ReadString(buf, 4), nullptr);
    EXPECT_EQ(std::wstring(buf), L"yz\n");
    EXPECT_EQ(f.ReadString(buf, 4), nullptr);
}

TEST_F(StdioFileTest, WritingAfterReadingGoesWhereTheReaderIs) {
    WriteBytes(m_dir / "rw.txt", Bytes("aaa\nbbb\nccc\n"));
    CStdioFile f(Path("rw.txt").c_str(), CFile::modeReadWrite | CFile::typeBinary);
    CString line;
    ASSERT_TRUE(f.ReadString(line));
    // The position is where the caller has read to, right after "aaa" and its line end, however
    // far the buffer has read ahead.
    EXPECT_EQ(f.GetPosition(), 4u);
    // The three bytes replace "bbb" at offsets 4 to 6, which leaves the reader in front of that
    // line's end.
    f.Write("XYZ", 3);
    EXPECT_EQ(f.GetPosition(), 7u);
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_TRUE(line.IsEmpty());  // the rest of the overwritten line
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, L"ccc");
    f.Close();
    EXPECT_EQ(ReadBytes(m_dir / "rw.txt"), Bytes("aaa\nXYZ\nccc\n"));
}

TEST_F(StdioFileTest, SeekToEndAppends) {
    WriteBytes(m_dir / "log.txt", Bytes("first\r\n"));
    // Without modeNoTruncate, modeCreate would empty the existing file.
    CStdioFile f(Path("log.txt").c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::typeText);
    // The file opens at its start, so without this seek the text would overwrite "first".
    f.SeekToEnd();
    f.WriteString(L"second\n");
    f.Close();
    EXPECT_EQ(ReadBytes(m_dir / "log.txt"), Bytes("first\r\nsecond\r\n"));
    EXPECT_THROW(f.WriteString(L"closed"), CFileException);
}

}  // namespace
