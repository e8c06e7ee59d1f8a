// Where a small wall lies on the host model: the host continuous wall it was
// cut from, the fractions of that wall's length where the piece starts and
// ends, the host wall segments it covers (in wall order) with the grid
// parameters of its start on the first and of its end on the last, its
// heights, length, thickness and the openings beside it.
//
// Positions along a continuous wall W are fractions of its length L, 0 at its
// first joint. While KiveltFun::s_bWallLenConsiderCross is on, L includes the
// pieces e0, e1 by which the crossing walls at W's ends lengthen it, and a
// position along the grids is shifted by e0. Grid parameters run from 0 at a
// grid's first point to 1 at its second; a grid is reversed when it runs
// against W's direction.
//
// The host pointers are not owned. The record stores the host numbers of its
// segments and rebinds them from a host storey.
#pragma once
#include <afx.h>
#include <GoxGeo.h>

#include <vector>

class goxCntWall;
class goxJoint;
class goxModelFloor;
class goxWallSeg;
class qtBigWall;
class qtFloor;
class qtPM2QTWall;
class qtSmallWall;

// While a scope lives on a thread, the grades the host gives wall segments
// of their own are asked once per standard storey and segment and kept:
// the storeys built from one standard storey ask the same questions, and
// the host model does not change while the storeys are converted. Nested
// scopes share the outermost one's answers; outside any scope the host is
// asked every time.
class qtHostGradeScope {
public:
    qtHostGradeScope();
    ~qtHostGradeScope();
    qtHostGradeScope(const qtHostGradeScope&) = delete;
    qtHostGradeScope& operator=(const qtHostGradeScope&) = delete;

private:
    bool m_owner = false;
};

class qtSWallSeg {
public:
    // Thickness of a piece that covers no host segment.
    static constexpr double kDefaultThick = 240.0;
    // A piece within this length (mm) of its continuous wall's start or end
    // counts as standing at that end.
    static constexpr double kCntWallEndReach = 370.0;
    // Limit of the segment count of the record.
    static constexpr unsigned kMaxRecordCount = 10000000;

    qtSWallSeg() = default;
    qtSWallSeg(const qtSWallSeg&) = default;
    qtSWallSeg& operator=(const qtSWallSeg&) = default;
    qtSWallSeg(qtSWallSeg&&) noexcept = default;
    qtSWallSeg& operator=(qtSWallSeg&&) noexcept = default;
    virtual ~qtSWallSeg() = default;

    // An old form kept for the record layout: shows a message, stores nothing.
    virtual int Serialize(CArchive& ar);
    // The segment record. Loading binds the continuous wall and the segments
    // of the stored host numbers in `floor`; one the host no longer has is
    // left null and marks the model as no longer equal to the host model.
    // Without `floor` loading fails (0) after the wall's number, and so
    // does a segment count above 10,000,000. Storing always succeeds: a
    // missing continuous wall is written as -1 (read back as none).
    virtual int Serialize(CArchive& ar, const goxModelFloor* floor);

    // ---------------------------------------------------------------- fields
    goxCntWall* GetCntWallPtr() const { return m_pCntWall; }
    void SetCntWallPtr(goxCntWall* wall) { m_pCntWall = wall; }
    // Start and end fraction along the continuous wall.
    double GetParaStart() const { return m_dParaStart; }
    double GetParaEnd() const { return m_dParaEnd; }
    void GetParaSpan(double& start, double& end) const {
        start = m_dParaStart;
        end = m_dParaEnd;
    }
    void SetParaSpan(double start, double end) {
        m_dParaStart = start;
        m_dParaEnd = end;
    }
    // Grid parameter of the start on the first covered segment's grid and of
    // the end on the last one's.
    double GetStartPara() const { return m_dStartPara; }
    double GetEndPara() const { return m_dEndPara; }
    void SetGridPara(double start, double end) {
        m_dStartPara = start;
        m_dEndPara = end;
    }
    // The covered host segments in wall order.
    const std::vector<goxWallSeg*>* GetPMWallVector() const { return &m_vPMWalls; }
    void GetPMWallVector(std::vector<goxWallSeg*>& out) const { out = m_vPMWalls; }
    void SetPMWallVector(const std::vector<goxWallSeg*>& walls) { m_vPMWalls = walls; }
    void AddPMWallPtr(goxWallSeg* wall) { m_vPMWalls.push_back(wall); }
    void ClearPMWalls() {
        m_vPMWalls.clear();
        m_vPMWallIDs.clear();
    }
    // The host numbers of the covered segments, what the record stores.
    void GetPMWallIDVector(std::vector<int>& out) const { out = m_vPMWallIDs; }
    const std::vector<int>& GetPMWallIDs() const { return m_vPMWallIDs; }
    // The pier's height as set by SetSpanPara: the clear height of the
    // openings beside it, the taller of two.
    double GetHeight() const { return m_dHeight; }
    double GetLength() const { return m_dLength; }
    void SetLength(double length) { m_dLength = length; }
    double GetThick() const { return m_dThick; }
    void SetThick(double thick) { m_dThick = thick; }
    // Length of the opening, gap or wall end before and after the piece.
    double GetLeftHoleLen() const { return m_dLeftHoleLen; }
    double GetRightHoleLen() const { return m_dRightHoleLen; }
    void SetHoleLen(double left, double right) {
        m_dLeftHoleLen = left;
        m_dRightHoleLen = right;
    }

