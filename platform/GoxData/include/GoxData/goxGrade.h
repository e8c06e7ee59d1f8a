#pragma once
// Material grades of the host model: concrete strength classes and rebar
// grades.

#include <afxstr.h>

#include <cstdint>

// Concrete strength class by its number: C30 is 30. Converts to float so
// that callers can take the class as a number.
class goxConcreteGrade {
public:
    goxConcreteGrade() = default;
    explicit goxConcreteGrade(int grade) : m_grade(grade) {}

    int Grade() const { return m_grade; }
    void SetGrade(int grade) { m_grade = grade; }
    operator float() const { return static_cast<float>(m_grade); }  // NOLINT: implicit by design
    // "C30"; "" for grade 0.
    CString Name() const;

    friend bool operator==(const goxConcreteGrade& a, const goxConcreteGrade& b) { return a.m_grade == b.m_grade; }

private:
    int m_grade = 30;
};

// Rebar grade by the host's code:
//   1 HPB235, 2 HRB335, 3 HRB400, 4 RRB400, 5 HRB500, 6 HPB300.
// Any other code is unknown: Fy 0 and an empty name.
class goxRebarGrade {
public:
    goxRebarGrade() = default;
    // The two further arguments are the host's sub-grade and option words;
    // the stand-in keeps them but they do not change the grade.
    explicit goxRebarGrade(int code, int sub = 0, int option = 0) : m_code(static_cast<std::int16_t>(code)), m_sub(sub), m_option(option) {}

    // The code, read as a 16-bit number as the host stores it.
    std::int16_t Code() const { return m_code; }
    operator std::int16_t() const { return m_code; }  // NOLINT: implicit by design
    int Sub() const { return m_sub; }
    int Option() const { return m_option; }

    // Design tensile strength fy (N/mm^2) of GB 50010: 210, 300, 360, 360,
    // 435, 270 for codes 1..6; 0 for an unknown code.
    double Fy() const { return FyOfCode(m_code); }
    // "HPB235", ...; "" for an unknown code.
    CString GradeName() const;
    bool IsKnown() const { return FyOfCode(m_code) > 0.0; }

    // The one table of rebar design strengths of the platform. The material
    // library takes its steel strengths from here too, so the two agree.
    static double FyOfCode(int code);
    // Letter of the bar texts ("4A12"): A..F for codes 1..6, '?' otherwise.
    static wchar_t LetterOfCode(int code);
    // Code of a letter (case-insensitive), 0 for none.
    static int CodeOfLetter(wchar_t letter);

    friend bool operator==(const goxRebarGrade& a, const goxRebarGrade& b) { return a.m_code == b.m_code; }

private:
    std::int16_t m_code = 2;
    int m_sub = 0;
    int m_option = 0;
};
