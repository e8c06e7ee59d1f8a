// A failure the building report states is marked on the result drawings the
// host writes, in every format. The bottom-frame example with the concrete
// walls of its frame storey 300 mm thick (200 in the example) is stiffer
// below: by formula the frame storey is 6675527.15 kN/m in X against the
// first brick storey's 5763192.06, which is 0.86 times as stiff and fails
// GB 50011-2010 7.1.8 (at least 1.0; in Y 0.93 fails too). (At 240 mm the
// frame storey, its door walls now frames of their stretches and bands,
// reaches 5736193.29 in X: 1.00, which passes; the strips of 7.2.3 made it
// stiffer, 0.97.) The load and seismic drawings of storey 1 carry the ratio
// in the tower's load line; it must be red there as an SVG run, a DXF text
// of colour 1 and a PDF text run in 1 0 0 rg.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "DrawingFileRead.h"
#include "FileBytes.h"
#include "GbkReport.h"
#include "HostRun.h"
#include "SvgText.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadByteString;
using testsupport::RunHost;

TEST(FailureMarksHostRun, AFailingStiffnessRatioIsRedOnTheLoadAndSeismicDrawingsInEveryFormat) {
    testsupport::TempDir dir;
    const fs::path project = dir.Path() / "bottom-frame";
    fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / "bottom-frame", project, fs::copy_options::recursive);
    nlohmann::json model = nlohmann::json::parse(std::ifstream(project / "building.json"));
    int thickened = 0;
    for (auto& storey : model["standardStoreys"])
        for (auto& wall : storey["walls"])
            if (wall.value("material", 0) == 6) {  // concrete
                wall["thickness"] = 300;
                ++thickened;
            }
    ASSERT_GT(thickened, 0);
    std::ofstream(project / "building.json") << model.dump(1);

    std::string commands = "CalcAll Floor=1";
    for (const char* show : {"ShowLoad", "ShowSeis"}) {
        const std::string code = show == std::string("ShowLoad") ? "ZL1" : "ZH1";
        commands += std::string(" ") + show;
        for (const char* ext : {".svg", ".dxf", ".pdf"})
            commands += " SaveDrawing=" + code + ext;
    }
    const std::string out = RunHost(project, commands);
    ASSERT_NE(out.find("rc=0"), std::string::npos) << out;

    // The report's verdict.
    const std::wstring total = testsupport::ReadGbkReport(project / "QTTotal.out");
    const size_t line = total.find(L"X向层间侧向刚度比:");
    ASSERT_NE(line, std::wstring::npos);
    const std::wstring verdict = total.substr(line, total.find(L'\n', line) - line);
    EXPECT_NE(verdict.find(L"0.86  不满足"), std::wstring::npos) << std::string(verdict.begin(), verdict.end());

    const std::string ratio = "K2x/K1x=0.86";
    for (const char* code : {"ZL1", "ZH1"}) {
        SCOPED_TRACE(code);
        // SVG: the ratio is a red run of the load line.
        int red = 0;
        for (const testsupport::SvgText& t : testsupport::SvgTexts(ReadByteString(project / (std::string(code) + ".svg"))))
            for (const auto& [fill, text] : t.spans)
                red += fill == "#ff0000" && text == ratio;
        EXPECT_EQ(red, 1);

        // DXF: one TEXT of its own in colour 1.
        const auto entities = testsupport::DxfSection(
            testsupport::DxfGroups(ReadByteString(project / (std::string(code) + ".dxf"))), "ENTITIES");
        int texts = 0;
        for (const testsupport::Record& r : testsupport::OfType(entities, "TEXT"))
            if (testsupport::Value(r, 1) == ratio) {
                ++texts;
                EXPECT_EQ(testsupport::Value(r, 62), "1");
            }
        EXPECT_EQ(texts, 1);

        // PDF: the run is shown right after the fill colour is set to red.
        const std::string page = testsupport::PdfStreams(ReadByteString(project / (std::string(code) + ".pdf")));
        const size_t shown = page.find("(" + ratio + ")Tj");
        ASSERT_NE(shown, std::string::npos);
        const size_t colour = page.rfind(" rg", shown);
        ASSERT_NE(colour, std::string::npos);
        const size_t from = page.find_last_of('\n', colour);
        EXPECT_EQ(page.substr(from + 1, colour - from - 1), "1 0 0");
    }
}

