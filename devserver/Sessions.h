#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Bytes.h"

namespace zubrix::devserver {

struct Session {
    std::string id;
    // The session key, held in memory only.
    Bytes key;
    std::string uiid;
    // The language that the entrance named, in which the session's texts are given.
    std::string language;
};

class State;

// The sessions that entrance logins open, and the answers given on each. Kept in a state, a session
// outlives a restart of the server, as a real server's would; the answers given last only while it runs.
// Safe to use from any thread.
class Sessions {
public:
    // From here on each session opened is saved there, and one unknown here is looked up there.
    void keepIn(State& state);

    // Names a request by its body: the encrypted packet, which a resend repeats byte for byte.
    static std::string digestOf(std::string_view body);

    Session open(std::string uiid, std::string language = "en");
    std::optional<Session> find(std::string_view id);

    // The answer stored for a request of the session, named by a digest of its body. A client resends a
    // request with the same body, so a resend finds the first answer and is not handled, nor charged, twice.
    // A resend may come while its first copy is still being handled (a slow answer, a client whose clock
    // ran on): it waits for that answer. Nothing means that this copy is the first: the caller handles it
    // and then stores its answer or abandons it. Finding an answer counts as a repeat. Throws once the
    // sessions are released.
    std::optional<Bytes> answerOrClaim(std::string_view sessionId, std::string_view digest);
    bool hasAnswer(std::string_view sessionId, std::string_view digest);
    void storeAnswer(std::string_view sessionId, std::string digest, Bytes answer);
    // The claimed request was not answered; a copy that waits for it is handled in its place.
    void abandon(std::string_view sessionId, std::string_view digest);
    // Waits until the request has been repeated, for at most `limit` or until release().
    bool waitForRepeat(std::string_view sessionId, std::string_view digest, std::chrono::milliseconds limit);
    // Ends every wait, now and later.
    void release();

private:
    struct Stored {
        Bytes answer;
        int repeats = 0;
    };
    struct Entry {
        Session session;
        std::map<std::string, Stored, std::less<>> answers;
        std::deque<std::string> order;
        // The requests being handled now.
        std::set<std::string, std::less<>> claimed;
    };

    std::mutex mutex;
    State* store = nullptr;
    // Notified whenever an answer is stored, abandoned or repeated.
    std::condition_variable changed;
    std::map<std::string, Entry, std::less<>> sessions;
    bool released = false;
};

}  // namespace zubrix::devserver
