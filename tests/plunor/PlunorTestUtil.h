#pragma once
// Helpers of the Plunor tests: a local data set, a scratch folder and a
// byte builder for hand-made files.

#include <plunor/PlunorData.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// PlunorData's constructor is protected (the library keeps one instance);
// tests make their own through a subclass.
class TestData : public PlunorData
{
public:
    TestData() = default;
    explicit TestData(const PlunorData& other) : PlunorData(other) {}
    using PlunorData::operator=;
};

// A fresh folder under the system's temporary folder, removed afterwards.
// Also restores the current folder, which the data set changes.
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The folder as the system stores it: with a trailing separator.
    std::wstring Folder() const;
    // The same with backslashes, as the host hands folders over.
    std::wstring FolderWithBackslashes() const;
    std::filesystem::path File() const { return m_path / "DKLoad.dat"; }

private:
    std::filesystem::path m_path;
    std::filesystem::path m_oldCwd;
};

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

// Little-endian writer for hand-made files. Count() remembers where each
// count field starts.
struct Bytes
{
    std::vector<std::uint8_t> data;
    std::vector<std::size_t> countOffsets;

    Bytes& I32(std::int32_t v);
    Bytes& F64(double v);
    Bytes& Count(std::int32_t n);
    Bytes& Zeros(int nInt, int nDouble);

    Bytes& Version();                                  // 1, 0, 0, 0, 0
    Bytes& Keys(int id, int index, int towerId);
    Bytes& LineLoad(double kind, double p1, double p2, double p3, double p4);
    Bytes& PtLoad(const double (&v)[6]);
    Bytes& Shear(int id, const double (&v)[8]);
    // A beam or node record with no loads; ForceN for beams.
    Bytes& EmptyBeam(int id, int index, int towerId, double f1 = 0.0, double f2 = 0.0);
    Bytes& EmptyNode(int id, int index, int towerId);
};

// Whole files: an empty storey list, the storey keys, and the tail.
Bytes FileHead(int id = 7, int index = 2, int towerId = 0);
Bytes& FloorTailAndFileTail(Bytes& b);

// A current storey with beams, walls, nodes and shears in all six cases.
PlunorFloor MakeRichFloor();
// A small storey: one beam with two loads, one node with one, one shear.
PlunorFloor MakeSmallFloor();
