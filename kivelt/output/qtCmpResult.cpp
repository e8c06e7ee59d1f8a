// Result sets of two runs compared wall by wall: the records taken from the
// model, their archive and text export, the saving of the current results
// with numbered copies of the reports, and the comparison table.
#include "kivelt/qtCmpResult.h"

#include <goxCmdMng/CommandFunc.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtSmallWall.h"
#include "kivelt/qtStdioFileEx.h"
#include "kivelt/qtTestFun.h"

namespace {

// Design shear of the seismic check: 1.3 x the seismic shear
// (GB 50011-2010 5.4.1, gamma_Eh).
constexpr double kSeismicFactor = 1.3;
// Older files start with the storey count instead of a version word.
constexpr int kFirstVersion = 20111200;
// Midpoints within this distance (mm) are one position when walls are ordered.
constexpr double kOrderTol = 2.0;
// End points within this distance (mm) make the same wall.
constexpr double kSameTol = 1.0;

constexpr UINT kTextFlags = CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive | CFile::typeText;

bool FileExists(const CString& path) {
    return !path.IsEmpty() && GetFileAttributesW(path.GetString()) != INVALID_FILE_ATTRIBUTES;
}

double Ratio(double resistance, double demand) { return demand > 0.0 ? resistance / demand : 0.0; }

void PrintWhenScripted(const CString& text) {
    if (CommandFunc::IsScriptRunning())
        CommandFunc::RefPrint(text.GetString(), 1);
}

// a before b in wall order.
bool Before(const qtCmpWall& a, const qtCmpWall& b) {
    if (std::fabs(a.MidX() - b.MidX()) < kOrderTol)
        return a.MidY() < b.MidY() && std::fabs(a.MidY() - b.MidY()) >= kOrderTol;
    return a.MidX() < b.MidX();
}

int SerializeWalls(std::vector<qtCmpWall>& walls, CArchive& ar) {
    const unsigned limit = KiveltFun::kMaxArrayCount;
    if (ar.IsStoring()) {
        if (walls.size() > limit)
            return 0;
        ar << static_cast<long long>(walls.size());
        for (qtCmpWall& w : walls)
            w.Serialize(ar);
        return 1;
    }
    long long count = 0;
    ar >> count;
    walls.clear();
    if (count < 0 || count > static_cast<long long>(limit))
        return 0;
    walls.resize(static_cast<size_t>(count));
    for (qtCmpWall& w : walls)
        w.Serialize(ar);
    return 1;
}

}  // namespace

// ---------------------------------------------------------------- wall records

void qtCmpWall::FromBigWall(const qtBigWall& wall, int storeyNo) {
    *this = qtCmpWall();
    m_nFloor = storeyNo;
    m_nBWall = wall.GetNoInFloor();
    m_bWhole = 1;
    m_dX1 = wall.GetStartPt().x;
    m_dY1 = wall.GetStartPt().y;
    m_dX2 = wall.GetEndPt().x;
    m_dY2 = wall.GetEndPt().y;
    m_dDL = wall.GetDeadLoad();
    m_dLL = wall.GetLiveLoad();
    m_dWW = wall.GetWallWeight(1);
    m_dGe = wall.GetGe();
    m_dV = kSeismicFactor * wall.GetShearV();
    m_dR = Ratio(wall.GetResistanceV(), m_dV);
    m_dFyAs = wall.GetMidColAsfy();
    m_dGamaRE = wall.IsMainWall() && wall.BHaveEndCol() ? 0.9 : 1.0;
    m_dK = qtGlobalData::IsFrame() ? wall.CalcKForShearV() : 0.0;
}

