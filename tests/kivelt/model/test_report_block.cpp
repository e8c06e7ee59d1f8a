#include <gtest/gtest.h>

#include <kivelt/qtProject.h>
#include <kivelt/qtStdioFileEx.h>

#include <iconv.h>

#include <string>
#include <vector>

#include "test_project_fixture.h"

using projecttest::ProjectHost;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace {

// The expected report text in the GBK code page with CR LF line ends,
// converted by the C library on its own (not by the code under test).
std::vector<unsigned char> Gbk(const std::u8string& text) {
    std::string utf8;
    for (char8_t c : text) {
        if (c == u8'\n')
            utf8 += '\r';
        utf8 += static_cast<char>(c);
    }
    iconv_t cd = iconv_open("GBK", "UTF-8");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string out(utf8.size() * 2 + 16, '\0');
    char* in = utf8.data();
    size_t inLeft = utf8.size();
    char* dst = out.data();
    size_t outLeft = out.size();
    EXPECT_NE(iconv(cd, &in, &inLeft, &dst, &outLeft), static_cast<size_t>(-1));
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return {out.begin(), out.end()};
}

// Byte equality; on a difference the first differing line is shown as text.
void ExpectReport(const std::vector<unsigned char>& actual, const std::u8string& expectedText) {
    const std::vector<unsigned char> expected = Gbk(expectedText);
    if (actual == expected)
        return;
    size_t line = 0, start = 0;
    for (size_t i = 0; i < std::min(actual.size(), expected.size()) && actual[i] == expected[i]; ++i)
        if (actual[i] == '\n') {
            ++line;
            start = i + 1;
        }
    auto lineAt = [start](const std::vector<unsigned char>& b) {
        size_t end = start;
        while (end < b.size() && b[end] != '\r')
            ++end;
        std::string gbk(b.begin() + static_cast<long>(std::min(start, b.size())), b.begin() + static_cast<long>(end));
        iconv_t cd = iconv_open("UTF-8", "GBK");
        std::string out(gbk.size() * 2 + 4, '\0');
        char* in = gbk.data();
        size_t inLeft = gbk.size();
        char* dst = out.data();
        size_t outLeft = out.size();
        iconv(cd, &in, &inLeft, &dst, &outLeft);
        iconv_close(cd);
        out.resize(out.size() - outLeft);
        return out;
    };
    ADD_FAILURE() << "line " << line + 1 << " differs:\n  actual:   [" << lineAt(actual) << "]\n  expected: ["
                  << lineAt(expected) << "]";
}

// The block's lines up to and including the seismic section, for a project
// of three storeys of 3 m on rigid-flexible floors with the store's unit
// weights 22 and 25 kN/m3 and intensity 7 (0.10 g).
const std::u8string kHead =
    u8"     **********************************************************\n"
    u8"     *                      设计参数输出                      *\n"
    u8"     **********************************************************\n"
    u8"\n"
    u8"     总信息 ..............................................\n";

std::u8string Body(const std::u8string& type, const std::u8string& qualityAndHole, const std::u8string& byTower) {
    return u8"     结构类别:                          " + type + u8"\n" +
           u8"     结构总层数:                                         3\n"
           u8"     结构总高度(m):                                   9.00\n"
           u8"     楼面刚度类型:                                  刚柔性\n"
           u8"     砼墙与砌体弹性模量比:                            2.50\n"
           u8"     砌体容重 (kN/m3):                               22.00\n"
           u8"     混凝土容重 (kN/m3):                             25.00\n" +
           qualityAndHole +
           u8"     地下室结构嵌固高度(mm)                           1200\n"
           u8"     结构重要性系数                                   1.10\n"
           u8"     坡屋顶计算高度附加值(mm):                         450\n"
           u8"     墙刚度计算方法:                              常规算法\n"
           u8"     地震烈度:                                   7度(0.10g)\n"
           u8"     是否自动分塔计算:                                  " + byTower + u8"\n"
           u8"     是否考虑顶层平面小时考虑地震作用放大:              是\n"
           u8"\n";
}

const std::u8string kQualityC = u8"     施工质量等级:                                       C\n";

class ReportBlock : public ProjectHost {
protected:
    void SetUp() override {
        ProjectHost::SetUp();
        OpenHostProject(3);
        MakeModelStoreys();
        Put(1109, 110902);
        Put(804, 22.0f);
        Put(801, 25.0f);
        Put(302, 30202);
        Put(1101, 2.5f);
        Put(1102, 110203);
        Put(1111, 1200.0f);
        Put(901, 1.1f);
        Put(1107, 450.0f);
        Put(1112, 111202);
        Put(1120, 1);
    }

    std::vector<unsigned char> Write() {
        const std::wstring path = dir.WinPath("QTTotal.out");
        qtStdioFileEx file;
        EXPECT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        Project().OutputQTTotal(file);
        file.Close();
        return ReadBytes(dir / "QTTotal.out");
    }
};

}  // namespace

