// A strengthening type: one kind of face layer that is put on a masonry
// wall, with its thickness, material grade and, for the reinforced kinds,
// its bars. The four kinds derive from this class; a list of types is a
// vector of pointers that owns its objects, and a small wall names a type by
// the type's ID (its position in the list counted from 1).
#pragma once
#include <afx.h>
#include <afxcoll.h>

#include <map>
#include <vector>

#include "qtObject.h"

class qtJGType : public qtObject {
public:
    // Type codes.
    static constexpr int kSNSJMC = 1;  // cement-mortar layer
    static constexpr int kGJSJMC = 2;  // steel-mesh mortar layer
    static constexpr int kHNTBQ = 3;   // reinforced-concrete slab wall
    static constexpr int kGJXSJ = 4;   // steel-strand mesh with polymer mortar

    // Rows of the strengthening-type dialog's table: 10 ints per type, room
    // for 20 types.
    static constexpr int kRowSize = 10;
    static constexpr int kMaxRows = 20;

    // The face layer of every kind.
    struct Layer {
        int m_nGrade = 0;         // position in the kind's grade table
        int m_nThick = 0;         // thickness of one face, mm
        float m_fWeight = 0.0f;   // unit weight, kN/m3
    };
    // The bars of the reinforced kinds (for the strand mesh the vertical
    // fields describe the strands). Classes are positions in the bar-class
    // table (GetGoxBarGradeFromJG).
    struct Bars {
        float m_fVDia = 0.0f;  // vertical bar diameter, mm
        int m_nVDist = 0;      // vertical bar spacing, mm
        int m_nVClass = 0;
        float m_fHDia = 0.0f;  // horizontal bar diameter, mm
        int m_nHDist = 0;      // horizontal bar spacing, mm
        int m_nHClass = 0;
    };

    explicit qtJGType(int code = kSNSJMC) : m_nType(code) {}
    qtJGType(const qtJGType&) = default;
    qtJGType& operator=(const qtJGType&) = default;
    ~qtJGType() override = default;

    // The record: the ID (loading takes the model being read as owner), the
    // type code, the name, then the kind's own fields and a reserved block.
    // Loading fails (0) when the stored code is not this object's code.
    int Serialize(CArchive& ar) override;

    virtual int GetType() const { return m_nType; }
    // The plain name of the object's type code.
    virtual const wchar_t* GetTypeString() const { return GetTypeString(m_nType, 0); }
    // 1 when src is this object; 0 when src is null, of another code or of
    // another class (this object then stays as it was); otherwise the ID,
    // the name and the kind's fields are copied (never the owner) and 1
    // returned.
    virtual int CopyFrom(const qtJGType* src);
    // The type as a row of the dialog's table (kRowSize ints), and back: the
    // base writes and reads nothing and returns 0; the kinds return 1.
    // SetData never reads position 0 (the class fixes the code).
    virtual int GetData(int* row) const;
    virtual int SetData(const int* row);
    // Layer thickness of one face, mm.
    virtual double GetThick() const = 0;
    // Grade number of the layer material (10 for M10, 20 for C20).
    virtual double GetRM() const = 0;
    // The kind's own report lines.
    virtual void GetScriptString(CStringArray& lines, int noIndent) const = 0;
    // Short layer text ("40/M10") and bar text ("V6@300 H6@300").
    virtual CString GetMCString() const = 0;
    virtual CString GetGJString() const = 0;
    // The drawing label: its non-empty parts joined by paragraph breaks.
    virtual CString GetShowString(int withMC, int withGJ, int withName) const;
    // The parts of the label: "ID/" with the layer text (withMC), the bar
    // text (withGJ) and the name (withName), each when not empty.
    virtual void GetShowString(std::vector<CString>& parts, int withMC, int withGJ, int withName) const;