void qtCmpWall::FromSmallWall(const qtSmallWall& wall, int storeyNo) {
    *this = qtCmpWall();
    m_nFloor = storeyNo;
    m_nBWall = wall.GetBigWallNo();
    m_nSWall = wall.GetNoInBWall();
    m_bWhole = 0;
    m_dX1 = wall.GetStartPt().x;
    m_dY1 = wall.GetStartPt().y;
    m_dX2 = wall.GetEntPt().x;
    m_dY2 = wall.GetEntPt().y;
    m_dDL = wall.GetDeadLoad();
    m_dLL = wall.GetLiveLoad();
    m_dWW = wall.GetWallWeight(1);
    m_dGe = wall.GetGe();
    m_dV = kSeismicFactor * wall.GetShearV();
    m_dR = Ratio(wall.GetResistanceV(), m_dV);
    m_dGJ = wall.GetSteelAsByCalc();
    m_dFyAs = wall.GetMidColAsfy(1);
    m_dGamaRE = wall.IsMainWall() && wall.BHaveEndCol() ? 0.9 : 1.0;
    m_dFai = wall.GetCompressFai();
    m_dF = wall.Getf();
    m_dN = wall.GetForceN();
    m_dRN = wall.GetResistanceNRatio();
}

void qtCmpWall::Serialize(CArchive& ar) {
    int* ints[] = {&m_nFloor, &m_nBWall, &m_nSWall, &m_bWhole};
    // gamma_RE is stored before fy As.
    double* doubles[] = {&m_dX1, &m_dY1, &m_dX2, &m_dY2, &m_dDL, &m_dLL, &m_dWW, &m_dGe, &m_dV, &m_dR,
                         &m_dGJ, &m_dGamaRE, &m_dFyAs, &m_dFai, &m_dF, &m_dN, &m_dRN, &m_dK,
                         &m_dReserved[0], &m_dReserved[1]};
    for (int* v : ints) {
        if (ar.IsStoring())
            ar << *v;
        else
            ar >> *v;
    }
    for (double* v : doubles) {
        if (ar.IsStoring())
            ar << *v;
        else
            ar >> *v;
    }
    KiveltFun::SerializeReserved(ar, 10, 10);
}

CString qtCmpWall::ExportLine() const {
    CString a, b, c;
    a.Format(L"%2d-%2d-%2d, b:%2d, [%6.0f,%6.0f], [%6.0f,%6.0f],", m_nFloor, m_nBWall, m_nSWall, m_bWhole, m_dX1,
             m_dY1, m_dX2, m_dY2);
    b.Format(L"dl:%8.3f, ll:%8.3f, ww:%8.3f, Ge:%8.3f, V:%8.3f, r:%8.3f, gj:%8.3f, gama:%8.3f, fyAs:%8.3f,", m_dDL,
             m_dLL, m_dWW, m_dGe, m_dV, m_dR, m_dGJ, m_dGamaRE, m_dFyAs);
    c.Format(L"fai:%8.3f, f:%8.3f, n:%8.3f, r:%8.3f,\n", m_dFai, m_dF, m_dN, m_dRN);
    return a + b + c;
}

CString qtCmpWall::Label() const {
    CString s;
    if (m_bWhole)
        s.Format(L"%d-%d", m_nFloor, m_nBWall);
    else
        s.Format(L"%d-%d-%d", m_nFloor, m_nBWall, m_nSWall);
    return s;
}

bool qtCmpWall::IsSameWall(const qtCmpWall& o) const {
    const auto near = [](double p, double q) { return std::fabs(p - q) <= kSameTol; };
    if (near(m_dX1, o.m_dX1) && near(m_dY1, o.m_dY1) && near(m_dX2, o.m_dX2) && near(m_dY2, o.m_dY2))
        return true;
    return near(m_dX1, o.m_dX2) && near(m_dY1, o.m_dY2) && near(m_dX2, o.m_dX1) && near(m_dY2, o.m_dY1);
}

void SortCmpWalls(std::vector<qtCmpWall>& walls) {
    // The order's tolerance makes it no strict weak ordering, which std::sort
    // needs; an insertion sort stays well defined (lists hold at most
    // KiveltFun::kMaxArrayCount records).
    for (size_t i = 1; i < walls.size(); ++i) {
        qtCmpWall w = walls[i];
        size_t j = i;
        while (j > 0 && Before(w, walls[j - 1])) {
            walls[j] = walls[j - 1];
            --j;
        }
        walls[j] = w;
    }
}

