/*
 * Builds servlets as lambdas that hold references to the state or the sessions, so both must
 * outlive them. For a session request, control goes from find() through answerOrClaim() to the
 * handler, which runs only for a packet that this copy has claimed; storeAnswer() or abandon()
 * then ends the claim.
 */
#include "devserver/ServletFrame.h"

#include <charconv>
#include <utility>

#include "data/compati/VtvServletConstants.h"
#include "devserver/PlayLogs.h"
#include "devserver/ServerCodes.h"
#include "devserver/Sessions.h"
#include "devserver/State.h"

namespace zubrix::devserver {

Servlet ServletFrame::report() {
    return [](const ServletRequest&) { return Bytes(); };
}

Servlet ServletFrame::replay(State& state) {
    return [&state](const ServletRequest& request) {
        const auto text = request.field("v");
        std::int64_t playId = 0;
        Bytes answer{static_cast<std::uint8_t>(VtvServletConstants::RESPONSE_PLAIN)};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), playId);
        // The whole field must be a number: "12a" stops short of its end and an empty field is an
        // error, so both get the bare answer code.
        if (error != std::errc() || end != text.data() + text.size()) return answer;
        const auto replay = PlayLogs(state).replay(playId);
        answer.insert(answer.end(), replay.begin(), replay.end());
        return answer;
    };
}

Servlet ServletFrame::session(Sessions& sessions, PacketHandler handler) {
    return [&sessions, handler = std::move(handler)](const ServletRequest& request) {
        const auto session = sessions.find(request.field("s"));
        if (!session) return ServerCodes::error(VtvServletConstants::RESPONSE_SESSION_CLOSED);
        if (!request.has("e")) return ServerCodes::error(VtvServletConstants::RESPONSE_INVALID_REQUEST);
        const auto encrypted = request.field("e");
        auto digest = Sessions::digestOf(encrypted);
        if (auto stored = sessions.answerOrClaim(session->id, digest)) {
            request.repeated = true;
            return *stored;
        }
        Bytes answer;
        try {
            answer = handler(*session, encrypted);
        } catch (...) {
            // Without this, copies of the packet that wait in answerOrClaim() would sleep on until
            // release(). It runs before the rethrow, so one of them can take over.
            sessions.abandon(session->id, digest);
            throw;
        }
        sessions.storeAnswer(session->id, std::move(digest), answer);
        return answer;
    };
}

}  // namespace zubrix::devserver
