// Strengthening placements of small walls and their file "jgData.jg":
// version, the strengthening-type list, the count and the records. A save
// goes through a temporary file that replaces the old one only when written
// whole; a read that fails leaves both lists empty.
//
// The file holds placements by position only. Putting them onto the walls
// of a converted model (through the storey's lookups of its small walls) is
// the storey's business and is not done here.
#include "kivelt/qtWall2JGType.h"

#include <goxCmdMng/CommandFunc.h>

#include <cmath>
#include <exception>
#include <map>
#include <set>
#include <utility>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtInputBounds.h"
#include "kivelt/qtJGType.h"
#include "kivelt/qtSmallWall.h"

const qtVersion qtWall2JGType::gJGVersionNo(1, 0, 0, 0, 1);
qtVersion qtWall2JGType::s_fileVersion;
const xTol qtWall2JGType::s_xt(50.0, 0.1);

namespace {

const wchar_t* const kSaveFailed = L"无法打开加固数据文件，保存失败。\n";
const wchar_t* const kReadFailed = L"读取加固数据文件出错。\n";

CString DefaultPath(const CString& path) { return path.GetLength() < 2 ? qtWall2JGType::GetJGDataFilePath() : path; }

bool Finite(const gePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool InPlan(const gePoint2d& p) {
    return qtInputBounds::kCoordinate.Holds(p.x) && qtInputBounds::kCoordinate.Holds(p.y);
}

// The first field of a placement that no placement can hold, as its line;
// empty when every field holds. `types` are the IDs of the file's types.
CString BadField(const qtWall2JGType& r, const std::set<int>& types) {
    CString what;
    if (!types.contains(r.GetJGTypeID()))
        what.Format(L"加固类型(%d)不存在", r.GetJGTypeID());
    else if (r.GetFloorID() < 0 || r.GetFloorID() >= qtInputBounds::kMaxStoreys)
        what.Format(L"楼层号(%d)无效", r.GetFloorID());
    else if (r.IsDblJG() != 0 && r.IsDblJG() != 1)
        what.Format(L"双面加固标记(%d)应为0或1", r.IsDblJG());
    else if (!InPlan(r.GetStartPt()))
        what = qtInputBounds::FileValueText(qtInputBounds::kCoordinate,
                                            qtInputBounds::kCoordinate.Holds(r.GetStartPt().x) ? r.GetStartPt().y
                                                                                                : r.GetStartPt().x,
                                            L"起点坐标(mm)");
    else if (!InPlan(r.GetEndPt()))
        what = qtInputBounds::FileValueText(qtInputBounds::kCoordinate,
                                            qtInputBounds::kCoordinate.Holds(r.GetEndPt().x) ? r.GetEndPt().y
                                                                                              : r.GetEndPt().x,
                                            L"终点坐标(mm)");
    return what;
}

}  // namespace

// ---------------------------------------------------------------- the record

int qtWall2JGType::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_nFloorID << m_nJGTypeID << m_nDblJG;
    else
        ar >> m_nFloorID >> m_nJGTypeID >> m_nDblJG;
    KiveltFun::SerializePt2d(m_ptStart, ar);
    KiveltFun::SerializePt2d(m_ptEnd, ar);
    // Reserved: five ints and five doubles, 0 in every file written.
    KiveltFun::SerializeReserved(ar, 5, 5);
    // A plan point that is no number marks a damaged record: it would
    // match no wall and compare false with itself.
    if (ar.IsLoading() && !(Finite(m_ptStart) && Finite(m_ptEnd)))
        return 0;
    return 1;
}

int qtWall2JGType::IsValid(std::vector<qtJGType*>& types) const {
    return m_nFloorID >= 0 && qtJGType::IsValidID(m_nJGTypeID, types) ? 1 : 0;
}

