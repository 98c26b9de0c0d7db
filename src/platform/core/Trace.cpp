#include "platform/core/Trace.h"

#include <cstdio>
#include <thread>

#include "platform/core/Services.h"

namespace zubrix {
namespace {

struct Tracing {
    std::function<void(std::string_view)> sink;
};

// The sink, like every service, belongs to the thread that the process starts on, which runs the app.
const std::thread::id appThread = std::this_thread::get_id();

void toStandardError(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace

void trace(std::string_view line) {
    // Another thread, such as an in-process server's, must not look up or make a service, nor call a sink
    // that the app's thread may be reading or replacing at the same time.
    if (std::this_thread::get_id() != appThread) return toStandardError(line);
    if (const auto& sink = service<Tracing>().sink)
        sink(line);
    else
        toStandardError(line);
}

void setTraceSink(std::function<void(std::string_view)> sink) {
    service<Tracing>().sink = std::move(sink);
}

}  // namespace zubrix
