// The result drawings through the module: the display commands, the storey
// list and the display bar redraw the plan by the drawing type; the command
// "SaveDWYFiles" saves the drawings ticked in its dialog storey by storey,
// optionally with exchange files and one PDF of the project, and shows the
// storey and drawing of before again.
#include <windows.h>

#include "Shell.h"
#include "TolvekFixture.h"

#include <fstream>
#include <iterator>

namespace {

using tolvektest::MessageBoxes;
using tolvektest::TolvekHost;

const wchar_t* const kNoResults = L"计算未顺利完成或计算结果文件读取失败，请重新计算。";
const wchar_t* const kPdfBusy = L"PDF文件正被其他程序占用，无法打印！";

// The storey captions of the drawing (picking kind 2), in order.
std::vector<std::wstring> CaptionTexts() {
    std::vector<std::wstring> out;
    for (const qoiEntity* e : cmdmng::DrawingEntities()) {
        const qoiXData::Int* set = e->XData().Find(L"qtXData");
        if (set && set->size() == 4 && (*set)[0] == 2 && e->Type() == qoiEntity::Kind::MText)
            out.push_back(static_cast<const qoiMText*>(e)->TextString());
    }
    return out;
}

// The names saved by SaveAs since `from`, without their folder.
std::vector<std::wstring> SavedNames(size_t from) {
    std::vector<std::wstring> out;
    const auto calls = cmdmng::OutputCalls();
    for (size_t i = from; i < calls.size(); ++i) {
        const std::wstring& c = calls[i];
        if (c.rfind(L"SaveAs(", 0) != 0)
            continue;
        const size_t slash = c.find_last_of(L'\\');
        out.push_back(c.substr(slash + 1, c.size() - slash - 2));
    }
    return out;
}

size_t CountCalls(size_t from, const std::wstring& call) {
    const auto calls = cmdmng::OutputCalls();
    return static_cast<size_t>(std::count(calls.begin() + static_cast<long>(from), calls.end(), call));
}

// The names the types give: one per storey below type 21, else one.
std::vector<std::wstring> NamesOf(const std::vector<std::wstring>& codes, int storeys) {
    std::vector<std::wstring> out;
    for (const std::wstring& code : codes) {
        if (code.rfind(L"ZLJ", 0) == 0 || code.rfind(L"ZQL", 0) == 0) {
            out.push_back(code);
            continue;
        }
        for (int i = 1; i <= storeys; ++i)
            out.push_back(code + std::to_wstring(i));
    }
    return out;
}

// ---------------------------------------------------------------- display

TEST_F(TolvekHost, DisplayCommandsTheStoreyListAndTheDisplayBarDrawTheResults) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    const int zooms = cmdmng::ZoomExtentsCount();
    console.Clear();
    ASSERT_TRUE(Run(L"ShowShear"));
    EXPECT_FALSE(PrintedPart(L"功能尚未提供"));
    EXPECT_EQ(CaptionTexts(), (std::vector<std::wstring>{L"第1层  墙剪力图（KN）"}));
    EXPECT_EQ(cmdmng::ZoomExtentsCount(), zooms + 1);

    // The user moves the storey list: that storey is drawn.
    int third = 2;
    ruvEntryPoint(kRuvEntryFloorComboChanged, &third);
    EXPECT_EQ(Global().GetCurrentFloorID(), 2);
    EXPECT_EQ(CaptionTexts(), (std::vector<std::wstring>{L"第3层  墙剪力图（KN）"}));

    // The display bar applies the wall numbers.
    CDlgShowPara* bar = MenuManager().GetShowParaDlg();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(AfxClickDlgItem(*bar, static_cast<int>(CDlgShowPara::DrawTypeButton(1))));
    ASSERT_TRUE(AfxClickDlgItem(*bar, CDlgShowPara::IDC_APPLY));
    EXPECT_EQ(Global().GetDrawFlag(), 1);
    EXPECT_EQ(CaptionTexts(), (std::vector<std::wstring>{L"第3层  墙编号图"}));
}

