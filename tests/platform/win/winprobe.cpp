// Loaded by the loader tests.
extern "C" __attribute__((visibility("default"))) int winprobe_answer() { return 42; }
