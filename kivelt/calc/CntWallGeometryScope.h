// The geometry of host continuous walls memoized for the length of one
// conversion step. Converting a storey asks for a wall's length, its end
// pieces and its grid lengths for every piece cut from it, and each answer
// walks the whole wall; while a scope lives, the answers are worked out once
// per wall. The host model cannot change inside the scope (it is changed
// only from the host's user-interface thread, and not while a calculation
// step or a report runs), so nothing it holds goes stale; nested scopes of
// one thread share the outermost one's memo, and each thread has its own.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

class goxCntWall;

struct CntWallGeometry {
    double length = 0.0;  // over all grids, gaps included (mm)
    double startPiece = 0.0;  // end pieces of the crossing walls, before any compatibility rule
    double endPiece = 0.0;
    std::vector<double> gridLengths;
};

// The answers a scope has worked out, by wall.
struct CntWallGeometryMemo {
    std::unordered_map<const goxCntWall*, CntWallGeometry> walls;
};

class CntWallGeometryScope {
public:
    CntWallGeometryScope();
    // A thread's outermost scope may start from the answers of another
    // scope over the same host model (a storey's walls cut on another
    // thread): they are the same numbers it would work out.
    explicit CntWallGeometryScope(std::shared_ptr<CntWallGeometryMemo> start);
    ~CntWallGeometryScope();
    // The answers so far of the thread's memo (empty outside any scope), to
    // start another scope from; the memo is shared, not copied, and must
    // not be used by two threads at once.
    static std::shared_ptr<CntWallGeometryMemo> Answers();
    CntWallGeometryScope(const CntWallGeometryScope&) = delete;
    CntWallGeometryScope& operator=(const CntWallGeometryScope&) = delete;

private:
    bool m_owner = false;
};

// The wall's geometry, worked out on first use within a scope; null outside
// any scope or for a wall without host storey.
const CntWallGeometry* CachedCntWallGeometry(const goxCntWall* wall);
