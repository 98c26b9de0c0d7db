#include <cmath>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/TaskQueue.h"
#include "platform/core/Services.h"

namespace zubrix {
namespace {

using Ratios = std::vector<double>;

TEST(TaskQueue, ReportsTheRatioOfTasksDoneFromTaskDoneOnly) {
    // Three tasks, the first ending later: 1/3 and 2/3 inside the start, 1 when the first ends.
    const auto queue = make<TaskQueue>();
    Callback first;
    queue->addTask([&] { first = queue->doneCallback<>(); });
    queue->addTask(queue->doneCallback<>());
    queue->addTask([&] { queue->taskDone(); });
    Ratios heard;
    queue->startTask([&](double ratio) { heard.push_back(ratio); });
    EXPECT_EQ(heard, (Ratios{1.0 / 3, 2.0 / 3}));
    first();
    EXPECT_EQ(heard, (Ratios{1.0 / 3, 2.0 / 3, 1}));

    // Complete: the functions are dropped; a registration after the start hears the ratio at once, and a
    // taskDone beyond the count only reaches it.
    Ratios late;
    queue->registerOnProgress([&](double ratio) { late.push_back(ratio); });
    queue->taskDone();
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(late, (Ratios{1, 4.0 / 3}));
}

TEST(TaskQueue, KeepsTheCountingRulesThatTheScenesRelyOn) {
    // Started without a task: the start's function never hears; a later registration hears 1 at once.
    const auto empty = make<TaskQueue>();
    Ratios heard;
    empty->startTask([&](double ratio) { heard.push_back(ratio); });
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(std::isnan(empty->getRatio()));
    empty->registerOnProgress([&](double ratio) { heard.push_back(ratio); });
    EXPECT_EQ(heard, Ratios{1});

    // Functions registered before the start hear first; a second start is ignored, function and all.
    const auto queue = make<TaskQueue>();
    std::vector<const char*> order;
    queue->addTask(queue->doneCallback<>());
    queue->registerOnProgress([&](double) { order.push_back("registered"); });
    queue->startTask([&](double) { order.push_back("start"); });
    queue->startTask([&](double) { order.push_back("second start"); });
    EXPECT_EQ(order, (std::vector<const char*>{"registered", "start"}));

    // A task added after the start is counted and never run.
    const auto later = make<TaskQueue>();
    later->addTask([] {});
    later->startTask();
    bool ran = false;
    later->addTask([&] { ran = true; });
    later->taskDone();
    EXPECT_FALSE(ran);
    EXPECT_EQ(later->getRatio(), 0.5);
}

TEST(TaskQueue, StopsItsStartAtATaskThatThrows) {
    const auto queue = make<TaskQueue>();
    bool ranAfter = false;
    queue->addTask([] { throw std::runtime_error("broken task"); });
    queue->addTask([&] { ranAfter = true; });
    EXPECT_THROW(queue->startTask(), std::runtime_error);
    EXPECT_FALSE(ranAfter);
    EXPECT_TRUE(queue->isStarted());

    // A completion handed out does nothing once its queue is gone.
    auto done = queue->doneCallback<int>();
    queue->dispose();
    done(7);
    EXPECT_EQ(queue->numDone(), 0);

    // The immediate queue runs a task as it comes and counts nothing.
    bool ran = false;
    TaskQueue::IMMEDIATE().addTask([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(TaskQueue::IMMEDIATE().isStarted());
    EXPECT_EQ(TaskQueue::IMMEDIATE().numRequested(), 0);
    resetServices();
}

// An owner that holds its queue while the queue's function holds the owner: a ring that only the count's end
// breaks. One cut short by the end of the process goes at the services' reset; a finished one is untouched.
TEST(TaskQueue, FreesARingOfOwnerAndQueueThatTheEndOfTheProcessCutsShort) {
    struct Owner : Object {
        Ref<TaskQueue> queue = make<TaskQueue>();
    };
    const auto ring = [](bool finish) {
        auto owner = make<Owner>();
        owner->queue->addTask([] {});
        owner->queue->startTask([owner](double) {});
        if (finish) owner->queue->taskDone();
        return Weak<Owner>(owner);
    };
    const auto cutShort = ring(false);
    const auto finished = ring(true);
    EXPECT_FALSE(cutShort.expired());
    EXPECT_TRUE(finished.expired());
    resetServices();
    EXPECT_TRUE(cutShort.expired());
}

}  // namespace
}  // namespace zubrix
