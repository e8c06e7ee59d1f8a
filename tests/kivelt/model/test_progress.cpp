#include <gtest/gtest.h>

#include <Ferrox/standin.h>
#include <kivelt/qtProcShow.h>
#include <win/standin.h>

#include <algorithm>
#include <string>
#include <vector>

using ferrox::Event;

class ProgressDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        winSetTickCountSource([this] { return now; });
        ferrox::SetRecording(true);
    }
    void TearDown() override {
        qtProcShow::TotalEnd();
        ferrox::SetRecording(false);
        winSetTickCountSource(nullptr);
    }
    static Event Ev(const char* op, const wchar_t* text = nullptr, int a = 0, int b = 0, int c = 0) {
        return Event{op, text ? text : L"", a, b, c};
    }
    DWORD now = 5000;
};

TEST_F(ProgressDisplay, DoesNothingOutsideARun) {
    qtProcShow::StartSection(4, L"stage", 1, nullptr);
    qtProcShow::Step(L"x");
    qtProcShow::End(nullptr);
    qtProcShow::ShowMsgProc(nullptr, L"s", L"l", 1, 0);
    EXPECT_TRUE(ferrox::Events().empty());

    qtProcShow::TotalStart();
    qtProcShow::TotalEnd();
    ferrox::ClearEvents();
    qtProcShow::Step(L"after");
    EXPECT_TRUE(ferrox::Events().empty());
}

TEST_F(ProgressDisplay, SectionStepsAndEndInOrder) {
    qtProcShow::TotalStart();
    now += 1234;
    qtProcShow::StartSection(3, L"砌体计算结果输出", 1, nullptr);
    qtProcShow::Step(L"第 1 层");
    qtProcShow::Step(nullptr);
    qtProcShow::End(nullptr);
    qtProcShow::TotalEnd();

    const std::vector<Event> expected = {
        Ev("StartProcessUI"),
        Ev("SetProcessBar", nullptr, 0, 3, 1),
        Ev("SetPos", nullptr, 0),
        Ev("AddLogStr", L"砌体计算结果输出"),
        Ev("SetStageInfo", L"砌体计算结果输出"),
        Ev("SetTotalTime", L"1.234(s)"),
        Ev("UpdateProcessUI"),
        // The first step puts the bar at the counter, still 0, after the control's own step.
        Ev("StepIt"),
        Ev("SetPos", nullptr, 0),
        Ev("AddLogStr", L"第 1 层..."),
        Ev("SetTotalTime", L"1.234(s)"),
        Ev("UpdateProcessUI"),
        Ev("StepIt"),
        Ev("SetPos", nullptr, 1),
        Ev("SetTotalTime", L"1.234(s)"),
        Ev("UpdateProcessUI"),
        Ev("SetPos", nullptr, 3),
        Ev("AddLogStr", L"砌体计算结果输出结束！"),
        Ev("SetTotalTime", L"1.234(s)"),
        Ev("UpdateProcessUI"),
        Ev("EndProcessUI"),
    };
    EXPECT_EQ(ferrox::Events(), expected);
    EXPECT_EQ(qtProcShow::m_bShowProc, 0);
    EXPECT_TRUE(qtProcShow::m_strSection.IsEmpty());
}

TEST_F(ProgressDisplay, LogTextVersusStageTextAndNamelessSections) {
    qtProcShow::TotalStart();
    ferrox::ClearEvents();
    qtProcShow::StartSection(2, L"stage", 0, L"log line");
    qtProcShow::StartSection(2, nullptr, 1, nullptr);
    qtProcShow::End(nullptr);  // no section name: nothing logged

    std::vector<std::string> ops;
    std::vector<std::wstring> logs;
    for (const auto& e : ferrox::Events()) {
        ops.push_back(e.op);
        if (e.op == "AddLogStr")
            logs.push_back(e.text);
    }
    EXPECT_EQ(logs, std::vector<std::wstring>{L"log line"});
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "SetStageInfo"), 1);
}

TEST_F(ProgressDisplay, StepsPastTheAnnouncedCountKeepCounting) {
    qtProcShow::TotalStart();
    qtProcShow::StartSection(1, L"s", 1, nullptr);
    qtProcShow::Step();
    qtProcShow::Step();
    qtProcShow::Step();
    ferrox::ClearEvents();
    qtProcShow::Step();
    ASSERT_GE(ferrox::Events().size(), 2u);
    EXPECT_EQ(ferrox::Events()[1], Ev("SetPos", nullptr, 3));
}

TEST_F(ProgressDisplay, ElapsedTimeAcrossATickWrap) {
    now = 0xFFFFFF00u;
    qtProcShow::TotalStart();
    now = 0x000000F0u;  // 496 ms later, after the counter wrapped
    ferrox::ClearEvents();
    qtProcShow::ShowMsgProc(nullptr, nullptr, nullptr, 2, 0);
    const std::vector<Event> expected = {Ev("SetPos", nullptr, 2), Ev("SetTotalTime", L"0.496(s)"),
                                         Ev("UpdateProcessUI")};
    EXPECT_EQ(ferrox::Events(), expected);
}

TEST_F(ProgressDisplay, FiniteElementCallbackStepsOnDataCheckOnly) {
    qtProcShow::TotalStart();
    qtProcShow::StartSection(5, L"s", 1, nullptr);
    ferrox::ClearEvents();
    EXPECT_EQ(qtProcShow::ShowMsgProcForFEA(nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(qtProcShow::ShowMsgProcForFEA(nullptr, nullptr, L"单元划分", 0), 0);
    EXPECT_TRUE(ferrox::Events().empty());
    EXPECT_EQ(qtProcShow::ShowMsgProcForFEA(nullptr, nullptr, L"第2层数据检查", 0), 0);
    ASSERT_FALSE(ferrox::Events().empty());
    EXPECT_EQ(ferrox::Events()[0].op, "StepIt");
}
