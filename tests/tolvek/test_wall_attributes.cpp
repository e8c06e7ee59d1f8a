// The wall attribute commands (bearing, transverse, new wall, material
// grades), the beam pad of a local-compression point and the wind-output
// switch, on the first storey of examples/brick-residence.
//
// Storey 1 has the big wall BW 5 on the axis x = 3300 with two small walls
// (y 0..5250 and 6150..10800) and BW 6 on x = 6900 with three; a pick at a
// point of a host wall segment selects the small wall under the segment's
// middle: (3300, 2400) the first of BW 5, (3300, 9000) its second,
// (6900, 2400) the first of BW 6. The local-compression point of joint 45
// lies at (6900, 3300), where a beam 240 x 400 bears on the 240 wall.
#include <goxCmdMng/CommandFunc.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtLocPress.h>
#include <kivelt/qtSmallWall.h>
#include <win/standin.h>
#include <windows.h>

#include <TolvekWallDialogs.h>

#include "TolvekFixture.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "FileBytes.h"

namespace {

using tolvektest::TolvekHost;

class WallAttributes : public TolvekHost {
protected:
    void SetUp() override {
        TolvekHost::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenExample("brick-residence"));
        EnterTab();
        ASSERT_TRUE(Run(L"CalcQT"));
        Global().SetCurrentFloorID(0);
        SetCurrentGrades(5.0, 10.0);
    }
    void TearDown() override {
        AfxSetModelessHook({});
        TolvekHost::TearDown();
    }

    void PickAt(double x, double y) { console.PushPickAt(gePoint2d(x, y)); }
    std::filesystem::path UserSetFile() const {
        return win::ToFsPath((Project().GetProjectPath() + L"qtUserSet.dat").GetString());
    }
};

TEST_F(WallAttributes, BearingAnswersSetKeepAndClearTheUsersChoice) {
    qtSmallWall* wall = WallAt(3300, 0);
    ASSERT_NE(wall, nullptr);
    // answer (or the host's "no number" code -1) -> attribute
    struct Case {
        int code;
        int answer;
        int attribute;
    };
    for (const Case c : {Case{0, 2, 0}, Case{0, 1, 1}, Case{0, 3, -1}, Case{-1, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "answer " << c.answer << " code " << c.code);
        wall->SetBMainWall(7);
        if (c.code == 0)
            console.PushInt(c.answer);
        else
            console.PushIntCode(c.code);
        PickAt(3300, 2400);
        console.PushPickEnd();
        ASSERT_TRUE(Run(L"SetCZQ"));
        EXPECT_EQ(wall->GetMainWall(), c.attribute);
        EXPECT_EQ(Global().GetDrawFlag(), 12);
    }
    EXPECT_TRUE(std::filesystem::exists(UserSetFile()));
}

TEST_F(WallAttributes, BearingPromptCancelledChangesNothing) {
    qtSmallWall* wall = WallAt(3300, 0);
    ASSERT_NE(wall, nullptr);
    const int before = wall->GetMainWall();
    console.PushIntCode(-2);
    PickAt(3300, 2400);
    EXPECT_FALSE(Run(L"SetCZQ"));
    EXPECT_EQ(wall->GetMainWall(), before);
    EXPECT_FALSE(std::filesystem::exists(UserSetFile()));
}

TEST_F(WallAttributes, BigWallTurnsLongitudinalOnlyWhenAllItsSmallWallsDo) {
    qtSmallWall* a = WallAt(3300, 0);
    qtSmallWall* b = WallAt(3300, 6150);
    qtSmallWall* c = WallAt(6900, 0);
    ASSERT_TRUE(a && b && c);
    qtBigWall* bw5 = a->GetBigWall();
    qtBigWall* bw6 = c->GetBigWall();
    ASSERT_TRUE(bw5 && bw6);
    ASSERT_EQ(bw5->GetSWallCount(), 2);
    ASSERT_EQ(bw6->GetSWallCount(), 3);
    ASSERT_EQ(bw5->IsAcrossWall(), 1);  // on the y axis: transverse by direction
    ASSERT_EQ(bw6->IsAcrossWall(), 1);

    console.PushInt(2);
    PickAt(3300, 2400);
    PickAt(3300, 9000);
    PickAt(6900, 2400);  // one of the three walls of BW 6
    console.PushPickEnd();
    ASSERT_TRUE(Run(L"SetZHQ"));
    EXPECT_EQ(a->IsAcrossWall(), 0);
    EXPECT_EQ(b->IsAcrossWall(), 0);
    EXPECT_EQ(c->IsAcrossWall(), 0);
    EXPECT_EQ(bw5->IsAcrossWall(), 0);
    EXPECT_EQ(bw6->IsAcrossWall(), 1);
    EXPECT_EQ(Global().GetDrawFlag(), 13);

    // A new calculation converts the host model again; the saved settings
    // give the walls back their choice and BW 5 stays longitudinal.
    ASSERT_TRUE(Run(L"CalcQT"));
    qtSmallWall* again = WallAt(3300, 0);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->GetBigWall(), nullptr);
    EXPECT_EQ(again->GetBigWall()->IsAcrossWall(), 0);
    qtSmallWall* c2 = WallAt(6900, 0);
    ASSERT_TRUE(c2 && c2->GetBigWall());
    EXPECT_EQ(c2->GetBigWall()->IsAcrossWall(), 1);
}

