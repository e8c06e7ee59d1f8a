// Column reinforcement groups: the modeless list window of the command
// "ColBar" (dialog 4013) and the input dialog of one group (dialog 4014).
#pragma once
#include <afxcmn.h>
#include <afxwin.h>
#include <kivelt/qtColBarGroup.h>

#include <vector>

enum : UINT { IDD_COLBAR_LIST = 4013, IDD_COLBAR_INPUT = 4014 };

// Registers the templates of 4013 and 4014 (once).
void RegisterColBarTemplates();

// "柱钢筋输入": the four bar texts and the grade-follows-storey flag of one
// group. Every text that reads is shown in the host's normal bar notation:
// on opening, on leaving an edit and on OK the texts are read into the group
// and written back from it. The notations that read (GoxData/goxBar.h; blanks
// ignored, letters in either case, an empty text for no bars):
//   corner, B-side and H-side bars  count, grade letter A to F, diameter: "4A12"
//   hoops                           grade letter, diameter, @spacing: "A6@200",
//                                   or the densified spacing first: "A8@100/200"
// A text that does not read ("4Φ14", hoops "A8") stays in its edit as typed;
// OK then names the field and the accepted form in a message box and the
// dialog stays open, the group unchanged.
class CDlgColBarInput : public CDialog {
public:
    enum : UINT {
        IDC_ANG_BAR = 4080,
        IDC_BSIDE_BAR = 4081,
        IDC_HSIDE_BAR = 4082,
        IDC_HOOP_BAR = 4032,
        IDC_GRADE_BY_FLR = 4083,
    };

    explicit CDlgColBarInput(const qtColBarGroup& group, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Reads the texts as leaving the last edit would, then ends with IDOK.
    void OnOK() override;

    // The group as last read from the texts (its ID kept).
    const qtColBarGroup& GetGroup() const { return m_group; }
    // The refusal of the last OK whose texts did not all read (empty when
    // none was refused).
    const CString& Refusal() const { return m_refusal; }

    CString m_strAngBar;
    CString m_strBSideBar;
    CString m_strHSideBar;
    CString m_strHoopBar;
    int m_bGradeByFlr = 0;

protected:
    void OnLeaveEdit();
    // Texts and check into the group, every text that reads shown again in
    // normal form; the first edit whose text does not read (0 when all do).
    UINT ParseAndFormat();
    void FormatTexts();
    static bool IsBarText(const CString& text);
    static bool IsHoopText(const CString& text);
    // The refusal of a text that does not read: the field, the text and the
    // form that reads.
    static CString RefusalText(UINT id, const CString& text);

    qtColBarGroup m_group;
    CString m_refusal;

    DECLARE_MESSAGE_MAP()
};

// "柱钢筋设置": the numbered list of the model's groups; adds, changes and
// deletes groups and assigns one to picked columns.
class CDlgColBarList : public CDialog {
public:
    enum : UINT {
        IDC_LIST = 4025,
        IDC_ADD = 4075,
        IDC_DELETE = 4076,
        IDC_MODIFY = 4077,
        IDC_CLEAN = 4078,
        IDC_ASSIGN = 4079,
        IDC_GRID = 3,
    };
    static constexpr int kNumberColumnWidth = 50;

    explicit CDlgColBarList(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnSize(UINT type, int cx, int cy) override;
    // Esc and the close box: ignored while busy; else the window is
    // destroyed, the drawing type saved by "ColBar" restored and the plan
    // redrawn.
    void OnCancel() override;

    // The working copy of the model's list, in list order.
    const std::vector<qtColBarGroup>& Groups() const { return m_groups; }
    int CurrentRow() const { return m_nCurRow; }
    bool IsBusy() const { return m_bBusy; }

protected:
    void OnAdd();
    void OnDelete();
    void OnModify();
    void OnClean();
    void OnAssign();
    void OnDblClkList(NMHDR* header, LRESULT* result);

    // One row per group; the current row (else row 0) selected and the list
    // focused.
    void FillList();
    // The working copy into the model and the user-settings file.
    void StoreList();
    // The selected rows in ascending order.
    std::vector<int> SelectedRows();
    // Edits a group in dialog 4014; true on OK. A text the dialog refused
    // while a script runs (which cannot correct it as the user would) fails
    // the script's line: the command window says the group was `notDone`
    // and the window closes, taking none of the script's later inputs.
    bool EditGroup(qtColBarGroup& group, const wchar_t* notDone);
    // Picks columns for the group until a pick is cancelled or takes none.
    void AssignToColumns(int groupID);

    CListCtrl* List() const;

    std::vector<qtColBarGroup> m_groups;
    int m_nCurRow = -1;
    bool m_bBusy = false;

    DECLARE_MESSAGE_MAP()
};

// The list window of "ColBar" (null when there is none) and the drawing
// type "ColBar" found when it started.
CDlgColBarList* ColBarListWindow();
// "ColBar": converts the model when needed, keeps the drawing type, registers
// the window's closing as the command's life cleaner, shows drawing type 14
// and opens the list window. 1 when the window is open.
int RunColBarCommand();
// Opens the list window (an open one is closed first), 20 pixels right of
// and below the top-left corner of the active view.
void ShowColBarList();
// Puts back the drawing type that "ColBar" saved (once per opening); with
// redraw the plan is drawn again.
void RestoreColBarDrawType(bool redraw);
// Destroys and deletes the window; its drawing type is put back when it was
// still open.
void DestroyColBarList();
