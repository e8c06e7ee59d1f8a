// Work on the storeys side by side. A storey's capacity checks and its
// report read the model and change only that storey's own members, so the
// storeys of a building can be taken at once, one thread each, up to the
// cores of the machine.
#pragma once

#include <cstddef>
#include <functional>

namespace sidebyside {

// Runs work(i) for every i in [0, count), on as many threads as the machine
// has cores (at most one per item; the calling thread is one of them), and
// returns once all are done. An exception ends only its own item; once every
// item is done, the first by item order is thrown again on the calling
// thread. Work must change nothing another item reads. The threads are kept
// between calls (they wait for the next call and end with the module); a
// call from inside an item, or while another thread's call holds them, gets
// threads of its own.
void ForEach(size_t count, const std::function<void(size_t)>& work);

}  // namespace sidebyside
