// The project's user-settings file "qtUserSet.dat": the strengthening types,
// the small-wall and column settings per storey and the column rebar groups.
#pragma once
#include <afx.h>

#include <vector>

#include "qtColBarGroup.h"
#include "qtColSet.h"
#include "qtSWallSet.h"
#include "qtVersion.h"

class qtJGType;

class qtUserSet {
public:
    qtUserSet() = default;
    qtUserSet(const qtUserSet&) = default;
    qtUserSet& operator=(const qtUserSet&) = default;
    ~qtUserSet() = default;

    // The version the file is written with, (2016, 201, 0, 0, 0).
    static const qtVersion gJGVersionNo;
    // The version of the file last read successfully; (2016, 101, 0, 0, 0)
    // before any.
    static qtVersion s_fileVersion;

    static CString GetUserDataFileName();
    // The host project's folder + "qtUserSet.dat".
    static CString GetUserDataFilePath();

    // Writes the file (a path shorter than 2 characters means the project's
    // file) through a temporary file beside it that then replaces it, so a
    // failed save keeps the old file. A read-only file is not replaced (nor
    // moved aside): 0, with a line naming it. The wall settings are written only
    // when the strengthening types were. A file at the path that could not
    // be read whole (damaged, of a newer version, or with records out of
    // bounds) is first moved aside as "<path>.<yyyymmdd-hhmmss>.bad" and the
    // command window names it; when it cannot be moved nothing is saved (0).
    // Returns the types' result (1), or 0 with a message when the file could
    // not be written.
    static int SaveDataToFile(std::vector<std::vector<qtSWallSet>>& walls, std::vector<qtJGType*>& types,
                              std::vector<std::vector<qtColSet>>& cols, std::vector<qtColBarGroup>& groups,
                              CString path);
    // Reads the file. The wall settings, the types and the column settings
    // are emptied first, so that a file that cannot be read leaves no
    // settings at all. -1 when it does not exist; -2 when it cannot be
    // opened, 0 when it is empty, damaged, truncated or of a newer version
    // (the message names both versions), each with its message, the rebar
    // groups left as they were; 1 when read, the lists then holding its
    // contents (the column settings and rebar groups empty for a file older
    // than (2016, 201)). Bytes after the last record, or more than 1000
    // storey lists, refuse the file (0, with a line naming it). Once the
    // whole file is read every record is checked field by field: a wall
    // setting's storey is that of its list, its end points lie within
    // qtInputBounds::kCoordinate, its type is -1 or 0 (none) or one the file holds, its
    // face 0..3, its three choices -1, 0 or 1 and its user-material flag 0
    // or 1; a column setting's storey likewise, its point in the same
    // bounds, its column and host column IDs -1..1e9 and its rebar group
    // -1, 0 or one the file holds. A record that fails a field, a wall
    // setting whose user grades, or a strengthening type whose values, lie
    // outside the input bounds (qtInputBounds) is left out with a line in
    // the command window naming it and the field; when
    // types were left out the others are numbered 1, 2, ... and the wall
    // settings follow them, a wall of a type left out losing only its
    // strengthening.
    static int ReadDataFromFile(std::vector<std::vector<qtSWallSet>>& walls, std::vector<qtJGType*>& types,
                                std::vector<std::vector<qtColSet>>& cols, std::vector<qtColBarGroup>& groups,
                                CString path);
};
