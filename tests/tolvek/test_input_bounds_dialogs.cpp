// The bounds of the material-grade dialog of "SetMat" and of the
// strengthening-type dialog of "JGSet", worked as the user works them: a
// value outside its bound (or a grade that does not read) is refused with a
// message naming the field and its range, the dialog stays open and nothing
// is stored (the walls, the types and "qtUserSet.dat" stay byte for byte);
// grades in the engineers' notation are taken; a steel mesh's horizontal
// bars are held to the rule of its vertical bars.
//
// Storey 1 of examples/brick-residence: the small walls of BW 5 on x = 3300
// run y 0..5250 (picked at 3300,2400) and 6150..10800 (3300,9000).
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtSmallWall.h>
#include <win/standin.h>
#include <windows.h>

#include <TolvekStrengthening.h>
#include <TolvekWallDialogs.h>

#include "TolvekFixture.h"

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

namespace {

namespace fs = std::filesystem;
using tolvektest::TolvekHost;
using Record = std::array<int, 10>;
using Bytes = std::vector<unsigned char>;

class InputBounds : public TolvekHost {
protected:
    void SetUp() override {
        TolvekHost::SetUp();
        winSetMessageBoxHandler([this](std::wstring_view text, std::wstring_view, UINT type) {
            boxes.emplace_back(text);
            return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
        });
        SetCurrentGrades(5.0, 10.0);
    }
    void TearDown() override {
        winSetMessageBoxHandler({});
        AfxSetModelessHook({});
        TolvekHost::TearDown();
    }

    // Every file of the project folder with its bytes.
    std::map<std::string, Bytes> Files() const {
        std::map<std::string, Bytes> out;
        for (const auto& e : fs::directory_iterator(dir.Path()))
            if (e.is_regular_file())
                out[e.path().filename().string()] = testsupport::ReadBytes(e.path());
        return out;
    }
    bool Boxed(const std::wstring& text) const { return std::find(boxes.begin(), boxes.end(), text) != boxes.end(); }

    // "SetMat" with the two edits typed as given (and OK pressed), then one
    // pick of the first small wall of BW 5.
    void SetMaterial(const wchar_t* M, const wchar_t* MU, bool pressOK) {
        AfxSetModelessHook([=](CDialog& dialog, UINT id) {
            if (id != IDD_MAT_SET)
                return;
            EXPECT_TRUE(AfxTypeDlgItemText(dialog, CDlgMatSet::IDC_M, M));
            EXPECT_TRUE(AfxTypeDlgItemText(dialog, CDlgMatSet::IDC_MU, MU));
            if (pressOK) {
                EXPECT_TRUE(AfxClickDlgItem(dialog, IDOK));
                EXPECT_TRUE(dialog.IsWindowVisible());
            }
        });
        console.PushPickAt(gePoint2d(3300, 2400));
        console.PushPickEnd();
        ASSERT_TRUE(Run(L"SetMat"));
    }

    std::vector<std::wstring> boxes;
};

// ---------------------------------------------------------------- material grades

TEST_F(InputBounds, GradesInTheEngineersNotationGoToThePickedWall) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    Global().SetCurrentFloorID(0);
    struct Case {
        const wchar_t *M, *MU;
        double m, mu;
    };
    // The last case once gave the wall MU0, which the dialog's bound takes
    // but the fired brick of BW 5 has no strength for (GB 50003-2011 Table
    // 3.2.1-1 starts at MU10; the wall was calculated as MU10): such a pick
    // is refused now (SetMatRefusal), so the last grades are M20 / MU10.
    for (const Case& c : {Case{L"M7.5", L"MU15", 7.5, 15.0}, Case{L"Mb10", L"mu20", 10.0, 20.0},
                          Case{L" Ms5 ", L"30", 5.0, 30.0}, Case{L"0", L"MU100", 0.0, 100.0},
                          Case{L"M20", L"MU10", 20.0, 10.0}}) {
        SCOPED_TRACE(win::ToAnsi(std::wstring(c.M) + L" " + c.MU, CP_UTF8));
        boxes.clear();
        ASSERT_NO_FATAL_FAILURE(SetMaterial(c.M, c.MU, true));
        EXPECT_TRUE(boxes.empty());
        qtSmallWall* w = WallAt(3300, 0);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->IsUserSetMat(), 1);
        EXPECT_DOUBLE_EQ(w->GetMatGradeM(), c.m);
        EXPECT_DOUBLE_EQ(w->GetMatGradeMu(), c.mu);
    }
    // The last grades were saved and come back with a new conversion.
    ASSERT_TRUE(Run(L"CalcQT"));
    qtSmallWall* w = WallAt(3300, 0);
    ASSERT_NE(w, nullptr);
    EXPECT_DOUBLE_EQ(w->GetMatGradeM(), 20.0);
    EXPECT_DOUBLE_EQ(w->GetMatGradeMu(), 10.0);
}

