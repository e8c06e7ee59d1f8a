// A report file read back from its code page (GBK, 936), through the win
// stand-in.
#pragma once
#include <windows.h>

#include <filesystem>
#include <string>

#include "FileBytes.h"

namespace testsupport {

// The report's text; empty when the file cannot be read.
inline std::wstring ReadGbkReport(const std::filesystem::path& p) {
    const std::string bytes = ReadByteString(p);
    if (bytes.empty())
        return {};
    const int n = MultiByteToWideChar(936, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(936, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), n);
    return text;
}

}  // namespace testsupport
