// The text-result window of the masonry module: the docked window that lists
// the text reports (QPostProcessWnd), its owner-drawn list (QListWnd) and the
// modeless list of the per-storey report files (CDlgFileList, dialog 4003).
#pragma once
#include <afxcmn.h>
#include <afxwin.h>
#include <ruvsmwpanel.h>

#include <vector>

enum : UINT { IDD_FILE_LIST = 4003 };

// Registers the template of the file list (once).
void RegisterTextResultTemplates();

// The entries of the result-file list (the blanks are part of the texts).
extern const CString kTxtHeading;        // "=============砌体结果文件==========="
extern const CString kTxtTotal;          // "1. 砌体总体信息       QTTOTAL.OUT"
extern const CString kTxtDetail;         // "2. 砌体详细信息       QTDETAIL*.OUT"
extern const CString kTxtTotalJD;        // "3. 鉴定总体信息       QTTOTALJD.OUT"
extern const CString kTxtDetailJD;       // "4. 鉴定详细信息       QTDETAILJD*.OUT"

// The owner-drawn list of the text-result window: entries stacked from the
// top, a hovered and a checked one; a double click opens what the entry
// names.
class QListWnd : public CWnd {
public:
    static constexpr int kEntryHeight = 26;
    static constexpr COLORREF kBorderColor = 12164479;
    static constexpr DWORD kStyle = 0x56000000u;  // child, visible, clip siblings and children

    QListWnd() = default;
    ~QListWnd() override;

    // Registers the window class "QListWnd" (class style 11) through the
    // host's registrar and creates the list; FALSE when the host offers no
    // registrar or it fails.
    BOOL CreateList(CWnd* parent, const CRect& rect, UINT id);

    // Empties the list / appends an entry named `name`.
    void RemoveAll();
    void AddEntry(const CString& name);
    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    QBaseButton* GetEntry(int index) const;
    // The entry at a point of the client area, or null.
    QBaseButton* EntryAt(CPoint point) const;
    const QButtonManager& Manager() const { return m_manager; }
    // Lays the entries out in the client area and repaints.
    void LayoutEntries();

    void OnPaint() override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnSize(UINT type, int cx, int cy) override;

    // What a double click on the entry of that name does.
    static void OpenEntry(const CString& name);

private:
    std::vector<QBaseButton*> m_buttons;  // owned
    QButtonManager m_manager;
    int m_nItemHeight = kEntryHeight;
    BOOL m_bTracking = FALSE;
    QBaseButton* m_pPressed = nullptr;
};

// "分析结果文本显示": the docked window with the radio "文本文件输出" and the
// result-file list.
class QPostProcessWnd : public QManagerWnd {
public:
    enum : UINT { IDC_GROUP = 1000, IDC_TEXT_OUTPUT = 1002, IDC_LIST = 1003 };

    QPostProcessWnd();
    ~QPostProcessWnd() override;

    int GetPaneOption1() override { return 0; }
    int GetPaneOption2() override { return 6; }
    int GetPaneOption3() override { return 0; }

    QListWnd& List() { return m_list; }
    BOOL IsListFilled() const { return m_bFilled; }
    // Fills the result-file list (once; later calls change nothing).
    void ShowResultFiles();

    void OnSize(UINT type, int cx, int cy) override;
    // Static controls other than the list take the panel brush.
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor) override;

protected:
    void OnCreated() override;
    void OnTextOutput();

    DECLARE_MESSAGE_MAP()

private:
    CButton m_group;
    CButton m_radio;
    QListWnd m_list;
    CBrush m_brush;
    CFont* m_pFont = nullptr;
    BOOL m_bFilled = FALSE;
};

// "选择文件": the per-storey report files; a double click opens one.
class CDlgFileList : public CDialog {
public:
    enum : UINT { IDC_LIST = 4025, IDC_CLOSE = 2 };

    explicit CDlgFileList(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    // "关闭" (and Esc): the modeless dialog closes.
    void OnCancel() override;

    // Replaces the names (kind 0 masonry storey reports, 1 appraisal storey
    // reports); an open list shows them at once.
    void SetFiles(const CStringArray& names, int kind);

    CStringArray m_arrFiles;
    int m_nKind = 0;

protected:
    void FillList();
    void OnDblclkList(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()
};
