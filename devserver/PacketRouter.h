#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

#include "data/compati/WireValue.h"
#include "devserver/ServletFrame.h"
#include "platform/core/Bytes.h"

namespace zubrix {
struct Packet;
}

namespace zubrix::devserver {

struct Session;

// The session requests: each arrives as an enciphered packet, is handed to the handler of its type, and is
// answered enciphered, after the answer code that says so, with the packet's sequence number first.
class PacketRouter {
public:
    // Answers one packet of the session with a value. May throw: the client then gets an internal error.
    using Handler = std::function<WireValue(const Session& session, const Packet& packet)>;

    void add(std::int32_t type, Handler handler);
    // The handler of a type, so that another may wrap it; empty when there is none.
    Handler handlerOf(std::int32_t type) const;

    // The answer to the "e" field of a session request. A request that cannot be deciphered or decoded, or
    // whose type has no handler, is refused as invalid.
    Bytes answer(const Session& session, std::string_view encrypted) const;
    // For ServletFrame::session. The router must outlive it.
    PacketHandler handler() const;

private:
    std::map<std::int32_t, Handler> handlers;
};

}  // namespace zubrix::devserver
