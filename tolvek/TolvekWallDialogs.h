// The beam-pad dialog of a local-compression point (4005) and the material
// grades of the wall material command (4015), with the commands that use
// them: "InputPressBlock", "SetCZQ", "SetZHQ", "NewWall" and "SetMat".
#pragma once
#include <afxwin.h>
#include <kivelt/qtLocPress.h>

enum : UINT {
    IDD_BLOCK_INPUT = 4005,
    IDD_MAT_SET = 4015,
};

// Registers the templates of 4005 and 4015 (once).
void RegisterWallDialogTemplates();

// "梁垫输入": the pad of one local-compression point. The dialog works on its
// own copy of the point; OK writes the pad kind and sizes into that copy.
//
// A pad lies within the wall under the beam end (GB 50003-2011 5.2.5,
// 5.2.6): with a pad chosen, OK takes each size only when it is a number
// above 0 and at most its limit at the point (qtLocPress::GetPadLimits: a
// rigid pad's ab and a pad beam's bb the wall thickness, the size along the
// wall the wall's length, tb the wall's height; 100000 mm at most, and for
// a point whose walls are not known). Otherwise a message names the field
// and its range, the dialog stays open on that field and nothing is
// written. σ0 is shown in MPa.
class CDlgBlockInput : public CDialog {
public:
    enum : UINT {
        IDC_NO_PAD = 4026,     // 没有梁垫, kind 0
        IDC_RIGID_PAD = 4027,  // 混凝土刚性垫块, kind 1
        IDC_PAD_BEAM = 4028,   // 垫梁, kind 2
        IDC_TB = 4029,
        IDC_BB = 4030,
        IDC_AB = 4031,
        IDC_N0 = 5007,
        IDC_SIGMA0 = 5008,
        IDC_NL = 5009,
        IDC_A0 = 5010,
        IDC_BEAM_B = 5011,
        IDC_BEAM_H = 5012,
    };
    static constexpr double kMaxSize = 100000.0;
    // The captions of the three sizes, which the messages name.
    static constexpr const wchar_t* kCaptionTb = L"梁垫厚度 tb(mm)";
    static constexpr const wchar_t* kCaptionBb = L"梁垫宽度 bb(mm)";
    static constexpr const wchar_t* kCaptionAb = L"梁垫长度 ab(mm)";

    explicit CDlgBlockInput(CWnd* parent = nullptr);
    // Copies a point in: its pad kind (1 and 2 kept, a rigid block of kind 3
    // shown as 1, anything else 0), its pad sizes and the six check values.
    void SetPoint(const qtLocPress& point);
    const qtLocPress& GetPoint() const { return m_point; }
    // The largest sizes at the point for a rigid pad (kind 1) and a pad beam
    // (kind 2); without them the sizes are held at kMaxSize only.
    void SetPadLimits(const qtLocPress::PadLimits& rigidPad, const qtLocPress::PadLimits& padBeam);
    // The refusal of a size: "梁垫宽度 bb(mm)应大于0且不大于墙厚240（输入为1000）。"
    static CString SizeRefusal(const wchar_t* caption, const qtLocPress::PadLimit& limit, const CString& typed);
    // The last refusal of a size while the dialog was shown; empty when none.
    const CString& Refusal() const { return m_strRefusal; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Reads the controls and checks the sizes of a pad against the limits;
    // the pad goes into the point copy, or a size is refused.
    void OnOK() override;

    int m_nPadKind = 0;
    double m_dTb = 400.0;
    double m_dBb = 240.0;
    double m_dAb = 180.0;
    CString m_strValues[6];  // N0 (kN), sigma0 (MPa), Nl (kN), a0, b, h (mm) as "%0.3f"

protected:
    void OnPadKind();
    void EnableSizes();
    // The size typed into an edit when it is a number above 0 and within
    // the limit; else false after the message, the focus on the edit.
    bool ReadSize(UINT id, const wchar_t* caption, const qtLocPress::PadLimit& limit, double& size);

    qtLocPress m_point;
    qtLocPress::PadLimits m_limits[2];  // kinds 1 and 2
    CString m_strRefusal;

    DECLARE_MESSAGE_MAP()
};

// "修改砌体材料" (modeless): the mortar grade M and the block grade Mu that
// "SetMat" gives the picked walls. Grades read as plain numbers or as
// engineers write them ("M7.5", "Mb7.5", "Ms7.5"; "MU15"), within the bounds
// of qtInputBounds (M 0 to 20, MU 0 to 100). Every change of an edit reads
// both values into the module's current grades where they hold.
class CDlgMatSet : public CDialog {
public:
    enum : UINT { IDC_M = 4084, IDC_MU = 4085 };

    explicit CDlgMatSet(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;
    // Reads both edits into the current grades: 1 when both hold a grade
    // within its bound; else 0, after a message that names the field and
    // its range, the current grades left as they were where not read.
    int CheckGrades();
    // The dialog stays open while the walls are picked: OK checks the
    // grades (and says what is wrong), Cancel does nothing.
    void OnOK() override { CheckGrades(); }
    void OnCancel() override {}

protected:
    void OnGradeChanged();

    DECLARE_MESSAGE_MAP()
};

// The module's current grades of "SetMat" (5.0 and 10.0 at start).
double CurrentMortarGrade();
double CurrentBlockGrade();
void SetCurrentGrades(double M, double Mu);

// The open material dialog (null when closed).
CDlgMatSet* MatSetDialog();
// Opens the material dialog modeless (closing an open one first), 20 pixels
// right of and below the active view's top-left corner.
void ShowMatSetDialog();
void CloseMatSetDialog();

// The commands (1 when they did their work).
int InputPressBlock();
// "SetCZQ" (type 12) and "SetZHQ" (type 13) after their drawing step.
int SetBearingWalls();
int SetTransverseWalls();
// "NewWall" after its guards.
int SwitchNewWalls();
int SetWallMaterial();
// "Output": the bottom-frame wind-output flag.
int SetWindOutputFlag();
