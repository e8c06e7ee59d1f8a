// The dialogs of the masonry module: the calculation options (4006), the
// display dialog of the floating display bar (4007), the batch output of the
// result drawings (4009) and the message window (4010), with their
// templates.
#pragma once
#include <afxwin.h>

#include <vector>

class QControlBar;

// Dialog template ids of the module.
enum : UINT {
    IDD_CALC_OPTIONS = 4006,
    IDD_SHOW_PARA = 4007,
    IDD_DWY_OUTPUT = 4009,
    IDD_MSG_SHOW = 4010,
};

// Registers the module's dialog templates (once; later calls do nothing).
void RegisterTolvekDialogTemplates();

// Building blocks of the module's dialog templates: a control shown and
// reached by Tab, and one control of a template.
namespace tolvekdlg {
constexpr DWORD kShown = WS_VISIBLE | WS_TABSTOP;
inline AfxDialogItem Item(UINT id, AfxControlKind kind, const wchar_t* text, DWORD style, CRect rect) {
    return AfxDialogItem(id, kind, text, style, rect);
}
}  // namespace tolvekdlg

// "砌体结构计算选项": which calculations to run.
class CDlgCalcPara : public CDialog {
public:
    enum : UINT { IDC_CONCRETE = 4032, IDC_FRAME = 4033, IDC_MASONRY = 4034, IDC_NOTE = 4035 };

    explicit CDlgCalcPara(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;
    // Reads the boxes; without masonry results the masonry box is forced on.
    void OnOK() override;

    int m_nConcrete = 1;
    int m_nFrame = 1;
    int m_nMasonry = 1;
};

// The display dialog: drawing type, text size, load amplitude, member
// information and the display options of strengthened walls.
class CDlgShowPara : public CDialog {
public:
    enum : UINT {
        IDC_DRAW_FIRST = 4070,  // first of the 36 drawing-type radio buttons
        IDC_BIG_WALL = 4059,
        IDC_SMALL_WALL = 4060,
        IDC_FONT_UP = 4049,
        IDC_FONT_DOWN = 4050,
        IDC_AMP_UP = 4051,
        IDC_AMP_DOWN = 4052,
        IDC_AMP_LABEL = 4053,
        IDC_SHOW_LAYERS = 1052,
        IDC_SHOW_DATA = 1053,
        IDC_LAYER_PARA = 1091,
        IDC_BAR_PARA = 1092,
        IDC_JD2 = 1093,
        IDC_SEIS = 1094,
        IDC_WALL_NO = 1095,
        IDC_JG_NAME = 1096,
        IDC_MEMBER_INFO = 3,
        IDC_APPLY = 2,
        IDC_CLOSE = 1,
    };
    static constexpr int kDrawTypeCount = 36;
    // The control id of the radio button of a drawing type (1 to 36).
    static UINT DrawTypeButton(int type);

    explicit CDlgShowPara(QControlBar* bar = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;

    // Takes the drawing type and the strengthening display options of the
    // model and enables the controls that apply; the model-calculated test.
    int SyncWithDrawingType();

    int m_nDrawRadio = 0;  // drawing type - 1
    int m_nWallKind = 0;   // 0 big walls, 1 small walls
    int m_bShowLayers = 0;
    int m_bShowData = 0;
    int m_bLayerPara = 0;
    int m_bBarPara = 0;
    int m_bWallNo = 0;
    int m_bJD2 = 0;
    int m_bSeis = 0;
    int m_bJGName = 0;
    QControlBar* m_pBar = nullptr;

protected:
    void OnApply();
    void OnStrengtheningOption();
    void OnShowData();
    void OnFontUp();
    void OnFontDown();
    void OnAmplitudeUp();
    void OnAmplitudeDown();
    // The wall level of member picks: 4 big walls, 8 small walls.
    int WallLevel() const;
    void OnWallKind();
    void OnMemberInfo();
    void OnCloseBar();
    // Enables the strengthening controls by the model and the show-data box.
    void EnableStrengtheningControls();
    // Applies the drawing type of the radio group to the plan.
    void ApplyDrawingType();

    DECLARE_MESSAGE_MAP()
};

// "提示": the warnings of a calculation in a read-only text.
class CDlgMsgShow : public CDialog {
public:
    enum : UINT { IDC_TEXT = 4006, IDC_CLOSE = 2 };

    explicit CDlgMsgShow(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;

    CString m_strText;
};

// "图形文件批量输出（扩展名为dwy）": the result drawings to save, and whether
// drawing-exchange files and one PDF of the project are made as well.
class CDlgDWYOutput : public CDialog {
public:
    enum : UINT {
        IDC_GHB = 4035,
        IDC_LOC_PRESS = 4036,
        IDC_FORCE_N = 4037,
        IDC_WALL_NO = 4038,
        IDC_WALL_BEAM = 4040,
        IDC_DWG = 4041,
        IDC_LOAD = 4042,
        IDC_PDF = 4043,
        IDC_SEIS = 4054,
        IDC_SHEAR = 4055,
        IDC_COMPRESS = 4056,
        IDC_OVERTURN = 4057,
        IDC_FRAME_GROUP = 4058,
        IDC_DWG_SETTINGS = 4065,
        IDC_PDF_SETTINGS = 4066,
    };

    explicit CDlgDWYOutput(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;
    // The boxes shown; the bottom-frame boxes disabled for a model without a
    // bottom frame; the settings buttons by their boxes.
    BOOL OnInitDialog() override;

    // The drawing types ticked, in the order they are saved: 1 to 8, then
    // for a bottom-frame model (frame) 21 to 24 and 31, 32.
    std::vector<int> DrawingTypes(int frame) const;

    int m_nWallNo = 0;
    int m_nLoad = 0;
    int m_nSeis = 1;
    int m_nShear = 1;
    int m_nCompress = 1;
    int m_nForceN = 1;
    int m_nGHB = 1;
    int m_nLocPress = 1;
    int m_nOverturn = 1;
    int m_nWallBeam = 1;
    int m_nDwg = 0;
    int m_nPdf = 0;

protected:
    // A click on "同时生成dwg" or "同时生成PDF": the boxes read, the two
    // settings buttons enabled by them.
    void OnOutputKind();
    void OnDwgSettings();
    void OnPdfSettings();
    void EnableSettingButtons();

    DECLARE_MESSAGE_MAP()
};
