// A read-only drawing file (SVG, DXF, PDF) is never replaced by the writers:
// the save fails naming the file, which keeps its bytes and its mode, and no
// temporary is left beside it.

#include "FileBytes.h"
#include "Fixture.h"
#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::ReadByteString;

// Counts only the direct children of the folder, hidden names included, so a leftover temporary
// raises the result.
size_t Entries(const fs::path& dir)
{
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++n;
    return n;
}

// Mode 0444. ExpectKept compares against it exactly, so a write bit gained during a save fails the
// test too.
constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

class ReadOnlyDrawings : public CmdMngTest {
protected:
    void SetUp() override
    {
        CmdMngTest::SetUp();
        qoiText t;
        t.SetTextString(L"ZH");
        t.SetHeight(100.0);
        t.SetPosition(gePoint2d(0.0, 0.0));
        // A fatal failure in SetUp keeps the test body from running, so the saves always have one
        // text to write.
        ASSERT_EQ(GraphicFunc::AddText(t, nullptr), 0);
    }
    // A read-only file `name` holding "kept" in the folder.
    fs::path ReadOnlyFile(const std::string& name)
    {
        const fs::path p = dir / name;
        // The unnamed stream closes at the end of this statement, so the bytes are on file before
        // the mode changes.
        std::ofstream(p, std::ios::binary) << "kept";
        fs::permissions(p, kReadOnly);
        return p;
    }
    void ExpectKept(const fs::path& p)
    {
        EXPECT_EQ(ReadByteString(p), "kept") << p;
        // The mask drops the set-id and sticky bits, leaving the nine rwx bits to compare.
        EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, kReadOnly) << p;
    }
    testsupport::TempDir dir;
};

}  // namespace

TEST_F(ReadOnlyDrawings, TheHostSavesFailAndKeepTheFile)
{
    const fs::path svg = ReadOnlyFile("ZH1.svg");
    const fs::path dxf = ReadOnlyFile("ZH1.dxf");
    // The name has no extension: SaveAs adds .svg, and SaveDwg below turns .dwg into .dxf, so each
    // meets its read-only file.
    EXPECT_EQ(GraphicFunc::SaveAs(dir.WinPath("ZH1").c_str(), L""), -1);
    EXPECT_EQ(GraphicFunc::SaveDwg(dir.WinPath("ZH1.dwg").c_str()), -1);
    ExpectKept(svg);
    ExpectKept(dxf);
    EXPECT_EQ(Entries(dir.Path()), 2u);
}

TEST_F(ReadOnlyDrawings, WriteDrawingSaysTheFileIsReadOnly)
{
    for (const char* name : {"a.svg", "b.dxf", "c.pdf"}) {
        const fs::path p = ReadOnlyFile(name);
        std::string error;
        EXPECT_FALSE(cmdmng::WriteDrawing(p, &error)) << name;
        EXPECT_EQ(error, "cannot write " + p.string() + ": the file is read-only");
        ExpectKept(p);
    }
    // The folder is shared by the three rounds, each adding one file.
    EXPECT_EQ(Entries(dir.Path()), 3u);
}

TEST_F(ReadOnlyDrawings, APdfDocumentIsNotRenamedOntoAReadOnlyPdf)
{
    const fs::path pdf = ReadOnlyFile("a.pdf");
    // Beginning succeeds because the pages go to a file beside the target; only EndRenderPDFFile,
    // which would rename it, returns -1.
    ASSERT_EQ(CommandFunc::BeginRenderPDFFile(dir.WinPath("a.pdf").c_str()), 0);
    EXPECT_EQ(CommandFunc::BeginPDFPage(), 0);
    EXPECT_EQ(CommandFunc::RenderPDF(nullptr), 0);
    EXPECT_EQ(CommandFunc::EndPDFPage(), 0);
    EXPECT_EQ(CommandFunc::EndRenderPDFFile(), -1);
    ExpectKept(pdf);
    EXPECT_EQ(Entries(dir.Path()), 1u);
}
