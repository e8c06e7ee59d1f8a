// Masonry material grades between the host and the project: the grades that
// the host's modelling module keeps per standard storey, and host parameter
// 1119, which keeps them per storey and tower as one float array:
//   [0] number of values after it (6 n + 3), [1] storeys, [2] towers,
//   [3] values per record (6), then per storey (outer) and tower (inner):
//   storey + 1, tower + 1, M, MU, Cb, mortar type.
// Grades of the host model outside their ranges are never taken over: they
// become M5, MU10, Cb20 and mixed mortar, with a warning. Parameter 1119 is
// the user's: one that does not fit the model (its storeys and towers) or
// holds a grade outside the masonry tables is refused whole, with a message
// saying why, and left as it is. M0 (fresh mortar, GB 50003-2011 3.2.4) is
// a grade of the tables; a record whose grades are all 0 gives its storey
// and tower none (a storey of concrete only, the frame storey of a bottom
// frame, or a tower the storey does not hold), and the storey keeps the
// grades of the host model.
#include "kivelt/KiveltFun.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtInputBounds.h"
#include "kivelt/qtMatGrade.h"

#include <GoxData/goxGridSeg.h>
#include <GoxData/goxJoint.h>
#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <RUVCad.h>
#include <goxCmdMng/CommandFunc.h>
#include <ruvSPara.h>
#include <ruvSPre.h>

#include <algorithm>
#include <cmath>

static_assert(qtInputBounds::kMortarM.min == qtMatGrade::kMinM && qtInputBounds::kMortarM.max == qtMatGrade::kMaxM,
              "the material-grade dialog and the storeys' grades take the same mortar grades");

namespace {

constexpr int kGradeParameter = 1119;
constexpr int kHeaderSize = 4;
constexpr int kRecordSize = 6;
// Storeys times towers above this is taken for a damaged array.
constexpr double kMaxGradeRecords = 100000.0;

// A count of the array header, rounded up from .1 as the host writes it
// (a float count such as 2.9999 is 3); -1 when it is no count at all.
int HeaderCount(float v) {
    const double d = static_cast<double>(v) + 0.9;
    if (!std::isfinite(d) || d < 0.0 || d > kMaxGradeRecords)
        return -1;
    return static_cast<int>(d);
}

// A record of 1119 whose grades M, MU and Cb are all 0: no masonry grades.
bool NoGrades(const float* record) { return record[2] == 0.0f && record[3] == 0.0f && record[4] == 0.0f; }

// The mortar type of a stored value: 0 or 1 when it truncates to one of
// them, else -1.
int StoredMortarType(double v) {
    if (!(v > -1.0 && v < 2.0))
        return -1;
    return static_cast<int>(v);
}

// The unit grade of the record of storey f and tower t against the masonry
// of the walls that take it: the storey's masonry walls without both grades
// of their own, in the record's tower (every tower's with one record a
// storey). 1 when each wall's strength table holds it, else 0 with the
// first wall's refusal in `what`.
int CheckRecordUnitGrade(int f, int t, int towers, double MU, CString& what) {
    const goxModelFloor* floor = goxProjectInfo::IsProjectLoaded() ? goxProjectInfo::FloorAt(f) : nullptr;
    if (!floor)
        return 1;
    for (int i = 0; i < floor->NumWallSeg(); ++i) {
        const goxWallSeg* w = floor->WallSegAt(i);
        if (!w || (w->HasMortarGrade() && w->HasBlockGrade()))
            continue;
        if (towers > 1) {
            auto in = [t](const goxJoint* j) { return j && j->TowerNo() == t + 1; };
            if (!in(w->Joint1()) && !in(w->Joint2()))
                continue;
        }
        CString why;
        if (!KiveltFun::CheckMasonryUnitGrade(w->Material(), MU, &why)) {
            what.Format(L"中第%d层第%d塔的%s（该层walls[%d]取此等级）", f + 1, t + 1, why.GetString(), w->Index());
            return 0;
        }
    }
    return 1;
}

}  // namespace

