// The calculation driver: one complete masonry calculation of the host model
// (checks, conversion and loads, the storey calculation chain, the reports,
// the result file), the host's own bottom-frame and concrete-member designs
// started by command name, the conversion runs of the editing commands, the
// parameter loop and the appraisal re-run.
#include <GoxData/goxProjectInfo.h>
#include <RUVCad.h>
#include <afxfile.h>
#include <goxCmdMng/CommandFunc.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtFeaRun.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProcShow.h>
#include <kivelt/qtProject.h>
#include <plunor/PlunorData.h>
#include <ruvSPara.h>
#include <ruvsmw.h>
#include <sorelt/MyCompress.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <new>
#include <utility>
#include <vector>

#include "TolvekModule.h"
#include "qtMenuManager.h"

namespace {

constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

// The whole-run bracket of the progress display, closed on every way out.
class ProgressRun {
public:
    ProgressRun() { qtProcShow::TotalStart(); }
    ~ProgressRun() { Close(); }
    ProgressRun(const ProgressRun&) = delete;
    ProgressRun& operator=(const ProgressRun&) = delete;
    void Close() {
        if (m_open) {
            qtProcShow::TotalEnd();
            m_open = false;
        }
    }

private:
    bool m_open = true;
};

// Project loaded with at least one storey: the two checks in front of every
// conversion. 0 silently when the host project cannot be loaded.
int CheckHostProject() {
    if (goxProjectInfo::LoadProjectInfo(nullptr) != 0 || !goxProjectInfo::IsProjectLoaded())
        return 0;
    if (goxProjectInfo::NumFloor() <= 0) {
        Notice(L"楼层数为0，无法进行计算。");
        return 0;
    }
    return 1;
}

// The calculation chain of the storeys and towers, in its fixed order. In
// appraisal mode the appraisal indices follow the shear distribution; in a
// strengthening model whose new walls share the storey shear the
// concrete-faced walls get their own shear and capacity after the ordinary
// capacity.
//
// A strengthening model is appraised against the existing building's
// appraisal. Without it the appraisal step is refused: the storeys and
// walls keep no appraisal values (an index of 1.000 for every wall would
// look like a result) and the reports show no appraisal blocks. The
// ordinary calculation of the strengthened building goes on, as it does not
// depend on the existing one. 0 when the appraisal was refused, else 1.
int RunCalculationChain(qtGlobalData& model) {
    const int appraisal = qtGlobalData::IsJDJG();
    const int appraisable = !appraisal || model.CheckJDDataOfOld(0);
    TakeFeaFileRefusal();  // none left by a stiffness run outside the chain
    model.CalcWallStiffness();
    // Finite elements asked for that could not run for a scratch file of
    // the project folder (its line named the file and why): the run goes on
    // by the formula and writes its results, but the command fails.
    if (!TakeFeaFileRefusal().IsEmpty())
        QSetCommandResult(1);
    model.CalcShearV();
    if (appraisal && appraisable)
        model.Jianding();
    else if (appraisal)
        model.ClearJDResult();
    model.CalcResistanceV();
    if (appraisal && qtGlobalData::IsJGModel(nullptr) && model.GetProject().IsNewWallShareV()) {
        model.CalcShearVForJDJGHNT();
        model.CalcResistanceVForJDJGHNT();
    }
    model.CalcOverturnM();
    model.CalcResistanceN();
    model.CalcGHB();
    model.CalcLocPress(1);
    return appraisable;
}

// The building report and the storey reports, in appraisal mode also the
// appraisal reports unless the appraisal was refused (`appraised` 0: the
// appraisal reports of an earlier run are left as they are); 1 when every
// file due was written.
int WriteReports(qtGlobalData& model, int appraised) {
    qtProcShow::StartSection(model.GetFloorNum() + 2, L"砌体计算结果输出", 1, nullptr, 0);
    qtProcShow::Step();
    const int total = model.OutputQTTotal();
    const int detail = model.OutputQTDetail();
    const int appraisal = qtGlobalData::IsJDJG() && appraised ? model.OutputQTJianding() : 1;
    qtProcShow::End(nullptr);
    return total == 1 && detail == 1 && appraisal == 1 ? 1 : 0;
}

// Stores the module data state as unfinished (0, with the model and the
// parameters of this run) before a calculation replaces the first of its
// files: until SaveResults stores the state of the whole set, a run that ends
// in between, killed or failing to write, leaves the project's results
// stale, never a mix of new and old files that opens as current. When the
// state cannot be stored, SaveResults cannot store it either and says so.
void MarkResultsUnfinished() {
    int state = 0;
    ruvGetModuleDataState(&state);
    ruvSetModuleDataState(0);
    ruvCommitModuleDataState();
    ruvSetModuleDataState(state);
}

// Saves the result file, then, when the reports were all written
// (`reportsWritten`) and the result file was saved, stores the module data
// state with the model, design parameters and user settings the run
// calculated (with MarkResultsUnfinished the only place the state is
// stored: a run that ends before this leaves the results stale), and, for
// the appraisal of the existing building, keeps the run in the appraisal
// folder. `saved`, `stateStored` and `backedUp` tell which part succeeded (a
// backup not due counts as done).
void SaveResults(qtGlobalData& model, int reportsWritten, int& saved, int& stateStored, int& backedUp) {
    // New results are a change of the model until they are saved; a save
    // that fails here is tried again when the tab is left.
    model.SetModelChanged(1);
    saved = model.SaveResultToFile(CString());
    stateStored = saved && reportsWritten && ruvCommitModuleDataState() == kRuvOk ? 1 : 0;
    backedUp = 1;
    if (saved && qtGlobalData::IsJDJG() && qtGlobalData::IsJDModel())
        backedUp = model.BackupJDResultFile();
}

// "N1类a、N2类b" of the counts above 0, in their order; empty when all are 0.
CString CountList(std::initializer_list<std::pair<const wchar_t*, int>> counts, const wchar_t* unit) {
    CString list;
    for (const auto& [name, n] : counts) {
        if (n <= 0)
            continue;
        if (!list.IsEmpty())
            list += L"、";
        list.AppendFormat(L"%s%d%s", name, n, unit);
    }
    return list;
}

// The concrete members a host design would take: those of the bottom
// frame's storeys (the frame design: every column of concrete that is not a
// constructional column and every beam, the wall beams among them) or those
// of the masonry storeys above (the concrete-member design: the columns and
// the beams that are not wall beams).
CString ConcreteMembers(const qtGlobalData& model, bool frameStoreys) {
    int beams = 0, columns = 0;
    for (int i = 0; i < model.GetFloorNum(); ++i) {
        const qtFloor* storey = model.GetFloor(i);
        if (!storey || model.IsFrameStorey(*storey) != frameStoreys)
            continue;
        int b = 0, c = 0;
        storey->BHaveConcreteMember(b, c);
        beams += frameStoreys ? static_cast<int>(storey->GetBeamNum()) : b;
        columns += c;
    }
    return CountList({{L"柱", columns}, {L"梁", beams}}, L"根");
}

// The storey indices of the appraisal below 1.0, one per storey, tower and
// direction (transverse, longitudinal) as the storey's appraisal block
// prints them (kivelt/output/qtFloorOutputJD.cpp: the first direction row
// within 0.2 x 90 degrees of the direction, else row 0; 0 where the list
// does not reach): the comprehensive index βci of the existing building
// (GB 50023-2009 5.2.14, a storey passes with βci >= 1.0), in a
// strengthening model the index after strengthening βs. A storey without
// appraisal values (a frame storey, a refused appraisal) counts none.
int CountFailedAppraisalIndices(const qtGlobalData& model) {
    if (!qtGlobalData::IsJDJG())
        return 0;
    constexpr double kPi = 3.14159265358979323846;
    constexpr double kRowTolerance = 0.2 * kPi / 2.0;
    // The angle between two directions, in [0, pi/2].
    const auto gap = [](double a, double b) {
        const double g = std::fmod(std::fabs(a - b), kPi);
        return std::isfinite(g) ? std::min(g, kPi - g) : kPi;
    };
    const bool strengthened = model.GetJDJGModelType() > 0;
    int failed = 0;
    for (int s = 0; s < model.GetFloorNum(); ++s) {
        const qtFloor* storey = model.GetFloor(s);
        if (!storey || model.IsFrameStorey(*storey) || !storey->IsJDJGDataValid(1))
            continue;
        const std::vector<std::vector<double>>& indices = strengthened ? storey->GetJGBetaS() : storey->GetJDBetaC();
        const std::vector<int>& towers = storey->GetTowerIDs();
        for (size_t i = 0; i < towers.size(); ++i) {
            std::vector<__WallAngArea> table;
            storey->GetWallAngAreaVector(towers[i], table);
            if (table.empty())
                continue;  // no block printed for the tower
            const double axis = model.GetLongAxisOfTow(towers[i]);
            for (const double direction : {axis + kPi / 2.0, axis}) {
                size_t row = 0;
                for (size_t r = 0; r < table.size(); ++r) {
                    if (gap(table[r].m_dAngle, direction) < kRowTolerance) {
                        row = r;
                        break;
                    }
                }
                const double index =
                    i < indices.size() && row < indices[i].size() ? indices[i][row] : 0.0;
                failed += std::isfinite(index) && index >= 1.0 ? 0 : 1;
            }
        }
    }
    return failed;
}

// "A", "A和B", "A、B和C": the places a reader is pointed to.
CString JoinPlaces(const std::vector<const wchar_t*>& places) {
    CString text;
    for (size_t i = 0; i < places.size(); ++i) {
        if (i > 0)
            text += i + 1 == places.size() ? L"和" : L"、";
        text += places[i];
    }
    return text;
}

// Whether the calculation under way has printed its closing line.
bool gClosingLinePrinted = false;

// The run's closing line: what was calculated, whether any check failed,
// and the host designs that ran, were left out or are not this host's.
void PrintClosingLine(const qtGlobalData& model, int masonry, int masonryDone, int concrete, int frame) {
    gClosingLinePrinted = true;
    const qtProject& project = model.GetConstProject();
    std::vector<CString> parts;
    if (masonry && !masonryDone) {
        parts.push_back(L"砌体计算未完成");
    } else if (masonry) {
        const qtGlobalData::FailedChecks failed = model.CountFailedChecks();
        // In appraisal mode the storeys' capacity indices below 1 too, one
        // per storey, tower and direction.
        const int appraisal = CountFailedAppraisalIndices(model);
        const int total = failed.Total() + appraisal;
        int storeys = 0;
        for (int i = 0; i < model.GetFloorNum(); ++i)
            storeys += model.GetFloor(i) && !model.IsFrameStorey(*model.GetFloor(i)) ? 1 : 0;
        CString part;
        if (total == 0) {
            part.Format(L"砌体%d层，各项验算均满足", storeys);
        } else {
            const CString list = CountList({{L"抗震", failed.shear},
                                            {L"受压", failed.compression},
                                            {L"高厚比", failed.heightThickness},
                                            {L"局压", failed.localCompression},
                                            {L"层间侧向刚度比", failed.stiffnessRatio},
                                            {L"综合抗震能力指数", appraisal}},
                                           L"");
            // The ratio's verdict stands in the building report, the walls'
            // in the storey reports, the indices in the storeys' appraisal
            // reports.
            std::vector<const wchar_t*> places;
            if (failed.stiffnessRatio > 0)
                places.push_back(L"总体信息");
            if (failed.Total() - failed.stiffnessRatio > 0)
                places.push_back(L"各层计算书");
            if (appraisal > 0)
                places.push_back(L"各层鉴定计算书");
            part.Format(L"砌体%d层，%d项验算不满足（%s），见%s", storeys, total, list.GetString(),
                        JoinPlaces(places).GetString());
        }
        parts.push_back(part);
    }
    // The host designs this host does not have, named once at the end.
    std::vector<CString> notDesigned;
    if (frame && qtGlobalData::IsFrame()) {
        if (!project.IsCalcDK())
            parts.push_back(L"底框设计按计算标识未进行");
        else if (model.IsDKCalced())
            parts.push_back(L"底框设计完成");
        else
            notDesigned.push_back(L"底框（" + ConcreteMembers(model, true) + L"）");
    }
    if (concrete && model.BHaveConcreteMember()) {
        if (!project.IsCalcQT3D())
            parts.push_back(L"砼构件设计按计算标识未进行");
        else if (model.IsConMemCalced())
            parts.push_back(L"砼构件设计完成");
        else
            notDesigned.push_back(L"砌体层砼构件（" + ConcreteMembers(model, false) + L"）");
    }
    if (!notDesigned.empty()) {
        CString part = L"本主机没有砼构件设计，";
        for (size_t i = 0; i < notDesigned.size(); ++i)
            part += (i ? L"和" : L"") + notDesigned[i];
        part += L"未作设计";
        parts.push_back(part);
    }
    // A run with nothing to say (only host designs asked of a building
    // without them) still ends with the line.
    CString line = parts.empty() ? CString(L"计算结束") : CString(L"计算结束：");
    for (size_t i = 0; i < parts.size(); ++i)
        line += (i ? L"；" : L"") + parts[i];
    line += L"。";
    PrintLine(line);
}

// What did not succeed in a calculation run, in the command window; 1 when
// everything did. A refused appraisal (`appraised` 0) is named with what to
// run first.
int ReportRunOutcome(const qtGlobalData& model, int appraised, int reportsWritten, int saved, int stateStored,
                     int backedUp) {
    if (appraised && reportsWritten && saved && stateStored && backedUp)
        return 1;
    // The results stay in memory; what failed was reported by the writer,
    // and the run does not count as completed.
    if (!appraised)
        model.CheckJDDataOfOld(1);
    if (!reportsWritten)
        PrintLine(L"砌体计算书未能全部写出。");
    if (!saved)
        PrintLine(L"砌体计算结果文件未能保存。");
    if (!stateStored)
        PrintLine(L"计算状态未能保存，下次打开工程时本次计算结果将视为过期。");
    if (!backedUp)
        PrintLine(L"鉴定计算结果未能备份。");
    PrintLine(L"砌体计算未完成。");
    return 0;
}

// The hand-over of the bottom-frame loads: the overturning joint forces and
// storey shears with the wall-beam loads added, saved as one file in one
// piece; a save that fails leaves the previous file as it was and says
// which file and why. The load data is emptied after every run. 0 when the
// file was not saved.
int HandOverFrameLoads(qtGlobalData& model) {
    int saved = 1;
    if (model.FillDKLoad() > 0) {
        MyCompress::AddDKLoad();
        saved = qtGlobalData::SaveDKLoad();
    }
    if (qtGlobalData::IsFrame())
        MyCompress::ClearData();
    PlunorData::GlobalData()->ClearData();
    return saved;
}

// The run's outcome with the hand-over: a run whose load file was not saved
// (its line said why) does not count as completed either.
int WithHandOver(int outcome, int handedOver) {
    if (outcome && !handedOver)
        PrintLine(L"砌体计算未完成。");
    return outcome && handedOver ? 1 : 0;
}

// The wall-beam construction rules: the broken ones joined by "、" at the
// head of the run's warnings.
void CheckWallBeamRules(const qtGlobalData& model, CString& warnings) {
    CStringArray list;
    if (model.CheckDKWallBeam(list))
        return;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (i > 0)
            warnings += L"、";
        warnings += list.GetAt(i);
    }
    warnings += L"不满足墙梁构造。";
    warnings += L"\r\n\r\n";
}

}  // namespace

