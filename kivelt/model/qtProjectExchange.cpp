// The exchange of the project record with the host: the design-parameter
// store by number, the checks before a calculation, the material grades, and
// the fallback reading of the plan module's files "ZHSJN.TMP" and "DATI.PM".
#include "kivelt/CDirectFile.h"
#include "kivelt/KiveltFun.h"
#include "kivelt/qtProject.h"

#include <GoxData/goxProjectInfo.h>
#include <RUVCad.h>
#include <goxCmdMng/CommandFunc.h>
#include <ruvSPara.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "qtProjectModel.h"

namespace {

constexpr int kIdYes = 6;

// Host values into fields of the record: a double field goes through the
// store's float. Each leaves the field alone when the store lacks the number.
void ReadInt(int no, int& field) { KiveltFun::GetParaInt(no, field); }

void ReadDouble(int no, double& field) {
    float v = 0.0f;
    if (KiveltFun::GetParaFloat(no, v))
        field = static_cast<double>(v);
}

void WriteFloat(int no, double value) { ruvSetSPara(no, static_cast<float>(value)); }

// The store saved after the record's reads, except while a project opens
// (qtProject::OpeningScope): opening writes no file.
void SaveReadsUnlessOpening() {
    if (!qtProject::IsOpening())
        ruvSParaSave();
}

// ---------------------------------------------------------------- plan-module files

enum class PMRead { kOk, kMissing, kCannotOpen, kDamaged };

void ReportPMFile(const wchar_t* name, PMRead result) {
    CString text;
    switch (result) {
    case PMRead::kMissing:
        text.Format(L"未找到文件%s，相关参数保持原值。", name);
        break;
    case PMRead::kCannotOpen:
        text.Format(L"文件%s无法打开，相关参数保持原值。", name);
        break;
    case PMRead::kDamaged:
        text.Format(L"文件%s不完整或数据有误，相关参数保持原值。", name);
        break;
    case PMRead::kOk:
        return;
    }
    CommandFunc::RefPrint(text, 1);
}

// Record 2 of a plan-module file, which must be there whole; nothing behind
// the end of the file is read.
PMRead ReadRecord2(const CString& path, UINT length, unsigned char* record) {
    if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES)
        return PMRead::kMissing;
    CDirectFile file(length);
    try {
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
            return PMRead::kCannotOpen;
        if (file.GetLength() < 2ull * length || file.SeekRecord(2, CFile::begin) != length)
            return PMRead::kDamaged;
        const UINT got = file.Read(record, length);
        file.Close();
        return got == length ? PMRead::kOk : PMRead::kDamaged;
    } catch (const CException&) {
        return PMRead::kDamaged;
    }
}

int32_t IntAt(const unsigned char* record, size_t at) {
    int32_t v = 0;
    std::memcpy(&v, record + at, sizeof v);  // little-endian, as the host writes it
    return v;
}

float FloatAt(const unsigned char* record, size_t at) {
    float v = 0.0f;
    std::memcpy(&v, record + at, sizeof v);
    return v;
}

// The values of "ZHSJN.TMP" (record length 256), already turned into the codes
// of the design-parameter store.
struct ZHSJN {
    int structType = 0;
    int floorStiff = 0;
    float modulusRatio = 0.0f;
    float restrictH = 0.0f;
    int quality = 0;
    float holeRatio = 0.0f;
};

constexpr UINT kZHSJNRecord = 256;
constexpr UINT kDATIRecord = 40;
// More frame storeys than this is not a building: the record is damaged.
constexpr int kMaxFrameStoreys = 1000;

int StructTypeOfKind(int kind) {
    switch (kind) {
    case 2:
        return qtProject::kTypeBottomFrame;
    case 3:
        return qtProject::kTypeBlock;
    default:
        return qtProject::kTypeMasonry;
    }
}

