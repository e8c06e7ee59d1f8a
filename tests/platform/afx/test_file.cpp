/*
 * Tests CFile against real files: opening, positioning, sharing, renaming and the exceptions
 * raised. Each test prepares files through the host path, works on them through CFile with the
 * Windows form of the same path, and then reads the bytes back outside CFile to confirm the effect
 * on disk. Failures are checked in two forms: Open returns FALSE and fills a CFileException passed
 * to it, while the constructor and the other operations throw.
 */
#include <afx.h>
#include <win/standin.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

std::vector<unsigned char> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

class FileTest : public testing::Test {
protected:
    // The Windows form of a name in the test folder, for CFile; m_dir / name reaches the same file
    // for the helpers and std::filesystem.
    std::wstring Path(const char* name) const { return m_dir.WinPath(name); }
    TempDir m_dir;
};

TEST_F(FileTest, ReadWriteSeekAndLength) {
    CFile f;
    ASSERT_TRUE(f.Open(Path("data.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive));
    EXPECT_TRUE(f.IsOpen());
    EXPECT_NE(f.m_hFile, CFile::hFileNull);
    f.Write("0123456789", 10);
    EXPECT_EQ(f.GetLength(), 10u);
    EXPECT_EQ(f.GetPosition(), 10u);
    // Four back from the end of ten bytes is position 6, which leaves \"6789\" for the read that
    // follows.
    EXPECT_EQ(f.Seek(-4, CFile::end), 6u);
    char buf[8] = {};
    EXPECT_EQ(f.Read(buf, 8), 4u);  // fewer only at the end
    EXPECT_EQ(std::string(buf, 4), "6789");
    EXPECT_EQ(f.Seek(2, CFile::begin), 2u);
    // Relative to the position 2 just set, so 2 + 3 = 5.
    EXPECT_EQ(f.Seek(3, CFile::current), 5u);
    f.SeekToBegin();
    EXPECT_EQ(f.GetPosition(), 0u);
    EXPECT_EQ(f.SeekToEnd(), 10u);
    // Cuts the file while the position stands at 10, beyond the new end; the first four bytes must
    // remain.
    f.SetLength(4);
    EXPECT_EQ(f.GetLength(), 4u);
    f.Flush();
    f.Close();
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(f.m_hFile, CFile::hFileNull);
    f.Close();  // closing a closed file does nothing
    EXPECT_EQ(ReadBytes(m_dir / "data.bin"), Bytes("0123"));
}

TEST_F(FileTest, SeekBeforeTheStartThrowsAndStays) {
    WriteBytes(m_dir / "r.bin", Bytes("abcdef"));
    CFile f(Path("r.bin").c_str(), CFile::modeRead);
    f.Seek(3, CFile::begin);
    try {
        // From position 3 this would lead to -1. The seek is refused and the position must stay at
        // 3.
        f.Seek(-4, CFile::current);
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::badSeek);
        EXPECT_EQ(e.m_strFileName, f.GetFilePath());
    }
    EXPECT_EQ(f.GetPosition(), 3u);
    EXPECT_THROW(f.Seek(-1, CFile::begin), CFileException);
    // 7 is none of the seek origins, which counts as a bad argument and not as a file error, hence
    // the other exception type.
    EXPECT_THROW(f.Seek(0, 7), CInvalidArgException);
    EXPECT_EQ(f.GetPosition(), 3u);
}

TEST_F(FileTest, OpenFailuresNameTheirCause) {
    std::filesystem::create_directory(m_dir / "sub");
    struct Case {
        std::wstring path;
        UINT flags;
        int cause;
    };
    // A missing file in an existing folder is fileNotFound, but a missing folder is badPath even
    // with modeCreate, since creating a file does not create its folder. A folder opened as a file
    // is accessDenied, and an empty path is badPath.
    const std::vector<Case> cases = {
        {Path("missing.dat"), CFile::modeRead, CFileException::fileNotFound},
        {m_dir.WinFolder() + L"no\\x.dat", CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
        {Path("sub"), CFile::modeRead, CFileException::accessDenied},
        {L"", CFile::modeRead, CFileException::badPath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.path));
        CFile f;
        CFileException e;
        EXPECT_FALSE(f.Open(c.path.c_str(), c.flags, &e));
        EXPECT_EQ(e.m_cause, c.cause);
        EXPECT_NE(e.m_lOsError, 0);
        EXPECT_EQ(e.m_strFileName, c.path.c_str());
        EXPECT_FALSE(f.IsOpen());
    }
    // The constructor has no return value to report with, so the same failure arrives as a thrown
    // exception.
    try {
        CFile f(Path("missing.dat").c_str(), CFile::modeRead);
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    }
}

// A file of the platform is a regular file: a FIFO in the place of a
// settings file is refused at once (a plain open would wait for a writer
// for ever), and so is a device, for reading and for writing; a folder is
// refused as access denied.
TEST_F(FileTest, OnlyRegularFilesOpenAndAFifoNeverBlocks) {
    ASSERT_EQ(::mkfifo((m_dir / "qtUserSet.dat").c_str(), 0644), 0);
    // A link to a device: the check has to look at the target, because the link itself lies in an
    // ordinary folder under an ordinary name.
    std::filesystem::create_symlink("/dev/zero", m_dir / "zero.dat");
    std::filesystem::create_directory(m_dir / "sub");
    struct Case {
        std::wstring path;
        UINT flags;
        LONG error;
    };
    const std::vector<Case> cases = {
        {Path("qtUserSet.dat"), CFile::modeRead | CFile::shareExclusive, ERROR_BAD_FILE_TYPE},
        {Path("qtUserSet.dat"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, ERROR_BAD_FILE_TYPE},
        {Path("zero.dat"), CFile::modeRead, ERROR_BAD_FILE_TYPE},
        {Path("sub"), CFile::modeRead, ERROR_ACCESS_DENIED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.path));
        CFile f;
        CFileException e;
        EXPECT_FALSE(f.Open(c.path.c_str(), c.flags, &e));
        EXPECT_EQ(e.m_lOsError, c.error);
        // Both system errors map to the same cause, so only m_lOsError tells a folder from a FIFO
        // or a device.
        EXPECT_EQ(e.m_cause, CFileException::accessDenied);
        EXPECT_FALSE(f.IsOpen());
    }
}

TEST_F(FileTest, ShareModesRefuseConflictingOpens) {
    WriteBytes(m_dir / "model.dat", Bytes("keep"));
    const auto path = Path("model.dat");
    struct Case {
        UINT first;
        UINT second;
        bool secondOpens;
    };
    // Both opens have a say: a second open succeeds only if the first one's share mode permits its
    // access. In the fifth case the holder denies writing and the newcomer asks to write, so it is
    // refused although it denies nothing itself; two readers that both deny writing get along.
    const std::vector<Case> cases = {
        {CFile::modeReadWrite | CFile::shareExclusive, CFile::modeRead | CFile::shareDenyNone, false},
        {CFile::modeRead | CFile::shareExclusive, CFile::modeRead | CFile::shareExclusive, false},
        {CFile::modeReadWrite, CFile::modeRead | CFile::shareDenyNone, false},  // shareCompat is exclusive
        {CFile::modeRead | CFile::shareDenyWrite, CFile::modeRead | CFile::shareDenyWrite, true},
        {CFile::modeRead | CFile::shareDenyWrite, CFile::modeWrite | CFile::shareDenyNone, false},
        {CFile::modeRead | CFile::shareDenyNone, CFile::modeReadWrite | CFile::shareDenyNone, true},
        // The refused open must not empty the file it could not have.
        {CFile::modeRead | CFile::shareExclusive, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        // Lives for one round only. Its destructor must release the file, or the first open of the
        // next case would be refused.
        CFile first;
        ASSERT_TRUE(first.Open(path.c_str(), cases[i].first));
        CFile second;
        CFileException e;
        // Comparing with FALSE turns the BOOL into a bool, to match the type of secondOpens.
        EXPECT_EQ(second.Open(path.c_str(), cases[i].second, &e) != FALSE, cases[i].secondOpens);
        if (!cases[i].secondOpens) {
            EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
        }
        EXPECT_EQ(ReadBytes(m_dir / "model.dat"), Bytes("keep"));
    }
    // Once the holder is closed the file opens again.
    CFile holder(path.c_str(), CFile::modeRead | CFile::shareExclusive);
    // Closed explicitly because holder stays in scope: the release must come from Close, not from
    // the destructor.
    holder.Close();
    CFile again;
    EXPECT_TRUE(again.Open(path.c_str(), CFile::modeRead | CFile::shareExclusive));
}

TEST_F(FileTest, CreateTruncatesUnlessNoTruncate) {
    WriteBytes(m_dir / "t.txt", Bytes("previous"));
    {
        CFile keep(Path("t.txt").c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        EXPECT_EQ(keep.GetLength(), 8u);
        // The file opens at its start, so without this the \"+\" would overwrite the \"p\" of
        // \"previous\".
        keep.SeekToEnd();
        keep.Write("+", 1);
    }
    EXPECT_EQ(ReadBytes(m_dir / "t.txt"), Bytes("previous+"));
    {
        CFile fresh(Path("t.txt").c_str(), CFile::modeCreate | CFile::modeWrite);
        // Empty as soon as it is opened, before anything is written.
        EXPECT_EQ(fresh.GetLength(), 0u);
    }
    EXPECT_TRUE(ReadBytes(m_dir / "t.txt").empty());
}

TEST_F(FileTest, MisuseThrows) {
    WriteBytes(m_dir / "ro.txt", Bytes("x"));
    CFile ro(Path("ro.txt").c_str(), CFile::modeRead | CFile::shareDenyNone);
    try {
        ro.Write("y", 1);
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::accessDenied);
    }
    EXPECT_THROW(ro.SetFilePath(nullptr), CInvalidArgException);
    // Never opened, so the read fails with invalidFile and not with an access error.
    CFile closed;
    char c;
    try {
        closed.Read(&c, 1);
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::invalidFile);
    }
}

TEST_F(FileTest, NamesAndStaticOperations) {
    const std::wstring report = m_dir.WinFolder() + L"报告.part.txt";
    CFile f(report.c_str(), CFile::modeCreate | CFile::modeWrite);
    EXPECT_EQ(f.GetFilePath(), report.c_str());
    EXPECT_EQ(f.GetFileName(), L"报告.part.txt");
    // Only the last extension is taken off: \"报告.part.txt\" keeps its \".part\".
    EXPECT_EQ(f.GetFileTitle(), L"报告.part");
    // Changes the name the object reports; no file has to exist at the new path, and the open file
    // can still be closed.
    f.SetFilePath(L"D:\\other\\x.dat");
    EXPECT_EQ(f.GetFileName(), L"x.dat");
    f.Close();

    WriteBytes(m_dir / "a.dat", Bytes("a"));
    WriteBytes(m_dir / "b.dat", Bytes("b"));
    // Renaming onto an existing file is refused and must leave a.dat in place, since the next line
    // renames it again.
    EXPECT_THROW(CFile::Rename(Path("a.dat").c_str(), Path("b.dat").c_str()), CFileException);
    CFile::Rename(Path("a.dat").c_str(), Path("c.dat").c_str());
    EXPECT_EQ(ReadBytes(m_dir / "c.dat"), Bytes("a"));
    CFile::Remove(Path("c.dat").c_str());
    try {
        CFile::Remove(Path("c.dat").c_str());
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    }
}

TEST_F(FileTest, ExceptionMessages) {
    const CFileException e(CFileException::sharingViolation, ERROR_SHARING_VIOLATION, L"D:\\报告.txt");
    wchar_t buf[256];
    EXPECT_TRUE(e.GetErrorMessage(buf, 256));
    EXPECT_NE(std::wstring(buf).find(L"D:\\报告.txt"), std::wstring::npos);
    // Room for four characters and the terminator. The message is cut to fit, and the call still
    // reports success.
    wchar_t small[5];
    EXPECT_TRUE(e.GetErrorMessage(small, 5));
    EXPECT_EQ(std::wcslen(small), 4u);
    const std::exception& asStd = e;
    // The six bytes sought are 报告 from the file name, three for each character.
    EXPECT_NE(std::string(asStd.what()).find("\xE6\x8A\xA5\xE5\x91\x8A"), std::string::npos);  // UTF-8
    EXPECT_EQ(CFileException::OsErrorToException(ERROR_FILE_NOT_FOUND), CFileException::fileNotFound);
    EXPECT_EQ(CFileException::OsErrorToException(ERROR_DISK_FULL), CFileException::diskFull);
}

}  // namespace
