#pragma once
// Version record at the head of the bottom-frame load file.

class CArchive;

// Five int32, compared field by field. Files written here carry 1, 0, 0, 0, 0.
class qtDKVersion
{
public:
    enum { kFieldNum = 5 };

    qtDKVersion() = default;
    qtDKVersion(int v0, int v1, int v2, int v3, int v4);

    // The version this library writes.
    static qtDKVersion Current() { return qtDKVersion(1, 0, 0, 0, 0); }

    // Writes or reads the five numbers. Not virtual. Archive errors propagate.
    void Serialize(CArchive& ar);

    int Get(int i) const { return (i >= 0 && i < kFieldNum) ? m_nVer[i] : 0; }

    int Compare(const qtDKVersion& o) const;
    bool operator==(const qtDKVersion& o) const { return Compare(o) == 0; }
    bool operator!=(const qtDKVersion& o) const { return Compare(o) != 0; }
    bool operator<(const qtDKVersion& o) const { return Compare(o) < 0; }
    bool operator>=(const qtDKVersion& o) const { return Compare(o) >= 0; }

private:
    int m_nVer[kFieldNum] = {0, 0, 0, 0, 0};
};
