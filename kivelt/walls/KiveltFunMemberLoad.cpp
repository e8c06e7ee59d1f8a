// Model functions of the wall model: host wall-segment IDs, the slab loads
// that the host keeps for a member, the wall-direction tables, heights of a
// host continuous wall and rebar design strengths.
#include <GoxData.h>
#include <RUVCad.h>
#include <Tivon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kivelt/KiveltFun.h"

namespace {

// One whole degree, and the tolerance within which an angle belongs to a row
// of a wall-direction table: half a degree less 1e-5 rad, so that an angle
// exactly between two rows belongs to neither.
const double kOneDegree = xAngle::PI / 180.0;
const double kAngleMatchTol = kOneDegree * 0.5 - 1.0e-5;

constexpr int kTableRows = 180;

// Host layer-property keys of a member's slab loads: record counts and records.
constexpr const wchar_t* kDeadCountKey = L"倒恒个数";
constexpr const wchar_t* kLiveCountKey = L"倒活个数";
constexpr const wchar_t* kDeadLoadsKey = L"面倒恒载";
constexpr const wchar_t* kLiveLoadsKey = L"面倒活载";
constexpr int kDeadStride = 3;  // code, q, a
constexpr int kLiveStride = 4;  // code, q, a, (not read)

// The slab-load records of a member as the host keeps them: the count from
// the count key, the doubles of the record array (at most the buffer's size).
struct SlabRecords {
    int count = 0;
    int n = 0;
    double values[kRuvPropertyCapacity] = {};
};

// Reads the member's records; false when either host read fails.
bool ReadSlabRecords(int memberID, int dead, SlabRecords& r) {
    int type = 1;
    int other = 0;
    double value = 0.0;
    r.count = 0;
    ruvGetLayerProperty(memberID, dead ? kDeadCountKey : kLiveCountKey, &r.count, &other, &value, &type);
    if (type != kRuvPropInt || r.count <= 0) return false;
    type = 1;
    r.n = 0;
    ruvGetLayerPropertyEx(memberID, dead ? kDeadLoadsKey : kLiveLoadsKey, &type, r.values, &r.n);
    if (type != kRuvPropDoubleArray) return false;
    // Never trust a count beyond the buffer.
    r.n = std::clamp(r.n, 0, kRuvPropertyCapacity);
    return true;
}

// Calls f(code, q, a) for every record that the host wrote in full; q and a
// are divided by 1000 (N/m to kN/m, mm to m).
template <class F>
void ForEachRecord(const SlabRecords& r, int stride, F&& f) {
    const int usable = std::min(r.count, r.n / stride);
    for (int k = 0; k < usable; ++k) {
        const double* rec = r.values + static_cast<std::ptrdiff_t>(k) * stride;
        if (!std::isfinite(rec[0])) continue;
        f(static_cast<int>(rec[0]), rec[1] * KiveltFun::kUnitK_1, rec[2] * KiveltFun::kUnitK_1);
    }
}

}  // namespace

int KiveltFun::GetPMWallIDFromIndex(const goxModelFloor* floor, std::vector<int>& indices) {
    if (!floor) {
        indices.clear();
        return 0;
    }
    for (int& entry : indices) {
        if (const goxWallSeg* seg = floor->WallSegAt(entry)) entry = seg->ID();
    }
    return 1;
}

int KiveltFun::GetPMWallIDFromIndex(const goxModelFloor* floor, const std::vector<int>& indices, std::vector<int>& ids) {
    if (!floor) {
        ids.clear();
        return 0;
    }
    ids.resize(indices.size(), 0);
    for (size_t i = 0; i < indices.size(); ++i) {
        if (const goxWallSeg* seg = floor->WallSegAt(indices[i])) ids[i] = seg->ID();
    }
    return 1;
}

void KiveltFun::GetEndLoadLinePart(double end1, double end2, double u, double v, double& F, double& M) {
    F = M = 0.0;
    // Linear from q0 at t0 to q1 at t1 (per length of the member), nothing
    // outside.
    double t0 = 0.0, t1 = 1.0, q0 = 4.0 * end1 - 2.0 * end2, q1 = 4.0 * end2 - 2.0 * end1;
    const double sum = end1 + end2;
    constexpr double kMinWidth = 1.0e-6;
    if (end1 >= 0.0 && end2 >= 0.0 && sum > 0.0) {
        if (end2 > 2.0 * end1) {
            const double c = std::max(3.0 * end1 / sum, kMinWidth);
            t0 = 1.0 - c, q0 = 0.0, q1 = 2.0 * sum / c;
        } else if (end1 > 2.0 * end2) {
            const double c = std::max(3.0 * end2 / sum, kMinWidth);
            t1 = c, q0 = 2.0 * sum / c, q1 = 0.0;
        }
    }
    u = std::max(u, t0);
    v = std::min(v, t1);
    if (!(v > u))
        return;
    const double slope = (q1 - q0) / (t1 - t0), base = q0 - slope * t0;
    F = base * (v - u) + slope * (v * v - u * u) / 2.0;
    M = base * (v * v - u * u) / 2.0 + slope * (v * v * v - u * u * u) / 3.0;
}