// ---------------------------------------------------------------- storey records

int qtCmpFloor::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        if (m_vBWalls.size() > KiveltFun::kMaxArrayCount || m_vSWalls.size() > KiveltFun::kMaxArrayCount)
            return 0;
        ar << m_nFloor << m_bFrame;
    } else {
        ar >> m_nFloor >> m_bFrame;
    }
    if (!SerializeWalls(m_vBWalls, ar))
        return 0;
    if (!SerializeWalls(m_vSWalls, ar))
        return 0;
    KiveltFun::SerializeReserved(ar, 10, 10);
    return 1;
}

// ---------------------------------------------------------------- result sets

int qtCmpResult::FirstOverlongFloor() const {
    for (size_t i = 0; i < m_vFloors.size(); ++i) {
        const qtCmpFloor& f = m_vFloors[i];
        if (f.m_vBWalls.size() > KiveltFun::kMaxArrayCount || f.m_vSWalls.size() > KiveltFun::kMaxArrayCount)
            return static_cast<int>(i);
    }
    return -1;
}

int qtCmpResult::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        if (FirstOverlongFloor() >= 0)
            return 0;
        ar << kVersion << static_cast<long long>(m_vFloors.size());
        for (qtCmpFloor& f : m_vFloors)
            f.Serialize(ar);
        return 1;
    }
    m_vFloors.clear();
    int first = 0;
    ar >> first;
    long long count = first;
    if (first >= kFirstVersion)
        ar >> count;
    if (count < 0)
        return 0;
    // The count is not trusted for an allocation: storeys are added as read.
    for (long long i = 0; i < count; ++i) {
        qtCmpFloor f;
        const int ok = f.Serialize(ar);
        m_vFloors.push_back(std::move(f));
        if (!ok)
            return 0;
    }
    return 1;
}

void qtCmpResult::WriteText(CStdioFile& file) const {
    CString line;
    line.Format(L"%d,\n", static_cast<int>(m_vFloors.size()));
    file.WriteString(line);
    for (const qtCmpFloor& f : m_vFloors) {
        line.Format(L"%d,%d,%d,%d,\n", f.m_nFloor, f.m_bFrame, static_cast<int>(f.m_vBWalls.size()),
                    static_cast<int>(f.m_vSWalls.size()));
        file.WriteString(line);
        for (const qtCmpWall& w : f.m_vBWalls)
            file.WriteString(w.ExportLine());
        for (const qtCmpWall& w : f.m_vSWalls)
            file.WriteString(w.ExportLine());
    }
}

int qtCmpResult::SaveToFile(const CString& path) {
    if (FirstOverlongFloor() >= 0)
        return 0;
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive))
        return 0;
    try {
        CArchive ar(&file, CArchive::store, 4096);
        const int ok = Serialize(ar);
        ar.Close();
        file.Close();
        return ok;
    } catch (const std::exception&) {
        file.Abort();
        return 0;
    }
}

int qtCmpResult::ReadFromFile(const CString& path) {
    m_vFloors.clear();
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return 0;
    int ok = 0;
    try {
        CArchive ar(&file, CArchive::load, 4096);
        ok = Serialize(ar);
        ar.Close();
        file.Close();
    } catch (const std::exception&) {
        // A truncated or damaged archive: the failure path below.
        file.Abort();
        ok = 0;
    }
    if (!ok)
        m_vFloors.clear();
    return ok;
}

double qtCmpResult::PercentDiff(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b))
        return 100.0;
    if (b == 0.0)
        return a == 0.0 ? 0.0 : (a > 0.0 ? 100.0 : -100.0);
    return (a - b) * 100.0 / b;
}

bool qtCmpResult::Passes(const qtCmpWall& a, const qtCmpWall& b, double dN, double dV, double dRV) {
    if (std::fabs(dN) < 0.01 && std::fabs(dV) < 0.01 && std::fabs(dRV) < 0.01)
        return true;
    return a.m_dR > 30.0 && b.m_dR > 30.0 && a.m_dV < 0.2 && b.m_dV < 0.2 && dRV < 0.1;
}

