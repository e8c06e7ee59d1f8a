// The result drawings of the example buildings can be read where members
// meet: in every drawing type of every storey no two texts land on each
// other, read back from the SVG the host writes (each text's box as the
// writers estimate it).
#include "SvgText.h"
#include "TolvekFixture.h"

#include <kivelt/qtFloor.h>

#include <sstream>

namespace {

using tolvektest::TolvekHost;
namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class DrawingLabels : public TolvekHost {
protected:
    // Draws the type on the storey of that index, writes the drawing as
    // SVG and adds a line to `faults` for every pair of texts that overlap.
    void CheckDrawing(const std::string& example, int storey, int type, std::vector<std::string>& faults) {
        Global().SetCurrentFloorID(storey);
        Global().SetDrawFlag(type);
        Global().Draw(0);
        const fs::path file = dir.Path() / ("labels-" + std::to_string(type) + "-" + std::to_string(storey));
        ASSERT_EQ(GraphicFunc::SaveAs(file.wstring().c_str(), nullptr), 0);
        const std::string svg = ReadText(fs::path(file) += ".svg");
        ++drawings;
        if (testsupport::SvgTexts(svg).size() > 1)
            ++withTexts;
        for (const auto& [a, b] : testsupport::OverlappingSvgTexts(svg))
            faults.push_back(example + " storey " + std::to_string(storey + 1) + " type " + std::to_string(type) +
                             ": \"" + a + "\" meets \"" + b + "\"");
    }

    void CheckEveryStorey(const std::string& example, std::initializer_list<int> types,
                          std::vector<std::string>& faults) {
        for (int storey = 0; storey < Global().GetFloorNum(); ++storey)
            for (int type : types)
                ASSERT_NO_FATAL_FAILURE(CheckDrawing(example, storey, type, faults));
    }

    int drawings = 0;
    int withTexts = 0;
};

std::string Lines(const std::vector<std::string>& faults) {
    std::string out;
    for (size_t i = 0; i < faults.size() && i < 40; ++i)
        out += faults[i] + "\n";
    return out;
}

// Every storey drawing (wall numbers, loads, seismic check, shear,
// compression, axial force, height-thickness ratio, local compression,
// bearing and transverse walls, wall stiffness) and on the bottom frame the
// columns, the overturning drawings, the wall-beam loads and the frame's
// dead and live loads.
TEST_F(DrawingLabels, NoTwoLabelsOverlapInAnyDrawingOfTheExamples) {
    for (const char* example : {"brick-residence", "bottom-frame", "two-towers"}) {
        SCOPED_TRACE(example);
        testsupport::TempDir folder;
        OpenExampleIn(folder, example, kRuvStateResultsValid);
        EnterTab();
        ASSERT_TRUE(Run(L"CalcAll"));
        std::vector<std::string> faults;
        ASSERT_NO_FATAL_FAILURE(CheckEveryStorey(example, {1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 256}, faults));
        if (qtGlobalData::IsFrame()) {
            ASSERT_NO_FATAL_FAILURE(CheckEveryStorey(example, {14}, faults));
            for (int type : {21, 22, 23, 24, 31, 32, 41, 42})
                ASSERT_NO_FATAL_FAILURE(CheckDrawing(example, 0, type, faults));
        }
        EXPECT_TRUE(faults.empty()) << faults.size() << " overlapping pairs, the first:\n" << Lines(faults);
        LeaveTab();
    }
    // The check looked at drawings that hold labels.
    EXPECT_GT(withTexts, drawings / 2);
}

// The appraisal drawings of the existing building and, after a
// strengthening layer is put on a wall, of the strengthening model (its
// layout, new walls and materials besides).
TEST_F(DrawingLabels, NoTwoLabelsOverlapInTheAppraisalAndStrengtheningDrawings) {
    ASSERT_NO_FATAL_FAILURE(OpenInAppraisalMode("brick-residence"));
    ASSERT_TRUE(Run(L"CalcQT"));
    std::vector<std::string> faults;
    ASSERT_NO_FATAL_FAILURE(CheckEveryStorey("appraisal", {3, 9}, faults));

    ASSERT_NO_FATAL_FAILURE(PlaceAType());
    ASSERT_NO_FATAL_FAILURE(SwitchToStrengtheningModel());
    ASSERT_TRUE(Run(L"CalcQT"));
    ASSERT_NO_FATAL_FAILURE(CheckEveryStorey("strengthening", {3, 9, 10, 15, 16}, faults));
    EXPECT_TRUE(faults.empty()) << faults.size() << " overlapping pairs, the first:\n" << Lines(faults);
}

}  // namespace
