#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Bytes.h"

namespace zubrix {

enum class HttpMethod { Get, Post };

struct HttpRequest {
    // What an answer of the app's own server may hold when its sender names no ceiling of its own.
    static constexpr std::size_t DEFAULT_MAX_ANSWER_BYTES = std::size_t{8} << 20;

    std::string url;
    HttpMethod method = HttpMethod::Get;
    std::string body;
    std::string contentType;
    std::string userAgent;
    // The most that the answer's body may hold once decoded. A plain answer that announces more is refused
    // before its body, and one that brings more, or a compressed one that unfolds to more, is cut the moment
    // it passes; either fails with an I/O error.
    std::size_t maxAnswerBytes = DEFAULT_MAX_ANSWER_BYTES;
};

struct HttpResponse {
    // 0 when no answer came.
    int status = 0;
    Bytes body;
    // Why it is an I/O error: no connection, a bad certificate, the idle time-out, an answer cut short or
    // larger than its ceiling, or an error status. Empty on success.
    std::string error;

    bool ok() const { return error.empty(); }
};

// Names one transfer. The default value names none.
enum class TransferId : std::uint64_t {};

using FormFields = std::vector<std::pair<std::string, std::string>>;

// HTTP and HTTPS, several transfers at once. Certificates are verified, answers are never cached, redirects
// are followed (never from HTTPS down to HTTP), and loopback never goes through a proxy.
class Http {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    static constexpr std::uint32_t DEFAULT_IDLE_TIMEOUT_MS = 15000;

    // The completion, which may be empty, runs exactly once, in a later frame, unless cancelled.
    static TransferId send(HttpRequest request, Completion completion);
    // Does nothing for a transfer that has been answered.
    static void cancel(TransferId id);

    // A POST of the fields, in their order, as "application/x-www-form-urlencoded".
    static HttpRequest formPost(std::string url, const FormFields& fields);
    // Percent-encodes all but letters, digits and "-._~".
    static std::string escape(std::string_view text);
    static std::string unescape(std::string_view text);

    // A transfer fails once no byte has moved for this long on the Clock.
    static void setIdleTimeout(std::uint32_t millis);
    // Trusts the certificates of this file in place of the system's.
    static void setCaFile(std::string path);

    // Whether any transfer still awaits its completion.
    static bool isBusy();
    // Moves bytes until a transfer has finished or this much real time has passed. Runs no completion.
    // Returns whether one is due.
    static bool waitForActivity(int realMillis);
    // Moves bytes and runs the completions that are due. The frame loop calls it.
    static void poll();
};

}  // namespace zubrix
