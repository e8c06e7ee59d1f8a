// The developer drawings of the finite-element frames and wall meshes, read
// back from the recorded drawing entities: which frame is meshed, where the
// meshes of a result file lie, the result file the mesher writes, the
// message for a missing file and the layer of each frame.
#include <goxCmdMng/qoiEntity.h>
#include <goxCmdMng/standin.h>
#include <kivelt/qtFeaFrame.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtTestFun.h>
#include <kivelt/qtWallMesh.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../output/draw_test_util.h"
#include "fea_frame_fixture.h"

namespace {

using featest::FeaStorey;

// Six parallel wall lines 2000 mm apart: y = 0 runs through four joints
// (three grids of 3000 mm, 9000 in all), y = 2000 to 10000 hold one 3600 mm
// wall each. Storey 3000 mm high.
class DrawStorey : public FeaStorey {
protected:
    void SetUp() override {
        FeaStorey::SetUp();
        GoxData::ModelBuilder b;
        const int a = b.Joint(0, 0), c = b.Joint(3000, 0), d = b.Joint(6000, 0), e = b.Joint(9000, 0);
        b.Wall(a, c, 240);
        b.Wall(c, d, 240);
        b.Wall(d, e, 240);
        for (int k = 1; k <= 5; ++k)
            b.Wall(b.Joint(0, 2000.0 * k), b.Joint(3600, 2000.0 * k), 240);
        b.Storeys(1, 0, 3000);
        ASSERT_NO_FATAL_FAILURE(Convert(b));
        Global().GetProject().SetMeshLen(500.0);
        Global().GetProject().SetProjectPath(dir.WinFolder().c_str());
    }

