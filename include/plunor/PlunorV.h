#pragma once
// Shear record of one tower on the top frame storey.

class CArchive;

// id: the tower's ID. The eight values (kN), in order: seismic shear of the
// top frame storey in X and Y (storey shear times the tower's bottom-frame
// shear factor), seismic force of the frame storey below it in X and Y, wind
// shear of the top frame storey in X and Y, wind force of the frame storey
// below it in X and Y. The values for the storey below are 0 when the frame
// has one storey. On file: int32 id, then the eight doubles (68 bytes).
struct PlunorV
{
    enum { kValNum = 8 };

    int m_nID = 0;
    double m_dVal[kValNum] = {0, 0, 0, 0, 0, 0, 0, 0};

    PlunorV() = default;
    virtual ~PlunorV() = default;
    PlunorV(const PlunorV&) = default;
    PlunorV& operator=(const PlunorV&) = default;

    // Returns 1, or 0 when loading read a value that is not finite.
    virtual int Serialize(CArchive& ar);

    bool operator==(const PlunorV& o) const;
    bool operator!=(const PlunorV& o) const { return !(*this == o); }
};