    // ---------------------------------------------------------------- placement
    // Stores the fractions, grid parameters and heights (of the opening or
    // wall end before and after the piece; a negative height marks a gap in
    // the wall line and is stored as its magnitude); the height is the
    // taller of the openings beside it (a side at the wall's start or end,
    // fraction 0 or 1, or at a gap is none); a piece with none takes the
    // wall's height (at a gap), the smaller of the two at both ends; with a
    // continuous wall of more than one joint the length becomes (end f -
    // start f) x L.
    void SetSpanPara(double startF, double endF, double startP, double endP, double leftH, double rightH);
    // Thickness = area / length; without length that of the first covered
    // segment, else of the wall's segment on grid 0, else 240.
    void CalcThick();
    // 1 for a placed piece: wall set, a segment covered, start and end apart,
    // length and thickness at least 1 mm.
    int IsAvailable() const;
    // The points at the start and end parameter on the first and the last
    // covered segment's grid; unchanged without a covered segment.
    void GetStartPt(gePoint2d& pt) const;
    void GetEndPt(gePoint2d& pt) const;

    // ---------------------------------------------------------------- lengths, heights, area
    // Covered length of a piece on a single segment.
    double GetSpanLength() const;
    // Covered length on the first and on the last covered segment (with the
    // crossing wall's piece at a continuous-wall end).
    double GetStartSegLength() const;
    double GetEndSegLength() const;
    // 1 when the piece starts (0) or ends (1) within 370 mm of its
    // continuous wall's start or end, on its first or last grid.
    int IsHaveCntWallStartEnd(int atEnd) const;
    // Heights at the start and the end, interpolated along the covered
    // segment; the stored heights without one.
    double GetLeftH() const;
    double GetRightH() const;
    // The heights stored by SetSpanPara, without interpolation.
    double GetStoredLeftH() const { return m_dLeftH; }
    double GetStoredRightH() const { return m_dRightH; }
    // Horizontal section area: thickness x covered length, summed over the
    // covered segments (mm2).
    double CalcArea() const;

    // ---------------------------------------------------------------- host segment shares
    // Per covered segment its host ID and cover code (0 whole, 1 only the part
    // at its first joint, 2 only the part at its second joint).
    void GetPMWallIDVector(std::vector<int>& ids, std::vector<int>& codes) const;
    // Per covered segment its host number and the area covered.
    void GetPMWallAreaID(std::vector<int>& numbers, std::vector<double>& areas) const;
    // The piece's area shared to its joints: IDs, area per joint (and the
    // wall's centre points at those joints).
    void GetNodeArea(const std::vector<goxJoint*>& joints, std::vector<int>& ids, std::vector<double>& areas) const;
    void GetNodeArea(const std::vector<goxJoint*>& joints, std::vector<int>& ids, gePoint2dArray& points,
                     std::vector<double>& areas) const;
    // The same with lengths between the column faces at the joints.
    void GetNodeAreaConsiderCol(const qtFloor* floor, const std::vector<goxJoint*>& joints, std::vector<int>& ids,
                                gePoint2dArray& points, std::vector<double>& areas) const;
    // Registers the small wall on the links of the covered segments with the
    // fraction of each segment it covers, and makes the big wall their owner.
    void SetPM2QTWallData(qtBigWall* bigWall, qtSmallWall* wall, std::vector<qtPM2QTWall>& links) const;

    // ---------------------------------------------------------------- host properties
    // Strength reduction from the host's per-segment values (a value of 0
    // counts as 1.0), mixed by covered area; nothing without storey or
    // segment.
    void CalcZXXS(const qtFloor* floor, int towerID, double area, double& reduction) const;
    // Mortar and block grades from the host's per-segment values (0 takes
    // the storey's grade of the tower), mixed by covered area.
    void CalcMatGrade(const qtFloor* floor, int towerID, double area, double& M, double& MU) const;

    // ---------------------------------------------------------------- host binding
    // Host numbers rebuilt from the covered segments (-1 for a null one).
    void ResetGoxWallID();
    // Covered segments rebound from their numbers; all null without storey.
    // The continuous wall is left alone.
    void ResetGoxModelPtr(const goxModelFloor* floor);

    // Cover code of one host segment for a piece from start f to end f of W.
    static int GetCoverCode(const goxCntWall* wall, const goxWallSeg* seg, double startF, double endF);

    // L, e0 and e1 of a continuous wall by the wall-length switch (the
    // crossing walls' pieces while it is on, else the host length and 0);
    // all 0 for a null wall.
    static double GetCntWallLength(const goxCntWall* wall, double* e0 = nullptr, double* e1 = nullptr);


private:
    // Covered length of covered segment i (first, last or middle); 0 for a
    // null segment.
    double CoveredLength(size_t i) const;

    goxCntWall* m_pCntWall = nullptr;
    double m_dParaStart = 0.0;
    double m_dParaEnd = 0.0;
    double m_dStartPara = 0.0;
    double m_dEndPara = 0.0;
    std::vector<goxWallSeg*> m_vPMWalls;
    double m_dHeight = 0.0;
    double m_dLeftH = 0.0;
    double m_dRightH = 0.0;
    double m_dLeftHoleLen = 0.0;
    double m_dRightHoleLen = 0.0;
    double m_dLength = 0.0;
    double m_dThick = 0.0;
    std::vector<int> m_vPMWallIDs;
};
