// The library as its callers meet it: loaded by file name, entry points by
// name, the interface calls in the stiffness run's order, per-model keys,
// the older library's result file, and every injected fault.
#include "fea_test_model.h"

#include <fea/standin.h>
#include <ruvFeaInterface.h>
#include <win/standin.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace ctl = ruvfea::standin;

int g_checks = 0;
int CountChecks(const wchar_t*, const wchar_t*, const wchar_t* message, int) {
    if (message && std::wstring(message).find(L"数据检查") != std::wstring::npos)
        ++g_checks;
    return 0;
}

class FeaModule : public ::testing::Test {
protected:
    void SetUp() override {
        ctl::SetFaults(ctl::kNone);
        ctl::ResetCounts();
        g_checks = 0;
        dir = fs::temp_directory_path() / ("fea_module_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "cwd");
        oldCwd = fs::current_path();
        fs::current_path(dir / "cwd");  // results must not land here
    }
    void TearDown() override {
        ctl::SetFaults(ctl::kNone);
        fs::current_path(oldCwd);
        fs::remove_all(dir);
        EXPECT_EQ(ctl::LiveInterfaces(), 0);
        EXPECT_EQ(ctl::LiveResults(), 0);
    }
    // Writes a model file and returns its path as the system writes paths.
    std::wstring Write(const std::string& name, const std::string& blocks) {
        std::ofstream(dir / name, std::ios::binary) << featest::Header() << blocks << featest::End();
        std::wstring w = win::FromFsPath(dir / name);
        for (auto& ch : w)
            if (ch == L'/')
                ch = L'\\';
        return w;
    }
    fs::path dir, oldCwd;
};

// Two frames of a whole-model file: a pier 1.0 x 2.8 m (B = 100000) and two
// equal panels with a column (B = 200000).
std::string WholeModel() {
    featest::Frame a = featest::Pier(1.0, 2.8, 0.24, 0.35, 100000);
    featest::Frame b = featest::Pier(1.2, 2.8, 0.24, 0.35, 200000);
    featest::Panel p = b.panels[0];
    p.leftWall = 1;
    b.panels.push_back(p);
    b.smallWalls = {0, 1};
    b.sections = {featest::ColumnSection{}};
    b.columns = {featest::Column{}};
    return featest::WriteFrame(a) + featest::WriteFrame(b);
}

TEST_F(FeaModule, WholeModelRunInTheCallersOrder) {
    const std::wstring file = Write("ruvFiniteQT.txt", WholeModel());
    HMODULE lib = LoadLibraryW(L"ruvfea64.dll");
    ASSERT_NE(lib, nullptr) << winLastLoaderError();
    auto create = reinterpret_cast<GetRUVFeaInterfaceExFn>(GetProcAddress(lib, RUVFEA_ENTRY_CREATE_EX));
    auto release = reinterpret_cast<ReleaseRUVFeaInterfaceFn>(GetProcAddress(lib, RUVFEA_ENTRY_RELEASE));
    ASSERT_NE(create, nullptr);
    ASSERT_NE(release, nullptr);
    RUVFeaInterface* fea = create("qt");
    ASSERT_NE(fea, nullptr);
    EXPECT_EQ(fea->GetSolveState(0), 0);
    EXPECT_EQ(fea->SetModelFile(file.c_str()), 1);
    EXPECT_EQ(fea->Run(nullptr, &CountChecks), 2);
    EXPECT_EQ(g_checks, 2);
    EXPECT_EQ(fea->GetSolveState(0), 1);
    RUVFeaResult* res = fea->CreateResult(0, 0);
    ASSERT_NE(res, nullptr);
    double K1 = 0.0, K2 = 0.0, share = 0.0;
    EXPECT_TRUE(res->GetModelStiffness(100000, &K1));
    EXPECT_GT(K1, 0.0);
    EXPECT_TRUE(res->GetWallShare(100001, &share));
    EXPECT_NEAR(share, 1.0, 1e-9);  // the frame's only wall carries it all
    EXPECT_FALSE(res->GetWallShare(200001, &share));  // the other frame's key
    EXPECT_TRUE(res->GetModelStiffness(200000, &K2));
    double w0 = 0.0, w1 = 0.0, c0 = 0.0;
    EXPECT_TRUE(res->GetWallShare(200001, &w0));
    EXPECT_TRUE(res->GetWallShare(200002, &w1));
    EXPECT_TRUE(res->GetColumnShare(200001, &c0));
    EXPECT_NEAR(w0 + w1 + c0, 1.0, 1e-9);
    EXPECT_NEAR(w0, w1, 1e-9);
    double none = -7.0;
    EXPECT_FALSE(res->GetModelStiffness(300000, &none));
    EXPECT_EQ(none, -7.0);
    res->Release();
    fea->Close();
    release(fea);
    EXPECT_TRUE(FreeLibrary(lib));
    EXPECT_FALSE(fs::exists(dir / "SFEA-RESULT.DAT"));
    EXPECT_TRUE(fs::is_empty(dir / "cwd"));
}

TEST_F(FeaModule, PerStoreyFileAnswersWithinTheLastModelAsked) {
    // Per-storey form (B = 0, model ID = frame ID + 1): both frames have a
    // column with key 1 and parts numbered from 1; the first has wall 0, the
    // second walls 1 and 2.
    featest::Frame a = featest::Pier(1.0, 2.8, 0.24, 0.35, 0);
    a.modelId = 1;
    a.sections = {featest::ColumnSection{}};
    a.columns = {featest::Column{}};
    featest::Frame b = featest::Pier(2.0, 2.8, 0.24, 0.35, 0);
    b.modelId = 2;
    b.panels[0].leftWall = 1;
    featest::Panel p = b.panels[0];
    p.leftWall = 2;
    p.length = 0.6;
    b.panels.push_back(p);
    b.smallWalls = {1, 2};
    b.sections = a.sections;
    b.columns = {featest::Column{}};
    b.columns[0].joint = 2;
    const std::wstring file = Write("ruvFiniteQT1.txt", featest::WriteFrame(a) + featest::WriteFrame(b));

    HMODULE lib = LoadLibraryW(L"ruvfea64.dll");
    ASSERT_NE(lib, nullptr);
    auto create = reinterpret_cast<GetRUVFeaInterfaceExFn>(GetProcAddress(lib, RUVFEA_ENTRY_CREATE_EX));
    auto release = reinterpret_cast<ReleaseRUVFeaInterfaceFn>(GetProcAddress(lib, RUVFEA_ENTRY_RELEASE));
    RUVFeaInterface* fea = create("qt");
    ASSERT_EQ(fea->Run(file.c_str(), nullptr), 2);
    RUVFeaResult* res = fea->CreateResult(0, 0);
    ASSERT_NE(res, nullptr);
    double K = 0.0, c1 = 0.0, c2 = 0.0, w = 0.0;
    ASSERT_TRUE(res->GetModelStiffness(1, &K));
    ASSERT_TRUE(res->GetColumnShare(1, &c1));
    EXPECT_TRUE(res->GetWallShare(1, &w));
    EXPECT_FALSE(res->GetWallShare(2, &w));  // a wall of the second model
    ASSERT_TRUE(res->GetModelStiffness(2, &K));
    ASSERT_TRUE(res->GetColumnShare(1, &c2));
    EXPECT_FALSE(res->GetWallShare(1, &w));
    EXPECT_TRUE(res->GetWallShare(3, &w));
    // The same column is a larger part of the lone 1.0 m pier's frame than of
    // the 2.6 m wall's.
    EXPECT_GT(c1, c2);
    res->Release();
    fea->Close();
    release(fea);
    FreeLibrary(lib);
}

TEST_F(FeaModule, OlderLibraryWritesItsResultFileBesideTheModel) {
    const std::wstring file = Write("ruvFiniteQT.txt", WholeModel());
    HMODULE lib = LoadLibraryW(L"ruvfea.dll");
    ASSERT_NE(lib, nullptr) << winLastLoaderError();
    EXPECT_EQ(GetProcAddress(lib, RUVFEA_ENTRY_CREATE_EX), nullptr);
    auto create = reinterpret_cast<GetRUVFeaInterfaceFn>(GetProcAddress(lib, RUVFEA_ENTRY_CREATE_OLD));
    ASSERT_NE(create, nullptr);
    RUVFeaInterface* fea = create();
    ASSERT_NE(fea, nullptr);
    EXPECT_EQ(fea, create());  // one interface, never given back
    ASSERT_EQ(fea->Run(file.c_str(), &CountChecks), 2);
    EXPECT_EQ(g_checks, 2);
    ASSERT_TRUE(fs::exists(dir / "SFEA-RESULT.DAT"));
    EXPECT_TRUE(fs::is_empty(dir / "cwd"));
    RUVFeaResult* res = fea->GetResult();
    ASSERT_NE(res, nullptr);
    double K = 0.0, w = 0.0;
    EXPECT_FALSE(res->GetModelStiffness(100000, &K));  // nothing until the file is read
    EXPECT_EQ(res->OpenResultFile(L"SFEA-RESULT.DAT", 0), 2);
    EXPECT_TRUE(res->GetModelStiffness(200000, &K));
    EXPECT_TRUE(res->GetWallShare(200002, &w));
    EXPECT_EQ(res->OpenResultFile(L"NO-SUCH.DAT", 0), -1);
    res->Release();

    // The same values as the whole-model library.
    HMODULE lib64 = LoadLibraryW(L"ruvfea64.dll");
    auto create64 = reinterpret_cast<GetRUVFeaInterfaceExFn>(GetProcAddress(lib64, RUVFEA_ENTRY_CREATE_EX));
    RUVFeaInterface* fea64 = create64("qt");
    fea64->Run(file.c_str(), nullptr);
    RUVFeaResult* res64 = fea64->CreateResult(0, 0);
    double K64 = 0.0, w64 = 0.0;
    res64->GetModelStiffness(200000, &K64);
    res64->GetWallShare(200002, &w64);
    EXPECT_NEAR(K, K64, 1e-9 * K64);
    EXPECT_NEAR(w, w64, 1e-12);
    res64->Release();
    fea64->Close();
    reinterpret_cast<ReleaseRUVFeaInterfaceFn>(GetProcAddress(lib64, RUVFEA_ENTRY_RELEASE))(fea64);
    FreeLibrary(lib64);

    // A truncated result file is refused.
    std::string text;
    {
        std::ifstream in(dir / "SFEA-RESULT.DAT", std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(dir / "SFEA-RESULT.DAT", std::ios::binary | std::ios::trunc) << text.substr(0, text.size() / 2);
    res = fea->GetResult();
    EXPECT_EQ(res->OpenResultFile(L"SFEA-RESULT.DAT", 0), -1);
    res->Release();
    FreeLibrary(lib);
}

TEST_F(FeaModule, InjectedFaultsReachTheCaller) {
    const std::wstring file = Write("ruvFiniteQT.txt", WholeModel());
    struct Case {
        ctl::Fault fault;
        const char* name;
    };
    const Case cases[] = {{ctl::kNoCreateEntry, "no GetRUVFeaInterfaceEx"}, {ctl::kNoReleaseEntry, "no ReleaseRUVFeaInterface"},
                          {ctl::kNoOldEntry, "no GetRUVFeaInterface"},     {ctl::kNullInterface, "null interface"},
                          {ctl::kRunFails, "Run fails"},                   {ctl::kStateBelowOne, "state below 1"},
                          {ctl::kNullResult, "null result"},               {ctl::kResultFileUnreadable, "result file unreadable"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctl::SetFaults(c.fault);
        // What a caller sees at the first step that fails.
        HMODULE lib = LoadLibraryW(L"ruvfea64.dll");
        HMODULE old = LoadLibraryW(L"ruvfea.dll");
        ASSERT_NE(lib, nullptr);
        ASSERT_NE(old, nullptr);
        auto create = reinterpret_cast<GetRUVFeaInterfaceExFn>(GetProcAddress(lib, RUVFEA_ENTRY_CREATE_EX));
        auto release = reinterpret_cast<ReleaseRUVFeaInterfaceFn>(GetProcAddress(lib, RUVFEA_ENTRY_RELEASE));
        auto createOld = reinterpret_cast<GetRUVFeaInterfaceFn>(GetProcAddress(old, RUVFEA_ENTRY_CREATE_OLD));
        EXPECT_EQ(create == nullptr, c.fault == ctl::kNoCreateEntry);
        EXPECT_EQ(release == nullptr, c.fault == ctl::kNoReleaseEntry);
        EXPECT_EQ(createOld == nullptr, c.fault == ctl::kNoOldEntry);
        if (create && release) {
            RUVFeaInterface* fea = create("qt");
            EXPECT_EQ(fea == nullptr, c.fault == ctl::kNullInterface);
            if (fea) {
                const int run = fea->Run(file.c_str(), nullptr);
                EXPECT_EQ(run < 0, c.fault == ctl::kRunFails);
                EXPECT_EQ(fea->GetSolveState(0) < 1, c.fault == ctl::kRunFails || c.fault == ctl::kStateBelowOne);
                RUVFeaResult* res = fea->CreateResult(0, 0);
                EXPECT_EQ(res == nullptr, c.fault == ctl::kRunFails || c.fault == ctl::kNullResult);
                if (res)
                    res->Release();
                fea->Close();
                release(fea);
            }
        }
        if (createOld) {
            RUVFeaInterface* fea = createOld();
            EXPECT_EQ(fea == nullptr, c.fault == ctl::kNullInterface);
            if (fea && fea->Run(file.c_str(), nullptr) >= 0) {
                RUVFeaResult* res = fea->GetResult();
                EXPECT_EQ(res == nullptr, c.fault == ctl::kNullResult);
                if (res) {
                    EXPECT_EQ(res->OpenResultFile(L"SFEA-RESULT.DAT", 0) < 0, c.fault == ctl::kResultFileUnreadable);
                    res->Release();
                }
            }
        }
        FreeLibrary(old);
        FreeLibrary(lib);
        ctl::SetFaults(ctl::kNone);
    }
}

TEST_F(FeaModule, UnreadableModelFileFailsTheRun) {
    HMODULE lib = LoadLibraryW(L"ruvfea64.dll");
    auto create = reinterpret_cast<GetRUVFeaInterfaceExFn>(GetProcAddress(lib, RUVFEA_ENTRY_CREATE_EX));
    RUVFeaInterface* fea = create("qt");
    EXPECT_EQ(fea->Run(nullptr, nullptr), -1);  // no file set
    EXPECT_EQ(fea->SetModelFile(nullptr), 0);
    const std::wstring missing = win::FromFsPath(dir / "absent.txt");
    EXPECT_EQ(fea->SetModelFile(missing.c_str()), 1);
    EXPECT_EQ(fea->Run(nullptr, nullptr), -1);
    EXPECT_LT(fea->GetSolveState(0), 1);
    EXPECT_EQ(fea->CreateResult(0, 0), nullptr);
    // A header-only file runs and answers nothing.
    const std::wstring empty = Write("header.txt", "");
    EXPECT_EQ(fea->Run(empty.c_str(), nullptr), 0);
    EXPECT_EQ(fea->GetSolveState(0), 1);
    RUVFeaResult* res = fea->CreateResult(0, 0);
    ASSERT_NE(res, nullptr);
    double K = 0.0;
    EXPECT_FALSE(res->GetModelStiffness(100000, &K));
    res->Release();
    fea->Close();
    reinterpret_cast<ReleaseRUVFeaInterfaceFn>(GetProcAddress(lib, RUVFEA_ENTRY_RELEASE))(fea);
    FreeLibrary(lib);
}

}  // namespace
