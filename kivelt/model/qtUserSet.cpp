// The user-settings file "qtUserSet.dat": version, strengthening types,
// small-wall settings per storey, column settings per storey and the column
// rebar groups. A save goes through a temporary file that replaces the old
// one only when written whole. A read starts from empty setting lists and
// fills them only when the whole file was read, so a file that cannot be read
// gives no settings, never those held before.
#include "kivelt/qtUserSet.h"

#include <goxCmdMng/CommandFunc.h>

#include <exception>
#include <utility>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtJGType.h"

const qtVersion qtUserSet::gJGVersionNo(2016, 201, 0, 0, 0);
qtVersion qtUserSet::s_fileVersion(2016, 101, 0, 0, 0);

namespace {

const wchar_t* const kSaveFailed = L"无法打开用户数据文件，保存失败。\n";
const wchar_t* const kReadFailed = L"读取用户数据文件出错。\n";
const wchar_t* const kNewerFile = L"用户数据文件%s由更新版本的程序保存（文件版本%s，本程序可读到版本%s），无法读取。\n";

// Bytes of one record in the file.
constexpr unsigned long long kWallSetBytes = 132;
constexpr unsigned long long kColSetBytes = 92;
// The smallest rebar-group record: ID, four empty texts, the flag.
constexpr unsigned long long kMinGroupBytes = 4 + 4 * 1 + 4;

// The version of the rebar groups' grade-by-storey flag in the result file.
// This file always holds the flag, whatever result file was read last.
const qtVersion kBarGradeByFlrVersion(2016, 220, 0, 0, 0);

CString DefaultPath(const CString& path) { return path.GetLength() < 2 ? qtUserSet::GetUserDataFilePath() : path; }

// "2016.201.0.0.0".
CString VersionText(const qtVersion& v) {
    CString text;
    text.Format(L"%u.%u.%u.%u.%u", v.GetAt(0), v.GetAt(1), v.GetAt(2), v.GetAt(3), v.GetAt(4));
    return text;
}

// A count read from the file; refused (thrown as a damaged file) when the
// rest of the file cannot hold that many records of the given size.
int ReadCount(CArchive& ar, unsigned long long recordBytes) {
    int n = 0;
    ar >> n;
    if (n > 0 && static_cast<unsigned long long>(n) > ar.GetBytesLeft() / recordBytes)
        throw CArchiveException(CArchiveException::badIndex);
    return n;
}

// Storey lists of records: a count of lists, then per list a count and its
// records. The lists are filled only as far as the file holds records.
template <class T>
void ReadLists(CArchive& ar, std::vector<std::vector<T>>& lists, unsigned long long recordBytes) {
    lists.clear();
    const int s = ReadCount(ar, 4);
    if (s < 1)
        return;
    lists.resize(static_cast<size_t>(s));
    for (auto& list : lists) {
        const int n = ReadCount(ar, recordBytes);
        if (n <= 0)
            continue;
        list.resize(static_cast<size_t>(n));
        for (T& rec : list) {
            if (!rec.Serialize(ar))
                throw CArchiveException(CArchiveException::badSchema);
        }
    }
}

template <class T>
void WriteLists(CArchive& ar, std::vector<std::vector<T>>& lists) {
    ar << static_cast<int>(lists.size());
    for (auto& list : lists) {
        ar << static_cast<int>(list.size());
        for (T& rec : list)
            rec.Serialize(ar);
    }
}

}  // namespace

CString qtUserSet::GetUserDataFileName() { return L"qtUserSet.dat"; }

CString qtUserSet::GetUserDataFilePath() { return KiveltFun::GetRUVPrjPath() + GetUserDataFileName(); }

int qtUserSet::SaveDataToFile(std::vector<std::vector<qtSWallSet>>& walls, std::vector<qtJGType*>& types,
                              std::vector<std::vector<qtColSet>>& cols, std::vector<qtColBarGroup>& groups,
                              CString path) {
    return KiveltFun::SaveArchiveReplacing(DefaultPath(path), kSaveFailed, false, [&](CArchive& ar) {
        qtVersion version = gJGVersionNo;
        version.Serialize(ar);
        const int r = qtJGType::SerializeVec(types, ar);
        if (r)
            WriteLists(ar, walls);
        WriteLists(ar, cols);
        ar << static_cast<int>(groups.size());
        for (qtColBarGroup& g : groups)
            g.Serialize(ar);
        return r;
    });
}

int qtUserSet::ReadDataFromFile(std::vector<std::vector<qtSWallSet>>& walls, std::vector<qtJGType*>& types,
                                std::vector<std::vector<qtColSet>>& cols, std::vector<qtColBarGroup>& groups,
                                CString path) {
    path = DefaultPath(path);
    // Every read starts from no settings: whatever the lists held (another
    // project's settings, say) is never taken for this file's. The rebar
    // groups are definitions, not settings of members: they are replaced
    // only by a file read whole.
    walls.clear();
    qtJGType::ClearJGType(types);
    cols.clear();
    CFileFind find;
    if (!find.FindFile(path))
        return -1;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareExclusive)) {
        CString text;
        text.Format(L"无法打开用户数据文件%s。\n", path);
        CommandFunc::RefPrint(text, 1);
        return -2;
    }
    if (file.GetLength() == 0) {
        CommandFunc::RefPrint(L"用户数据文件中无数据。\n", 1);
        return 0;
    }
    CommandFunc::RefPrint(L"正在读取用户数据，请稍候...\n", 1);
    CWaitCursor wait;

    // Everything is read into lists of its own first.
    qtVersion version;
    std::vector<qtJGType*> newTypes;
    std::vector<std::vector<qtSWallSet>> newWalls;
    std::vector<std::vector<qtColSet>> newCols;
    std::vector<qtColBarGroup> newGroups;
    bool ok = false;
    bool newer = false;
    try {
        CArchive ar(&file, CArchive::load, 4096);
        version.Serialize(ar);
        // A newer program's file may hold what this one cannot read.
        newer = version.CompareTo(gJGVersionNo) == COMPARE_GREATER;
        if (!newer && qtJGType::SerializeVec(newTypes, ar)) {
            ReadLists(ar, newWalls, kWallSetBytes);
            if (version.CompareTo(gJGVersionNo) != COMPARE_LESS) {
                ReadLists(ar, newCols, kColSetBytes);
                const int g = ReadCount(ar, kMinGroupBytes);
                if (g >= 1) {
                    newGroups.resize(static_cast<size_t>(g));
                    for (qtColBarGroup& group : newGroups) {
                        if (!group.Serialize(ar))
                            throw CArchiveException(CArchiveException::badSchema);
                        if (!qtGlobalData::FileVersionFrom(kBarGradeByFlrVersion)) {
                            int byStorey = 0;
                            ar >> byStorey;
                            group.SetBarGradeByFlr(byStorey);
                        }
                    }
                }
            }
            ok = true;
        }
        ar.Close();
    } catch (const std::exception&) {
        ok = false;
    }
    file.Abort();
    if (!ok) {
        qtJGType::ClearJGType(newTypes);
        if (newer) {
            CString text;
            text.Format(kNewerFile, path.GetString(), VersionText(version).GetString(),
                        VersionText(gJGVersionNo).GetString());
            CommandFunc::RefPrint(text, 1);
        } else {
            CommandFunc::RefPrint(kReadFailed, 1);
        }
        return 0;
    }
    s_fileVersion = version;
    qtJGType::ClearJGType(types);
    types = std::move(newTypes);
    walls = std::move(newWalls);
    cols = std::move(newCols);
    groups = std::move(newGroups);
    return 1;
}
