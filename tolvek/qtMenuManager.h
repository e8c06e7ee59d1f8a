// The module's window manager: it owns the modeless bars and windows of the
// masonry module (the text-result bar, the floating display bar with its
// dialog, the file list and the message window) and closes them when the
// tab is left.
#pragma once
#include <afxwin.h>

class CDlgMsgShow;
class CDlgShowPara;
class QControlBar;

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
    // The message window, created when it has no window.
    void ShowMessageWindow();
    // Shows the text in the message window (created when needed), brought
    // to the top where it stands.
    void SetMessageText(const CString& text);
    // Closes and deletes the bars, the message window and the file list; the
    // display dialog object stays.
    void CloseAll();

    QControlBar* GetTextResultBar() const { return m_pTextResultBar; }
    QControlBar* GetDisplayBar() const { return m_pDisplayBar; }
    CDlgShowPara* GetShowParaDlg() const { return m_pShowPara; }
    CDlgMsgShow* GetMsgShowDlg() const { return m_pMsgShow; }

private:
    QControlBar* m_pTextResultBar = nullptr;  // the docked text-result bar (not built yet: stays null)
    QControlBar* m_pDisplayBar = nullptr;
    CDialog* m_pFileList = nullptr;           // the modeless file list (not built yet: stays null)
    CDlgShowPara* m_pShowPara = nullptr;
    CDlgMsgShow* m_pMsgShow = nullptr;
};

// The module's one window manager.
qtMenuManager& MenuManager();
