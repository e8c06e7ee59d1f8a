// The spans of main beams from column to column along the axes of the top
// frame storey, grouped into wall-beam units.
#include <sorelt/WBeamTransfer.h>
#include <sorelt/WBeamUnit.h>

#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <goxCmdMng/CommandFunc.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtPM2QTWall.h>
#include <kivelt/qtSmallWall.h>
#include <ruvSModRel.h>

#include <afxstr.h>

#include <algorithm>
#include <vector>

namespace {

constexpr unsigned kLoadMembers = 0xff7;      // 4087
constexpr unsigned kLoadUnitMembers = 0x1ff7;  // 8183

// Least sizes of the unit records: spans of a unit (from 1), beams of a span.
constexpr size_t kSpanRecords = 50;
constexpr int kLeastBeamRows = 30;

constexpr wchar_t kNoUpperJoint[] =
    L"墙梁荷载：第%d号轴线上的墙梁跨在上层找不到对应节点，按自承重墙梁计算。";

goxModelFloor* FrameStorey(const TransferSettings& s) {
    return goxProjectInfo::IsProjectLoaded() ? goxProjectInfo::FloorAt(s.frameStoreyCount - 1) : nullptr;
}

// The axis list entry at a position; 0 outside the list.
int ListAt(int i) {
    return i >= 0 && static_cast<size_t>(i) < gAxisJointList.size() ? gAxisJointList[static_cast<size_t>(i)] : 0;
}

// The column standing on main joint `joint` (from 1) of the storey.
const goxColSeg* ColumnAt(const goxModelFloor& storey, int joint) {
    const goxJoint* jt = storey.JointMainAt(joint - 1);
    if (!jt)
        return nullptr;
    const goxColSeg* c = storey.ColSegAtJoint(jt);
    return c && c->Joint() == jt ? c : nullptr;
}

const goxJoint* UpperJointOf(const TransferSettings& s, const goxModelFloor& storey, int joint) {
    const goxJoint* jt = storey.JointMainAt(joint - 1);
    return s.storeyRelation && jt ? s.storeyRelation->UpperJoint(jt) : nullptr;
}

// The records of one wall-beam unit while an axis is walked. Spans count
// from 1; the tables grow with the unit.
struct UnitRecords {
    UnitBeamTable beams;
    std::vector<int> beamCount;
    std::vector<WBeamSpan> spans;

    explicit UnitRecords(int beamRows) { Reset(beamRows); }
    void Reset(int beamRows) {
        beams.assign(static_cast<size_t>(beamRows) + 2, std::vector<int>(kSpanRecords, 0));
        beamCount.assign(kSpanRecords, 0);
        spans.assign(kSpanRecords, WBeamSpan());
    }
    // Makes room for span u.
    void Span(int u) {
        const size_t need = static_cast<size_t>(u) + 1;
        if (need > beamCount.size()) {
            beamCount.resize(need + kSpanRecords, 0);
            spans.resize(need + kSpanRecords);
            for (std::vector<int>& row : beams) row.resize(need + kSpanRecords, 0);
        }
    }
    void Append(int u, int beam) {
        Span(u);
        const size_t i = static_cast<size_t>(++beamCount[static_cast<size_t>(u)]);
        if (i >= beams.size())
            beams.resize(i + 1, std::vector<int>(beamCount.size(), 0));
        beams[i][static_cast<size_t>(u)] = beam;
    }
};

}  // namespace

// ---------------------------------------------------------------- joint members

void GetJointMembers(TransferSettings& settings, int n, int base, int k, int joint, int& ahead, int& behind) {
    ahead = 0;
    behind = 0;
    goxModelFloor* storey = FrameStorey(settings);
    if (!storey || n < 1)
        return;
    storey->RequestData(kLoadMembers);
    const goxJoint* jt = storey->JointMainAt(joint - 1);
    if (!jt)
        return;
    std::vector<int> J(static_cast<size_t>(n) + 1, 0);
    for (int i = 1; i <= n; ++i) J[static_cast<size_t>(i)] = ListAt(base + i);
    auto within = [&J](int o, int from, int to) {
        for (int i = from; i <= to; ++i)
            if (J[static_cast<size_t>(i)] == o)
                return true;
        return false;
    };
    std::vector<goxBeamSeg*> beams;
    storey->FindBeamsByJoint(jt, beams, 1);
    for (const goxBeamSeg* b : beams) {
        if (!b)
            break;
        const goxJoint* other = b->Joint1() == jt ? b->Joint2() : b->Joint1();
        if (!other)
            continue;
        const int o = other->Index() + 1;
        const bool forward = within(o, k + 1, n);
        const bool backward = within(o, 1, k - 1);
        const int number = b->MainIndex() + 1;
        if (k == 1 && forward) {
            ahead = number;
            return;
        }
        if (k == n && backward) {
            behind = number;
            return;
        }
        if (forward)
            ahead = number;
        else if (backward)
            behind = number;
    }
}

