// The host program's heap settings (HeapTuning.h).
#include <gtest/gtest.h>

#include <HeapTuning.h>

// The settings are taken: a threshold above what glibc accepts on a 64-bit
// system (64 MB was asked once) is refused without a word and leaves every
// finite-element frame's buffers to be mapped and faulted in afresh.
// Under AddressSanitizer the sanitizer's allocator stands in for glibc's
// and takes no such settings.
#if defined(__SANITIZE_ADDRESS__)
#define HEAP_IS_GLIBCS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_IS_GLIBCS 0
#endif
#endif
#if !defined(HEAP_IS_GLIBCS) && defined(__GLIBC__)
#define HEAP_IS_GLIBCS 1
#endif

TEST(HeapTuning, TheHostsHeapSettingsAreTaken) {
#if HEAP_IS_GLIBCS
    EXPECT_TRUE(ruvhost::KeepFreedMemoryForReuse());
#else
    GTEST_SKIP() << "the heap is not glibc's";
#endif
}
