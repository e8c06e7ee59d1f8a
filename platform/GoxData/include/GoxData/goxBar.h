#pragma once
// Rebar groups and hoops of the host model and their text forms.
//
// Text forms (what CreateFromString reads and Format writes):
//   bar group  "4A12"   count, grade letter, diameter in mm;
//   hoops      "A6@200" grade letter, diameter, spacing in mm;
//              "A6@100/200" spacing in the densified zone / elsewhere.
// Grade letters: A HPB235, B HRB335, C HRB400, D RRB400, E HRB500, F HPB300
// (goxRebarGrade codes 1..6). Blanks are ignored; an empty text means no bars
// (diameter 0, count 0, grade kept).

#include <GoxData/goxGrade.h>

#include <afxstr.h>

// Grade and diameter, shared by bar groups and hoops.
class goxBarSpec {
public:
    goxBarSpec() = default;
    goxBarSpec(const goxRebarGrade& grade, double diameter) : m_grade(grade), m_diameter(diameter) {}
    virtual ~goxBarSpec() = default;

    const goxRebarGrade& Grade() const { return m_grade; }
    void SetGrade(const goxRebarGrade& grade) { m_grade = grade; }
    double Diameter() const { return m_diameter; }
    void SetDiameter(double d) { m_diameter = d; }
    // Area of one bar (mm^2).
    double BarArea() const;
    // No bars: diameter 0 (a group also when its count is 0).
    virtual bool IsEmpty() const { return !(m_diameter > 0.0); }

protected:
    goxBarSpec(const goxBarSpec&) = default;
    goxBarSpec& operator=(const goxBarSpec&) = default;

private:
    goxRebarGrade m_grade{2, 0, 0};
    double m_diameter = 0.0;
};

// A number of longitudinal bars of one diameter. Default: 4 bars of 12 mm,
// grade code 2.
class goxBarGroup : public goxBarSpec {
public:
    goxBarGroup() : goxBarSpec(goxRebarGrade(2, 0, 0), 12.0) {}
    goxBarGroup(const goxRebarGrade& grade, double diameter, int count) : goxBarSpec(grade, diameter), m_count(count) {}
    goxBarGroup(const goxBarGroup&) = default;
    goxBarGroup& operator=(const goxBarGroup&) = default;

    int Count() const { return m_count; }
    void SetCount(int n) { m_count = n; }
    // Total area of the group (mm^2); 0 when empty.
    double Area() const;
    bool IsEmpty() const override { return goxBarSpec::IsEmpty() || m_count <= 0; }

    // Reads a text form into this group. Returns 1 when the text was read
    // (an empty text empties the group and keeps its grade), 0 when it is
    // malformed: the group is then unchanged and *error (when given) says why.
    int CreateFromString(const wchar_t* text, int option = 0, CString* error = nullptr);
    // The text form; "" for an empty group. Option 0 is the stored form, 1
    // the form for lists and drawings (the same text here).
    CString Format(int option = 0) const;

    friend bool operator==(const goxBarGroup& a, const goxBarGroup& b)
    {
        return a.Grade() == b.Grade() && a.Diameter() == b.Diameter() && a.m_count == b.m_count;
    }

private:
    int m_count = 4;
};

// Hoops or stirrups: diameter and spacing. Default: A6@200 (grade code 1).
class goxHoopBar : public goxBarSpec {
public:
    goxHoopBar() : goxBarSpec(goxRebarGrade(1, 0, 0), 6.0) {}
    goxHoopBar(const goxRebarGrade& grade, double diameter, double spacing, double denseSpacing = 0.0)
        : goxBarSpec(grade, diameter), m_spacing(spacing), m_denseSpacing(denseSpacing) {}
    goxHoopBar(const goxHoopBar&) = default;
    goxHoopBar& operator=(const goxHoopBar&) = default;

    double Spacing() const { return m_spacing; }
    void SetSpacing(double s) { m_spacing = s; }
    // Spacing in the densified zone; 0 when the hoops are evenly spaced.
    double DenseSpacing() const { return m_denseSpacing; }
    void SetDenseSpacing(double s) { m_denseSpacing = s; }
    // Area of one hoop bar (mm^2); 0 when empty.
    double Area() const { return IsEmpty() ? 0.0 : BarArea(); }
    bool IsEmpty() const override { return goxBarSpec::IsEmpty() || !(m_spacing > 0.0); }

    // As goxBarGroup::CreateFromString, for the hoop form.
    int CreateFromString(const wchar_t* text, int option = 0, CString* error = nullptr);
    // The text form; withSpacing 0 leaves out "@spacing". "" when empty.
    CString Format(int option = 0, int withSpacing = 1) const;

    friend bool operator==(const goxHoopBar& a, const goxHoopBar& b)
    {
        return a.Grade() == b.Grade() && a.Diameter() == b.Diameter() && a.m_spacing == b.m_spacing &&
               a.m_denseSpacing == b.m_denseSpacing;
    }

private:
    double m_spacing = 200.0;
    double m_denseSpacing = 0.0;
};
