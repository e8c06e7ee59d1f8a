// The host program's heap settings (HeapTuning.h).
#include <gtest/gtest.h>

#include <HeapTuning.h>

// The settings are taken: a threshold above what glibc accepts on a 64-bit
// system (64 MB was asked once) is refused without a word and leaves every
// finite-element frame's buffers to be mapped and faulted in afresh.
TEST(HeapTuning, TheHostsHeapSettingsAreTaken) {
#if defined(__GLIBC__)
    EXPECT_TRUE(ruvhost::KeepFreedMemoryForReuse());
#else
    GTEST_SKIP() << "glibc only";
#endif
}