void qtWall2JGType::SetByWall(const qtSmallWall* wall) {
    if (!wall) {
        m_nFloorID = 0;
        m_nJGTypeID = 0;
        m_nDblJG = 0;
        m_ptStart = gePoint2d::kOrigin;
        m_ptEnd = gePoint2d::kOrigin;
        return;
    }
    m_nFloorID = wall->GetFloorID();
    m_nJGTypeID = wall->GetJGTypeID();
    m_nDblJG = wall->GetJGLoc() == 3 ? 1 : 0;
    m_ptStart = wall->GetStartPt();
    m_ptEnd = wall->GetEntPt();
}

int qtWall2JGType::IsEquWallTo(const qtWall2JGType& other) const {
    return m_nFloorID == other.m_nFloorID && m_ptStart.IsEqualTo(other.m_ptStart, s_xt) &&
                   m_ptEnd.IsEqualTo(other.m_ptEnd, s_xt)
               ? 1
               : 0;
}

int qtWall2JGType::IsEquWallTo(const qtSmallWall* wall) const {
    return wall && m_ptStart.IsEqualTo(wall->GetStartPt(), s_xt) && m_ptEnd.IsEqualTo(wall->GetEntPt(), s_xt) ? 1
                                                                                                            : 0;
}

bool qtWall2JGType::operator==(const qtWall2JGType& other) const {
    return IsEquWallTo(other) && m_nJGTypeID == other.m_nJGTypeID && m_nDblJG == other.m_nDblJG;
}

// ---------------------------------------------------------------- lists

const wchar_t* qtWall2JGType::GetJGDataFileName() { return L"jgData.jg"; }

CString qtWall2JGType::GetJGDataFilePath() { return KiveltFun::GetRUVPrjPath() + GetJGDataFileName(); }

int qtWall2JGType::GetJGIDBySmlWall(qtSmallWall* wall, const std::vector<qtWall2JGType>& recs) {
    if (!wall)
        return -1;
    for (size_t i = 0; i < recs.size(); ++i) {
        if (recs[i].IsEquWallTo(wall))
            return static_cast<int>(i);
    }
    return -1;
}

int qtWall2JGType::AddJGWall(qtSmallWall* wall, std::vector<qtWall2JGType>& recs, std::vector<qtJGType*>& types) {
    if (!wall || !qtJGType::IsValidID(wall->GetJGTypeID(), types))
        return -1;
    const int i = GetJGIDBySmlWall(wall, recs);
    if (i >= 0) {
        recs[static_cast<size_t>(i)].m_nJGTypeID = wall->GetJGTypeID();
        return 2;
    }
    recs.emplace_back(wall);
    return 1;
}

void qtWall2JGType::ClearInvalidData(std::vector<qtWall2JGType>& recs, std::vector<qtJGType*>& types) {
    if (types.empty()) {
        recs.clear();
        return;
    }
    std::erase_if(recs, [&](const qtWall2JGType& r) { return !r.IsValid(types); });
}

// ---------------------------------------------------------------- the file

int qtWall2JGType::SaveDataToFile(std::vector<qtWall2JGType>& recs, std::vector<qtJGType*>& types, CString path) {
    // A type list that could not be stored leaves a file that cannot be read
    // back: the previous file is kept instead.
    return KiveltFun::SaveArchiveReplacing(DefaultPath(path), kSaveFailed, true, [&](CArchive& ar) {
        qtVersion version = gJGVersionNo;
        version.Serialize(ar);
        const int r = qtJGType::SerializeVec(types, ar);
        if (r) {
            ar << static_cast<int>(recs.size());
            for (qtWall2JGType& rec : recs) {
                if (!rec.Serialize(ar))
                    break;
            }
        }
        return r;
    });
}

