// A calculation asked for by finite elements whose finite elements cannot
// run (here: the mesher input cannot be written, a folder stands under its
// name) is the formula's throughout: its reports are those of a formula
// calculation byte for byte. Before, the run said "墙刚度按公式计算" and
// its building report "常规算法", but every wall's shear went to its piers
// by the finite-element rule (their bare strips): on the brick residence
// 372 of its 408 piers differed, SW1-1 of storey 1 printing V 43.44 kN in
// place of 56.13.
#include <filesystem>
#include <map>
#include <string>

#include "FileBytes.h"
#include "TolvekFixture.h"

namespace tolvektest {
namespace {

constexpr int kByFormula = 111202;

// The reports of the project folder by name (the building report, the
// storey reports and the bottom frame's load file).
std::map<std::string, std::string> Reports(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string n = e.path().filename().string();
        const bool report = n.rfind("QT", 0) == 0 && n.size() > 4 && n.substr(n.size() - 4) == ".out";
        if (report || n == "DKLoad.dat")
            files[n] = testsupport::ReadByteString(e.path());
    }
    return files;
}

class FeaFallbackReports : public TolvekHost, public ::testing::WithParamInterface<const char*> {};

TEST_P(FeaFallbackReports, AreTheFormulaCalculations) {
    OpenExample(GetParam());
    EnterTab();
    ASSERT_TRUE(Run(L"CalcAll"));
    ASSERT_EQ(qtGlobalData::Global()->GetWallStiffMethodUsed(), kByFormula);
    const std::map<std::string, std::string> formula = Reports(dir.Path());
    ASSERT_GT(formula.size(), 2u);
    const std::string result = testsupport::ReadByteString(ResultFile());
    ASSERT_FALSE(result.empty());

    std::filesystem::create_directory(dir / "ruvQTMesh.dat");
    ASSERT_TRUE(Run(L"SetCalcByFea"));
    console.Clear();
    // The command asked for finite elements and did not get them: it fails,
    // its results and reports by the formula written all the same.
    EXPECT_FALSE(Run(L"CalcAll"));
    EXPECT_TRUE(PrintedPart(L"不能写出网格划分数据ruvQTMesh.dat（同名的是文件夹），墙刚度按公式计算。"));
    EXPECT_EQ(qtGlobalData::Global()->GetWallStiffMethodUsed(), kByFormula);
    EXPECT_FALSE(qtGlobalData::Global()->IsStoreyStiffnessByFea(nullptr));
    const std::map<std::string, std::string> fallenBack = Reports(dir.Path());
    ASSERT_EQ(fallenBack.size(), formula.size());
    for (const auto& [name, bytes] : formula) {
        const auto it = fallenBack.find(name);
        ASSERT_NE(it, fallenBack.end()) << name;
        EXPECT_TRUE(it->second == bytes) << name << " differs from the formula calculation's";
    }
    // The result file records neither the switch nor the method used (the
    // design parameters hold the switch): it is the formula's too.
    EXPECT_TRUE(testsupport::ReadByteString(ResultFile()) == result);
}

INSTANTIATE_TEST_SUITE_P(Examples, FeaFallbackReports, ::testing::Values("brick-residence", "two-towers", "bottom-frame"));

}  // namespace
}  // namespace tolvektest
