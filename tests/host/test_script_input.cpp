// The input lines of a host script as they are read: what each tells the
// interaction it answers.
#include <gtest/gtest.h>

#include <ScriptInput.h>
#include <afx/standin.h>
#include <afxcmn.h>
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
        {L"> dialog 4003 dblclick 4025 2", K::Dialog, 0, 0, 0, 0, 0, 4003, A::DblClick, 4025, 2, L""},
        {L"> dialog 4003 dblclick 4025 -1", K::Dialog, 0, 0, 0, 0, 0, 4003, A::DblClick, 4025, -1, L""},
        {L"> dialog 4014 key 4025 Delete", K::Dialog, 0, 0, 0, 0, 0, 4014, A::Key, 4025, 0x2E, L""},
        {L"> dialog 4014 rows 4025 0,3", K::Dialog, 0, 0, 0, 0, 0, 4014, A::Rows, 4025, 0, L""},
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

TEST(ScriptInput, ListRowsReadInTheirOrder) {
    ScriptInput in;
    std::string why;
    ASSERT_TRUE(ruvhost::ParseScriptInput(L"> dialog 4014 rows 4025 3,0,12", in, why)) << why;
    EXPECT_EQ(in.rows, (std::vector<int>{3, 0, 12}));
    for (const wchar_t* line : {L"> dialog 4014 rows 4025", L"> dialog 4014 rows 4025 1,,2", L"> dialog 4014 rows 4025 -1",
                                L"> dialog 4014 dblclick 4025 -2", L"> dialog 4014 key 4025 F1",
                                L"> dialog 4014 key 4025 delete 2"}) {
        ScriptInput bad;
        EXPECT_FALSE(ruvhost::ParseScriptInput(line, bad, why)) << win::ToAnsi(line, CP_UTF8);
    }
}

TEST(ScriptInput, AGridBoxReadsItsCell) {
    ScriptInput in;
    std::string why;
    ASSERT_TRUE(ruvhost::ParseScriptInput(L"> dialog 4017 box 3 2,1", in, why)) << why;
    EXPECT_EQ(in.action, ScriptInput::Action::Box);
    EXPECT_EQ(in.control, 3);
    EXPECT_EQ(in.rows, (std::vector<int>{2, 1}));
    for (const wchar_t* line : {L"> dialog 4017 box 3", L"> dialog 4017 box 3 2", L"> dialog 4017 box 3 2,-1",
                                L"> dialog 4017 box 3 2,1 x"}) {
        ScriptInput bad;
        EXPECT_FALSE(ruvhost::ParseScriptInput(line, bad, why)) << win::ToAnsi(line, CP_UTF8);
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

namespace {

constexpr UINT kListDialog = 39101;
constexpr int kListId = 100;

// A modal dialog with a list of four rows that notes the double clicks and
// what is selected when it closes.
class ListDialog : public CDialog {
public:
    ListDialog() : CDialog(kListDialog) {}
    std::vector<int> doubleClicked;
    int selectedAtOk = -1;
    int rowsAtOk = -1;

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        auto* list = static_cast<CListCtrl*>(GetDlgItem(kListId));
        list->InsertColumn(0, L"组");
        for (const wchar_t* row : {L"0", L"1", L"2", L"3"})
            list->InsertItem(list->GetItemCount(), row);
        return TRUE;
    }
    void OnOK() override {
        auto* list = static_cast<CListCtrl*>(GetDlgItem(kListId));
        selectedAtOk = list->GetSelectedCount();
        rowsAtOk = list->GetItemCount();
        CDialog::OnOK();
    }

protected:
    void OnDblclk(NMHDR* header, LRESULT*) { doubleClicked.push_back(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem); }
    void OnKey(NMHDR* header, LRESULT*) {
        if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == VK_DELETE)
            static_cast<CListCtrl*>(GetDlgItem(kListId))->DeleteItem(0);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ListDialog, CDialog)
ON_NOTIFY(NM_DBLCLK, kListId, &ListDialog::OnDblclk)
ON_NOTIFY(LVN_KEYDOWN, kListId, &ListDialog::OnKey)
END_MESSAGE_MAP()

}  // namespace

TEST(ScriptInput, ListInputsWorkTheListOfAModalDialog) {
    AfxDialogTemplate t;
    t.id = kListDialog;
    t.caption = L"列表";
    t.items.push_back(AfxDialogItem(kListId, AfxControlKind::ListCtrl, L"", WS_VISIBLE | LVS_REPORT));
    t.items.push_back(AfxDialogItem(IDOK, AfxControlKind::PushButton, L"确定"));
    AfxRegisterDialogTemplate(t);
    std::vector<ScriptInput> inputs;
    for (const wchar_t* line : {L"> dialog 39101 dblclick 100 2", L"> dialog 39101 key 100 delete",
                                L"> dialog 39101 rows 100 0,2", L"> dialog 39101 rows 100 7"}) {
        ScriptInput in;
        std::string why;
        ASSERT_TRUE(ruvhost::ParseScriptInput(line, in, why)) << why;
        inputs.push_back(in);
    }
    ruvhost::InputQueue queue;
    queue.Begin(inputs);
    AfxSetModalHook([&queue](CDialog& dialog, UINT id, int round) { return ruvhost::AnswerDialog(dialog, id, round, queue); });
    ListDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    AfxSetModalHook({});
    EXPECT_EQ(dialog.doubleClicked, (std::vector<int>{2}));
    // Delete took the first row; rows 0 and 2 of the three left were
    // selected; row 7 was refused and changed nothing.
    EXPECT_EQ(dialog.rowsAtOk, 3);
    EXPECT_EQ(dialog.selectedAtOk, 2);
    EXPECT_TRUE(queue.End().empty());
}
