// A drawing written on a disk that fills up part-way (here a file-size limit:
// a write past it fails with EFBIG, as one fails with ENOSPC on a full disk)
// is never taken for written: every writer fails naming the file and the
// cause, the drawing of that name written before keeps its bytes, and no
// temporary is left beside it. The one-page PDF used to trust the PDF
// library's status and renamed a cut (or empty) file over the old drawing.

#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "Fixture.h"
#include "TempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::ReadByteString;

const char kOld[] = "the previous drawing";


class FullDiskDrawings : public CmdMngTest {
protected:
    void SetUp() override
    {
        CmdMngTest::SetUp();
        // Text in the CJK font and some lines: a PDF of a few tens of KiB
        // with the font embedded.
        for (int i = 0; i < 40; ++i) {
            qoiText t;
            t.SetTextString((L"墙" + std::to_wstring(i) + L" 抗震验算").c_str());
            t.SetHeight(100.0);
            t.SetPosition(gePoint2d(0.0, 150.0 * i));
            ASSERT_EQ(GraphicFunc::AddText(t, nullptr), 0);
            ASSERT_EQ(GraphicFunc::AddLine2d(gePoint2d(0.0, 150.0 * i), gePoint2d(3000.0, 150.0 * i + 50.0), nullptr), 0);
        }
    }
    testsupport::TempDir dir;
};

// One writer: writes `file` and tells whether it reported success.
struct Writer {
    const char* name;
    const char* file;
    std::function<bool(const testsupport::TempDir&, const fs::path&, std::string*)> write;
};

const Writer kWriters[] = {
    {"svg", "ZH1.svg", [](const auto&, const fs::path& p, std::string* e) { return cmdmng::WriteDrawing(p, e); }},
    {"dxf", "ZH1.dxf", [](const auto&, const fs::path& p, std::string* e) { return cmdmng::WriteDrawing(p, e); }},
    {"one-page pdf", "ZH1.pdf", [](const auto&, const fs::path& p, std::string* e) { return cmdmng::WriteDrawing(p, e); }},
    {"host's svg save", "ZH1.svg",
     [](const auto& d, const fs::path&, std::string*) { return GraphicFunc::SaveAs(d.WinPath("ZH1").c_str(), L"") == 0; }},
    {"document of pages", "ZH1.pdf",
     [](const auto& d, const fs::path&, std::string*) {
         if (CommandFunc::BeginRenderPDFFile(d.WinPath("ZH1.pdf").c_str()) != 0)
             return false;
         bool ok = true;
         for (int page = 0; page < 2; ++page)
             ok = CommandFunc::BeginPDFPage() == 0 && CommandFunc::RenderPDF(nullptr) == 0 &&
                  CommandFunc::EndPDFPage() == 0 && ok;
         return CommandFunc::EndRenderPDFFile() == 0 && ok;
     }},
};

}  // namespace

TEST_F(FullDiskDrawings, AWriteCutShortFailsAndKeepsTheOldDrawing)
{
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        const fs::path target = dir / w.file;
        // The whole file, written with room enough.
        std::string error;
        ASSERT_TRUE(w.write(dir, target, &error)) << error;
        const uintmax_t whole = fs::file_size(target);
        ASSERT_GT(whole, 4096u);
        // No room at all, a few bytes, the first buffer, all but the end.
        for (const uintmax_t room : {uintmax_t{0}, uintmax_t{100}, uintmax_t{4096}, whole / 2, whole - 1}) {
            SCOPED_TRACE(room);
            std::ofstream(target, std::ios::binary | std::ios::trunc) << kOld;
            error.clear();
            bool ok = true;
            {
                const testsupport::FileSizeLimit limit(room);
                ASSERT_TRUE(limit.Set());
                ok = w.write(dir, target, &error);
            }
            EXPECT_FALSE(ok);
            EXPECT_TRUE(ReadByteString(target) == kOld) << fs::file_size(target) << " bytes";
            EXPECT_EQ(testsupport::FolderNames(dir.Path()), std::vector<std::string>{w.file});
            if (error.empty())
                continue;  // the host's save says nothing but -1
            EXPECT_EQ(error, "cannot write " + target.string() + ": File too large");
        }
        fs::remove(target);
    }
}