// The failed checks of one storey report: every verdict "…验算未通过", one
// per check. A big wall of one pier ("小片墙数 1") and that pier are one
// section under one shear: the wall's seismic verdict and its pier's are
// one check, counted once when both fail (`onePier` counts those).
int FailedChecksOfStoreyReport(const std::wstring& text, int& onePier) {
    const auto count = [&](const std::wstring& what, size_t from, size_t to) {
        int n = 0;
        for (size_t at = text.find(what, from); at < to; at = text.find(what, at + 1)) ++n;
        return n;
    };
    int failed = count(L"验算未通过", 0, std::wstring::npos);
    const std::wstring shear = L"抗震验算未通过";
    for (size_t wall = text.find(L"\nBW="); wall != std::wstring::npos;) {
        const size_t next = text.find(L"\nBW=", wall + 1);
        const size_t pier = text.find(L"\nSW=", wall);
        const size_t line = text.find(L'\n', wall + 1);
        const std::wstring head = text.substr(wall + 1, line - wall - 1);
        const size_t pieces = head.find(L"小片墙数");
        if (pieces != std::wstring::npos && std::wcstol(head.c_str() + pieces + 4, nullptr, 10) == 1 &&
            pier < next && count(shear, wall, pier) == 1 && count(shear, pier, next) == 1) {
            --failed;
            ++onePier;
        }
        wall = next;
    }
    return failed;
}

// Every check that fails is counted in the run's closing line: the walls'
// verdicts of the storey reports ("…验算未通过"), one per check, and the
// storey stiffness ratios of the building report (GB 50011-2010 7.1.8,
// "X向层间侧向刚度比: … 不满足") add up to the failures the line names, the
// ratios among them by their own name. Every example at intensity 7 (0.10 g)
// and 8 (0.20 g, where more piers fail), by formula and by finite elements.
// The bottom frame's X ratio fails by finite elements (0.91) and passes by
// formula (1.13): the run by finite elements counts it, the other does not.
// The brick residence at 8 degrees by finite elements: its gables BW3 and
// BW4 of storey 3 are walls of one pier that fail, each one check; the
// line counted them twice (49 where the reports hold 47 checks).
TEST(FailureMarksHostRun, TheClosingLineCountsEveryFailedCheckOfTheReports) {
    struct Intensity {
        int code;
        double alphaMax;  // GB 50011-2010 Table 5.1.4-1, frequent earthquakes
    } const intensities[] = {{30202, 0.08}, {30204, 0.16}};
    int ratioFailures = 0, runs = 0, onePier = 0;
    for (const char* example : {"brick-residence", "bottom-frame", "two-towers"})
        for (const Intensity& in : intensities)
            for (const char* commands : {"CalcAll", "SetCalcByFea CalcAll"}) {
                SCOPED_TRACE(std::string(example) + " " + std::to_string(in.code) + " " + commands);
                testsupport::TempDir dir;
                const fs::path project = dir.Path() / example;
                fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / example, project,
                         fs::copy_options::recursive);
                nlohmann::json model = nlohmann::json::parse(std::ifstream(project / "building.json"));
                model["parameters"]["302"] = in.code;
                model["parameters"]["313"] = in.alphaMax;
                std::ofstream(project / "building.json") << model.dump(1);
                const std::string out = RunHost(project, commands);
                ASSERT_NE(out.find("rc=0"), std::string::npos) << out;
                ++runs;

                int walls = 0, ratios = 0;
                for (const auto& entry : fs::directory_iterator(project)) {
                    const std::string name = entry.path().filename().string();
                    if (name.rfind("QTDetail", 0) != 0 || name.find("JD") != std::string::npos)
                        continue;
                    walls += FailedChecksOfStoreyReport(testsupport::ReadGbkReport(entry.path()), onePier);
                }
                const std::wstring total = testsupport::ReadGbkReport(project / "QTTotal.out");
                for (const wchar_t* label : {L"\n     X向层间侧向刚度比:", L"\n     Y向层间侧向刚度比:"})
                    for (size_t at = total.find(label); at != std::wstring::npos; at = total.find(label, at + 1)) {
                        const std::wstring line = total.substr(at + 1, total.find(L'\n', at + 1) - at - 1);
                        ratios += line.find(L"不满足") != std::wstring::npos ? 1 : 0;
                    }
                ratioFailures += ratios;

                const size_t closing = out.find("计算结束：");
                ASSERT_NE(closing, std::string::npos) << out;
                const std::string line = out.substr(closing, out.find('\n', closing) - closing);
                if (walls + ratios == 0) {
                    EXPECT_NE(line.find("各项验算均满足"), std::string::npos) << line;
                    continue;
                }
                const size_t count = line.find("层，");
                ASSERT_NE(count, std::string::npos) << line;
                EXPECT_EQ(std::atoi(line.c_str() + count + std::string("层，").size()), walls + ratios) << line;
                const size_t named = line.find("层间侧向刚度比");
                EXPECT_EQ(named == std::string::npos ? 0
                                                     : std::atoi(line.c_str() + named + std::string("层间侧向刚度比").size()),
                          ratios)
                    << line;
            }
    EXPECT_EQ(runs, 12);
    EXPECT_GT(ratioFailures, 0);
    EXPECT_GT(onePier, 0);
}

}  // namespace