int KiveltFun::GetQTMatGradeFromModel(std::vector<qtMatGrade>& grades, int warn) {
    grades.clear();
    if (!goxProjectInfo::IsProjectLoaded()) {
        CommandFunc::RefPrint(L"工程未打开，请先打开工程", 1);
        return 0;
    }
    const int nFloor = goxProjectInfo::NumFloor();
    grades.assign(static_cast<size_t>(std::max(nFloor, 0)), qtMatGrade());
    std::vector<int> reported;  // standard storeys already reported
    CString message;
    for (int i = 0; i < nFloor; ++i) {
        qtMatGrade& g = grades[static_cast<size_t>(i)];
        const goxModelFloor* floor = goxProjectInfo::FloorAt(i);
        if (!floor) {
            g.SetFlrTow(i, 0);
            continue;
        }
        const int stdFlr = floor->StdFlrNo();
        double v[4] = {0.0, 0.0, 0.0, 0.0};
        ruvRedlyr(stdFlr + 1);
        ruvGetQtclqd(v);
        g.SetFlrTow(floor->Number(), 0);
        const bool badM = !g.SetGradeM(v[0]);
        const bool badMu = !g.SetGradeMu(v[1]);
        const bool badCb = !g.SetGradeCb(v[2]);
        const int type = StoredMortarType(v[3]);
        const bool badType = !g.SetMortarType(type);

        if (!warn || std::find(reported.begin(), reported.end(), stdFlr) != reported.end())
            continue;
        reported.push_back(stdFlr);
        CString items;
        if (badM)
            items += L"砂浆M";
        if (badMu)
            items += items.GetLength() < 2 ? L"块体Mu" : L", 块体Mu";
        if (badCb)
            items += items.GetLength() < 2 ? L"灌孔砼Cb" : L", 灌孔砼Cb";
        if (badType)
            items += items.GetLength() < 2 ? L"砂浆类型" : L"，砂浆类型";
        if (items.GetLength() > 1) {
            CString line;
            line.Format(L"建模模型中第%d标准层数据%s有错，请核查。", stdFlr + 1, items.GetString());
            if (message.GetLength() < 2)
                message = line;
            else
                message += L"\n" + line;
        }
    }
    if (warn && message.GetLength() > 1)
        CommandFunc::ScriptMessageBox(message, 0, -1);
    return 1;
}

int KiveltFun::GetQTMatGradeFromModel(std::vector<float>& values, int warn) {
    std::vector<qtMatGrade> grades;
    if (!GetQTMatGradeFromModel(grades, warn)) {
        values.clear();
        return 0;
    }
    CoverQTMatGrade2Float(values, grades);
    return 1;
}

void KiveltFun::InitQTMatGrades(int towers, int storeys, std::vector<float>& values) {
    const int nT = std::max(towers, 0);
    const int nF = std::max(storeys, 0);
    const int n = kRecordSize * nT * nF;
    values.assign(static_cast<size_t>(n + kHeaderSize), 0.0f);
    values[0] = static_cast<float>(n + 3);
    values[1] = static_cast<float>(nF);
    values[2] = static_cast<float>(nT);
    values[3] = static_cast<float>(kRecordSize);
    for (int f = 0; f < nF; ++f)
        for (int t = 0; t < nT; ++t) {
            float* r = &values[static_cast<size_t>(kHeaderSize + kRecordSize * (f * nT + t))];
            r[0] = static_cast<float>(f + 1);
            r[1] = static_cast<float>(t + 1);
            r[2] = static_cast<float>(qtMatGrade::kDefaultM);
            r[3] = static_cast<float>(qtMatGrade::kDefaultMu);
            r[4] = static_cast<float>(qtMatGrade::kDefaultCb);
            r[5] = static_cast<float>(qtMatGrade::kDefaultMortarType);
        }
}

void KiveltFun::CoverQTMatGrade2Float(std::vector<float>& values, const std::vector<qtMatGrade>& grades) {
    values.clear();
    int maxFloor = 0, maxTower = 0;
    for (const qtMatGrade& g : grades) {
        maxFloor = std::max(maxFloor, g.GetFloor());
        maxTower = std::max(maxTower, g.GetTower());
    }
    const int nF = grades.empty() ? 0 : maxFloor + 1;
    const int nT = grades.empty() ? 0 : maxTower + 1;
    // Indices so large that the array could not be stored mean a list gone wrong.
    if (static_cast<double>(nF) * static_cast<double>(nT) > kMaxGradeRecords)
        return;
    InitQTMatGrades(nT, nF, values);
    // By position: the list is storey by storey, towers inner. Positions the
    // list does not reach keep the defaults.
    for (int f = 0; f < nF; ++f)
        for (int t = 0; t < nT; ++t) {
            const size_t i = static_cast<size_t>(f * nT + t);
            if (i >= grades.size())
                return;
            const qtMatGrade& g = grades[i];
            float* r = &values[kHeaderSize + kRecordSize * i];
            r[0] = static_cast<float>(f + 1);
            r[1] = static_cast<float>(t + 1);
            r[2] = static_cast<float>(g.GetGradeM());
            r[3] = static_cast<float>(g.GetGradeMu());
            r[4] = static_cast<float>(g.GetGradeCb());
            r[5] = static_cast<float>(g.GetMortarType());
        }
}