PMRead ReadZHSJN(const CString& folder, ZHSJN& out, int& kind) {
    unsigned char r[kZHSJNRecord];
    const PMRead result = ReadRecord2(folder + L"ZHSJN.TMP", kZHSJNRecord, r);
    if (result != PMRead::kOk)
        return result;
    kind = IntAt(r, 0);
    const int stiff = IntAt(r, 4);
    const int quality = IntAt(r, 28);
    out.structType = StructTypeOfKind(kind);
    out.floorStiff = stiff == 2 ? 110902 : stiff == 3 ? 110903 : 110901;
    out.quality = quality == 1 ? 110201 : quality == 3 ? 110203 : 110202;
    out.modulusRatio = FloatAt(r, 16);
    out.restrictH = FloatAt(r, 20);
    out.holeRatio = FloatAt(r, 32);
    // A ratio, a height or a percentage that is no number, or out of its
    // physical range, marks a damaged record.
    if (!std::isfinite(out.modulusRatio) || out.modulusRatio <= 0.0f || !std::isfinite(out.restrictH) ||
        !std::isfinite(out.holeRatio) || out.holeRatio < 0.0f || out.holeRatio > 100.0f)
        return PMRead::kDamaged;
    return PMRead::kOk;
}

PMRead ReadDATI(const CString& folder, int& frames) {
    unsigned char r[kDATIRecord];
    const PMRead result = ReadRecord2(folder + L"DATI.PM", kDATIRecord, r);
    if (result != PMRead::kOk)
        return result;
    const int n = IntAt(r, 12);
    if (n > kMaxFrameStoreys)
        return PMRead::kDamaged;
    frames = std::max(n, 0);
    return PMRead::kOk;
}

// GetQtParaFromPM, telling also whether a file was there but unusable.
int QtParaFromPM(int& type, int& frames, bool& unusable) {
    frames = 0;
    unusable = false;
    const CString folder = goxProjectInfo::ProjectPath();
    ZHSJN z;
    int kind = 0;
    const PMRead first = ReadZHSJN(folder, z, kind);
    ReportPMFile(L"ZHSJN.TMP", first);
    if (first == PMRead::kCannotOpen || first == PMRead::kDamaged) {
        unusable = true;
        return 0;
    }
    if (first == PMRead::kOk && kind >= 1 && kind <= 3)
        type = z.structType;
    int n = 0;
    const PMRead second = ReadDATI(folder, n);
    ReportPMFile(L"DATI.PM", second);
    if (second != PMRead::kOk) {
        unusable = second != PMRead::kMissing;
        return 0;
    }
    frames = n;
    return 1;
}

}  // namespace

// ---------------------------------------------------------------- parameter store