int qtCmpResult::WriteComparison(const qtCmpResult& A, const qtCmpResult& B, CStdioFile& file) {
    int failed = 0;
    CString line;
    line.Format(L"ruv 共 %2d 层   PEER 共 %2d 层\n", static_cast<int>(A.m_vFloors.size()),
                static_cast<int>(B.m_vFloors.size()));
    file.WriteString(line);
    const size_t n = std::min(A.m_vFloors.size(), B.m_vFloors.size());
    for (size_t i = 0; i < n; ++i) {
        const qtCmpFloor& fa = A.m_vFloors[i];
        const qtCmpFloor& fb = B.m_vFloors[i];
        line.Format(L"======================= ruv 第 %2d 层  是否底框层：%4s         peer 第 %2d 层 "
                    L"是否底框层：%4s=======================\n",
                    fa.m_nFloor, fa.m_bFrame ? L"是" : L"否", fb.m_nFloor, fb.m_bFrame ? L"是" : L"否");
        file.WriteString(line);
        if (fa.m_bFrame)
            continue;
        file.WriteString(L"   ruv编号  peer编号    ruv__N     peer__N      ruv__V      peer_V     ruv__RV    peer__RV  "
                         L"   ΔN     ΔV   ΔRV    是否通过   ruv_gj   peer_gj  r_γRe  p_γRe\n");
        const auto pairList = [&](const std::vector<qtCmpWall>& as, std::vector<qtCmpWall> bs) {
            for (const qtCmpWall& a : as) {
                for (size_t k = 0; k < bs.size(); ++k) {
                    const qtCmpWall& b = bs[k];
                    if (!a.IsSameWall(b))
                        continue;
                    const double dN = a.m_bWhole || b.m_dN < 0.001 ? 0.0 : PercentDiff(a.m_dN, b.m_dN);
                    double dV = PercentDiff(a.m_dV, b.m_dV);
                    double dRV = PercentDiff(a.m_dR, b.m_dR);
                    if (b.m_dV < 0.02 && a.m_dV < 0.02)
                        dV = dRV = 0.0;
                    const bool pass = Passes(a, b, dN, dV, dRV);
                    line.Format(L"%8s  %8s  %10.2f  %10.2f  %10.2f  %10.2f  %10.2f  %10.2f  %6.2f  %6.2f  %6.2f   "
                                L"%6s   %8.2f  %8.2f  %6.2f  %6.2f\n",
                                a.Label().GetString(), b.Label().GetString(), a.m_bWhole ? 0.0 : a.m_dN,
                                a.m_bWhole ? 0.0 : b.m_dN, a.m_dV, b.m_dV, a.m_dR, b.m_dR, dN, dV, dRV,
                                pass ? L"√  " : L"  ×", a.m_dFyAs, b.m_dFyAs, a.m_dGamaRE, b.m_dGamaRE);
                    file.WriteString(line);
                    if (!pass) {
                        file.WriteString(L"\n");
                        ++failed;
                    }
                    bs.erase(bs.begin() + static_cast<std::ptrdiff_t>(k));
                    break;
                }
            }
        };
        pairList(fa.m_vBWalls, fb.m_vBWalls);
        pairList(fa.m_vSWalls, fb.m_vSWalls);
    }
    return failed;
}

// ---------------------------------------------------------------- the commands' work

