// The columns of a storey's walls kept for the length of a WallColumnsScope.
#include <memory>
#include <unordered_map>
#include <utility>

#include "WallCheckCommon.h"

namespace wallcheck {
namespace {

template <class Cols>
struct Kept {
    WallColumnsKey key;
    Cols cols;
};

struct Memo {
    std::unordered_map<const void*, Kept<std::vector<PieceColumn>>> pieces;
    std::unordered_map<const void*, Kept<ShearColumns>> shear;
};

// The memo of the thread's outermost live scope.
std::unique_ptr<Memo>& ThreadMemo() {
    thread_local std::unique_ptr<Memo> memo;
    return memo;
}

template <class Cols>
const Cols* Find(const std::unordered_map<const void*, Kept<Cols>>& map, const void* wall,
                 const WallColumnsKey& key) {
    const auto it = map.find(wall);
    return it != map.end() && it->second.key == key ? &it->second.cols : nullptr;
}

template <class Cols>
const Cols* Keep(std::unordered_map<const void*, Kept<Cols>>& map, const void* wall, const WallColumnsKey& key,
                 Cols& cols) {
    Kept<Cols>& kept = map[wall];
    kept.key = key;
    kept.cols = std::move(cols);
    return &kept.cols;
}

}  // namespace

WallColumnsScope::WallColumnsScope() {
    if (!ThreadMemo()) {
        ThreadMemo() = std::make_unique<Memo>();
        m_owner = true;
    }
}

WallColumnsScope::~WallColumnsScope() {
    if (m_owner)
        ThreadMemo().reset();
}

const std::vector<PieceColumn>* KeptPieceColumns(const void* wall, const WallColumnsKey& key) {
    return ThreadMemo() ? Find(ThreadMemo()->pieces, wall, key) : nullptr;
}

const ShearColumns* KeptShearColumns(const void* wall, const WallColumnsKey& key) {
    return ThreadMemo() ? Find(ThreadMemo()->shear, wall, key) : nullptr;
}

const std::vector<PieceColumn>* KeepPieceColumns(const void* wall, const WallColumnsKey& key,
                                                 std::vector<PieceColumn>& cols) {
    return ThreadMemo() ? Keep(ThreadMemo()->pieces, wall, key, cols) : nullptr;
}

const ShearColumns* KeepShearColumns(const void* wall, const WallColumnsKey& key, ShearColumns& cols) {
    return ThreadMemo() ? Keep(ThreadMemo()->shear, wall, key, cols) : nullptr;
}

}  // namespace wallcheck
