// Version record at the head of every data file of the masonry model.
#pragma once
#include <afx.h>

class qtVersion {
public:
    qtVersion() = default;
    qtVersion(unsigned year, unsigned monthDay, unsigned v3 = 0, unsigned v4 = 0, unsigned v5 = 0);
    // yyyymmdd: 20160225 gives (2016, 225, 0, 0, 0).
    explicit qtVersion(int yyyymmdd);

    void SetData(unsigned year, unsigned monthDay, unsigned v3, unsigned v4, unsigned v5);
    unsigned GetAt(int i) const { return m_v[i]; }

    // Field by field as unsigned numbers; the first field that differs decides.
    _COMPARE_RESULT CompareTo(const qtVersion& other) const;
    bool operator==(const qtVersion& other) const { return CompareTo(other) == COMPARE_EQUAL; }

    // Stores or loads the five fields as unsigned 32-bit numbers (20 bytes).
    int Serialize(CArchive& ar);

private:
    unsigned m_v[5] = {0, 0, 0, 0, 0};
};

// Version gates of the fields added to the data files over the releases.
extern const qtVersion kVer2016_225;   // the program's own version
extern const qtVersion kVer2016_220;
extern const qtVersion kVer2016_202;
extern const qtVersion kVer2016_201;   // also the version the user-settings file is written with
extern const qtVersion kVer2016_130;
extern const qtVersion kVer2016_120;
extern const qtVersion kVer2016_101;   // assumed for a user-settings file before one is read
extern const qtVersion kVer2015_1226;
extern const qtVersion kVer2015_1225;
// Gates of the early result-file layout.
extern const qtVersion kVerLayout3;    // (1, 0, 0, 0, 3)
extern const qtVersion kVerLayout5;    // (1, 0, 0, 0, 5)
extern const qtVersion kVerLayout6;    // (1, 0, 0, 0, 6)
extern const qtVersion kVerLayout9;    // (1, 0, 0, 0, 9)
