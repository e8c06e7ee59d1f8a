#pragma once
// The bottom-frame loads of one storey: beams, walls, joints and the tower
// shears.

#include <plunor/PlunorBase.h>
#include <plunor/PlunorBeam.h>
#include <plunor/PlunorNode.h>
#include <plunor/PlunorV.h>

#include <vector>

// The keys are those of the host storey. The flat getters fill caller arrays
// without any storey test (PlunorData adds it):
//  - ids[i], counts[i], starts[i]: one entry per record in list order: its
//    ID, the number of its loads of the asked case, and the index of its first
//    row (the number of rows written before it);
//  - rows: all rows one after another, 5 floats per line load (kind, p1..p4)
//    or 6 per point load (Fz, Mx, My, Px, Py, Txy), narrowed to float.
// A case from 2 to 6 selects its list; any other number selects case 1.
// The result is the number of records, or -1 (nothing written) when an
// array needed is null, a capacity is too small, or the row total does not
// fit an int. The forms without capacities trust the caller's arrays to be
// large enough (one entry per record, one row per load: see the Size
// queries); the forms with capacities check them first.
class PlunorFloor : public PlunorBase
{
public:
    PlunorFloor() = default;
    PlunorFloor(const PlunorFloor&) = default;
    PlunorFloor& operator=(const PlunorFloor&) = default;
    PlunorFloor(PlunorFloor&&) = default;
    PlunorFloor& operator=(PlunorFloor&&) = default;
    ~PlunorFloor() override = default;

    // Keys, the four counted lists (beams, walls, joints, shears) and a
    // reserved block of 20 int32 and 20 doubles. On loading: 0 when a list
    // count is over 10,000,000 or over what the archive still holds, or when
    // a member record fails; the first failure ends the read.
    int Serialize(CArchive& ar) override;

    int GetBeamLoadNum() const { return static_cast<int>(m_vecBeamLoad.size()); }
    int GetWallLoadNum() const { return static_cast<int>(m_vecWallLoad.size()); }
    int GetNodeLoadNum() const { return static_cast<int>(m_vecNodeLoad.size()); }
    int GetLoadVVecNum() const { return static_cast<int>(m_vecLoadV.size()); }

    void SetBeamLoad(const std::vector<PlunorBeam>& beams) { m_vecBeamLoad = beams; }
    void SetWallLoad(const std::vector<PlunorBeam>& walls) { m_vecWallLoad = walls; }
    void SetNodeLoad(const std::vector<PlunorNode>& nodes) { m_vecNodeLoad = nodes; }
    void SetLoadVVec(const std::vector<PlunorV>& shears) { m_vecLoadV = shears; }
    void GetBeamLoad(std::vector<PlunorBeam>& beams) const { beams = m_vecBeamLoad; }
    void GetWallLoad(std::vector<PlunorBeam>& walls) const { walls = m_vecWallLoad; }
    void GetNodeLoad(std::vector<PlunorNode>& nodes) const { nodes = m_vecNodeLoad; }
    void GetLoadVVec(std::vector<PlunorV>& shears) const { shears = m_vecLoadV; }

    // Read-only views of the lists.
    const std::vector<PlunorBeam>& BeamLoads() const { return m_vecBeamLoad; }
    const std::vector<PlunorBeam>& WallLoads() const { return m_vecWallLoad; }
    const std::vector<PlunorNode>& NodeLoads() const { return m_vecNodeLoad; }
    const std::vector<PlunorV>& LoadVVec() const { return m_vecLoadV; }

    // Merge by position: element i of the given list is added (AddLoad of the
    // record) to element i of this storey's list. Elements beyond the end of
    // this storey's list are appended as copies (keys and loads), so the list
    // grows to the given length and nothing is lost.
    void AddBeamLoad(const std::vector<PlunorBeam>& beams);
    void AddWallLoad(const std::vector<PlunorBeam>& walls);
    void AddNodeLoad(const std::vector<PlunorNode>& nodes);

    // Empties the four lists; the keys stay.
    void ClearData();

    // 1 when every list fits the file's limits and every number is finite.
    int CheckData() const;

    // Flat getters (see the class comment).
    int GetWallLoad(int nCase, int* ids, int* counts, int* starts, float* rows) const;
    int GetBeamLoad(int nCase, int* ids, int* counts, int* starts, float* rows) const;
    int GetNodeLoad(int nCase, int* ids, int* counts, int* starts, float* rows) const;
    int GetWallLoad(int nCase, int* ids, int* counts, int* starts, float* rows,
                    int maxRecords, int maxRows) const;
    int GetBeamLoad(int nCase, int* ids, int* counts, int* starts, float* rows,
                    int maxRecords, int maxRows) const;
    int GetNodeLoad(int nCase, int* ids, int* counts, int* starts, float* rows,
                    int maxRecords, int maxRows) const;
    // Number of records (or -1 when the rows do not fit an int); nRows
    // receives the number of rows of the case.
    int GetWallLoadSize(int nCase, int& nRows) const;
    int GetBeamLoadSize(int nCase, int& nRows) const;
    int GetNodeLoadSize(int nCase, int& nRows) const;

    // Per beam record its ID and the two ForceN values.
    int GetBeamForce(int* ids, float* first, float* second) const;
    int GetBeamForce(int* ids, float* first, float* second, int maxRecords) const;
    // Per shear record its stored id, then its values 1-4 as row j of first
    // and values 5-8 as row j of second (4 floats per row).
    int GetFloorV(int* ids, float* first, float* second) const;
    int GetFloorV(int* ids, float* first, float* second, int maxRecords) const;

    bool operator==(const PlunorFloor& o) const;
    bool operator!=(const PlunorFloor& o) const { return !(*this == o); }

protected:
    std::vector<PlunorBeam> m_vecBeamLoad;
    std::vector<PlunorBeam> m_vecWallLoad;
    std::vector<PlunorNode> m_vecNodeLoad;
    std::vector<PlunorV> m_vecLoadV;
};
