// Member information from the display bar: the wall level radio buttons and
// the 构件信息 button run the member picks, each writing "qtMemInf.out" and
// opening it with the shell.
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/qoiSelection.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtHighlightSel.h>
#include <kivelt/qtSmallWall.h>
#include <win/standin.h>
#include <windows.h>

#include "TolvekFixture.h"

#include <fstream>
#include <iterator>

namespace {

using tolvektest::TolvekHost;

// The drawn entities naming small walls, one per wall, in drawing order.
std::vector<std::pair<qoiObjectID, int>> SmallWallEntities() {
    qoiSelection walls{qocCompareXData(KiveltFun::GetQTXDataDictName(), 0, L"==", 8)};
    GraphicFunc::FilterEntities(walls);
    std::vector<std::pair<qoiObjectID, int>> out;
    for (qoiObjectID e : walls.Entities()) {
        qoiXData::Int set;
        GraphicFunc::GetXDatasetAt(e, KiveltFun::GetQTXDataDictName(), &set);
        const bool seen = std::any_of(out.begin(), out.end(), [&](const auto& p) { return p.second == set[2]; });
        if (!seen)
            out.emplace_back(e, set[2]);
    }
    return out;
}

TEST_F(TolvekHost, MemberInformationOfTheDisplayBarKeepsTheLastPickedWall) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    ASSERT_TRUE(Run(L"ShowShear"));
    CDlgShowPara* bar = MenuManager().GetShowParaDlg();
    ASSERT_NE(bar, nullptr);
    const auto walls = SmallWallEntities();
    ASSERT_GE(walls.size(), 2u);
    qtFloor* storey = Global().GetCurrentFloor();
    ASSERT_NE(storey, nullptr);
    qtSmallWall* second = storey->GetSmallWall(walls[1].second);
    ASSERT_NE(second, nullptr);

    // Big walls, then small walls: the level follows the radio buttons.
    ASSERT_TRUE(AfxClickDlgItem(*bar, CDlgShowPara::IDC_BIG_WALL));
    EXPECT_EQ(qtHighlightSel::GetMemSelType(), 4);
    ASSERT_TRUE(AfxClickDlgItem(*bar, CDlgShowPara::IDC_SMALL_WALL));
    EXPECT_EQ(qtHighlightSel::GetMemSelType(), 8);

    for (int i = 0; i < 2; ++i) {
        cmdmng::Pick p;
        p.entities = qoiObjectIDVector{walls[static_cast<size_t>(i)].first};
        console.PushPick(std::move(p));
    }
    winClearShellCalls();
    const int tabBefore = CommandFunc::IsEnableChangeSelectMethodbyTab();
    ASSERT_TRUE(AfxClickDlgItem(*bar, CDlgShowPara::IDC_MEMBER_INFO));
    EXPECT_EQ(CommandFunc::IsEnableChangeSelectMethodbyTab(), tabBefore);
    EXPECT_FALSE(PrintedPart(L"功能尚未提供"));

    const std::wstring file = std::wstring(Project().GetProjectPath().GetString()) + L"qtMemInf.out";
    const auto calls = winShellCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].operation, L"open");
    EXPECT_EQ(calls[1].file, file);
    // The file: the second wall's detail lines, in GBK with CR LF.
    CStringArray lines;
    second->OutputMemDetail(lines);
    std::wstring expected;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        for (wchar_t c : std::wstring(lines[i].GetString())) {
            if (c == L'\n')
                expected += L'\r';
            expected += c;
        }
    std::ifstream in(win::ToFsPath(file.c_str()), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(win::FromAnsi(bytes, 936), expected);
    EXPECT_NE(bytes.find("\r\n"), std::string::npos);
}

}  // namespace