    // Smallest and largest x of the recorded lines.
    static std::pair<double, double> LineSpan() {
        double lo = 1e300, hi = -1e300;
        for (const qoiLine* l : drawtest::Lines()) {
            lo = std::min({lo, l->StartPoint().x, l->EndPoint().x});
            hi = std::max({hi, l->StartPoint().x, l->EndPoint().x});
        }
        return {lo, hi};
    }
    int FrameOfOneWall() const {
        const std::vector<qtFeaFrame>& frames = *storey->GetFeaFrames();
        for (size_t i = 0; i < frames.size(); ++i)
            if (frames[i].GetGridNum() == 1)
                return static_cast<int>(i);
        return -1;
    }
};

// -1 and the frame count both fall back to the three-grid line (its strip
// 9000 mm long); a valid index meshes that frame (3600 mm).
TEST_F(DrawStorey, FrameMeshTakesTheFrameWithMostGridsForAnIndexOutside) {
    ASSERT_EQ(storey->GetFeaFrameNum(), 6);
    const int single = FrameOfOneWall();
    ASSERT_GE(single, 0);
    struct Case {
        int index;
        double length;
    };
    for (const Case& c : {Case{-1, 9000.0}, Case{6, 9000.0}, Case{single, 3600.0}}) {
        SCOPED_TRACE(c.index);
        console.Clear();
        storey->DrawFrameMesh(c.index);
        ASSERT_FALSE(drawtest::Lines().empty());
        const auto [lo, hi] = LineSpan();
        EXPECT_NEAR(lo, 0.0, 1e-6);
        EXPECT_NEAR(hi, c.length, 1e-6);
        // The mesher's files lie in the project folder.
        const std::filesystem::path folder = dir.Path();
        EXPECT_TRUE(std::filesystem::exists(folder / "ruvQTFrameMesh.dat"));
        EXPECT_TRUE(std::filesystem::exists(folder / "ruvQTFrameMeshResult.dat"));
        ASSERT_EQ(console.Questions().size(), 1u);
        EXPECT_EQ(console.Questions()[0].text, L"change file name to ruvQTFrameMeshResult.dat");
    }
}

// Three one-quad meshes 3000, 2400 and 5000 mm long drawn side by side: at
// offsets 0, 3000 and 3000 + 2400 = 5400, the last ending at 10400. The
// view is cleared first.
TEST_F(DrawStorey, MeshesOfAResultFileLieSideBySide) {
    const std::filesystem::path file = dir / "three.dat";
    {
        std::ofstream out(file, std::ios::binary);
        out << "3\r\n";
        const int lengths[] = {3000, 2400, 5000};
        for (int m = 0; m < 3; ++m) {
            const int L = lengths[m];
            out << m + 1 << "\r\n4\r\n1,0,0,1\r\n2," << L << ",0,2\r\n3," << L << ",2800,3\r\n4,0,2800,4\r\n"
                << "1\r\n1,4,1,2,3,4\r\n";
        }
    }
    GraphicFunc::OpenCurrentDB(1);
    GraphicFunc::AddLine2d(gePoint2d(-50, -50), gePoint2d(-60, -60), nullptr);
    GraphicFunc::CloseCurrentDB();

    qtTestFun::TestDrawMeshWall(dir.WinPath("three.dat").c_str());
    const std::vector<const qoiLine*> lines = drawtest::Lines();
    ASSERT_EQ(lines.size(), 12u);
    const double starts[] = {0.0, 3000.0, 5400.0};
    const double ends[] = {3000.0, 5400.0, 10400.0};
    for (size_t m = 0; m < 3; ++m) {
        SCOPED_TRACE(m);
        EXPECT_TRUE(drawtest::IsLine(*lines[4 * m], {starts[m], 0}, {ends[m], 0}));
        EXPECT_TRUE(drawtest::IsLine(*lines[4 * m + 2], {ends[m], 2800}, {starts[m], 2800}));
    }
    EXPECT_GE(cmdmng::ZoomExtentsCount(), 1);
}

// The mesher input a.dat in a folder whose name holds a dot is meshed into
// aResult.dat beside it and drawn (the single 3600 mm wall).
TEST_F(DrawStorey, MeshingAnInputFileWritesItsResultBesideIt) {
    ASSERT_EQ(storey->GetFeaFrameNum(), 6);
    const std::filesystem::path sub = dir / "run.1";
    std::filesystem::create_directories(sub);
    qtFeaFrame& frame = (*storey->GetFeaFrames())[static_cast<size_t>(FrameOfOneWall())];
    int counter = 1;
    double height = 0.0;
    std::vector<qtWallMeshSeg> segs;
    gePoint2dArray outline;
    qtFeaFrame::WriteMeshFile(dir.WinPath("run.1/a.dat").c_str(), mf, &frame, 0.0, counter, height, segs, outline);
    ASSERT_TRUE(std::filesystem::exists(sub / "a.dat"));

    EXPECT_EQ(qtTestFun::MeshResultName(L"C:\\x.y\\a.dat"), CString(L"C:\\x.y\\aResult.dat"));
    EXPECT_EQ(qtTestFun::MeshResultName(L"C:\\x.y\\a"), CString(L"C:\\x.y\\aResult.dat"));

    qtTestFun::TestCreateDrawMeshWall(dir.WinPath("run.1/a.dat").c_str());
    EXPECT_TRUE(std::filesystem::exists(sub / "aResult.dat"));
    ASSERT_FALSE(drawtest::Lines().empty());
    const auto [lo, hi] = LineSpan();
    EXPECT_NEAR(lo, 0.0, 1e-6);
    EXPECT_NEAR(hi, 3600.0, 1e-6);
}

TEST_F(DrawStorey, AMissingFileIsNamedAndNothingIsDrawn) {
    const std::wstring name = dir.WinPath("none.dat");
    for (auto fn : {&qtTestFun::TestDrawMeshWall, &qtTestFun::TestCreateDrawMeshWall}) {
        console.Clear();
        fn(name.c_str());
        ASSERT_EQ(console.Prints().size(), 1u);
        EXPECT_EQ(console.Prints()[0], L"未打到文件" + name + L"。");
        EXPECT_TRUE(cmdmng::DrawingEntities().empty());
    }
}

// Six frames on the layers BigWall, SmallWall, PMWall, Floor, Tower and
// BigWall again; each frame's number stands at the midpoint of its line
// ((4500, 0) for the three-grid line, (1800, y) for the others) on the
// layer of its lines.
TEST_F(DrawStorey, FrameIIsDrawnOnLayerIMod5) {
    Global().TestAddLayer();
    storey->TestDrawFrames();
    const std::vector<const qoiText*> texts = drawtest::Texts();
    ASSERT_EQ(texts.size(), 6u);
    ASSERT_EQ(drawtest::Lines().size(), 8u);  // 3 + 5 grids
    for (const qoiText* t : texts) {
        const int i = std::stoi(t->TextString());
        SCOPED_TRACE(i);
        ASSERT_NE(Global().GetLayerID(i % 5), 0u);
        EXPECT_EQ(t->LayerId(), Global().GetLayerID(i % 5));
        const double y = t->InsertPoint().y;
        EXPECT_NEAR(t->InsertPoint().x, y == 0.0 ? 4500.0 : 1800.0, 1e-6);
        int lines = 0;
        for (const qoiLine* l : drawtest::Lines())
            if (l->StartPoint().y == y) {
                ++lines;
                EXPECT_EQ(l->LayerId(), t->LayerId());
            }
        EXPECT_EQ(lines, y == 0.0 ? 3 : 1);
    }
    // The storey-ID route builds the same frames afresh (nothing is
    // cleared: the entities double); an unknown storey draws nothing.
    Global().TestDrawFrame(storey->GetID());
    EXPECT_EQ(drawtest::Texts().size(), 12u);
    Global().TestDrawFrame(99);
    EXPECT_EQ(drawtest::Texts().size(), 12u);
    Global().TestCreateFrames();
    EXPECT_EQ(drawtest::Texts().size(), 12u);
}

}  // namespace
