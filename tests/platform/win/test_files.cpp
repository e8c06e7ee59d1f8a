#include <windows.h>
#include <win/standin.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

std::vector<unsigned char> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The folder without its trailing backslash.
std::wstring Folder(const TempDir& dir) {
    std::wstring f = dir.WinFolder();
    f.pop_back();
    return f;
}

TEST(Paths, WindowsAndFileSystemForms) {
    EXPECT_EQ(win::ToFsPath(L"proj\\砌体\\a.txt").native(), "proj/\xE7\xA0\x8C\xE4\xBD\x93/a.txt");
    EXPECT_EQ(win::FromFsPath("/work/\xE7\xA0\x8C/x"), L"\\work\\砌\\x");
}

TEST(Paths, PathAppendJoinsWithOneBackslash) {
    struct Case {
        std::wstring base, more, joined;
    };
    const std::vector<Case> cases = {
        {L"C:\\out", L"砌体计算结果.pdf", L"C:\\out\\砌体计算结果.pdf"},
        {L"C:\\out\\", L"a.pdf", L"C:\\out\\a.pdf"},
        {L"C:\\out", L"\\a.pdf", L"C:\\out\\a.pdf"},
        {L"", L"a.pdf", L"a.pdf"},
        {L"C:\\out", L"", L"C:\\out"},
    };
    for (const auto& c : cases) {
        wchar_t buf[MAX_PATH] = {};
        c.base.copy(buf, c.base.size());
        EXPECT_TRUE(PathAppendW(buf, c.more.c_str()));
        EXPECT_EQ(std::wstring(buf), c.joined);
    }
    wchar_t buf[MAX_PATH] = L"C:\\out";
    const std::wstring tooLong(MAX_PATH, L'x');
    EXPECT_FALSE(PathAppendW(buf, tooLong.c_str()));
    EXPECT_EQ(std::wstring(buf), L"C:\\out");
}

class CurrentFolder : public testing::Test {
protected:
    void SetUp() override { m_saved = std::filesystem::current_path(); }
    void TearDown() override { std::filesystem::current_path(m_saved); }
    TempDir m_dir;

private:
    std::filesystem::path m_saved;
};