void KiveltFun::CoverFloat2QTMatGrade(std::vector<qtMatGrade>& grades, const std::vector<float>& values) {
    grades.clear();
    if (values.size() < static_cast<size_t>(kHeaderSize))
        return;
    const int nF = HeaderCount(values[1]);
    const int nT = HeaderCount(values[2]);
    const int k = HeaderCount(values[3]);
    if (nF < 1 || nT < 1 || k < 0 || static_cast<double>(nF) * static_cast<double>(nT) > kMaxGradeRecords)
        return;
    grades.assign(static_cast<size_t>(nF) * static_cast<size_t>(nT), qtMatGrade());
    for (int f = 0; f < nF; ++f)
        for (int t = 0; t < nT; ++t) {
            const size_t i = static_cast<size_t>(f) * static_cast<size_t>(nT) + static_cast<size_t>(t);
            qtMatGrade& g = grades[i];
            g.SetFlrTow(f, t);
            // A record shorter than M, MU and Cb has no grades; without a
            // sixth value it has no mortar type. Records behind the end of
            // the array keep the defaults.
            const size_t base = kHeaderSize + i * static_cast<size_t>(k);
            if (k < 5 || base + static_cast<size_t>(k) > values.size())
                continue;
            g.SetGradeM(static_cast<double>(values[base + 2]));
            g.SetGradeMu(static_cast<double>(values[base + 3]));
            g.SetGradeCb(static_cast<double>(values[base + 4]));
            if (k >= kRecordSize)
                g.SetMortarType(StoredMortarType(static_cast<double>(values[base + 5])));
        }
}

void KiveltFun::SetQTMatGrade2Pre(const std::vector<qtMatGrade>& grades) {
    std::vector<float> values;
    CoverQTMatGrade2Float(values, grades);
    if (values.size() > 3) {
        float* data = values.data();
        ruvSetSPara(kGradeParameter, data);
    }
    // Not while a project opens: opening writes no file.
    if (!qtProject::IsOpening())
        ruvSParaSave();
}

int KiveltFun::GetModelTowerCount() {
    int towers = 0;
    const int storeys = goxProjectInfo::IsProjectLoaded() ? goxProjectInfo::NumFloor() : 0;
    for (int s = 1; s <= storeys; ++s) {
        int buf[50];
        std::fill(std::begin(buf), std::end(buf), -1);
        StructureTowerInfo::GetFzTower(s, buf, 50);
        for (int v : buf) {
            if (v < 1)
                break;
            towers = std::max(towers, v);
        }
    }
    return towers;
}

