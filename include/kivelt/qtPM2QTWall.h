// The link of one host wall segment to the masonry model: the small walls
// lying on the segment with the fraction of the segment's length each
// covers, the big wall whose run holds the segment, and the segment's mortar
// and block grades. Through it a segment's loads reach the small walls,
// shared by covered fraction or placed at the segment's joints. A storey
// holds one link per host wall segment, in host order.
//
// Units: lengths mm, loads kN.
#pragma once
#include <afx.h>
#include <GoxGeo.h>
#include <ruvLoadAlong.h>

#include <vector>

#include "qtObject.h"

class goxModelFloor;
class goxWallSeg;
class qtBigWall;
class qtFloor;
class qtSmallWall;

class qtPM2QTWall : public qtObject {
public:
    qtPM2QTWall() = default;
    // Copies every field, pointers as they are.
    qtPM2QTWall(const qtPM2QTWall&) = default;
    qtPM2QTWall& operator=(const qtPM2QTWall&) = default;
    ~qtPM2QTWall() override = default;

    // An old form kept for the record layout: shows a message, stores nothing.
    int Serialize(CArchive& ar) override;
    using qtObject::SerializeForCreate;
    // The link record of the result file (no version gates). Storing needs a
    // host segment and small walls that can be named: otherwise nothing is
    // written and the result is 0. Loading finds the storey of the model
    // being read whose ID is floor's index (0 without it) and binds the
    // segment, small walls and owner big wall there; counts above
    // kMaxRecordCount fail.
    int SerializeForCreate(CArchive& ar, const goxModelFloor* floor);

    static constexpr unsigned kMaxRecordCount = 10000000;

    // ---------------------------------------------------------------- accessors
    // Host segment := seg; object ID := its index (0 for null).
    void SetPMWall(goxWallSeg* seg);
    goxWallSeg* GetPMWall() const { return m_pPMWall; }
    // The segment's host ID / index; 0 without segment.
    int GetPMWallID() const;
    int GetPMWallIndex() const;
    int IsAvailable() const { return m_pPMWall ? 1 : 0; }
    qtBigWall* GetBigWall() const { return m_pBigWall; }
    void SetBigWall(qtBigWall* wall) { m_pBigWall = wall; }
    // The owner big wall's object ID; 0 without owner.
    int GetBigWallID() const;
    void GetMMU(double& M, double& MU) const {
        M = m_dM;
        MU = m_dMU;
    }
    void SetMMU(double M, double MU) {
        m_dM = M;
        m_dMU = MU;
    }
    double GetM() const { return m_dM; }
    double GetMU() const { return m_dMU; }
    // The segment's material code (0 without segment) and the two grades.
    void GetMat(int& kind, double& M, double& MU) const;
    std::vector<qtSmallWall*>* GetSmlWallVec() { return &m_vSmallWalls; }
    const std::vector<qtSmallWall*>* GetSmlWallVec() const { return &m_vSmallWalls; }
    const std::vector<double>& GetFractions() const { return m_vFractions; }
    int GetSmallWallNum() const { return static_cast<int>(m_vSmallWalls.size()); }
    // Storey-wide IDs of the small walls, in order.
    void GetSmallWallIDs(std::vector<int>& out) const;
    // Appends a small wall with the fraction of the segment it covers.
    void AddSmallWall(double fraction, qtSmallWall* wall);
    // The added-wall flag of every small wall on the link.
    void SetSmalWallJG(int flag);
    // 1 when the segment has an opening of its own.
    int BHaveHole() const;
    // The first small wall the point lies on; null when none.
    qtSmallWall* GetSmallWallByPt(const gePoint2d& p) const;
    void GetNodeArea(qtFloor*, std::vector<int>&, gePoint2dArray&, std::vector<double>&) const {}

    // ---------------------------------------------------------------- queries
    // The owner big wall's storey; else the storey whose ID is the host
    // storey's index of the segment; null when none.
    qtFloor* GetOwnerFloor() const;
    // The owner big wall's tower; else the tower of the joint record at the
    // segment's first joint; 0 when none.
    int GetTowerID() const;
    // An opening of a neighbour segment reaching in: -1 over the first joint,
    // 1 over the second, 0 none.
    int HaveExHole() const;
    // The segment's own opening: height, sill (a) and top (b); 1 with an
    // opening, else 0 and all 0.
    int GetHoleHeightTop(double& height, double& a, double& b) const;
    // Self weight of the segment's wall: thickness x face area less its
    // openings x unit weight (mm3 x kN/m3); 0 without storey or segment.
    double CalcWallWeight() const;
    // Covered length and covered area of the small walls on the segment.
    double GetSWallLength() const;
    double GetSWallArea() const;

