// The load file "DKLoad.dat": exact layout, round trips, the reader's limits
// and what a damaged file or a failed save leaves behind.

#include "FileSizeLimit.h"
#include "PlunorTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace fs = std::filesystem;

namespace
{
std::wstring W(const CString& s)
{
    return std::wstring(s.GetString());
}

// Everything a read may change.
struct Snapshot
{
    PlunorFloor floor;
    std::vector<PlunorFloor> list;
    int loaded = 0;
    std::wstring path, name;
    qtDKVersion version;

    explicit Snapshot(const PlunorData& d)
        : floor(d.GetFloorLoad()), list(d.GetFloorList()), loaded(d.IsDataLoaded()),
          path(W(d.GetProjectPath())), name(W(d.GetProjectName())),
          version(PlunorData::GetFileVersion())
    {
    }
    bool operator==(const Snapshot& o) const
    {
        return floor == o.floor && list == o.list && loaded == o.loaded && path == o.path &&
               name == o.name && version == o.version;
    }
};

class PlunorFile : public ::testing::Test
{
protected:
    void SetUp() override { data.SetProjPath(dir.Folder().c_str(), L"测试工程"); }

    int ReadFileMadeOf(const std::vector<std::uint8_t>& bytes)
    {
        WriteBytes(dir.File(), bytes);
        return data.ReadResultFromFile();
    }

    std::size_t FilesInFolder() const
    {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()));
    }

    ScratchFolder dir;
    TestData data;
};

// The bytes the small storey must be written as.
Bytes SmallFloorBytes()
{
    Bytes b = FileHead(9, 1, 0);
    b.Count(1).Keys(4, 0, 0);
    b.Count(1).LineLoad(1.0, 12.5, 0.0, 0.0, 0.0);
    b.Count(1).LineLoad(11.0, 0.0, 2.5, 150.0, 900.0);
    b.Count(0).Count(0).Count(0).Count(0);
    b.F64(3.0).F64(-1.0).Zeros(5, 5);
    b.Count(0); // walls
    b.Count(1).Keys(8, 3, 0);
    b.Count(0).Count(0).Count(1).PtLoad({-45.0, 0, 0, 0, 0, 0}).Count(0).Count(0).Count(0);
    b.Zeros(5, 5);
    b.Count(1).Shear(0, {1, 2, 3, 4, 5, 6, 7, 8});
    FloorTailAndFileTail(b);
    return b;
}

TEST_F(PlunorFile, EmptySetIsWrittenAs532BytesAndReadsBackLoaded)
{
    data.GetFloorLoad().SetIDIndex(7, 2, 0);
    ASSERT_EQ(data.SaveResultToFile(), 1);

    Bytes expected = FileHead(7, 2, 0);
    expected.Count(0).Count(0).Count(0).Count(0);
    FloorTailAndFileTail(expected);
    ASSERT_EQ(expected.data.size(), 532u);
    EXPECT_EQ(ReadBytes(dir.File()), expected.data);
    EXPECT_EQ(FilesInFolder(), 1u) << "no temporary file is left behind";

    TestData back;
    back.SetProjPath(dir.Folder().c_str(), L"测试工程");
    ASSERT_EQ(back.ReadResultFromFile(), 1);
    EXPECT_EQ(back.IsDataLoaded(), 1);
    EXPECT_EQ(back.GetFloorLoad(), data.GetFloorLoad());
    EXPECT_EQ(back.GetFloorLoad().GetID(), 7);
    EXPECT_EQ(back.GetFloorLoad().GetIndex(), 2);
    EXPECT_EQ(back.GetFloorLoad().GetTowerID(), 0);
    EXPECT_EQ(PlunorData::GetFileVersion(), qtDKVersion(1, 0, 0, 0, 0));
}

TEST_F(PlunorFile, OneRecordOfEachKindIsWrittenFieldForField)
{
    data.SetFloorLoad(MakeSmallFloor());
    ASSERT_EQ(data.SaveResultToFile(), 1);
    EXPECT_EQ(ReadBytes(dir.File()), SmallFloorBytes().data);
}

