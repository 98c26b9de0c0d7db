#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Bytes.h"

namespace zubrix::devserver {

// What a test makes the server do to the next requests of one servlet.
struct Fault {
    enum class Answer {
        // Sent as made.
        Normal,
        // The request is handled (and charged), but the connection closes before the answer's body.
        Drop,
        // The answer of a session request is held until the client resends the request; both then get it.
        Double,
        // The answer is cut in the middle of its value.
        Malformed,
        // `body` is sent in place of the answer, whatever it holds.
        Replace,
        // The request is handled, and its answer is a stream of zeros that ends only when the client hangs up
        // or FLOOD_BYTES have gone.
        Flood,
    };

    static constexpr std::uint64_t FLOOD_BYTES = std::uint64_t{2} << 30;

    // "main", "entrance", ... or empty for whichever servlet comes next.
    std::string servlet;
    // How many requests this applies to.
    int times = 1;
    // Waited before handling the request.
    std::uint32_t delayMs = 0;
    Answer answer = Answer::Normal;
    Bytes body;
    // A server error code (negative) sent in place of handling the request; -8 carries `message`.
    std::optional<int> errorCode;
    std::string message;
    // An HTTP status other than 200, sent with an empty body in place of handling the request.
    std::optional<int> httpStatus;
    // The entrance login answers with a redirect to this host, naming `otherCountryHost` when not empty.
    std::string redirectHost;
    std::string otherCountryHost;
};

}  // namespace zubrix::devserver
