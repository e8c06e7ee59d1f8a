#pragma once
// Keys shared by the bottom-frame load records.

class CArchive;

// ID: identity number of the host model object; Index: its index in its host
// storey's list (readers find the host wall segment, beam segment or joint by
// it); TowerID: the tower. A new record has 0, 0, -1.
class PlunorBase
{
public:
    PlunorBase() = default;
    PlunorBase(const PlunorBase&) = default;
    PlunorBase& operator=(const PlunorBase&) = default;
    virtual ~PlunorBase() = default;

    // Keys as three int32. Returns 1; archive errors propagate.
    virtual int Serialize(CArchive& ar);

    int GetID() const { return m_nID; }
    void SetID(int id) { m_nID = id; }
    int GetIndex() const { return m_nIndex; }
    void SetIndex(int index) { m_nIndex = index; }
    int GetTowerID() const { return m_nTowerID; }
    void SetTowerID(int towerId) { m_nTowerID = towerId; }
    void SetIDIndex(int id, int index, int towerId);

    bool SameKeys(const PlunorBase& o) const;

protected:
    int m_nID = 0;
    int m_nIndex = 0;
    int m_nTowerID = -1;
};
