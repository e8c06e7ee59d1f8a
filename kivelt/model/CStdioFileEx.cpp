#include "kivelt/CStdioFileEx.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

constexpr int kMaxLine = 4096;
constexpr wchar_t kByteOrderMark = 0xFEFF;

bool WantsTextRead(UINT flags) {
    return (flags & CFile::typeText) && !(flags & CFile::modeCreate) &&
           !(flags & (CFile::modeWrite | CFile::modeReadWrite));
}

}  // namespace

CStdioFileEx::CStdioFileEx(LPCWSTR name, UINT flags) {
    CFileException error;
    if (!Open(name, flags, &error))
        throw error;
}

UINT CStdioFileEx::CodePage() const {
    return m_nFileCodePage == -1 ? static_cast<UINT>(CP_ACP) : static_cast<UINT>(m_nFileCodePage);
}

bool CStdioFileEx::IsFileUnicode(const CString& name) {
    CFile file;
    if (!file.Open(name, CFile::modeRead | CFile::typeBinary))
        return false;
    unsigned char mark[2] = {0, 0};
    const UINT n = file.Read(mark, 2);
    file.Close();
    return n == 2 && mark[0] == 0xFF && mark[1] == 0xFE;
}

void CStdioFileEx::ProcessFlags(const CString& name, UINT& flags) {
    m_bIsUnicodeText = false;
    if (WantsTextRead(flags) && IsFileUnicode(name)) {
        m_bIsUnicodeText = true;
        flags = (flags & ~static_cast<UINT>(CFile::typeText)) | CFile::typeBinary;
    }
    // UTF-16 is never pushed through the text-mode line-end translation, which
    // would split its code units; the line ends are written as UTF-16 instead.
    if (flags & modeWriteUnicode) {
        m_bIsUnicodeText = true;
        flags = (flags & ~static_cast<UINT>(CFile::typeText)) | CFile::typeBinary;
    }
}

BOOL CStdioFileEx::Open(LPCWSTR name, UINT flags, CFileException* error) {
    m_nFlags = flags;
    UINT openFlags = flags;
    ProcessFlags(CString(name), openFlags);
    return CStdioFile::Open(name, openFlags & ~modeWriteUnicode, error);
}

BOOL CStdioFileEx::ReadString(CString& line) {
    line.Empty();
    if (m_bIsUnicodeText) {
        std::u16string units;
        bool any = false;
        for (;;) {
            unsigned char b[2];
            if (Read(b, 2) != 2)
                break;
            any = true;
            const char16_t u = static_cast<char16_t>(b[0] | (b[1] << 8));
            if (u == kByteOrderMark && GetPosition() == 2)
                continue;
            units.push_back(u);
            if (u == u'\n')
                break;
        }
        if (!any)
            return FALSE;
        while (!units.empty() && (units.back() == u'\n' || units.back() == u'\r')) {
            const bool lf = units.back() == u'\n';
            units.pop_back();
            if (!lf)
                break;
        }
        std::wstring wide;
        for (size_t i = 0; i < units.size(); ++i) {
            char32_t c = units[i];
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
                ++i;
            }
            wide.push_back(static_cast<wchar_t>(c));
        }
        line = CString(wide.c_str());
        return TRUE;
    }

    std::string bytes;
    bool any = false;
    char c = 0;
    while (static_cast<int>(bytes.size()) < kMaxLine && Read(&c, 1) == 1) {
        any = true;
        bytes.push_back(c);
        if (c == '\n')
            break;
    }
    if (!any)
        return FALSE;
    if (!bytes.empty() && bytes.back() == '\n') {
        bytes.pop_back();
        if (!bytes.empty() && bytes.back() == '\r')
            bytes.pop_back();
    } else if (!bytes.empty() && bytes.back() == '\r') {
        bytes.pop_back();
    }
    if (bytes.empty())
        return TRUE;
    const UINT cp = CodePage();
    const DWORD flags = cp == CP_UTF8 ? 0 : MB_PRECOMPOSED;
    std::vector<wchar_t> wide(kMaxLine + 1, L'\0');
    const int n = MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), wide.data(), kMaxLine);
    line = CString(wide.data(), n > 0 ? n : 0);
    return TRUE;
}

