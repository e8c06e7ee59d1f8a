// The heap of a calculating process (glibc). A calculation frees a
// building's model and builds the next one of the same size straight after
// (the stored results read at opening, then the conversion), and the
// finite-element run solves a building frame after frame with buffers of
// up to tens of MB each. By default glibc maps every block above its mmap
// threshold on its own and hands it back to the system when it is freed, so
// each frame's buffers came back as fresh pages, each faulted in and zeroed
// by the kernel: a third of the run. Blocks up to 32 MB (the largest
// threshold glibc accepts on a 64-bit system; a larger one is refused and
// leaves the default) come from the heap, and the heap is trimmed only above
// 512 MB, so the next model reuses pages already mapped. The peak stays that
// of the largest model.
#pragma once

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ruvhost {

// True when both settings were taken (always false off glibc).
inline bool KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    const int mmap = mallopt(M_MMAP_THRESHOLD, 32 << 20);
    const int trim = mallopt(M_TRIM_THRESHOLD, 512 << 20);
    return mmap == 1 && trim == 1;
#else
    return false;
#endif
}

}  // namespace ruvhost
