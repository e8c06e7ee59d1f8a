// Strengthening types: the common record, the list operations, the dialog
// rows, the names, grade and bar tables and the report block of a wall's
// strengthening.
#include "kivelt/qtJGType.h"

#include <GoxData/goxGrade.h>
#include <goxCmdMng/qoiText.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtInputBounds.h"
#include "kivelt/qtJGGJSJMC.h"
#include "kivelt/qtJGGJXSJ.h"
#include "kivelt/qtJGHNTBQ.h"
#include "kivelt/qtJGSNSJMC.h"

namespace {

// Mortar grades M of the mortar layers by position; M10 otherwise.
constexpr int kMortarGrades[] = {10, 15, 30, 35};
constexpr int kMortarOther = 10;
// Concrete grades C of the slab wall by position; C20 otherwise.
constexpr int kConcreteGrades[] = {15, 20, 25, 30, 35};
constexpr int kConcreteOther = 20;

// A stored float as the whole number of a dialog row, saturated at the ends
// of int (a damaged file may hold any bit pattern; no number gives INT_MIN),
// so that every value outside the input bounds stays outside.
int RowInt(float v) {
    if (std::isnan(v))
        return INT_MIN;
    if (v >= 2147483520.0f)
        return INT_MAX;
    if (v <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(v);
}

template <size_t N>
int FromTable(const int (&table)[N], int index, int other) {
    return index >= 0 && static_cast<size_t>(index) < N ? table[index] : other;
}

// The smallest stored entry of a list: its code, ID, code again, an empty
// name, the layer (three 4-byte fields) and the reserved block.
constexpr unsigned long long kMinEntryBytes = 4 + 4 + 4 + 1 + 12 + 5 * 4 + 5 * 8;

}  // namespace

// ---------------------------------------------------------------- record

int qtJGType::Serialize(CArchive& ar) {
    if (!qtObject::SerializeForCreate(ar))
        return 0;
    if (ar.IsStoring()) {
        ar << m_nType;
        SerializeString(ar, m_strName);
        return 1;
    }
    int code = 0;
    ar >> code;
    if (code != m_nType)
        return 0;
    SerializeString(ar, m_strName);
    return 1;
}

void qtJGType::SerializeLayer(CArchive& ar, Layer& layer) {
    if (ar.IsStoring())
        ar << layer.m_nGrade << layer.m_nThick << layer.m_fWeight;
    else
        ar >> layer.m_nGrade >> layer.m_nThick >> layer.m_fWeight;
}

void qtJGType::SerializeBars(CArchive& ar, Bars& bars) {
    if (ar.IsStoring()) {
        ar << bars.m_fVDia << bars.m_nVDist << bars.m_nVClass;
        ar << bars.m_fHDia << bars.m_nHDist << bars.m_nHClass;
    } else {
        ar >> bars.m_fVDia >> bars.m_nVDist >> bars.m_nVClass;
        ar >> bars.m_fHDia >> bars.m_nHDist >> bars.m_nHClass;
    }
}

void qtJGType::SerializeReserved(CArchive& ar) { KiveltFun::SerializeReserved(ar, 5, 5); }

// ---------------------------------------------------------------- copies and rows

int qtJGType::CopyFrom(const qtJGType* src) {
    if (src == this)
        return 1;
    if (!src || src->GetType() != GetType())
        return 0;
    CopyBase(*src);
    return 1;
}

void qtJGType::CopyBase(const qtJGType& src) {
    ID = src.ID;
    m_strName = src.m_strName;
}

int qtJGType::GetData(int* /*row*/) const { return 0; }

int qtJGType::SetData(const int* /*row*/) { return 0; }

void qtJGType::LayerToRow(const Layer& layer, int gradeOffset, int* row) const {
    row[0] = GetType() - 1;
    row[1] = layer.m_nThick;
    // A damaged file may hold any grade: saturated, so that it stays outside the bounds.
    const long long grade = static_cast<long long>(layer.m_nGrade) + gradeOffset;
    row[2] = static_cast<int>(std::clamp<long long>(grade, INT_MIN, INT_MAX));
    row[3] = RowInt(layer.m_fWeight);
}

void qtJGType::RowToLayer(const int* row, int gradeOffset, Layer& layer) {
    layer.m_nThick = row[1];
    layer.m_nGrade = static_cast<int>(std::clamp<long long>(static_cast<long long>(row[2]) - gradeOffset, INT_MIN, INT_MAX));
    layer.m_fWeight = static_cast<float>(row[3]);
}

void qtJGType::BarsToRow(const Bars& bars, int* row) {
    row[4] = RowInt(bars.m_fVDia);
    row[5] = bars.m_nVDist;
    row[6] = bars.m_nVClass;
    row[7] = RowInt(bars.m_fHDia);
    row[8] = bars.m_nHDist;
    row[9] = bars.m_nHClass;
}

void qtJGType::RowToBars(const int* row, Bars& bars) {
    bars.m_fVDia = static_cast<float>(row[4]);
    bars.m_nVDist = row[5];
    bars.m_nVClass = row[6];
    bars.m_fHDia = static_cast<float>(row[7]);
    bars.m_nHDist = row[8];
    bars.m_nHClass = row[9];
}

// ---------------------------------------------------------------- labels

void qtJGType::GetShowString(std::vector<CString>& parts, int withMC, int withGJ, int withName) const {
    CString s;
    s.Format(L"%d/", ID);
    if (withMC) {
        s += GetMCString();
        parts.push_back(s);
    }
    if (withGJ) {
        s = GetGJString();
        if (!s.IsEmpty())
            parts.push_back(s);
    }
    if (withName) {
        s = m_strName;
        if (!s.IsEmpty())
            parts.push_back(s);
    }
}

CString qtJGType::GetShowString(int withMC, int withGJ, int withName) const {
    std::vector<CString> parts;
    GetShowString(parts, withMC, withGJ, withName);
    CString text;
    for (const CString& p : parts) {
        if (p.IsEmpty())
            continue;
        if (!text.IsEmpty())
            text += qoiMText::ParagraphBreak;
        text += p;
    }
    return text;
}

// ---------------------------------------------------------------- lists

qtJGType* qtJGType::CreateByType(int code) {
    switch (code) {
    case kSNSJMC:
        return new qtJGSNSJMC();
    case kGJSJMC:
        return new qtJGGJSJMC();
    case kHNTBQ:
        return new qtJGHNTBQ();
    case kGJXSJ:
        return new qtJGGJXSJ();
    default:
        return nullptr;
    }
}

qtJGType* qtJGType::CreateCopy(const qtJGType* src) {
    if (!src || src->GetType() == 0)
        return nullptr;
    qtJGType* copy = CreateByType(src->GetType());
    if (copy && !copy->CopyFrom(src)) {
        delete copy;
        copy = nullptr;
    }
    return copy;
}

void qtJGType::ClearJGType(std::vector<qtJGType*>& types) {
    for (qtJGType* t : types)
        delete t;
    types.clear();
}

void qtJGType::CopyJGType(std::vector<qtJGType*>& dst, const std::vector<qtJGType*>& src) {
    if (&dst == &src)
        return;
    ClearJGType(dst);
    dst.reserve(src.size());
    for (const qtJGType* t : src)
        dst.push_back(CreateCopy(t));
}

int qtJGType::IsValidID(int id, const std::vector<qtJGType*>& types) {
    if (id < 1)
        return 0;
    for (const qtJGType* t : types) {
        if (t && t->ID == id)
            return 1;
    }
    return 0;
}

int qtJGType::SerializeVec(std::vector<qtJGType*>& types, CArchive& ar, std::vector<CString>* skipped,
                           std::vector<int>* skippedIDs) {
    if (ar.IsStoring()) {
        // Null entries (left by a failed read) have no record: they are
        // not counted and not written.
        ar << static_cast<int>(std::count_if(types.begin(), types.end(), [](const qtJGType* t) { return t; }));
        for (qtJGType* t : types) {
            if (!t)
                continue;
            ar << t->GetType();
            if (!t->Serialize(ar))
                return 0;
        }
        return 1;
    }
    ClearJGType(types);
    int n = 0;
    ar >> n;
    if (n <= 0)
        return 1;
    if (static_cast<unsigned long long>(n) > ar.GetBytesLeft() / kMinEntryBytes)
        return 0;
    types.resize(static_cast<size_t>(n), nullptr);
    std::vector<size_t> outside;
    for (size_t i = 0; i < types.size(); ++i) {
        qtJGType*& slot = types[i];
        int code = 0;
        ar >> code;
        slot = CreateByType(code);
        if (!slot || !slot->Serialize(ar))
            return 0;
        // The record was read whole, so the next one starts where it should:
        // a value outside its bound costs this type only.
        int row[kRowSize] = {};
        CString why;
        if (slot->GetData(row) && !qtInputBounds::CheckJGRow(row, &why)) {
            if (skipped) {
                CString line;
                line.Format(L"第%d种加固类型（%s）%s", slot->ID, GetTypeString(code, 0), why.GetString());
                skipped->push_back(line);
            }
            if (skippedIDs)
                skippedIDs->push_back(slot->ID);
            delete slot;
            slot = nullptr;
            outside.push_back(i);
        }
    }
    for (auto it = outside.rbegin(); it != outside.rend(); ++it)
        types.erase(types.begin() + static_cast<std::ptrdiff_t>(*it));
    return 1;
}

std::map<int, int> qtJGType::RenumberIDs(std::vector<qtJGType*>& types) {
    std::erase(types, nullptr);
    std::map<int, int> ids;
    int next = 1;
    for (qtJGType* t : types) {
        ids.emplace(t->ID, next);
        t->ID = next++;
    }
    return ids;
}

void qtJGType::GetJGType(int rows[][kRowSize], int& n, const std::vector<qtJGType*>& types) {
    std::fill(&rows[0][0], &rows[0][0] + kMaxRows * kRowSize, 0);
    n = 0;
    for (const qtJGType* t : types) {
        if (!t)
            continue;
        if (n >= kMaxRows)
            break;
        t->GetData(rows[n]);
        ++n;
    }
}

void qtJGType::SetJGType(std::vector<qtJGType*>& types, const int rows[][kRowSize], int n) {
    ClearJGType(types);
    const int count = std::min(n, kMaxRows);
    for (int i = 0; i < count; ++i) {
        qtJGType* t = CreateByType(rows[i][0] + 1);
        if (!t)
            continue;
        if (t->SetData(rows[i])) {
            types.push_back(t);
            t->ID = static_cast<int>(types.size());
        } else {
            delete t;
        }
    }
}

// ---------------------------------------------------------------- names and tables

const wchar_t* qtJGType::GetTypeString(int code, int padded) {
    switch (code) {
    case kSNSJMC:
        return padded ? L"        水泥砂浆面层" : L"水泥砂浆面层";
    case kGJSJMC:
        return padded ? L"      钢筋网砂浆面层" : L"钢筋网砂浆面层";
    case kHNTBQ:
        return padded ? L"      钢筋混凝土板墙" : L"钢筋混凝土板墙";
    case kGJXSJ:
        return L"钢绞线网—聚合物砂浆";
    default:
        return L"";
    }
}

int qtJGType::GetGoxBarGradeFromJG(int barClass) {
    // Bar classes in the order of the host's grade codes: HPB235, HRB335,
    // HRB400, RRB400, HRB500 are host codes 1..5; any other class is HPB300.
    return barClass >= 0 && barClass <= 4 ? barClass + 1 : kHostHPB300;
}

CString qtJGType::GetBarGradeString(int barClass) {
    return goxRebarGrade(GetGoxBarGradeFromJG(barClass), 0, 0).GradeName();
}

int qtJGType::GetMCGradeMFromJG(int index) { return FromTable(kMortarGrades, index, kMortarOther); }

CString qtJGType::GetMCGradeStringM(int index) {
    CString s;
    s.Format(L"M%d", GetMCGradeMFromJG(index));
    return s;
}

int qtJGType::GetMCGradeCFromJG(int index) { return FromTable(kConcreteGrades, index, kConcreteOther); }

CString qtJGType::GetMCGradeStringC(int index) {
    CString s;
    s.Format(L"C%d", GetMCGradeCFromJG(index));
    return s;
}

float qtJGSNSJMC::GetRMByIndex(int index) { return static_cast<float>(GetMCGradeMFromJG(index)); }

float qtJGGJXSJ::GetRMByIndex(int index) { return static_cast<float>(GetMCGradeMFromJG(index)); }

float qtJGHNTBQ::GetRMByIndex(int index) { return static_cast<float>(GetMCGradeCFromJG(index)); }

// ---------------------------------------------------------------- report block

CString qtJGType::Indent(int noIndent) { return noIndent ? CString() : CString(KiveltFun::kOutputPre); }

void qtJGType::GetScriptString(CStringArray& lines, const qtJGType* type, int noIndent, int bothFaces) {
    const CString indent = Indent(noIndent);
    CString line;
    line.Format(L"%s墙段加固信息:\n", indent);
    lines.Add(line);
    if (!type) {
        line.Format(L"%s本墙段未加固\n", indent);
        lines.Add(line);
        return;
    }
    const CString kind = CString(L"%s加固方式:") + CString(std::wstring(16, L' ')) + L"%s\n";
    line.Format(kind.GetString(), indent, GetTypeString(type->GetType(), 1));
    lines.Add(line);
    const CString faces = CString(L"%s加固面数:") + CString(std::wstring(32, L' ')) + L"%s\n";
    line.Format(faces.GetString(), indent, bothFaces ? L"双面" : L"单面");
    lines.Add(line);
    type->GetScriptString(lines, noIndent);
}

void qtJGType::GetScriptString(CStringArray& lines, int id, int noIndent, int bothFaces) {
    const qtGlobalData* g = qtGlobalData::Global();
    GetScriptString(lines, g ? g->GetJGTypeByID(id) : nullptr, noIndent, bothFaces);
}

void qtJGType::AddBarLines(CStringArray& lines, const CString& indent, const Bars& bars, int spacingBlanks) {
    const CString kind = CString(L"%s%s钢筋类别:") + CString(std::wstring(26, L' ')) + L"%s\n";
    const CString dia = CString(L"%s%s钢筋直径:") + CString(std::wstring(28, L' ')) + L"%2.0fmm\n";
    const CString dist =
        CString(L"%s%s钢筋间距:") + CString(std::wstring(static_cast<size_t>(spacingBlanks), L' ')) + L"%3dmm\n";
    struct Direction {
        const wchar_t* word;
        int barClass;
        float diameter;
        int spacing;
    };
    const Direction dirs[] = {{L"竖向", bars.m_nVClass, bars.m_fVDia, bars.m_nVDist},
                              {L"水平", bars.m_nHClass, bars.m_fHDia, bars.m_nHDist}};
    CString line;
    for (const Direction& d : dirs) {
        line.Format(kind.GetString(), indent, d.word, GetBarGradeString(d.barClass));
        lines.Add(line);
        line.Format(dia.GetString(), indent, d.word, static_cast<double>(d.diameter));
        lines.Add(line);
        line.Format(dist.GetString(), indent, d.word, d.spacing);
        lines.Add(line);
    }
}

// ---------------------------------------------------------------- strength-increase factors

namespace {

// Mortar grades M (MPa) of the rows of the factor tables.
constexpr double kRowM[] = {0.4, 1.0, 2.5, 5.0};

// A column of a factor table: its values at the first n rows of kRowM.
// Below the first row the first value holds; between rows the value is
// linear in M; above the last row the last segment continues when
// `continueAbove`, else the column gives 1.0 there.
double ColumnAt(double M, const double* values, int n, bool continueAbove) {
    if (M <= kRowM[0])
        return values[0];
    for (int i = 1; i < n; ++i) {
        if (M <= kRowM[i])
            return values[i - 1] + (values[i] - values[i - 1]) * (M - kRowM[i - 1]) / (kRowM[i] - kRowM[i - 1]);
    }
    if (!continueAbove)
        return 1.0;
    return values[n - 2] + (values[n - 1] - values[n - 2]) * (M - kRowM[n - 2]) / (kRowM[n - 1] - kRowM[n - 2]);
}

// A table of the face layers with columns by layer thickness d = 20, 30,
// 40 mm, for one face and for both faces. The one-face d 20 column has
// values up to M 1.0 only (no increase above it).
struct LayerTable {
    double one[3][3];   // [d column][row M 0.4, 1.0, 2.5]
    double both[3][3];
};

// eta0 of the mortar and steel-mesh mortar layers (JGJ 116-2009 5.3.1).
constexpr LayerTable kEta0Layer = {{{1.46, 1.04, 1.0}, {2.06, 1.35, 1.00}, {2.16, 1.51, 1.16}},
                                   {{2.08, 1.46, 1.13}, {2.97, 2.05, 1.52}, {3.12, 2.15, 1.65}}};
// eta_k0 of the same layers (JGJ 116-2009 5.3.2).
constexpr LayerTable kEtaK0Layer = {{{1.39, 1.12, 1.0}, {1.71, 1.30, 1.00}, {2.03, 1.49, 1.29}},
                                    {{2.71, 1.98, 1.70}, {3.57, 2.47, 2.06}, {4.43, 2.96, 2.41}}};

// The value of a layer table at M and d: linear in d between the columns,
// the d 40 column above 40 mm, 1.0 below 20 mm; one face above M 1.0 needs
// d 30 or more.
double LayerTableAt(const LayerTable& table, double M, double d, int both) {
    if (!(d >= 20.0))
        return 1.0;
    if (!both && M > kRowM[1] && d < 30.0)
        return 1.0;
    const double(*cols)[3] = both ? table.both : table.one;
    auto col = [&](int i) { return ColumnAt(M, cols[i], (!both && i == 0) ? 2 : 3, true); };
    if (d <= 30.0)
        return col(0) + (col(1) - col(0)) * (d - 20.0) / 10.0;
    if (d <= 40.0)
        return col(1) + (col(2) - col(1)) * (d - 30.0) / 10.0;
    return col(2);
}

// A valid mortar grade: finite and not negative.
bool ValidM(double M) { return std::isfinite(M) && M >= 0.0; }

double AtLeastOne(double v) { return std::isfinite(v) && v > 1.0 ? v : 1.0; }

// The steel mesh of a code-2 type; null for any other type.
const qtJGGJSJMC* SteelMesh(const qtJGType* type) {
    return type && type->GetType() == qtJGType::kGJSJMC ? dynamic_cast<const qtJGGJSJMC*>(type) : nullptr;
}

// The strand mesh of a code-4 type; null for any other type.
const qtJGGJXSJ* StrandMesh(const qtJGType* type) {
    return type && type->GetType() == qtJGType::kGJXSJ ? dynamic_cast<const qtJGGJXSJ*>(type) : nullptr;
}

}  // namespace

int qtJGType::IsMeshBarQualified(double dia, int spacing) { return dia >= 6.0 && spacing > 0 && spacing <= 300 ? 1 : 0; }

int qtJGType::HasMeshBars(const qtJGType* type) {
    const qtJGGJSJMC* mesh = SteelMesh(type);
    if (!mesh)
        return 0;
    const Bars& b = mesh->GetBars();
    return b.m_fVDia != 0.0f || b.m_nVDist != 0 || b.m_fHDia != 0.0f || b.m_nHDist != 0 ? 1 : 0;
}

int qtJGType::IsMeshQualified(const qtJGType* type) {
    const qtJGGJSJMC* mesh = SteelMesh(type);
    if (!mesh)
        return 0;
    const Bars& b = mesh->GetBars();
    return IsMeshBarQualified(b.m_fVDia, b.m_nVDist) && IsMeshBarQualified(b.m_fHDia, b.m_nHDist) ? 1 : 0;
}

double qtJGType::GetEata05321(double M, const qtJGType* type, int both) {
    if (!type || (type->GetType() != kSNSJMC && type->GetType() != kGJSJMC) || !ValidM(M))
        return 1.0;
    if (!HasMeshBars(type)) {
        // A layer without bars: the d 20 line of the table, d not read.
        const double* col = both ? kEta0Layer.both[0] : kEta0Layer.one[0];
        return AtLeastOne(ColumnAt(M, col, both ? 3 : 2, true));
    }
    // A mesh counts only when the bars of each direction qualify.
    if (!IsMeshQualified(type))
        return 1.0;
    return AtLeastOne(LayerTableAt(kEta0Layer, M, type->GetThick(), both));
}

double qtJGType::GetEataK05322(double M, const qtJGType* type, int both) {
    if (!type || (type->GetType() != kSNSJMC && type->GetType() != kGJSJMC) || !ValidM(M))
        return 1.0;
    if (M > 5.0 || (both && M > kRowM[2]))
        return 1.0;
    const double v = LayerTableAt(kEtaK0Layer, M, type->GetThick(), both);
    return v < 1.001 ? 1.0 : v;
}

double qtJGType::GetEata05351(double M, const qtJGType* type, int both) {
    const qtJGGJXSJ* strand = StrandMesh(type);
    // No spacing (or a spacing that is no number) earns no credit: the
    // table knows meshes at 80 to 120 mm only.
    if (!strand || !std::isfinite(M) || strand->GetBars().m_nVDist <= 0)
        return 1.0;
    static constexpr double kOne80[] = {2.42, 1.92, 1.65, 1.48}, kOne120[] = {2.25, 1.69, 1.51, 1.35};
    static constexpr double kBoth80[] = {3.10, 2.17, 1.89, 1.65}, kBoth120[] = {2.90, 1.95, 1.72, 1.52};
    const double c80 = ColumnAt(M, both ? kBoth80 : kOne80, 4, true);
    const double c120 = ColumnAt(M, both ? kBoth120 : kOne120, 4, true);
    // A mesh closer than 80 mm takes the 80 mm column; wider ones continue
    // the line of the two columns.
    const double s = std::max(80.0, static_cast<double>(strand->GetBars().m_nVDist));
    return AtLeastOne(c80 + (c120 - c80) * (s - 80.0) / 40.0);
}

double qtJGType::GetEataK05352(double M, const qtJGType* type, int both) {
    if (!StrandMesh(type) || !ValidM(M))
        return 1.0;
    static constexpr double kOne[] = {1.55, 1.21, 1.15, 1.10}, kBoth[] = {3.14, 2.23, 1.88, 1.45};
    return AtLeastOne(ColumnAt(M, both ? kBoth : kOne, 4, true));
}

double qtJGType::GetEata0BQ(double M, const qtJGType* type, int /*both*/) {
    if (!type || type->GetType() != kHNTBQ || !ValidM(M))
        return 1.0;
    if (M <= 5.0)
        return 2.5;
    if (M <= 7.5)
        return 2.5 - 0.5 * (M - 5.0) / 2.5;
    if (M <= 10.0)
        return 2.0 - 0.2 * (M - 7.5) / 2.5;
    return 1.0;
}

double qtJGType::GetEata0(double M, const qtJGType* type, int both) {
    if (!type)
        return 1.0;
    switch (type->GetType()) {
    case kSNSJMC:
    case kGJSJMC:
        return AtLeastOne(GetEata05321(M, type, both));
    case kHNTBQ:
        return AtLeastOne(GetEata0BQ(M, type, both));
    case kGJXSJ:
        return AtLeastOne(GetEata05351(M, type, both));
    default:
        return 1.0;
    }
}

double qtJGType::GetEatap(double M, const qtJGType* type, int both, double t, double fvE) {
    if (!type)
        return 1.0;
    const double e0 = GetEata0(M, type, both);
    const double tw = t >= 1.0 ? t : 1.0;
    const double f = fvE / KiveltFun::kUnitK1 >= 1e-6 ? fvE / KiveltFun::kUnitK1 : 1e-6;
    const double r = 240.0 / tw;
    return AtLeastOne(r * (e0 + 0.075 * (tw / 240.0 - 1.0) / f));
}

double qtJGType::GetEataK0(double M, const qtJGType* type, int both) {
    if (!type)
        return 1.0;
    switch (type->GetType()) {
    case kSNSJMC:
    case kGJSJMC:
        return AtLeastOne(GetEataK05322(M, type, both));
    case kGJXSJ:
        return AtLeastOne(GetEataK05352(M, type, both));
    default:
        return 1.0;
    }
}

double qtJGType::GetEataK(double M, const qtJGType* type, int both, double t, int alt) {
    if (!type)
        return 1.0;
    const double k0 = GetEataK0(M, type, both);
    if (alt)
        return AtLeastOne((k0 - 0.4) * 1.67);
    const double c = both ? 1.0 : 0.75;
    const double tw = t >= 1.0 ? t : 1.0;
    const double r = 240.0 / tw;
    // On a wall thicker than 240 mm the expression falls below 1.0 where the
    // base factor is near 1.0; a face layer never makes the wall softer.
    return AtLeastOne(r * k0 - (r - 1.0) * c);
}

double qtJGType::GetEataNewWall(double M, int matType, double /*t*/) {
    switch (matType) {
    case 1:
    case 2:
    case 3:
        return 2.0;
    case 6:
        if (!ValidM(M))
            return 1.0;
        // Beyond M 37.5 the falling line would pass below 1.0.
        return M <= 7.5 ? 3.8 : AtLeastOne(3.8 - 0.3 * (M - 7.5) / 2.5);
    case 17:
        return 2.12;
    default:
        return 1.0;
    }
}

double qtJGType::GetEataCol5314(int ends, int inner, double M, int flag) const {
    return KiveltFun::GetEataCol5314(ends, inner, M, flag);
}