TEST_F(WallAttributes, NewWallPickedTwiceIsAsBeforeAndTheDrawingComesBack) {
    // New walls belong to a strengthening model: appraised first, then
    // made the strengthening model.
    for (int parameter : {1801, 1818}) {
        ruvspara::Set(parameter, 1);
        ruvSParaSave();
        LeaveTab();
        EnterTab();
        ASSERT_TRUE(Run(L"CalcQT"));
    }
    ASSERT_GT(Global().GetJDJGModelType(), 0);
    Global().SetCurrentFloorID(0);
    ASSERT_TRUE(Run(L"ShowShear"));
    qtSmallWall* wall = WallAt(3300, 0);
    ASSERT_NE(wall, nullptr);
    const int drawing = Global().GetDrawFlag();
    const int before = wall->GetJGAdd();
    // SelMember takes the wall under the click on the drawn plan.
    PickAt(3300, 2400);
    console.PushPickEnd();
    ASSERT_TRUE(Run(L"NewWall"));
    EXPECT_EQ(wall->GetJGAdd(), before < 0 ? 1 : -1);
    EXPECT_EQ(Global().GetDrawFlag(), drawing);
    PickAt(3300, 2400);
    console.PushPickEnd();
    ASSERT_TRUE(Run(L"NewWall"));
    EXPECT_EQ(wall->GetJGAdd() < 0, before < 0);
    EXPECT_EQ(Global().GetDrawFlag(), drawing);
}

