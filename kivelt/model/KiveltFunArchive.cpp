// Archive primitives of the model records: points, counted vectors of doubles and
// the wall-direction tables. Counts precede their elements as signed 32-bit ints.
// A list is stored only when loading would take it back: a count over its limit
// is refused (0) before anything is written, so no file is made that cannot be
// read.
#include "kivelt/KiveltFun.h"

#include <goxCmdMng/CommandFunc.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <set>

namespace {

// Would LoadCount accept this count?
bool Storable(size_t n, unsigned limit) { return n <= limit; }

void StoreCount(CArchive& ar, size_t n) { ar << static_cast<int>(n); }

// A count read from the file, refused above the limit (compared unsigned, so a
// negative count is refused too).
bool LoadCount(CArchive& ar, unsigned limit, int& n) {
    ar >> n;
    return static_cast<unsigned>(n) <= limit;
}

// An unlimited inner count still may not ask for more data than the file holds.
void RequireBytes(CArchive& ar, unsigned long long count, unsigned long long elementSize) {
    if (count > ar.GetBytesLeft() / elementSize)
        throw CArchiveException(CArchiveException::endOfFile);
}

}  // namespace

const wchar_t* const KiveltFun::kQT3DFolder = L"$QT3D\\";
const wchar_t* const KiveltFun::kOutputPre = L"        ";
const wchar_t* const KiveltFun::kLocPressPadNames[3] = {L"无梁垫", L"砼刚性垫块", L"垫梁(或圈梁)"};

void KiveltFun::SerializePt2d(gePoint2d& pt, CArchive& ar) {
    if (ar.IsStoring())
        ar << pt.x << pt.y;
    else
        ar >> pt.x >> pt.y;
}

int KiveltFun::SerializeArrayForCreat(std::vector<double>& values, CArchive& ar) {
    if (ar.IsStoring()) {
        if (!Storable(values.size(), kMaxArrayCount))
            return 0;
        StoreCount(ar, values.size());
        for (double v : values)
            ar << v;
        return 1;
    }
    int n = 0;
    if (!LoadCount(ar, kMaxArrayCount, n))
        return 0;
    values.assign(static_cast<size_t>(n), 0.0);
    for (double& v : values)
        ar >> v;
    return 1;
}

int KiveltFun::SerializeArrayVecForCreat(std::vector<std::vector<double>>& values, CArchive& ar) {
    if (ar.IsStoring()) {
        // The inner lists have no limit of their own but must fit their count.
        if (!Storable(values.size(), kMaxArrayCount))
            return 0;
        for (const auto& inner : values) {
            if (!Storable(inner.size(), INT_MAX))
                return 0;
        }
        StoreCount(ar, values.size());
        for (const auto& inner : values) {
            StoreCount(ar, inner.size());
            for (double v : inner)
                ar << v;
        }
        return 1;
    }
    int n = 0;
    if (!LoadCount(ar, kMaxArrayCount, n))
        return 0;
    values.assign(static_cast<size_t>(n), {});
    for (auto& inner : values) {
        int m = 0;
        ar >> m;
        if (m <= 0) {
            inner.clear();
            continue;
        }
        RequireBytes(ar, static_cast<unsigned long long>(m), sizeof(double));
        inner.resize(static_cast<size_t>(m));
        for (double& v : inner)
            ar >> v;
    }
    return 1;
}

int KiveltFun::SerializeWallAngAreaVecForCreat(std::vector<__WallAngArea>& table, CArchive& ar) {
    if (ar.IsStoring()) {
        if (!Storable(table.size(), kMaxArrayCount))
            return 0;
        StoreCount(ar, table.size());
        for (auto& row : table)
            row.Serialize(ar);
        return 1;
    }
    int n = 0;
    if (!LoadCount(ar, kMaxArrayCount, n))
        return 0;
    table.assign(static_cast<size_t>(n), __WallAngArea());
    for (auto& row : table)
        row.Serialize(ar);
    return 1;
}

namespace {

bool TablesStorable(const std::vector<std::vector<__WallAngArea>>& tables) {
    if (!Storable(tables.size(), KiveltFun::kMaxArrayCount))
        return false;
    for (const auto& table : tables) {
        if (!Storable(table.size(), KiveltFun::kMaxArrayCount))
            return false;
    }
    return true;
}

}  // namespace

int KiveltFun::SerializeWallAngAreaVecsForCreat(std::vector<std::vector<__WallAngArea>>& tables, CArchive& ar) {
    if (ar.IsStoring()) {
        if (!TablesStorable(tables))
            return 0;
        StoreCount(ar, tables.size());
        for (auto& table : tables)
            SerializeWallAngAreaVecForCreat(table, ar);
        return 1;
    }
    int n = 0;
    if (!LoadCount(ar, kMaxArrayCount, n))
        return 0;
    tables.resize(static_cast<size_t>(n));
    for (auto& table : tables) {
        if (!SerializeWallAngAreaVecForCreat(table, ar))
            return 0;
    }
    return 1;
}

int KiveltFun::SerializeWallAngAreaVec(std::vector<__WallAngArea>& table, CArchive& ar) {
    return SerializeWallAngAreaVecForCreat(table, ar);
}

