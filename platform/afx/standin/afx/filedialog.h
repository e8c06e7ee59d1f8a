// The user's side of the file dialog stand-in (afxdlgs.h): the host program
// and the tests answer CFileDialog::DoModal here. System code never
// includes this header.
#pragma once
#include <afxdlgs.h>

#include <functional>

// Answers a file dialog: sets `path` and returns IDOK, or returns IDCANCEL.
using AfxFileDialogHook = std::function<int(const CFileDialog& dialog, CString& path)>;
// Installs the hook; an empty function restores the default, which cancels
// every file dialog. Returns the hook installed before.
AfxFileDialogHook AfxSetFileDialogHook(AfxFileDialogHook hook);
