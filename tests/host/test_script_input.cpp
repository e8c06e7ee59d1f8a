// The input lines of a host script as they are read: what each tells the
// interaction it answers.
#include <gtest/gtest.h>

#include <ScriptInput.h>
#include <windows.h>
#include <win/standin.h>

#include <string>

using ruvhost::ScriptInput;

TEST(ScriptInput, EachLineReadsAsTheInteractionItAnswers) {
    using K = ScriptInput::Kind;
    using A = ScriptInput::Action;
    struct Case {
        const wchar_t* line;
        K kind;
        int code;     // Int, Pick
        int answer;   // Answer
        int value;    // Int
        double x, y;  // Pick
        unsigned dialog;
        A action;
        int control, index;
        const wchar_t* argument;
    };
    const Case cases[] = {
        {L"> answer no", K::Answer, 0, cmdmng::kIdNo, 0, 0, 0, 0, A::Ok, 0, 0, L""},
        {L"  >Answer  CANCEL ", K::Answer, 0, cmdmng::kIdCancel, 0, 0, 0, 0, A::Ok, 0, 0, L""},
        {L"> int -12", K::Int, kQoiInputOk, 0, -12, 0, 0, 0, A::Ok, 0, 0, L""},
        {L"> int cancel", K::Int, kQoiInputCancel, 0, 0, 0, 0, 0, A::Ok, 0, 0, L""},
        {L"> pick 1200.5, -3e2", K::Pick, kQoiInputOk, 0, 0, 1200.5, -300.0, 0, A::Ok, 0, 0, L"1200.5, -3e2"},
        {L"> pick 7 8", K::Pick, kQoiInputOk, 0, 0, 7.0, 8.0, 0, A::Ok, 0, 0, L"7 8"},
        {L"> pick end", K::Pick, kQoiInputNone, 0, 0, 0, 0, 0, A::Ok, 0, 0, L""},
        {L"> file \"结果 1.dat\"", K::Path, 0, 0, 0, 0, 0, 0, A::Ok, 0, 0, L"结果 1.dat"},
        {L"> dialog 4009 click 4041", K::Dialog, 0, 0, 0, 0, 0, 4009, A::Click, 4041, 0, L""},
        {L"> dialog 4012 text 4059 2.5 MPa", K::Dialog, 0, 0, 0, 0, 0, 4012, A::Text, 4059, 0, L"2.5 MPa"},
        {L"> dialog 4012 text 4059 \"\"", K::Dialog, 0, 0, 0, 0, 0, 4012, A::Text, 4059, 0, L""},
        {L"> dialog 4012 select 4010 3", K::Dialog, 0, 0, 0, 0, 0, 4012, A::Select, 4010, 3, L""},
        {L"> dialog 4009 Cancel", K::Dialog, 0, 0, 0, 0, 0, 4009, A::Cancel, 0, 0, L""},
    };
    for (const Case& c : cases) {
        ScriptInput in;
        std::string why;
        ASSERT_TRUE(ruvhost::ParseScriptInput(c.line, in, why)) << why;
        const std::string at = win::ToAnsi(c.line, CP_UTF8);
        EXPECT_EQ(in.kind, c.kind) << at;
        EXPECT_EQ(in.code, c.code) << at;
        EXPECT_EQ(in.answer, c.answer) << at;
        EXPECT_EQ(in.value, c.value) << at;
        EXPECT_DOUBLE_EQ(in.x, c.x) << at;
        EXPECT_DOUBLE_EQ(in.y, c.y) << at;
        EXPECT_EQ(in.dialog, c.dialog) << at;
        if (c.kind == K::Dialog) {
            EXPECT_EQ(in.action, c.action) << at;
            EXPECT_EQ(in.control, c.control) << at;
            EXPECT_EQ(in.index, c.index) << at;
        }
        EXPECT_EQ(in.argument, c.argument) << at;
    }
}

TEST(ScriptInput, NumbersOutOfRangeDoNotRead) {
    for (const wchar_t* line : {L"> int 2147483648", L"> pick 1e999,0", L"> pick nan,0", L"> dialog 0 ok",
                                L"> dialog 70000 ok", L"> dialog 4009 select 4010 -1", L"answer yes"}) {
        ScriptInput in;
        std::string why;
        EXPECT_FALSE(ruvhost::ParseScriptInput(line, in, why)) << win::ToAnsi(line, CP_UTF8);
        EXPECT_FALSE(why.empty());
    }
}