TEST_F(WallAttributes, MaterialTypedInTheOpenDialogGoesToThePickedWalls) {
    qtSmallWall* a = WallAt(3300, 0);
    qtSmallWall* b = WallAt(3300, 6150);
    qtSmallWall* other = WallAt(6900, 0);
    ASSERT_TRUE(a && b && other);
    const double otherM = other->GetMatGradeM();
    ASSERT_TRUE(Run(L"ShowShear"));
    const int drawing = Global().GetDrawFlag();
    int shown = 0;
    AfxSetModelessHook([&](CDialog& dialog, UINT id) {
        if (id != IDD_MAT_SET)
            return;
        ++shown;
        EXPECT_EQ(MatSetDialog(), &dialog);
        EXPECT_EQ(Global().GetDrawFlag(), 16);
        EXPECT_TRUE(AfxTypeDlgItemText(dialog, CDlgMatSet::IDC_M, L"7.5"));
        EXPECT_TRUE(AfxTypeDlgItemText(dialog, CDlgMatSet::IDC_MU, L"15"));
        // Half-typed or out of range: the grade stays.
        EXPECT_TRUE(AfxTypeDlgItemText(dialog, CDlgMatSet::IDC_MU, L"1e10"));
        EXPECT_TRUE(AfxTypeDlgItemText(dialog, CDlgMatSet::IDC_MU, L"-"));
        EXPECT_TRUE(AfxTypeDlgItemText(dialog, CDlgMatSet::IDC_MU, L"15"));
        // OK and Cancel leave it open while the walls are picked.
        EXPECT_TRUE(AfxClickDlgItem(dialog, IDOK));
        EXPECT_TRUE(AfxClickDlgItem(dialog, IDCANCEL));
        EXPECT_TRUE(dialog.IsWindowVisible());
    });
    PickAt(3300, 2400);
    PickAt(3300, 9000);
    console.PushPickEnd();
    ASSERT_TRUE(Run(L"SetMat"));
    EXPECT_EQ(shown, 1);
    EXPECT_DOUBLE_EQ(CurrentMortarGrade(), 7.5);
    EXPECT_DOUBLE_EQ(CurrentBlockGrade(), 15.0);
    for (qtSmallWall* w : {a, b}) {
        EXPECT_EQ(w->IsUserSetMat(), 1);
        EXPECT_DOUBLE_EQ(w->GetMatGradeM(), 7.5);
        EXPECT_DOUBLE_EQ(w->GetMatGradeMu(), 15.0);
    }
    EXPECT_EQ(other->IsUserSetMat(), 0);
    EXPECT_DOUBLE_EQ(other->GetMatGradeM(), otherM);
    // The pick ended: the dialog is closed and the drawing is back.
    EXPECT_EQ(MatSetDialog(), nullptr);
    EXPECT_EQ(Global().GetDrawFlag(), drawing);
    EXPECT_TRUE(std::filesystem::exists(UserSetFile()));
}

TEST_F(WallAttributes, WindOutputSwitchStoresTheAnswerOrTheCancel) {
    console.PushInt(1);
    ASSERT_TRUE(Run(L"Output"));
    EXPECT_EQ(Global().GetDKWindOutput(), 1);
    console.PushInt(0);
    ASSERT_TRUE(Run(L"Output"));
    EXPECT_EQ(Global().GetDKWindOutput(), 0);
    console.PushIntCode(-2);
    ASSERT_TRUE(Run(L"Output"));
    EXPECT_EQ(Global().GetDKWindOutput(), -1);
}

// ---------------------------------------------------------------- beam pad

class BeamPad : public WallAttributes {
protected:
    // The point of joint 45 (index 44) of storey 1.
    static qtLocPress* Point() {
        qtFloor* storey = Global().GetFloor(0);
        if (!storey)
            return nullptr;
        for (qtLocPress& p : *storey->GetLocPressVector())
            if (p.GetJoint() == 44)
                return &p;
        return nullptr;
    }
};

