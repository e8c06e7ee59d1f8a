// Message boxes, prints and integer prompts through the three consoles.

#include "Fixture.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File TempFile(const std::string& content = {})
{
    File f(std::tmpfile());
    std::fwrite(content.data(), 1, content.size(), f.get());
    std::rewind(f.get());
    return f;
}

std::string ReadAll(std::FILE* f)
{
    std::rewind(f);
    std::string s;
    int c = 0;
    while ((c = std::fgetc(f)) != EOF)
        s += static_cast<char>(c);
    return s;
}

struct BoxCase {
    unsigned type;
    int queued;        // 0: nothing queued
    bool script;
    int expected;
    int unusedAfter;   // queued answers left
};

}  // namespace

using MessageBoxTest = CmdMngTest;

TEST_F(MessageBoxTest, AnswersFitTheTypeAndAScriptConsents)
{
    const BoxCase cases[] = {
        {0, 0, false, 1, 0},     // OK box, nothing queued: consent
        {0, 7, false, 1, 0},     // an OK box has only OK
        {1, 2, false, 2, 0},     // OK/Cancel: Cancel
        {1, 7, false, 2, 0},     // "No" to OK/Cancel is Cancel
        {1, 6, false, 1, 0},     // "Yes" to OK/Cancel is OK
        {4, 7, false, 7, 0},     // Yes/No: No
        {4, 1, false, 6, 0},     // "OK" to Yes/No is Yes
        {0x24, 7, false, 7, 0},  // icon bits do not change the buttons
        {3, 2, false, 2, 0},     // Yes/No/Cancel: Cancel
        {4, 7, true, 6, 1},      // a running script consents, the user is not asked
        {1, 0, true, 1, 0},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " queued " + std::to_string(c.queued) +
                     (c.script ? " script" : ""));
        cmdmng::ScriptedConsole local;
        cmdmng::ConsoleScope scope(local);
        if (c.queued)
            local.PushAnswer(c.queued);
        cmdmng::SetScriptRunning(c.script);
        EXPECT_EQ(CommandFunc::IsScriptRunning(), c.script ? 1 : 0);

        EXPECT_EQ(CommandFunc::ScriptMessageBox(L"继续？", c.type, -1), c.expected);
        // Consent that nobody gave (nothing queued, or a running script
        // that does not answer), told from an answer.
        EXPECT_EQ(CommandFunc::IsLastAnswerConsent(), c.queued == 0 || c.script ? 1 : 0);

        ASSERT_EQ(local.Questions().size(), 1u);
        EXPECT_EQ(local.Questions()[0].text, L"继续？");
        EXPECT_EQ(local.Questions()[0].answer, c.expected);
        EXPECT_EQ(local.Questions()[0].byScript, c.script);
        EXPECT_EQ(local.Unused(), c.unusedAfter);
    }
}

TEST_F(MessageBoxTest, TerminalWithoutTtyConsentsAndPrintsQuestionAndAnswer)
{
    File in = TempFile("n\n");  // a file, not a terminal: never read
    File out = TempFile();
    cmdmng::TerminalConsole term(cmdmng::TerminalConsole::Mode::Auto, in.get(), out.get());
    ASSERT_FALSE(term.IsInteractive());
    cmdmng::ConsoleScope scope(term);

    EXPECT_EQ(CommandFunc::ScriptMessageBox(L"非砌体结构，是否继续？", 4, -1), 6);
    EXPECT_EQ(CommandFunc::IsLastAnswerConsent(), 1);
    EXPECT_EQ(CommandFunc::ScriptMessageBox(L"模型已经修改。\n", 0, -1), 1);
    cmdmng::SetScriptRunning(true);
    EXPECT_EQ(CommandFunc::ScriptMessageBox(L"删除？", 1, -1), 1);

    EXPECT_EQ(ReadAll(out.get()),
              "[?] 非砌体结构，是否继续？ (Yes/No)\n[answer] Yes (no terminal: consent)\n"
              "[?] 模型已经修改。 (OK)\n[answer] OK (no terminal: consent)\n"
              "[?] 删除？ (OK/Cancel)\n[answer] OK (script running: consent)\n");
    EXPECT_EQ(ReadAll(in.get()), "n\n");
}

TEST_F(MessageBoxTest, InteractiveTerminalReadsTheAnswer)
{
    File in = TempFile("maybe\r\nn\n");
    File out = TempFile();
    cmdmng::TerminalConsole term(cmdmng::TerminalConsole::Mode::Interactive, in.get(), out.get());
    cmdmng::ConsoleScope scope(term);

    EXPECT_EQ(CommandFunc::ScriptMessageBox(L"继续？", 4, -1), 7);  // "maybe" asks again
    EXPECT_EQ(CommandFunc::IsLastAnswerConsent(), 0);
    EXPECT_EQ(CommandFunc::ScriptMessageBox(L"保存？", 1, -1), 2);  // end of input: Cancel
    const std::string shown = ReadAll(out.get());
    EXPECT_NE(shown.find("[?] 继续？ (Yes/No)\n"), std::string::npos);
    EXPECT_NE(shown.find("[answer] No\n"), std::string::npos);
    EXPECT_NE(shown.find("[answer] Cancel (end of input)\n"), std::string::npos);
}

