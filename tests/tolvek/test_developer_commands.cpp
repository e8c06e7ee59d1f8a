// The developer and test commands of the module and the run comparison
// driven by a host script, on the example buildings.
#include <gtest/gtest.h>

#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtSmallWall.h>

#include <fstream>
#include <string>

#include "TolvekFixture.h"

namespace {

using tolvektest::TolvekHost;

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(TolvekHost, ScriptSavesBothRunsAndComparesThemWallByWall) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcAll"));
    cmdmng::SetScriptRunning(true);
    console.Clear();
    ruvsmw::SetScriptParams(
        {L"FeaType=0", L"SaveForCompare=1", L"FeaType=1", L"SaveForCompare=1", L"OutputCompare=1"});
    EXPECT_TRUE(Run(L"SelCommand"));
    cmdmng::SetScriptRunning(false);

    const auto& d = dir;
    for (const char* name : {"QTruvData_0.out", "QTruvData_1.out", "QTRUV_0.out", "QTRUV_1.out", "QTTotal_0.out",
                             "QTTotal_1.out", "qtCompare_Model.txt"})
        EXPECT_TRUE(std::filesystem::exists(d / name)) << name;
    const int storeys = Global().GetFloorNum();
    int walls = 0;
    for (int k = 1; k <= storeys; ++k) {
        EXPECT_TRUE(std::filesystem::exists(d / ("QTDetail" + std::to_string(k) + "_0.out"))) << k;
        EXPECT_TRUE(std::filesystem::exists(d / ("QTDetail" + std::to_string(k) + "_1.out"))) << k;
        qtFloor& f = (*Global().GetFloorVector())[static_cast<size_t>(k - 1)];
        walls += static_cast<int>(f.GetBigWallVector()->size() + f.GetSmallWallVector()->size());
    }
    EXPECT_TRUE(std::filesystem::exists(d / win::ToFsPath((Project().GetProjectName() + L"_1.qt").GetString())));
    // The command window names the files while the script runs.
    EXPECT_TRUE(PrintedPart(L"qtCompare_Model.txt"));

    // Every wall of the model is compared once and passes: one pass mark
    // per big and small wall, no failure mark.
    const std::string table = ReadAll(d / "qtCompare_Model.txt");
    const std::string pass = win::ToAnsi(L"√", 936), fail = win::ToAnsi(L"×", 936);
    int passes = 0;
    for (size_t at = table.find(pass); at != std::string::npos; at = table.find(pass, at + 1))
        ++passes;
    EXPECT_GT(walls, 0);
    EXPECT_EQ(passes, walls);
    EXPECT_EQ(table.find(fail), std::string::npos);
}

}  // namespace