void qtProject::SetParaFromPre(int showDialog, int /*second*/) {
    ruvSParaReload();
    const int masonry = IsMdlParaQTDKStruct();
    int changedType = 0;
    if (showDialog) {
        m_nQuestionDeclined = 0;
        if (!masonry) {
            // Obeyed as answered, by the user or a script's input line.
            const int answer = CommandFunc::ScriptMessageBox(
                L"非砌体/底框结构，继续将按砌体/底框结构强制修改部分参数，是否继续？", 4, -1);
            if (answer != kIdYes) {
                m_nQuestionDeclined = 1;
                return;
            }
            m_nStructType = kTypeMasonry;
            ruvSetSPara(101, m_nStructType);
            ruvSParaSave();
            changedType = 1;
        }
        ruvSetSPara(606, 1);
        ruvShowParaDlg(m_nStructType);
    }

    ResetProjPathName();
    if (!m_strProjectPath.IsEmpty())
        SetCurrentDirectory(m_strProjectPath);

    ReadInt(302, m_nSeismIntensity);
    ReadInt(303, m_nSiteType);
    ReadDouble(1101, m_dEModularRatio);
    int quality = 0;
    if (KiveltFun::GetParaInt(1102, quality)) {
        if (quality < 110201 || quality > 110203) {
            quality = 110202;
            ruvSetSPara(1102, quality);
        }
        m_nConstructQuality = quality;
    }
    ReadDouble(1103, m_dHoleRatio);
    ReadInt(1104, m_nCalcBemLodByStd);
    ReadDouble(1105, m_dRatioBemLodWithHole);
    ReadDouble(1106, m_dRatioBemLodNoHole);
    ReadDouble(1107, m_dSlopAddHeight);
    ReadInt(1108, m_nConsiderBColStiff);
    m_vecMatVolWeight.resize(4, 0.0);
    ReadDouble(801, m_vecMatVolWeight[0]);
    ReadDouble(803, m_vecMatVolWeight[1]);
    ReadDouble(804, m_vecMatVolWeight[2]);
    ReadDouble(805, m_vecMatVolWeight[3]);
    ReadInt(1113, m_nSeisZXC);
    ReadInt(1112, m_nCalcWallStiffByFinite);
    ReadInt(1812, m_nValidfloor);
    ReadDouble(901, m_dZYXXS);

    ReadInt(1118, m_nCalcByTower);
    ReadInt(1117, m_nCalcWind);
    ReadInt(1116, m_nCalcSeism);
    ReadInt(1115, m_nCalcBemLodByExp);
    ReadInt(1120, m_nTopFlrFactor);

    ReadInt(106, m_nBaseNum);
    ReadDouble(1111, m_dRestrictH);
    ReadInt(101, m_nStructType);
    ReadInt(1109, m_nFloorStiff);
    ReadInt(1813, m_nTowerInfo5);
    ReadInt(1110, m_nFramNum);
    // Masonry, block masonry and bottom frame keep their type; any other
    // kind is calculated as masonry.
    if (!IsMasonryType(m_nStructType))
        m_nStructType = kTypeMasonry;

    ReadInt(1801, m_nJDJG);
    ReadInt(1802, m_nAppraiserCriterion);
    ReadDouble(1803, m_dReduceOfRe);
    ReadDouble(1805, m_dRatioOfCalcBar);
    ReadInt(1814, m_nJDBZUseGe);
    ReadInt(1815, m_nJD5216);
    ReadInt(1817, m_nJD5383);
    ReadInt(1816, m_nNewWallShareV);
    ReadInt(1818, m_nJGModel);

    // The appraisal table: element 0 counts the values behind it; a table of
    // three values or fewer is none. Only what the store holds is copied.
    m_vecJDXS.clear();
    std::vector<float> table;
    if (KiveltFun::GetParaFloats(1808, table) && table[0] > 3.0f) {
        const size_t n = static_cast<size_t>(std::trunc(static_cast<double>(table[0]) + 0.5)) + 1;
        table.resize(std::min(n, table.size()));
        m_vecJDXS = std::move(table);
    }

    if (masonry || changedType) {
        // The switch as saved goes back to the store; calculation by tower
        // taken off for this session only stays off in the record.
        const int offForRun = m_nByTowerOffForRun;
        CalcByTower(m_nCalcByTower);
        m_nByTowerOffForRun = offForRun;
        SaveReadsUnlessOpening();
    }
    if (m_nByTowerOffForRun)
        m_nCalcByTower = 0;
    KiveltFun::GetWindParaFromPre(m_windPara);
}

int qtProject::SetParaToPre() {
    ruvSetSPara(302, m_nSeismIntensity);
    ruvSetSPara(303, m_nSiteType);
    WriteFloat(1101, m_dEModularRatio);
    ruvSetSPara(1102, m_nConstructQuality);
    WriteFloat(1103, m_dHoleRatio);
    ruvSetSPara(1104, m_nCalcBemLodByStd);
    WriteFloat(1105, m_dRatioBemLodWithHole);
    WriteFloat(1106, m_dRatioBemLodNoHole);
    WriteFloat(1107, m_dSlopAddHeight);
    ruvSetSPara(1108, m_nConsiderBColStiff);
    WriteFloat(801, GetMatVolWeight(1));
    WriteFloat(803, GetMatVolWeight(2));
    WriteFloat(804, GetMatVolWeight(3));
    WriteFloat(805, GetMatVolWeight(4));
    ruvSetSPara(1113, m_nSeisZXC);
    ruvSetSPara(1112, m_nCalcWallStiffByFinite);
    ruvSetSPara(1812, m_nValidfloor);
    WriteFloat(901, m_dZYXXS);
    ruvSetSPara(1120, m_nTopFlrFactor);
    // Calculation by tower off for this session only is not the user's
    // setting: 1118 stays as saved.
    if (!m_nByTowerOffForRun)
        ruvSetSPara(1118, m_nCalcByTower);
    ruvSetSPara(1117, m_nCalcWind);
    ruvSetSPara(1116, m_nCalcSeism);
    ruvSetSPara(1115, m_nCalcBemLodByExp);
    ruvSetSPara(106, m_nBaseNum);
    WriteFloat(1111, m_dRestrictH);
    if (IsMdlParaQTDKStruct())
        ruvSetSPara(101, m_nStructType);
    ruvSetSPara(1109, m_nFloorStiff);
    ruvSetSPara(1110, m_nFramNum);
    return ruvSParaSave() ? 1 : 0;
}

