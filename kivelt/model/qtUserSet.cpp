// The user-settings file "qtUserSet.dat": version, strengthening types,
// small-wall settings per storey, column settings per storey and the column
// rebar groups. A save goes through a temporary file that replaces the old
// one only when written whole. A read starts from empty setting lists and
// fills them only when the whole file was read, so a file that cannot be read
// gives no settings, never those held before, and so does a file with bytes
// after its last record. A record whose fields a model cannot have (a
// storey other than its list's, a point beyond the loader's 10 km, a type
// or rebar group the file does not hold, a choice out of its range, grades
// outside the input bounds) is reported and left out; the rest of the file
// is kept. A file that could not be read whole is never saved over: a save
// first keeps it under another name; a read-only file is not saved over at
// all.
#include "kivelt/qtUserSet.h"

#include <goxCmdMng/CommandFunc.h>
#include <windows.h>

#include <ctime>
#include <exception>
#include <iterator>
#include <map>
#include <set>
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
const wchar_t* const kTrailing = L"读取用户数据文件出错：%s的最后一项数据之后还有多余内容，文件未读取。\n";
const wchar_t* const kNewerFile = L"用户数据文件%s由更新版本的程序保存（文件版本%s，本程序可读到版本%s），无法读取。\n";

// The largest settings file read: a small-wall record takes 132 bytes, and
// 300 storeys of 10 000 small walls each take some 400 MB.
constexpr unsigned long long kMaxFileBytes = 512ull << 20;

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

// What the records of the file may name: the strengthening types the file
// holds (those left out for their values included) and its rebar groups.
struct Names {
    std::set<int> types;
    std::set<int> groups;
};

bool InPlan(const gePoint2d& p) {
    return qtInputBounds::kCoordinate.Holds(p.x) && qtInputBounds::kCoordinate.Holds(p.y);
}

// The first end point coordinate outside the plan bounds, as the line of
// the record's field.
CString PointText(const wchar_t* label, const gePoint2d& p) {
    const double v = qtInputBounds::kCoordinate.Holds(p.x) ? p.y : p.x;
    return qtInputBounds::FileValueText(qtInputBounds::kCoordinate, v, label);
}

// A choice the user sets or leaves to the programme: -1, 0 or 1.
bool Choice(int v) { return v >= -1 && v <= 1; }

// Whether a wall setting read whole holds every field; the line that says
// why not. `list` is the storey list the record stands in, `k` its place.
// A type of -1 or 0 is none (a wall without strengthening keeps -1).
int RecordInBounds(const qtSWallSet& s, size_t list, size_t k, const Names& names, CString& why) {
    CString what;
    if (s.m_nFloor != static_cast<int>(list))
        what.Format(L"楼层号(%d)与所在楼层不符", s.m_nFloor);
    else if (!InPlan(s.m_ptStart))
        what = PointText(L"起点坐标(mm)", s.m_ptStart);
    else if (!InPlan(s.m_ptEnd))
        what = PointText(L"终点坐标(mm)", s.m_ptEnd);
    else if (s.m_nJGType < -1 || (s.m_nJGType > 0 && !names.types.contains(s.m_nJGType)))
        what.Format(L"加固类型(%d)不存在", s.m_nJGType);
    else if (s.m_nJGSide < 0 || s.m_nJGSide > 3)
        what.Format(L"加固面(%d)应为0～3", s.m_nJGSide);
    else if (!Choice(s.m_nCZQ))
        what.Format(L"承重墙设置(%d)应为-1、0或1", s.m_nCZQ);
    else if (!Choice(s.m_nAcross))
        what.Format(L"横墙设置(%d)应为-1、0或1", s.m_nAcross);
    else if (!Choice(s.m_nJGAdd))
        what.Format(L"新增墙设置(%d)应为-1、0或1", s.m_nJGAdd);
    else if (s.m_nUserMat != 0 && s.m_nUserMat != 1)
        what.Format(L"自定义材料标记(%d)应为0或1", s.m_nUserMat);
    else if (s.IsUserSetMat() && !qtInputBounds::CheckWallGrades(s.m_dM, s.m_dMU, &what))
        ;  // `what` names the grade
    else
        return 1;
    // The wall by its end points where they are plan points, else by its
    // place in the list.
    if (InPlan(s.m_ptStart) && InPlan(s.m_ptEnd))
        why.Format(L"第%d层小片墙(%.0f,%.0f)-(%.0f,%.0f)的%s", static_cast<int>(list) + 1, s.m_ptStart.x,
                   s.m_ptStart.y, s.m_ptEnd.x, s.m_ptEnd.y, what.GetString());
    else
        why.Format(L"第%d层第%d条小片墙设置的%s", static_cast<int>(list) + 1, static_cast<int>(k) + 1,
                   what.GetString());
    return 0;
}