int KiveltFun::CheckQTMatGradePre(const std::vector<float>& values, int storeys, int towers, CString* why) {
    auto refuse = [&](const CString& what) {
        // Where the parameter is kept and what to do: the saved design
        // parameters hold it over the model file's, so an edit of the model
        // (another storey count, say) leaves the saved one behind.
        if (why)
            why->Format(L"设计参数1119（各层各塔砌体材料强度等级）%s，未采用，未按其他等级计算。"
                        L"参数1119以工程文件夹中design-parameters.json所存的为准（其中没有时取模型文件"
                        L"building.json的parameters）：请在该处按模型的层数和塔数改正1119，或从"
                        L"design-parameters.json中删去1119而采用模型文件中的值。",
                        what.GetString());
        return 0;
    };
    CString what;
    if (values.size() < static_cast<size_t>(kHeaderSize)) {
        what.Format(L"只有%d个数，不足其表头（个数、层数、塔数、每条记录的数目）", static_cast<int>(values.size()));
        return refuse(what);
    }
    auto whole = [](float v, int& out) {
        if (!std::isfinite(v) || v != std::floor(v) || std::fabs(v) > 1.0e9f)
            return false;
        out = static_cast<int>(v);
        return true;
    };
    int count = 0, nF = 0, nT = 0, k = 0;
    if (!whole(values[1], nF) || nF != storeys) {
        what.Format(L"的层数为%g，模型有%d层", static_cast<double>(values[1]), storeys);
        return refuse(what);
    }
    // Calculated by tower or not: every tower of the model, or one for all.
    if (!whole(values[2], nT) || (nT != towers && nT != 1)) {
        what.Format(L"的塔数为%g，模型有%d个塔", static_cast<double>(values[2]), towers);
        return refuse(what);
    }
    if (!whole(values[3], k) || (k != kRecordSize && k != kRecordSize - 1)) {
        what.Format(L"每条记录的数目为%g，应为%d", static_cast<double>(values[3]), kRecordSize);
        return refuse(what);
    }
    const long long want = static_cast<long long>(k) * nF * nT + 3;
    if (!whole(values[0], count) || count != want || values.size() < static_cast<size_t>(want + 1)) {
        what.Format(L"的个数为%g，%d层%d塔应为%lld（参数中有%d个数）", static_cast<double>(values[0]), nF, nT, want,
                    static_cast<int>(values.size()) - 1);
        return refuse(what);
    }
    for (int f = 0; f < nF; ++f) {
        for (int t = 0; t < nT; ++t) {
            const float* r = &values[static_cast<size_t>(kHeaderSize + k * (f * nT + t))];
            int storey = 0, tower = 0;
            // A record of a tower the storey does not hold names tower 0.
            if (!whole(r[0], storey) || storey != f + 1 || !whole(r[1], tower) || (tower != t + 1 && tower != 0)) {
                what.Format(L"第%d条记录的层号、塔号为%g、%g，应为%d、%d", f * nT + t + 1, static_cast<double>(r[0]),
                            static_cast<double>(r[1]), f + 1, t + 1);
                return refuse(what);
            }
            if (NoGrades(r))
                continue;
            // The bounds the storeys' grades are kept within (qtMatGrade),
            // so that nothing taken here is replaced by a default.
            const struct {
                qtInputBound bound;
                float v;
            } grades[] = {{{qtInputBounds::kMortarM.name, qtMatGrade::kMinM, qtMatGrade::kMaxM}, r[2]},
                          {{qtInputBounds::kBlockMU.name, qtMatGrade::kMinMu, qtMatGrade::kMaxMu}, r[3]},
                          {{qtInputBounds::kGroutCb.name, qtMatGrade::kMinCb, qtMatGrade::kMaxCb}, r[4]}};
            for (const auto& g : grades) {
                if (!g.bound.Holds(static_cast<double>(g.v))) {
                    CString where;
                    where.Format(L"中第%d层第%d塔的", f + 1, t + 1);
                    return refuse(where + qtInputBounds::FileValueText(g.bound, static_cast<double>(g.v)));
                }
            }
            if (k == kRecordSize && StoredMortarType(static_cast<double>(r[5])) < 0) {
                what.Format(L"中第%d层第%d塔的砂浆类型为%g，应为0或1", f + 1, t + 1, static_cast<double>(r[5]));
                return refuse(what);
            }
            // A unit grade below the strength table of a wall that takes it
            // has no strength there: refused, never raised to the table.
            if (!CheckRecordUnitGrade(f, t, nT, static_cast<double>(r[3]), what))
                return refuse(what);
        }
    }
    return 1;
}

int KiveltFun::GetQTMatGradeFromPre(std::vector<qtMatGrade>& grades, int storeys, int towers, CString* why) {
    grades.clear();
    if (why)
        why->Empty();
    std::vector<float> values;
    // An empty parameter is none: the grades come from the model.
    if (!GetParaFloats(kGradeParameter, values) || values.empty() || (values.size() == 1 && values[0] == 0.0f))
        return 0;
    if (!CheckQTMatGradePre(values, storeys, towers, why))
        return -1;
    CoverFloat2QTMatGrade(grades, values);
    // Records without grades: the storey's grades of the host model.
    const int k = HeaderCount(values[3]);
    std::vector<qtMatGrade> model;
    for (size_t i = 0; i < grades.size(); ++i) {
        const float* r = &values[kHeaderSize + i * static_cast<size_t>(k)];
        if (!NoGrades(r))
            continue;
        if (model.empty())
            GetQTMatGradeFromModel(model, 0);
        qtMatGrade& g = grades[i];
        const int storey = g.GetFloor(), tower = g.GetTower();
        GetQTMatGrade(g, storey, 0, model);
        g.SetFlrTow(storey, tower);
    }
    return 1;
}