// ---------------------------------------------------------------- "SaveDWYFiles"

TEST_F(TolvekHost, SaveDrawingsWithTheDefaultsOfAMasonryBuildingAndShowTheDrawingOfBefore) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    ASSERT_FALSE(qtGlobalData::IsFrame());
    const int storeys = Global().GetFloorNum();
    int second = 1;
    ruvEntryPoint(kRuvEntryFloorComboChanged, &second);
    ASSERT_TRUE(Run(L"ShowShear"));

    UINT shown = 0;
    AfxSetModalHook([&shown](CDialog& dialog, UINT id, int) {
        shown = id;
        // Without a bottom frame its group and boxes are disabled; the
        // settings buttons wait for their boxes.
        for (int off : {4058, 4057, 4040, 4065, 4066}) {
            CWnd* item = dialog.GetDlgItem(off);
            EXPECT_TRUE(item && !item->IsWindowEnabled()) << off;
        }
        for (int on : {4054, 4055, 4056, 4037, 4035, 4036, 4057, 4040})
            EXPECT_EQ(dialog.IsDlgButtonChecked(on), BST_CHECKED) << on;
        for (int off : {4038, 4042, 4041, 4043})
            EXPECT_EQ(dialog.IsDlgButtonChecked(off), BST_UNCHECKED) << off;
        return static_cast<int>(IDOK);
    });
    const size_t from = cmdmng::OutputCalls().size();
    console.Clear();
    Run(L"SaveDWYFiles");
    EXPECT_EQ(shown, 4009u);
    EXPECT_EQ(SavedNames(from), NamesOf({L"ZH", L"ZV", L"ZC", L"ZN", L"ZG", L"ZJY"}, storeys));
    EXPECT_EQ(CountCalls(from, L"BeginPDFPage()"), 0u);
    const auto calls = cmdmng::OutputCalls();
    EXPECT_EQ(std::count_if(calls.begin() + static_cast<long>(from), calls.end(),
                            [](const std::wstring& c) { return c.rfind(L"SaveDwg(", 0) == 0; }),
              0);
    // The storey and drawing of before are shown again.
    EXPECT_EQ(Global().GetCurrentFloorID(), 1);
    EXPECT_EQ(Global().GetDrawFlag(), 4);
    EXPECT_EQ(CaptionTexts(), (std::vector<std::wstring>{L"第2层  墙剪力图（KN）"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "砌体计算结果.pdf"));
}