void CStdioFileEx::WriteString(LPCWSTR text) {
    if (!text)
        return;
    if (m_nFlags & modeWriteUnicode) {
        std::u16string units;
        if (GetPosition() == 0)
            units.push_back(static_cast<char16_t>(kByteOrderMark));
        const bool textMode = (m_nFlags & CFile::typeText) != 0;
        for (const wchar_t* p = text; *p; ++p) {
            const char32_t c = static_cast<char32_t>(*p);
            if (c == U'\n' && textMode)
                units.push_back(u'\r');
            if (c >= 0x10000) {
                units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
                units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
            } else {
                units.push_back(static_cast<char16_t>(c));
            }
        }
        std::string bytes;
        bytes.reserve(units.size() * 2);
        for (char16_t u : units) {
            bytes.push_back(static_cast<char>(u & 0xFF));
            bytes.push_back(static_cast<char>(u >> 8));
        }
        if (!bytes.empty())
            Write(bytes.data(), static_cast<UINT>(bytes.size()));
        return;
    }
    const UINT cp = CodePage();
    const DWORD flags = cp == CP_UTF8 ? 0 : (WC_COMPOSITECHECK | WC_DEFAULTCHAR);
    const char* defaultChar = cp == CP_UTF8 ? nullptr : "#";
    const int n = WideCharToMultiByte(cp, flags, text, -1, nullptr, 0, defaultChar, nullptr);
    if (n <= 1)
        return;
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(cp, flags, text, -1, bytes.data(), n, defaultChar, nullptr);
    Write(bytes.data(), static_cast<UINT>(n - 1));
}

ULONGLONG CStdioFileEx::GetCharCount() {
    if (!IsOpen())
        return 0;
    ULONGLONG length = GetLength();
    if (m_bIsUnicodeText)
        length = (length >= 2 ? length - 2 : 0) / 2;
    return length;
}

UINT CStdioFileEx::GetCurrentLocaleCodePage() {
    wchar_t buffer[16] = {0};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, buffer, 16) <= 0)
        return 0;
    const long cp = _wtol(buffer);
    return cp > 0 ? static_cast<UINT>(cp) : 0;
}

int CStdioFileEx::GetUnicodeStringFromMultiByteString(const char* source, wchar_t* target, int length, int codePage) {
    if (!source || !target || length <= 0)
        return 0;
    const UINT cp = codePage == -1 ? static_cast<UINT>(CP_ACP) : static_cast<UINT>(codePage);
    const DWORD flags = cp == CP_UTF8 ? 0 : MB_PRECOMPOSED;
    const int n = MultiByteToWideChar(cp, flags, source, -1, target, length);
    return n > 0 ? n - 1 : 0;
}

int CStdioFileEx::GetMultiByteStringFromUnicodeString(const wchar_t* source, char* target, int length, int codePage) {
    if (!source || !target || length <= 0)
        return 0;
    const UINT cp = codePage == -1 ? static_cast<UINT>(CP_ACP) : static_cast<UINT>(codePage);
    const DWORD flags = cp == CP_UTF8 ? 0 : (WC_COMPOSITECHECK | WC_DEFAULTCHAR);
    const char* defaultChar = cp == CP_UTF8 ? nullptr : "#";
    const int n = WideCharToMultiByte(cp, flags, source, -1, target, length, defaultChar, nullptr);
    return n > 0 ? n - 1 : 0;
}

int CStdioFileEx::GetRequiredMultiByteLengthForUnicodeString(const wchar_t* source, int codePage) {
    if (!source)
        return 0;
    const UINT cp = codePage == -1 ? static_cast<UINT>(CP_ACP) : static_cast<UINT>(codePage);
    return WideCharToMultiByte(cp, 0, source, -1, nullptr, 0, nullptr, nullptr);
}
