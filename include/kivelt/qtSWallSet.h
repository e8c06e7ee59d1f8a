// The user's settings of one small wall (bearing, transverse, added wall,
// strengthening and grades), found again after a new conversion by the
// wall's end points.
#pragma once
#include <afx.h>
#include <GoxGeo.h>

#include <vector>

class qtJGType;
class qtSmallWall;

class qtSWallSet {
public:
    qtSWallSet() = default;
    // The settings of the wall (SetByWall).
    explicit qtSWallSet(const qtSmallWall* wall) { SetByWall(wall); }
    qtSWallSet(const qtSWallSet&) = default;
    qtSWallSet& operator=(const qtSWallSet&) = default;
    virtual ~qtSWallSet() = default;

    // The record of the settings file (132 bytes): storey, the two end
    // points, strengthening type and side, the three choices, the user
    // material flag with M and MU, then reserved values. Returns 1; the
    // settings file's reader leaves out a record whose user grades lie
    // outside their bounds (qtInputBounds::CheckWallGrades).
    virtual int Serialize(CArchive& ar);
    // A storey of 0 or above and a strengthening type of the list.
    virtual int IsValid(const std::vector<qtJGType*>& types) const;

    // The initial values: no strengthening, every choice unset, M5 / MU10.
    void Init() { *this = qtSWallSet(); }
    // Storey, end points, strengthening, the three choices and the user
    // material of the wall (M5 / MU10 when the grades are not the user's);
    // Init for a null wall.
    void SetByWall(const qtSmallWall* wall);

    // Same storey and both end points within s_xt (start with start, end
    // with end).
    int IsEquWallTo(const qtSWallSet& other) const;
    // Both end points within s_xt of the wall's; the storey is not compared.
    int IsEquWallTo(const qtSmallWall* wall) const;
    // The same wall with the same settings (grades within 0.001 when they
    // are the user's).
    bool operator==(const qtSWallSet& other) const;

    // A storey of 0 or above and any setting of the user: a valid
    // strengthening type on a side, a choice of 0 or 1, or user grades.
    int IsUserSet(const std::vector<qtJGType*>& types) const;
    // A choice set by the user: 0 or 1.
    static int IsUserSet(int choice) { return choice == 0 || choice == 1 ? 1 : 0; }
    int IsUserSetJG(const std::vector<qtJGType*>& types) const;
    int IsUserSetCZQ() const { return IsUserSet(m_nCZQ); }
    int IsUserSetZHQ() const { return IsUserSet(m_nAcross); }
    int IsUserSetJGAdd() const { return IsUserSet(m_nJGAdd); }
    int IsUserSetMat() const { return m_nUserMat; }
    void SetUserSetMat(int on) { m_nUserMat = on; }
    // Both grades, and the user material flag on.
    void SetUserMat(double M, double MU) {
        m_dM = M;
        m_dMU = MU;
        m_nUserMat = 1;
    }

    // Strengthening type and side back to none.
    void ClearJGSet() {
        m_nJGType = 0;
        m_nJGSide = 0;
    }
    void ClearCZQData() { m_nCZQ = -1; }
    void ClearZHQData() { m_nAcross = -1; }
    void ClearJGAddData() { m_nJGAdd = -1; }
    // The kinds whose switch is nonzero.
    void Clear(int jg, int czq, int zhq, int add);

    // ---------------------------------------------------------------- lists
    static void ClearJGSet(std::vector<qtSWallSet>& list);
    static void ClearJGSet(std::vector<std::vector<qtSWallSet>>& lists);
    // Index of the first entry whose end points are the wall's; -1 when
    // none, 0 for a null wall.
    static int GetJGIDBySmlWall(const qtSmallWall* wall, const std::vector<qtSWallSet>& list);
    // Records the wall's strengthening type: -1 for a null wall or a type
    // not in the list; 2 when the wall had an entry (its type updated); 1
    // when an entry was appended.
    static int AddJGWall(const qtSmallWall* wall, std::vector<qtSWallSet>& list,
                         const std::vector<qtJGType*>& types);
    // Removes the entries of a negative storey or without any user setting,
    // keeping the order of the rest.
    static void ClearInvalidData(std::vector<qtSWallSet>& list, const std::vector<qtJGType*>& types);
    static void ClearInvalidData(std::vector<std::vector<qtSWallSet>>& lists, const std::vector<qtJGType*>& types);
    // One list per storey from a flat list: n + 1 lists (n below 1: the
    // greatest storey of the entries), more when an entry's storey needs
    // them; entries of a negative storey are left out. Returns 1.
    static int SetData2FlrVec(std::vector<std::vector<qtSWallSet>>& lists, const std::vector<qtSWallSet>& flat,
                              int n);
    // The lists one after the other. Returns 1.
    static int SetDataByFlrVec(std::vector<qtSWallSet>& flat, const std::vector<std::vector<qtSWallSet>>& lists);
    static int UseSWallJG() { return 1; }

    // End points closer than 50 mm are the same wall.
    static const xTol s_xt;

    int m_nFloor = 0;      // the wall's storey ID
    gePoint2d m_ptStart;
    gePoint2d m_ptEnd;
    int m_nJGType = 0;     // strengthening type ID; 0 none
    int m_nJGSide = 0;     // 1 or 2 one face, 3 both faces, 0 none
    int m_nAcross = -1;    // transverse choice; -1 not set by the user
    int m_nCZQ = -1;       // bearing choice; -1 not set by the user
    int m_nJGAdd = -1;     // added-wall choice; -1 not set by the user
    int m_nUserMat = 0;    // 1 when M and MU are the user's
    double m_dM = 5.0;
    double m_dMU = 10.0;
};