int qtProject::CheckPara() {
    m_nQuestionDeclined = 0;
    qtProject* global = qtProjectModel::Project();
    // This record and the model's (when another) take the switch alike.
    auto setSwitch = [&](int on, int offForRun) {
        for (qtProject* p : {this, global}) {
            if (p) {
                p->m_nCalcByTower = on;
                p->m_nByTowerOffForRun = offForRun;
            }
        }
    };
    // The switch as saved: off for this session only, it is on in the store.
    if (m_nCalcByTower || m_nByTowerOffForRun) {
        const wchar_t* question = nullptr;
        if (qtProjectModel::BHaveTowsUnderOneTow())
            question = L"当前结构存在多个塔共同托一个塔的情况，目前暂不支持此类结构的自动分塔计算。\n是否改为不自动分塔计算？";
        else if (!qtProjectModel::IsDisTowUnderBase())
            question =
                L"当前结构地面以上部分存在塔上托多个塔的情况，目前暂不支持此类结构的自动分塔计算。\n是否改为不自动分塔计算？";
        if (!question) {
            // The towers take calculation by tower again: the saved switch holds.
            if (m_nByTowerOffForRun)
                setSwitch(1, 0);
        } else {
            // Obeyed as answered, by the user or a script's input line.
            const int answer = CommandFunc::ScriptMessageBox(question, 4, -1);
            if (answer != kIdYes) {
                setSwitch(1, 0);
                m_nQuestionDeclined = 1;
                return 0;
            }
            if (CommandFunc::IsLastAnswerConsent()) {
                // Nobody answered (no terminal, no script input): the
                // calculation goes on as the question offers, and the
                // user's saved setting is not changed for it.
                setSwitch(0, 1);
                CommandFunc::RefPrint(L"未得到回答（无终端，也无脚本输入），按同意处理：本次运行的计算不自动分塔，"
                                      L"设计参数1118（自动分塔计算）未改，仍保存为1。",
                                      1);
            } else {
                setSwitch(0, 0);
                ruvSetSPara(1118, 0);
                ruvSetSPara(626, 0);
                ruvSParaSave();
            }
            qtProjectModel::AutoGenTowerInfo();
        }
    }
    return CheckFrameStoreys();
}

int qtProject::CheckFrameStoreys() const {
    if (m_nStructType == kTypeBottomFrame) {
        if (m_nFramNum < 1) {
            CommandFunc::ScriptMessageBox(L"底框结构中底框层数不能为0。", 0, -1);
            return 0;
        }
        if (m_nFramNum - m_nBaseNum > 2)
            CommandFunc::ScriptMessageBox(L"底框结构中底框层数减去地下室层数大于2，计算结果仅供参考。", 0, -1);
        if (!goxProjectInfo::IsProjectLoaded())
            return 0;
        if (goxProjectInfo::NumFloor() <= m_nFramNum) {
            CommandFunc::ScriptMessageBox(L"底框结构中底框层数应该小于总楼层数。", 0, -1);
            return 0;
        }
    }
    return 1;
}

