// The script interface of the command "SelCommand" and the two integer
// prompts on the host's command line.
#include <GoxData/goxProjectInfo.h>
#include <goxCmdMng/CommandFunc.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtTestFun.h>
#include <ruvsmw.h>
#include <windows.h>

#include "TolvekModule.h"

namespace {

// Prompts that keep getting neither a number nor an ending give up after
// this many tries, as if cancelled.
constexpr int kMaxPromptTries = 100;

constexpr int kPromptCancelled = -2;

bool Contains(const CString& text, const wchar_t* part) { return text.Find(part) >= 0; }

// The sub-key rule of a key containing "SetPara". 1 when handled, 0 when
// the value was refused.
int SetParaByKey(qtProject& project, const CString& key, long value) {
    if (Contains(key, L"Fea")) {
        if (value >= 0)
            project.SetCalcWallStiffByFinite(value != 0 ? 1 : 0);
        return 1;
    }
    if (Contains(key, L"Tow")) {
        if (value >= 0)
            project.CalcByTower(value != 0 ? 1 : 0);
        return 1;
    }
    if (Contains(key, L"JGTX")) {
        // A bottom frame needs at least one masonry storey on it.
        if (value < 0 && -value >= goxProjectInfo::NumFloor()) {
            CString line;
            line.Format(L"脚本参数%s=%ld：底框层数%ld不小于楼层数%d，结构体系未修改。", key.GetString(), value, -value,
                        goxProjectInfo::NumFloor());
            PrintLine(line.GetString());
            return 0;
        }
        project.SetStructType(static_cast<int>(value));
        return 1;
    }
    return 1;
}

// The calculation of a "CalcQT" value: the bits 1 masonry, 2 bottom frame,
// 4 concrete members; the masonry calculation always runs.
int RunCalcByScriptValue(long value) {
    switch (value) {
    case 2:
        return RunMasonryCalculation(1, 0, 1);
    case 4:
        return RunMasonryCalculation(1, 1, 0);
    case 7:
        return RunMasonryCalculation(1, 1, 1);
    default:
        return RunMasonryCalculation(1, 0, 0);
    }
}

// One script parameter; 1 when it was carried out (or ignored), 0 when it
// failed or was refused.
int RunScriptKey(const CString& key, const CString& valueText) {
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    qtProject& project = model->GetProject();
    const long value = _wtol(valueText.GetString());
    // "SetParaFromPre" also contains "SetPara": it is matched first.
    if (key == L"SetParaFromPre") {
        project.SetParaFromPre(0, 0);
        return 1;
    }
    if (key == L"SetModuleDataState") {
        qtProject::SetModuleDataState(static_cast<int>(value));
        return 1;
    }
    if (Contains(key, L"SetPara"))
        return SetParaByKey(project, key, value);
    if (key == L"LoadPara") {
        qtProject::ruvParaReload();
        return 1;
    }
    if (key == L"SavePara") {
        qtProject::ruvParaSave();
        return 1;
    }
    if (key == L"SaveForCompare")
        return model->TestSaveResultForCompare(nullptr, nullptr);
    if (key == L"OutputCompare")
        return RunComparisonOutput();
    if (key == L"SetPMDKParaToFile") {
        qtProject::SetPMDKParaToFile();
        return 1;
    }
    if (key == L"ReadPMPara") {
        project.ReadPMPara();
        return 1;
    }
    if (key == L"FeaType") {
        const int on = value != 0 ? 1 : 0;
        if (on != qtGlobalData::GetTestFlag(2))
            qtGlobalData::SetTestFlag(2, on);
        return 1;
    }
    if (key == L"CalcQT")
        return RunCalcByScriptValue(value);
    return 1;  // other keys are not the module's
}

}  // namespace

int RunComparisonOutput() {
    qtProject* project = ModelProject();
    if (!project)
        return 0;
    const CString folder = project->GetProjectPath();
    return qtTestFun::TestOutputCompare((folder + L"QTruvData_0.out").GetString(),
                                        (folder + L"QTruvData_1.out").GetString(),
                                        (folder + L"qtCompare_Model.txt").GetString());
}

int RunScriptCommands() {
    if (!CommandFunc::IsScriptRunning()) {
        PromptInteger(1, 9, L"测试输入");
        return 1;
    }
    int ok = 1;
    CString param;
    while (GetScriptParam(param)) {
        CString key, value;
        if (!ParseParm(param, key, value)) {
            CString line;
            line.Format(L"脚本参数\"%s\"无法识别，其后的参数未执行。", param.GetString());
            PrintLine(line.GetString());
            return 0;
        }
        if (!RunScriptKey(key, value))
            ok = 0;
    }
    return ok;
}

int PromptIntegerRange(int* value, int max, CString what) {
    if (!value)
        return -4;
    *value = 1;
    CString prompt;
    prompt.Format(L"请输入%s(%d~%d):", what.GetString(), 1, max);
    for (int tries = 0; tries < kMaxPromptTries; ++tries) {
        int v = *value;
        const int code = CommandFunc::GetInt(v, prompt.GetString());
        if (code == 0) {
            if (v >= 1 && v <= max) {
                *value = v;
                return 0;
            }
            CString line;
            line.Format(L"输入无效, 请输入%d到%d之间的整数", 1, max);
            PrintLine(line.GetString());
            continue;
        }
        if (code == -3 || code == -4) {
            PrintLine(L"输入失败。");
            return code;
        }
        if (code == -1 || code == -2)
            return code;
    }
    return kPromptCancelled;
}

int PromptInteger(int min, int max, CString what) {
    CString prompt;
    prompt.Format(L"请输入%s(%d~%d):", what.GetString(), min, max);
    int value = -1;
    for (int tries = 0; tries < kMaxPromptTries; ++tries) {
        const int code = CommandFunc::GetInt(value, prompt.GetString());
        if (code == kPromptCancelled)
            return -1;
        if (code == 0) {
            if (value >= min && value <= max)
                return value;
            CString line;
            line.Format(L"输入无效, 请输入%d到%d之间的整数", min, max);
            PrintLine(line.GetString());
            continue;
        }
        if (code == -3 || code == -4) {
            PrintLine(L"输入失败。");
            return -1;
        }
    }
    return -1;
}
