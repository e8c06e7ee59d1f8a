// Model files through the reader and the solve: a pier's lateral stiffness
// against the fixed-guided closed form, wall shares, column shares.
#include "fea_test_model.h"

#include <fea/solver.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

ruvfea::ModelResult SolveText(const std::string& text) {
    ruvfea::ModelFile file;
    std::string error;
    EXPECT_TRUE(ruvfea::ParseModelText(text, file, &error)) << error;
    EXPECT_TRUE(file.warnings.empty()) << file.warnings.front().line;
    EXPECT_EQ(file.models.size(), 1u);
    if (file.models.empty())
        return {};
    return ruvfea::SolveModel(file.models.front());
}

ruvfea::ModelResult SolveFrame(const featest::Frame& f) { return SolveText(featest::Header() + featest::WriteFrame(f) + featest::End()); }

// One solid pier b = 1 m, t = 0.24 m, nu = 0.25, fixed base, rigid floor,
// square elements b/4 .. b/32. K0 = E t / (rho^3 + 3 rho) (bending and shear,
// fixed-guided, shear factor 1.2, G = 0.4 E).
TEST(FeaModels, SolidPierConvergesOnTheClosedForm) {
    const double E = 1.0e6, t = 0.24;
    struct Case {
        double rho;
        double low, high;  // bounds of the finest K over K0
    };
    for (const Case c : {Case{0.5, 1.0, 1.10}, Case{1.0, 1.0, 1.10}, Case{2.0, 1.0, 1.10}, Case{4.0, 0.98, 1.02}}) {
        SCOPED_TRACE(c.rho);
        const double K0 = E * t / (c.rho * c.rho * c.rho + 3.0 * c.rho);
        std::vector<double> K;
        for (int div : {4, 8, 16, 32}) {
            featest::Frame f = featest::Pier(1.0, c.rho, t, 1.0 / div);
            f.E = E;
            const ruvfea::ModelResult r = SolveFrame(f);
            ASSERT_TRUE(r.solved) << r.error;
            EXPECT_NEAR(r.topForce, r.K, 1e-8 * r.K);  // top force and base reactions balance
            K.push_back(r.K);
            std::printf("rho %.1f  b/%-2d  K = %.1f  K/K0 = %.4f\n", c.rho, div, r.K, r.K / K0);
        }
        const bool down = K[1] < K[0];
        for (size_t i = 1; i < K.size(); ++i)
            EXPECT_EQ(K[i] < K[i - 1], down) << "not monotone at refinement " << i;
        EXPECT_LT(std::abs(K[3] - K[2]) / K[3], 0.01);
        EXPECT_GE(K[3] / K0, c.low);
        EXPECT_LE(K[3] / K0, c.high);
    }
}

TEST(FeaModels, EqualPiersShareHalfEach) {
    struct Case {
        const char* name;
        featest::Frame frame;
        int left, right;  // member keys
    };
    // Two equal panels side by side (walls 0 and 1).
    featest::Frame twoPanels = featest::Pier(1.2, 2.8, 0.24, 0.2);
    featest::Panel second = twoPanels.panels[0];
    second.leftWall = 1;
    twoPanels.panels.push_back(second);
    twoPanels.smallWalls = {0, 1};
    // One panel 3.0 m with a window 1.0 x 1.5 m in its middle at sill 0.9 m:
    // the piers left and right of it are walls 4 and 5.
    featest::Frame window = featest::Pier(3.0, 2.8, 0.24, 0.25);
    window.panels[0].hasOpening = true;
    window.panels[0].opening = {1.0, 1.0, 0.9, 1.5};
    window.panels[0].leftWall = 4;
    window.panels[0].rightWall = 5;
    window.smallWalls = {4, 5};
    const Case cases[] = {{"two panels", twoPanels, 100001, 100002}, {"window in the middle", window, 100005, 100006}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ruvfea::ModelResult r = SolveFrame(c.frame);
        ASSERT_TRUE(r.solved) << r.error;
        ASSERT_EQ(r.wallShares.count(c.left), 1u);
        ASSERT_EQ(r.wallShares.count(c.right), 1u);
        EXPECT_NEAR(r.wallShares.at(c.left), 0.5, 1e-9);
        EXPECT_NEAR(r.wallShares.at(c.right), 0.5, 1e-9);
    }
}

TEST(FeaModels, SharesOfSolidPanelsAddUpToTheBaseShear) {
    // Solid panels all cut at the same mid-height: the cuts form one section
    // through the frame, so the shares sum to 1 whatever the mesh; the
    // longest panel takes the most.
    featest::Frame f = featest::Pier(1.2, 2.8, 0.24, 0.3);
    featest::Panel p = f.panels[0];
    p.length = 2.4;
    p.leftWall = 1;
    f.panels.push_back(p);
    p.length = 0.9;
    p.leftWall = 2;
    p.thick = 0.37;
    f.panels.push_back(p);
    f.smallWalls = {0, 1, 2};
    f.triangles = true;
    const ruvfea::ModelResult r = SolveFrame(f);
    ASSERT_TRUE(r.solved) << r.error;
    double sum = 0.0;
    for (const auto& [key, share] : r.wallShares)
        sum += share;
    EXPECT_NEAR(sum, 1.0, 1e-9);
    EXPECT_GT(r.wallShares.at(100002), r.wallShares.at(100001));
    EXPECT_GT(r.wallShares.at(100001), r.wallShares.at(100003));
}

