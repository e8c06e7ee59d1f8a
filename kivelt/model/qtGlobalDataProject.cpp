// The global model object's entry points to its project record: reading the
// parameters when a project is opened, writing them back, the parameter
// dialog and the checks before a calculation.
#include "kivelt/qtGlobalData.h"

#include "kivelt/qtProject.h"

#include <GoxData/goxProjectInfo.h>
#include <goxCmdMng/CommandFunc.h>

namespace {

const wchar_t* const kNoProject = L"工程未打开，请先打开工程";

}  // namespace

int qtGlobalData::SetProjectInfo(int n) {
    if (!goxProjectInfo::IsProjectLoaded()) {
        CommandFunc::RefPrint(kNoProject, 1);
        return 0;
    }
    qtProject& project = GetProject();
    project.SetParaFromPre(0, n);
    SetShowJD(project.IsJDJG());
    return 1;
}

int qtGlobalData::SetProjectParaToPre() {
    if (!goxProjectInfo::IsProjectLoaded()) {
        CommandFunc::RefPrint(kNoProject, 1);
        return 0;
    }
    return GetProject().SetParaToPre();
}

void qtGlobalData::ShowParaDlg() {
    qtProject& project = GetProject();
    project.SetParaFromPre(1, 0);
    project.GetMatGradesFromPre(0, 0, 1);
    SetShowJD(project.IsJDJG());
}

int qtGlobalData::CheckPara() { return GetProject().CheckPara(); }

void qtGlobalData::ResetProjPathName() { GetProject().ResetProjPathName(); }