int ConvertModelAndLoads() {
    qtGlobalData* model = Model();
    if (!model || !CheckHostProject())
        return 0;
    const int frame = qtGlobalData::IsFrame();
    qtProcShow::StartSection(goxProjectInfo::NumFloor() + (frame ? 4 : 3), L"模型转换及荷载计算", 1, nullptr, 0);
    model->SetProjectInfo(0);
    model->CoverDataFromGox();
    if (!model->IsKiveltEqu2Model()) {
        qtProcShow::End(nullptr);
        return 0;
    }
    qtProcShow::Step(L"    总荷载计算");
    model->AfterCoverDataFromGox();
    model->ResetFloorAreaByTower();
    if (frame) {
        qtProcShow::Step(L"    墙梁荷载计算");
        MyCompress::CalcWBeamLoad();
    }
    qtProcShow::End(nullptr);
    return 1;
}

int ConvertModel() {
    qtGlobalData* model = Model();
    if (!model || !CheckHostProject())
        return 0;
    {
        ProgressRun run;
        qtGlobalData::AutoGenTowerInfo();
    }
    model->SetProjectInfo(0);
    model->CoverDataFromGox();
    return model->IsKiveltEqu2Model();
}

// The parameter dialog until the parameters pass their check. A running
// host script cannot change them between two rounds, and a host that answers
// every question with consent would ask for ever: a script run stops after
// the first failed round, any run after kMaxParameterRounds.
int EditParametersLoop() {
    constexpr int kMaxParameterRounds = 10;
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    RefreshRibbonState();
    for (int round = 1;; ++round) {
        model->ShowParaDlg();
        UpdateResultTabs();
        // A question answered No: what it asked was not done, nor is it
        // asked again.
        if (model->GetProject().IsQuestionDeclined()) {
            PrintLine(L"未按砌体/底框结构修改参数，参数设置未进行。");
            return 0;
        }
        if (model->GetProject().CheckPara())
            return 1;
        if (model->GetProject().IsQuestionDeclined()) {
            PrintLine(L"未改为不自动分塔计算，参数检查未通过，未能完成参数设置。");
            return 0;
        }
        if (CommandFunc::IsScriptRunning() || round >= kMaxParameterRounds) {
            PrintLine(L"参数检查未通过，未能完成参数设置。");
            return 0;
        }
        if (CommandFunc::ScriptMessageBox(L"是否重新设置参数？", 4, -1) != kIdYes)
            return 0;
    }
}