TEST_F(ReportBlock, Masonry) {
    Put(1118, 1);
    Project().SetParaFromPre(0, 0);
    const std::u8string expected = kHead + Body(u8"          砌体结构", kQualityC, u8"是") + u8"\n\n";
    ExpectReport(Write(), (expected));
}

TEST_F(ReportBlock, EncodedInGbkWithCrLf) {
    Project().SetParaFromPre(0, 0);
    const std::vector<unsigned char> bytes = Write();
    // "     *                      设计参数输出                      *" in GBK.
    const std::vector<unsigned char> line2 = {
        ' ', ' ', ' ', ' ', ' ', '*', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
        ' ', ' ', ' ', ' ', ' ', ' ', 0xC9, 0xE8, 0xBC, 0xC6, 0xB2, 0xCE, 0xCA, 0xFD, 0xCA, 0xE4, 0xB3, 0xF6, ' ',
        ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', '*',
        0x0D, 0x0A};
    ASSERT_GT(bytes.size(), 65u + line2.size());
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 65, bytes.begin() + 65 + static_cast<long>(line2.size())), line2);
    // The block ends with three line ends: the empty line after the seismic
    // section and the two closing ones.
    const std::vector<unsigned char> tail = {0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A};
    EXPECT_EQ(std::vector<unsigned char>(bytes.end() - 6, bytes.end()), tail);
}

TEST_F(ReportBlock, BlockMasonryShowsTheHoleRatio) {
    Project().SetParaFromPre(0, 0);
    // Block masonry comes from the plan module's files only.
    std::vector<unsigned char> z(512, 0);
    const int kind = 3, stiff = 2, quality = 3;
    const float ratio = 2.5f, embed = 1200.0f, hole = 45.4f;
    std::memcpy(&z[256], &kind, 4);
    std::memcpy(&z[260], &stiff, 4);
    std::memcpy(&z[272], &ratio, 4);
    std::memcpy(&z[276], &embed, 4);
    std::memcpy(&z[284], &quality, 4);
    std::memcpy(&z[288], &hole, 4);
    WriteBytes(dir / "ZHSJN.TMP", z);
    Project().ReadPMPara();
    ASSERT_EQ(Project().IsQKQT(), 1);
    const std::u8string expected =
        kHead +
        Body(u8"          砌体结构", kQualityC + u8"     砌块孔洞率                                         45\n", u8"是") +
        u8"\n\n";
    ExpectReport(Write(), (expected));
}

TEST_F(ReportBlock, BottomFrameWithoutWind) {
    Put(101, 10112);
    Put(1110, 1);
    Put(1118, 0);
    Put(1104, 1);
    Put(1115, 1);
    Put(1105, 0.8f);
    Put(1106, 0.6f);
    Put(1117, 0);
    Project().SetParaFromPre(0, 0);
    const std::u8string expected = kHead + Body(u8"          底框结构", kQualityC, u8"否") +
                                   u8"     底框信息 ............................................\n"
                                   u8"     底框层数:                                           1\n"
                                   u8"     是否按规范确定墙梁上部荷载:                        是\n"
                                   u8"     是否按经验考虑墙梁上部荷载折减:                    是\n"
                                   u8"     有洞口墙梁荷载折减系数:                             0.80\n"
                                   u8"     无洞口墙梁荷载折减系数:                             0.60\n"
                                   u8"     是否计算风荷载作用:                                否\n"
                                   u8"\n\n";
    ExpectReport(Write(), (expected));
}

