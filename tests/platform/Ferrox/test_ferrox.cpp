#include <gtest/gtest.h>

#include <Ferrox.h>
#include <Ferrox/standin.h>

#include <cstdio>
#include <string>

namespace {

std::string Drain(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string s;
    char buf[256];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        s.append(buf, n);
    return s;
}

}  // namespace

TEST(FerroxWindow, LinesModePrintsStagesLogAndTotalTime) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ferrox::SetMode(ferrox::Mode::Lines, out);
    QStartProcessUI();
    QProcessUI_SetStageInfo(L"模型转换");
    QProcessUI_SetStageInfo(L"模型转换");  // unchanged: printed once
    QProcessUI_AddLogStr(L"第 1 层...");
    QProcessUI_SetTotalTime(L"0.250(s)");
    QEndProcessUI();
    QProcessUI_AddLogStr(L"closed: not shown");
    ferrox::SetMode(ferrox::Mode::Silent);
    EXPECT_EQ(Drain(out), "== 模型转换\n第 1 层...\n0.250(s)\n");
    std::fclose(out);
}

TEST(FerroxWindow, KeepsTheBarStateAndRecordsCalls) {
    ferrox::SetRecording(true);
    QStartProcessUI();
    QProcessUI_SetProcessBar(0, 10, 2);
    QProcessUI_StepIt();
    QProcessUI_StepIt();
    EXPECT_EQ(ferrox::Current().pos, 4);
    QProcessUI_SetPos(7);
    EXPECT_EQ(ferrox::Current().pos, 7);
    EXPECT_TRUE(ferrox::Current().open);
    QEndProcessUI();
    EXPECT_FALSE(ferrox::Current().open);
    ASSERT_EQ(ferrox::Events().size(), 6u);
    EXPECT_EQ(ferrox::Events()[1], (ferrox::Event{"SetProcessBar", L"", 0, 10, 2}));
    ferrox::SetRecording(false);
    EXPECT_TRUE(ferrox::Events().empty());
}

TEST(FerroxWindow, BarModeDrawsInPlace) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ferrox::SetMode(ferrox::Mode::Bar, out);
    QStartProcessUI();
    QProcessUI_SetProcessBar(0, 4, 1);
    QProcessUI_SetPos(2);
    QUpdateProcessUI();
    QEndProcessUI();
    ferrox::SetMode(ferrox::Mode::Silent);
    const std::string text = Drain(out);
    EXPECT_NE(text.find(" 50%"), std::string::npos) << text;
    EXPECT_NE(text.find("[###############---------------]"), std::string::npos) << text;
    std::fclose(out);
}
