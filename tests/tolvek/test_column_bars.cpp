// The column reinforcement groups of "ColBar": the list window (4013), the
// input dialog (4014), the assignment to picked columns and the ways the
// window closes.
#include <GoxData/goxJointSeg.h>
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/qoiSelection.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtCol.h>
#include <kivelt/qtFloor.h>

#include <TolvekColBar.h>

#include "FileBytes.h"
#include "TolvekFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using tolvektest::TolvekHost;

// The corner of the 240 x 240 column on joint (3300, 4800) of the first
// storey of brick-residence: the pick touches its outline there.
const gePoint2d kColumnCorner(3420, 4920);

qtColBarGroup Group(int id, const wchar_t* corner, const wchar_t* hoop = L"A6@200") {
    qtColBarGroup g;
    g.SetID(id);
    g.SetAngBarByString(corner);
    g.SetHoopBarByString(hoop);
    return g;
}

std::vector<int> IDs(const std::vector<qtColBarGroup>& groups) {
    std::vector<int> ids;
    for (const qtColBarGroup& g : groups)
        ids.push_back(g.GetID());
    return ids;
}

class ColBarTest : public TolvekHost {
protected:
    void SetUp() override {
        TolvekHost::SetUp();
        winSetMessageBoxHandler([this](std::wstring_view text, std::wstring_view caption, UINT) {
            boxes.emplace_back(std::wstring(text) + L"|" + std::wstring(caption));
            return IDOK;
        });
    }
    void TearDown() override {
        winSetMessageBoxHandler({});
        TolvekHost::TearDown();
    }

    // brick-residence open in the tab, its model converted, with these groups.
    void Open(const std::vector<qtColBarGroup>& groups = {}) {
        OpenExample("brick-residence");
        EnterTab();
        ASSERT_EQ(EnsureModelConverted(), 1);
        if (!groups.empty())
            Global().SetColBarGroup(groups);
    }

    CDlgColBarList& Window() {
        CDlgColBarList* w = ColBarListWindow();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    CListCtrl& List() { return *dynamic_cast<CListCtrl*>(Window().GetDlgItem(CDlgColBarList::IDC_LIST)); }

    // The host column that the pick at kColumnCorner meets.
    qtCol* PickedColumn() {
        for (qoiObjectID id : cmdmng::EntitiesAt(kColumnCorner)) {
            qoiXData::Int set;
            if (GraphicFunc::GetXDatasetAt(id, L"STPLAN", &set) != 0 || set.size() < 2 || set[0] != 11)
                continue;
            qtFloor* storey = Global().GetCurrentFloor();
            for (size_t i = 0; storey && i < storey->GetColNum(); ++i) {
                qtCol* c = storey->GetColAt(static_cast<int>(i));
                if (c && c->GetGoxCol() && c->GetGoxCol()->ID() == set[1])
                    return c;
            }
        }
        return nullptr;
    }

    std::vector<std::wstring> boxes;  // platform message boxes: "text|caption"
};

// 添加 with typed texts, 指定 on one column, then the next command.
TEST_F(ColBarTest, AddAssignAndTheWindowLastsUntilTheNextCommand) {
    Open({Group(0, L"4C12"), Group(1, L"4A14")});
    Global().SetDrawFlag(1);
    ASSERT_TRUE(Run(L"ColBar"));
    ASSERT_NE(ColBarListWindow(), nullptr);
    EXPECT_TRUE(Window().IsWindowVisible());
    EXPECT_EQ(Global().GetDrawFlag(), 14);
    ASSERT_EQ(List().GetItemCount(), 2);
    EXPECT_EQ(List().GetColumnHeading(0), L"序号");
    EXPECT_EQ(List().GetItemText(1, 0), L"2");
    EXPECT_EQ(List().GetItemText(1, 1), L"4A14 A6@200");

    // Typed in unusual notation; leaving an edit shows the normal form.
    std::wstring cornerShown;
    AfxSetModalHook([&](CDialog& d, UINT id, int round) {
        if (id != IDD_COLBAR_INPUT || round > 0)
            return IDCANCEL;
        CString text;
        d.GetDlgItemText(CDlgColBarInput::IDC_ANG_BAR, text);
        EXPECT_EQ(text, L"4A12");  // the preset of a new group
        AfxTypeDlgItemText(d, CDlgColBarInput::IDC_ANG_BAR, L" 4 b 14 ");
        AfxTypeDlgItemText(d, CDlgColBarInput::IDC_HOOP_BAR, L"a8@150");  // leaves 4080
        d.GetDlgItemText(CDlgColBarInput::IDC_ANG_BAR, text);
        cornerShown = text.GetString();
        AfxLeaveDlgItem(d, CDlgColBarInput::IDC_HOOP_BAR);
        d.GetDlgItemText(CDlgColBarInput::IDC_HOOP_BAR, text);
        EXPECT_EQ(text, L"A8@150");
        return IDOK;
    });
    ASSERT_TRUE(AfxClickDlgItem(Window(), CDlgColBarList::IDC_ADD));
    EXPECT_EQ(cornerShown, L"4B14");
    // New ID 1 + largest = 2, shown as 3; stored in the model and the file.
    ASSERT_EQ(List().GetItemCount(), 3);
    EXPECT_EQ(List().GetItemText(2, 0), L"3");
    EXPECT_EQ(List().GetItemText(2, 1), L"4B14 A8@150");
    EXPECT_EQ(IDs(Global().GetColBarGroup()), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "qtUserSet.dat"));