// ---------------------------------------------------------------- carrying beams

void MarkCarryingBeams(TransferSettings& settings) {
    goxModelFloor* storey = FrameStorey(settings);
    if (!storey || !goxProjectInfo::FloorAt(settings.frameStoreyCount))
        return;
    auto mark = [](const std::vector<int>& chain) {
        for (int b : chain) {
            if (b < 1)
                continue;
            if (static_cast<size_t>(b) >= gBeamCarryMark.size())
                gBeamCarryMark.resize(static_cast<size_t>(b) + 1, 0);
            gBeamCarryMark[static_cast<size_t>(b)] = 1;
        }
    };
    for (int a = 1; a <= storey->NumAxis(); ++a) {
        int first = 0, n = 0, p = 0;
        FindAxisInList(settings, a, 1, first, n, p);
        if (first == 0 || n < 2)
            continue;
        std::vector<int> chain;
        for (int k = 1; k <= n; ++k) {
            const int j = ListAt(p + 1 + k);
            const goxColSeg* col = ColumnAt(*storey, j);
            const bool column = col && col->Index() != -1;
            int ahead = 0, behind = 0;
            if (column && !chain.empty()) {
                mark(chain);
                chain.clear();
            }
            if (column) {
                GetJointMembers(settings, n, p + 1, k, j, ahead, behind);
                if (ahead != 0)
                    chain = {ahead};
            } else if (!chain.empty()) {
                GetJointMembers(settings, n, p + 1, k, j, ahead, behind);
                if (ahead != 0)
                    chain.push_back(ahead);
                else if (behind != 0)
                    chain.clear();
            }
        }
    }
}

// ---------------------------------------------------------------- bearing walls

int HasMainWallBetween(const WBeamSpan& span) {
    if (!gUpperModelStorey || !span.upJointA || !span.upJointB)
        return 0;
    qtGlobalData* g = qtGlobalData::Global();
    qtFloor* storey = g ? g->GetFloor(gUpperModelStorey->Index()) : nullptr;
    if (!storey)
        return 0;
    // The small walls on the wall segment between the two upper joints, or
    // else those the joints' records know between them.
    std::vector<qtSmallWall*> walls;
    const goxGrid* grid = gUpperModelStorey->GridByJoints(span.upJointA, span.upJointB);
    std::vector<goxGridSeg*> onGrid;
    if (grid)
        gUpperModelStorey->MembersOnGrid(grid, onGrid);
    for (const goxGridSeg* m : onGrid) {
        if (!m || m->SegKind() != goxGridSeg::kWall)
            continue;
        if (const qtPM2QTWall* link = storey->GetPM2QTWall(m->Index()))
            for (qtSmallWall* sw : *link->GetSmlWallVec())
                if (sw)
                    walls.push_back(sw);
    }
    if (walls.empty())
        storey->GetSWallsBy2Joints(span.upJointA, span.upJointB, walls);
    for (const qtSmallWall* w : walls)
        if (w && w->IsMainWall() != 0)
            return 1;
    return 0;
}

// ---------------------------------------------------------------- units

