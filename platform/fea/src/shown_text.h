// What a refused line of a file held, for its message: printable ASCII as
// it is, any other byte as '?', at most 40 characters.
#pragma once

#include <string>
#include <string_view>

namespace ruvfea {

inline std::wstring Shown(std::string_view s) {
    std::wstring w;
    for (char c : s.substr(0, 40))
        w.push_back(c >= 0x20 && c < 0x7f ? static_cast<wchar_t>(c) : L'?');
    if (s.size() > 40)
        w += L"...";
    return w;
}

}  // namespace ruvfea