int qtProject::GetMatGradesFromPre(int fromStoreys, int modelOption, int writeBack) {
    std::vector<qtMatGrade> grades;
    CString refusal;
    const int storeys = goxProjectInfo::IsProjectLoaded() ? goxProjectInfo::NumFloor() : 0;
    const int towers = KiveltFun::GetModelTowerCount();
    // A model whose joints belong to no tower has nothing to calculate, as
    // its conversion says: its grades are not checked against towers it
    // does not have, which would blame them for it.
    if (storeys > 0 && towers == 0) {
        m_vecMatGrades.clear();
        return 1;
    }
    if (KiveltFun::GetQTMatGradeFromPre(grades, storeys, std::max(towers, 1), &refusal) < 0) {
        // The user's grades are not replaced by others behind their back:
        // the parameter stays as saved and the project holds no grades.
        // The same refusal met again in the session (on opening, then by
        // the calculation) is said once; the calculation names it in its
        // closing line.
        if (refusal != m_strGradeRefusalSaid) {
            CommandFunc::ScriptMessageBox(refusal, 0, -1);
            m_strGradeRefusalSaid = refusal;
        }
        m_vecMatGrades.clear();
        return 0;
    }
    m_strGradeRefusalSaid.Empty();
    if (grades.empty()) {
        if (fromStoreys) {
            qtProjectModel::GetMatGradesFromFlr(grades);
            if (grades.empty())
                KiveltFun::GetQTMatGradeFromModel(grades, modelOption);
        } else {
            KiveltFun::GetQTMatGradeFromModel(grades, modelOption);
        }
        if (writeBack)
            KiveltFun::SetQTMatGrade2Pre(grades);
    }
    m_vecMatGrades = std::move(grades);
    return 1;
}

// ---------------------------------------------------------------- plan-module files

void qtProject::ReadPMPara() { GetInfoFromFile(); }

void qtProject::GetInfoFromFile() {
    ZHSJN z;
    int kind = 0;
    const PMRead first = ReadZHSJN(m_strProjectPath, z, kind);
    ReportPMFile(L"ZHSJN.TMP", first);
    if (first != PMRead::kOk)
        return;
    m_nStructType = z.structType;
    m_nFloorStiff = z.floorStiff;
    m_dEModularRatio = static_cast<double>(z.modulusRatio);
    m_dRestrictH = static_cast<double>(z.restrictH);
    m_nConstructQuality = z.quality;
    m_dHoleRatio = static_cast<double>(z.holeRatio);
    ruvSetSPara(101, m_nStructType);
    ruvSetSPara(1109, m_nFloorStiff);
    ruvSetSPara(1101, z.modulusRatio);
    ruvSetSPara(1111, z.restrictH);
    ruvSetSPara(1102, m_nConstructQuality);
    ruvSetSPara(1103, z.holeRatio);

    int frames = 0;
    const PMRead second = ReadDATI(m_strProjectPath, frames);
    ReportPMFile(L"DATI.PM", second);
    if (second != PMRead::kOk)
        return;
    m_nFramNum = frames;
    ruvSetSPara(1110, m_nFramNum);
}

int qtProject::GetQtParaFromPM(int& type, int& frames) {
    bool unusable = false;
    return QtParaFromPM(type, frames, unusable);
}

void qtProject::SetPMDKParaToFile() {
    int type = -1, frames = -1;
    bool unusable = false;
    QtParaFromPM(type, frames, unusable);
    // A file that is there but cannot be used changes nothing in the store.
    if (unusable)
        return;
    if (type > 0)
        ruvSetSPara(101, type);
    ruvSetSPara(1110, frames);
    ruvSParaSave();
}

void qtProject::ResetSomeParaFromGeneral() {
    double block[kRuvDesignParameterCount] = {};
    ruvGetDesignParameter(block);
    const double frames = std::trunc(block[3]);
    if (std::isfinite(frames) && std::fabs(frames) < 1.0e9)
        m_nFramNum = static_cast<int>(frames);
    m_dZYXXS = block[2];
    m_vecMatVolWeight.resize(4, 0.0);
    m_vecMatVolWeight[0] = block[9];
    m_vecMatVolWeight[1] = block[11];
    m_vecMatVolWeight[2] = block[14];
    m_vecMatVolWeight[3] = block[49];
    WriteFloat(901, m_dZYXXS);
    ruvSetSPara(1110, m_nFramNum);
    WriteFloat(801, m_vecMatVolWeight[0]);
    WriteFloat(803, m_vecMatVolWeight[1]);
    WriteFloat(804, m_vecMatVolWeight[2]);
    WriteFloat(805, m_vecMatVolWeight[3]);
}
