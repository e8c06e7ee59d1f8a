// win::CheckedFile: a file written to its last byte or reported as not
// written. A disk that fills up part-way is simulated by a file-size limit
// (a write past it fails with EFBIG, as one fails with ENOSPC on a full
// disk), at the points where a buffered writer loses bytes without a word:
// inside the first buffer, at a buffer's end, in the last piece.
#include <win/standin.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

// 200 KiB of text in pieces of 1000 bytes: several of the file's buffers.
std::string Text() {
    std::string s;
    for (int i = 0; s.size() < 200 * 1024; ++i)
        s += std::string(999, static_cast<char>('a' + i % 26)) + "\n";
    return s;
}

bool WriteInPieces(win::CheckedFile& f, const std::string& text) {
    for (size_t at = 0; at < text.size(); at += 1000)
        if (!f.Write(text.substr(at, 1000)))
            return false;
    return true;
}

TEST(CheckedFile, AWholeWriteIsTheFileToTheByte) {
    testsupport::TempDir dir;
    const std::string text = Text();
    win::CheckedFile f;
    ASSERT_TRUE(f.Open(dir / "a.txt"));
    ASSERT_TRUE(WriteInPieces(f, text));
    EXPECT_EQ(f.Written(), text.size());
    ASSERT_TRUE(f.Finish());
    EXPECT_EQ(f.Error(), 0);
    EXPECT_TRUE(testsupport::ReadByteString(dir / "a.txt") == text);
    // Opening again empties the file.
    ASSERT_TRUE(f.Open(dir / "a.txt"));
    ASSERT_TRUE(f.Finish());
    EXPECT_EQ(fs::file_size(dir / "a.txt"), 0u);
}

TEST(CheckedFile, AWriteCutShortFailsWithItsCause) {
    testsupport::TempDir dir;
    const std::string text = Text();
    for (const rlim_t room : {rlim_t{0}, rlim_t{1}, rlim_t{65535}, rlim_t{65536}, rlim_t{65537}, rlim_t{text.size() - 1}}) {
        SCOPED_TRACE(room);
        bool wrote = true, finished = true;
        int error = 0;
        std::string why;
        {
            const testsupport::FileSizeLimit limit(room);
            ASSERT_TRUE(limit.Set());
            win::CheckedFile f;
            ASSERT_TRUE(f.Open(dir / "a.txt"));
            wrote = WriteInPieces(f, text);
            finished = f.Finish();
            error = f.Error();
            why = f.Why();
        }
        EXPECT_FALSE(wrote && finished);
        EXPECT_EQ(error, EFBIG);
        EXPECT_EQ(why, "File too large");
        std::string whyWhole;
        {
            const testsupport::FileSizeLimit limit(room);
            EXPECT_FALSE(win::WriteWholeFile(dir / "b.txt", text, &whyWhole));
        }
        EXPECT_EQ(whyWhole, "File too large");
    }
}

TEST(CheckedFile, AFileThatCannotBeMadeSaysWhy) {
    testsupport::TempDir dir;
    win::CheckedFile f;
    EXPECT_FALSE(f.Open(dir / "missing" / "a.txt"));
    EXPECT_EQ(f.Error(), ENOENT);
    EXPECT_FALSE(f.Write("x"));
    EXPECT_FALSE(f.Finish());
    EXPECT_EQ(f.Error(), ENOENT);  // the first failure is kept
    std::string why;
    EXPECT_FALSE(win::WriteWholeFile(dir / "missing" / "b.txt", "x", &why));
    EXPECT_EQ(why, "No such file or directory");
}

}  // namespace
