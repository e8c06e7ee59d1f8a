// Rebar texts and grades, concrete grades and sections.
#include <GoxData.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks that bar and hoop texts are parsed into count, grade, diameter and spacing and formatted
// back, that grade codes give their names and strengths, and that section areas and inertias match
// closed formulas. CreateFromString returns 1 when it accepts a text and 0 when it refuses one,
// with an optional CString for the reason. Each test builds its own objects, so the tests can run
// in any order.
constexpr double kPi = 3.14159265358979323846;

TEST(GoxBars, GroupTextsReadAndWriteBack)
{
    struct Case {
        const wchar_t* text;
        int count;
        int grade;
        double dia;
        const wchar_t* formatted;
    };
    // The letter carries the grade code: A is 1, B 2, C 3, E 5 and F 6. Spaces and lower case are
    // accepted but not kept, so " 3 b 16 " comes back as 3B16.
    const Case cases[] = {
        {L"4A12", 4, 1, 12.0, L"4A12"},
        {L"2C25", 2, 3, 25.0, L"2C25"},
        {L" 3 b 16 ", 3, 2, 16.0, L"3B16"},
        {L"8F14", 8, 6, 14.0, L"8F14"},
        {L"4E12.5", 4, 5, 12.5, L"4E12.5"},
    };
    for (const Case& c : cases) {
        goxBarGroup g;
        ASSERT_EQ(g.CreateFromString(c.text, 0, nullptr), 1) << c.text;
        EXPECT_EQ(g.Count(), c.count) << c.text;
        EXPECT_EQ(g.Grade().Code(), c.grade) << c.text;
        EXPECT_DOUBLE_EQ(g.Diameter(), c.dia) << c.text;
        EXPECT_EQ(g.Format(0), CString(c.formatted)) << c.text;
        EXPECT_EQ(g.Format(1), CString(c.formatted)) << c.text;
        // Total area of the group: 4A12 gives 4 * pi * 144 / 4, about 452.4.
        EXPECT_NEAR(g.Area(), c.count * kPi * c.dia * c.dia / 4.0, 1e-9) << c.text;
    }
}

TEST(GoxBars, MalformedTextLeavesTheGroupAndSaysWhy)
{
    // Among the faults are a missing count, an unknown letter, zero values, a count too big for an
    // int and a hoop spacing on a group text.
    for (const wchar_t* bad : {L"A12", L"4X12", L"4A", L"4A12x", L"0A12", L"4A0", L"99999999999999A12", L"4A12@200"}) {
        // These values differ from the default group's, so a refused text that reset the group
        // would show up too.
        goxBarGroup g(goxRebarGrade(3), 20.0, 6);
        CString why;
        EXPECT_EQ(g.CreateFromString(bad, 0, &why), 0) << bad;
        EXPECT_EQ(g.Count(), 6) << bad;
        EXPECT_EQ(g.Diameter(), 20.0) << bad;
        EXPECT_EQ(g.Grade().Code(), 3) << bad;
        EXPECT_FALSE(why.IsEmpty()) << bad;
    }
}

TEST(GoxBars, EmptyTextEmptiesButKeepsTheGrade)
{
    goxBarGroup g(goxRebarGrade(3), 20.0, 6);
    EXPECT_EQ(g.CreateFromString(L"", 0, nullptr), 1);
    EXPECT_EQ(g.Count(), 0);
    EXPECT_EQ(g.Diameter(), 0.0);
    EXPECT_EQ(g.Grade().Code(), 3);
    EXPECT_TRUE(g.IsEmpty());
    EXPECT_EQ(g.Area(), 0.0);
    EXPECT_EQ(g.Format(0), CString(L""));
    // A null text counts as an empty one, not as an error.
    EXPECT_EQ(g.CreateFromString(nullptr, 0, nullptr), 1);
}

