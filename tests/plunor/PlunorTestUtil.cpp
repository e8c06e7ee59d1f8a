#include "PlunorTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder()
{
    m_oldCwd = fs::current_path();
    std::random_device rd;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "plunor_";
    if (info != nullptr)
        name += std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    name += "_" + std::to_string(rd());
    m_path = fs::temp_directory_path() / name;
    fs::create_directories(m_path);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ec;
    fs::current_path(m_oldCwd, ec);
    fs::remove_all(m_path, ec);
}

std::wstring ScratchFolder::Folder() const
{
    return m_path.wstring() + L"/";
}

std::wstring ScratchFolder::FolderWithBackslashes() const
{
    std::wstring s = Folder();
    for (wchar_t& c : s)
        if (c == L'/')
            c = L'\\';
    return s;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes& Bytes::I32(std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        data.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    return *this;
}

Bytes& Bytes::F64(double v)
{
    std::uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    for (int i = 0; i < 8; ++i)
        data.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    return *this;
}

Bytes& Bytes::Count(std::int32_t n)
{
    countOffsets.push_back(data.size());
    return I32(n);
}

Bytes& Bytes::Zeros(int nInt, int nDouble)
{
    for (int i = 0; i < nInt; ++i)
        I32(0);
    for (int i = 0; i < nDouble; ++i)
        F64(0.0);
    return *this;
}

Bytes& Bytes::Version()
{
    return I32(1).I32(0).I32(0).I32(0).I32(0);
}

Bytes& Bytes::Keys(int id, int index, int towerId)
{
    return I32(id).I32(index).I32(towerId);
}

Bytes& Bytes::LineLoad(double kind, double p1, double p2, double p3, double p4)
{
    return Count(5).F64(kind).F64(p1).F64(p2).F64(p3).F64(p4);
}

Bytes& Bytes::PtLoad(const double (&v)[6])
{
    Count(6);
    for (double d : v)
        F64(d);
    return *this;
}

Bytes& Bytes::Shear(int id, const double (&v)[8])
{
    I32(id);
    for (double d : v)
        F64(d);
    return *this;
}

Bytes& Bytes::EmptyBeam(int id, int index, int towerId, double f1, double f2)
{
    Keys(id, index, towerId);
    for (int c = 0; c < 6; ++c)
        Count(0);
    return F64(f1).F64(f2).Zeros(5, 5);
}

Bytes& Bytes::EmptyNode(int id, int index, int towerId)
{
    Keys(id, index, towerId);
    for (int c = 0; c < 6; ++c)
        Count(0);
    return Zeros(5, 5);
}

Bytes FileHead(int id, int index, int towerId)
{
    Bytes b;
    b.Version().Count(0).Keys(id, index, towerId);
    return b;
}

Bytes& FloorTailAndFileTail(Bytes& b)
{
    return b.Zeros(20, 20).Zeros(20, 20);
}

PlunorFloor MakeRichFloor()
{
    PlunorFloor floor;
    floor.SetIDIndex(1001, 2, 0);

    std::vector<PlunorBeam> beams(3);
    for (int b = 0; b < 3; ++b)
    {
        beams[b].SetIDIndex(200 + b, b, b % 2);
        for (int c = 1; c <= 6; ++c)
        {
            beams[b].AddLoad(c, 1.0, 10.0 * c + b + 0.125, 0.0, 0.0, 0.0);
            if ((b + c) % 2 == 0)
                beams[b].AddLoad(c, 11.0, 1.5 * c, 2.5 * c, 300.0 + b, 1200.0);
        }
        beams[b].SetForceN(-12.5 * b, 3.75 + b);
    }
    floor.SetBeamLoad(beams);

    std::vector<PlunorBeam> walls(2);
    for (int w = 0; w < 2; ++w)
    {
        walls[w].SetIDIndex(500 + w, 10 + w, 1);
        for (int c = 1; c <= 6; ++c)
            walls[w].AddLoad(c, 1.0, 0.1 * c + w, 0.0, 0.0, 0.0);
    }
    floor.SetWallLoad(walls);

    std::vector<PlunorNode> nodes(4);
    for (int n = 0; n < 4; ++n)
    {
        nodes[n].SetIDIndex(30 + n, n, n == 3 ? -1 : 0);
        for (int c = 1; c <= 6; ++c)
            for (int k = 0; k <= n % 3; ++k)
                nodes[n].AddLoad(c, qtPtLoad(100.0 * c + n, k, -k, 0.5, -0.5, 1e-3 * c));
    }
    floor.SetNodeLoad(nodes);

    std::vector<PlunorV> shears(2);
    for (int t = 0; t < 2; ++t)
    {
        shears[t].m_nID = t;
        for (int k = 0; k < 8; ++k)
            shears[t].m_dVal[k] = 1000.0 * (t + 1) + k + 0.5;
    }
    floor.SetLoadVVec(shears);
    return floor;
}

PlunorFloor MakeSmallFloor()
{
    PlunorFloor floor;
    floor.SetIDIndex(9, 1, 0);
    PlunorBeam beam;
    beam.SetIDIndex(4, 0, 0);
    beam.AddLoad(1, 1.0, 12.5, 0.0, 0.0, 0.0);
    beam.AddLoad(2, 11.0, 0.0, 2.5, 150.0, 900.0);
    beam.SetForceN(3.0, -1.0);
    floor.SetBeamLoad({beam});
    PlunorNode node;
    node.SetIDIndex(8, 3, 0);
    node.AddLoad(3, 0, -45.0);
    floor.SetNodeLoad({node});
    PlunorV v;
    v.m_nID = 0;
    for (int k = 0; k < 8; ++k)
        v.m_dVal[k] = k + 1.0;
    floor.SetLoadVVec({v});
    return floor;
}