    // ---------------------------------------------------------------- loads
    // Shares weight, dead and live among the small walls by covered fraction.
    void DistributeLoad(double weight, double dead, double live);
    // Shares one value by fraction: kind 1 weight, 2 dead, 3 live.
    void DistributeLoad(double value, int kind);
    // Places (w1, d1, l1) at the segment's first joint and (w2, d2, l2) at
    // its second through the owner big wall. Where the big wall has no piece
    // at the joint (an opening reaches it, or the whole wall is one
    // opening) the small walls meeting at the joint take the load by their
    // shares there, else the segment's own small walls by fraction. 1 when
    // every nonzero end was placed (also without host segment, which names
    // no joint), 0 when an end found no wall.
    int DistributeLoadByNode(double w1, double w2, double d1, double d2, double l1, double l2);
    // What one end of the segment could not hand to any wall.
    struct EndRest {
        double weight = 0.0, dead = 0.0, live = 0.0;
    };
    // A load along the segment, as the host's take-down gives it: line
    // loads linear between their ends and point loads, by the distance s
    // (mm) from the segment's first joint; kN/m and kN. It is read, summed
    // and split by the take-down's own rules (<ruvLoadAlong.h>).
    struct AlongLoad {
        using Line = ruvloadalong::Line;
        using Point = ruvloadalong::Point;
        std::vector<Line> lines;
        std::vector<Point> points;
        // A take-down record {kind, p1, p2, p3, p4} on a segment of length
        // L (mm), as ruvloadalong::ReadRecord reads it.
        void AddRecord(const double (&r)[5], double L);
        // The line load whose end loads on a simply supported segment of
        // length L are a and b: linear between the end intensities 4a - 2b
        // and 4b - 2a, or where one end load of a downward load exceeds
        // twice the other, a triangle from the heavier end that keeps both.
        static AlongLoad FromEndLoads(double a, double b, double L);
    };
    // The segment's loads along it: dead and live what it carries down out
    // of the bottom of its storey, `weight` its self weight (part of the
    // dead load) and `sill` the part of that weight standing under its
    // openings.
    struct AlongLoads {
        AlongLoad dead, live, weight, sill;
    };
    // The segment's loads along it on its small walls. Each small wall takes
    // what lies over its own length (point loads at its edges too); what
    // lies over an opening or gap beside it goes to its two sides as a
    // simply supported span's reactions: to the small walls there, or to
    // the segment's joint where the gap reaches it; point loads at the
    // joints stay at the joints. What reaches a joint is placed as
    // DistributeLoadByNode places joint loads. The wall under a window
    // stands on the floor, on no small wall: it is left in `rest` with
    // what a joint could not place. Without small walls the whole goes to
    // the two joints.
    void DistributeLoadAlong(const AlongLoads& loads, EndRest rest[2]);

    // ---------------------------------------------------------------- small walls at the segment's sides
    // The small walls at the segment's two sides (indices in the owner big
    // wall, -1 when none) and the lengths they have on it, in the wall's
    // direction; mode 1 exchanges the two for a reversed segment.
    void GetSWallIDLen(int& id1, double& len1, int& id2, double& len2, int mode) const;
    // The same with storey-wide small-wall IDs.
    void GetSWallIDOfFloorLen(int& id1, double& len1, int& id2, double& len2, int mode) const;

    // Host segment := floor's segment at the object ID; null without floor.
    void ResetGoxModelPtr(goxModelFloor* floor);

protected:
    int GetExHoleHeightTop(double& height, double& top) const;
    void GetSWallIDLen(int& id1, double& len1, int& id2, double& len2) const;

    goxWallSeg* m_pPMWall = nullptr;          // not owned
    std::vector<qtSmallWall*> m_vSmallWalls;  // in the storey's list (not owned)
    std::vector<double> m_vFractions;         // parallel to the small walls
    qtBigWall* m_pBigWall = nullptr;          // not owned
    double m_dM = 0.0;
    double m_dMU = 0.0;
};
