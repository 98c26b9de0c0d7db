/*
 * Queues small lambdas that each add a letter to one string, then takes them out by hand, so the
 * string records the order in which they ran.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/SequentialCallbacks.h"
#include "platform/core/Guard.h"
#include "platform/core/Services.h"

namespace zubrix {
namespace {

struct SequentialCallbacksTest : testing::Test {
    void TearDown() override { resetServices(); }
};

TEST_F(SequentialCallbacksTest, RunsOneAtATimeTheLatestFirstAndNeverRepeatsOneThatThrew) {
    std::vector<std::string> reports;
    addErrorReporter([&](const std::exception& error) { reports.emplace_back(error.what()); });
    SequentialCallbacks queue;
    std::string ran;
    queue.add([&] { ran += "a"; });
    queue.add([&] {
        ran += "b";
        // Waits behind nothing: it is the latest when the next one is taken.
        queue.add([&] { ran += "c"; });
    });
    queue.add([&] {
        ran += "!";
        throw std::runtime_error("broken");
    });
    // An empty callback is not queued: the size stays at 3.
    queue.add(nullptr);
    EXPECT_EQ(queue.size(), 3u);

    EXPECT_TRUE(queue.runNext());
    EXPECT_EQ(ran, "!");
    EXPECT_EQ(reports, std::vector<std::string>{"broken"});
    // The throw went to the reporter, not to this caller, and its callback is already gone. Next
    // come b, then c, which b has just added, then a.
    EXPECT_TRUE(queue.runNext());
    EXPECT_EQ(ran, "!b");
    EXPECT_TRUE(queue.runNext());
    EXPECT_TRUE(queue.runNext());
    EXPECT_EQ(ran, "!bca");
    EXPECT_FALSE(queue.runNext());
    EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace zubrix