namespace {

// The steps of a calculation; 0 when it did not complete. A calculation
// refused before its closing line gives the reason in `refused`.
int RunMasonryCalculationSteps(int masonry, int concrete, int frame, CString& refused) {
    qtGlobalData* model = Model();
    if (!model)
        return 0;
    qtProject& project = model->GetProject();
    if (qtProject::IsRUVModelChanged()) {
        Notice(L"未正确退出建模模块，不能进行计算");
        refused = L"模型修改后未经前处理";
        return 0;
    }
    if (goxProjectInfo::LoadProjectInfo(nullptr) != 0) {
        refused = L"模型文件未能读入";
        return 0;
    }
    if (goxProjectInfo::NumFloor() <= 0) {
        Notice(L"楼层数为0，无法进行计算。");
        refused = L"楼层数为0";
        return 0;
    }
    // The two questions are obeyed as answered, by the user or by a
    // script's input line (a script without one consents): No calculates
    // nothing and changes nothing.
    if (!qtProject::IsMdlQTDKStruct()) {
        CString text = L"建模楼层组装菜单中“必要参数”未设置为砌体工程，将影响竖向导荷结果。\n建议进建模中重新设置。\n";
        text += L"是否继续计算？";
        const int answer = CommandFunc::ScriptMessageBox(text.GetString(), 4, -1);
        if (answer == kIdNo) {
            refused = L"模型未设为砌体工程，未继续计算";
            return 0;
        }
    }
    if (!qtProject::IsRuvParaQTDKStruct()) {
        const int answer = CommandFunc::ScriptMessageBox(
            L"结构体系不是砌体/底框结构，程序将无法进行计算，是否强制设为砌体结构？", 4, -1);
        if (answer != kIdYes) {
            refused = L"结构体系不是砌体/底框结构，未强制设为砌体结构";
            return 0;
        }
        // Saved at once with the other parameters (one save, one message
        // when it fails). A type that cannot be saved is not calculated:
        // the results would not be those of the saved parameters, and the
        // next run would ask again. The store takes back the user's type.
        int userType = 0;
        const int typeHeld = KiveltFun::GetParaInt(101, userType);
        project.SetStructType(0);
        if (!model->SetProjectParaToPre()) {
            if (typeHeld)
                ruvSetSPara(101, userType);
            qtProject::ruvParaReload();
            PrintLine(L"设计参数未能保存到design-parameters.json，结构体系（参数101）未改为砌体结构，未进行计算。");
            refused = L"结构体系未能保存为砌体结构";
            return 0;
        }
        qtGlobalData::AutoGenTowerInfo();
    }
    {
        ProgressRun run;
        qtGlobalData::AutoGenTowerInfo();
    }
    RefreshRibbonState();
    if (!project.CheckPara()) {
        // Calculation by tower kept as the answer asked: not calculated
        // (the parameter dialog would only ask again).
        if (project.IsQuestionDeclined()) {
            refused = L"未改为不自动分塔计算";
            return 0;
        }
        if (!EditParametersLoop()) {
            refused = L"设计参数检查未通过";
            return 0;
        }
    }
    // An intensity and an alpha max that are not the code's pair: which of
    // the two the user meant is not for the calculation to guess.
    CString why;
    if (!KiveltFun::CheckSeismicPair(&why)) {
        PrintLine(why);
        refused = L"设计参数302与313不相符";
        return 0;
    }
    // Masonry grades of parameter 1119 that do not fit the model: refused
    // (the message says why), nothing is calculated with other grades.
    if (!project.GetMatGradesFromPre(0, 0, 0)) {
        refused = L"设计参数1119不符合模型";
        return 0;
    }

    int completed = 1;
    if (masonry) {
        CString warnings;
        int appraised = 1;
        int reportsWritten = 0;
        int saved = 0;
        int stateStored = 0;
        int backedUp = 0;
        int handedOver = 0;
        {
            ProgressRun run;
            // A settings file that could not be read leaves the walls and
            // columns without the user's settings: no calculation runs on that.
            if (!ConvertModelAndLoads()) {
                refused = KiveltFun::GetModelTowerCount() == 0 ? L"模型中没有塔" : L"模型转换未完成";
                return 0;
            }
            if (!model->CheckUserSetForCalc()) {
                refused = L"用户数据文件qtUserSet.dat未能读取";
                return 0;
            }
            if (frame || !model->IsQTCalced())
                CheckWallBeamRules(*model, warnings);
            CStringArray list;
            // The height rules, then the storey counts of GB 50011-2010
            // Table 7.1.2: warnings only, the run goes on.
            const int heights = model->CheckStruct(list);
            const int storeys = model->CheckStructFloorNum(list);
            if (!heights || !storeys) {
                warnings += L"警告：\r\n";
                for (INT_PTR i = 0; i < list.GetSize(); ++i) {
                    warnings += L"    ";
                    warnings += list.GetAt(i);
                    warnings += L"\r\n";
                }
                warnings += L"计算结果仅供参考。";
            }
            appraised = RunCalculationChain(*model);
            MarkResultsUnfinished();
            reportsWritten = WriteReports(*model, appraised);
            gCalcedInSession = 1;
            handedOver = HandOverFrameLoads(*model);
            model->SetCalced(0, 1);
            SaveResults(*model, reportsWritten && handedOver, saved, stateStored, backedUp);
            qtGlobalData::AddInputMoniter();
        }
        if (warnings.GetLength() > 1)
            MenuManager().SetMessageText(warnings);
        if (WithHandOver(ReportRunOutcome(*model, appraised, reportsWritten, saved, stateStored, backedUp),
                         handedOver))
            PrintLine(L"砌体计算完成。");
        else
            completed = 0;
    }
    if (frame)
        RunFrameDesign();
    if (concrete)
        RunConcreteDesign();
    model->SaveCalc3dFlagToFile();
    UpdateResultTabs();
    PrintClosingLine(*model, masonry, completed, concrete, frame);
    model->SetDrawFlag(3);
    PrepareDrawingWindows();
    return completed;
}

// The cause of a file error in words.
const wchar_t* FileErrorText(const CFileException& e) {
    switch (e.m_cause) {
    case CFileException::diskFull:
        return L"磁盘已满";
    case CFileException::accessDenied:
        return L"拒绝访问";
    case CFileException::sharingViolation:
    case CFileException::lockViolation:
        return L"文件正被其他程序使用";
    case CFileException::fileNotFound:
        return L"找不到文件";
    case CFileException::badPath:
        return L"路径无效";
    case CFileException::endOfFile:
        return L"文件不完整";
    default:
        return L"读写出错";
    }
}

}  // namespace

