#include "State.h"

#include <win/standin.h>

namespace cmdmng::detail {

State& S()
{
    // Never destroyed: monitors and guards that outlive main may still
    // reach it while static objects are torn down.
    static State* state = new State();
    return *state;
}

bool EqualNoCase(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        wchar_t x = a[i];
        wchar_t y = b[i];
        if (x >= L'A' && x <= L'Z')
            x = static_cast<wchar_t>(x - L'A' + L'a');
        if (y >= L'A' && y <= L'Z')
            y = static_cast<wchar_t>(y - L'A' + L'a');
        if (x != y)
            return false;
    }
    return true;
}

std::string ToUtf8(std::wstring_view text) { return win::ToAnsi(text, CP_UTF8); }
std::wstring FromUtf8(std::string_view text) { return win::FromAnsi(text, CP_UTF8); }

}  // namespace cmdmng::detail
