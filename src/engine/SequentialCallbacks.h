#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Callback.h"

namespace zubrix {

// Work deferred to later frames, one piece a frame, the most recently added first. Loaders hand their
// completions here so that none runs inside the event that finished it, and so that a burst of finished
// loads is spread over several frames.
//
// The engine's frame handler calls runNext() once a frame; everybody else reaches the process's queue through
// service<SequentialCallbacks>(). A callback is removed before it runs, so one that throws is not run again.
class SequentialCallbacks {
public:
    void add(Callback callback);
    // Runs the most recently added callback, through guarded(). Returns whether there was one.
    bool runNext();

    std::size_t size() const { return callbacks.size(); }
    bool empty() const { return callbacks.empty(); }

private:
    std::vector<Callback> callbacks;
};

}  // namespace zubrix
