#include "platform/core/Trace.h"

#include <cstdio>

#include "platform/core/Services.h"

namespace zubrix {
namespace {

struct Tracing {
    std::function<void(std::string_view)> sink;
};

}  // namespace

void trace(std::string_view line) {
    if (const auto& sink = service<Tracing>().sink)
        sink(line);
    else
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void setTraceSink(std::function<void(std::string_view)> sink) {
    service<Tracing>().sink = std::move(sink);
}

}  // namespace zubrix
