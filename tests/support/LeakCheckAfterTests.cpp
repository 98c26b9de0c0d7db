// Under the leak checker, leaks are looked for once the tests have run, while every thread of the process
// still waits where it stands. The checker's own look at exit comes while libraries' threads (the web
// engine's, the GL driver's, the sound's) are on their way out, and its tracer faults on a leaving thread.
#if defined(__SANITIZE_ADDRESS__)

#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

// The name and signature are the leak checker's.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" const char* __lsan_default_options() {
    return "leak_check_at_exit=0";
}

namespace {

class LeakCheckAfterTests : public testing::Environment {
public:
    void TearDown() override {
        if (__lsan_do_recoverable_leak_check() != 0)
            ADD_FAILURE() << "the leak checker found leaks, listed above";
    }
};

const testing::Environment* const leakCheck = testing::AddGlobalTestEnvironment(new LeakCheckAfterTests);

}  // namespace

#endif
