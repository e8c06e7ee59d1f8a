/*
 * Tests CFileFind on a small folder holding b.txt, A.TXT, an empty c.dat and a folder sub. A
 * search has two stages: FindFile says whether anything matches, and FindNextFile then moves to a
 * match, after which the getters describe it. FindNextFile returns FALSE already on the last
 * match, so the loops here read the entry first and test the result afterwards.
 */
#include <afx.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

using testsupport::TempDir;
using testsupport::WriteBytes;

class FileFindTest : public testing::Test {
protected:
    void SetUp() override {
        WriteBytes(m_dir / "b.txt", {'1', '2', '3'});
        WriteBytes(m_dir / "A.TXT", {'1'});
        WriteBytes(m_dir / "c.dat", {});
        std::filesystem::create_directory(m_dir / "sub");
    }
    // Every match: name, directory flag; FindNextFile is called before each read.
    static std::vector<std::wstring> All(CFileFind& find) {
        std::vector<std::wstring> names;
        BOOL more = TRUE;
        while (more) {
            // The result says whether more matches follow, not whether this one is valid, so the
            // name is recorded even when it is FALSE. The caller must have had a successful
            // FindFile.
            more = find.FindNextFile();
            names.push_back(std::wstring(find.GetFileName()) + (find.IsDirectory() ? L"/" : L""));
        }
        return names;
    }
    // The folder without the backslash that WinFolder ends in, which is the form GetRoot returns.
    std::wstring Folder() const {
        std::wstring f = m_dir.WinFolder();
        f.pop_back();
        return f;
    }
    TempDir m_dir;
};

TEST_F(FileFindTest, FolderPathEndingInBackslashTestsTheFolder) {
    CFileFind find;
    ASSERT_TRUE(find.FindFile((m_dir.WinFolder() + L"sub\\").c_str()));
    EXPECT_FALSE(find.FindNextFile());  // the one match is the last
    EXPECT_TRUE(find.IsDirectory());
    EXPECT_FALSE(find.IsDots());
    EXPECT_EQ(find.GetFileName(), L"sub");
    EXPECT_EQ(find.GetFilePath(), (Folder() + L"\\sub").c_str());
    EXPECT_FALSE(find.FindFile((m_dir.WinFolder() + L"missing\\").c_str()));
    EXPECT_FALSE(find.FindFile((m_dir.WinFolder() + L"b.txt\\").c_str()));  // a file is no folder
}

TEST_F(FileFindTest, WildcardsMatchWithoutRegardToCase) {
    struct Case {
        const wchar_t* mask;
        std::vector<std::wstring> names;
    };
    // The order of the names is part of the expectation. \"*.*\" also takes sub, which has no dot,
    // as well as the two dot entries; \"s*\" shows that folders match like files.
    const std::vector<Case> cases = {
        {L"*.txt", {L"A.TXT", L"b.txt"}},
        {L"?.dat", {L"c.dat"}},
        {L"*.*", {L"./", L"../", L"A.TXT", L"b.txt", L"c.dat", L"sub/"}},
        {L"s*", {L"sub/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.mask)));
        CFileFind find;
        ASSERT_TRUE(find.FindFile((m_dir.WinFolder() + c.mask).c_str()));
        EXPECT_EQ(All(find), c.names);
    }
    CFileFind none;
    // With no match, and likewise with no such folder, FindFile itself fails, so there is nothing
    // to step through.
    EXPECT_FALSE(none.FindFile((m_dir.WinFolder() + L"*.pdf").c_str()));
    EXPECT_FALSE(none.FindFile((m_dir.WinFolder() + L"missing\\*.*").c_str()));
}

TEST_F(FileFindTest, DetailsOfAMatch) {
    CFileFind find;
    ASSERT_TRUE(find.FindFile((m_dir.WinFolder() + L"b.*").c_str()));
    EXPECT_TRUE(find.GetFileName().IsEmpty());  // nothing before the first FindNextFile
    EXPECT_FALSE(find.FindNextFile());
    EXPECT_EQ(find.GetFilePath(), (Folder() + L"\\b.txt").c_str());
    EXPECT_EQ(find.GetRoot(), Folder().c_str());
    EXPECT_EQ(find.GetFileTitle(), L"b");
    EXPECT_EQ(find.GetLength(), 3u);
    EXPECT_FALSE(find.IsDirectory());
    EXPECT_FALSE(find.FindNextFile());  // stays on the last match
    EXPECT_EQ(find.GetFileName(), L"b.txt");

    // An exact name is an existence test.
    EXPECT_TRUE(find.FindFile(m_dir.WinPath("c.dat").c_str()));
    // Needed even for a single exact match: until this call the getters have no entry to describe.
    find.FindNextFile();
    EXPECT_EQ(find.GetLength(), 0u);
    EXPECT_FALSE(find.FindFile(m_dir.WinPath("C.DAT").c_str()));  // as exact as the open that follows
    find.Close();
    // Close ended the search, so there is no match left to move to.
    EXPECT_FALSE(find.FindNextFile());
}

TEST_F(FileFindTest, DotsAreMarked) {
    CFileFind find;
    ASSERT_TRUE(find.FindFile((m_dir.WinFolder() + L"*").c_str()));
    int dots = 0, others = 0;
    BOOL more = TRUE;
    while (more) {
        more = find.FindNextFile();
        (find.IsDots() ? dots : others) += 1;
    }
    EXPECT_EQ(dots, 2);
    // The three files and sub; the dot entries are counted apart.
    EXPECT_EQ(others, 4);
}

}  // namespace
