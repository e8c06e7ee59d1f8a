// The module's window manager: it owns the modeless bars and windows of the
// masonry module (the text-result bar, the floating display bar with its
// dialog, the file list and the message window) and closes them when the
// tab is left.
#pragma once
#include <afxwin.h>

class CDlgFileList;
class CDlgMsgShow;
class CDlgShowPara;
class QControlBar;
class QPostProcessWnd;

class qtMenuManager {
public:
    qtMenuManager() = default;
    qtMenuManager(const qtMenuManager&) = delete;
    qtMenuManager& operator=(const qtMenuManager&) = delete;
    // Closes and deletes every window it still holds.
    virtual ~qtMenuManager();

    // The floating display bar (only with the host's drawing interface):
    // shown again when it exists, else created with a new display dialog.
    void ShowDisplayBar();
    // The docked text-result bar (only with the host's drawing interface):
    // docked again when it exists, else created with its window.
    void ShowTextResultBar();
    // The modeless file list of the storey reports, created when it has no
    // window.
    void ShowFileList();
    // The message window, created when it has no window.
    void ShowMessageWindow();
    // Shows the text in the message window (created when needed), brought
    // to the top where it stands.
    void SetMessageText(const CString& text);
    // Closes and deletes the bars, the message window and the file list; the
    // display dialog object stays.
    void CloseAll();

    QControlBar* GetTextResultBar() const { return m_pTextResultBar; }
    QPostProcessWnd* GetTextResultWnd() const { return m_pTextResultWnd; }
    CDlgFileList* GetFileList() const { return m_pFileList; }
    QControlBar* GetDisplayBar() const { return m_pDisplayBar; }
    CDlgShowPara* GetShowParaDlg() const { return m_pShowPara; }
    CDlgMsgShow* GetMsgShowDlg() const { return m_pMsgShow; }

private:
    QControlBar* m_pTextResultBar = nullptr;
    QControlBar* m_pDisplayBar = nullptr;
    CDlgFileList* m_pFileList = nullptr;
    QPostProcessWnd* m_pTextResultWnd = nullptr;  // the window of the text-result bar
    CDlgShowPara* m_pShowPara = nullptr;
    CDlgMsgShow* m_pMsgShow = nullptr;
};

// The module's one window manager.
qtMenuManager& MenuManager();