TEST_F(ReportBlock, BottomFrameWithWind) {
    Put(101, 10112);
    Put(1110, 1);
    Put(1118, 0);
    Put(1104, 0);
    Put(1115, 0);
    Put(1117, 1);
    Put(201, 20103);
    Put(202, 0.45f);
    Put(203, 0.25f);
    Put(205, 0.05f);
    Put(207, 1);
    Put(215, 0.5f);
    Put(212, 2);
    Put(213, std::vector<int>{4, 3, 7, 0});
    Put(214, std::vector<float>{12.0f, 1.0f, 0.8f, -0.5f, -0.7f, 1.3f, 0.8f, -0.5f, -0.7f, 0, 0, 0, 0});
    Project().SetParaFromPre(0, 0);
    const std::u8string wind =
        u8"     风荷载信息 ..........................................\n"
        u8"     修正后的基本风压 (kN/m2):            WO =        0.45\n"
        u8"     地面粗糙程度 :                        C\n"
        u8"     结构X向基本周期（秒）:               T1 =        0.25\n"
        u8"     风荷载计算用阻尼比 :                             0.05\n"
        u8"     是否考虑横风向风振:                                是\n"
        u8"     设缝多塔背风面体型系数:                           0.5\n"
        u8"     水平风荷载体型分段数:                               2\n"
        u8"     水平风荷载体型分段最高层号:                         7\n"
        u8"     水平风荷载体型系数:                               0.8\n";
    const std::u8string frame = u8"     底框信息 ............................................\n"
                                u8"     底框层数:                                           1\n"
                                u8"     是否按规范确定墙梁上部荷载:                        否\n"
                                u8"     是否按经验考虑墙梁上部荷载折减:                    否\n"
                                u8"     是否计算风荷载作用:                                是\n";
    ExpectReport(Write(), (kHead + Body(u8"          底框结构", kQualityC, u8"否") + frame + wind + u8"\n\n"));

    // A segment count above 3 is taken as 3, the most the wind load uses:
    // element 3 of each array.
    Put(212, 5);
    Put(213, std::vector<int>{4, 3, 7, 9});
    const std::u8string cut = u8"     水平风荷载体型分段数:                               3\n"
                              u8"     水平风荷载体型分段最高层号:                         9\n"
                              u8"     水平风荷载体型系数:                              -0.5\n";
    std::u8string windCut = wind.substr(0, wind.find(u8"     水平风荷载体型分段数")) + cut;
    ExpectReport(Write(), (kHead + Body(u8"          底框结构", kQualityC, u8"否") + frame + windCut + u8"\n\n"));

    // A segment count beyond the arrays shows 0 for the elements they lack.
    Put(212, 3);
    Put(213, std::vector<int>{2, 3});
    Put(214, std::vector<float>{2.0f, 1.0f, 0.8f});
    const std::u8string shortArrays = u8"     水平风荷载体型分段数:                               3\n"
                                      u8"     水平风荷载体型分段最高层号:                         0\n"
                                      u8"     水平风荷载体型系数:                               0.0\n";
    windCut = wind.substr(0, wind.find(u8"     水平风荷载体型分段数")) + shortArrays;
    ExpectReport(Write(), (kHead + Body(u8"          底框结构", kQualityC, u8"否") + frame + windCut + u8"\n\n"));
}