TEST_F(PlunorFile, FullSetRoundTripsWithTheStoreyListReadInPlace)
{
    const PlunorFloor rich = MakeRichFloor();
    data.SetFloorLoad(rich);
    data.SetFloorList({MakeSmallFloor(), rich});
    ASSERT_EQ(data.SaveResultToFile(), 1);

    // The host hands folders over with backslashes.
    TestData back;
    back.SetFloorList(std::vector<PlunorFloor>(2));
    back.SetProjPath(dir.FolderWithBackslashes().c_str(), L"测试工程");
    ASSERT_EQ(back.ReadResultFromFile(), 1);
    EXPECT_EQ(back.GetFloorLoad(), rich);
    ASSERT_EQ(back.GetFloorList().size(), 2u);
    EXPECT_EQ(back.GetFloorList()[0], MakeSmallFloor());
    EXPECT_EQ(back.GetFloorList()[1], rich);
    for (int c = 1; c <= 6; ++c)
    {
        EXPECT_EQ(back.GetFloorLoad().BeamLoads()[2].GetLoad(c), rich.BeamLoads()[2].GetLoad(c));
        EXPECT_EQ(back.GetFloorLoad().NodeLoads()[3].GetLoad(c), rich.NodeLoads()[3].GetLoad(c));
    }
}

TEST_F(PlunorFile, StoreyListCountMustEqualTheStoreysAlreadyHeld)
{
    Bytes b;
    b.Version().Count(1);
    b.Keys(1, 0, 0).Count(0).Count(0).Count(0).Count(0).Zeros(20, 20); // one storey record
    b.Keys(5, 4, 0).Count(0).Count(0).Count(0).Count(0);
    FloorTailAndFileTail(b);

    const Snapshot before(data);
    EXPECT_EQ(ReadFileMadeOf(b.data), 0);
    EXPECT_EQ(data.IsDataLoaded(), 0);
    EXPECT_TRUE(Snapshot(data) == before);

    data.SetFloorList(std::vector<PlunorFloor>(1));
    ASSERT_EQ(data.ReadResultFromFile(), 1);
    EXPECT_EQ(data.GetFloorList()[0].GetID(), 1);
    EXPECT_EQ(data.GetFloorLoad().GetIndex(), 4);
}

// A file with one beam (and optionally one node) whose case lists the
// caller writes.
Bytes FileWithMembers(const std::function<void(Bytes&)>& beamCases,
                      const std::function<void(Bytes&)>& nodeCases = nullptr)
{
    Bytes b = FileHead();
    b.Count(1).Keys(1, 0, 0);
    beamCases(b);
    b.F64(0.0).F64(0.0).Zeros(5, 5);
    b.Count(0);
    if (nodeCases)
    {
        b.Count(1).Keys(2, 0, 0);
        nodeCases(b);
        b.Zeros(5, 5);
    }
    else
    {
        b.Count(0);
    }
    b.Count(0);
    FloorTailAndFileTail(b);
    return b;
}

std::function<void(Bytes&)> LineLoadsInCaseOne(int count, int written)
{
    return [=](Bytes& b) {
        b.Count(count);
        for (int i = 0; i < written; ++i)
            b.LineLoad(1.0, i, 0, 0, 0);
        for (int c = 2; c <= 6; ++c)
            b.Count(0);
    };
}

std::function<void(Bytes&)> PointLoadsInCaseSix(int count, int written)
{
    return [=](Bytes& b) {
        for (int c = 1; c <= 5; ++c)
            b.Count(0);
        b.Count(count);
        for (int i = 0; i < written; ++i)
            b.PtLoad({double(i), 0, 0, 0, 0, 0});
    };
}

std::function<void(Bytes&)> OneRawLoadInCaseOne(int width, int values, double value = 1.0)
{
    return [=](Bytes& b) {
        b.Count(1).Count(width);
        for (int i = 0; i < values; ++i)
            b.F64(value + i);
        for (int c = 2; c <= 6; ++c)
            b.Count(0);
    };
}

struct LimitRow
{
    const char* what;
    std::function<Bytes()> file;
    int expected;
};

