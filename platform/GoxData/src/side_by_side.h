// Internal: work on the items of a model (its standard storeys, their rooms)
// side by side on the machine's cores.
#pragma once

#include <cstddef>
#include <functional>

namespace GoxData::detail {

// Runs work(i) for every i < count, each once, on up to as many threads as
// the machine has cores and there are items over `perThread` (the calling
// thread one of them), and returns once all are done. An exception ends its
// own item only; then the first by item order is thrown again on the calling
// thread, so that a model with several faults is refused for the one the
// reading in order meets first. Work must change nothing another item reads.
void SideBySide(size_t count, size_t perThread, const std::function<void(size_t)>& work);

}  // namespace GoxData::detail