TEST_F(TolvekHost, SaveEveryDrawingOfABottomFrameBuildingWithExchangeFilesAndPdf) {
    OpenExample("bottom-frame");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    ASSERT_TRUE(qtGlobalData::IsFrame());
    const int storeys = Global().GetFloorNum();

    AfxSetModalHook([](CDialog& dialog, UINT, int) {
        for (int box : {4038, 4042, 4041, 4043})
            EXPECT_TRUE(AfxClickDlgItem(dialog, box)) << box;
        // The settings buttons follow their boxes and open the host's
        // settings.
        EXPECT_TRUE(AfxClickDlgItem(dialog, 4065));
        EXPECT_TRUE(AfxClickDlgItem(dialog, 4066));
        return static_cast<int>(IDOK);
    });
    const size_t from = cmdmng::OutputCalls().size();
    Run(L"SaveDWYFiles");
    EXPECT_EQ(CountCalls(from, L"SetDefaultDWGFilterIndexbyDlg()"), 1u);
    EXPECT_EQ(CountCalls(from, L"SetPDFParam()"), 1u);
    const std::vector<std::wstring> names =
        NamesOf({L"ZNo", L"ZL", L"ZH", L"ZV", L"ZC", L"ZN", L"ZG", L"ZJY", L"ZLJSX", L"ZLJSY", L"ZLJWS", L"ZLJWY",
                 L"ZQL1", L"ZQL2"},
                storeys);
    EXPECT_EQ(SavedNames(from), names);
    // Every drawing also as an exchange file, right after it.
    const auto calls = cmdmng::OutputCalls();
    for (size_t i = from; i < calls.size(); ++i)
        if (calls[i].rfind(L"SaveAs(", 0) == 0) {
            ASSERT_LT(i + 1, calls.size());
            EXPECT_EQ(calls[i + 1], L"SaveDwg(" + calls[i].substr(7, calls[i].size() - 8) + L".dwg)");
        }
    // The PDF of the project, begun before the first drawing, one page per
    // drawing; every drawing and its exchange file on disk.
    const std::wstring pdf = Project().GetProjectPath().GetString() + std::wstring(L"砌体计算结果.pdf");
    EXPECT_EQ(CountCalls(from, L"BeginRenderPDFFile(" + pdf + L")"), 1u);
    EXPECT_EQ(CountCalls(from, L"BeginPDFPage()"), names.size());
    EXPECT_EQ(CountCalls(from, L"EndRenderPDFFile()"), 1u);
    for (const std::wstring& name : names)
        for (const wchar_t* ext : {L".svg", L".dxf"}) {
            const std::filesystem::path file = dir.Path() / (name + ext);
            EXPECT_TRUE(std::filesystem::exists(file)) << file.string();
        }
    const auto file = dir / "砌体计算结果.pdf";
    ASSERT_TRUE(std::filesystem::exists(file));
    if (testsupport::OnPath("pdfinfo")) {
        EXPECT_NE(testsupport::Shell("pdfinfo '" + file.string() + "'")
                      .find("Pages:           " + std::to_string(names.size()) + "\n"),
                  std::string::npos);
    }
}

// The seismic check of storey 2 as the engineer sees it on paper: the plan,
// each small wall's ratio, the storey's load line and the caption; in the
// drawing file and in the PDF as text.
TEST_F(TolvekHost, TheSeismicDrawingOfAStoreyOnPaper) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    int second = 1;
    ruvEntryPoint(kRuvEntryFloorComboChanged, &second);
    ASSERT_TRUE(Run(L"ShowSeis"));
    const auto svg = dir / "ZH2.svg";
    const auto pdf = dir / "ZH2.pdf";
    std::string error;
    ASSERT_TRUE(cmdmng::WriteDrawing(svg, &error)) << error;
    ASSERT_TRUE(cmdmng::WriteDrawing(pdf, &error)) << error;

    std::ifstream in(svg);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(">第2层 抗震计算结果<"), std::string::npos);
    EXPECT_NE(text.find(">Ge="), std::string::npos);
    // One ratio per small wall that carries shear; the failing ones red.
    const qtFloor* storey = Global().GetFloor(1);
    ASSERT_NE(storey, nullptr);
    int ratios = 0;
    for (const qtSmallWall& w : *const_cast<qtFloor*>(storey)->GetSmallWallVector()) {
        if (w.GetShearV() <= 0.001 || w.GetMatType() == qtSmallWall::kConcreteMat)
            continue;
        CString r;
        r.Format(L"%0.2f", w.GetResistanceV() / w.GetShearV() / 1.3);
        const std::string ratio = win::ToAnsi(r.GetString(), CP_UTF8);
        EXPECT_NE(text.find(">" + ratio), std::string::npos) << ratio;
        ++ratios;
    }
    EXPECT_GT(ratios, 20);
    if (testsupport::OnPath("pdftotext")) {
        EXPECT_NE(testsupport::Shell("pdftotext '" + pdf.string() + "' -").find("抗震计算结果"), std::string::npos);
    }
}

