// The common file dialog of the class library: open or save, with a filter
// string "text|pattern|text|pattern||". Headless: the stand-in has no
// window; DoModal asks the hook of afx/filedialog.h, and without one the
// dialog is cancelled.
#pragma once
#include <afxwin.h>

#ifndef OFN_READONLY
#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#endif

class CFileDialog {
public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt = nullptr, LPCWSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);
    virtual ~CFileDialog() = default;
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK with a chosen path, else IDCANCEL.
    virtual INT_PTR DoModal();

    // The full path chosen (empty before DoModal or after a cancel); a save
    // dialog adds the default extension to a name without one.
    CString GetPathName() const { return m_path; }
    // The name after the last '\' or '/'.
    CString GetFileName() const;
    // The extension without its dot, empty when the name has none.
    CString GetFileExt() const;

    BOOL IsOpenDialog() const { return m_open; }
    const CString& GetFilter() const { return m_filter; }
    const CString& GetDefExt() const { return m_defExt; }
    DWORD GetFlags() const { return m_flags; }

private:
    BOOL m_open;
    CString m_defExt;
    CString m_fileName;
    DWORD m_flags;
    CString m_filter;
    CString m_path;
};