namespace {

// Every calculation ends with its closing line: the one of the steps when
// they got to it, else "砌体计算未完成" with the reason (the lines before it
// say more), also when a file could not be written or read midway.
int WithClosingLine(const std::function<int(CString& refused)>& steps) {
    gClosingLinePrinted = false;
    CString refused;
    int done = 0;
    try {
        done = steps(refused);
    } catch (const CFileException& e) {
        refused.Format(L"文件%s读写出错（%s）", e.m_strFileName.GetString(), FileErrorText(e));
        PrintLine(refused + L"，计算中止。");
        done = 0;
    } catch (const std::bad_alloc&) {
        PrintLine(L"内存不足，计算中止。");
        refused = L"内存不足";
        done = 0;
    }
    if (!gClosingLinePrinted) {
        CString line = L"计算结束：砌体计算未完成";
        if (!refused.IsEmpty())
            line += L"（" + refused + L"）";
        line += L"。";
        PrintLine(line);
    }
    return done;
}

}  // namespace

int RunMasonryCalculation(int masonry, int concrete, int frame) {
    return WithClosingLine(
        [&](CString& refused) { return RunMasonryCalculationSteps(masonry, concrete, frame, refused); });
}

void RunFrameDesign() {
    qtGlobalData* model = Model();
    if (!model || !model->GetProject().IsCalcDK() || !qtGlobalData::IsFrame())
        return;
    model->SetCalc3DParaByFlag(1);
    CommandFunc::RunCommand(L"ruvSPre_GenData");
    CommandFunc::RunCommand(L"RUVDesign_dsnCalculating_Cal_Design");
    model->ResetGoxModelPtr();
    if (qtProject::IsHNTDesignDone())
        model->SetCalced(1, 1);
}