// The same for a column setting: storey, column and host column IDs, the
// rebar group (-1 not set, 0 the default group, else a group of the file)
// and the joint's position.
int RecordInBounds(const qtColSet& c, size_t list, size_t k, const Names& names, CString& why) {
    CString what;
    if (c.m_nFloor != static_cast<int>(list))
        what.Format(L"楼层号(%d)与所在楼层不符", c.m_nFloor);
    else if (!InPlan(c.m_pt))
        what = PointText(L"节点坐标(mm)", c.m_pt);
    else if (c.m_nCol < -1 || c.m_nCol > qtInputBounds::kMaxMemberID)
        what.Format(L"柱编号(%d)无效", c.m_nCol);
    else if (c.m_nGoxCol < -1 || c.m_nGoxCol > qtInputBounds::kMaxMemberID)
        what.Format(L"模型柱编号(%d)无效", c.m_nGoxCol);
    else if (c.m_nBarID < -1 || (c.m_nBarID > 0 && !names.groups.contains(c.m_nBarID)))
        what.Format(L"配筋组(%d)不存在", c.m_nBarID);
    else
        return 1;
    if (InPlan(c.m_pt))
        why.Format(L"第%d层柱(%.0f,%.0f)的%s", static_cast<int>(list) + 1, c.m_pt.x, c.m_pt.y, what.GetString());
    else
        why.Format(L"第%d层第%d条柱设置的%s", static_cast<int>(list) + 1, static_cast<int>(k) + 1, what.GetString());
    return 0;
}

// Storey lists of records: a count of lists (no more than the storeys a
// model holds), then per list a count and its records, read whole.
template <class T>
void ReadLists(CArchive& ar, std::vector<std::vector<T>>& lists, unsigned long long recordBytes) {
    lists.clear();
    const int s = ReadCount(ar, 4);
    if (s > qtInputBounds::kMaxStoreys)
        throw CArchiveException(CArchiveException::badIndex);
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

// The records that fail a field left out, each with its line in `skipped`;
// the others keep their order.
template <class T>
void LeaveOutBad(std::vector<std::vector<T>>& lists, const Names& names, std::vector<CString>& skipped) {
    for (size_t i = 0; i < lists.size(); ++i) {
        auto& list = lists[i];
        std::vector<T> kept;
        kept.reserve(list.size());
        for (size_t k = 0; k < list.size(); ++k) {
            CString why;
            if (RecordInBounds(list[k], i, k, names, why))
                kept.push_back(list[k]);
            else
                skipped.push_back(why);
        }
        list.swap(kept);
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
    bool trailing = false;  // bytes after the last record

    Contents() = default;
    Contents(const Contents&) = delete;
    Contents& operator=(const Contents&) = delete;
    ~Contents() { qtJGType::ClearJGType(types); }
};

// Reads an open, non-empty file into `c`; prints nothing. The whole file is
// read before any record is judged: a column setting names a rebar group
// that the file holds after it.
void ReadContents(CFile& file, Contents& c) {
    try {
        CArchive ar(&file, CArchive::load, 4096);
        c.version.Serialize(ar);
        // A newer program's file may hold what this one cannot read.
        c.newer = c.version.CompareTo(qtUserSet::gJGVersionNo) == COMPARE_GREATER;
        std::vector<CString> skippedTypes;
        std::vector<int> skippedTypeIDs;
        if (!c.newer && qtJGType::SerializeVec(c.types, ar, &skippedTypes, &skippedTypeIDs)) {
            ReadLists(ar, c.walls, kWallSetBytes);
            if (c.version.CompareTo(qtUserSet::gJGVersionNo) != COMPARE_LESS) {
                ReadLists(ar, c.cols, kColSetBytes);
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
            // The file ends with its last record: bytes after it mean it
            // is not the file it claims to be.
            c.trailing = ar.GetBytesLeft() != 0;
            if (!c.trailing) {
                Names names;
                for (const qtJGType* t : c.types)
                    names.types.insert(t->GetID());
                names.types.insert(skippedTypeIDs.begin(), skippedTypeIDs.end());
                c.skipped = skippedTypes;
                // A group whose bar text does not read holds no bars the
                // file meant (its bars would count with no strength): it is
                // left out, and so are the columns that name it.
                std::erase_if(c.groups, [&](const qtColBarGroup& g) {
                    if (g.UnreadPart()[0] == L'\0')
                        return false;
                    CString why;
                    why.Format(L"第%s组柱配筋的%s“%s”无法识别", g.ListID().GetString(), g.UnreadPart(),
                               g.UnreadText().GetString());
                    c.skipped.push_back(why);
                    return true;
                });
                for (const qtColBarGroup& g : c.groups)
                    names.groups.insert(g.GetID());
                LeaveOutBad(c.walls, names, c.skipped);
                LeaveOutBad(c.cols, names, c.skipped);
                // Types left out: the others are numbered as the dialog
                // numbers them, and the walls follow; a wall whose type was
                // left out loses its strengthening only.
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
    // A file the user made read-only stays as it is, even one that could
    // not be read.
    if (KiveltFun::RefuseReadOnly(path, kSaveFailed))
        return 0;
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
        // Only a regular file is opened: a folder, a device or a pipe of the
        // settings file's name is refused by name, never waited on.
        const DWORD error = GetLastError();
        CString text;
        if (error == ERROR_BAD_FILE_TYPE || error == ERROR_ACCESS_DENIED)
            text.Format(L"无法打开用户数据文件%s：%s。\n", path.GetString(),
                        error == ERROR_BAD_FILE_TYPE ? L"它不是普通文件（是设备、管道或套接字），未读取"
                                                     : L"它是文件夹或拒绝访问");
        else
            text.Format(L"无法打开用户数据文件%s。\n", path.GetString());
        CommandFunc::RefPrint(text, 1);
        return -2;
    }
    if (file.GetLength() > kMaxFileBytes) {
        CString text;
        text.Format(L"用户数据文件%s大于%llu MB，不是本程序写出的用户数据文件，未读取。\n", path.GetString(),
                    kMaxFileBytes >> 20);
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
        } else if (c.trailing) {
            CString text;
            text.Format(kTrailing, path.GetString());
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