int qtWall2JGType::ReadDataFromFile(std::vector<qtWall2JGType>& recs, std::vector<qtJGType*>& types, CString path) {
    recs.clear();
    qtJGType::ClearJGType(types);
    path = DefaultPath(path);
    CFileFind find;
    if (!find.FindFile(path))
        return -1;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareExclusive)) {
        CString text;
        text.Format(L"无法打开加固数据文件%s。\n", path.GetString());
        CommandFunc::RefPrint(text, 1);
        return -2;
    }
    if (file.GetLength() == 0) {
        file.Abort();
        CommandFunc::RefPrint(L"加固数据文件中无数据。\n", 1);
        return 0;
    }
    CommandFunc::RefPrint(L"正在读取数据，请稍候...\n", 1);

    qtVersion version;
    std::vector<qtJGType*> newTypes;
    std::vector<qtWall2JGType> newRecs;
    std::vector<CString> skipped;
    std::vector<int> skippedIDs;
    bool ok = false;
    bool trailing = false;
    {
        CWaitCursor wait;
        try {
            CArchive ar(&file, CArchive::load, 4096);
            version.Serialize(ar);
            if (qtJGType::SerializeVec(newTypes, ar, &skipped, &skippedIDs)) {
                int n = 0;
                ar >> n;
                // The count is bounded by what the rest of the file can hold
                // before anything is made for it; a negative count is no
                // count the writer ever gives.
                if (n < 0 || static_cast<unsigned long long>(n) > ar.GetBytesLeft() / kRecordBytes)
                    throw CArchiveException(CArchiveException::badIndex);
                newRecs.resize(static_cast<size_t>(n));
                ok = true;
                for (qtWall2JGType& rec : newRecs) {
                    if (!rec.Serialize(ar)) {
                        ok = false;
                        break;
                    }
                }
                // The file ends with its last placement.
                trailing = ok && ar.GetBytesLeft() != 0;
            }
            ar.Close();
        } catch (const std::exception&) {
            ok = false;
        }
        file.Abort();
    }
    // Every placement names a type of the file (one left out for its values
    // included), a storey and plan points a model can have and a faces flag
    // of 0 or 1; a placement that does not is no placement the program
    // wrote, and the file is refused whole, as it stands on disk.
    CString bad;
    if (ok && !trailing) {
        std::set<int> names(skippedIDs.begin(), skippedIDs.end());
        for (const qtJGType* t : newTypes)
            names.insert(t->GetID());
        for (size_t i = 0; i < newRecs.size() && bad.IsEmpty(); ++i) {
            const CString what = BadField(newRecs[i], names);
            if (!what.IsEmpty())
                bad.Format(L"第%d条加固布置的%s", static_cast<int>(i) + 1, what.GetString());
        }
    }
    if (!ok || trailing || !bad.IsEmpty()) {
        qtJGType::ClearJGType(newTypes);
        CString text;
        if (trailing)
            text.Format(L"读取加固数据文件出错：%s的最后一项数据之后还有多余内容，文件未读取。\n", path.GetString());
        else if (!bad.IsEmpty())
            text.Format(L"读取加固数据文件出错：%s中%s，文件未读取。\n", path.GetString(), bad.GetString());
        else
            text = kReadFailed;
        CommandFunc::RefPrint(text, 1);
        return 0;
    }
    // Types outside the input bounds were left out: the others are numbered
    // as the dialog numbers them and the placements follow; a placement of a
    // type left out goes with it.
    if (!skipped.empty()) {
        for (const CString& why : skipped) {
            CString text;
            text.Format(L"加固数据文件中%s，该项已跳过。\n", why.GetString());
            CommandFunc::RefPrint(text, 1);
        }
        const std::map<int, int> ids = qtJGType::RenumberIDs(newTypes);
        std::erase_if(newRecs, [&ids](const qtWall2JGType& r) { return !ids.contains(r.m_nJGTypeID); });
        for (qtWall2JGType& r : newRecs)
            r.m_nJGTypeID = ids.at(r.m_nJGTypeID);
    }
    s_fileVersion = version;
    types = std::move(newTypes);
    recs = std::move(newRecs);
    return 1;
}
