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
#include <functional>
#include <string>

#include "FileBytes.h"
#include "HostRun.h"
#include "Shell.h"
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

    // Opening writes no file. The parameter file as a command saved it
    // (the option switch saves the whole store), edited by the user: 901
    // at 0.9, intensity 8 (0.20 g) with its 0.16, written compactly. A run
    // that calculates nothing leaves it byte for byte.
    EXPECT_FALSE(fs::exists(project / "design-parameters.json")) << out;
    out = RunHost(project, "SetCalcNotByTow");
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

// Also with two towers in 1119: the model's missing towers are said, not
// blamed on the parameter's tower count.
TEST_F(ParametersHostRun, AModelWithoutATowerIsRefusedOnceAndNotCalculated) {
    for (const char* example : {"brick-residence", "two-towers"}) {
        SCOPED_TRACE(example);
        fs::remove_all(project);
        fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / example, project, fs::copy_options::recursive);
        nlohmann::ordered_json model = Model();
        for (auto& storey : model["standardStoreys"])
            storey["jointTowers"] = std::vector<int>(storey["joints"].size(), 0);
        SetModel(model);
        const std::string out = RunHost(project, "CalcAll");
        EXPECT_EQ(out.find("设计参数1119"), std::string::npos) << out;
        EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
        EXPECT_EQ(Count(out, "模型中没有塔："), 1u) << out;
        EXPECT_NE(out.find("计算结束：砌体计算未完成（模型中没有塔）。"), std::string::npos) << out;
        EXPECT_NE(out.find("jointTowers"), std::string::npos) << out;
        EXPECT_EQ(out.find("NoTower"), std::string::npos) << out;
        EXPECT_EQ(out.find("砌体计算完成"), std::string::npos) << out;
        EXPECT_FALSE(fs::exists(project / "QTDetail1.out"));
        EXPECT_FALSE(fs::exists(project / "QTTotal.out"));
    }
}

// A 1119 whose count word does not say how many values it holds (a record
// lost, or one left behind it) is refused when the project opens, from the
// model file and from the saved parameters alike; the store does not fit
// the count to the values first.
TEST_F(ParametersHostRun, A1119WithAWrongCountWordIsRefusedFromEitherFile) {
    const nlohmann::ordered_json original = Model();
    for (const bool saved : {false, true}) {
        for (const int count : {45, 33}) {
            SCOPED_TRACE(std::string(saved ? "design-parameters.json" : "building.json") + ", count word " +
                         std::to_string(count));
            fs::remove(project / "design-parameters.json");
            nlohmann::ordered_json model = original;
            SetModel(original);
            auto& grades = model["parameters"]["1119"];
            ASSERT_EQ(grades[0].get<double>(), 39.0);
            ASSERT_EQ(grades.size(), 40u);
            if (!saved) {
                grades[0] = count;
                SetModel(model);
            } else {
                nlohmann::ordered_json values = nlohmann::ordered_json::array();
                nlohmann::ordered_json list = grades;
                list[0] = count;
                values.push_back({{"no", 1119}, {"floats", list}});
                std::ofstream(project / "design-parameters.json") << nlohmann::ordered_json{{"values", values}}.dump();
            }
            const std::string out = RunHost(project, "CalcAll");
            EXPECT_NE(out.find("rc=2"), std::string::npos) << out;
            EXPECT_NE(out.find("design parameter 1119 (masonry grades per storey and tower): its count word (element 0) is " +
                               std::to_string(count) + ", but the list holds 39 values after it"),
                      std::string::npos)
                << out;
            EXPECT_FALSE(fs::exists(project / "QTDetail1.out"));
        }
    }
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
        // What to do, and where: the saved parameters hold 1119 over the
        // model file's; this host has no parameter dialog to name.
        EXPECT_NE(out.find("参数1119以工程文件夹中design-parameters.json所存的为准"), std::string::npos) << out;
        EXPECT_EQ(out.find("请在参数设置中"), std::string::npos) << out;
        EXPECT_EQ(out.find("砌体计算完成"), std::string::npos) << out;
        EXPECT_EQ(ReadByteString(project / "building.json"), before);
        EXPECT_FALSE(fs::exists(project / "QTDetail1.out"));
    }
}

// Every calculation that cannot finish ends with its closing line, in the
// module's language, with the reason: masonry grades of 1119 that do not
// fit the model, an intensity (302) and an alpha max (313) that are not the
// code's pair (both values named: the calculation takes neither in place of
// the other), and a finite-element model file that cannot be written whole
// (the file-size limit of the run stands for a full disk: the mesher's 9.5
// MB result fits below it, the 22 MB model file does not).
TEST_F(ParametersHostRun, EveryRefusedCalculationEndsWithItsClosingLine) {
    struct Case {
        const char* name;
        std::function<void(nlohmann::ordered_json&)> edit;
        const char* limit;  // shell commands before the run
        const char* said;
        const char* closing;
    };
    const Case cases[] = {
        {"1119 refused", [](nlohmann::ordered_json& m) { m["parameters"]["1119"][6] = 100.0; }, "",
         "砂浆强度等级M应在0～20之间（读入为100）", "计算结束：砌体计算未完成（设计参数1119不符合模型）。"},
        {"8 degrees (0.20 g) with the alpha max of 7 degrees",
         [](nlohmann::ordered_json& m) { m["parameters"]["302"] = 30204; }, "",
         "设计参数313（水平地震影响系数最大值αmax）为0.08，设计参数302（设防烈度）为8度(0.20g)，两者不相符："
         "GB 50011-2010表5.1.4-1中8度(0.20g)的多遇地震αmax为0.16",
         "计算结束：砌体计算未完成（设计参数302与313不相符）。"},
        {"the finite-element model file on a full disk",
         [](nlohmann::ordered_json& m) { m["parameters"]["1112"] = 111201; }, "trap '' XFSZ; ulimit -f 15000; ",
         "ruvFiniteQT.txt读写出错（磁盘已满），计算中止。", "ruvFiniteQT.txt读写出错（磁盘已满））。"},
    };
    const nlohmann::ordered_json original = Model();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(project / "design-parameters.json");
        nlohmann::ordered_json model = original;
        c.edit(model);
        SetModel(model);
        // Run by bash, whose file-size limit counts in KiB.
        const std::string run = std::string(c.limit) + "exec " + testsupport::ShellQuote(RUVHOST_PATH) + " " +
                                testsupport::ShellQuote(project.string()) + " CalcAll";
        const std::string out =
            testsupport::Shell("bash -c " + testsupport::ShellQuote(run) + " </dev/null 2>&1; echo \"rc=$?\"");
        EXPECT_NE(out.find("rc=4"), std::string::npos) << out;
        EXPECT_NE(out.find(c.said), std::string::npos) << out;
        EXPECT_NE(out.find(c.closing), std::string::npos) << out;
        EXPECT_EQ(out.find("砌体计算完成"), std::string::npos) << out;
        // The closing line is the module's last, in its language.
        EXPECT_EQ(out.find("Command CalcAll failed"), std::string::npos) << out;
        EXPECT_EQ(Count(out, "计算结束："), 1u) << out;
    }
}

}  // namespace
