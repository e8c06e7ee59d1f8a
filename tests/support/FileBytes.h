// A file's bytes, and the line-end test of the report files.
#pragma once
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <algorithm>
#include <string>
#include <vector>

namespace testsupport {

// The whole file; empty when it cannot be read.
inline std::string ReadByteString(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file under the folder (its subfolders too) with its bytes, by its
// path relative to the folder: to show that a run changed nothing.
inline std::map<std::filesystem::path, std::string> FolderBytes(const std::filesystem::path& folder) {
    std::map<std::filesystem::path, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files[std::filesystem::relative(e.path(), folder)] = ReadByteString(e.path());
    return files;
}

// The names in the folder, sorted (temporary files included): to show what
// a failed write left beside a file.
inline std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every line ends in CR LF: no LF without its CR, and at least one line.
inline bool AllLinesCrLf(const std::string& bytes) {
    std::size_t lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n')
            continue;
        if (i == 0 || bytes[i - 1] != '\r')
            return false;
        ++lines;
    }
    return lines > 0;
}

}  // namespace testsupport
