// The PDF of the result drawings that cannot be made: the message box names
// the cause (another program holding the file, a read-only file, a folder in
// its place, a folder that cannot be written), the drawings are still
// written, an existing PDF is kept byte for byte and the command fails.
#include "FileSizeLimit.h"
#include "OtherUser.h"
#include "TolvekFixture.h"

#include <goxCmdMng/CommandFunc.h>
#include <goxCmdMng/standin.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using tolvektest::MessageBoxes;
using tolvektest::TolvekHost;
namespace fs = std::filesystem;

const wchar_t* const kPdfBusy = L"PDF文件正被其他程序占用，无法打印！";

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// SVG drawings saved since `from`.
size_t SavedDrawings(size_t from) {
    const auto calls = cmdmng::OutputCalls();
    size_t n = 0;
    for (size_t i = from; i < calls.size(); ++i)
        if (calls[i].rfind(L"SaveAs(", 0) == 0)
            ++n;
    return n;
}

// Runs SaveDWYFiles with the default drawings and the PDF ticked; the
// message boxes it showed.
class PdfFailures : public TolvekHost {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TolvekHost::SetUp());
        ASSERT_NO_FATAL_FAILURE(OpenExample("brick-residence"));
        EnterTab();
        ASSERT_TRUE(Run(L"CalcQT"));
        pdf = dir / "砌体计算结果.pdf";
        pdfWin = Project().GetProjectPath().GetString() + std::wstring(L"砌体计算结果.pdf");
    }
    std::vector<std::wstring> SaveWithPdf(bool& ok, size_t& drawings) {
        MessageBoxes boxes;
        AfxSetModalHook([](CDialog& dialog, UINT, int) {
            AfxClickDlgItem(dialog, 4043);
            return static_cast<int>(IDOK);
        });
        const size_t from = cmdmng::OutputCalls().size();
        ok = Run(L"SaveDWYFiles");
        drawings = SavedDrawings(from);
        // The renderer never began on the file.
        const auto calls = cmdmng::OutputCalls();
        EXPECT_EQ(std::count(calls.begin() + static_cast<long>(from), calls.end(), L"BeginRenderPDFFile(" + pdfWin + L")"), 0);
        return boxes.texts;
    }
    fs::path pdf;
    std::wstring pdfWin;
};

TEST_F(PdfFailures, AReadOnlyPdfIsKeptAndSaidToBeReadOnly) {
    std::ofstream(pdf, std::ios::binary) << "%PDF-1.4 the previous run";
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(pdf, readOnly);
    bool ok = true;
    size_t drawings = 0;
    const auto texts = SaveWithPdf(ok, drawings);
    EXPECT_FALSE(ok);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"PDF文件为只读文件，无法打印：" + pdfWin}));
    EXPECT_GT(drawings, 0u);  // the drawings are still written
    EXPECT_EQ(ReadText(pdf), "%PDF-1.4 the previous run");
    EXPECT_EQ(fs::status(pdf).permissions() & fs::perms::all, readOnly);
    fs::permissions(pdf, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(PdfFailures, AFolderInThePlaceOfThePdfIsSaid) {
    fs::create_directories(pdf / "inner");
    bool ok = true;
    size_t drawings = 0;
    const auto texts = SaveWithPdf(ok, drawings);
    EXPECT_FALSE(ok);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"PDF文件位置已有同名文件夹，无法打印：" + pdfWin}));
    EXPECT_GT(drawings, 0u);
    EXPECT_TRUE(fs::is_directory(pdf / "inner"));
}

// A folder that refuses the writer (under the super-user the case works as
// nobody meanwhile, testsupport::RefusingFolder).
TEST_F(PdfFailures, AFolderThatCannotBeWrittenIsSaidNotToBeInUse) {
    testsupport::RefusingFolder refusing(dir.Path());
    ASSERT_TRUE(refusing.Active()) << refusing.error;
    bool ok = true;
    size_t drawings = 0;
    const auto texts = SaveWithPdf(ok, drawings);
    refusing.Restore();
    EXPECT_FALSE(ok);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"项目文件夹不可写入（拒绝访问），PDF文件无法创建，无法打印：" + pdfWin}));
    EXPECT_FALSE(fs::exists(pdf));
}

// A disk that fills up while the document is written: the command fails
// saying the PDF was not written, and the PDF of the previous run keeps its
// bytes (it was emptied when the file was tried for writing, and removed
// after the failure).
TEST_F(PdfFailures, ADiskThatFillsUpKeepsThePreviousPdf) {
    const std::string previous = "%PDF-1.4 the previous run";
    std::ofstream(pdf, std::ios::binary) << previous;
    AfxSetModalHook([](CDialog& dialog, UINT, int) {
        AfxClickDlgItem(dialog, 4043);
        return static_cast<int>(IDOK);
    });
    const size_t from = cmdmng::OutputCalls().size();
    bool ok = true;
    {
        // Room for the drawings' SVG files, not for the document of pages.
        const testsupport::FileSizeLimit limit(48 * 1024);
        ASSERT_TRUE(limit.Set());
        ok = Run(L"SaveDWYFiles");
    }
    EXPECT_FALSE(ok);
    EXPECT_GT(SavedDrawings(from), 0u);
    EXPECT_TRUE(Printed(L"PDF文件未能写出：" + pdfWin));
    EXPECT_EQ(ReadText(pdf), previous);
}

// A real sharing conflict keeps its message.
TEST_F(PdfFailures, APdfHeldByAnotherProgramIsSaidToBeInUse) {
    HANDLE held = CreateFileW(pdfWin.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    bool ok = true;
    size_t drawings = 0;
    const auto texts = SaveWithPdf(ok, drawings);
    EXPECT_TRUE(CloseHandle(held));
    EXPECT_FALSE(ok);
    EXPECT_EQ(texts, (std::vector<std::wstring>{kPdfBusy}));
    EXPECT_GT(drawings, 0u);
}

}  // namespace
