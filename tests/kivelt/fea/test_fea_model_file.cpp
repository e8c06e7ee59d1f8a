// The model file's lines as the finite-element library reads them: the
// header, materials and their equality, region nodes with their top and
// bottom sets, member keys, and the model line of a frame in the whole-model
// and the per-storey file.
#include <gtest/gtest.h>

#include <kivelt/qtFeaFrame.h>
#include <kivelt/qtFeaModel.h>
#include <kivelt/qtStdioFileEx.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

// What the writer puts into a fresh file, read back as bytes (CR LF ends).
std::string Written(const std::function<void(CStdioFile&)>& write) {
    testsupport::TempDir dir;
    const std::filesystem::path path = dir / "model.txt";
    {
        qtStdioFileEx file;
        EXPECT_TRUE(file.Open(path.wstring().c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        write(file);
        file.Close();
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    // Compare with LF ends; every line must have had CR LF.
    std::string out;
    for (size_t k = 0; k < s.size(); ++k) {
        if (s[k] == '\r') {
            EXPECT_TRUE(k + 1 < s.size() && s[k + 1] == '\n');
            continue;
        }
        out += s[k];
    }
    return out;
}

qtMaterial Mat(int kind, double grade, double m, double mu) {
    qtMaterial mat;
    mat.m_nKind = kind;
    mat.m_dConcreteGrade = grade;
    mat.m_dM = m;
    mat.m_dMU = mu;
    return mat;
}

}  // namespace

TEST(FeaModelFile, HeaderLinesInOrder) {
    EXPECT_EQ(Written([](CStdioFile& f) { WriteFeaModelHeader(f); }),
              "*VERSION\nVERSION=0.88\n*PROJINFO\nPROJECT=\n*UNIT\nUNIT=0,0,0\n*STRUCTURE\n"
              "T=MASONRY IMAS=0 GRAV=9.806 K=1.0E20 WDIR=0,0,-1\n");
}

TEST(FeaModelFile, FindMaterialComparesTheGradesTheKindUses) {
    // 0: brick M5 MU10, 1: concrete C30, 2: steel (kind 5) with grades that do not matter.
    const std::vector<qtMaterial> mats{Mat(1, 30.0, 5.0, 10.0), Mat(6, 30.0, 5.0, 10.0), Mat(5, 0.0, 7.5, 15.0)};
    struct Case { qtMaterial m; int index; };
    const Case cases[] = {
        {Mat(1, 99.0, 5.0, 10.0), 0},       // masonry ignores the concrete grade
        {Mat(1, 30.0, 5.0005, 10.0), 0},    // within the 0.001 tolerance
        {Mat(1, 30.0, 7.5, 10.0), -1},      // other mortar
        {Mat(1, 30.0, 5.0, 15.0), -1},      // other block
        {Mat(17, 30.0, 5.0, 10.0), -1},     // other kind, same grades
        {Mat(6, 30.0, 1.0, 1.0), 1},        // concrete ignores mortar and block
        {Mat(6, 25.0, 5.0, 10.0), -1},      // other concrete grade
        {Mat(5, 40.0, 1.0, 1.0), 2},        // kind 5: the kind alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m.m_nKind << " C" << c.m.m_dConcreteGrade << " M" << c.m.m_dM << " MU"
                                        << c.m.m_dMU);
        EXPECT_EQ(FindMaterial(mats, c.m), c.index);
    }
}

// E 1500 MPa -> 1.5e6 kN/m2; Poisson 0.15; unit weight 19 twice; 5e-6 / degree.
TEST(FeaModelFile, MaterialLinesInBothForms) {
    qtMaterial m = Mat(1, 30.0, 5.0, 10.0);
    m.m_nID = 1;
    m.m_dE = 1500.0;
    m.m_dPoisson = 0.15;
    m.m_dUnitWeight = 19.0;
    m.m_dThermal = 5.0e-6;
    EXPECT_EQ(FormatMaterialLine(m), L"2 P=1.5e+06,1.500000E-01,1.900000E+01,19,5e-06\n");
    EXPECT_EQ(Written([&](CStdioFile& f) { WriteFeaMaterials(f, {m}, 200000); }),
              "*MATERIAL\n200002 P=1.5e+06,1.500000E-01,1.900000E+01,19,5e-06\n");
}

// Nodes in m, y = 0 in the model; the bottom and top sets sorted. Top lies
// only 0.0005 mm above the bottom: a node at the bottom still goes to the
// bottom set and to no other.
TEST(FeaModelFile, NodesAndTheirTopAndBottomSets) {
    const std::vector<qtRegionNode> nodes{{1, 3, 2400.0, 0.0}, {2, 1, 0.0, 0.0}, {3, 2, 600.0, 2000.0}, {4, 4, 600.0, 2800.0},
                                          {5, 5, 0.0, 2800.0}};
    int first = 1, last = 2;
    EXPECT_EQ(Written([&](CStdioFile& f) { WriteFeaNodes(f, nodes, 0.0, 2800.0, 300000, first, last); }),
              "*NODE\n300003 C=2.4000,0.0000,0.0000\n300001 C=0.0000,0.0000,0.0000\n"
              "300002 C=0.6000,0.0000,2.0000\n300004 C=0.6000,0.0000,2.8000\n300005 C=0.0000,0.0000,2.8000\n"
              "*TOPNODE\n300004,300005\n*BOTNODE\n300001,300003\n");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 3);

    EXPECT_EQ(Written([&](CStdioFile& f) { WriteFeaNodes(f, {nodes[1]}, 0.0, 0.0005, first, last); }),
              "*NODE\n1 C=0.0000,0.0000,0.0000\n*TOPNODE\n*BOTNODE\n1\n");
}

