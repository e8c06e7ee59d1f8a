// The user-settings file "qtUserSet.dat": version, strengthening types,
// small-wall settings per storey, column settings per storey and the column
// rebar groups. A save goes through a temporary file that replaces the old
// one only when written whole. A read starts from empty setting lists and
// fills them only when the whole file was read, so a file that cannot be read
// gives no settings, never those held before. A record read whole whose
// values lie outside the input bounds (qtInputBounds) is reported and left
// out; the rest of the file is kept. A file that could not be read whole is
// never saved over: a save first keeps it under another name.
#include "kivelt/qtUserSet.h"

#include <goxCmdMng/CommandFunc.h>
#include <windows.h>

#include <ctime>
#include <exception>
#include <iterator>
#include <map>
#include <utility>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtInputBounds.h"
#include "kivelt/qtJGType.h"

const qtVersion qtUserSet::gJGVersionNo(2016, 201, 0, 0, 0);
qtVersion qtUserSet::s_fileVersion(2016, 101, 0, 0, 0);

namespace {

const wchar_t* const kSaveFailed = L"无法打开用户数据文件，保存失败。\n";
const wchar_t* const kReadFailed = L"读取用户数据文件出错。\n";
const wchar_t* const kSkipped = L"用户数据文件中%s，该项已跳过。\n";
const wchar_t* const kKept = L"用户数据文件%s未能完整读取，已改名保留为%s。\n";
const wchar_t* const kCannotKeep = L"用户数据文件%s未能完整读取，且无法改名保留，未保存用户数据。\n";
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

// Whether a record read whole holds its bounds; the line that says why not.
int RecordInBounds(const qtSWallSet& s, size_t list, CString& why) {
    if (!s.IsUserSetMat())
        return 1;  // the grades are not the user's: not read by anything
    CString what;
    if (qtInputBounds::CheckWallGrades(s.m_dM, s.m_dMU, &what))
        return 1;
    why.Format(L"第%d层小片墙(%.0f,%.0f)-(%.0f,%.0f)的%s", static_cast<int>(list) + 1, s.m_ptStart.x, s.m_ptStart.y,
               s.m_ptEnd.x, s.m_ptEnd.y, what.GetString());
    return 0;
}
int RecordInBounds(const qtColSet&, size_t, CString&) { return 1; }

// Storey lists of records: a count of lists, then per list a count and its
// records. The lists are filled only as far as the file holds records; a
// record outside its bounds is left out, with its line in `skipped`.
template <class T>
void ReadLists(CArchive& ar, std::vector<std::vector<T>>& lists, unsigned long long recordBytes,
               std::vector<CString>& skipped) {
    lists.clear();
    const int s = ReadCount(ar, 4);
    if (s < 1)
        return;
    lists.resize(static_cast<size_t>(s));
    for (size_t i = 0; i < lists.size(); ++i) {
        auto& list = lists[i];
        const int n = ReadCount(ar, recordBytes);
        if (n <= 0)
            continue;
        list.resize(static_cast<size_t>(n));
        std::vector<size_t> outside;
        for (size_t k = 0; k < list.size(); ++k) {
            if (!list[k].Serialize(ar))
                throw CArchiveException(CArchiveException::badSchema);
            CString why;
            if (!RecordInBounds(list[k], i, why)) {
                skipped.push_back(why);
                outside.push_back(k);
            }
        }
        for (auto it = outside.rbegin(); it != outside.rend(); ++it)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(*it));
    }
}

// What one read of the file gives.
struct Contents {
    qtVersion version;
    std::vector<qtJGType*> types;
    std::vector<std::vector<qtSWallSet>> walls;
    std::vector<std::vector<qtColSet>> cols;
    std::vector<qtColBarGroup> groups;
    std::vector<CString> skipped;  // records left out, one line each
    bool ok = false;
    bool newer = false;

    Contents() = default;
    Contents(const Contents&) = delete;
    Contents& operator=(const Contents&) = delete;
    ~Contents() { qtJGType::ClearJGType(types); }
};

