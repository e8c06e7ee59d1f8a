// The global model object: the root of the masonry model of one project.
#pragma once
#include <afx.h>

#include "qtVersion.h"

class qtGlobalData {
public:
    qtGlobalData() = default;
    qtGlobalData(const qtGlobalData&) = default;
    qtGlobalData& operator=(const qtGlobalData&) = default;
    virtual ~qtGlobalData() = default;

    // Creates the current model object and the one of the existing building (at library load).
    static void InitInstance();
    // Deletes both and removes the debug output files (at library unload).
    static void ExitInstance();

    static qtGlobalData* Global() { return s_instance; }
    static qtGlobalData* GlobalOld() { return s_instanceOld; }
    static void SetPtrWhenReadFile(qtGlobalData* p) { s_pWhenReadFile = p; }
    static qtGlobalData* GetPtrWhenReadFile() { return s_pWhenReadFile; }

    // Version of the data file being read; the record readers test it.
    static const qtVersion& GetFileVersion() { return s_fileVersion; }
    // True when the file being read is of version v or newer.
    static bool FileVersionFrom(const qtVersion& v) { return s_fileVersion.CompareTo(v) != COMPARE_LESS; }
    // True when the file being read is strictly newer than version v.
    static bool FileVersionAfter(const qtVersion& v) { return s_fileVersion.CompareTo(v) == COMPARE_GREATER; }

    // Test parameter 1 of the current model: the debug output channels write only while it is set.
    static int GetTestPara(int which);
    void SetTestPara(int value) { m_nTestPara = value; }

    static const qtVersion gVersionNo;  // the program's own version, head of the result file

protected:
    static void SetFileVersion(unsigned v1, unsigned v2, unsigned v3, unsigned v4, unsigned v5);

    static qtGlobalData* s_instance;
    static qtGlobalData* s_instanceOld;
    static qtGlobalData* s_pWhenReadFile;
    static qtVersion s_fileVersion;

private:
    int m_nTestPara = 0;
};