TEST_F(BeamPad, DialogShowsThePadKindAndEnablesTheSizesByIt) {
    RegisterWallDialogTemplates();
    // point pad type -> dialog kind (a rigid block of type 3 shows as 1)
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {7, 0}};
    for (const auto& [type, kind] : cases) {
        SCOPED_TRACE(testing::Message() << "pad type " << type);
        qtLocPress p;
        p.SetBlockData(qtLocPress::kPadBlock, 370, 500, 180);
        p.SetType(type);
        CDlgBlockInput dialog;
        dialog.SetPoint(p);
        EXPECT_EQ(dialog.m_nPadKind, kind);
        EXPECT_DOUBLE_EQ(dialog.m_dAb, 370.0);
        bool enabled = false;
        AfxSetModalHook([&](CDialog& d, UINT, int) {
            CWnd* tb = d.GetDlgItem(CDlgBlockInput::IDC_TB);
            enabled = tb && tb->IsWindowEnabled();
            return IDCANCEL;
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(enabled, kind != 0);
    }
}

TEST_F(BeamPad, RigidPadIsCheckedAtOnceAndShownInTheStoreyReport) {
    qtLocPress* point = Point();
    ASSERT_NE(point, nullptr);
    ASSERT_EQ(point->GetType(), qtLocPress::kPadNone);
    std::vector<std::wstring> boxes;
    winSetMessageBoxHandler([&boxes](std::wstring_view text, std::wstring_view, UINT) {
        boxes.emplace_back(text);
        return IDOK;
    });
    std::vector<CString> shown;
    AfxSetModalHook([&](CDialog& d, UINT id, int round) {
        if (id != IDD_BLOCK_INPUT || round > 0)
            return IDCANCEL;
        for (UINT v = CDlgBlockInput::IDC_N0; v <= CDlgBlockInput::IDC_BEAM_H; ++v) {
            CString text;
            d.GetDlgItemText(static_cast<int>(v), text);
            shown.push_back(text);
        }
        EXPECT_FALSE(d.GetDlgItem(CDlgBlockInput::IDC_TB)->IsWindowEnabled());  // no pad yet
        EXPECT_TRUE(AfxClickDlgItem(d, CDlgBlockInput::IDC_RIGID_PAD));
        EXPECT_TRUE(d.GetDlgItem(CDlgBlockInput::IDC_TB)->IsWindowEnabled());
        // Out of range: refused, the dialog stays open for a correction.
        EXPECT_TRUE(AfxTypeDlgItemText(d, CDlgBlockInput::IDC_TB, L"100001"));
        EXPECT_TRUE(AfxClickDlgItem(d, IDOK));
        EXPECT_FALSE(static_cast<CDialog&>(d).IsEnded());
        EXPECT_TRUE(AfxTypeDlgItemText(d, CDlgBlockInput::IDC_TB, L"240"));
        EXPECT_TRUE(AfxTypeDlgItemText(d, CDlgBlockInput::IDC_BB, L"500"));
        // Deeper than the 240 wall: refused as well.
        EXPECT_TRUE(AfxTypeDlgItemText(d, CDlgBlockInput::IDC_AB, L"370"));
        EXPECT_TRUE(AfxClickDlgItem(d, IDOK));
        EXPECT_FALSE(static_cast<CDialog&>(d).IsEnded());
        EXPECT_TRUE(AfxTypeDlgItemText(d, CDlgBlockInput::IDC_AB, L"240"));
        return IDOK;
    });
    console.PushAnswer(IDYES);  // switch to the local-compression drawing
    PickAt(6900, 3300);
    ASSERT_TRUE(Run(L"InputPressBlock"));
    winSetMessageBoxHandler({});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].rfind(L"梁垫厚度 tb(mm)应大于0且不大于墙高", 0), 0u) << win::ToAnsi(boxes[0], CP_UTF8);
    EXPECT_EQ(boxes[1], L"梁垫长度 ab(mm)应大于0且不大于墙厚240（输入为370）。");
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[4], L"240.000");  // beam b
    EXPECT_EQ(shown[5], L"400.000");  // beam h
    EXPECT_EQ(Global().GetDrawFlag() & 0xFFF, 8);

    point = Point();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetType(), qtLocPress::kPadBlock);
    EXPECT_DOUBLE_EQ(point->GetPadT(), 240.0);
    EXPECT_DOUBLE_EQ(point->GetPadB(), 500.0);
    EXPECT_DOUBLE_EQ(point->GetPadA(), 240.0);  // 370 refused, 240 typed
    EXPECT_EQ(Global().IsModelChanged(), 1);
    // GB 50003-2011 5.2.5 by hand: ab is capped by the 240 wall, so the
    // pad area Ab = 240 x 500 = 120000 mm2 and N0 = sigma0 Ab; with the pad
    // the design load on the area is N = N0 + Nl.
    ASSERT_TRUE(point->IsChecked());
    EXPECT_NEAR(point->GetN0(), point->GetSigma0() * 120000.0, 1e-6);
    EXPECT_NEAR(point->GetN(), point->GetN0() + point->GetNl(), 1e-6);

    // The storey report was written again with the pad.
    std::ifstream in(win::ToFsPath((Project().GetProjectPath() + L"QTDetail1.out").GetString()), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::wstring text = win::FromAnsi(bytes, 936);
    EXPECT_NE(text.find(L"砼刚性垫块"), std::wstring::npos);
    EXPECT_NE(text.find(L"tb    (mm) =         240.00"), std::wstring::npos);
}

