#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "devserver/Script.h"
#include "support/Harness.h"

namespace zubrix {

// Stops the server's clock but for the app's frames, so that the server's time-outs fall where the client's
// do however slowly the machine runs. Call it again for each new harness on the same server.
inline void keepServerInStep(Harness& app, devserver::Script& script) {
    script.holdClock();
    // Whole milliseconds for the server, the fractions carried over.
    auto elapsed = std::make_shared<double>(0);
    app.setTimeFollower([&script, elapsed](double millis) {
        const auto before = static_cast<std::int64_t>(*elapsed);
        *elapsed += millis;
        script.advanceClock(std::chrono::milliseconds(static_cast<std::int64_t>(*elapsed) - before));
    });
}

}  // namespace zubrix
