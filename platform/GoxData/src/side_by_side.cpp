#include "side_by_side.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace GoxData::detail {

void SideBySide(size_t count, size_t perThread, const std::function<void(size_t)>& work)
{
    std::vector<std::exception_ptr> failed(count);
    std::atomic<size_t> next{0};
    auto take = [&] {
        for (size_t i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (...) {
                failed[i] = std::current_exception();
            }
        }
    };
    {
        static const size_t cores = std::max(1u, std::thread::hardware_concurrency());
        const size_t threads = std::min(cores, std::max<size_t>(count / std::max<size_t>(perThread, 1), 1));
        std::vector<std::jthread> helpers;
        try {
            for (size_t t = 1; t < threads; ++t) helpers.emplace_back(take);
        } catch (const std::system_error&) {
            // No more threads to be had: the ones started share the items.
        }
        take();
    }
    for (const std::exception_ptr& e : failed)
        if (e) std::rethrow_exception(e);
}

}  // namespace GoxData::detail