void KiveltFun::GetMemberLoadByID(int memberID, int dead, double length, double& start, double& end) {
    start = 0.0;
    end = 0.0;
    // The split divides by the length: a member without one takes nothing.
    if (!(length > 0.0) || !std::isfinite(length)) return;
    SlabRecords r;
    if (!ReadSlabRecords(memberID, dead, r)) return;
    const double L = length;
    ForEachRecord(r, dead ? kDeadStride : kLiveStride, [&](int code, double q, double a) {
        switch (code) {
        case 1:  // uniform over the member
            start += q * L * 0.5;
            end += q * L * 0.5;
            break;
        case 2:  // uniform over a from the first end
            start += (1.0 - (a / L) * 0.5) * a * q;
            end += a * q * a / L * 0.5;
            break;
        case 3:  // uniform over a from the second end
            start += a * q * a / L * 0.5;
            end += (1.0 - (a / L) * 0.5) * a * q;
            break;
        case 4:  // point load q at a from the first end
            start += (1.0 - a / L) * q;
            end += a * q / L;
            break;
        case 6:  // uniform over L - a, symmetric
            start += (L - a) * q * 0.5;
            end += (L - a) * q * 0.5;
            break;
        default:
            break;
        }
    });
}

double KiveltFun::GetMemberLoadByID(int memberID, int dead, double length) {
    SlabRecords r;
    if (!ReadSlabRecords(memberID, dead, r)) return 0.0;
    const double L = length;
    double total = 0.0;
    ForEachRecord(r, dead ? kDeadStride : kLiveStride, [&](int code, double q, double a) {
        switch (code) {
        case 1: total += q * L; break;
        case 2:
        case 3: total += a * q; break;
        case 4: total += q; break;
        case 6: total += (L - a) * q; break;
        default: break;
        }
    });
    return total;
}

double KiveltFun::GetMemberLoadByID_old(int memberID, int dead, double length) {
    // The older layout: records of 3 values (codes 1 to 9), 4 (code 10) or 5
    // (code 11), and the member length in mm. Both reads are made; the count
    // used is the number of doubles that the array read reports.
    int countType = 1;
    int count = 0;
    int other = 0;
    double value = 0.0;
    ruvGetLayerProperty(memberID, dead ? kDeadCountKey : kLiveCountKey, &count, &other, &value, &countType);
    int arrayType = 1;
    double values[kRuvPropertyCapacity] = {};
    ruvGetLayerPropertyEx(memberID, dead ? kDeadLoadsKey : kLiveLoadsKey, &arrayType, values, &count);
    if (countType != kRuvPropInt || arrayType != kRuvPropDoubleArray) return 0.0;
    const int n = std::clamp(count, 0, kRuvPropertyCapacity);
    double total = 0.0;
    int pos = 0;
    // At most count + 1 records, each read only when the host wrote it in full.
    for (int k = 0; k <= n && pos + 3 <= n; ++k) {
        const double* rec = values + pos;
        const int code = std::isfinite(rec[0]) ? static_cast<int>(rec[0]) : 0;
        const int stride = code == 10 ? 4 : code == 11 ? 5 : 3;
        if (pos + stride > n) break;
        const double q = rec[1] * kUnitK_1;
        const double a = rec[2] * kUnitK_1;
        switch (code) {
        case 1: total += q * length * kUnitK_1; break;
        case 2:
        case 3: total += a * q; break;
        case 4: total += q; break;
        case 6: total += (length * kUnitK_1 - a) * q; break;  // uniform over L - a, as code 1 takes L
        case 10: total += q * rec[3] * kUnitK_1; break;
        case 11: total += (a + q) * rec[4] * kUnitK_1 * 0.5; break;
        default: break;
        }
        pos += stride;
    }
    return total;
}

void KiveltFun::InitWallAngAreaVector(std::vector<__WallAngArea>& table) {
    table.resize(kTableRows);
    for (int i = 0; i < kTableRows; ++i) {
        table[static_cast<size_t>(i)].m_dAngle = i * kOneDegree;
        table[static_cast<size_t>(i)].m_dArea = 0.0;
    }
}

