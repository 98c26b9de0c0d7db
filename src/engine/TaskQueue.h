#pragma once

#include <functional>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Object.h"

namespace zubrix {

// A counted list of asynchronous tasks; its ratio of tasks done to tasks requested reports a set-up, and 1
// means ready. The scenes are written around its counting rules, which a caller can rely on:
// - Progress is reported only from taskDone(), with the ratio at that moment.
// - A queue started without any task never calls the function given to startTask(); set-ups whose tasks
//   may all end inside the start therefore add a last task that calls taskDone() at once.
// - A task added after the start is counted but never run.
// - Functions registered before the start hear of progress before the start's own; later ones after it.
// - Once the ratio reaches 1 the functions are dropped; a taskDone() beyond the count reports ratios above
//   1, only to functions registered since.
// - A task that throws ends the start there: the exception goes to the caller, later tasks do not run.
// - A queue's functions often hold the queue's owner, which holds the queue, until the ratio reaches 1. At
//   the services' reset the functions of every queue still running are dropped, so that such a ring cut
//   short by the end of the process is freed.
namespace detail {
struct UnfinishedQueues;
}

class TaskQueue : public Object {
public:
    using Progress = std::function<void(double ratio)>;

    // The queue that runs each task the moment it is added.
    static TaskQueue& IMMEDIATE();

    virtual void addTask(Callback task);
    void taskDone();
    // taskDone(), bound to this queue: it does nothing once the queue is disposed or gone, and ignores
    // whatever it is called with, so that it can be handed over as a completion.
    template <class... Args> std::function<void(Args...)> doneCallback() {
        return whileAlive([this](Args...) { taskDone(); });
    }

    // Runs once; a second call does nothing, and its function is never called.
    void startTask(Progress onProgress = {});
    void registerOnProgress(Progress onProgress);

    bool isStarted() const { return started; }
    int numRequested() const { return requested; }
    int numDone() const { return done; }
    // Not a number while no task was added.
    double getRatio() const;

protected:
    bool started = false;

private:
    friend struct detail::UnfinishedQueues;

    void report(const std::vector<Progress>& functions) const;

    std::vector<Callback> tasks;
    std::vector<Progress> progress;
    int requested = 0;
    int done = 0;
};

}  // namespace zubrix