TEST_F(InputBounds, AGradeOutOfBoundsOrUnreadableIsRefusedAndNothingChanges) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcAll"));
    Global().SetCurrentFloorID(0);
    // An earlier setting of the user, saved.
    ASSERT_NO_FATAL_FAILURE(SetMaterial(L"7.5", L"15", false));
    const std::map<std::string, Bytes> before = Files();
    ASSERT_TRUE(before.count("qtUserSet.dat"));
    ASSERT_TRUE(before.count("QTDetail1.out"));

    struct Case {
        const wchar_t *M, *MU;
        const wchar_t* message;
    };
    const Case cases[] = {
        {L"1e9", L"15", L"砂浆强度等级M应在0～20之间（输入为1e+09），请重新输入。"},
        {L"M25", L"15", L"砂浆强度等级M应在0～20之间（输入为25），请重新输入。"},
        {L"-1", L"15", L"砂浆强度等级M应在0～20之间（输入为-1），请重新输入。"},
        {L"7.5", L"MU101", L"块体强度等级MU应在0～100之间（输入为101），请重新输入。"},
        {L"MU15", L"15", L"砂浆强度等级M无法识别“MU15”，请输入0～20之间的等级，如7.5、M7.5、Mb7.5或Ms7.5。"},
        {L"7.5", L"M7.5", L"块体强度等级MU无法识别“M7.5”，请输入0～100之间的等级，如15或MU15。"},
        {L"", L"15", L"砂浆强度等级M无法识别“”，请输入0～20之间的等级，如7.5、M7.5、Mb7.5或Ms7.5。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(win::ToAnsi(std::wstring(c.M) + L" " + c.MU, CP_UTF8));
        boxes.clear();
        ASSERT_NO_FATAL_FAILURE(SetMaterial(c.M, c.MU, true));
        // Once for OK, once for the pick; the wall keeps its grades.
        EXPECT_EQ(std::count(boxes.begin(), boxes.end(), std::wstring(c.message)), 2) << boxes.size();
        qtSmallWall* w = WallAt(3300, 0);
        ASSERT_NE(w, nullptr);
        EXPECT_DOUBLE_EQ(w->GetMatGradeM(), 7.5);
        EXPECT_DOUBLE_EQ(w->GetMatGradeMu(), 15.0);
        EXPECT_EQ(Files(), before);
    }
    EXPECT_DOUBLE_EQ(CurrentMortarGrade(), 7.5);
    EXPECT_DOUBLE_EQ(CurrentBlockGrade(), 15.0);
}

// ---------------------------------------------------------------- strengthening types

class TypeBounds : public InputBounds {
protected:
    void OpenStrengtheningModel() {
        // The existing building appraised first: a strengthening model
        // needs its appraisal.
        OpenExample("brick-residence");
        ruvspara::Set(1801, 1);
        ruvSParaSave();
        EnterTab();
        ASSERT_TRUE(Project().IsJDJG());
        ASSERT_TRUE(Run(L"CalcQT"));
        ruvspara::Set(1818, 1);
        ruvSParaSave();
        LeaveTab();
        EnterTab();
        StrengtheningTypeTable() = JGTypeTable();
        ASSERT_TRUE(Run(L"CalcQT"));
    }
    // The types dialog of "JGSet" worked once by `work`, then closed.
    void WorkTypesDialog(std::function<void(CDialog&)> work) {
        AfxSetModalHook([work](CDialog& d, UINT id, int round) -> int {
            if (round == 0 && id == IDD_JG_TYPE)
                work(d);
            return static_cast<int>(IDCANCEL);
        });
        EXPECT_TRUE(Run(L"JGSet"));
    }
    static int ListCount(CDialog& d) {
        auto* list = dynamic_cast<CListCtrl*>(d.GetDlgItem(CDlgJGType::IDC_LIST));
        return list ? list->GetItemCount() : -1;
    }
};

