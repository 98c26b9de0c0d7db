/*
 * Keeps the open sessions in memory, with the latest answers of each, and lets threads wait for
 * one another over them. A request is claimed by answerOrClaim(), handled with the mutex free, and
 * closed by storeAnswer() or abandon(), which wake the waiting copies. With a state set, the mutex
 * here is held while the state is called, so code in the state must not call back into this class.
 */
#include "devserver/Sessions.h"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

constexpr std::size_t KEY_BYTES = 16;
// Written as two hex digits a byte, this gives an identifier of 32 characters.
constexpr std::size_t ID_BYTES = 16;
// Sequence numbers wrap at 256, so no client resends anything older.
constexpr std::size_t STORED_ANSWERS = 256;

Bytes randomBytes(std::size_t count) {
    Bytes bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) throw std::runtime_error("no random bytes");
    return bytes;
}

}  // namespace

// The result is the 32 raw bytes of the SHA-256, not hex. It may contain zero bytes, hence the
// explicit length.
std::string Sessions::digestOf(std::string_view body) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(body.data()), body.size(), digest);
    return {reinterpret_cast<const char*>(digest), sizeof digest};
}

void Sessions::keepIn(State& state) {
    std::lock_guard lock(mutex);
    store = &state;
}

Session Sessions::open(std::string uiid, std::string language) {
    Session session;
    for (const auto byte : randomBytes(ID_BYTES)) session.id += fmt::format("{:02x}", byte);
    session.key = randomBytes(KEY_BYTES);
    session.uiid = std::move(uiid);
    session.language = std::move(language);
    std::lock_guard lock(mutex);
    sessions[session.id].session = session;
    if (store) store->saveSession({session.id, session.key, session.uiid, session.language});
    return session;
}

// Memory comes first; a session found only in the store is copied into the map with no answers.
// That must happen before answerOrClaim(), which claims nothing for a session missing from the
// map.
std::optional<Session> Sessions::find(std::string_view id) {
    std::lock_guard lock(mutex);
    if (const auto it = sessions.find(id); it != sessions.end()) return it->second.session;
    const auto kept = store ? store->session(id) : std::nullopt;
    if (!kept) return std::nullopt;
    auto& entry = sessions[kept->id];
    entry.session = {kept->id, kept->key, kept->uiid, kept->language};
    return entry.session;
}

std::optional<Bytes> Sessions::answerOrClaim(std::string_view sessionId, std::string_view digest) {
    std::unique_lock lock(mutex);
    for (;;) {
        if (released) throw std::runtime_error("the server is stopping");
        const auto session = sessions.find(sessionId);
        if (session == sessions.end()) return std::nullopt;
        auto& entry = session->second;
        if (const auto stored = entry.answers.find(digest); stored != entry.answers.end()) {
            ++stored->second.repeats;
            changed.notify_all();
            return stored->second.answer;
        }
        // A successful insertion makes this caller the one that handles the request. Otherwise
        // another copy holds the claim, and after the wait everything is looked up afresh, since
        // the answer may be there or the claim given up.
        if (entry.claimed.emplace(digest).second) return std::nullopt;
        changed.wait(lock);
    }
}

bool Sessions::hasAnswer(std::string_view sessionId, std::string_view digest) {
    std::lock_guard lock(mutex);
    const auto session = sessions.find(sessionId);
    return session != sessions.end() && session->second.answers.find(digest) != session->second.answers.end();
}

void Sessions::storeAnswer(std::string_view sessionId, std::string digest, Bytes answer) {
    std::lock_guard lock(mutex);
    const auto session = sessions.find(sessionId);
    if (session == sessions.end()) return;
    auto& entry = session->second;
    if (const auto claim = entry.claimed.find(digest); claim != entry.claimed.end())
        entry.claimed.erase(claim);
    // A digest enters the order only when it is new, so the queue and the map stay equally long.
    // Storing a 257th answer drops the first.
    if (entry.answers.insert_or_assign(digest, Stored{std::move(answer), 0}).second)
        entry.order.push_back(digest);
    if (entry.order.size() > STORED_ANSWERS) {
        entry.answers.erase(entry.order.front());
        entry.order.pop_front();
    }
    changed.notify_all();
}

void Sessions::abandon(std::string_view sessionId, std::string_view digest) {
    std::lock_guard lock(mutex);
    const auto session = sessions.find(sessionId);
    if (session == sessions.end()) return;
    if (const auto claim = session->second.claimed.find(digest); claim != session->second.claimed.end())
        session->second.claimed.erase(claim);
    changed.notify_all();
}

// False means that the limit passed. True also comes at once when the session or the answer is
// absent, so the answer must be stored before the call for the wait to mean anything.
bool Sessions::waitForRepeat(std::string_view sessionId, std::string_view digest,
                             std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, limit, [&] {
        if (released) return true;
        const auto session = sessions.find(sessionId);
        if (session == sessions.end()) return true;
        const auto stored = session->second.answers.find(digest);
        return stored == session->second.answers.end() || stored->second.repeats > 0;
    });
}

void Sessions::release() {
    std::lock_guard lock(mutex);
    released = true;
    changed.notify_all();
}

}  // namespace zubrix::devserver