TEST_F(PlunorFile, ReaderLimitsAtAndOver)
{
    const auto noBeamCases = [](Bytes& b) {
        for (int c = 1; c <= 6; ++c)
            b.Count(0);
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<LimitRow> rows = {
        {"1,000 line loads in a case", [] { return FileWithMembers(LineLoadsInCaseOne(1000, 1000)); }, 1},
        {"1,001 line loads in a case", [] { return FileWithMembers(LineLoadsInCaseOne(1001, 1001)); }, 0},
        {"negative case count", [] { return FileWithMembers(LineLoadsInCaseOne(-1, 0)); }, 0},
        {"case count beyond the file", [] { return FileWithMembers(LineLoadsInCaseOne(900, 0)); }, 0},
        {"1,000 point loads in a case",
         [&] { return FileWithMembers(noBeamCases, PointLoadsInCaseSix(1000, 1000)); }, 1},
        {"1,001 point loads in a case",
         [&] { return FileWithMembers(noBeamCases, PointLoadsInCaseSix(1001, 1001)); }, 0},
        {"line load of width 5", [] { return FileWithMembers(OneRawLoadInCaseOne(5, 5)); }, 1},
        {"line load of width 3", [] { return FileWithMembers(OneRawLoadInCaseOne(3, 3)); }, 1},
        {"line load of width 0", [] { return FileWithMembers(OneRawLoadInCaseOne(0, 0)); }, 1},
        {"line load of width 6", [] { return FileWithMembers(OneRawLoadInCaseOne(6, 6)); }, 0},
        {"line load of width -1", [] { return FileWithMembers(OneRawLoadInCaseOne(-1, 0)); }, 0},
        {"line load holding NaN", [&] { return FileWithMembers(OneRawLoadInCaseOne(5, 5, nan)); }, 0},
        {"point load of width 7",
         [&] {
             return FileWithMembers(noBeamCases, [](Bytes& b) {
                 b.Count(1).Count(7).Zeros(0, 7);
                 for (int c = 2; c <= 6; ++c)
                     b.Count(0);
             });
         },
         0},
        {"beam list over 10,000,000",
         [] {
             Bytes b = FileHead();
             b.Count(10000001);
             return b;
         },
         0},
        {"beam list of 10,000,000 in a short file",
         [] {
             Bytes b = FileHead();
             b.Count(10000000).EmptyBeam(1, 0, 0);
             FloorTailAndFileTail(b);
             return b;
         },
         0},
        {"storey list over 10,000,000",
         [] {
             Bytes b;
             b.Version().Count(10000001);
             return b;
         },
         0},
        {"shear count beyond the file",
         [] {
             Bytes b = FileHead();
             b.Count(0).Count(0).Count(0).Count(3).Shear(0, {1, 2, 3, 4, 5, 6, 7, 8});
             FloorTailAndFileTail(b);
             return b;
         },
         0},
        {"infinite shear",
         [&] {
             Bytes b = FileHead();
             b.Count(0).Count(0).Count(0).Count(1).Shear(0, {1, 2, 3, inf, 5, 6, 7, 8});
             FloorTailAndFileTail(b);
             return b;
         },
         0},
        {"infinite axial force",
         [] {
             Bytes b = FileHead();
             b.Count(1).EmptyBeam(1, 0, 0, 1.0, std::numeric_limits<double>::infinity());
             b.Count(0).Count(0).Count(0);
             FloorTailAndFileTail(b);
             return b;
         },
         0},
        {"one byte after the data",
         [] {
             Bytes b = SmallFloorBytes();
             b.data.push_back(0);
             return b;
         },
         0},
    };

    // A loaded set that a refused file must leave alone.
    data.SetFloorLoad(MakeSmallFloor());
    data.SetDataLoaded(1);
    for (const LimitRow& row : rows)
    {
        TestData probe(data);
        WriteBytes(dir.File(), row.file().data);
        const Snapshot before(probe);
        EXPECT_EQ(probe.ReadResultFromFile(), row.expected) << row.what;
        if (row.expected == 0)
        {
            EXPECT_TRUE(Snapshot(probe) == before) << row.what;
        }
    }
}

TEST_F(PlunorFile, ShortLoadRecordFillsItsFirstComponents)
{
    ASSERT_EQ(ReadFileMadeOf(FileWithMembers(OneRawLoadInCaseOne(3, 3, 7.0)).data), 1);
    const auto& loads = data.GetFloorLoad().BeamLoads().at(0).GetLoad(1);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0], qtLineLoad(7.0, 8.0, 9.0, 0.0, 0.0));
}