TEST_F(CurrentFolder, SetAndGetUseBackslashesWithoutTrailingOne) {
    ASSERT_TRUE(SetCurrentDirectoryW(m_dir.WinFolder().c_str()));
    wchar_t buf[MAX_PATH] = {};
    const DWORD n = GetCurrentDirectoryW(MAX_PATH, buf);
    const std::wstring expected = Folder(m_dir);
    EXPECT_EQ(std::wstring(buf), expected);
    EXPECT_EQ(n, expected.size());
    wchar_t small[2];
    EXPECT_EQ(GetCurrentDirectoryW(2, small), expected.size() + 1);

    EXPECT_FALSE(SetCurrentDirectoryW((m_dir.WinFolder() + L"missing").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(Files, CopyOverwritesOnlyWhenAsked) {
    TempDir dir;
    WriteBytes(dir / "src.txt", Bytes("new"));
    WriteBytes(dir / "dst.txt", Bytes("old"));
    const auto src = dir.WinPath("src.txt"), dst = dir.WinPath("dst.txt");

    EXPECT_FALSE(CopyFileW(src.c_str(), dst.c_str(), TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(ReadBytes(dir / "dst.txt"), Bytes("old"));

    EXPECT_TRUE(CopyFileW(src.c_str(), dst.c_str(), FALSE));
    EXPECT_EQ(ReadBytes(dir / "dst.txt"), Bytes("new"));

    EXPECT_FALSE(CopyFileW(dir.WinPath("missing.txt").c_str(), dst.c_str(), FALSE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ReadBytes(dir / "dst.txt"), Bytes("new"));
}

TEST(Files, FoldersAttributesAndDeletion) {
    TempDir dir;
    const std::wstring sub = dir.WinFolder() + L"结果";
    EXPECT_TRUE(CreateDirectoryW(sub.c_str(), nullptr));
    EXPECT_FALSE(CreateDirectoryW(sub.c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(CreateDirectoryW(dir.WinPath("a\\b").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    WriteBytes(dir / "f.txt", Bytes("x"));
    EXPECT_EQ(GetFileAttributesW(sub.c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesW((sub + L"\\").c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesW(dir.WinPath("f.txt").c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(GetFileAttributesW(dir.WinPath("none").c_str()), INVALID_FILE_ATTRIBUTES);
    // Read-only: the owner's write permission taken away (also for the
    // super-user, who could still write it).
    EXPECT_EQ(GetFileAttributesW(dir.WinPath("f.txt").c_str()), FILE_ATTRIBUTE_NORMAL);
    std::filesystem::permissions(dir / "f.txt", std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                                    std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_EQ(GetFileAttributesW(dir.WinPath("f.txt").c_str()), FILE_ATTRIBUTE_READONLY);
    // A read-only file is not deleted, as on Windows.
    EXPECT_FALSE(DeleteFileW(dir.WinPath("f.txt").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(ReadBytes(dir / "f.txt"), Bytes("x"));
    std::filesystem::permissions(dir / "f.txt", std::filesystem::perms::owner_write, std::filesystem::perm_options::add);

    EXPECT_FALSE(DeleteFileW(sub.c_str()));
    EXPECT_TRUE(DeleteFileW(dir.WinPath("f.txt").c_str()));
    EXPECT_FALSE(DeleteFileW(dir.WinPath("f.txt").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(Files, MoveReplacesOnlyWithTheFlag) {
    TempDir dir;
    WriteBytes(dir / "tmp.dat", Bytes("fresh"));
    WriteBytes(dir / "model.dat", Bytes("previous"));
    const auto tmp = dir.WinPath("tmp.dat"), model = dir.WinPath("model.dat");

    EXPECT_FALSE(MoveFileExW(tmp.c_str(), model.c_str(), 0));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(ReadBytes(dir / "model.dat"), Bytes("previous"));

    EXPECT_TRUE(MoveFileExW(tmp.c_str(), model.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ReadBytes(dir / "model.dat"), Bytes("fresh"));
    EXPECT_FALSE(std::filesystem::exists(dir / "tmp.dat"));
}

// A read-only file is not replaced, as on Windows: the move fails with
// access denied and the file keeps its bytes and its mode.
TEST(Files, MoveDoesNotReplaceAReadOnlyFile) {
    TempDir dir;
    WriteBytes(dir / "tmp.dat", Bytes("fresh"));
    WriteBytes(dir / "model.dat", Bytes("previous"));
    std::filesystem::permissions(dir / "model.dat", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    const auto tmp = dir.WinPath("tmp.dat"), model = dir.WinPath("model.dat");
    EXPECT_TRUE(win::IsReadOnlyFile(dir / "model.dat"));
    EXPECT_FALSE(win::IsReadOnlyFile(dir / "tmp.dat"));
    EXPECT_FALSE(win::IsReadOnlyFile(dir / "none.dat"));

    EXPECT_FALSE(MoveFileExW(tmp.c_str(), model.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(ReadBytes(dir / "model.dat"), Bytes("previous"));
    EXPECT_EQ(std::filesystem::status(dir / "model.dat").permissions() & std::filesystem::perms::owner_write,
              std::filesystem::perms::none);
    EXPECT_EQ(ReadBytes(dir / "tmp.dat"), Bytes("fresh"));
    std::filesystem::permissions(dir / "model.dat", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

// Replacing a file lets go of the file replaced: after many replacements the
// last one stands and no descriptor of the replaced ones stays open.
TEST(Files, ReplacedFilesAreLetGo) {
    TempDir dir;
    auto openDescriptors = [] {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd"))
            ++n;
        return n;
    };
    const size_t before = openDescriptors();
    const auto tmp = dir.WinPath("tmp.dat"), model = dir.WinPath("model.dat");
    for (int i = 0; i < 20; ++i) {
        WriteBytes(dir / "tmp.dat", Bytes(std::string(100000, static_cast<char>('a' + i))));
        ASSERT_TRUE(MoveFileExW(tmp.c_str(), model.c_str(), MOVEFILE_REPLACE_EXISTING)) << i;
    }
    EXPECT_EQ(ReadBytes(dir / "model.dat"), Bytes(std::string(100000, 't')));
    // The replaced files are let go beside the caller: wait for that.
    for (int wait = 0; wait < 200 && openDescriptors() > before; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(openDescriptors(), before);
}

TEST(Files, CreateFileProbeMeetsAnOpenThatSharesNothing) {
    TempDir dir;
    WriteBytes(dir / "out.pdf", Bytes("pdf"));
    const auto pdf = dir.WinPath("out.pdf");

    HANDLE holder = CreateFileW(pdf.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    HANDLE probe = CreateFileW(pdf.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(probe, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(ReadBytes(dir / "out.pdf"), Bytes("pdf"));  // the refused open truncated nothing
    EXPECT_TRUE(CloseHandle(holder));

    probe = CreateFileW(pdf.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
    ASSERT_NE(probe, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(probe));
    EXPECT_TRUE(ReadBytes(dir / "out.pdf").empty());
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));

    EXPECT_EQ(CreateFileW(dir.WinPath("no\\x.pdf").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(Files, ModuleFileNameOfTheExecutable) {
    wchar_t buf[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
    const std::wstring path(buf);
    ASSERT_EQ(n, path.size());
    EXPECT_EQ(path.substr(path.find_last_of(L'\\') + 1), L"test_win");
    EXPECT_EQ(path.front(), L'\\');

    wchar_t small[5];
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::wstring(small), path.substr(0, 4));
}

}  // namespace

namespace {

// What the system reads whole is refused unread unless it is a regular file
// within its bound: a link to /dev/zero would be read until memory ran out,
// a FIFO without a writer would block the open for ever, a folder is no file.
// The refusals come back at once (a run that hangs fails the test by its
// time-out); each message names the file and says what it is.
TEST(ReadRegularFile, OnlyARegularFileWithinItsBoundIsRead) {
    TempDir dir;
    const std::filesystem::path fifo = dir / "host-state.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero.json");
    std::filesystem::create_directory(dir / "design-parameters.json");
    WriteBytes(dir / "small.json", Bytes("{\"a\": 1}\n"));
    WriteBytes(dir / "large.json", Bytes(std::string(17, 'x')));
    // Sizes past a bound of 1 MiB are said exactly: 2,000,000 bytes used to
    // read "larger than 1 MiB (1 MiB)", rounded down to the bound.
    WriteBytes(dir / "two-million.json", {});
    std::filesystem::resize_file(dir / "two-million.json", 2000000);
    WriteBytes(dir / "three-mib.json", {});
    std::filesystem::resize_file(dir / "three-mib.json", std::uintmax_t{3} << 20);
    struct Case {
        const char* name;
        std::uintmax_t bound;
        const char* said;  // null: read
    };
    const Case cases[] = {
        {"host-state.json", 1 << 20, ": is a FIFO (named pipe), not the test file; it is not read"},
        {"zero.json", 1 << 20, ": is a device, not the test file; it is not read"},
        {"design-parameters.json", 1 << 20, ": is a folder, not the test file"},
        {"missing.json", 1 << 20, ": the file does not exist"},
        {"large.json", 16, ": is larger than 16 bytes (17 bytes), far more than the test file holds; it is not read"},
        {"two-million.json", 1 << 20,
         ": is larger than 1 MiB (2000000 bytes), far more than the test file holds; it is not read"},
        {"three-mib.json", 1 << 20, ": is larger than 1 MiB (3 MiB), far more than the test file holds; it is not read"},
        {"small.json", 16, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "left over", error;
        const bool read = win::ReadRegularFile(dir / c.name, c.bound, "the test file", text, error);
        EXPECT_EQ(read, c.said == nullptr) << error;
        if (c.said) {
            EXPECT_EQ(error, (dir / c.name).string() + c.said);
            EXPECT_TRUE(text.empty());
        } else {
            EXPECT_EQ(text, "{\"a\": 1}\n");
            EXPECT_TRUE(error.empty());
        }
    }
}

// The file API opens regular files only, and never waits on a FIFO: a
// folder is refused as access denied, a device or a FIFO as a file of the
// wrong type, for reading and for writing.
TEST(ReadRegularFile, CreateFileRefusesWhatIsNoRegularFile) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    std::filesystem::create_directory(dir / "sub");
    struct Case {
        std::wstring path;
        DWORD access;
        DWORD disposition;
        DWORD error;
    };
    const Case cases[] = {
        {dir.WinPath("pipe"), GENERIC_READ, OPEN_EXISTING, ERROR_BAD_FILE_TYPE},
        {dir.WinPath("pipe"), GENERIC_WRITE, OPEN_ALWAYS, ERROR_BAD_FILE_TYPE},
        {L"\\dev\\zero", GENERIC_READ, OPEN_EXISTING, ERROR_BAD_FILE_TYPE},
        {dir.WinPath("sub"), GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(win::ToAnsi(c.path, CP_UTF8));
        SetLastError(ERROR_SUCCESS);
        const HANDLE h = CreateFileW(c.path.c_str(), c.access, 0, nullptr, c.disposition, 0, nullptr);
        EXPECT_EQ(h, INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
}

}  // namespace
