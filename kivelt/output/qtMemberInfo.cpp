// The member information command: picks members on the result plan and
// shows the picked member's calculation detail in "qtMemInf.out".
#include <goxCmdMng/CommandFunc.h>
#include <windows.h>

#include <exception>

#include "kivelt/qtBigWall.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtHighlightSel.h"
#include "kivelt/qtLocPress.h"
#include "kivelt/qtMemberSel.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtSmallWall.h"
#include "kivelt/qtStdioFileEx.h"
#include "kivelt/qtWallGHB.h"
#include "qtReportText.h"

namespace {

constexpr int kBigWalls = 4;
// Drawing types, compared with the whole drawing-type word: a test drawing
// (flag bits set) is neither.
constexpr int kDrawGHB = 7;
constexpr int kDrawLocPress = 8;
constexpr int kShowNormal = 5;

const wchar_t* Prompt(int drawType, int level) {
    if (drawType == kDrawGHB)
        return L"请选择要输出高厚比结果的墙段：";
    if (drawType == kDrawLocPress)
        return level == kBigWalls ? L"请选择要输出的大片墙或局压点：" : L"请选择要输出的小片墙或局压点：";
    return level == kBigWalls ? L"请选择要输出的大片墙：" : L"请选择要输出的小片墙：";
}

// Writes the lines as a new text file in the report code page; false when
// the file cannot be created or written.
bool WriteMemberFile(const CString& path, const CStringArray& lines) {
    qtStdioFileEx file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive | CFile::typeText))
        return false;
    try {
        qtreport::WriteLines(file, lines);
        file.Close();
    } catch (const std::exception&) {
        file.Abort();
        return false;
    }
    return true;
}

}  // namespace

void qtGlobalData::ResetMemberSelType(int kind) { qtHighlightSel::SetMemSelType(kind); }

void qtGlobalData::OutputMemberInfo(int wallLevel) {
    const int level = wallLevel == kBigWalls ? kBigWalls : 8;
    qtHighlightSel::SetMemSelType(level);
    qtGlobalData* g = Global();
    if (!g)
        return;
    const int drawType = g->GetDrawFlag();
    const CString path = g->GetProject().GetProjectPath() + L"qtMemInf.out";
    const CString prompt = Prompt(drawType, level);
    for (;;) {
        qtPickedMember m;
        if (qtMemberSel::SelMember(m, prompt) < 0)
            return;
        qtBigWall* bigWall = m.bigWall;
        qtSmallWall* smallWall = m.smallWall;
        qtLocPress* point = m.locPress;
        qtWallGHB* record = m.wallGHB;
        CStringArray lines;
        // A member of a kind the drawing has no information of counts as
        // no member picked.
        if (drawType == kDrawGHB) {
            if (!record) {
                qtMemberSel::SayNoMemberPicked();
                continue;
            }
            record->OutputDetail(lines, 0);
        } else if (drawType == kDrawLocPress && point) {
            point->OutputDetail(lines, 0);
        } else if (level == 8 && smallWall) {
            smallWall->OutputMemDetail(lines);
        } else if (bigWall) {
            bigWall->OutputMemDetail(lines);
        } else {
            qtMemberSel::SayNoMemberPicked();
            continue;
        }
        if (!WriteMemberFile(path, lines)) {
            CString line;
            line.Format(L"无法创建构件信息文件%s，构件信息查询结束。", path.GetString());
            CommandFunc::RefPrint(line.GetString(), 1);
            return;
        }
        ShellExecuteW(nullptr, L"open", path.GetString(), nullptr, nullptr, kShowNormal);
    }
}
