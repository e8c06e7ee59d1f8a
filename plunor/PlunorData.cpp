#include <plunor/PlunorData.h>

#include "PlunorArchive.h"
#include "PlunorFlatRows.h"

#include <windows.h>

#include <exception>
#include <utility>

using namespace plunor_detail;

namespace
{
// n + 1 without signed overflow (a corrupt key of INT_MAX wraps).
int PlusOne(int n)
{
    return static_cast<int>(static_cast<unsigned>(n) + 1u);
}
} // namespace

PlunorData PlunorData::s_instance;
qtDKVersion PlunorData::s_fileVersion;

PlunorData::~PlunorData() = default;

int PlunorData::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        qtDKVersion version = qtDKVersion::Current();
        version.Serialize(ar);
        WriteCount(ar, m_vecFloor.size());
        for (PlunorFloor& floor : m_vecFloor)
            floor.Serialize(ar);
        m_floorLoad.Serialize(ar);
        SerializeReserved(ar, 20, 20);
        return 1;
    }

    qtDKVersion version;
    version.Serialize(ar);
    s_fileVersion = version;

    // The storey records are read in place: the file must hold exactly as
    // many as the list already has.
    int n = 0;
    ar >> n;
    const auto count = static_cast<std::uint32_t>(n);
    if (count > kMaxMemberNum || count != m_vecFloor.size())
        return 0;
    for (PlunorFloor& floor : m_vecFloor)
        if (!floor.Serialize(ar))
            return 0;
    if (!m_floorLoad.Serialize(ar))
        return 0;
    SerializeReserved(ar, 20, 20);
    return 1;
}

void PlunorData::SetProjPath(LPCWSTR folder, LPCWSTR name)
{
    SetProjectPath(folder);
    SetProjectName(name);
}

void PlunorData::SetProjectPath(LPCWSTR folder)
{
    m_strProjPath = folder != nullptr ? folder : L"";
    if (!m_strProjPath.IsEmpty())
        SetCurrentDirectoryW(m_strProjPath);
}

void PlunorData::SetProjectName(LPCWSTR name)
{
    m_strProjName = name != nullptr ? name : L"";
}

CString PlunorData::GetDKFileName()
{
    return CString(L"DKLoad.dat");
}

CString PlunorData::GetFilePathName() const
{
    return m_strProjPath + GetDKFileName();
}

void PlunorData::ClearData()
{
    m_bLoaded = 0;
    m_vecFloor.clear();
    m_floorLoad.ClearData();
    m_strProjPath.Empty();
    m_strProjName.Empty();
}

void PlunorData::InitInstance()
{
    s_instance.InitData();
}

void PlunorData::ExitInstance()
{
    s_instance.ClearData();
}

int PlunorData::CheckData() const
{
    if (m_vecFloor.size() > kMaxMemberNum || !m_floorLoad.CheckData())
        return 0;
    for (const PlunorFloor& floor : m_vecFloor)
        if (!floor.CheckData())
            return 0;
    return 1;
}

