// Text file that reads and writes UTF-16 files (with a byte-order mark) as well as
// files in a code page.
#pragma once
#include <afx.h>

class CStdioFileEx : public CStdioFile {
public:
    // Open flag: write the text as UTF-16 little-endian.
    static constexpr UINT modeWriteUnicode = 0x20000;

    CStdioFileEx() = default;
    CStdioFileEx(LPCWSTR name, UINT flags);
    ~CStdioFileEx() override = default;

    BOOL Open(LPCWSTR name, UINT flags, CFileException* error = nullptr) override;
    BOOL ReadString(CString& line) override;
    void WriteString(LPCWSTR text) override;

    void SetCodePage(UINT codePage) { m_nFileCodePage = static_cast<int>(codePage); }
    bool IsFileUnicodeText() const { return m_bIsUnicodeText; }
    // Characters in the file: bytes, or UTF-16 units less the byte-order mark.
    ULONGLONG GetCharCount();

    // A text-mode read of a UTF-16 file is turned into a binary one.
    void ProcessFlags(const CString& name, UINT& flags);

    static bool IsFileUnicode(const CString& name);
    // The user locale's default ANSI code page; 0 when it cannot be read.
    static UINT GetCurrentLocaleCodePage();
    // Conversions between a code page (-1 = the system's ANSI code page) and wide
    // text; they return the characters converted without terminator, 0 for null buffers.
    static int GetUnicodeStringFromMultiByteString(const char* source, wchar_t* target, int length, int codePage = -1);
    static int GetMultiByteStringFromUnicodeString(const wchar_t* source, char* target, int length, int codePage = -1);
    // Bytes needed for the text in the code page, terminator included.
    static int GetRequiredMultiByteLengthForUnicodeString(const wchar_t* source, int codePage = -1);

private:
    UINT CodePage() const;

    bool m_bIsUnicodeText = false;
    UINT m_nFlags = 0;
    int m_nFileCodePage = -1;
};
