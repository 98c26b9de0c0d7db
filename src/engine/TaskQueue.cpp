#include "engine/TaskQueue.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/ImmediateTaskQueue.h"
#include "platform/core/Services.h"

namespace zubrix {

namespace {

// The process's immediate queue, made afresh after the services are reset.
struct ImmediateQueue {
    Ref<ImmediateTaskQueue> queue = make<ImmediateTaskQueue>();
};

}  // namespace

namespace detail {

// The queues that have started and not yet reached their count.
struct UnfinishedQueues {
    std::vector<Weak<TaskQueue>> queues;

    void add(const Weak<TaskQueue>& queue) {
        std::erase_if(queues, [](const Weak<TaskQueue>& held) { return held.expired(); });
        queues.push_back(queue);
    }

    ~UnfinishedQueues() {
        for (const auto& held : queues) {
            const auto queue = held.lock();
            if (!queue) continue;
            // Moved out first: what the functions hold may reach the queue again as it goes.
            const auto dropped = std::exchange(queue->progress, {});
        }
    }
};

}  // namespace detail

TaskQueue& TaskQueue::IMMEDIATE() {
    return *service<ImmediateQueue>().queue;
}

void TaskQueue::addTask(Callback task) {
    tasks.push_back(std::move(task));
    ++requested;
}

void TaskQueue::taskDone() {
    ++done;
    // A function may register another or finish a task itself; each report walks the list of its moment.
    const auto functions = progress;
    if (done == requested) progress.clear();
    report(functions);
}

void TaskQueue::startTask(Progress onProgress) {
    if (std::exchange(started, true)) return;
    if (onProgress) progress.push_back(std::move(onProgress));
    const auto toRun = tasks;
    for (const auto& task : toRun) call(task);
    tasks.clear();
    if (done < requested && !progress.empty())
        service<detail::UnfinishedQueues>().add(std::static_pointer_cast<TaskQueue>(weak_from_this().lock()));
}

void TaskQueue::registerOnProgress(Progress onProgress) {
    if (!onProgress) return;
    if (!started) {
        progress.push_back(std::move(onProgress));
        return;
    }
    if (requested == 0) {
        onProgress(1);
        return;
    }
    progress.push_back(onProgress);
    onProgress(getRatio());
}

double TaskQueue::getRatio() const {
    if (requested == 0) return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(done) / requested;
}

void TaskQueue::report(const std::vector<Progress>& functions) const {
    const double ratio = static_cast<double>(done) / requested;
    for (const auto& function : functions) function(ratio);
}

}  // namespace zubrix
