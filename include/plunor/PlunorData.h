#pragma once
// The one bottom-frame load data set of the process and its file
// "DKLoad.dat".

#include <afx.h>

#include <plunor/PlunorFloor.h>
#include <plunor/qtDKVersion.h>

#include <vector>

// All work is done on the current storey (GetFloorLoad); the storey list is
// kept for the file layout and is only copied and cleared.
//
// File path: the stored project folder followed directly by "DKLoad.dat"
// (callers store the folder with its trailing separator); with no folder the
// file is "DKLoad.dat" in the current folder.
//
// Reading never leaves a half-read data set behind: the file is read into a
// copy and the copy replaces the data set only when the whole file was read.
// Saving writes a temporary file beside the target and renames it into place.
// Nothing here shows a message or lets an exception out of the file
// functions; failures are reported by the results.
class PlunorData
{
public:
    // The one data set; built when the library is loaded.
    static PlunorData s_instance;

    PlunorData(const PlunorData&) = default;
    PlunorData& operator=(const PlunorData&) = default;
    PlunorData(PlunorData&&) = default;
    PlunorData& operator=(PlunorData&&) = default;
    virtual ~PlunorData();

    // Version, storey list, current storey, reserved block of 20 int32 and
    // 20 doubles. On loading the storey-list count must equal the number of
    // storeys the list already holds (the records are read in place); the
    // version read becomes GetFileVersion(). Returns 1 or 0; archive errors
    // propagate to the caller of Serialize (the file functions catch them).
    virtual int Serialize(CArchive& ar);

    static PlunorData* GlobalData() { return &s_instance; }

    // Stores folder and name and makes the folder the current folder (which is
    // never restored). An empty folder leaves the current folder alone.
    void SetProjPath(LPCWSTR folder, LPCWSTR name);
    void SetProjectPath(LPCWSTR folder);
    void SetProjectName(LPCWSTR name);
    CString GetProjectPath() const { return m_strProjPath; }
    CString GetProjectName() const { return m_strProjName; }

    static CString GetDKFileName();
    // The stored project folder.
    CString GetDKLoadFilePath() const { return m_strProjPath; }
    // Folder + "DKLoad.dat": the file that is read and written.
    CString GetFilePathName() const;

    int IsDataLoaded() const { return m_bLoaded; }
    void SetDataLoaded(int loaded) { m_bLoaded = loaded ? 1 : 0; }
    void InitData() { m_bLoaded = 0; }

    // Loaded flag 0, storey list emptied, the current storey's four lists
    // emptied (its keys stay), folder and name "".
    void ClearData();

    PlunorFloor& GetFloorLoad() { return m_floorLoad; }
    const PlunorFloor& GetFloorLoad() const { return m_floorLoad; }
    void SetFloorLoad(const PlunorFloor& floor) { m_floorLoad = floor; }

    const std::vector<PlunorFloor>& GetFloorList() const { return m_vecFloor; }
    void SetFloorList(const std::vector<PlunorFloor>& floors) { m_vecFloor = floors; }

    // Version of the last file read (all zero before the first read).
    static const qtDKVersion& GetFileVersion() { return s_fileVersion; }

    // 1 when the whole file was read: the data set then holds the file's
    // contents and is marked loaded. 0 when the file is missing, cannot be
    // opened, is empty, truncated, longer than its contents, or breaks a
    // reading rule: the data set (and the file version) stay as they were.
    int ReadResultFromFile();
    // 1 when the file was written. 0 when the data set breaks a limit that
    // the reader would refuse (a non-finite number, a list over its limit),
    // the file is read-only or cannot be written; the previous file is then
    // left as it was (bytes, name and mode) and no temporary file remains.
    int SaveResultToFile();

    // 1 when every list fits the file's limits and every number is finite.
    int CheckData() const;

    // Flat getters with the storey test: they answer only when the data set
    // is loaded and nFloor equals the current storey's Index + 1; otherwise
    // -1 and nothing written. Arguments and results as in PlunorFloor.
    int GetWallLoad(int nFloor, int nCase, int* ids, int* counts, int* starts,
                    float* rows) const;
    int GetBeamLoad(int nFloor, int nCase, int* ids, int* counts, int* starts,
                    float* rows) const;
    int GetNodeLoad(int nFloor, int nCase, int* ids, int* counts, int* starts,
                    float* rows) const;
    int GetWallLoad(int nFloor, int nCase, int* ids, int* counts, int* starts,
                    float* rows, int maxRecords, int maxRows) const;
    int GetBeamLoad(int nFloor, int nCase, int* ids, int* counts, int* starts,
                    float* rows, int maxRecords, int maxRows) const;
    int GetNodeLoad(int nFloor, int nCase, int* ids, int* counts, int* starts,
                    float* rows, int maxRecords, int maxRows) const;
    int GetWallLoadSize(int nFloor, int nCase, int& nRows) const;
    int GetBeamLoadSize(int nFloor, int nCase, int& nRows) const;
    int GetNodeLoadSize(int nFloor, int nCase, int& nRows) const;
    int GetBeamForce(int nFloor, int* ids, float* first, float* second) const;
    int GetBeamForce(int nFloor, int* ids, float* first, float* second,
                     int maxRecords) const;
    // Tests only the loaded flag: nFloor receives Index + 1 and ids[j] the
    // stored tower id + 1 (the 1-based tower number).
    int GetFloorV(int& nFloor, int* ids, float* first, float* second) const;
    int GetFloorV(int& nFloor, int* ids, float* first, float* second,
                  int maxRecords) const;
    // Number of shear records, or -1 when not loaded.
    int GetFloorVNum() const;

protected:
    PlunorData() = default;

    // Loaded flag 0.
    static void InitInstance();
    // Empties the data set as ClearData does.
    static void ExitInstance();

    bool FloorMatches(int nFloor) const;
    // Writes the data set through a temporary file renamed into place; 1
    // when written, 0 with the file at path untouched (a read-only one is
    // not replaced).
    int WriteFile(const CString& path);

    std::vector<PlunorFloor> m_vecFloor;
    PlunorFloor m_floorLoad;
    int m_bLoaded = 0;
    CString m_strProjPath;
    CString m_strProjName;

    static qtDKVersion s_fileVersion;
};
