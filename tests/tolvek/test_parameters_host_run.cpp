// Design parameters and tower data as the host program meets them on a copy
// of the brick residence: an importance factor of 0.9 (safety class III)
// opens from either file, a run that calculates nothing leaves a
// hand-written parameter file as the user wrote it, masonry grades that do
// not fit the model stop the calculation, and a model whose joints belong to
// no tower is refused once and not calculated.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "FileBytes.h"
#include "HostRun.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadByteString;
using testsupport::RunHost;

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

class ParametersHostRun : public ::testing::Test {
protected:
    void SetUp() override {
        project = dir.Path() / "p";
        fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / "brick-residence", project, fs::copy_options::recursive);
    }
    nlohmann::ordered_json Model() const {
        std::ifstream in(project / "building.json");
        return nlohmann::ordered_json::parse(in);
    }
    void SetModel(const nlohmann::ordered_json& model) const {
        std::ofstream(project / "building.json", std::ios::trunc) << model.dump(1) << '\n';
    }
    testsupport::TempDir dir;
    fs::path project;
};

TEST_F(ParametersHostRun, AnImportanceFactorOfNineTenthsOpensFromEitherFile) {
    // From the building model (written 0.9), with no parameter file.
    nlohmann::ordered_json model = Model();
    model["parameters"]["901"] = 0.9;
    SetModel(model);
    std::string out = RunHost(project, "");
    EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
    EXPECT_EQ(out.find("design parameter 901"), std::string::npos) << out;

    // The parameter file as the opening saved it, edited by the user: 901
    // at 0.9, intensity 8 (0.20 g) with its 0.16, written compactly. A run
    // that calculates nothing leaves it byte for byte.
    ASSERT_TRUE(fs::exists(project / "design-parameters.json")) << out;
    nlohmann::ordered_json saved;
    {
        std::ifstream in(project / "design-parameters.json");
        saved = nlohmann::ordered_json::parse(in);
    }
    for (auto& entry : saved["values"]) {
        if (entry["no"] == 901)
            entry["float"] = 0.9;
        if (entry["no"] == 313)
            entry["float"] = 0.16;
        if (entry["no"] == 302)
            entry["int"] = 30204;
    }
    const std::string written = saved.dump();
    std::ofstream(project / "design-parameters.json", std::ios::trunc) << written;
    const auto time = fs::last_write_time(project / "design-parameters.json");
    for (const char* commands : {"", "Floor=1", "Floor=2"}) {
        out = RunHost(project, commands);
        EXPECT_NE(out.find("rc=0"), std::string::npos) << commands << "\n" << out;
        EXPECT_EQ(out.find("design parameter 901"), std::string::npos) << out;
        EXPECT_EQ(ReadByteString(project / "design-parameters.json"), written) << commands;
        EXPECT_EQ(fs::last_write_time(project / "design-parameters.json"), time) << commands;
    }
}

TEST_F(ParametersHostRun, AModelWithoutATowerIsRefusedOnceAndNotCalculated) {
    nlohmann::ordered_json model = Model();
    for (auto& storey : model["standardStoreys"])
        storey["jointTowers"] = std::vector<int>(storey["joints"].size(), 0);
    SetModel(model);
    const std::string out = RunHost(project, "CalcAll");
    EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
    EXPECT_EQ(Count(out, "模型中没有塔"), 1u) << out;
    EXPECT_NE(out.find("jointTowers"), std::string::npos) << out;
    EXPECT_EQ(out.find("NoTower"), std::string::npos) << out;
    EXPECT_EQ(out.find("砌体计算完成"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(project / "QTDetail1.out"));
    EXPECT_FALSE(fs::exists(project / "QTTotal.out"));
}

TEST_F(ParametersHostRun, MasonryGradesThatDoNotFitTheModelStopTheCalculation) {
    // Parameter 1119 of the model: six storeys, one tower; M of storey 1
    // raised to 100, beyond the masonry tables, and a count of five storeys.
    for (const int bad : {0, 1}) {
        SCOPED_TRACE(bad);
        // The grades as the building model gives them, no saved parameters.
        fs::remove(project / "design-parameters.json");
        nlohmann::ordered_json model = Model();
        auto& grades = model["parameters"]["1119"];
        ASSERT_EQ(grades[1].get<double>(), 6.0);
        if (bad == 0)
            grades[4 + 2] = 100.0;
        else
            grades[1] = 5.0;
        SetModel(model);
        const std::string before = ReadByteString(project / "building.json");
        const std::string out = RunHost(project, "CalcAll");
        EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
        EXPECT_NE(out.find("设计参数1119（各层各塔砌体材料强度等级）"), std::string::npos) << out;
        EXPECT_NE(out.find(bad == 0 ? "砂浆强度等级M应在0～20之间（读入为100）" : "的层数为5，模型有6层"), std::string::npos)
            << out;
        EXPECT_EQ(out.find("砌体计算完成"), std::string::npos) << out;
        EXPECT_EQ(ReadByteString(project / "building.json"), before);
        EXPECT_FALSE(fs::exists(project / "QTDetail1.out"));
    }
}

}  // namespace
