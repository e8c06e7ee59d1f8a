// The appraisal run of the whole building, its backup into the appraisal
// folder and the appraisal reports "QTTotalJD.out" and "QTDetailJD%d.out".
#include <goxCmdMng/CommandFunc.h>
#include <windows.h>

#include <vector>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtProcShow.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtStdioFileEx.h"
#include "kivelt/qtTower.h"
#include "kivelt/qtUserSet.h"
#include "qtReportText.h"

namespace {

bool Exists(const CString& path) {
    CFileFind find;
    return find.FindFile(path) != FALSE;
}

// Removes the files of a folder (the folder itself stays); 0 when one of
// them could not be removed.
int EmptyFolder(const CString& folder) {
    CFileFind find;
    BOOL more = find.FindFile(folder + L"*.*");
    int ok = 1;
    while (more) {
        more = find.FindNextFile();
        if (find.IsDots() || find.IsDirectory())
            continue;
        if (!DeleteFileW(find.GetFilePath()))
            ok = 0;
    }
    return ok;
}

// The folder exists and holds something.
bool HasEntries(const CString& folder) {
    CFileFind find;
    BOOL more = find.FindFile(folder + L"*.*");
    while (more) {
        more = find.FindNextFile();
        if (!find.IsDots())
            return true;
    }
    return false;
}

// An empty folder at `folder` (ending in a separator): an existing one is
// emptied. 0 when that fails.
int FreshFolder(const CString& folder) {
    if (Exists(folder))
        return EmptyFolder(folder);
    return CreateDirectoryW(folder.Left(folder.GetLength() - 1), nullptr) ? 1 : 0;
}

void PrintFailure(const wchar_t* format, const CString& path) {
    CString text;
    text.Format(format, path.GetString());
    CommandFunc::RefPrint(text, 1);
}

}  // namespace

void qtGlobalData::Jianding() {
    if (!m_project.IsJDJG())
        return;
    SetShowJD(1);
    // Each storey by the model type: the appraisal of the existing building
    // or the strengthening; the storeys of a bottom frame keep none.
    for (qtFloor& storey : m_vFloors)
        storey.Jianding();
}

// The names copied: the appraisal reports (no storey of a bottom frame) and
// the host's model files; then the result file as "JDJG.qt"; the user
// settings with the strengthening types are written as "qtUserSet.dat" from
// memory, as the run used them (the project folder need not hold the file).
// The copies go into "JDJG.new\" first; only when every existing source was
// copied does that folder take the place of "JDJG\", so the appraisal folder
// never holds files of two runs. An old folder that holds files is moved
// aside to "JDJG.old\" and emptied there (the empty folder stays). A source
// that does not exist is passed over.
int qtGlobalData::BackupJDResultFile() {
    if (!m_project.IsJDJG() || GetJDJGModelType() != -1)
        return 1;
    const CString from = m_project.GetProjectPath();
    if (from.IsEmpty())
        return 0;
    std::vector<CString> names;
    names.push_back(GetFileName(3, 0));
    for (const qtFloor* storey : GetMasonryFloors())
        names.push_back(GetFileName(4, storey->GetIndex() + 1));
    qtProject::GetHostModelFileNames(names);

    const CString folder = m_project.GetProjectJDPath();
    const CString base = folder.Left(folder.GetLength() - 1);
    const CString fresh = base + L".new\\";
    const CString aside = base + L".old\\";
    if (!FreshFolder(fresh)) {
        PrintFailure(L"无法建立文件夹%s，鉴定结果未备份。", fresh);
        return 0;
    }
    std::vector<std::pair<CString, CString>> copies;
    for (const CString& name : names)
        copies.emplace_back(from + name, fresh + name);
    copies.emplace_back(m_project.GetProResultFileName(), fresh + L"JDJG.qt");
    int ok = 1;
    for (const auto& [src, dst] : copies) {
        if (!Exists(src))
            continue;
        if (!CopyFileW(src, dst, FALSE)) {
            PrintFailure(L"无法复制文件%s，鉴定结果未备份。", src);
            ok = 0;
        }
    }
    // The user settings and strengthening types the run used, as held now.
    if (ok && !qtUserSet::SaveDataToFile(m_vSWallSets, m_vJGTypes, m_vColSets, m_vColBarGroups,
                                         fresh + qtUserSet::GetUserDataFileName())) {
        PrintFailure(L"无法写入文件%s，鉴定结果未备份。", fresh + qtUserSet::GetUserDataFileName());
        ok = 0;
    }
    if (!ok) {
        EmptyFolder(fresh);
        return 0;
    }
    // Swap the folders: the old run aside, the new one in place (an empty
    // appraisal folder, as the report step makes it, is simply replaced).
    const bool hadOld = HasEntries(folder);
    if (hadOld) {
        if (!FreshFolder(aside) || !MoveFileExW(base, aside.Left(aside.GetLength() - 1), MOVEFILE_REPLACE_EXISTING)) {
            PrintFailure(L"无法替换文件夹%s，鉴定结果未备份。", folder);
            EmptyFolder(fresh);
            return 0;
        }
    }
    if (!MoveFileExW(fresh.Left(fresh.GetLength() - 1), base, MOVEFILE_REPLACE_EXISTING)) {
        if (hadOld)
            MoveFileExW(aside.Left(aside.GetLength() - 1), base, 0);
        PrintFailure(L"无法替换文件夹%s，鉴定结果未备份。", folder);
        EmptyFolder(fresh);
        return 0;
    }
    if (hadOld)
        EmptyFolder(aside);
    return 1;
}

int qtGlobalData::OutputQTJianding() {
    if (!m_project.IsJDJG())
        return 1;
    KiveltFun::CreateJDJGPath();
    const int total = OutputQTTotalJD();
    const int detail = OutputQTDetailJD();
    return total && detail ? 1 : 0;
}

int qtGlobalData::OutputQTTotalJD() {
    if (!m_project.IsJDJG())
        return 1;
    return WriteBuildingReport(3);
}

int qtGlobalData::OutputQTDetailJD() {
    if (!m_project.IsJDJG())
        return 1;
    const std::vector<qtFloor*> due = GetMasonryFloors();
    const int all = qtreport::WriteReportsSideBySide(due.size(), [&](size_t i) {
        qtFloor& storey = *due[i];
        const int no = storey.GetIndex() + 1;
        return qtreport::WriteReportFile(GetFilePathName(4, no), [&](qtStdioFileEx& file) {
            OutputFileTitle(file, 4, no);
            storey.OutputQTDetail(file);
        });
    });
    for (size_t i = 0; i < m_vFloors.size(); ++i)
        qtProcShow::Step();
    return all;
}