TEST_F(BeamPad, CancelAndAnUnchangedRigidBlockChangeNothing) {
    qtLocPress* point = Point();
    ASSERT_NE(point, nullptr);
    ASSERT_TRUE(Run(L"ShowPartPress"));
    const double n = point->GetN();
    Global().SetModelChanged(0);
    AfxSetModalHook([](CDialog& d, UINT, int) {
        AfxClickDlgItem(d, CDlgBlockInput::IDC_PAD_BEAM);
        return IDCANCEL;
    });
    PickAt(6900, 3300);
    ASSERT_TRUE(Run(L"InputPressBlock"));
    EXPECT_EQ(Point()->GetType(), qtLocPress::kPadNone);
    EXPECT_DOUBLE_EQ(Point()->GetN(), n);
    EXPECT_EQ(Global().IsModelChanged(), 0);

    // A rigid block of the alternative type 3: OK without a change keeps it
    // a rigid block with its sizes.
    Point()->SetBlockData(qtLocPress::kPadBlock, 240, 500, 240);
    Point()->SetType(qtLocPress::kPadBlockAlt);
    AfxSetModalHook([](CDialog&, UINT, int round) { return round == 0 ? IDOK : IDCANCEL; });
    PickAt(6900, 3300);
    ASSERT_TRUE(Run(L"InputPressBlock"));
    EXPECT_TRUE(qtLocPress::IsRigidPad(Point()->GetType()));
    EXPECT_DOUBLE_EQ(Point()->GetPadB(), 500.0);
}

using testsupport::FolderBytes;

