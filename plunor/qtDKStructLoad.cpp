/*
 * Forwards free functions to the single shared PlunorData instance, so callers need no object of
 * their own. ReadDKLoad fills that instance, the Get functions query it, and ReleaseDKLoad empties
 * it. Another ReadDKLoad replaces the project for all callers at once.
 */
#include <plunor/qtDKStructLoad.h>

#include <plunor/PlunorData.h>

namespace qtDKStructLoad
{
namespace
{
PlunorData& Data()
{
    return PlunorData::s_instance;
}
} // namespace

int ReadDKLoad(LPCWSTR projectFolder, LPCWSTR projectName)
{
    PlunorData& data = Data();
    // The path must be set first, since ReadResultFromFile receives no arguments.
    data.SetProjPath(projectFolder, projectName);
    if (data.ReadResultFromFile())
        return 1;
    // Never answer queries from an earlier project's data after a failed
    // read: empty the data set, keeping the folder and name just stored.
    const CString folder = data.GetProjectPath();
    // Folder and name are held in local strings across ClearData, so they can be put back
    // afterwards whatever it resets.
    const CString name = data.GetProjectName();
    data.ClearData();
    data.SetProjPath(folder, name);
    return 0;
}

int GetWallLoad(int nFloor, int nCase, int* ids, int* counts, int* starts, float* rows)
{
    return Data().GetWallLoad(nFloor, nCase, ids, counts, starts, rows);
}

int GetBeamLoad(int nFloor, int nCase, int* ids, int* counts, int* starts, float* rows)
{
    return Data().GetBeamLoad(nFloor, nCase, ids, counts, starts, rows);
}

int GetNodeLoad(int nFloor, int nCase, int* ids, int* counts, int* starts, float* rows)
{
    return Data().GetNodeLoad(nFloor, nCase, ids, counts, starts, rows);
}

int GetBeamForce(int nFloor, int* ids, float* first, float* second)
{
    return Data().GetBeamForce(nFloor, ids, first, second);
}

// nFloor is a non-const reference, unlike in the other queries, so the caller must pass a
// variable.
int GetFloorV(int& nFloor, int* ids, float* first, float* second)
{
    return Data().GetFloorV(nFloor, ids, first, second);
}

// The forms with limits state how many records and rows the arrays can hold; the shorter forms
// rely on the caller having sized them, for which the Size functions supply the numbers.
int GetWallLoad(int nFloor, int nCase, int* ids, int* counts, int* starts, float* rows,
                int maxRecords, int maxRows)
{
    return Data().GetWallLoad(nFloor, nCase, ids, counts, starts, rows, maxRecords, maxRows);
}

int GetBeamLoad(int nFloor, int nCase, int* ids, int* counts, int* starts, float* rows,
                int maxRecords, int maxRows)
{
    return Data().GetBeamLoad(nFloor, nCase, ids, counts, starts, rows, maxRecords, maxRows);
}

int GetNodeLoad(int nFloor, int nCase, int* ids, int* counts, int* starts, float* rows,
                int maxRecords, int maxRows)
{
    return Data().GetNodeLoad(nFloor, nCase, ids, counts, starts, rows, maxRecords, maxRows);
}

int GetBeamForce(int nFloor, int* ids, float* first, float* second, int maxRecords)
{
    return Data().GetBeamForce(nFloor, ids, first, second, maxRecords);
}

int GetFloorV(int& nFloor, int* ids, float* first, float* second, int maxRecords)
{
    return Data().GetFloorV(nFloor, ids, first, second, maxRecords);
}

int GetWallLoadSize(int nFloor, int nCase, int& nRows)
{
    return Data().GetWallLoadSize(nFloor, nCase, nRows);
}

int GetBeamLoadSize(int nFloor, int nCase, int& nRows)
{
    return Data().GetBeamLoadSize(nFloor, nCase, nRows);
}

int GetNodeLoadSize(int nFloor, int nCase, int& nRows)
{
    return Data().GetNodeLoadSize(nFloor, nCase, nRows);
}

int GetFloorVNum()
{
    return Data().GetFloorVNum();
}

void ReleaseDKLoad()
{
    Data().ClearData();
}

LPCWSTR GetDKLoadFileName()
{
    // The static string keeps the returned pointer usable after the function ends. The next call
    // assigns to the same string, so a caller that needs the text longer must copy it.
    static CString s_strFolder;
    s_strFolder = Data().GetDKLoadFilePath();
    return s_strFolder.GetString();
}
} // namespace qtDKStructLoad