    qtCol* column = PickedColumn();
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->GetBarID(), 0);
    console.PushPickAt(kColumnCorner);
    console.PushPickEnd(kQoiInputNone);
    ASSERT_TRUE(AfxSelectListRows(Window(), CDlgColBarList::IDC_LIST, {2}));
    ASSERT_TRUE(AfxClickDlgItem(Window(), CDlgColBarList::IDC_ASSIGN));
    EXPECT_EQ(console.Unused(), 0);
    EXPECT_EQ(column->GetBarID(), 2);
    EXPECT_EQ(Global().GetColBarGroup(2, -1).DrawString(), L"3\\P4B14\\PA8@150");
    // The settings file keeps the column's group.
    Global().SetColBarGroup({});
    column->SetBarID(0);
    Global().ReadUserSetFromFile(1);
    EXPECT_EQ(IDs(Global().GetColBarGroup()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(column->GetBarID(), 2);

    // Still open after the command; the next command closes it and puts
    // the drawing type back.
    ASSERT_NE(ColBarListWindow(), nullptr);
    EXPECT_TRUE(Run(L"AllTxt"));
    EXPECT_EQ(ColBarListWindow(), nullptr);
    EXPECT_EQ(Global().GetDrawFlag(), 1);
}

// Esc and the close box both close the window and restore the type.
TEST_F(ColBarTest, EscAndTheCloseBoxRestoreTheDrawingType) {
    Open();
    for (const bool esc : {true, false}) {
        Global().SetDrawFlag(5);
        ASSERT_TRUE(Run(L"ColBar"));
        ASSERT_EQ(Global().GetDrawFlag(), 14);
        CDlgColBarList& w = Window();
        EXPECT_FALSE(w.GetDlgItem(IDCANCEL)->IsWindowVisible());
        ASSERT_TRUE(esc ? AfxPressEscape(w) : AfxCloseWindow(w));
        EXPECT_EQ(w.GetSafeHwnd(), nullptr) << "esc " << esc;
        EXPECT_EQ(Global().GetDrawFlag(), 5) << "esc " << esc;
        // The next command's start deletes the closed window and changes
        // the type no more.
        Global().SetDrawFlag(6);
        ruvsmw::RunLifeCleaners();
        EXPECT_EQ(ColBarListWindow(), nullptr);
        EXPECT_EQ(Global().GetDrawFlag(), 6);
    }
}

TEST_F(ColBarTest, AddingTakesOneMoreThanTheLargestID) {
    Open({Group(0, L"4C12"), Group(1, L"4A14"), Group(5, L"4A16")});
    ASSERT_TRUE(Run(L"ColBar"));
    AfxSetModalHook([](CDialog&, UINT, int round) { return round == 0 ? IDOK : IDCANCEL; });
    ASSERT_TRUE(AfxClickDlgItem(Window(), CDlgColBarList::IDC_ADD));
    EXPECT_EQ(IDs(Global().GetColBarGroup()), (std::vector<int>{0, 1, 5, 6}));
    ASSERT_EQ(List().GetItemCount(), 4);
    EXPECT_EQ(List().GetItemText(3, 0), L"7");
    EXPECT_EQ(List().GetItemText(3, 1), L"4A12 A6@200");
    // The new row is the current one.
    EXPECT_EQ(List().GetSelectedCount(), 1);
    EXPECT_EQ(List().GetItemState(3, LVIS_SELECTED), LVIS_SELECTED);
    // Cancel in 4014 adds nothing.
    AfxSetModalHook([](CDialog&, UINT, int) { return IDCANCEL; });
    ASSERT_TRUE(AfxClickDlgItem(Window(), CDlgColBarList::IDC_ADD));
    EXPECT_EQ(List().GetItemCount(), 4);
}

TEST_F(ColBarTest, DeletionRefusals) {
    struct Case {
        std::vector<qtColBarGroup> groups;
        std::vector<int> rows;
        const wchar_t* question;  // asked through the script message box
        const wchar_t* box;       // or said by the platform message box
    };
    const Case cases[] = {
        {{Group(0, L"4C12")}, {0}, L"至少保留一组钢筋数据，删除失败。", nullptr},
        {{Group(0, L"4C12"), Group(1, L"4A14")}, {0}, L"第一组钢筋不能删除，用于默认配筋。", nullptr},
        {{Group(0, L"4C12"), Group(1, L"4A14"), Group(2, L"4A16")}, {1, 0}, L"第一组钢筋不能删除，用于默认配筋。",
         nullptr},
        // Group 0 listed second: every selected row is checked, not the first only.
        {{Group(3, L"4C12"), Group(0, L"4A14"), Group(2, L"4A16")}, {1, 2}, L"第一组钢筋不能删除，用于默认配筋。",
         nullptr},
        {{Group(0, L"4C12"), Group(1, L"4A14")}, {}, nullptr, L"请选择要删除的行。|提示"},
    };
    Open();
    for (const Case& c : cases) {
        Global().SetColBarGroup(c.groups);
        ASSERT_TRUE(Run(L"ColBar"));
        ASSERT_TRUE(AfxSelectListRows(Window(), CDlgColBarList::IDC_LIST, c.rows));
        console.Clear();
        boxes.clear();
        ASSERT_TRUE(AfxClickDlgItem(Window(), CDlgColBarList::IDC_DELETE));
        if (c.question) {
            EXPECT_TRUE(Asked(c.question)) << win::ToAnsi(c.question, CP_UTF8);
        }
        if (c.box) {
            EXPECT_EQ(boxes, std::vector<std::wstring>{c.box});
        }
        EXPECT_EQ(IDs(Global().GetColBarGroup()), IDs(c.groups));
        EXPECT_EQ(List().GetItemCount(), static_cast<int>(c.groups.size()));
    }
}

// Two groups in use deleted at once: each is asked about; the declined one
// stays with its column, the other's column falls back to group 0, and the
// model, the settings file and the window agree.
TEST_F(ColBarTest, DeletingSeveralGroupsAsksForEachAndStoresTheList) {
    Open({Group(0, L"4C12"), Group(1, L"4A14"), Group(2, L"4A16"), Group(3, L"4A18")});
    ASSERT_TRUE(Run(L"ColBar"));
    qtCol* column = PickedColumn();
    ASSERT_NE(column, nullptr);
    qtFloor* storey = Global().GetCurrentFloor();
    qtCol* other = nullptr;
    for (size_t i = 0; i < storey->GetColNum() && !other; ++i)
        if (storey->GetColAt(static_cast<int>(i)) != column)
            other = storey->GetColAt(static_cast<int>(i));
    ASSERT_NE(other, nullptr);
    column->SetBarID(1);
    other->SetBarID(2);

    console.PushAnswer(IDOK);      // group 1 (shown 2): delete
    console.PushAnswer(IDCANCEL);  // group 2 (shown 3): keep
    ASSERT_TRUE(AfxSelectListRows(Window(), CDlgColBarList::IDC_LIST, {1, 2, 3}));
    ASSERT_TRUE(AfxClickDlgItem(Window(), CDlgColBarList::IDC_DELETE));
    ASSERT_EQ(console.Questions().size(), 2u);
    EXPECT_EQ(console.Questions()[0].text, L"模型中有1个柱使用钢筋2，是否进行删除？\n若删除，将指定这些柱钢筋为1");
    EXPECT_EQ(console.Questions()[1].text, L"模型中有1个柱使用钢筋3，是否进行删除？\n若删除，将指定这些柱钢筋为1");
    // Group 3 is used by no column and goes without a question.
    EXPECT_EQ(IDs(Global().GetColBarGroup()), (std::vector<int>{0, 2}));
    EXPECT_EQ(IDs(Window().Groups()), (std::vector<int>{0, 2}));
    ASSERT_EQ(List().GetItemCount(), 2);
    EXPECT_EQ(List().GetItemText(1, 0), L"3");
    EXPECT_EQ(column->GetBarID(), 0);
    EXPECT_EQ(other->GetBarID(), 2);
    Global().SetColBarGroup({});
    Global().ReadUserSetFromFile(1);
    EXPECT_EQ(IDs(Global().GetColBarGroup()), (std::vector<int>{0, 2}));
    EXPECT_EQ(column->GetBarID(), 0);
    EXPECT_EQ(other->GetBarID(), 2);
}

TEST_F(ColBarTest, ModifyAndAssignNeedOneRow) {
    Open({Group(0, L"4C12"), Group(1, L"4A14"), Group(2, L"4A16")});
    ASSERT_TRUE(Run(L"ColBar"));
    int shown = 0;
    AfxSetModalHook([&](CDialog& d, UINT, int round) {
        ++shown;
        if (round > 0)
            return IDCANCEL;
        AfxTypeDlgItemText(d, CDlgColBarInput::IDC_BSIDE_BAR, L"2b16");
        AfxClickDlgItem(d, CDlgColBarInput::IDC_GRADE_BY_FLR);
        return IDOK;
    });
    ASSERT_TRUE(AfxSelectListRows(Window(), CDlgColBarList::IDC_LIST, {1, 2}));
    ASSERT_TRUE(AfxClickDlgItem(Window(), CDlgColBarList::IDC_MODIFY));
    ASSERT_TRUE(AfxClickDlgItem(Window(), CDlgColBarList::IDC_ASSIGN));
    EXPECT_EQ(boxes, (std::vector<std::wstring>{L"只能对一组钢筋进行修改，请重新选择。|提示",
                                               L"只能选择一组钢筋进行指定，请重新选择。|提示"}));
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(console.Picks().empty());

    // A double click makes its row current and changes that group, ID kept.
    ASSERT_TRUE(AfxDblClickListRow(Window(), CDlgColBarList::IDC_LIST, 2));
    EXPECT_EQ(shown, 1);
    const qtColBarGroup g = Global().GetColBarGroup()[2];
    EXPECT_EQ(g.GetID(), 2);
    EXPECT_EQ(g.GetListString(), L"4A16 B:2B16 A6@200");
    EXPECT_EQ(g.IsBarGradeByFlr(), 1);
    EXPECT_EQ(List().GetItemText(2, 1), L"4A16 B:2B16 A6@200");
    EXPECT_EQ(Window().CurrentRow(), 2);
}

// Texts that do not read, typed by adding a group and by changing one: OK
// names the field and the form that reads, the dialog stays open with the
// text as typed; cancelled then, the groups, the window's list and the
// settings file are as before.
TEST_F(ColBarTest, BarTextsThatDoNotReadAreRefusedAndNothingIsStored) {
    Open({Group(0, L"4C12"), Group(1, L"4A14")});
    Global().SaveUserSet2File();
    const std::filesystem::path file = dir.Path() / "qtUserSet.dat";
    const std::string before = testsupport::ReadByteString(file);
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(Run(L"ColBar"));

    const std::wstring barForm = L"无法识别。请按根数、钢筋等级字母(A～F)、直径输入，如4A12；不配时留空。";
    const std::wstring hoopForm =
        L"无法识别。请按钢筋等级字母(A～F)、直径、@间距输入，如A6@200，加密区间距在前如A8@100/200；不配时留空。";
    struct Case {
        UINT edit;
        const wchar_t* text;
        std::wstring message;
    };
    const Case cases[] = {
        {CDlgColBarInput::IDC_ANG_BAR, L"4Φ14", L"角筋“4Φ14”" + barForm},
        {CDlgColBarInput::IDC_BSIDE_BAR, L"2B", L"B边纵筋“2B”" + barForm},
        {CDlgColBarInput::IDC_HSIDE_BAR, L"B16", L"H边纵筋“B16”" + barForm},
        {CDlgColBarInput::IDC_HOOP_BAR, L"A8", L"箍筋“A8”" + hoopForm},
        {CDlgColBarInput::IDC_HOOP_BAR, L"4A8@", L"箍筋“4A8@”" + hoopForm},
    };
    for (const Case& c : cases) {
        for (const bool adding : {true, false}) {
            SCOPED_TRACE(testing::Message() << win::ToAnsi(c.text, CP_UTF8) << (adding ? " added" : " changed"));
            boxes.clear();
            std::wstring shownAfterOK;
            bool openAfterOK = false;
            AfxSetModalHook([&](CDialog& d, UINT id, int round) {
                if (id != IDD_COLBAR_INPUT || round > 0)
                    return IDCANCEL;
                // A text that reads in another edit changes nothing either.
                const UINT other = c.edit == CDlgColBarInput::IDC_BSIDE_BAR ? CDlgColBarInput::IDC_HSIDE_BAR
                                                                            : CDlgColBarInput::IDC_BSIDE_BAR;
                AfxTypeDlgItemText(d, static_cast<int>(other), L"2C18");
                AfxTypeDlgItemText(d, static_cast<int>(c.edit), c.text);
                AfxLeaveDlgItem(d, static_cast<int>(c.edit));  // leaving keeps it as typed
                AfxClickDlgItem(d, IDOK);
                openAfterOK = !d.IsEnded();
                CString text;
                d.GetDlgItemText(static_cast<int>(c.edit), text);
                shownAfterOK = text.GetString();
                return IDCANCEL;
            });
            if (adding) {
                ASSERT_TRUE(AfxClickDlgItem(Window(), CDlgColBarList::IDC_ADD));
            } else {
                ASSERT_TRUE(AfxDblClickListRow(Window(), CDlgColBarList::IDC_LIST, 1));
            }
            EXPECT_TRUE(openAfterOK);
            EXPECT_EQ(shownAfterOK, c.text);
            EXPECT_EQ(boxes, std::vector<std::wstring>{c.message + L"|提示"});
            EXPECT_EQ(IDs(Global().GetColBarGroup()), (std::vector<int>{0, 1}));
            EXPECT_EQ(Global().GetColBarGroup()[1].GetListString(), L"4A14 A6@200");
            ASSERT_EQ(List().GetItemCount(), 2);
            EXPECT_EQ(List().GetItemText(1, 1), L"4A14 A6@200");
            EXPECT_EQ(testsupport::ReadByteString(file), before);
        }
    }

    // Corrected in the open dialog, the group takes the corrected text.
    boxes.clear();
    AfxSetModalHook([&](CDialog& d, UINT, int round) {
        if (round > 0)
            return IDCANCEL;
        AfxTypeDlgItemText(d, CDlgColBarInput::IDC_ANG_BAR, L"4Φ14");
        AfxClickDlgItem(d, IDOK);
        AfxTypeDlgItemText(d, CDlgColBarInput::IDC_ANG_BAR, L"4c14");
        return IDOK;
    });
    ASSERT_TRUE(AfxDblClickListRow(Window(), CDlgColBarList::IDC_LIST, 1));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Global().GetColBarGroup()[1].GetListString(), L"4C14 A6@200");
    EXPECT_NE(testsupport::ReadByteString(file), before);
}

}  // namespace