class PlunorDamagedFile : public PlunorFile
{
protected:
    void SetUp() override
    {
        PlunorFile::SetUp();
        // Leave a different, loaded data set from a file of another version,
        // which every failed read must leave exactly as it is.
        Bytes earlier;
        earlier.I32(3).I32(1).I32(4).I32(1).I32(5).Count(0);
        earlier.Keys(77, 5, 0).Count(0).Count(0).Count(1).EmptyNode(3, 3, 0).Count(0);
        FloorTailAndFileTail(earlier);
        ASSERT_EQ(ReadFileMadeOf(earlier.data), 1);
        ASSERT_EQ(PlunorData::GetFileVersion(), qtDKVersion(3, 1, 4, 1, 5));
        good = SmallFloorBytes();
    }
    Bytes good;
};

TEST_F(PlunorDamagedFile, EveryTruncationFailsAndLeavesTheSetAsItWas)
{
    const Snapshot before(data);
    for (std::size_t len = 0; len < good.data.size(); ++len)
    {
        const std::vector<std::uint8_t> prefix(good.data.begin(),
                                               good.data.begin() + static_cast<std::ptrdiff_t>(len));
        ASSERT_EQ(ReadFileMadeOf(prefix), 0) << "prefix of " << len << " bytes";
        ASSERT_TRUE(Snapshot(data) == before) << "prefix of " << len << " bytes";
    }
    ASSERT_EQ(ReadFileMadeOf(good.data), 1);
    EXPECT_EQ(data.GetFloorLoad(), MakeSmallFloor());
}

TEST_F(PlunorDamagedFile, BrokenCountsAlwaysFail)
{
    const Snapshot before(data);
    ASSERT_FALSE(good.countOffsets.empty());
    for (std::size_t at : good.countOffsets)
    {
        std::vector<std::uint8_t> bad = good.data;
        bad[at + 3] ^= 0x80; // negative, or far too large
        ASSERT_EQ(ReadFileMadeOf(bad), 0) << "count at byte " << at;
        ASSERT_TRUE(Snapshot(data) == before) << "count at byte " << at;
    }
}

TEST_F(PlunorDamagedFile, RandomByteFlipsFailCleanlyOrReadConsistently)
{
    const TestData earlier(data);
    std::mt19937 rng(20110101u);
    std::uniform_int_distribution<std::size_t> pos(0, good.data.size() - 1);
    std::uniform_int_distribution<int> mask(1, 255);
    int failed = 0, read = 0;
    for (int i = 0; i < 600; ++i)
    {
        std::vector<std::uint8_t> bad = good.data;
        const std::size_t at = pos(rng);
        bad[at] = static_cast<std::uint8_t>(bad[at] ^ mask(rng));
        const Snapshot before(data);
        if (ReadFileMadeOf(bad) == 0)
        {
            ++failed;
            ASSERT_TRUE(Snapshot(data) == before) << "flip at byte " << at;
            continue;
        }
        // A flip inside a value or a reserved field cannot be detected; the
        // set read must then be complete and write back to a file that
        // reads as the same set.
        ++read;
        ASSERT_EQ(data.IsDataLoaded(), 1);
        ASSERT_EQ(data.SaveResultToFile(), 1);
        TestData again;
        again.SetProjPath(dir.Folder().c_str(), L"");
        ASSERT_EQ(again.ReadResultFromFile(), 1) << "flip at byte " << at;
        ASSERT_EQ(again.GetFloorLoad(), data.GetFloorLoad()) << "flip at byte " << at;
        data = earlier;
    }
    EXPECT_GT(failed, 0);
    EXPECT_GT(read, 0);
}

TEST_F(PlunorFile, MissingEmptyOrFolderFileFails)
{
    data.SetFloorLoad(MakeSmallFloor());
    const Snapshot before(data);
    EXPECT_EQ(data.ReadResultFromFile(), 0); // no file
    EXPECT_EQ(ReadFileMadeOf({}), 0);         // empty file
    fs::remove(dir.File());
    fs::create_directory(dir.File());
    EXPECT_EQ(data.ReadResultFromFile(), 0); // a folder of that name
    EXPECT_TRUE(Snapshot(data) == before);
}

