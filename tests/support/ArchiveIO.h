// Runs archive code against a file in a temporary folder and hands back the bytes.
#pragma once
#include <afx.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempDir.h"

namespace testsupport {

// Stores through `fill` (called with a storing archive) and returns the file's bytes.
template <class F>
std::vector<unsigned char> StoreToBytes(const TempDir& dir, F&& fill) {
    const std::wstring path = dir.WinPath("store.bin");
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite))
        throw std::runtime_error("cannot create the archive file");
    {
        CArchive ar(&file, CArchive::store);
        fill(ar);
        ar.Close();
    }
    file.Close();
    return ReadBytes(dir / "store.bin");
}

// Writes bytes to a file and calls `read` with a loading archive over it.
template <class F>
void LoadFromBytes(const TempDir& dir, const std::vector<unsigned char>& bytes, F&& read) {
    WriteBytes(dir / "load.bin", bytes);
    const std::wstring path = dir.WinPath("load.bin");
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead))
        throw std::runtime_error("cannot open the archive file");
    CArchive ar(&file, CArchive::load);
    read(ar);
}

inline void AppendInt(std::vector<unsigned char>& bytes, int32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<unsigned char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
}

inline void AppendDouble(std::vector<unsigned char>& bytes, double d) {
    uint64_t u = 0;
    static_assert(sizeof u == sizeof d);
    std::memcpy(&u, &d, sizeof d);
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<unsigned char>((u >> (8 * i)) & 0xFF));
}

}  // namespace testsupport