TEST_F(TypeBounds, FieldsOutOfBoundsAreRefusedWithTheirRangeAndNothingIsStored) {
    ASSERT_NO_FATAL_FAILURE(OpenStrengtheningModel());
    const Record slab{2, 80, 1, 25, 8, 150, 0, 6, 200, 0};
    // A slab wall of the defaults, placed on a wall and saved.
    WorkTypesDialog([](CDialog& d) { AfxClickDlgItem(d, CDlgJGType::IDC_NEW); });
    ASSERT_EQ(ModelTypes(), std::vector<Record>{slab});
    WallAt(3300, 0)->SetJGType(1, 3);
    Global().ResetWall2JGData();
    ASSERT_EQ(Global().SaveJGData2File(), 1);
    WorkTypesDialog([](CDialog&) {});  // as "JGSet" leaves the file
    const std::map<std::string, Bytes> before = Files();
    ASSERT_TRUE(before.count("qtUserSet.dat"));

    struct Case {
        const char* what;
        int method;
        UINT field;
        const wchar_t* text;
        const wchar_t* message;
    };
    using D = CDlgJGType;
    const Case cases[] = {
        {"100000 mm slab wall", 2, D::IDC_THICK, L"100000", L"面层厚度(mm)应在1～300之间（输入为100000），请重新输入。"},
        {"0 mm mortar", 0, D::IDC_THICK, L"0", L"面层厚度(mm)应在1～300之间（输入为0），请重新输入。"},
        {"negative unit weight", 0, D::IDC_WEIGHT, L"-20", L"面层容重(kN/m3)应在1～30之间（输入为-20），请重新输入。"},
        {"unit weight 0", 2, D::IDC_WEIGHT, L"0", L"面层容重(kN/m3)应在1～30之间（输入为0），请重新输入。"},
        {"unit weight of steel", 2, D::IDC_WEIGHT, L"78.5", L"面层容重(kN/m3)应在1～30之间（输入为78.5），请重新输入。"},
        {"-6 mm bars", 2, D::IDC_V_DIA, L"-6", L"竖向钢筋直径(mm)应在3～50之间（输入为-6），请重新输入。"},
        {"0 mm spacing", 2, D::IDC_V_SPACE, L"0", L"竖向钢筋间距(mm)应在20～1000之间（输入为0），请重新输入。"},
        {"horizontal 0 mm", 1, D::IDC_H_DIA, L"0", L"水平钢筋直径(mm)应在3～50之间（输入为0），请重新输入。"},
        {"horizontal at 5000", 1, D::IDC_H_SPACE, L"5000", L"水平钢筋间距(mm)应在20～1000之间（输入为5000），请重新输入。"},
        {"strand spacing 0", 3, D::IDC_V_SPACE, L"0", L"网片间距(mm)应在20～1000之间（输入为0），请重新输入。"},
        // Within the bounds, but not a mesh that earns its factor: the
        // horizontal bars by the rule of the vertical ones.
        {"horizontal 5 mm", 1, D::IDC_H_DIA, L"5", L"水平钢筋直径至少为6mm!"},
        {"horizontal at 350", 1, D::IDC_H_SPACE, L"350", L"水平钢筋间距不宜超过300mm!"},
        {"slab wall horizontal at 350", 2, D::IDC_H_SPACE, L"350", L"水平钢筋间距不宜超过300mm!"},
    };
    WorkTypesDialog([&](CDialog& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            AfxSelectDlgItem(d, D::IDC_METHOD, c.method);  // the method's defaults
            AfxTypeDlgItemText(d, D::IDC_WEIGHT, L"20");    // not every method sets one
            EXPECT_TRUE(AfxTypeDlgItemText(d, c.field, c.text));
            boxes.clear();
            AfxClickDlgItem(d, D::IDC_NEW);
            EXPECT_TRUE(Boxed(c.message)) << (boxes.empty() ? std::string() : win::ToAnsi(boxes[0], CP_UTF8));
            EXPECT_EQ(ListCount(d), 1);
            EXPECT_EQ(ModelTypes(), std::vector<Record>{slab});
            // "修改" of the stored slab wall with the same value: refused too.
            if (c.method == 2) {
                EXPECT_TRUE(AfxSelectListRows(d, D::IDC_LIST, {0}));
                EXPECT_TRUE(AfxTypeDlgItemText(d, c.field, c.text));
                boxes.clear();
                AfxClickDlgItem(d, D::IDC_CHANGE);
                EXPECT_TRUE(Boxed(c.message));
                EXPECT_FALSE(Boxed(L"修改成功!"));
                EXPECT_EQ(ModelTypes(), std::vector<Record>{slab});
            }
        }
    });
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(WallAt(3300, 0)->GetJGTypeID(), 1);
}

