/*
 * Runs the task before addTask() returns, after marking the queue started.
 */
#include "engine/ImmediateTaskQueue.h"

namespace zubrix {

void ImmediateTaskQueue::addTask(Callback task) {
    started = true;
    call(task);
}

}  // namespace zubrix