int PlunorData::ReadResultFromFile()
{
    const qtDKVersion oldVersion = s_fileVersion;
    CFile file;
    int ok = 0;
    try
    {
        const CString path = GetFilePathName();
        const DWORD attr = GetFileAttributesW(path);
        if (attr == INVALID_FILE_ATTRIBUTES || (attr & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return 0;
        if (!file.Open(path, CFile::modeRead | CFile::shareExclusive))
            return 0;
        if (file.GetLength() > 0)
        {
            // Read into a copy (the storey list and the records are read in
            // place) and take it over only when the whole file was read.
            PlunorData fresh(*this);
            int rc = 0;
            {
                CArchive ar(&file, CArchive::load, 4096);
                try
                {
                    rc = fresh.Serialize(ar);
                    // Bytes beyond the data set mean the file is not what it
                    // claims to be.
                    if (rc && ar.GetBytesLeft() != 0)
                        rc = 0;
                    ar.Close();
                }
                catch (...)
                {
                    ar.Abort();
                    throw;
                }
            }
            file.Close();
            if (rc)
            {
                fresh.m_bLoaded = 1;
                *this = std::move(fresh);
                ok = 1;
            }
        }
    }
    catch (const std::exception&)
    {
        ok = 0;
    }
    catch (...)
    {
        ok = 0;
    }
    if (!ok)
    {
        s_fileVersion = oldVersion;
        file.Abort();
    }
    return ok;
}

int PlunorData::SaveResultToFile()
{
    return WriteFile(GetFilePathName());
}

int PlunorData::WriteFile(const CString& path)
{
    // A data set the reader would refuse is not written at all.
    if (!CheckData())
        return 0;
    // Nor is a file the user made read-only replaced (the rename would
    // refuse it anyway; this way no temporary file is written for nothing).
    const DWORD attr = GetFileAttributesW(path);
    if (attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_READONLY) != 0)
        return 0;

    CString temp;
    CFile file;
    bool opened = false;
    try
    {
        temp = path + L".tmp";
        if (!file.Open(temp, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive))
            return 0;
        opened = true;
        {
            CArchive ar(&file, CArchive::store, 4096);
            try
            {
                Serialize(ar);
                ar.Close();
            }
            catch (...)
            {
                ar.Abort();
                throw;
            }
        }
        file.Close();
        if (MoveFileExW(temp, path, MOVEFILE_REPLACE_EXISTING))
            return 1;
    }
    catch (const std::exception&)
    {
    }
    catch (...)
    {
    }
    file.Abort();
    if (opened)
        DeleteFileW(temp);
    return 0;
}

bool PlunorData::FloorMatches(int nFloor) const
{
    return m_bLoaded != 0 &&
           static_cast<long long>(nFloor) == static_cast<long long>(m_floorLoad.GetIndex()) + 1;
}

int PlunorData::GetWallLoad(int nFloor, int nCase, int* ids, int* counts, int* starts,
                            float* rows) const
{
    return FloorMatches(nFloor) ? m_floorLoad.GetWallLoad(nCase, ids, counts, starts, rows) : -1;
}

int PlunorData::GetBeamLoad(int nFloor, int nCase, int* ids, int* counts, int* starts,
                            float* rows) const
{
    return FloorMatches(nFloor) ? m_floorLoad.GetBeamLoad(nCase, ids, counts, starts, rows) : -1;
}

int PlunorData::GetNodeLoad(int nFloor, int nCase, int* ids, int* counts, int* starts,
                            float* rows) const
{
    return FloorMatches(nFloor) ? m_floorLoad.GetNodeLoad(nCase, ids, counts, starts, rows) : -1;
}

int PlunorData::GetWallLoad(int nFloor, int nCase, int* ids, int* counts, int* starts,
                            float* rows, int maxRecords, int maxRows) const
{
    return FloorMatches(nFloor)
               ? m_floorLoad.GetWallLoad(nCase, ids, counts, starts, rows, maxRecords, maxRows)
               : -1;
}

int PlunorData::GetBeamLoad(int nFloor, int nCase, int* ids, int* counts, int* starts,
                            float* rows, int maxRecords, int maxRows) const
{
    return FloorMatches(nFloor)
               ? m_floorLoad.GetBeamLoad(nCase, ids, counts, starts, rows, maxRecords, maxRows)
               : -1;
}

int PlunorData::GetNodeLoad(int nFloor, int nCase, int* ids, int* counts, int* starts,
                            float* rows, int maxRecords, int maxRows) const
{
    return FloorMatches(nFloor)
               ? m_floorLoad.GetNodeLoad(nCase, ids, counts, starts, rows, maxRecords, maxRows)
               : -1;
}

int PlunorData::GetWallLoadSize(int nFloor, int nCase, int& nRows) const
{
    return FloorMatches(nFloor) ? m_floorLoad.GetWallLoadSize(nCase, nRows) : -1;
}

int PlunorData::GetBeamLoadSize(int nFloor, int nCase, int& nRows) const
{
    return FloorMatches(nFloor) ? m_floorLoad.GetBeamLoadSize(nCase, nRows) : -1;
}

int PlunorData::GetNodeLoadSize(int nFloor, int nCase, int& nRows) const
{
    return FloorMatches(nFloor) ? m_floorLoad.GetNodeLoadSize(nCase, nRows) : -1;
}

int PlunorData::GetBeamForce(int nFloor, int* ids, float* first, float* second) const
{
    return FloorMatches(nFloor) ? m_floorLoad.GetBeamForce(ids, first, second) : -1;
}

int PlunorData::GetBeamForce(int nFloor, int* ids, float* first, float* second,
                             int maxRecords) const
{
    return FloorMatches(nFloor) ? m_floorLoad.GetBeamForce(ids, first, second, maxRecords) : -1;
}

int PlunorData::GetFloorV(int& nFloor, int* ids, float* first, float* second) const
{
    return GetFloorV(nFloor, ids, first, second, INT_MAX);
}

int PlunorData::GetFloorV(int& nFloor, int* ids, float* first, float* second,
                          int maxRecords) const
{
    if (!m_bLoaded)
        return -1;
    const int n = m_floorLoad.GetFloorV(ids, first, second, maxRecords);
    if (n < 0)
        return -1;
    // The stored ids are the towers' 0-based IDs; the frame design counts
    // towers and storeys from 1.
    for (int j = 0; j < n; ++j)
        ids[j] = PlusOne(ids[j]);
    nFloor = PlusOne(m_floorLoad.GetIndex());
    return n;
}

int PlunorData::GetFloorVNum() const
{
    return m_bLoaded ? m_floorLoad.GetLoadVVecNum() : -1;
}
