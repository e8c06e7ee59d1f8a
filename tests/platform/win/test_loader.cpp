#include <windows.h>
#include <win/standin.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using AnswerFn = int (*)();

int CallAnswer(HMODULE module) {
    const FARPROC proc = GetProcAddress(module, "winprobe_answer");
    if (!proc)
        return -1;
    return reinterpret_cast<AnswerFn>(proc)();
}

TEST(Loader, BareWindowsNameIsFoundBesideTheProgram) {
    // winprobe.dll stands for libwinprobe.so in ../lib of the test program.
    HMODULE module = LoadLibraryW(L"winprobe.dll");
    ASSERT_NE(module, nullptr) << winLastLoaderError();
    EXPECT_EQ(CallAnswer(module), 42);

    wchar_t path[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(module, path, MAX_PATH), 0u);
    EXPECT_NE(std::wstring(path).find(L"\\libwinprobe.so"), std::wstring::npos);
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(Loader, PathWithAFolderIsUsedAsGiven) {
    const std::wstring folder = win::FromFsPath(WINPROBE_DIR);
    HMODULE module = LoadLibraryW((folder + L"\\winprobe.dll").c_str());
    ASSERT_NE(module, nullptr) << winLastLoaderError();
    EXPECT_EQ(CallAnswer(module), 42);
    EXPECT_TRUE(FreeLibrary(module));

    // A folder part is not searched elsewhere.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(L"\\no\\such\\folder\\winprobe.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

TEST(Loader, FailuresGiveNullAndAnError) {
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(L"ruvnosuchmodule.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_FALSE(winLastLoaderError().empty());
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);

    HMODULE module = LoadLibraryW(L"winprobe");
    ASSERT_NE(module, nullptr);
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(module, "no_such_export"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    EXPECT_EQ(GetProcAddress(nullptr, "winprobe_answer"), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_FALSE(FreeLibrary(nullptr));
}

}  // namespace