int KiveltFun::SerializeWallAngAreaVecs(std::vector<std::vector<__WallAngArea>>& tables, CArchive& ar) {
    if (ar.IsStoring()) {
        if (!TablesStorable(tables))
            return 0;
        StoreCount(ar, tables.size());
        for (auto& table : tables)
            SerializeWallAngAreaVec(table, ar);
        return 1;
    }
    // The tables are read in place: the stored count must match those present.
    int n = 0;
    if (!LoadCount(ar, kMaxArrayCount, n) || static_cast<size_t>(n) != tables.size())
        return 0;
    for (auto& table : tables) {
        if (!SerializeWallAngAreaVec(table, ar))
            return 0;
    }
    return 1;
}

int KiveltFun::SerializeKindValues(CArchive& ar, int& kind, std::vector<double>& values, int maxCount) {
    if (ar.IsStoring()) {
        if (values.size() > static_cast<size_t>(std::max(maxCount, 0)))
            return 0;
        ar << kind << static_cast<int>(values.size());
        for (double v : values)
            ar << v;
        return 1;
    }
    int n = 0;
    ar >> kind >> n;
    if (n < 0 || n > maxCount)
        return 0;
    values.assign(static_cast<size_t>(n), 0.0);
    for (double& v : values)
        ar >> v;
    return 1;
}

int KiveltFun::SaveArchiveReplacing(const CString& path, const wchar_t* failMessage, bool keepOldOnZero,
                                    const std::function<int(CArchive&)>& write) {
    // A file the user made read-only is not replaced: nothing is written,
    // and the line names it.
    if (RefuseReadOnly(path, failMessage))
        return 0;
    const CString temp = path + L".tmp";
    CFile file;
    if (!file.Open(temp, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive)) {
        CommandFunc::ScriptMessageBox(failMessage, 0, -1);
        return 0;
    }
    int r = 0;
    bool written = false;
    try {
        CArchive ar(&file, CArchive::store, 4096);
        try {
            r = write(ar);
            ar.Close();
        } catch (...) {
            ar.Abort();
            throw;
        }
        file.Close();
        written = (r || !keepOldOnZero) && MoveFileExW(temp, path, MOVEFILE_REPLACE_EXISTING) != FALSE;
    } catch (const std::exception&) {
        written = false;
    }
    if (!written) {
        file.Abort();
        DeleteFileW(temp);
        CString text;
        text.Format(IsReadOnlyFile(path) ? kReadOnlyNotSaved : kNotSaved, path.GetString());
        CommandFunc::RefPrint(text, 1);
        CommandFunc::ScriptMessageBox(failMessage, 0, -1);
        return 0;
    }
    return r;
}

const wchar_t* const KiveltFun::kReadOnlyNotSaved = L"文件%s为只读文件，未能保存，原文件保持不变。\n";
const wchar_t* const KiveltFun::kNotSaved = L"文件%s未能写入，原文件保持不变。\n";

CString KiveltFun::FolderRefusal(const CString& path) {
    const CString probe = path + L".tmp";
    // A folder under the probe's name refuses the probe, not the folder
    // that holds it: the save's own open fails and says so.
    const DWORD inTheWay = GetFileAttributesW(probe);
    if (inTheWay != INVALID_FILE_ATTRIBUTES && (inTheWay & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return CString();
    const HANDLE h = CreateFileW(probe, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        DeleteFileW(probe);
        return CString();
    }
    switch (GetLastError()) {
    case ERROR_ACCESS_DENIED:
        return L"拒绝访问";
    case ERROR_PATH_NOT_FOUND:
        return L"文件夹不存在";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return L"磁盘已满";
    default:
        return CString();
    }
}

namespace {
// The folder refusals said (RefuseReadOnly); none once a folder takes a file.
std::set<std::wstring> g_folderRefusalsSaid;
}  // namespace

int KiveltFun::RefuseReadOnly(const CString& path, const wchar_t* failMessage) {
    CString text;
    if (const CString why = FolderRefusal(path); !why.IsEmpty()) {
        const int cut = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
        text.Format(L"文件夹%s不能写入（%s），文件%s未能保存，原文件保持不变。\n",
                    cut > 0 ? path.Left(cut).GetString() : L".", why.GetString(), path.GetString());
        // The line names the folder, the file and why, and the box says the
        // same (the caller's box, that the file cannot be opened, would say
        // less). Said once while the folder stays so: the save on leaving
        // the module meets the refusal of the calculation's save again.
        if (g_folderRefusalsSaid.insert(text.GetString()).second) {
            CommandFunc::RefPrint(text, 1);
            if (failMessage)
                CommandFunc::ScriptMessageBox(text, 0, -1);
        }
        return 1;
    }
    g_folderRefusalsSaid.clear();
    if (!IsReadOnlyFile(path))
        return 0;
    text.Format(kReadOnlyNotSaved, path.GetString());
    CommandFunc::RefPrint(text, 1);
    if (failMessage)
        CommandFunc::ScriptMessageBox(failMessage, 0, -1);
    return 1;
}

int KiveltFun::IsReadOnlyFile(const CString& path) {
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
                   (attributes & FILE_ATTRIBUTE_READONLY) != 0
               ? 1
               : 0;
}

void KiveltFun::SerializeReserved(CArchive& ar, int ints, int doubles) {
    int n = 0;
    double d = 0.0;
    for (int i = 0; i < ints; ++i) {
        if (ar.IsStoring())
            ar << 0;
        else
            ar >> n;
    }
    for (int i = 0; i < doubles; ++i) {
        if (ar.IsStoring())
            ar << 0.0;
        else
            ar >> d;
    }
}