TEST_F(MessageBoxTest, DefaultConsolePrintsAndConsents)
{
    cmdmng::SetConsole(nullptr);
    EXPECT_EQ(CommandFunc::ScriptMessageBox(L"是否继续？", 4, -1), 6);
    EXPECT_EQ(CommandFunc::ScriptMessageBox(L"确定？", 1, -1), 1);
    int v = 5;
    EXPECT_EQ(CommandFunc::GetInt(v, L"请输入层号:"), kQoiInputCancel);  // nobody to ask
    EXPECT_EQ(v, 5);
}

TEST_F(CmdMngTest, PrintsAreRecordedAsGivenAndInOrderWithQuestions)
{
    EXPECT_EQ(CommandFunc::RefPrint(L"工程未打开，请先打开工程", 1), 0);
    EXPECT_EQ(CommandFunc::RefPrint(nullptr, 1), -1);
    CommandFunc::ScriptMessageBox(L"无法打开文件a.out。", 0, -1);
    CommandFunc::RefPrint(L"无法打开用户数据文件x。\n", 1);

    EXPECT_EQ(console.Prints(), (std::vector<std::wstring>{L"工程未打开，请先打开工程", L"无法打开用户数据文件x。\n"}));
    EXPECT_EQ(console.Transcript(), (std::vector<std::wstring>{L"工程未打开，请先打开工程", L"无法打开文件a.out。",
                                                                L"无法打开用户数据文件x。\n"}));
}

TEST_F(CmdMngTest, TerminalPrintsOneLinePerPrint)
{
    File out = TempFile();
    cmdmng::TerminalConsole term(cmdmng::TerminalConsole::Mode::Never, nullptr, out.get());
    term.Print(L"第1层");
    term.Print(L"无法打开文件。\r\n");
    term.Print(L"");
    EXPECT_EQ(ReadAll(out.get()), "第1层\n无法打开文件。\n\n");
}

// ---------------------------------------------------------------- integer prompts

TEST_F(CmdMngTest, GetIntGivesTheScriptedCodesInOrder)
{
    console.PushInt(3);
    console.PushIntCode(kQoiInputError);
    console.PushIntCode(2);
    console.PushInt(-8);

    int v = 0;
    EXPECT_EQ(CommandFunc::GetInt(v, L"请输入楼层(1~9):"), 0);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(CommandFunc::GetInt(v, L"p"), -3);
    EXPECT_EQ(CommandFunc::GetInt(v, L"p"), 2);
    EXPECT_EQ(v, 3);  // no number: the value stays
    EXPECT_EQ(CommandFunc::GetInt(v, L"p"), 0);
    EXPECT_EQ(v, -8);
    EXPECT_EQ(console.DryRuns(), 0);

    // Past the script: cancelled, so a prompting loop ends.
    EXPECT_EQ(CommandFunc::GetInt(v, L"p"), -2);
    EXPECT_EQ(console.DryRuns(), 1);
    ASSERT_EQ(console.Prompts().size(), 5u);
    EXPECT_EQ(console.Prompts()[0].prompt, L"请输入楼层(1~9):");
    EXPECT_EQ(console.Prompts()[0].value, 3);
}

TEST_F(CmdMngTest, AbortCancelsTheNextPromptOnly)
{
    console.PushInt(4);
    EXPECT_EQ(CommandFunc::AbortCurrentInteractive(), 0);
    int v = 0;
    EXPECT_EQ(CommandFunc::GetInt(v, L"p"), -2);
    EXPECT_EQ(console.Unused(), 1);  // the user was not asked
    EXPECT_EQ(CommandFunc::GetInt(v, L"p"), 0);
    EXPECT_EQ(v, 4);
    EXPECT_EQ(cmdmng::AbortRequests(), 1);
}

TEST_F(CmdMngTest, TerminalGetIntCodes)
{
    struct Case {
        const char* input;
        int code;
        int value;
    };
    const Case cases[] = {
        {"42\n", 0, 42},         {"  -7 \r\n", 0, -7},  {"\n", -1, 99},
        {"4x\n", 1, 99},         {"99999999999\n", 1, 99}, {"", -2, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        File in = TempFile(c.input);
        File out = TempFile();
        cmdmng::TerminalConsole term(cmdmng::TerminalConsole::Mode::Interactive, in.get(), out.get());
        cmdmng::ConsoleScope scope(term);
        int v = 99;
        EXPECT_EQ(CommandFunc::GetInt(v, L"请输入层号:"), c.code);
        EXPECT_EQ(v, c.value);
    }
}