void KiveltFun::InitWallAngAreaVector(size_t n, std::vector<std::vector<__WallAngArea>>& tables) {
    tables.clear();
    tables.resize(n);
    for (std::vector<__WallAngArea>& table : tables) {
        table.reserve(kTableRows);
        for (int i = 0; i < kTableRows; ++i) table.emplace_back(i * kOneDegree, 0.0, 0.0);
    }
}

void KiveltFun::Del0AreaWallAng(std::vector<__WallAngArea>& table) {
    std::erase_if(table, [](const __WallAngArea& row) { return std::fabs(row.m_dArea) < xTol::kTolDefault.Length(); });
}

void KiveltFun::Del0AreaWallAng(std::vector<std::vector<__WallAngArea>>& tables) {
    for (std::vector<__WallAngArea>& table : tables) Del0AreaWallAng(table);
}

void KiveltFun::AddWallAreaToVector(double angle, double area, std::vector<__WallAngArea>& table) {
    for (__WallAngArea& row : table) {
        if (std::fabs(row.m_dAngle - angle) < kAngleMatchTol) {
            row.m_dArea += area;
            return;
        }
    }
}

void KiveltFun::AddWallAreaToVector(double angle, double area, const std::vector<__WallAngArea>& table,
                                    std::vector<double>& values) {
    const size_t rows = std::min(table.size(), values.size());
    for (size_t i = 0; i < rows; ++i) {
        if (std::fabs(table[i].m_dAngle - angle) < kAngleMatchTol) {
            values[i] += area;
            return;
        }
    }
}

void KiveltFun::AddWallAngAreaToVector(double angle, double area, std::vector<__WallAngArea>& table) {
    // A direction that is not a number belongs to no row.
    if (!std::isfinite(angle)) return;
    const int d = xAngle(angle).Round(360, xAngle(0.0));
    const int row = d == 180 ? 0 : d < 0 ? d + 180 : d;
    if (row < 0 || static_cast<size_t>(row) >= table.size()) return;
    table[static_cast<size_t>(row)].m_dArea += area;
}

double KiveltFun::GetWallHeightOfJoint(const goxCntWall* wall, const goxJoint* joint) {
    if (!wall || !joint) return 0.0;
    const int i = wall->JointPos(joint);
    if (i < 0) return 0.0;
    const goxWallSeg* after = i < wall->NumGrid() ? wall->WallSegAt(i) : nullptr;
    const goxWallSeg* before = i > 0 ? wall->WallSegAt(i - 1) : nullptr;
    const goxWallSeg* seg = after ? after : before;
    if (!seg) return 0.0;
    return seg->Joint1() == joint ? seg->HeightJT1() : seg->HeightJT2();
}

double KiveltFun::GetWallHeight(const goxCntWall* wall, size_t grid, int start) {
    if (!wall || grid >= static_cast<size_t>(std::max(wall->NumGrid(), 0))) return 0.0;
    const int i = static_cast<int>(grid);
    const goxWallSeg* seg = wall->WallSegAt(i);
    if (!seg) return 0.0;
    const int reversed = wall->IsReversed(i) ? 1 : 0;
    return reversed != start ? seg->HeightJT1() : seg->HeightJT2();
}

double KiveltFun::GetWallAverageHeight(const goxCntWall* wall) {
    if (!wall || wall->NumGrid() <= 0) return 0.0;
    double weighted = 0.0;
    double lengths = 0.0;
    for (int i = 0; i < wall->NumGrid(); ++i) {
        const goxWallSeg* seg = wall->WallSegAt(i);
        if (!seg) continue;
        const double len = seg->Length();
        weighted += (seg->HeightJT1() + seg->HeightJT2()) * 0.5 * len;
        lengths += len;
    }
    if (lengths < 1.0) return 0.0;
    return weighted / lengths;
}

double KiveltFun::GetFyOfGrade(int grade) {
    // The material library's rebar codes for the host's grade codes.
    int code = 2;
    switch (grade) {
    case 1: code = 12; break;  // HPB235
    case 3: code = 3; break;   // HRB400
    case 4: code = 13; break;  // RRB400
    case 5: code = 11; break;  // HRB500
    case 6: code = 1; break;   // HPB300
    default: code = 2; break;  // HRB335
    }
    float fy = 0.0f, o2 = 0.0f, o3 = 0.0f;
    steel_strength(&code, &fy, &o2, &o3);
    return static_cast<double>(fy);
}

double KiveltFun::GetFyOfBar(const goxBarGroup& bars) {
    return GetFyOfGrade(static_cast<std::int16_t>(bars.Grade()));
}
