// Reading the reports back in the tests: the bytes of a file split into its
// lines at CR LF, each line's bytes and its text decoded from the report code
// page.
#pragma once
#include <windows.h>
#include <win/standin.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"

namespace reporttest {

struct FileLines {
    std::vector<std::string> bytes;  // each line without its CR LF
    bool bareLineFeed = false;       // a "\n" not preceded by "\r"
    bool endsWithLine = true;        // the last line ends in CR LF
};

inline FileLines SplitLines(const std::vector<unsigned char>& data) {
    FileLines out;
    std::string cur;
    for (size_t i = 0; i < data.size(); ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            if (cur.empty() || cur.back() != '\r')
                out.bareLineFeed = true;
            else
                cur.pop_back();
            out.bytes.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) {
        out.bytes.push_back(cur);
        out.endsWithLine = false;
    }
    return out;
}

inline FileLines ReadLines(const std::filesystem::path& p) { return SplitLines(testsupport::ReadBytes(p)); }

// A wide text in the report code page (GBK).
inline std::string Gbk(const std::wstring& text) { return win::ToAnsi(text, 936); }

// The decoded text of a line.
inline std::wstring Text(const std::string& bytes) { return win::FromAnsi(bytes, 936); }

// True when the text holds "nan" or "inf" as a word of its own (either case),
// as the C library prints a value that is not a number.
inline bool HasNonNumber(const std::wstring& text) {
    auto letter = [](wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); };
    std::wstring s(text);
    for (auto& c : s)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    for (const wchar_t* word : {L"nan", L"inf"}) {
        for (size_t at = s.find(word); at != std::wstring::npos; at = s.find(word, at + 1)) {
            const bool before = at > 0 && letter(s[at - 1]);
            const bool after = at + 3 < s.size() && letter(s[at + 3]);
            if (!before && !after)
                return true;
        }
    }
    return false;
}

}  // namespace reporttest