TEST(GoxBars, DefaultsAreTheHostOnes)
{
    const goxBarGroup g;
    EXPECT_EQ(g.Grade().Code(), 2);
    EXPECT_EQ(g.Diameter(), 12.0);
    EXPECT_EQ(g.Count(), 4);
    const goxHoopBar h;
    EXPECT_EQ(h.Format(0, 1), CString(L"A6@200"));
}

TEST(GoxBars, HoopTexts)
{
    goxHoopBar h;
    ASSERT_EQ(h.CreateFromString(L"C8@100/200", 0, nullptr), 1);
    EXPECT_EQ(h.Grade().Code(), 3);
    EXPECT_EQ(h.Diameter(), 8.0);
    EXPECT_EQ(h.DenseSpacing(), 100.0);
    EXPECT_EQ(h.Spacing(), 200.0);
    EXPECT_EQ(h.Format(0, 1), CString(L"C8@100/200"));
    EXPECT_EQ(h.Format(1, 0), CString(L"C8"));
    // One bar's area: pi * 8 * 8 / 4 = 16 pi.
    EXPECT_NEAR(h.Area(), kPi * 16.0, 1e-9);
    CString why;
    // A hoop text needs a spacing; the refusal leaves the earlier 200 in place.
    EXPECT_EQ(h.CreateFromString(L"C8", 0, &why), 0);
    EXPECT_EQ(h.Spacing(), 200.0);
    EXPECT_EQ(h.CreateFromString(L"", 0, nullptr), 1);
    EXPECT_TRUE(h.IsEmpty());
}

TEST(GoxGrades, RebarTableAndConcrete)
{
    const struct {
        int code;
        const wchar_t* name;
        double fy;
    } rows[] = {{1, L"HPB235", 210}, {2, L"HRB335", 300}, {3, L"HRB400", 360}, {4, L"RRB400", 360}, {5, L"HRB500", 435}, {6, L"HPB300", 270}};
    for (const auto& r : rows) {
        const goxRebarGrade g(r.code, 0, 0);
        EXPECT_EQ(g.Fy(), r.fy);
        EXPECT_EQ(g.GradeName(), CString(r.name));
        // Fails if two codes shared a letter.
        EXPECT_EQ(goxRebarGrade::CodeOfLetter(goxRebarGrade::LetterOfCode(r.code)), r.code);
    }
    // A code outside the table gives zero strength and an empty name.
    EXPECT_EQ(goxRebarGrade(9).Fy(), 0.0);
    EXPECT_TRUE(goxRebarGrade(9).GradeName().IsEmpty());
    goxBarGroup g;
    g.SetGrade(goxRebarGrade(6, 0, 0));
    EXPECT_EQ(static_cast<std::int16_t>(g.Grade()), 6);

    EXPECT_EQ(static_cast<float>(goxConcreteGrade(30)), 30.0f);
    EXPECT_EQ(goxConcreteGrade(25).Name(), CString(L"C25"));
}

TEST(GoxSections, RectangleAndCircle)
{
    const goxColSect r(0, geShape::Rect(240, 370));
    EXPECT_TRUE(r.IsRect());
    EXPECT_EQ(r.Ac(), 240.0 * 370.0);
    // Ic takes the height cubed (240 * 370^3 / 12 = 1.01306e9), Ic2 the width cubed.
    EXPECT_DOUBLE_EQ(r.Ic(), 240.0 * 370.0 * 370.0 * 370.0 / 12.0);
    EXPECT_DOUBLE_EQ(r.Ic2(), 370.0 * 240.0 * 240.0 * 240.0 / 12.0);
    EXPECT_NEAR(r.ShapePtr()->Outline().Area(), r.Ac(), 1e-6);
    const goxColSect c(1, geShape::Circle(400));
    EXPECT_FALSE(c.IsRect());
    EXPECT_NEAR(c.Ac(), kPi * 200.0 * 200.0, 1e-6);
    EXPECT_EQ(c.B(), 400.0);
    const goxBeamSect b(250, 500);
    EXPECT_DOUBLE_EQ(b.Ic(), 250.0 * 500.0 * 500.0 * 500.0 / 12.0);
}

}  // namespace