// Joint 45 of storey 1: the beam bears on the 240 mm wall of the segments
// (6900, 0)-(6900, 3300) and (6900, 3300)-(6900, 4800), 3400 mm high. A
// rigid pad goes at most 240 into the wall (ab) and 4800 along it (bb); a
// pad beam is at most 240 wide (bb, GB 50003-2011 5.2.6) and 4800 long
// (ab); tb at most 3400. A size outside is refused with its field and
// range, the dialog stays open, and after Cancel the point, the model and
// every file of the project are as before.
TEST_F(BeamPad, SizesOutsideTheWallAreRefusedAndNothingIsStored) {
    ASSERT_TRUE(Run(L"ShowPartPress"));
    Global().SetModelChanged(0);
    const qtLocPress before = *Point();
    ASSERT_EQ(before.GetType(), qtLocPress::kPadNone);
    const auto files = FolderBytes(dir.Path());
    ASSERT_FALSE(files.empty());

    using D = CDlgBlockInput;
    struct Case {
        UINT kind;  // radio
        UINT edit;
        const wchar_t* typed;
        const wchar_t* message;
    };
    const Case cases[] = {
        {D::IDC_PAD_BEAM, D::IDC_BB, L"1000", L"梁垫宽度 bb(mm)应大于0且不大于墙厚240（输入为1000）。"},
        {D::IDC_PAD_BEAM, D::IDC_BB, L"0", L"梁垫宽度 bb(mm)应大于0且不大于墙厚240（输入为0）。"},
        {D::IDC_PAD_BEAM, D::IDC_AB, L"4801", L"梁垫长度 ab(mm)应大于0且不大于墙长4800（输入为4801）。"},
        {D::IDC_PAD_BEAM, D::IDC_TB, L"-180", L"梁垫厚度 tb(mm)应大于0且不大于墙高3400（输入为-180）。"},
        {D::IDC_RIGID_PAD, D::IDC_AB, L"370", L"梁垫长度 ab(mm)应大于0且不大于墙厚240（输入为370）。"},
        {D::IDC_RIGID_PAD, D::IDC_BB, L"4800.5", L"梁垫宽度 bb(mm)应大于0且不大于墙长4800（输入为4800.5）。"},
        {D::IDC_RIGID_PAD, D::IDC_BB, L"5OO", L"梁垫宽度 bb(mm)应大于0且不大于墙长4800（输入为5OO）。"},
        {D::IDC_RIGID_PAD, D::IDC_TB, L"3401", L"梁垫厚度 tb(mm)应大于0且不大于墙高3400（输入为3401）。"},
        {D::IDC_RIGID_PAD, D::IDC_TB, L"", L"梁垫厚度 tb(mm)应大于0且不大于墙高3400（未输入）。"},
    };
    std::vector<std::wstring> boxes;
    winSetMessageBoxHandler([&boxes](std::wstring_view text, std::wstring_view, UINT) {
        boxes.emplace_back(text);
        return IDOK;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(win::ToAnsi(c.message, CP_UTF8));
        boxes.clear();
        bool openAfterOK = false;
        AfxSetModalHook([&](CDialog& d, UINT, int round) {
            if (round > 0) {
                openAfterOK = !d.IsEnded();
                return IDCANCEL;
            }
            AfxClickDlgItem(d, static_cast<int>(c.kind));
            // Sizes within the wall, then the one outside.
            for (UINT id : {D::IDC_TB, D::IDC_BB, D::IDC_AB})
                AfxTypeDlgItemText(d, static_cast<int>(id), L"240");
            AfxTypeDlgItemText(d, static_cast<int>(c.edit), c.typed);
            return IDOK;
        });
        PickAt(6900, 3300);
        ASSERT_TRUE(Run(L"InputPressBlock"));
        EXPECT_TRUE(openAfterOK);
        EXPECT_EQ(boxes, std::vector<std::wstring>{c.message});
        const qtLocPress* p = Point();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetType(), qtLocPress::kPadNone);
        EXPECT_DOUBLE_EQ(p->GetR(), before.GetR());
        EXPECT_EQ(Global().IsModelChanged(), 0);
        EXPECT_TRUE(FolderBytes(dir.Path()) == files);
    }
    winSetMessageBoxHandler({});

    // The ends of the ranges are taken: a pad beam 240 wide, 4800 long and
    // 3400 high.
    AfxSetModalHook([](CDialog& d, UINT, int round) {
        if (round > 0)
            return IDCANCEL;
        AfxClickDlgItem(d, D::IDC_PAD_BEAM);
        AfxTypeDlgItemText(d, D::IDC_TB, L"3400");
        AfxTypeDlgItemText(d, D::IDC_BB, L"240");
        AfxTypeDlgItemText(d, D::IDC_AB, L"4800");
        return IDOK;
    });
    PickAt(6900, 3300);
    ASSERT_TRUE(Run(L"InputPressBlock"));
    EXPECT_EQ(Point()->GetType(), qtLocPress::kPadBeam);
    EXPECT_DOUBLE_EQ(Point()->GetPadT(), 3400.0);
    EXPECT_DOUBLE_EQ(Point()->GetPadB(), 240.0);
    EXPECT_DOUBLE_EQ(Point()->GetPadA(), 4800.0);
}

// σ0 in the dialog is in MPa, as in the storey report (0.947 MPa at joint 45
// of storey 1: the cross wall from y = 0 to y = 4800 under the landing
// beam's end, local-compression.md), with three decimals.
TEST_F(BeamPad, SigmaZeroIsShownInMPa) {
    ASSERT_TRUE(Run(L"ShowPartPress"));
    const double sigma0 = Point()->GetSigma0();
    CString shown;
    AfxSetModalHook([&shown](CDialog& d, UINT, int) {
        d.GetDlgItemText(CDlgBlockInput::IDC_SIGMA0, shown);
        return IDCANCEL;
    });
    PickAt(6900, 3300);
    ASSERT_TRUE(Run(L"InputPressBlock"));
    CString expected;
    expected.Format(L"%0.3f", sigma0 * 1000.0);
    EXPECT_EQ(shown, expected);
    EXPECT_NEAR(std::wcstod(shown.GetString(), nullptr), 0.947, 0.0005);
}

