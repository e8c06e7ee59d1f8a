#pragma once
// Interactive input: the input point handed to dynamic drawing and cursor
// monitors, the cursor monitor, and the dynamic drawing that a drag runs.

#include <goxCmdMng/qoiEntity.h>
#include <goxCmdMng/qoiSelection.h>
#include <goxCmdMng/qoiTypes.h>

#include <GoxGeo/gePoint3d.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The cursor point and the entities under it (in the order they were added
// to the drawing).
class qoiInputPoint {
public:
    qoiInputPoint() = default;
    qoiInputPoint(const gePoint3d& point, qoiObjectIDVector entities) : m_point(point), m_entities(std::move(entities)) {}

    const gePoint3d& PointComputed() const { return m_point; }
    const qoiObjectIDVector& EntitiesPicked() const { return m_entities; }

private:
    gePoint3d m_point;
    qoiObjectIDVector m_entities;
};

// What a cursor monitor answers: the tool tip to show.
class qoiInputPointMonitorResult {
public:
    void SetTooltipString(const wchar_t* text) { m_tooltip = text ? text : L""; }
    const wchar_t* TooltipString() const { return m_tooltip.c_str(); }

private:
    std::wstring m_tooltip;
};

// A cursor monitor of the drawing view. While enabled, the view calls
// Monitor whenever the cursor rests; the Monitor... queries say which other
// events it wants. Destroying a monitor disables it.
class qoiInputPointMoniter {
public:
    qoiInputPointMoniter() = default;
    qoiInputPointMoniter(const qoiInputPointMoniter&) = delete;
    qoiInputPointMoniter& operator=(const qoiInputPointMoniter&) = delete;
    virtual ~qoiInputPointMoniter();

    virtual std::int64_t Monitor(const qoiInputPoint& input, qoiInputPointMonitorResult& result) = 0;
    virtual bool MonitorMouseMove() const { return true; }
    virtual bool MonitorLButtonDown() const { return false; }
    virtual bool MonitorLButtonUp() const { return false; }
    virtual bool MonitorLButtonDblClick() const { return false; }
    virtual bool MonitorRButtonDown() const { return false; }
    virtual bool MonitorRButtonUp() const { return false; }
    virtual bool MonitorRButtonDblClick() const { return false; }
    virtual bool MonitorPause() const { return true; }
    virtual bool MonitorResume() const { return true; }
    virtual bool MonitorEscapeKey() const { return false; }
    virtual const wchar_t* MonitorName() const { return m_name.c_str(); }
    virtual void SetMonitorName(const wchar_t* name) { m_name = name ? name : L""; }

    // Registers the monitor with the drawing view (flags are not used);
    // 0, also when it was enabled already.
    int Enable(int flags);
    int IsEnabled() const;
    // Unregisters it; 0, also when it was not enabled.
    int Disable();

private:
    std::wstring m_name;
};

// The entities a dynamic drawing shows modified (highlighted copies of
// drawing entities; the drawing itself is not changed).
class qoiDynamicDrawContext {
public:
    qoiDynamicDrawContext() = default;
    qoiDynamicDrawContext(const qoiDynamicDrawContext&) = delete;
    qoiDynamicDrawContext& operator=(const qoiDynamicDrawContext&) = delete;

    // Adds copies of the selection's entities that exist in the drawing and
    // are not yet in the set; returns how many were added. highlight != 0
    // shows them highlighted.
    int AddEntitiesToModify(const qoiSelection& selection, int highlight);
    int CountToModify() const { return static_cast<int>(m_copies.size()); }
    // The copy at index i (null outside 0 .. CountToModify()-1); the caller
    // may change its colour.
    qoiEntity* GetEntityByIndex(int i);
    const qoiEntity* GetEntityByIndex(int i) const;
    bool IsHighlighted(int i) const;
    // Empties the set; returns 0.
    int RemoveAllFromModify(int flags);

private:
    struct Copy {
        std::unique_ptr<qoiEntity> entity;
        bool highlight = false;
    };
    std::vector<Copy> m_copies;
};

// A dynamic drawing run by CommandFunc::DragMove: OnInit before the first
// cursor move, OnDraw on every move (its result is an error code, 0 = fine),
// OnTerm with the input result when the drag ends.
class qoiDynamicDraw {
public:
    virtual ~qoiDynamicDraw() = default;
    virtual int OnInit(qoiDynamicDrawContext& ctx);
    virtual int OnDraw(const qoiInputPoint& input, qoiDynamicDrawContext& ctx);
    virtual int OnTerm(int code, qoiDynamicDrawContext& ctx);
    virtual bool IsDepthSel() const { return false; }
    virtual bool NeedSuspendGlobals() const { return false; }
    virtual bool OnForceReDraw() { return false; }

protected:
    qoiDynamicDraw() = default;
    qoiDynamicDraw(const qoiDynamicDraw&) = default;
    qoiDynamicDraw& operator=(const qoiDynamicDraw&) = default;
};
