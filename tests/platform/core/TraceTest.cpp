#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Services.h"
#include "platform/core/Trace.h"

namespace zubrix {
namespace {

// The in-process development server traces from its own threads while the app traces from its own: a sink
// that both reached would be written by two threads at once.
TEST(Trace, ALineFromAnotherThreadGoesToStandardErrorAndNeverToTheSink) {
    resetServices();
    std::vector<std::string> traced;
    setTraceSink([&traced](std::string_view line) { traced.emplace_back(line); });
    trace("from the app");

    testing::internal::CaptureStderr();
    std::thread([] { trace("from a server"); }).join();
    const std::string printed = testing::internal::GetCapturedStderr();
    trace("from the app again");

    EXPECT_EQ(traced, (std::vector<std::string>{"from the app", "from the app again"}));
    EXPECT_EQ(printed, "from a server\n");
    resetServices();
}

}  // namespace
}  // namespace zubrix
