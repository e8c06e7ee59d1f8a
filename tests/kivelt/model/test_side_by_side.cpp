// Storey work taken side by side: every item once, all finished before the
// caller goes on, and the first failure by item order given back.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "SideBySide.h"

TEST(SideBySide, EveryItemRunsOnceAndTheFirstFailureByOrderComesBack) {
    for (const size_t count : {size_t{0}, size_t{1}, size_t{7}, size_t{200}}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> runs(count);
        sidebyside::ForEach(count, [&](size_t i) { ++runs[i]; });
        for (size_t i = 0; i < count; ++i)
            EXPECT_EQ(runs[i].load(), 1) << i;
    }

    // Items 150 and 40 fail; every other item still runs, and the failure of
    // item 40 is the one given back.
    std::vector<std::atomic<int>> runs(200);
    try {
        sidebyside::ForEach(runs.size(), [&](size_t i) {
            if (i == 150 || i == 40)
                throw std::runtime_error("item " + std::to_string(i));
            ++runs[i];
        });
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "item 40");
    }
    int done = 0;
    for (const std::atomic<int>& r : runs)
        done += r.load();
    EXPECT_EQ(done, 198);
}
