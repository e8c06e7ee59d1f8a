// Highlighting of the member under the cursor while the user picks on the
// result plan, and the entity filter that finds the host plan's wall
// segments of a member.
#pragma once
#include <goxCmdMng/qoiInput.h>
#include <goxCmdMng/qoiSelection.h>

#include <utility>
#include <vector>

class qtFloor;
class qtSmallWall;
class qtBigWall;
class qtLocPress;
class qtWallGHB;
class qtCol;

// The dynamic drawing of a member pick: on every cursor move it finds the
// member under the cursor (through the picking data of the drawn
// entities) and highlights the entities that show it, in colour 15 of the
// host colour table. The highlight is redrawn only when the member changes.
class qtHighlightSel : public qoiDynamicDraw {
public:
    qtHighlightSel() = default;
    qtHighlightSel(const qtHighlightSel&) = default;
    qtHighlightSel& operator=(const qtHighlightSel&) = default;
    ~qtHighlightSel() override = default;

    int OnDraw(const qoiInputPoint& input, qoiDynamicDrawContext& ctx) override;
    // Removes the highlight; the result of that removal.
    int OnTerm(int code, qoiDynamicDrawContext& ctx) override;

    // Which walls a wall pick highlights: 4 big walls, any other value small
    // walls (8). Process-wide; it keeps its value between picks.
    static void SetMemSelType(int kind);
    static int GetMemSelType();

    // The highlight of one pick's dynamic drawing: removes what is shown
    // and shows the entities passing the filter (none: nothing shown).
    static void Highlight(const qoiCondition& filter, qoiDynamicDrawContext& ctx);

    int lastID = -1;  // ID of the member highlighted last
    int kind = 0;     // its member kind
    qtFloor* floor = nullptr;
    qtSmallWall* smallWall = nullptr;
    qtBigWall* bigWall = nullptr;
    qtLocPress* locPress = nullptr;
    qtWallGHB* wallGHB = nullptr;
    qtCol* column = nullptr;
    int location = 0;   // side of the wall the cursor is on (KiveltFun::PtLocOfWall)
    int fromPlan = -1;  // 0 found through "qtXData", 1 through "STPLAN"

private:
    static int m_nMemSelType;
    // The member object highlighted last (members of different kinds may
    // share an ID).
    const void* m_pLastMember = nullptr;
};

// Accepts host plan wall segments ("STPLAN" type 1) by their host ID, and
// in pair mode by host ID and the position value of the drawn piece
// (entry 2) together.
class qtSelWallCondition : public qoiCondition {
public:
    qtSelWallCondition() = default;
    qtSelWallCondition(std::vector<int> hostIDs, int pairMode = 0, std::vector<int> paired = {})
        : ids(std::move(hostIDs)), pairMode(pairMode), second(std::move(paired)) {}
    ~qtSelWallCondition() override = default;

    qoiCondition* Clone() const override { return new qtSelWallCondition(*this); }
    int Test(const qoiEntity& entity) const override;

    std::vector<int> ids;
    int pairMode = 0;
    std::vector<int> second;
};
