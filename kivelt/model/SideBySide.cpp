#include "SideBySide.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace sidebyside {

void ForEach(size_t count, const std::function<void(size_t)>& work) {
    if (count == 0)
        return;
    std::vector<std::exception_ptr> errors(count);
    std::atomic<size_t> next{0};
    auto take = [&] {
        for (size_t i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (...) {
                errors[i] = std::current_exception();
            }
        }
    };
    const size_t cores = std::max<size_t>(1, std::thread::hardware_concurrency());
    const size_t threads = std::min(cores, count);
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(threads - 1);
        try {
            for (size_t t = 1; t < threads; ++t)
                helpers.emplace_back(take);
        } catch (const std::system_error&) {
            // No more threads to be had: the ones started and this one share
            // the items.
        }
        take();
    }
    for (const std::exception_ptr& e : errors) {
        if (e)
            std::rethrow_exception(e);
    }
}

}  // namespace sidebyside
