/*
 * Folds, classifies and compares wide characters independently of the process's current locale.
 * ASCII is handled by arithmetic, and characters from 0x80 up go through one shared locale object.
 * The two string functions fold through ToLower and work on views, so they need no terminating
 * NUL.
 */
#include "text.h"

#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace afxtext {

namespace {

// A UTF-8 C locale for the wide character classes; glibc has it built in.
locale_t Utf8Locale() {
    // Created on first use and kept for the life of the process. If "C.UTF-8" cannot be opened,
    // the plain "C" locale takes its place.
    static const locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    }();
    return loc;
}

}  // namespace

wchar_t ToLower(wchar_t c) noexcept {
    if (c < 0x80)
        return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c;
    return static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), Utf8Locale()));
}

wchar_t ToUpper(wchar_t c) noexcept {
    if (c < 0x80)
        return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - 32) : c;
    return static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), Utf8Locale()));
}

bool IsSpace(wchar_t c) noexcept {
    if (c < 0x80)
        return c == L' ' || (c >= L'\t' && c <= L'\r');
    return iswspace_l(static_cast<wint_t>(c), Utf8Locale()) != 0;
}

int CompareNoCase(std::wstring_view a, std::wstring_view b) noexcept {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const wchar_t x = ToLower(a[i]);
        const wchar_t y = ToLower(b[i]);
        // Order follows the lower-case forms, so "_" (95) sorts before "A", which compares as "a"
        // (97).
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool WildcardMatch(std::wstring_view pattern, std::wstring_view name) noexcept {
    // Iterative matching with one backtrack point for the last '*'.
    size_t p = 0, n = 0, star = std::wstring_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || ToLower(pattern[p]) == ToLower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            star = p++;
            mark = n;
        } else if (star != std::wstring_view::npos) {
            // The last star takes one more character and matching resumes behind it. For "a*c" and
            // "abcc", mark goes 1, 2, 3 until the final c fits.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // Stars left at the end match an empty run, so "ab*" accepts "ab".
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

}  // namespace afxtext
