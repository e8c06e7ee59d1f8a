#pragma once
// Flat query interface of the bottom-frame load file, for programs that
// design the frame without using the record classes.
//
// Calling order: ReadDKLoad, any number of queries, ReleaseDKLoad. All work
// on PlunorData::s_instance. Storey numbers are the current storey's
// Index + 1 as the hand-over writes it. Every query answers -1 and writes
// nothing when no file is loaded (also after a failed ReadDKLoad), when the
// storey number does not match, or when an array is too small or null.
//
// Arrays: ids, counts, starts with one entry per record; rows with one row
// per load of the asked case (5 floats per line load, 6 per point load).
// The forms without capacities trust the caller to have sized them (use the
// Size queries); the forms with capacities check first.

#include <windows.h>

namespace qtDKStructLoad
{
// Stores the folder (also made the current folder) and name, then reads
// folder + "DKLoad.dat". 1 when read; 0 otherwise, and the data set is then
// emptied (folder and name kept) so no earlier project's data is served.
int ReadDKLoad(LPCWSTR projectFolder, LPCWSTR projectName);

int GetWallLoad(int nFloor, int nCase, int* ids, int* counts, int* starts, float* rows);
int GetBeamLoad(int nFloor, int nCase, int* ids, int* counts, int* starts, float* rows);
int GetNodeLoad(int nFloor, int nCase, int* ids, int* counts, int* starts, float* rows);
int GetBeamForce(int nFloor, int* ids, float* first, float* second);
int GetFloorV(int& nFloor, int* ids, float* first, float* second);

// Sized forms: maxRecords entries in ids/counts/starts (or first/second),
// maxRows rows in rows. -1 when too small.
int GetWallLoad(int nFloor, int nCase, int* ids, int* counts, int* starts, float* rows,
                int maxRecords, int maxRows);
int GetBeamLoad(int nFloor, int nCase, int* ids, int* counts, int* starts, float* rows,
                int maxRecords, int maxRows);
int GetNodeLoad(int nFloor, int nCase, int* ids, int* counts, int* starts, float* rows,
                int maxRecords, int maxRows);
int GetBeamForce(int nFloor, int* ids, float* first, float* second, int maxRecords);
int GetFloorV(int& nFloor, int* ids, float* first, float* second, int maxRecords);

// Sizes to allocate: the number of records (or -1) and, in nRows, the
// number of rows of the case.
int GetWallLoadSize(int nFloor, int nCase, int& nRows);
int GetBeamLoadSize(int nFloor, int nCase, int& nRows);
int GetNodeLoadSize(int nFloor, int nCase, int& nRows);
int GetFloorVNum();

// Empties the data set (loaded flag 0, lists emptied, folder and name "").
void ReleaseDKLoad();

// The stored project folder; the text stays valid until the next call.
LPCWSTR GetDKLoadFileName();
} // namespace qtDKStructLoad
