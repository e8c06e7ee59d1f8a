// The bounds of the values a user types into the material-grade dialog of
// "SetMat" and the strengthening-type dialog of "JGSet", in one table that
// the dialogs and the readers of the files keeping those values share: the
// settings file "qtUserSet.dat" (wall grades, strengthening types), the
// placements file "jgData.jg" (strengthening types) and the result file
// (the grades of a small wall whose material the user set). A dialog accepts
// nothing outside a bound, and a reader refuses nothing inside one, so
// whatever a dialog stores is read back.
//
// The construction rules of the strengthening methods (a mortar layer of 20
// mm and more, mesh bars of 6 mm at 300 mm or closer, ...) are the dialog's
// own and narrower; a bound only says what a value can be at all.
#pragma once
#include <afx.h>

// One bounded field: the label the dialog shows it under, both ends
// included. A value that is no number lies outside every bound.
struct qtInputBound {
    const wchar_t* name;
    double min;
    double max;

    bool Holds(double v) const { return v >= min && v <= max; }
};

class qtInputBounds {
public:
    // ---------------------------------------------------------------- masonry grades (MPa)
    // Mortar M: the tables of GB 50003-2011 3.2.1 (3.2.1-1 to 3.2.1-7) know
    // M2.5 to M15, Mb5 to Mb20 and Ms5 to Ms15, and the column 0 for mortar
    // that has not hardened; no mortar grade above 20.
    static constexpr qtInputBound kMortarM{L"砂浆强度等级M", 0.0, 20.0};
    // Blocks MU: fired and steam-pressed bricks up to MU30, concrete blocks
    // up to MU20 and stone up to MU100 (GB 50003-2011 3.2.1, Tables 3.2.1-1
    // to 3.2.1-7).
    // 0 stays open as the reader of the settings file always took it. The
    // material of a picked wall narrows it: "SetMat" refuses a grade below
    // the lowest row of the wall's strength table
    // (KiveltFun::CheckMasonryUnitGrade).
    static constexpr qtInputBound kBlockMU{L"块体强度等级MU", 0.0, 100.0};
    // Grout concrete Cb of grouted block masonry: concrete grades written
    // with Cb (GB 50003-2011 3.2.1); 100 as the storeys' grades (qtMatGrade)
    // keep it.
    static constexpr qtInputBound kGroutCb{L"灌孔混凝土强度等级Cb", 0.0, 100.0};

    // ---------------------------------------------------------------- strengthening layers
    // Thickness of one face layer (mm): a layer has a thickness; the tables
    // of JGJ 116-2009 5.3 end at 40 mm for mortar layers and slab walls are
    // 60 to 100 mm thick as a rule; 300 mm leaves room for a slab wall cast
    // as thick as the wall it strengthens. Beyond that it is a new wall.
    static constexpr qtInputBound kLayerThick{L"面层厚度(mm)", 1.0, 300.0};
    // Unit weight of the layer (kN/m3): positive; cement mortar 20, polymer
    // mortar about 20, reinforced concrete 25 (GB 50009-2012 Appendix A);
    // 30 lets heavy concrete in and keeps steel (78.5) out.
    static constexpr qtInputBound kLayerWeight{L"面层容重(kN/m3)", 1.0, 30.0};
    // Grade of the layer material, as the dialog's grade column holds it:
    // a position in its one list C15, C20, C25, C30, C35, M10, M15 and the
    // polymer-mortar grades I and II (0 to 8). A file holding another
    // position is damaged.
    static constexpr qtInputBound kLayerGrade{L"面层强度等级序号", 0.0, 8.0};
    // Bar diameter (mm): from the 3.05 mm strand of the strand mesh (kept
    // as 3) to the 50 mm bar, the largest of GB 50010-2010 Appendix A.
    static constexpr qtInputBound kVBarDia{L"竖向钢筋直径(mm)", 3.0, 50.0};
    static constexpr qtInputBound kHBarDia{L"水平钢筋直径(mm)", 3.0, 50.0};
    // Bar spacing (mm): bars closer than 20 mm cannot be embedded in mortar
    // or concrete (strand meshes are laid at 80 to 120 mm, JGJ 116-2009
    // 5.3); bars farther apart than 1 m make no mesh.
    static constexpr qtInputBound kVBarSpacing{L"竖向钢筋间距(mm)", 20.0, 1000.0};
    static constexpr qtInputBound kHBarSpacing{L"水平钢筋间距(mm)", 20.0, 1000.0};