TEST_F(TolvekHost, SaveDrawingsCancelledOrWithoutResultsDoesNothing) {
    OpenExample("brick-residence");
    EnterTab();
    int dialogs = 0;
    AfxSetModalHook([&dialogs](CDialog&, UINT, int) {
        ++dialogs;
        return static_cast<int>(IDCANCEL);
    });
    console.Clear();
    EXPECT_FALSE(Run(L"SaveDWYFiles"));
    EXPECT_TRUE(Asked(kNoResults));
    EXPECT_EQ(dialogs, 0);

    ASSERT_TRUE(Run(L"CalcQT"));
    ASSERT_TRUE(Run(L"ShowCompress"));
    const size_t from = cmdmng::OutputCalls().size();
    EXPECT_TRUE(Run(L"SaveDWYFiles"));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(cmdmng::OutputCalls().size(), from);
    EXPECT_EQ(Global().GetDrawFlag(), 5);
    EXPECT_EQ(Global().GetCurrentFloorID(), 0);
}

TEST_F(TolvekHost, APdfHeldByAnotherProgramIsSaidAndTheDrawingsAreStillWritten) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    ASSERT_TRUE(Run(L"ShowSeis"));
    const int storeys = Global().GetFloorNum();
    // Another program holds the PDF, sharing nothing.
    const std::wstring pdf = Project().GetProjectPath().GetString() + std::wstring(L"砌体计算结果.pdf");
    HANDLE held = CreateFileW(pdf.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    MessageBoxes boxes;
    AfxSetModalHook([](CDialog& dialog, UINT, int) {
        AfxClickDlgItem(dialog, 4043);
        return static_cast<int>(IDOK);
    });
    const size_t from = cmdmng::OutputCalls().size();
    EXPECT_FALSE(Run(L"SaveDWYFiles"));
    EXPECT_EQ(boxes.texts, (std::vector<std::wstring>{kPdfBusy}));
    EXPECT_EQ(SavedNames(from), NamesOf({L"ZH", L"ZV", L"ZC", L"ZN", L"ZG", L"ZJY"}, storeys));
    EXPECT_EQ(CountCalls(from, L"BeginPDFPage()"), 0u);
    EXPECT_EQ(CountCalls(from, L"BeginRenderPDFFile(" + pdf + L")"), 0u);
    // The other program's file is left to it.
    EXPECT_TRUE(std::filesystem::exists(dir / "砌体计算结果.pdf"));
    EXPECT_TRUE(CloseHandle(held));
    EXPECT_EQ(Global().GetDrawFlag(), 3);
    EXPECT_EQ(CaptionTexts().size(), 1u);
}

// OK with the PDF ticked but no drawing: nothing is written, the previous
// PDF stays as it was, and the command window says why.
TEST_F(TolvekHost, SaveDrawingsWithNoDrawingTickedKeepsThePreviousPdf) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    const auto file = dir / "砌体计算结果.pdf";
    std::ofstream(file, std::ios::binary) << "%PDF-1.4 the previous run";
    AfxSetModalHook([](CDialog& dialog, UINT, int) {
        // Untick every drawing ticked by default, tick the PDF.
        for (int box : {4035, 4036, 4037, 4038, 4042, 4054, 4055, 4056}) {
            if (dialog.IsDlgButtonChecked(box) == BST_CHECKED) {
                EXPECT_TRUE(AfxClickDlgItem(dialog, box)) << box;
            }
        }
        EXPECT_TRUE(AfxClickDlgItem(dialog, 4043));
        return static_cast<int>(IDOK);
    });
    console.Clear();
    const size_t from = cmdmng::OutputCalls().size();
    EXPECT_FALSE(Run(L"SaveDWYFiles"));
    EXPECT_TRUE(Printed(L"未选择要保存的结果图，未写出任何文件。"));
    EXPECT_FALSE(PrintedPart(L"PDF文件未能写出"));
    EXPECT_EQ(cmdmng::OutputCalls().size(), from);
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "%PDF-1.4 the previous run");
}

}  // namespace
