#include "kivelt/qtStdioFileEx.h"

#include <windows.h>

#include <string>

qtStdioFileEx::qtStdioFileEx(LPCWSTR name, UINT flags) : CStdioFile(name, flags) {}

BOOL qtStdioFileEx::Open(LPCWSTR name, UINT flags, CFileException* error) {
    return CStdioFile::Open(name, flags, error);
}

void qtStdioFileEx::WriteString(LPCWSTR text) {
    if (!text || !*text)
        return;
    const int n = WideCharToMultiByte(CP_THREAD_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return;
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_THREAD_ACP, 0, text, -1, bytes.data(), n, nullptr, nullptr);
    Write(bytes.data(), static_cast<UINT>(n - 1));
}