// Without a node at the bottom the bottom set is empty and the members take
// the caller's 1 and 2.
TEST(FeaModelFile, NoBottomNodeLeavesTheMembersOnOneAndTwo) {
    const std::vector<qtRegionNode> nodes{{1, 1, 0.0, 2800.0}};
    int first = 1, last = 2;
    const std::string text = Written([&](CStdioFile& f) {
        WriteFeaNodes(f, nodes, 0.0, 2800.0, 100000, first, last);
        WriteFeaMembers(f, {0, 4}, first, last, 100000);
    });
    EXPECT_EQ(text, "*NODE\n100001 C=0.0000,0.0000,2.8000\n*TOPNODE\n100001\n*BOTNODE\n"
                    "*MEMBER\n100001 T=WC N=100001,100002\n100005 T=WC N=100001,100002\n");
}

// The third frame of a whole-model run (B = 300000) with three grids: ID = B,
// CP = B + 5, B + 8; the per-storey form numbers the model ID + 1 and CP
// 5, 8. A frame whose meshes do not match its grids writes nothing.
TEST(FeaModelFile, ModelLineOfAFrameInBothFiles) {
    qtFeaFrame frame;
    frame.m_vWalls.resize(3);
    frame.m_nModelBase = 3 * kFeaModelBaseStep;
    frame.SetID(6);
    const std::vector<qtWallMesh> meshes(3);
    const std::vector<qtWallMeshSeg> segs(3);
    const std::vector<qtRegionNode> nodes{{1, 1, 0.0, 0.0}, {2, 2, 0.0, 2800.0}};
    const std::string whole = Written([&](CStdioFile& f) { frame.WriteFeaModelInBase(f, nodes, meshes, 0.0, 2800.0, segs); });
    EXPECT_EQ(whole.substr(0, whole.find('\n') + 1), "*MODEL ID=300000 CP=300005,300008\n");
    EXPECT_NE(whole.find("*TOPNODE\n300002\n*BOTNODE\n300001\n*FRAME\n"), std::string::npos);
    EXPECT_EQ(whole.substr(whole.size() - 10), "*ENDMODEL\n");
    EXPECT_EQ(frame.m_nNodeNum, 2);

    const std::string single = Written([&](CStdioFile& f) { frame.WriteFeaModel(f, nodes, meshes, 0.0, 2800.0, segs); });
    EXPECT_EQ(single.substr(0, single.find('\n') + 1), "*MODEL ID=7 CP=5,8\n");

    const std::vector<qtWallMesh> two(2);
    EXPECT_EQ(Written([&](CStdioFile& f) { frame.WriteFeaModelInBase(f, nodes, two, 0.0, 2800.0, segs); }), "");
}