void CalcWBeamUnits(TransferSettings& settings, int mode) {
    // A reload of a changed model frees every storey and relation: take
    // them afresh.
    settings.storeyRelation = nullptr;
    gUpperModelStorey = nullptr;
    const int f = settings.frameStoreyCount;
    if (!goxProjectInfo::IsProjectLoaded() || f < 1)
        return;
    goxModelFloor* upper = goxProjectInfo::FloorAt(f);
    goxModelFloor* frame = goxProjectInfo::FloorAt(f - 1);
    if (!upper || !frame)
        return;
    upper->RequestData(kLoadUnitMembers);
    frame->RequestData(kLoadUnitMembers);
    gUpperModelStorey = upper;
    settings.storeyRelation = goxProjectInfo::FloorRelationAt(f - 1, f, 0);

    int beamRows = kLeastBeamRows;
    for (const goxModelFloor* s : {upper, frame})
        for (int c = 0; c < s->NumCntBeam(); ++c)
            if (const goxCntBeam* cb = s->CntBeamAt(c))
                beamRows = std::max(beamRows, cb->NumSeg());

    StructModelRelationExport::GenMatchAxis2Flr(f, f + 1);

    UnitRecords unit(beamRows);
    std::vector<int> axisWalls;
    for (int a = 0; a < frame->NumAxis(); ++a) {
        unit.Reset(beamRows);
        int U = 1, u = 1;
        axisWalls.assign(static_cast<size_t>(upper->NumWallSeg()) + 100, 0);
        int axisWallCount = 0;

        // The joints of the first masonry storey on the matched axis.
        int count = 0;
        int* firstOut = nullptr;
        int* matched = nullptr;
        StructModelRelationExport::GetMatchAxis2Flr(a + 1, count, firstOut, matched);
        std::vector<int> M;
        if (matched) {
            const goxAxis* axis = frame->AxisAt(a);
            const int start = axis && axis->Kind() != 0 ? 3 : 2;
            for (int i = 0; i < matched[1]; ++i)
                if (const int v = matched[start + i]; v != 0)
                    M.push_back(v);
        }
        for (size_t k = 0; k + 1 < M.size(); ++k) {
            const goxJoint* p = upper->JointMainAt(M[k] - 1);
            const goxJoint* q = upper->JointMainAt(M[k + 1] - 1);
            if (!p || !q)
                continue;
            for (int w = 0; w < upper->NumWallSeg(); ++w) {
                const goxWallSeg* ws = upper->WallSegAt(w);
                if (!ws || !((ws->Joint1() == p && ws->Joint2() == q) || (ws->Joint1() == q && ws->Joint2() == p)))
                    continue;
                if (static_cast<size_t>(axisWallCount) + 1 >= axisWalls.size())
                    axisWalls.resize(axisWalls.size() + 100, 0);
                axisWalls[static_cast<size_t>(++axisWallCount)] = w;
            }
        }

        int first = 0, n = 0, p = 0;
        FindAxisInList(settings, a + 1, 1, first, n, p);
        if (first == 0)
            continue;

        bool reported = false;
        auto run = [&](int spanCount) {
            for (int s = 1; s <= spanCount && !reported; ++s) {
                const WBeamSpan& sp = unit.spans[static_cast<size_t>(s)];
                if (!sp.upJointA || !sp.upJointB) {
                    CString text;
                    text.Format(kNoUpperJoint, a + 1);
                    CommandFunc::RefPrint(text.GetString(), 1);
                    reported = true;
                }
            }
            if (mode == 1)
                ProjectWBeamLoad(settings, unit.beams, axisWalls, unit.beamCount, axisWallCount, spanCount,
                                 unit.spans);
            else if (mode == 2)
                CalcWBeamUnit(settings, unit.beams, axisWalls, unit.beamCount, axisWallCount, spanCount,
                              unit.spans);
            unit.Reset(beamRows);
            U = u = 1;
        };

        int k = 1;
        while (k <= n) {
            const int j = ListAt(p + 1 + k);
            const bool column = ColumnAt(*frame, j) != nullptr;
            unit.Span(u);
            const size_t us = static_cast<size_t>(u);
            int ahead = 0, behind = 0;
            if (!column) {
                if (unit.beamCount[us] > 0) {
                    GetJointMembers(settings, n, p + 1, k, j, ahead, behind);
                    if (ahead != 0) {
                        unit.Append(u, ahead);
                    } else if (behind != 0) {
                        // The run ends without a column: the open span is dropped.
                        unit.beamCount[us] = 0;
                        --U;
                        --u;
                        if (U >= 1)
                            run(U);
                        else
                            U = u = 1;
                    }
                }
                ++k;
            } else if (unit.beamCount[us] == 0) {
                GetJointMembers(settings, n, p + 1, k, j, ahead, behind);
                if (ahead != 0) {
                    unit.spans[us] = WBeamSpan();
                    unit.Append(u, ahead);
                    unit.spans[us].jointA = j;
                    unit.spans[us].upJointA = UpperJointOf(settings, *frame, j);
                }
                ++k;
            } else {
                GetJointMembers(settings, n, p + 1, k, j, ahead, behind);
                WBeamSpan& sp = unit.spans[us];
                sp.jointB = j;
                sp.upJointB = UpperJointOf(settings, *frame, j);
                sp.bearing = HasMainWallBetween(sp);
                if (ahead == 0) {
                    run(U);
                    ++k;
                } else {
                    ++U;
                    ++u;
                    unit.Span(u);
                    unit.beamCount[static_cast<size_t>(u)] = 0;
                    // The same column starts the next span.
                }
            }
        }
    }
}
