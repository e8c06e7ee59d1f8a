// One strengthening placement: a small wall of a storey, named by its storey
// and the two end points of its plan line, carries a strengthening type on
// one face or on both. A list of placements is kept, together with the type
// list, in the project's file "jgData.jg".
#pragma once
#include <afx.h>
#include <GoxGeo.h>

#include <vector>

#include "qtVersion.h"

class qtJGType;
class qtSmallWall;

class qtWall2JGType {
public:
    // Storey, type and faces 0; the points are the geometry's default point.
    qtWall2JGType() = default;
    // The placement of the wall (SetByWall).
    explicit qtWall2JGType(const qtSmallWall* wall) { SetByWall(wall); }
    qtWall2JGType(const qtWall2JGType&) = default;
    qtWall2JGType& operator=(const qtWall2JGType&) = default;
    virtual ~qtWall2JGType() = default;

    // The record (104 bytes): storey, type ID, both-faces flag as int32,
    // start x, start y, end x, end y as doubles (mm), then 5 reserved int32
    // and 5 reserved doubles, written 0 and skipped when read. Returns 1;
    // a short file raises the archive's exception.
    virtual int Serialize(CArchive& ar);
    // A storey of 0 or above and a type ID of the list.
    virtual int IsValid(std::vector<qtJGType*>& types) const;

    // Storey, type ID, both faces (faces code 3) and end points of the
    // wall; all 0 and both points at the origin for a null wall.
    void SetByWall(const qtSmallWall* wall);

    // Same storey and start with start, end with end within s_xt; a wall
    // drawn the other way round is another wall.
    int IsEquWallTo(const qtWall2JGType& other) const;
    // Both end points within s_xt of the wall's; the storey is not compared.
    int IsEquWallTo(const qtSmallWall* wall) const;
    // The same wall with the same type and faces.
    bool operator==(const qtWall2JGType& other) const;

    int GetFloorID() const { return m_nFloorID; }
    int GetJGTypeID() const { return m_nJGTypeID; }
    int IsDblJG() const { return m_nDblJG; }
    const gePoint2d& GetStartPt() const { return m_ptStart; }
    const gePoint2d& GetEndPt() const { return m_ptEnd; }
    void SetFloorID(int id) { m_nFloorID = id; }
    void SetJGTypeID(int id) { m_nJGTypeID = id; }
    void SetDblJG(int both) { m_nDblJG = both; }
    void SetPoint(const gePoint2d& start, const gePoint2d& end) {
        m_ptStart = start;
        m_ptEnd = end;
    }

    // ---------------------------------------------------------------- lists and the file
    static const wchar_t* GetJGDataFileName();
    // The host project's folder + "jgData.jg".
    static CString GetJGDataFilePath();
    // Position of the first record whose end points are the wall's (storey
    // not compared); -1 for a null wall or when none matches.
    static int GetJGIDBySmlWall(qtSmallWall* wall, const std::vector<qtWall2JGType>& recs);
    // Records the wall's strengthening type: -1 for a null wall or a type
    // not in the list; 2 when the wall had a record (only its type ID
    // updated); 1 when a record of the wall was appended.
    static int AddJGWall(qtSmallWall* wall, std::vector<qtWall2JGType>& recs, std::vector<qtJGType*>& types);
    // Removes the records without a valid type (all of them for an empty
    // type list), keeping the order of the rest.
    static void ClearInvalidData(std::vector<qtWall2JGType>& recs, std::vector<qtJGType*>& types);
    // Reads the file (a path shorter than 2 characters means the project's
    // file). Both lists are emptied first. -1 when there is no file (no
    // message); -2 when it cannot be opened; 0 when it is empty, truncated
    // or damaged, with a message, both lists then left empty; 1 when read.
    // A type whose values lie outside the input bounds (qtInputBounds) is
    // left out with a line in the command window, the others numbered 1,
    // 2, ... and the placements following them; the placements of a type
    // left out go with it. A placement of a type the file does not hold, of
    // a storey outside 0..999, with a both-faces flag other than 0 or 1 or
    // a point outside qtInputBounds::kCoordinate, and bytes after the last
    // placement, refuse the file (0, both lists empty, a line naming the
    // file, the placement and the field); the file is left as it is.
    static int ReadDataFromFile(std::vector<qtWall2JGType>& recs, std::vector<qtJGType*>& types, CString path);
    // Writes the file through a temporary file beside it that replaces it
    // only when written whole, so a failed save keeps the old file; a
    // read-only file is not replaced (0, with a line naming it). The
    // records are written only when the types were. Returns the types'
    // result (1), or 0 with a message when the file could not be written.
    static int SaveDataToFile(std::vector<qtWall2JGType>& recs, std::vector<qtJGType*>& types, CString path);

    // The version the file is written with, (1, 0, 0, 0, 1).
    static const qtVersion gJGVersionNo;
    // The version of the file last read whole.
    static qtVersion s_fileVersion;
    // End points closer than 50 mm are the same wall.
    static const xTol s_xt;

    // Bytes of one record in the file.
    static constexpr unsigned kRecordBytes = 3 * 4 + 4 * 8 + 5 * 4 + 5 * 8;

private:
    int m_nFloorID = 0;
    int m_nJGTypeID = 0;
    int m_nDblJG = 0;
    gePoint2d m_ptStart;
    gePoint2d m_ptEnd;
};
