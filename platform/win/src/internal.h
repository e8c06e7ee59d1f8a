// Shared between the win stand-in's sources; not installed.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace winimpl {

// Code-page conversions behind the API calls and the win:: helpers. They return
// false when iconv does not know the code page (DecodeBytes also on invalid
// input, which it replaces with U+FFFD unless `strict`).
bool DecodeBytes(UINT codePage, std::string_view bytes, std::wstring& out, bool strict);
bool EncodeWide(UINT codePage, std::wstring_view text, std::string& out, LPCSTR defaultChar, bool* usedDefault);

// Sets the last error from errno and returns FALSE.
BOOL FailFromErrno(int err);

}  // namespace winimpl