// Reads an open, non-empty file into `c`; prints nothing.
void ReadContents(CFile& file, Contents& c) {
    try {
        CArchive ar(&file, CArchive::load, 4096);
        c.version.Serialize(ar);
        // A newer program's file may hold what this one cannot read.
        c.newer = c.version.CompareTo(qtUserSet::gJGVersionNo) == COMPARE_GREATER;
        std::vector<CString> skippedTypes;
        if (!c.newer && qtJGType::SerializeVec(c.types, ar, &skippedTypes)) {
            c.skipped = skippedTypes;
            ReadLists(ar, c.walls, kWallSetBytes, c.skipped);
            if (c.version.CompareTo(qtUserSet::gJGVersionNo) != COMPARE_LESS) {
                ReadLists(ar, c.cols, kColSetBytes, c.skipped);
                const int g = ReadCount(ar, kMinGroupBytes);
                if (g >= 1) {
                    c.groups.resize(static_cast<size_t>(g));
                    for (qtColBarGroup& group : c.groups) {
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
            // Types left out: the others are numbered as the dialog numbers
            // them, and the walls follow; a wall whose type was left out
            // loses its strengthening only.
            if (!skippedTypes.empty()) {
                const std::map<int, int> ids = qtJGType::RenumberIDs(c.types);
                for (auto& list : c.walls) {
                    for (qtSWallSet& w : list) {
                        const auto it = ids.find(w.m_nJGType);
                        if (it != ids.end())
                            w.m_nJGType = it->second;
                        else if (w.m_nJGType != 0)
                            w.ClearJGSet();
                    }
                }
            }
            c.ok = true;
        }
        ar.Close();
    } catch (const std::exception&) {
        c.ok = false;
    }
}

// Whether the file at `path` is one that a save must not replace: it is
// there, not empty, and could not be read whole (damaged, of a newer
// version, or with records left out). A file that cannot be opened is left
// to the save, which reports it.
bool UnreadWhole(const CString& path) {
    CFileFind find;
    if (!find.FindFile(path))
        return false;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareExclusive))
        return false;
    if (file.GetLength() == 0) {
        file.Abort();
        return false;
    }
    Contents c;
    ReadContents(file, c);
    file.Abort();
    return !c.ok || !c.skipped.empty();
}

// The file moved aside as "<name>.<date>-<time>.bad" (a number added while
// such a name is taken); the new name, or empty when it could not be moved.
CString KeepAside(const CString& path) {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    wchar_t stamp[32] = L"";
    if (local)
        std::wcsftime(stamp, std::size(stamp), L"%Y%m%d-%H%M%S", local);
    for (int n = 1; n < 100; ++n) {
        CString target;
        if (n == 1)
            target.Format(L"%s.%s.bad", path.GetString(), stamp);
        else
            target.Format(L"%s.%s-%d.bad", path.GetString(), stamp, n);
        if (MoveFileExW(path, target, 0))
            return target;
        if (GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    return CString();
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
    path = DefaultPath(path);
    // The settings in memory lack what the file holds and could not be read:
    // the file is kept before anything replaces it, and the user told where.
    if (UnreadWhole(path)) {
        const CString kept = KeepAside(path);
        CString text;
        if (kept.IsEmpty()) {
            text.Format(kCannotKeep, path.GetString());
            CommandFunc::RefPrint(text, 1);
            CommandFunc::ScriptMessageBox(kSaveFailed, 0, -1);
            return 0;
        }
        text.Format(kKept, path.GetString(), kept.GetString());
        CommandFunc::RefPrint(text, 1);
    }
    return KiveltFun::SaveArchiveReplacing(path, kSaveFailed, false, [&](CArchive& ar) {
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
    Contents c;
    ReadContents(file, c);
    file.Abort();
    if (!c.ok) {
        if (c.newer) {
            CString text;
            text.Format(kNewerFile, path.GetString(), VersionText(c.version).GetString(),
                        VersionText(gJGVersionNo).GetString());
            CommandFunc::RefPrint(text, 1);
        } else {
            CommandFunc::RefPrint(kReadFailed, 1);
        }
        return 0;
    }
    for (const CString& why : c.skipped) {
        CString text;
        text.Format(kSkipped, why.GetString());
        CommandFunc::RefPrint(text, 1);
    }
    s_fileVersion = c.version;
    qtJGType::ClearJGType(types);
    types.swap(c.types);
    walls = std::move(c.walls);
    cols = std::move(c.cols);
    groups = std::move(c.groups);
    return 1;
}
