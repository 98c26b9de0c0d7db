#pragma once

#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

namespace zubrix {

// Work off the frame's thread, for jobs that need nothing but the data that they are handed, such as
// decoding a picture or writing a file. A caller that starts a job as soon as its data is in and takes the
// result a frame later finds it ready, and waits for it otherwise, so that the frame in which a result is
// used does not hang on the machine's speed.
//
// What a caller can count on:
// - One worker thread runs the jobs, one at a time, the most recently started first: the newest is the
//   one most likely to be waited for next.
// - A job's result, or what it threw, comes through its future, once: get() moves the result out, so that
//   nothing that the job made stays behind with the worker once the caller lets go of it. Whatever the job
//   captures, it holds until it is done.
// - resetServices() lets the job under way finish and drops the jobs not yet begun, whose futures then
//   throw std::future_error.
//
// A job makes or changes no service and touches no display object or GL state: those belong to the frame's
// thread.
class BackgroundWork {
public:
    // A job's result to come; shared, so that the copyable callbacks that wait for it can carry it.
    template <class Result> using Pending = std::shared_ptr<std::future<Result>>;

    template <class Job> static Pending<std::invoke_result_t<Job&>> run(Job job) {
        auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Job&>()>>(std::move(job));
        auto result = std::make_shared<std::future<std::invoke_result_t<Job&>>>(task->get_future());
        add([task] { (*task)(); });
        return result;
    }

private:
    static void add(std::function<void()> job);
};

}  // namespace zubrix
