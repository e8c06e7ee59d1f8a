// The headless common file dialog: DoModal asks the installed hook.
#include <afxdlgs.h>

#include <afx/filedialog.h>

#include <algorithm>
#include <utility>

namespace {

// Stands in for a file dialog by passing the dialog object and a path, seeded with the initial
// file name, to one callback shared by the whole process. Only an IDOK answer with a non-empty
// path is stored; every other outcome counts as a cancel and leaves the stored path empty. The
// name and extension getters cut their results from that path.
AfxFileDialogHook& Hook() {
    static auto* hook = new AfxFileDialogHook;
    return *hook;
}

int LastSeparator(const CString& path) { return std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/')); }

}  // namespace

AfxFileDialogHook AfxSetFileDialogHook(AfxFileDialogHook hook) {
    AfxFileDialogHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, LPCWSTR lpszFileName, DWORD dwFlags,
                         LPCWSTR lpszFilter, CWnd*)
    : m_open(bOpenFileDialog),
      m_defExt(lpszDefExt ? lpszDefExt : L""),
      m_fileName(lpszFileName ? lpszFileName : L""),
      m_flags(dwFlags),
      m_filter(lpszFilter ? lpszFilter : L"") {}

INT_PTR CFileDialog::DoModal() {
    m_path.Empty();
    const AfxFileDialogHook hook = Hook();
    if (!hook)
        return IDCANCEL;
    CString path = m_fileName;
    if (hook(*this, path) != IDOK || path.IsEmpty())
        return IDCANCEL;
    // Saving only: the extension is added when the part after the last separator has no dot. With
    // "txt", "C:\a.b\report" becomes "C:\a.b\report.txt", while "report." stays as it is.
    if (!m_open && !m_defExt.IsEmpty() && path.Mid(LastSeparator(path) + 1).Find(L'.') < 0)
        path += L"." + m_defExt;
    m_path = path;
    return IDOK;
}

CString CFileDialog::GetFileName() const { return m_path.Mid(LastSeparator(m_path) + 1); }

CString CFileDialog::GetFileExt() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind(L'.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}
