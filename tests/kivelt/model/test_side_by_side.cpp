// Storey work taken side by side: every item once, all finished before the
// caller goes on, and the first failure by item order given back.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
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

// The threads are kept from call to call: many short calls one after the
// other, a call from inside an item (it must not wait for the threads it
// runs on) and calls from two threads at once all finish with every item
// run once.
TEST(SideBySide, KeptThreadsServeSuccessiveNestedAndConcurrentCalls) {
    for (int round = 0; round < 500; ++round) {
        std::atomic<int> sum{0};
        sidebyside::ForEach(9, [&](size_t i) { sum += static_cast<int>(i); });
        ASSERT_EQ(sum.load(), 36) << round;
    }

    std::vector<std::atomic<int>> inner(16 * 16);
    sidebyside::ForEach(16, [&](size_t i) {
        sidebyside::ForEach(16, [&](size_t j) { ++inner[i * 16 + j]; });
    });
    for (size_t k = 0; k < inner.size(); ++k)
        EXPECT_EQ(inner[k].load(), 1) << k;

    std::vector<std::atomic<int>> a(300), b(300);
    std::thread other([&] {
        for (int round = 0; round < 20; ++round)
            sidebyside::ForEach(b.size(), [&](size_t i) { ++b[i]; });
    });
    for (int round = 0; round < 20; ++round)
        sidebyside::ForEach(a.size(), [&](size_t i) { ++a[i]; });
    other.join();
    for (size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(a[k].load(), 20) << k;
        EXPECT_EQ(b[k].load(), 20) << k;
    }
}