// The block of each example project, opened as the host opens it.
class ExampleReport : public ProjectHost {
protected:
    std::vector<unsigned char> Write() {
        const std::wstring path = dir.WinPath("QTTotal.out");
        qtStdioFileEx file;
        EXPECT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        Project().OutputQTTotal(file);
        file.Close();
        return ReadBytes(dir / "QTTotal.out");
    }
};

namespace {

// What the three examples share: rigid floors, the modulus ratio 3, masonry
// 19 and concrete 25 kN/m3, quality B, no embedding, importance 1.0, no
// sloping roof, wall stiffness by finite elements.
std::u8string ExampleBody(const std::u8string& type, const std::u8string& storeys, const std::u8string& height,
                          const std::u8string& intensity, const std::u8string& byTower) {
    return kHead +
           u8"     结构类别:                          " + type + u8"\n" +
           u8"     结构总层数:                                       " + storeys + u8"\n" +
           u8"     结构总高度(m):                           " + height + u8"\n" +
           u8"     楼面刚度类型:                                    刚性\n"
           u8"     砼墙与砌体弹性模量比:                            3.00\n"
           u8"     砌体容重 (kN/m3):                               19.00\n"
           u8"     混凝土容重 (kN/m3):                             25.00\n"
           u8"     施工质量等级:                                       B\n"
           u8"     地下室结构嵌固高度(mm)                              0\n"
           u8"     结构重要性系数                                   1.00\n"
           u8"     坡屋顶计算高度附加值(mm):                           0\n"
           u8"     墙刚度计算方法:                              常规算法\n"
           u8"     地震烈度:                                   " + intensity + u8"\n" +
           u8"     是否自动分塔计算:                                  " + byTower + u8"\n" +
           u8"     是否考虑顶层平面小时考虑地震作用放大:              是\n"
           u8"\n";
}

}  // namespace

TEST_F(ExampleReport, BlockOfEachExampleProject) {
    // The bottom-frame example: one frame storey, wall-beam loads by the
    // code, wind on; the store keeps the damping ratio in percent.
    const std::u8string bottomFrame =
        u8"     底框信息 ............................................\n"
        u8"     底框层数:                                           1\n"
        u8"     是否按规范确定墙梁上部荷载:                        是\n"
        u8"     是否按经验考虑墙梁上部荷载折减:                    否\n"
        u8"     是否计算风荷载作用:                                是\n"
        u8"     风荷载信息 ..........................................\n"
        u8"     修正后的基本风压 (kN/m2):            WO =        0.45\n"
        u8"     地面粗糙程度 :                        B\n"
        u8"     结构X向基本周期（秒）:               T1 =        0.30\n"
        u8"     风荷载计算用阻尼比 :                             5.00\n"
        u8"     是否考虑横风向风振:                                否\n"
        u8"     设缝多塔背风面体型系数:                           0.5\n"
        u8"     水平风荷载体型分段数:                               1\n"
        u8"     水平风荷载体型分段最高层号:                         5\n"
        u8"     水平风荷载体型系数:                               1.0\n";
    struct Case {
        const char* example;
        std::u8string expected;
    };
    const Case cases[] = {
        // Six storeys: 3.4 m and five of 2.9 m.
        {"brick-residence",
         ExampleBody(u8"          砌体结构", u8"  6", u8"       17.90", u8"7度(0.10g)", u8"否") + u8"\n\n"},
        // Five storeys: the 4.5 m frame storey and four of 2.9 m.
        {"bottom-frame",
         ExampleBody(u8"          底框结构", u8"  5", u8"       16.10", u8"7度(0.10g)", u8"否") + bottomFrame +
             u8"\n\n"},
        // A podium of 3.6 m and three storeys of 3.0 m, calculated as one
        // building.
        {"two-towers",
         ExampleBody(u8"          砌体结构", u8"  4", u8"       12.60", u8"7度(0.15g)", u8"否") + u8"\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.example);
        OpenExample(c.example);
        MakeModelStoreys();
        ASSERT_EQ(Global().SetProjectInfo(1), 1);
        ExpectReport(Write(), c.expected);
    }
}
