#include "kivelt/qtStdioFileEx.h"

#include <windows.h>

qtStdioFileEx::qtStdioFileEx(LPCWSTR name, UINT flags) : CStdioFile(name, flags) {}

BOOL qtStdioFileEx::Open(LPCWSTR name, UINT flags, CFileException* error) {
    return CStdioFile::Open(name, flags, error);
}

void qtStdioFileEx::WriteString(LPCWSTR text) {
    if (!text || !*text)
        return;
    // The thread's ANSI code page is the process's: the platform's text file
    // converts and writes it without a copy per line.
    CStdioFile::WriteString(text);
}