TEST(FeaModels, ColumnShareIsItsShearOverTheBaseShear) {
    // A column's ends are the fixed base and the rigid floor, so it adds its
    // fixed-guided stiffness 12EI/(L^3 (1 + phi)) to K. Section 0.24 x 0.40 m,
    // L = 2.8 m, E = 3.0e7, nu = 0.2 (G = 1.25e7), As = A/1.2 = 0.08 m2:
    //  DIR (1,0): bending across the 0.24 m side, I = 0.40*0.24^3/12 = 4.608e-4;
    //    12EI/L^3 = 165888/21.952 = 7556.85; phi = 165888/(1.25e7*0.08*7.84) = 0.0211592;
    //    k = 7556.85/1.0211592 = 7400.26 kN/m.
    //  DIR (0,1): I = 0.24*0.40^3/12 = 1.28e-3; 12EI/L^3 = 460800/21.952 = 20991.25;
    //    phi = 460800/7.84e6 = 0.0587755; k = 20991.25/1.0587755 = 19825.97 kN/m.
    struct Case {
        double dir[2];
        double k;
    };
    featest::Frame wall = featest::Pier(2.0, 2.8, 0.24, 0.25);
    const double Kwall = SolveFrame(wall).K;
    for (const Case c : {Case{{1.0, 0.0}, 7400.26}, Case{{0.0, 1.0}, 19825.97}}) {
        featest::Frame f = wall;
        f.sections = {featest::ColumnSection{0.24, 0.40}};
        featest::Column col;
        col.joint = 1;
        col.dir[0] = c.dir[0];
        col.dir[1] = c.dir[1];
        f.columns = {col};
        const ruvfea::ModelResult r = SolveFrame(f);
        ASSERT_TRUE(r.solved) << r.error;
        EXPECT_NEAR(r.K - Kwall, c.k, 0.02);
        ASSERT_EQ(r.columnShares.count(100001), 1u);
        EXPECT_NEAR(r.columnShares.at(100001), c.k / r.K, 1e-5);
        // The wall's share and the column's make up the base shear.
        EXPECT_NEAR(r.wallShares.at(100001) + r.columnShares.at(100001), 1.0, 1e-9);
    }
}

TEST(FeaModels, ReaderTakesTheWritersLinesAndSkipsTheRest) {
    featest::Frame f = featest::Pier(3.0, 2.8, 0.24, 0.7, 300000);
    f.panels[0].hasOpening = true;
    f.panels[0].opening = {0.6, 0.9, 0.9, 1.5};
    f.panels[0].rightWall = 3;
    ruvfea::ModelFile file;
    ASSERT_TRUE(ruvfea::ParseModelText(featest::Header() + featest::WriteFrame(f) + featest::End(), file));
    ASSERT_EQ(file.models.size(), 1u);
    const ruvfea::Model& m = file.models[0];
    EXPECT_EQ(m.id, 300000);
    EXPECT_EQ(m.cp[0], 300003);
    EXPECT_EQ(m.cp[1], 300004);
    ASSERT_EQ(m.parts.size(), 1u);
    const ruvfea::Part& p = m.parts[0];
    EXPECT_EQ(p.id, 300001);
    ASSERT_FALSE(p.elems.empty());
    EXPECT_EQ(p.elems[0].nodes.size(), 4u);  // joined across the "&" line
    EXPECT_EQ(p.elems[0].mat, 300001);
    EXPECT_DOUBLE_EQ(p.elems[0].thick, 0.24);
    ASSERT_EQ(p.holes.size(), 1u);
    EXPECT_EQ(p.holes[0].nodes.size(), 4u);
    ASSERT_TRUE(p.holes[0].hasPos);
    EXPECT_DOUBLE_EQ(p.holes[0].pos[2], 0.9);
    EXPECT_EQ(p.lid, 300001);
    EXPECT_EQ(p.rid, 300004);
    EXPECT_EQ(p.corners.size(), 4u);

    // Damaged text: unreadable lines are skipped with a warning, nothing crashes.
    ruvfea::ModelFile bad;
    ASSERT_TRUE(ruvfea::ParseModelText("*MODEL ID=1 CP=3,4\n*NODE\nx C=1,2,3\n1 C=0\n*PLANAR\n1 T=S N=1,2,3, &\n\n*ENDMODEL\n*END\n", bad));
    EXPECT_EQ(bad.warnings.size(), 3u);
    EXPECT_FALSE(ruvfea::SolveModel(bad.models.at(0)).solved);
    EXPECT_FALSE(ruvfea::ParseModelText("no model here\n", bad));
}

TEST(FeaModels, ModelWithoutSupportsOrFloatingPartsGivesNoResult) {
    featest::Frame f = featest::Pier(1.0, 2.0, 0.24, 0.5);
    std::string text = featest::Header() + featest::WriteFrame(f) + featest::End();
    // Without its *BOTNODE line the pier is not held at the base.
    const size_t at = text.find("*BOTNODE\n");
    const size_t end = text.find('\n', at + 9);
    std::string noBase = text;
    noBase.erase(at + 9, end - at - 8);
    ruvfea::ModelFile file;
    ASSERT_TRUE(ruvfea::ParseModelText(noBase, file));
    const ruvfea::ModelResult r = ruvfea::SolveModel(file.models.at(0));
    EXPECT_FALSE(r.solved);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.why, L"模型没有单元用到的底部结点（没有支座）");  // what the caller is told
}

}  // namespace