// The ends of every bound are taken by the dialog, saved, and read back by
// the next conversion as they were typed.
TEST_F(TypeBounds, TheEndsOfEveryBoundAreTakenAndReadBack) {
    ASSERT_NO_FATAL_FAILURE(OpenStrengtheningModel());
    using D = CDlgJGType;
    WorkTypesDialog([](CDialog& d) {
        // A slab wall at the upper ends, a steel mesh at the lower ones the
        // construction rules leave (30 mm, 6 mm bars, 20 mm spacings, 1
        // kN/m3), a strand mesh at 1000 mm.
        AfxSelectDlgItem(d, D::IDC_METHOD, 2);
        for (auto [id, text] : {std::pair{D::IDC_THICK, L"300"}, {D::IDC_WEIGHT, L"30"}, {D::IDC_V_DIA, L"50"},
                                {D::IDC_V_SPACE, L"300"}, {D::IDC_H_DIA, L"50"}, {D::IDC_H_SPACE, L"300"}})
            AfxTypeDlgItemText(d, id, text);
        AfxClickDlgItem(d, D::IDC_NEW);
        AfxSelectDlgItem(d, D::IDC_METHOD, 1);
        for (auto [id, text] : {std::pair{D::IDC_THICK, L"30"}, {D::IDC_WEIGHT, L"1"}, {D::IDC_V_DIA, L"6"},
                                {D::IDC_V_SPACE, L"20"}, {D::IDC_H_DIA, L"6"}, {D::IDC_H_SPACE, L"20"}})
            AfxTypeDlgItemText(d, id, text);
        AfxClickDlgItem(d, D::IDC_NEW);
        AfxSelectDlgItem(d, D::IDC_METHOD, 3);
        AfxTypeDlgItemText(d, D::IDC_WEIGHT, L"22");
        AfxTypeDlgItemText(d, D::IDC_V_SPACE, L"1000");
        AfxClickDlgItem(d, D::IDC_NEW);
    });
    const std::vector<Record> typed = ModelTypes();
    ASSERT_EQ(typed.size(), 3u) << (boxes.empty() ? std::string() : win::ToAnsi(boxes[0], CP_UTF8));
    EXPECT_EQ(typed[0], (Record{2, 300, 1, 30, 50, 300, 0, 50, 300, 0}));
    EXPECT_EQ(typed[1], (Record{1, 30, 5, 1, 6, 20, 0, 6, 20, 0}));
    EXPECT_EQ(typed[2][3], 22);
    EXPECT_EQ(typed[2][5], 1000);
    console.Clear();
    ASSERT_TRUE(Run(L"CalcQT"));  // the conversion reads the settings file again
    EXPECT_EQ(ModelTypes(), typed);
    EXPECT_FALSE(PrintedPart(L"已跳过"));
    EXPECT_FALSE(PrintedPart(L"读取用户数据文件出错"));
}

}  // namespace