int qtGlobalData::TestSaveResultForCompare(const wchar_t* dataFile, const wchar_t* textFile) {
    const int run = GetTestFlag(2);
    const CString folder = m_project.GetProjectPath();
    CString data, text;
    if (!dataFile || !textFile) {
        data.Format(L"%sQTruvData_%d.out", folder.GetString(), run);
        text.Format(L"%sQTRUV_%d.out", folder.GetString(), run);
    } else {
        data = dataFile;
        text = textFile;
    }

    qtCmpResult set;
    const int frameNum = GetFrameNum();
    const int frame = IsFrame();
    for (int i = 0; i < GetFloorNum(); ++i) {
        qtFloor& storey = m_vFloors[static_cast<size_t>(i)];
        qtCmpFloor f;
        f.m_nFloor = i + 1;
        f.m_bFrame = frame && storey.BHaveTowerID(0) && i < frameNum ? 1 : 0;
        for (const qtBigWall& w : *storey.GetBigWallVector()) {
            qtCmpWall r;
            r.FromBigWall(w, i + 1);
            f.m_vBWalls.push_back(r);
        }
        for (const qtSmallWall& w : *storey.GetSmallWallVector()) {
            qtCmpWall r;
            r.FromSmallWall(w, i + 1);
            f.m_vSWalls.push_back(r);
        }
        SortCmpWalls(f.m_vBWalls);
        SortCmpWalls(f.m_vSWalls);
        set.m_vFloors.push_back(std::move(f));
    }
    // A list the reader would refuse is not written at all.
    const int overlong = set.FirstOverlongFloor();
    if (overlong >= 0) {
        const qtCmpFloor& f = set.m_vFloors[static_cast<size_t>(overlong)];
        CString line;
        line.Format(L"第%d层的墙体记录（大片墙%d条、小片墙%d条）超过%u条，对比结果未保存。", f.m_nFloor,
                    static_cast<int>(f.m_vBWalls.size()), static_cast<int>(f.m_vSWalls.size()),
                    KiveltFun::kMaxArrayCount);
        CommandFunc::RefPrint(line.GetString(), 1);
        return 0;
    }

    qtStdioFileEx file;
    if (!file.Open(text, kTextFlags))
        return 0;
    int ok = 0;
    try {
        set.WriteText(file);
        ok = set.SaveToFile(data);
        file.Close();
    } catch (const std::exception&) {
        file.Abort();
        ok = 0;
    }
    PrintWhenScripted(data);
    PrintWhenScripted(text);

    // Numbered copies of the reports and of the project's result file.
    for (int k = frameNum + 1; k <= GetFloorNum(); ++k) {
        CString from, to;
        from.Format(L"%s%s", folder.GetString(), GetFileName(2, k).GetString());
        to.Format(L"%sQTDetail%d_%d.out", folder.GetString(), k, run);
        CopyFileW(from.GetString(), to.GetString(), FALSE);
    }
    CString to;
    to.Format(L"%s%s_%d.qt", folder.GetString(), m_project.GetProjectName().GetString(), run);
    CopyFileW(m_project.GetProResultFileName().GetString(), to.GetString(), FALSE);
    CString total = GetFileName(1, 0);
    if (total.Right(4) == L".out")
        total = total.Left(total.GetLength() - 4);
    to.Format(L"%s%s_%d.out", folder.GetString(), total.GetString(), run);
    CopyFileW((folder + GetFileName(1, 0)).GetString(), to.GetString(), FALSE);
    return ok;
}

int qtTestFun::TestOutputCompare(const wchar_t* file1, const wchar_t* file2, const wchar_t* outFile) {
    if (!file1 || !file2 || !outFile || !FileExists(file1) || !FileExists(file2))
        return 0;
    qtCmpPair pair;
    const int okA = pair.A.ReadFromFile(file1);
    const int okB = pair.B.ReadFromFile(file2);
    if (!okA || !okB) {
        CString line;
        line.Format(L"对比结果文件%s读取失败，未输出对比。", okA ? file2 : file1);
        CommandFunc::RefPrint(line.GetString(), 1);
        return 0;
    }
    if (pair.A.m_vFloors.size() != pair.B.m_vFloors.size()) {
        CommandFunc::RefPrint(L"两结构楼层数不一致。", 1);
        return 0;
    }
    qtStdioFileEx file;
    if (!file.Open(outFile, kTextFlags))
        return 0;
    try {
        qtCmpResult::WriteComparison(pair.A, pair.B, file);
        file.Close();
    } catch (const std::exception&) {
        file.Abort();
        return 0;
    }
    PrintWhenScripted(file1);
    PrintWhenScripted(file2);
    PrintWhenScripted(outFile);
    return 1;
}
