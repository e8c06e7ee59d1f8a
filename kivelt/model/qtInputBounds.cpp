// The bounds of the material and strengthening input, the reading of grades
// as engineers write them, and the messages that name a field and its range.
#include "kivelt/qtInputBounds.h"

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <string>

namespace {

// Record positions of a strengthening-type row.
enum { kMethod, kThick, kGrade, kWeight, kVDia, kVSpace, kVClass, kHDia, kHSpace, kHClass };

// The letters a grade of each kind may start with, longest first so that
// "Mb" is not read as "M" followed by "b".
const wchar_t* const kMortarLetters[] = {L"mb", L"ms", L"m"};
const wchar_t* const kBlockLetters[] = {L"mu"};
const wchar_t* const kGroutLetters[] = {L"cb"};

// A plain decimal number, all of the text: digits with at most one point, an
// optional sign and exponent. No "inf", "nan" or hexadecimal forms.
bool ReadNumber(const std::wstring& s, double& value) {
    if (s.empty())
        return false;
    size_t i = 0;
    if (s[i] == L'+' || s[i] == L'-')
        ++i;
    size_t digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (std::iswdigit(s[i]))
            ++digits;
        else if (s[i] == L'.' && !point)
            point = true;
        else
            break;
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == L'e' || s[i] == L'E')) {
        ++i;
        if (i < s.size() && (s[i] == L'+' || s[i] == L'-'))
            ++i;
        size_t expDigits = 0;
        for (; i < s.size() && std::iswdigit(s[i]); ++i)
            ++expDigits;
        if (expDigits == 0)
            return false;
    }
    if (i != s.size())
        return false;
    wchar_t* end = nullptr;
    const double v = std::wcstod(s.c_str(), &end);
    if (!end || *end != L'\0' || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

std::wstring Trimmed(const wchar_t* text) {
    std::wstring s = text ? text : L"";
    const size_t first = s.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos)
        return {};
    const size_t last = s.find_last_not_of(L" \t\r\n");
    return s.substr(first, last - first + 1);
}

// 1 when the bound holds v, else 0 with the message in why.
int Check(const qtInputBound& bound, double v, CString* why, const wchar_t* label = nullptr) {
    if (bound.Holds(v))
        return 1;
    if (why)
        *why = qtInputBounds::OutOfRangeText(bound, v, label);
    return 0;
}

// The bars of one direction: none at all, or diameter and spacing within
// their bounds.
int CheckBars(int dia, int spacing, const qtInputBound& diaBound, const qtInputBound& spacingBound, CString* why,
              const wchar_t* diaLabel = nullptr, const wchar_t* spacingLabel = nullptr) {
    if (dia == 0 && spacing == 0)
        return 1;
    return Check(diaBound, dia, why, diaLabel) && Check(spacingBound, spacing, why, spacingLabel) ? 1 : 0;
}

}  // namespace

const qtInputBound& qtInputBounds::GradeBound(GradeKind kind) {
    switch (kind) {
    case kBlock:
        return kBlockMU;
    case kGrout:
        return kGroutCb;
    default:
        return kMortarM;
    }
}

int qtInputBounds::ParseGrade(const wchar_t* text, GradeKind kind, double& value) {
    const std::wstring s = Trimmed(text);
    if (ReadNumber(s, value))
        return 1;
    const wchar_t* const* letters = kMortarLetters;
    size_t n = std::size(kMortarLetters);
    if (kind == kBlock) {
        letters = kBlockLetters;
        n = std::size(kBlockLetters);
    } else if (kind == kGrout) {
        letters = kGroutLetters;
        n = std::size(kGroutLetters);
    }
    std::wstring lower = s;
    for (wchar_t& c : lower)
        c = static_cast<wchar_t>(std::towlower(c));
    for (size_t i = 0; i < n; ++i) {
        const std::wstring prefix = letters[i];
        if (lower.compare(0, prefix.size(), prefix) != 0)
            continue;
        // The number follows the letters directly ("M7.5", not "M 7.5" or
        // "M-5"): a sign there is no grade.
        const std::wstring rest = s.substr(prefix.size());
        if (rest.empty() || !(std::iswdigit(rest[0]) || rest[0] == L'.'))
            return 0;
        return ReadNumber(rest, value) ? 1 : 0;
    }
    return 0;
}

CString qtInputBounds::OutOfRangeText(const qtInputBound& bound, double value, const wchar_t* label) {
    CString text;
    text.Format(L"%s应在%g～%g之间（输入为%g）", label ? label : bound.name, bound.min, bound.max, value);
    return text;
}

CString qtInputBounds::FileValueText(const qtInputBound& bound, double value, const wchar_t* label) {
    CString text;
    text.Format(L"%s应在%.15g～%.15g之间（读入为%g）", label ? label : bound.name, bound.min, bound.max, value);
    return text;
}

CString qtInputBounds::UnreadableGradeText(GradeKind kind, const wchar_t* text) {
    const qtInputBound& b = GradeBound(kind);
    const wchar_t* forms = kind == kBlock ? L"15或MU15" : kind == kGrout ? L"20或Cb20" : L"7.5、M7.5、Mb7.5或Ms7.5";
    CString out;
    out.Format(L"%s无法识别“%s”，请输入%g～%g之间的等级，如%s。", b.name, text ? text : L"", b.min, b.max, forms);
    return out;
}

int qtInputBounds::CheckJGRow(const int row[10], CString* why) {
    if (!Check(kLayerThick, row[kThick], why) || !Check(kLayerWeight, row[kWeight], why))
        return 0;
    if (!Check(kLayerGrade, row[kGrade], why))
        return 0;
    switch (row[kMethod]) {
    case 1:
    case 2:
        return CheckBars(row[kVDia], row[kVSpace], kVBarDia, kVBarSpacing, why) &&
                       CheckBars(row[kHDia], row[kHSpace], kHBarDia, kHBarSpacing, why)
                   ? 1
                   : 0;
    case 3:
        return CheckBars(row[kVDia], row[kVSpace], kVBarDia, kVBarSpacing, why, L"网片直径(mm)", L"网片间距(mm)");
    default:
        return 1;
    }
}

int qtInputBounds::CheckWallGrades(double M, double MU, CString* why) {
    return Check(kMortarM, M, why) && Check(kBlockMU, MU, why) ? 1 : 0;
}

// ---------------------------------------------------------------- values read from the result file

namespace {

CString& KeptRefusal() {
    static CString refusal;
    return refusal;
}

}  // namespace

bool qtReadValues::Refuse(const CString& what) {
    m_ok = false;
    CString& kept = KeptRefusal();
    if (kept.IsEmpty()) {
        CString name;
        name.Format(m_format, m_a, m_b);
        kept = name + L"的" + what;
    }
    return false;
}

bool qtReadValues::Bound(const qtInputBound& bound, double v, const wchar_t* field) {
    if (!m_ok)
        return false;
    if (bound.Holds(v))
        return true;
    CString label;
    label.Format(L"%s%s", field, bound.name + std::wcscspn(bound.name, L"("));
    return Refuse(qtInputBounds::FileValueText(bound, v, label));
}

bool qtReadValues::Finite(double v, const wchar_t* field) {
    if (!m_ok)
        return false;
    if (std::isfinite(v))
        return true;
    CString what;
    what.Format(L"%s不是有效数值（读入为%g）", field, v);
    return Refuse(what);
}

CString qtReadValues::TakeRefusal() {
    CString out = KeptRefusal();
    KeptRefusal().Empty();
    return out;
}
