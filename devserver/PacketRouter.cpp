/*
 * Keeps a table from packet type to handler and turns an enciphered request into an enciphered
 * answer. The request is deciphered with the session's key and decoded, the handler of its type
 * makes a value, and that value goes back under the same key. An unreadable request, an unknown
 * type or a throwing handler ends in a bare error code and a trace line instead.
 */
#include "devserver/PacketRouter.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Packet.h"
#include "data/compati/VtvServletConstants.h"
#include "devserver/ServerCodes.h"
#include "devserver/Sessions.h"
#include "net/AESEncryptor.h"
#include "platform/core/Trace.h"

namespace zubrix::devserver {

void PacketRouter::add(std::int32_t type, Handler handler) {
    // A second handler for a type replaces the first, so a wrapper built around the result of
    // handlerOf can be added under the same type.
    handlers.insert_or_assign(type, std::move(handler));
}

PacketRouter::Handler PacketRouter::handlerOf(std::int32_t type) const {
    const auto found = handlers.find(type);
    return found == handlers.end() ? Handler() : found->second;
}

Bytes PacketRouter::answer(const Session& session, std::string_view encrypted) const {
    AESEncryptor cipher;
    cipher.setKeyBytes(session.key);
    Ref<Packet> packet;
    try {
        packet =
            CompatibleDataIO::read(cipher.decryptFromBase64(encrypted), WireSide::Server).recordOf<Packet>();
    } catch (const std::exception& error) {
        trace(fmt::format("devserver: a session request could not be read: {}", error.what()));
        return ServerCodes::error(VtvServletConstants::RESPONSE_INVALID_REQUEST);
    }
    const auto handler = handlers.find(packet->type);
    if (handler == handlers.end()) {
        trace(fmt::format("devserver: no handler for packet {}", packet->type));
        return ServerCodes::error(VtvServletConstants::RESPONSE_INVALID_REQUEST);
    }
    // The sequence byte goes in before the value, so that it is enciphered along with it.
    Bytes plain{static_cast<std::uint8_t>(packet->sequence)};
    try {
        CompatibleDataIO::write(plain, handler->second(session, *packet), -1, WireSide::Server);
    } catch (const std::exception& error) {
        trace(fmt::format("devserver: packet {} failed: {}", packet->type, error.what()));
        return ServerCodes::error(VtvServletConstants::RESPONSE_ERROR_OTHERS);
    }
    // The answer code stays outside the cipher, since it tells the client that the rest must be
    // deciphered.
    Bytes answer{static_cast<std::uint8_t>(VtvServletConstants::RESPONSE_ENCRYPTED_WITH_SEQUENCE)};
    const auto enciphered = cipher.encrypt(plain);
    answer.insert(answer.end(), enciphered.begin(), enciphered.end());
    return answer;
}

PacketHandler PacketRouter::handler() const {
    return [this](const Session& session, std::string_view encrypted) { return answer(session, encrypted); };
}

}  // namespace zubrix::devserver
