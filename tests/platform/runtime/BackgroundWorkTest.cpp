#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Services.h"
#include "platform/runtime/BackgroundWork.h"

namespace zubrix {
namespace {

// Holds the worker in its first job until released, so that the jobs after it wait in the queue.
struct HeldWorker {
    std::promise<void> started;
    std::promise<void> release;
    BackgroundWork::Pending<int> job;

    HeldWorker() {
        job = BackgroundWork::run([this, released = release.get_future().share()] {
            started.set_value();
            released.wait();
            return 0;
        });
        started.get_future().wait();
    }
};

struct BackgroundWorkTest : testing::Test {
    void TearDown() override { resetServices(); }
};

TEST_F(BackgroundWorkTest, JobsRunOffTheCallersThreadAndHandBackTheirResultOrTheirFailure) {
    const auto caller = std::this_thread::get_id();
    auto where = BackgroundWork::run([] { return std::this_thread::get_id(); });
    auto failing = BackgroundWork::run([]() -> int { throw std::runtime_error("damaged"); });
    EXPECT_NE(where->get(), caller);
    EXPECT_THROW(failing->get(), std::runtime_error);
}

// A picture that its caller has let go of is gone, whether or not the worker has let go of the job yet.
TEST_F(BackgroundWorkTest, ATakenResultIsHeldByNothingOnTheWorkersSide) {
    auto pending = BackgroundWork::run([] { return std::make_shared<int>(7); });
    auto result = pending->get();
    const std::weak_ptr<int> made = result;
    result.reset();
    EXPECT_TRUE(made.expired());
}

TEST_F(BackgroundWorkTest, TheNewestWaitingJobRunsFirst) {
    HeldWorker held;
    std::mutex mutex;
    std::vector<int> order;
    std::vector<BackgroundWork::Pending<void>> jobs;
    for (int job = 1; job <= 3; ++job)
        jobs.push_back(BackgroundWork::run([&, job] {
            const std::scoped_lock lock(mutex);
            order.push_back(job);
        }));
    held.release.set_value();
    for (const auto& job : jobs) job->wait();
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
}

TEST_F(BackgroundWorkTest, ResettingFinishesTheJobUnderWayAndDropsTheWaitingOnes) {
    HeldWorker held;
    auto waiting = BackgroundWork::run([] { return 2; });
    // The held job ends only once the waiting one has been given up, which the reset must do before it
    // waits for the worker.
    std::thread releaser([&] {
        waiting->wait();
        held.release.set_value();
    });
    resetServices();
    releaser.join();
    EXPECT_EQ(held.job->get(), 0);
    EXPECT_THROW(waiting->get(), std::future_error);
    EXPECT_EQ(BackgroundWork::run([] { return 3; })->get(), 3) << "a new worker after the reset";
}

}  // namespace
}  // namespace zubrix