    CString GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }

    // ---------------------------------------------------------------- lists
    // A new object of the class of that code; null for a code outside 1..4.
    static qtJGType* CreateByType(int code);
    // A copy of src in a new object; null for a null src, a code of 0 or a
    // failed copy.
    static qtJGType* CreateCopy(const qtJGType* src);
    // Deletes every entry and empties the list.
    static void ClearJGType(std::vector<qtJGType*>& types);
    // dst becomes a list of copies of src's entries, in order.
    static void CopyJGType(std::vector<qtJGType*>& dst, const std::vector<qtJGType*>& src);
    // 1 when id >= 1 and a non-null entry has that ID.
    static int IsValidID(int id, const std::vector<qtJGType*>& types);
    // Storing: the count, then per entry its code and its record (null
    // entries are left out). Loading
    // (into an emptied list): the count, then per entry its code and a new
    // object of that code reading its record; a code outside 1..4 or a
    // failing record ends it with 0, the entries read so far staying in the
    // list, followed by nulls. A count larger than the rest of the file
    // could hold is refused (0, list empty). A record read whole whose
    // values lie outside the input bounds (qtInputBounds::CheckJGRow) is
    // left out of the list, the others keep their place and ID; `skipped`
    // (when given) receives a line per type left out, naming it and the
    // value, and `skippedIDs` (when given) the IDs of those types, so that
    // a reader can tell a placement of a type left out from one of a type
    // the file never held.
    static int SerializeVec(std::vector<qtJGType*>& types, CArchive& ar, std::vector<CString>* skipped = nullptr,
                            std::vector<int>* skippedIDs = nullptr);
    // Numbers the types 1, 2, 3 ... in list order (null entries dropped) and
    // gives the new ID of each old one; a reader that left types out uses it
    // to carry the placements over to the IDs the dialog will use.
    static std::map<int, int> RenumberIDs(std::vector<qtJGType*>& types);
    // The list as rows of the dialog's table (kMaxRows rows, all set to 0
    // first); n receives the number of rows filled. Null entries are
    // skipped; types beyond kMaxRows have no row.
    static void GetJGType(int rows[][kRowSize], int& n, const std::vector<qtJGType*>& types);
    // Replaces the list by the types of the first n rows (at most kMaxRows):
    // a row whose position 0 is not 0..3 makes no type; the types made are
    // numbered 1, 2, 3 ... in row order.
    static void SetJGType(std::vector<qtJGType*>& types, const int rows[][kRowSize], int n);

    // ---------------------------------------------------------------- names and tables
    // The type's name; padded, right-aligned in 20 bytes of the report code
    // page. "" for an unknown code.
    static const wchar_t* GetTypeString(int code, int padded);
    // The strengthening block of a wall's report: without a type the two
    // lines of an unstrengthened wall; else the kind, the faces (both when
    // bothFaces is nonzero) and the type's own lines. The indent is the
    // detail reports' one unless noIndent is nonzero.
    static void GetScriptString(CStringArray& lines, const qtJGType* type, int noIndent, int bothFaces);
    // The same for the type of that ID in the current model's list.
    static void GetScriptString(CStringArray& lines, int id, int noIndent, int bothFaces);
    // Host rebar grade code of a bar class (docs/host-model.md): the classes
    // 0..4 are HPB235, HRB335, HRB400, RRB400, HRB500 (host codes 1..5; the
    // dialog offers the first three); any other class gives HPB300 (6).
    static int GetGoxBarGradeFromJG(int barClass);
    static constexpr int kHostHPB300 = 6;
    // The host's name of that grade ("HPB300").
    static CString GetBarGradeString(int barClass);
    // Mortar grades M10, M15, M30, M35 by position (M10 otherwise).
    static int GetMCGradeMFromJG(int index);
    static CString GetMCGradeStringM(int index);
    // Concrete grades C15 .. C35 by position (C20 otherwise).
    static int GetMCGradeCFromJG(int index);
    static CString GetMCGradeStringC(int index);

    // ---------------------------------------------------------------- strength-increase factors
    // Factors by which a strengthening raises a masonry wall's shear capacity
    // (eta) and stiffness (eta_k), after JGJ 116-2009 5.3; M is the mortar
    // grade of the existing wall (MPa), both is nonzero for layers on both
    // faces, t the wall thickness (mm), fvE its seismic shear strength
    // (kN/m2). No type, another code or bad input gives 1.0; no factor is
    // ever below 1.0 (docs/appraisal.md, "Strength-increase factors").
    //
    // Base strength factor eta0 by code: 1 and 2 GetEata05321, 3 GetEata0BQ,
    // 4 GetEata05351.
    static double GetEata0(double M, const qtJGType* type, int both);
    // eta = 240/t (eta0 + 0.075 (t/240 - 1) / fvE), fvE in N/mm2.
    static double GetEatap(double M, const qtJGType* type, int both, double t, double fvE);
    // Base stiffness factor eta_k0 by code: 1 and 2 GetEataK05322, 4
    // GetEataK05352.
    static double GetEataK0(double M, const qtJGType* type, int both);
    // eta_k = 240/t eta_k0 - c (240/t - 1), c 1.0 for both faces, 0.75 for
    // one; alt nonzero: (eta_k0 - 0.4) 1.67.
    static double GetEataK(double M, const qtJGType* type, int both, double t, int alt);
    // Factor of a wall added by the strengthening, by its material type
    // (1..3 masonry 2.0, 6 concrete, 17 2.12); t is not read.
    static double GetEataNewWall(double M, int matType, double t);
    // Factor of added constructional columns (KiveltFun::GetEataCol5314).
    double GetEataCol5314(int ends, int inner, double M, int flag) const;
    // A steel-mesh layer earns the factors of JGJ 116-2009 5.3 only when the
    // bars of each direction qualify: a diameter of 6 mm or more at a
    // spacing above 0 and up to 300 mm (the mesh the dialog's construction
    // rules ask for). The vertical bars stand for the
    // vertical direction and the horizontal bars for the horizontal; the
    // thinner bars of one direction are never helped by the closer spacing
    // of the other.
    static int IsMeshBarQualified(double dia, int spacing);
    // 1 for a steel-mesh layer (code 2) whose vertical and horizontal bars
    // both qualify; 0 for any other, and for a type of another code.
    static int IsMeshQualified(const qtJGType* type);
    // 1 for a steel-mesh layer with any bar field given; a mesh layer
    // without bars (all four fields 0) counts as a plain mortar layer.
    static int HasMeshBars(const qtJGType* type);
    // The tables: mortar and steel-mesh layers (eta0, eta_k0), strand mesh
    // (eta0, eta_k0) and the concrete slab wall (eta0).
    static double GetEata05321(double M, const qtJGType* type, int both);
    static double GetEataK05322(double M, const qtJGType* type, int both);
    static double GetEata05351(double M, const qtJGType* type, int both);
    static double GetEataK05352(double M, const qtJGType* type, int both);
    static double GetEata0BQ(double M, const qtJGType* type, int both);

protected:
    // The line indent of the report blocks.
    static CString Indent(int noIndent);
    // Record pieces of the kinds.
    static void SerializeLayer(CArchive& ar, Layer& layer);
    static void SerializeBars(CArchive& ar, Bars& bars);
    // Five ints and five 8-byte values, written 0 and skipped when read.
    static void SerializeReserved(CArchive& ar);
    // Row positions 0..3 (the grade shifted by gradeOffset to its place in
    // the dialog's grade list), and 4..9.
    void LayerToRow(const Layer& layer, int gradeOffset, int* row) const;
    static void RowToLayer(const int* row, int gradeOffset, Layer& layer);
    static void BarsToRow(const Bars& bars, int* row);
    static void RowToBars(const int* row, Bars& bars);
    // The six bar lines (vertical, then horizontal: class, diameter,
    // spacing); the spacing line has `spacingBlanks` blanks after its colon.
    static void AddBarLines(CStringArray& lines, const CString& indent, const Bars& bars, int spacingBlanks);
    // The ID and the name from src.
    void CopyBase(const qtJGType& src);

private:
    int m_nType = kSNSJMC;
    CString m_strName;
};