void KiveltFun::GetQTMatGradeFromPre(std::vector<qtMatGrade>& grades) {
    grades.clear();
    std::vector<float> values;
    if (!GetParaFloats(kGradeParameter, values) || values.size() < static_cast<size_t>(kHeaderSize))
        return;
    if (!(values[0] > 3.0f && values[1] >= 1.0f && values[2] >= 1.0f && values[3] >= 5.0f))
        return;
    // The header's own count (rounded up from .5) bounded by what the store holds.
    const double want = std::floor(static_cast<double>(values[0]) + 1.5);
    if (want < static_cast<double>(values.size()))
        values.resize(static_cast<size_t>(want));
    // A header that announces more records than the array holds is damaged:
    // nothing is taken from it.
    const int nF = HeaderCount(values[1]);
    const int nT = HeaderCount(values[2]);
    const int k = HeaderCount(values[3]);
    if (nF < 1 || nT < 1 || k < 5 ||
        kHeaderSize + static_cast<double>(nF) * static_cast<double>(nT) * k > static_cast<double>(values.size()))
        return;
    CoverFloat2QTMatGrade(grades, values);
}

int KiveltFun::GetQTMatGrade(qtMatGrade& out, int storey, int tower, const std::vector<qtMatGrade>& list) {
    const qtMatGrade* sameStorey = nullptr;
    for (const qtMatGrade& g : list) {
        if (g.GetFloor() != storey)
            continue;
        if (g.GetTower() == tower) {
            out = g;
            return 1;
        }
        sameStorey = &g;
    }
    // The storey's last record stands in for a tower it does not list.
    if (sameStorey)
        out = *sameStorey;
    else
        out = qtMatGrade();
    out.SetFlrTow(storey, tower);
    return 0;
}

int KiveltFun::GetQTMatGrade(qtMatGrade& out, int storey, int tower, const std::vector<qtMatGrade>* list) {
    if (list)
        return GetQTMatGrade(out, storey, tower, *list);
    const qtGlobalData* global = qtGlobalData::Global();
    if (!global) {
        out = qtMatGrade(storey, tower);
        return 0;
    }
    return GetQTMatGrade(out, storey, tower, global->GetConstProject().GetMatGrades());
}

void KiveltFun::SetQTMatGradeFromOld(std::vector<qtMatGrade>& grades, const std::vector<qtMatGrade>& old) {
    for (qtMatGrade& g : grades) {
        for (const qtMatGrade& o : old) {
            if (o.GetFloor() == g.GetFloor() && o.GetTower() == g.GetTower()) {
                g = o;
                break;
            }
        }
    }
}

int KiveltFun::ResetQTMatGradeFromMdl(std::vector<float>& values, int warn) {
    std::vector<qtMatGrade> old;
    CoverFloat2QTMatGrade(old, values);
    std::vector<qtMatGrade> grades;
    GetQTMatGradeFromModel(grades, warn);
    SetQTMatGradeFromOld(grades, old);
    CoverQTMatGrade2Float(values, grades);
    return 1;
}

int KiveltFun::ResetQTMatGradeFromMdl(std::vector<float>& values, int storeys, int towers, int warn) {
    std::vector<qtMatGrade> grid;
    // A grid the array could not hold is no grid.
    if (static_cast<double>(storeys) * static_cast<double>(towers) <= kMaxGradeRecords)
        qtMatGrade::ResizeMatGradeVector(grid, storeys, towers);
    std::vector<qtMatGrade> old;
    CoverFloat2QTMatGrade(old, values);
    std::vector<qtMatGrade> model;
    GetQTMatGradeFromModel(model, warn);
    SetQTMatGradeFromOld(model, old);
    // The model has tower 0 of each storey; the other towers keep the defaults.
    SetQTMatGradeFromOld(grid, model);
    CoverQTMatGrade2Float(values, grid);
    return 1;
}
