#include <windows.h>
#include <win/standin.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <string>
#include <vector>

namespace {

class Shell : public testing::Test {
protected:
    void SetUp() override { winClearShellCalls(); }
    void TearDown() override { winClearShellCalls(); }
};

TEST_F(Shell, CallsAreRecordedAndNothingIsStarted) {
    const HINSTANCE r = ShellExecuteW(nullptr, L"open", L"notepad.exe", L"D:\\proj\\qtMemInf.out", nullptr,
                                      SW_SHOWMAXIMIZED);
    EXPECT_GT(reinterpret_cast<intptr_t>(r), 32);
    EXPECT_GT(WinExec("notepad D:\\\xBD\xE1\xB9\xFB.txt", SW_SHOWNORMAL), 31u);  // "结果" in GBK

    const auto calls = winShellCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].viaWinExec);
    EXPECT_EQ(calls[0].operation, L"open");
    EXPECT_EQ(calls[0].file, L"notepad.exe");
    EXPECT_EQ(calls[0].parameters, L"D:\\proj\\qtMemInf.out");
    EXPECT_EQ(calls[0].show, SW_SHOWMAXIMIZED);
    EXPECT_FALSE(calls[0].launched);
    EXPECT_TRUE(calls[1].viaWinExec);
    EXPECT_EQ(calls[1].command, L"notepad D:\\结果.txt");
    EXPECT_FALSE(calls[1].launched);
}

class MessageBoxes : public testing::Test {
protected:
    void TearDown() override { winSetMessageBoxHandler(nullptr); }
};

TEST_F(MessageBoxes, HandlerSeesEveryBoxAndChoosesTheAnswer) {
    std::vector<std::wstring> seen;
    winSetMessageBoxHandler([&](std::wstring_view text, std::wstring_view caption, UINT type) {
        seen.push_back(std::wstring(caption) + L"|" + std::wstring(text) + L"|" + std::to_wstring(type));
        return IDNO;
    });
    EXPECT_EQ(MessageBoxW(nullptr, L"工程没有加载", L"提示", MB_OK | MB_ICONWARNING), IDNO);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], L"提示|工程没有加载|48");
}

TEST_F(MessageBoxes, WithoutHandlerTheTextGoesToStderrAndTheAnswerIsConsent) {
    struct Case {
        UINT type;
        int answer;
    };
    for (const Case c : {Case{MB_OK, IDOK}, Case{MB_OKCANCEL, IDOK}, Case{MB_YESNO | MB_ICONQUESTION, IDYES},
                         Case{MB_YESNOCANCEL, IDYES}}) {
        testing::internal::CaptureStderr();
        const int answer = MessageBoxW(nullptr, L"继续？", L"提示", c.type);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(answer, c.answer) << "type " << c.type;
        EXPECT_NE(err.find("\xE7\xBB\xA7\xE7\xBB\xAD"), std::string::npos) << err;  // "继续" in UTF-8
        EXPECT_NE(err.find("\xE6\x8F\x90\xE7\xA4\xBA"), std::string::npos) << err;  // "提示"
    }
}

TEST(Clock, SubstituteSourceAndWrapAround) {
    DWORD now = 0xFFFFFFF0u;
    winSetTickCountSource([&] { return now; });
    const DWORD start = GetTickCount();
    now += 0x20;  // wraps
    EXPECT_EQ(GetTickCount() - start, 0x20u);
    winSetTickCountSource(nullptr);
    const ULONGLONG a = GetTickCount64();
    EXPECT_LE(a, GetTickCount64());
}

TEST(Runtime, TextToNumbers) {
    struct Case {
        const wchar_t* text;
        long long asLong;
        double asDouble;
    };
    const std::vector<Case> cases = {
        {L"42", 42, 42.0},
        {L"  -17abc", -17, -17.0},
        {L"", 0, 0.0},
        {L"abc", 0, 0.0},
        {L"3.75", 3, 3.75},
        {L"1e3", 1, 1000.0},
        {L"99999999999", INT32_MAX, 99999999999.0},
        {L"-99999999999", INT32_MIN, -99999999999.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(_wtol(c.text), c.asLong);
        EXPECT_EQ(_wtoi(c.text), c.asLong);
        EXPECT_DOUBLE_EQ(_wtof(c.text), c.asDouble);
    }
    EXPECT_EQ(_wtoi64(L"99999999999"), 99999999999LL);
    EXPECT_EQ(_wtol(nullptr), 0);
}

TEST(Runtime, LocalTimeConversions) {
    struct tm t {};
    t.tm_year = 2016 - 1900;
    t.tm_mon = 1;
    t.tm_mday = 25;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    struct tm copy = t;
    const __time64_t v = _mktime64(&t);
    EXPECT_EQ(v, static_cast<__time64_t>(std::mktime(&copy)));
    struct tm back {};
    const time_t asTime = static_cast<time_t>(v);
    localtime_r(&asTime, &back);
    EXPECT_EQ(back.tm_mday, 25);
    EXPECT_EQ(back.tm_hour, 12);

    __time64_t now = 0;
    EXPECT_EQ(_time64(&now), now);
    EXPECT_GT(now, v);

    struct tm early {};
    early.tm_year = 1900 - 1900;
    early.tm_mday = 1;
    early.tm_isdst = -1;
    errno = 0;
    EXPECT_EQ(_mktime64(&early), -1);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(_mktime64(nullptr), -1);
}

}  // namespace
