// Character helpers shared by the afx sources.
#pragma once

#include <string_view>

namespace afxtext {

// Unicode simple case mappings and white space (independent of the host's locale).
wchar_t ToLower(wchar_t c) noexcept;
wchar_t ToUpper(wchar_t c) noexcept;
bool IsSpace(wchar_t c) noexcept;
// -1, 0 or 1, comparing the lower-case forms.
int CompareNoCase(std::wstring_view a, std::wstring_view b) noexcept;
// * any run, ? one character; without regard to case.
bool WildcardMatch(std::wstring_view pattern, std::wstring_view name) noexcept;

}  // namespace afxtext
