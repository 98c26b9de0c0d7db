#pragma once

#include "engine/TaskQueue.h"

namespace zubrix {

// Runs each task as it is added, and counts nothing: for work that needs a queue but no waiting.
class ImmediateTaskQueue : public TaskQueue {
public:
    void addTask(Callback task) override;
};

}  // namespace zubrix