    // ---------------------------------------------------------------- values of the project files
    // Plan coordinates (mm): the host model's loader takes none beyond 10 km
    // from the origin, so no wall, joint or column of a project lies there.
    static constexpr qtInputBound kCoordinate{L"坐标(mm)", -1.0e7, 1.0e7};
    // Forces and weights (kN): a storey's gravity load, seismic force or
    // shear, a wall's axial force or capacity. A masonry building of 7
    // storeys and 3000 m2 a storey at some 15 kN/m2 weighs about 3e5 kN in
    // all; 1e7 kN leaves a factor of 30 above the largest building the
    // programme takes and still refuses what no building can carry.
    static constexpr qtInputBound kForce{L"荷载或内力(kN)", -1.0e7, 1.0e7};
    // Storey and member IDs: the loader numbers no member above 1e9, and
    // the result file holds no more than 1000 storeys.
    static constexpr int kMaxStoreys = 1000;
    static constexpr int kMaxMemberID = 1000000000;

    // ---------------------------------------------------------------- grades as engineers write them
    enum GradeKind { kMortar, kBlock, kGrout };
    // Reads a grade: a plain number ("7.5") or the number after the grade's
    // letters, in any case and with blanks around: mortar "M7.5", "Mb7.5",
    // "Ms7.5"; blocks "MU15"; grout "Cb20". 1 with the number when the text
    // reads so, else 0 (value untouched). The bound is not applied.
    static int ParseGrade(const wchar_t* text, GradeKind kind, double& value);
    // The bound of a grade kind.
    static const qtInputBound& GradeBound(GradeKind kind);

    // ---------------------------------------------------------------- messages
    // "砂浆强度等级M应在0～20之间（输入为25）": the field under its label
    // (or `label` when given) and its range, with the value that lies
    // outside; the dialogs add what to do, the readers what they did.
    static CString OutOfRangeText(const qtInputBound& bound, double value, const wchar_t* label = nullptr);
    // The same for a value read from a file: "坐标(mm)应在-10000000～10000000
    // 之间（读入为7e+123）".
    static CString FileValueText(const qtInputBound& bound, double value, const wchar_t* label = nullptr);
    // A grade text that does not read, with the forms the field takes.
    static CString UnreadableGradeText(GradeKind kind, const wchar_t* text);

    // ---------------------------------------------------------------- records
    // A row of the strengthening-type table (qtJGType::GetData / SetData:
    // method 0..3, thickness, grade, unit weight, then vertical diameter,
    // spacing, class, horizontal diameter, spacing, class) against the
    // bounds, by the fields the method uses: the layer's thickness and unit
    // weight always; for the steel mesh (1) and the slab wall (2) the bars of
    // both directions; for the strand mesh (3) its diameter and spacing (the
    // vertical fields). A direction without bars (diameter and spacing both
    // 0, as records made by program may hold) passes: the factors treat it
    // as a layer without bars. 1 when the row holds, else 0 with the first
    // field outside in `why` (when given).
    static int CheckJGRow(const int row[10], CString* why = nullptr);
    // The user grades of a small wall: 1 when M and MU hold their bounds,
    // else 0 with the first outside in `why` (when given).
    static int CheckWallGrades(double M, double MU, CString* why = nullptr);
};

// The checks of the values one record of the result file reads: plan
// coordinates and lengths within kCoordinate, forces and weights within
// kForce, every other value (moments among them) a number. The record is
// named only when a value is refused ("第2层第5号小片墙" from the format and
// its two numbers); the first refusal of a read is kept for the reader's
// message (TakeRefusal). Each check returns false once any value of the
// record was refused, so that they chain with &&.
class qtReadValues {
public:
    qtReadValues(const wchar_t* format, int a, int b = 0) : m_format(format), m_a(a), m_b(b) {}

    bool Bound(const qtInputBound& bound, double v, const wchar_t* field);
    bool Finite(double v, const wchar_t* field);
    bool Ok() const { return m_ok; }

    // The line of the first value refused since the last call, empty when
    // none; the kept line is emptied.
    static CString TakeRefusal();

private:
    bool Refuse(const CString& what);

    const wchar_t* m_format;
    int m_a;
    int m_b;
    bool m_ok = true;
};