// A pad typed in the dialog goes through a new calculation of the whole
// building with the same check.
TEST_F(BeamPad, TypedPadSurvivesANewCalculationWithTheSameR) {
    AfxSetModalHook([](CDialog& d, UINT, int round) {
        if (round > 0)
            return IDCANCEL;
        AfxClickDlgItem(d, CDlgBlockInput::IDC_PAD_BEAM);
        AfxTypeDlgItemText(d, CDlgBlockInput::IDC_TB, L"240");
        AfxTypeDlgItemText(d, CDlgBlockInput::IDC_BB, L"240");
        AfxTypeDlgItemText(d, CDlgBlockInput::IDC_AB, L"3000");
        return IDOK;
    });
    console.PushAnswer(IDYES);
    PickAt(6900, 3300);
    ASSERT_TRUE(Run(L"InputPressBlock"));
    const qtLocPress typed = *Point();
    ASSERT_EQ(typed.GetType(), qtLocPress::kPadBeam);
    ASSERT_TRUE(typed.IsChecked());

    console.Clear();
    ASSERT_TRUE(Run(L"CalcQT"));
    const qtLocPress* again = Point();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetType(), qtLocPress::kPadBeam);
    EXPECT_DOUBLE_EQ(again->GetPadT(), 240.0);
    EXPECT_DOUBLE_EQ(again->GetPadB(), 240.0);
    EXPECT_DOUBLE_EQ(again->GetPadA(), 3000.0);
    EXPECT_DOUBLE_EQ(again->GetR(), typed.GetR());
    EXPECT_DOUBLE_EQ(again->GetN(), typed.GetN());
    EXPECT_FALSE(PrintedPart(L"未予保留"));
    const std::wstring report = win::FromAnsi(
        testsupport::ReadByteString(win::ToFsPath((Project().GetProjectPath() + L"QTDetail1.out").GetString())), 936);
    EXPECT_NE(report.find(L"节点编号                 45      垫梁类型     垫梁(或圈梁)"), std::wstring::npos);
}

// An edit of the host model drops the stored results when the user comes
// back to the tab; the pads wait for the next calculation, which puts them
// back by their joints.
TEST_F(BeamPad, TypedPadWaitsThroughAnEditOfTheHostModel) {
    AfxSetModalHook([](CDialog& d, UINT, int round) {
        if (round > 0)
            return IDCANCEL;
        AfxClickDlgItem(d, CDlgBlockInput::IDC_RIGID_PAD);
        AfxTypeDlgItemText(d, CDlgBlockInput::IDC_TB, L"180");
        AfxTypeDlgItemText(d, CDlgBlockInput::IDC_BB, L"600");
        AfxTypeDlgItemText(d, CDlgBlockInput::IDC_AB, L"240");
        return IDOK;
    });
    console.PushAnswer(IDYES);
    PickAt(6900, 3300);
    ASSERT_TRUE(Run(L"InputPressBlock"));
    const qtLocPress typed = *Point();
    ASSERT_EQ(typed.GetType(), qtLocPress::kPadBlock);

    LeaveTab();
    ASSERT_EQ(ruvSetModuleDataState(0), 0);  // the modelling module changed the model
    EnterTab();
    EXPECT_EQ(Global().GetFloorNum(), 0);
    ASSERT_EQ(Global().GetKeptPads().size(), 1u);
    ASSERT_EQ(ruvSetModuleDataState(kRuvStateResultsValid), 0);  // pre-processed again
    ASSERT_TRUE(Run(L"CalcQT"));
    const qtLocPress* again = Point();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetType(), qtLocPress::kPadBlock);
    EXPECT_DOUBLE_EQ(again->GetPadB(), 600.0);
    EXPECT_DOUBLE_EQ(again->GetR(), typed.GetR());
    EXPECT_TRUE(Global().GetKeptPads().empty());
}

TEST_F(BeamPad, StoreyWithoutPointsSaysSoAndPicksNothing) {
    ASSERT_TRUE(Run(L"ShowPartPress"));
    qtFloor* storey = Global().GetFloor(0);
    ASSERT_NE(storey, nullptr);
    storey->GetLocPressVector()->clear();
    PickAt(6900, 3300);
    EXPECT_FALSE(Run(L"InputPressBlock"));
    EXPECT_TRUE(PrintedPart(L"当前层不含局压节点。"));
    EXPECT_EQ(console.Unused(), 1);
}

}  // namespace
