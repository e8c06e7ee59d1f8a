// Concrete and rebar grades, bar texts and sections.
#include <GoxData/goxBar.h>
#include <GoxData/goxGrade.h>
#include <GoxData/goxSection.h>

#include <cmath>
#include <cwctype>
#include <string>

namespace {

struct RebarRow {
    int code;
    const wchar_t* name;
    wchar_t letter;
    double fy;  // GB 50010 design tensile strength, N/mm^2
};

constexpr RebarRow kRebar[] = {
    {1, L"HPB235", L'A', 210.0}, {2, L"HRB335", L'B', 300.0}, {3, L"HRB400", L'C', 360.0},
    {4, L"RRB400", L'D', 360.0}, {5, L"HRB500", L'E', 435.0}, {6, L"HPB300", L'F', 270.0},
};

const RebarRow* FindRebar(int code)
{
    for (const auto& r : kRebar) {
        if (r.code == code) return &r;
    }
    return nullptr;
}

constexpr double kPi = 3.14159265358979323846;

// A reader over a bar text that skips blanks.
class TextCursor {
public:
    explicit TextCursor(const wchar_t* text) : m_s(text ? text : L"") {}

    void SkipBlanks()
    {
        while (m_pos < m_s.size() && std::iswspace(static_cast<wint_t>(m_s[m_pos]))) ++m_pos;
    }
    bool AtEnd()
    {
        SkipBlanks();
        return m_pos >= m_s.size();
    }
    bool Take(wchar_t c)
    {
        SkipBlanks();
        if (m_pos < m_s.size() && m_s[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // A grade letter; 0 when none.
    int Grade()
    {
        SkipBlanks();
        if (m_pos >= m_s.size()) return 0;
        const int code = goxRebarGrade::CodeOfLetter(m_s[m_pos]);
        if (code) ++m_pos;
        return code;
    }
    // A positive number with an optional fraction; false when none.
    bool Number(double& out, bool integral)
    {
        SkipBlanks();
        const size_t start = m_pos;
        while (m_pos < m_s.size() && std::iswdigit(static_cast<wint_t>(m_s[m_pos]))) ++m_pos;
        if (!integral && m_pos < m_s.size() && m_s[m_pos] == L'.') {
            ++m_pos;
            while (m_pos < m_s.size() && std::iswdigit(static_cast<wint_t>(m_s[m_pos]))) ++m_pos;
        }
        if (m_pos == start || m_pos - start > 12) return false;
        try {
            out = std::stod(m_s.substr(start, m_pos - start));
        } catch (...) {
            return false;
        }
        return true;
    }

private:
    std::wstring m_s;
    size_t m_pos = 0;
};

bool IsBlank(const wchar_t* text)
{
    TextCursor c(text);
    return c.AtEnd();
}

CString Num(double v)
{
    CString s;
    s.Format(L"%g", v);
    return s;
}

void SetError(CString* error, const wchar_t* text, const wchar_t* what)
{
    if (error) error->Format(L"bar text \"%s\": %s", text ? text : L"", what);
}

}  // namespace

CString goxConcreteGrade::Name() const
{
    CString s;
    if (m_grade > 0) s.Format(L"C%d", m_grade);
    return s;
}

double goxRebarGrade::FyOfCode(int code)
{
    const RebarRow* r = FindRebar(code);
    return r ? r->fy : 0.0;
}

wchar_t goxRebarGrade::LetterOfCode(int code)
{
    const RebarRow* r = FindRebar(code);
    return r ? r->letter : L'?';
}

int goxRebarGrade::CodeOfLetter(wchar_t letter)
{
    const wchar_t up = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(letter)));
    for (const auto& r : kRebar) {
        if (r.letter == up) return r.code;
    }
    return 0;
}

CString goxRebarGrade::GradeName() const
{
    const RebarRow* r = FindRebar(m_code);
    return CString(r ? r->name : L"");
}

double goxBarSpec::BarArea() const
{
    return m_diameter > 0.0 ? kPi * m_diameter * m_diameter / 4.0 : 0.0;
}

double goxBarGroup::Area() const
{
    return IsEmpty() ? 0.0 : m_count * BarArea();
}

int goxBarGroup::CreateFromString(const wchar_t* text, int /*option*/, CString* error)
{
    if (IsBlank(text)) {
        SetDiameter(0.0);
        m_count = 0;
        return 1;
    }
    TextCursor c(text);
    double count = 0.0, dia = 0.0;
    if (!c.Number(count, true) || count < 1.0 || count > 1000.0) {
        SetError(error, text, L"expected a bar count from 1 to 1000");
        return 0;
    }
    const int grade = c.Grade();
    if (!grade) {
        SetError(error, text, L"expected a grade letter A to F");
        return 0;
    }
    if (!c.Number(dia, false) || dia <= 0.0 || dia > 100.0) {
        SetError(error, text, L"expected a bar diameter up to 100 mm");
        return 0;
    }
    if (!c.AtEnd()) {
        SetError(error, text, L"unexpected text after the diameter");
        return 0;
    }
    SetGrade(goxRebarGrade(grade, 0, 0));
    SetDiameter(dia);
    m_count = static_cast<int>(count);
    return 1;
}

CString goxBarGroup::Format(int /*option*/) const
{
    if (IsEmpty()) return CString();
    CString s;
    s.Format(L"%d%c", m_count, goxRebarGrade::LetterOfCode(Grade().Code()));
    return s + Num(Diameter());
}

int goxHoopBar::CreateFromString(const wchar_t* text, int /*option*/, CString* error)
{
    if (IsBlank(text)) {
        SetDiameter(0.0);
        m_spacing = 0.0;
        m_denseSpacing = 0.0;
        return 1;
    }
    TextCursor c(text);
    const int grade = c.Grade();
    if (!grade) {
        SetError(error, text, L"expected a grade letter A to F");
        return 0;
    }
    double dia = 0.0, s1 = 0.0, s2 = 0.0;
    if (!c.Number(dia, false) || dia <= 0.0 || dia > 100.0) {
        SetError(error, text, L"expected a hoop diameter up to 100 mm");
        return 0;
    }
    if (!c.Take(L'@') || !c.Number(s1, false) || s1 <= 0.0 || s1 > 10000.0) {
        SetError(error, text, L"expected @ and a spacing");
        return 0;
    }
    double dense = 0.0, spacing = s1;
    if (c.Take(L'/')) {
        if (!c.Number(s2, false) || s2 <= 0.0 || s2 > 10000.0) {
            SetError(error, text, L"expected a second spacing after /");
            return 0;
        }
        dense = s1;
        spacing = s2;
    }
    if (!c.AtEnd()) {
        SetError(error, text, L"unexpected text after the spacing");
        return 0;
    }
    SetGrade(goxRebarGrade(grade, 0, 0));
    SetDiameter(dia);
    m_spacing = spacing;
    m_denseSpacing = dense;
    return 1;
}

CString goxHoopBar::Format(int /*option*/, int withSpacing) const
{
    if (IsEmpty()) return CString();
    CString s;
    s.Format(L"%c", goxRebarGrade::LetterOfCode(Grade().Code()));
    s += Num(Diameter());
    if (withSpacing) {
        s += L"@";
        if (m_denseSpacing > 0.0) s += Num(m_denseSpacing) + L"/";
        s += Num(m_spacing);
    }
    return s;
}

// ---------------------------------------------------------------- sections

geShape geShape::Rect(double b, double h)
{
    geShape s;
    s.m_kind = kRect;
    s.m_width = b;
    s.m_height = h;
    s.m_area = b * h;
    s.m_ix = b * h * h * h / 12.0;
    s.m_iy = h * b * b * b / 12.0;
    // Torsion constant of a rectangle (Roark): a the long side, c the short.
    const double a = std::fmax(b, h), c = std::fmin(b, h);
    s.m_j = a > 0.0 ? a * c * c * c * (1.0 / 3.0 - 0.21 * (c / a) * (1.0 - std::pow(c / a, 4) / 12.0)) : 0.0;
    return s;
}

geShape geShape::Circle(double d)
{
    geShape s;
    s.m_kind = kCircle;
    s.m_width = d;
    s.m_height = d;
    s.m_area = kPi * d * d / 4.0;
    s.m_ix = kPi * std::pow(d, 4) / 64.0;
    s.m_iy = s.m_ix;
    s.m_j = 2.0 * s.m_ix;
    return s;
}

gePolygon2d geShape::Outline() const
{
    std::vector<gePoint2d> pts;
    if (m_kind == kCircle) {
        const double r = m_width / 2.0;
        for (int i = 0; i < 32; ++i) {
            const double a = 2.0 * kPi * i / 32.0;
            pts.emplace_back(r * std::cos(a), r * std::sin(a));
        }
    } else {
        const double bx = m_width / 2.0, hy = m_height / 2.0;
        pts = {{-bx, -hy}, {bx, -hy}, {bx, hy}, {-bx, hy}};
    }
    return gePolygon2d(std::move(pts));
}