void RunConcreteDesign() {
    qtGlobalData* model = Model();
    if (!model || !model->GetProject().IsCalcQT3D())
        return;
    if (!model->BHaveConcreteMember()) {
        model->SetCalc3DParaByFlag(0);
        return;
    }
    if (qtProject::IsRUVModelChanged())
        return;
    model->SetCalc3DParaByFlag(2);
    CommandFunc::RunCommand(L"ruvspre_gendata_qt3d");
    if (!qtProject::IsPreDone())
        return;
    CommandFunc::RunCommand(L"RUVDesign_dsnCalculating_Cal_Design");
    if (qtProject::IsHNTDesignDone()) {
        model->SetCalced(2, 1);
        model->SaveCalc3dFlagToFile();
    }
    model->ResetGoxModelPtr();
}

// "JDCalc": the first run of a session is a full calculation; after it the
// user and strengthening data are read again and a strengthening model runs
// its whole chain anew on the converted model, an appraisal model only the
// appraisal step. The appraisal drawing is shown at the end.
int RunAppraisalCalculation() {
    qtGlobalData* model = Model();
    if (!model || !model->GetProject().IsJDJG())
        return 1;  // nothing to do outside appraisal mode
    if (!gCalcedInSession) {
        const int done = RunMasonryCalculation(1, 1, 1);
        // No appraisal drawing for a refused appraisal: it would show none.
        if (model->CheckJDDataOfOld(0))
            ShowAppraisalDrawing();
        return done;
    }
    // A later run: the appraisal (of a strengthening model, the whole
    // chain) on the model converted by the first, with its closing line.
    return WithClosingLine([model](CString& refused) {
        model->ReadJGDataAll();
        if (!model->CheckUserSetForCalc()) {
            refused = L"用户数据文件qtUserSet.dat未能读取";
            return 0;
        }
        int completed = 1;
        if (qtGlobalData::IsJGModel(nullptr)) {
            // The model converted by the last run, its loads taken down again
            // with the strengthening layers; no progress display.
            model->AfterCoverDataFromGox();
            model->ResetFloorAreaByTower();
            if (qtGlobalData::IsFrame())
                MyCompress::CalcWBeamLoad();
            const int appraised = RunCalculationChain(*model);
            MarkResultsUnfinished();
            const int reportsWritten = WriteReports(*model, appraised);
            gCalcedInSession = 1;
            const int handedOver = HandOverFrameLoads(*model);
            model->SetCalced(0, 1);
            int saved = 0, stateStored = 0, backedUp = 0;
            SaveResults(*model, reportsWritten && handedOver, saved, stateStored, backedUp);
            completed = WithHandOver(ReportRunOutcome(*model, appraised, reportsWritten, saved, stateStored, backedUp),
                                     handedOver);
        } else {
            int saved = 0, stateStored = 0, backedUp = 0;
            {
                ProgressRun run;
                qtProcShow::StartSection(model->GetFloorNum() + 2, L"砌体二级鉴定计算", 1, nullptr, 0);
                model->Jianding();
                qtProcShow::End(nullptr);
                model->SetCalced(0, 1);
                MarkResultsUnfinished();
                SaveResults(*model, 1, saved, stateStored, backedUp);
            }
            completed = ReportRunOutcome(*model, 1, 1, saved, stateStored, backedUp);
        }
        qtGlobalData::AddInputMoniter();
        UpdateResultTabs();
        PrintClosingLine(*model, 1, completed, 0, 0);
        if (model->CheckJDDataOfOld(0))
            ShowAppraisalDrawing();
        return completed;
    });
}