// A failed save leaves the previous file as it was, bytes and mode, under
// its own name (nothing moved aside to "DKLoad.dat.old") and no temporary
// file: the frame design keeps the last loads that were saved whole. Each
// way of failing, from a fresh previous file.
TEST_F(PlunorFile, FailedSaveLeavesThePreviousFileAsItWas)
{
    const fs::path old = dir.Path() / "DKLoad.dat.old";
    const fs::path temp = dir.Path() / "DKLoad.dat.tmp";
    constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

    PlunorFloor tooMany = MakeSmallFloor();
    {
        std::vector<PlunorBeam> beams = tooMany.BeamLoads();
        beams[0].SetLoad(3, std::vector<qtLineLoad>(1001, qtLineLoad(1.0, 1.0)));
        tooMany.SetBeamLoad(beams);
    }
    PlunorFloor notANumber = MakeSmallFloor();
    {
        std::vector<PlunorNode> nodes = notANumber.NodeLoads();
        nodes[0].AddLoad(1, 2, std::nan(""));
        notANumber.SetNodeLoad(nodes);
    }
    struct Case
    {
        const char* what;
        std::function<int()> failingSave;
    };
    const std::vector<Case> cases = {
        {"the temporary file cannot be made",
         [&] {
             data.SetFloorLoad(MakeRichFloor());
             fs::create_directory(temp);
             return data.SaveResultToFile();
         }},
        {"a list over its limit",
         [&] {
             data.SetFloorLoad(tooMany);
             return data.SaveResultToFile();
         }},
        {"a number that is not finite",
         [&] {
             data.SetFloorLoad(notANumber);
             return data.SaveResultToFile();
         }},
        {"the file is read-only",
         [&] {
             data.SetFloorLoad(MakeRichFloor());
             fs::permissions(dir.File(), kReadOnly);
             return data.SaveResultToFile();
         }},
        {"the write fails part-way",
         [&] {
             data.SetFloorLoad(MakeRichFloor());
             const testsupport::FileSizeLimit limit(64);
             return limit.Set() ? data.SaveResultToFile() : -1;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove(temp);
        data.SetFloorLoad(MakeSmallFloor());
        ASSERT_EQ(data.SaveResultToFile(), 1);
        const std::vector<std::uint8_t> previous = ReadBytes(dir.File());
        const fs::perms mode = fs::status(dir.File()).permissions();

        const int saved = c.failingSave();
        const fs::perms modeAfter = fs::status(dir.File()).permissions();
        fs::permissions(dir.File(), fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(saved, 0);
        EXPECT_EQ(ReadBytes(dir.File()), previous);
        EXPECT_EQ(modeAfter, c.what == std::string("the file is read-only") ? kReadOnly : mode);
        EXPECT_FALSE(fs::exists(old));
        EXPECT_FALSE(fs::is_regular_file(temp));

        // A reader still finds the previous loads.
        TestData reader;
        reader.SetProjPath(dir.Folder().c_str(), L"测试工程");
        EXPECT_EQ(reader.ReadResultFromFile(), 1);
        EXPECT_TRUE(reader.GetFloorLoad() == MakeSmallFloor());
    }
    fs::remove(temp);

    // The next good save replaces the file.
    data.SetFloorLoad(MakeRichFloor());
    EXPECT_EQ(data.SaveResultToFile(), 1);
    TestData reader;
    reader.SetProjPath(dir.Folder().c_str(), L"测试工程");
    ASSERT_EQ(reader.ReadResultFromFile(), 1);
    EXPECT_TRUE(reader.GetFloorLoad() == MakeRichFloor());
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(PlunorFile, SaveOverAFolderFailsAndLeavesNoTemporaryFile)
{
    fs::create_directory(dir.File());
    EXPECT_EQ(data.SaveResultToFile(), 0);
    EXPECT_TRUE(fs::is_directory(dir.File()));
    EXPECT_FALSE(fs::exists(dir.Path() / "DKLoad.dat.tmp"));
}

TEST_F(PlunorFile, WithoutAFolderTheFileIsInTheCurrentFolder)
{
    // Storing the folder made it the current folder.
    EXPECT_TRUE(fs::equivalent(fs::current_path(), dir.Path()));
    data.ClearData();
    EXPECT_EQ(std::wstring(data.GetFilePathName().GetString()), L"DKLoad.dat");
    data.GetFloorLoad().SetIDIndex(3, 0, 0);
    ASSERT_EQ(data.SaveResultToFile(), 1);
    EXPECT_TRUE(fs::exists(dir.File()));

    TestData back;
    ASSERT_EQ(back.ReadResultFromFile(), 1);
    EXPECT_EQ(back.GetFloorLoad().GetID(), 3);
}
} // namespace
