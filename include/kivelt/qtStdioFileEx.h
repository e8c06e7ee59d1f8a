// Text file whose wide text is written as bytes of the thread's ANSI code page.
#pragma once
#include <afx.h>

class qtStdioFileEx : public CStdioFile {
public:
    qtStdioFileEx() = default;
    // Opens the file as the platform's text file does (throws on failure).
    qtStdioFileEx(LPCWSTR name, UINT flags);
    ~qtStdioFileEx() override = default;

    BOOL Open(LPCWSTR name, UINT flags, CFileException* error = nullptr) override;
    // Converts to the ANSI code page and writes the bytes, without terminator.
    void WriteString(LPCWSTR text) override;
};
