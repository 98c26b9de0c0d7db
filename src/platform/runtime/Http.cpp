/*
 * Runs HTTP transfers on libcurl's multi interface, without blocking the caller except in
 * waitForActivity(). send() sets up a Transfer and puts it in the shared HttpState; pump(), called
 * by poll() and waitForActivity(), moves bytes, follows redirects and sets aside what has ended or
 * gone idle. Completions run only in poll(), so even a transfer that cannot start reports there
 * and not inside send(). While a transfer is in progress libcurl holds pointers into its Transfer,
 * which must therefore stay at one address and come off the multi handle before it is destroyed.
 */
#include "platform/runtime/Http.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include <curl/curl.h>
#include <fmt/core.h>

#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/runtime/Clock.h"

namespace zubrix {
namespace {

constexpr long MAX_REDIRECTS = 10;
constexpr long FIRST_ERROR_STATUS = 400;
// Loopback never goes through a proxy, whatever the environment says.
constexpr const char* NO_PROXY = "127.0.0.0/8,localhost,::1";
constexpr const char* FORM_TYPE = "application/x-www-form-urlencoded";

bool isHttps(std::string_view url) {
    constexpr std::string_view SCHEME = "https:";
    if (url.size() < SCHEME.size()) return false;
    for (std::size_t i = 0; i < SCHEME.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != SCHEME[i]) return false;
    }
    return true;
}

// 300 and 304 are not followed: they end as ordinary answers and, being below 400, get no error
// from finish().
bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

struct Transfer {
    TransferId id{};
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    Http::Completion completion;
    HttpResponse response;
    char errorText[CURL_ERROR_SIZE] = {};
    // The bytes counted at the last pump that saw a change, and below it the Clock time of that
    // change; pump() measures idleness from them.
    std::uint64_t moved = 0;
    std::uint32_t lastActivity = 0;
    long redirects = 0;
    std::size_t maxAnswerBytes = 0;
    // What the headers of the answer being read say of its body.
    std::optional<std::uint64_t> announced;
    bool coded = false;
    // Why a callback stopped the transfer, which libcurl reports only as a failed write.
    bool tooLarge = false;
    std::exception_ptr thrown;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The easy handle goes first, as it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // The reasons noted by the callbacks come first, because after a refusal libcurl would name
    // only a failed write. Its detailed text is used next, and the general text for the code when
    // that one is empty.
    std::string whyFailed(CURLcode result) const {
        if (thrown) return fmt::format("The answer could not be taken: {}", describe(thrown));
        if (tooLarge) return fmt::format("The answer is larger than {} bytes", maxAnswerBytes);
        return *errorText ? errorText : curl_easy_strerror(result);
    }

    static std::string describe(const std::exception_ptr& thrown) {
        try {
            std::rethrow_exception(thrown);
        } catch (const std::exception& error) {
            return error.what();
        } catch (...) {
            return "an exception of unknown type";
        }
    }
};

// libcurl is C: no exception may unwind through it, or its state is left half-changed and no transfer moves
// again. What a callback throws fails that callback's transfer only.
template <class Result, class Body>
Result shielded(Transfer& transfer, Result refusal, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        transfer.thrown = std::current_exception();
        return refusal;
    }
}

// The value of the header `name`, which is in lower case, without the blanks around it; none for another
// line.
std::optional<std::string_view> headerValue(std::string_view line, std::string_view name) {
    // "Content-Length: 42" gives "42" for the name "content-length". A header that is there but
    // blank gives an empty view, which differs from none.
    if (line.size() <= name.size() || line[name.size()] != ':') return std::nullopt;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return std::nullopt;
    const auto value = line.substr(name.size() + 1);
    const auto first = value.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::string_view();
    return value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
}

// A length past what 64 bits hold counts as the largest; none for a text that is no length.
std::optional<std::uint64_t> lengthOf(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t length = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so the sum cannot wrap: after 1844674407370955161 a digit 5
        // still gives the largest value exactly, while a 6 would go past it and returns the
        // largest instead.
        if (length > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return std::numeric_limits<std::uint64_t>::max();
        length = length * 10 + digit;
    }
    return length;
}

bool isIdentity(std::string_view coding) {
    constexpr std::string_view IDENTITY = "identity";
    return coding.size() == IDENTITY.size() &&
           std::equal(coding.begin(), coding.end(), IDENTITY.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Refuses a plain answer whose announced length is over the ceiling once its headers are in, before any of
// its body. A compressed answer announces its compressed length, which says nothing of what it unfolds to:
// appendBody counts that.
std::size_t readHeader(char* data, std::size_t size, std::size_t count, void* opaque) noexcept {
    // libcurl calls this with one header line at a time; a return other than the line's length
    // ends the transfer.
    auto& transfer = *static_cast<Transfer*>(opaque);
    return shielded(transfer, std::size_t{0}, [&] {
        const std::size_t length = size * count;
        const std::string_view line(data, length);
        if (line.starts_with("HTTP/")) {
            // An interim answer, or one step of a redirect, has headers of its own.
            transfer.announced.reset();
            transfer.coded = false;
        } else if (const auto announced = headerValue(line, "content-length")) {
            transfer.announced = lengthOf(*announced);
        } else if (const auto coding = headerValue(line, "content-encoding")) {
            transfer.coded = !coding->empty() && !isIdentity(*coding);
        } else if (line == "\r\n" || line == "\n") {
            // The blank line ends the headers, so by now both fields are known, whichever order
            // they came in.
            if (!transfer.coded && transfer.announced && *transfer.announced > transfer.maxAnswerBytes) {
                transfer.tooLarge = true;
                return std::size_t{0};
            }
        }
        return length;
    });
}

// Counts the bytes after decoding, so that a small compressed answer cannot unfold past the ceiling.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* opaque) noexcept {
    auto& transfer = *static_cast<Transfer*>(opaque);
    return shielded(transfer, std::size_t{0}, [&] {
        auto& body = transfer.response.body;
        const std::size_t length = size * count;
        // The body never exceeds the ceiling, so the subtraction cannot wrap. With a ceiling of
        // 100 and 90 bytes held, 10 more fit and 11 are refused.
        if (length > transfer.maxAnswerBytes - body.size()) {
            transfer.tooLarge = true;
            // Swapping frees the memory at once; clear() would keep the capacity until the
            // transfer goes.
            Bytes().swap(body);
            return std::size_t{0};
        }
        body.insert(body.end(), data, data + length);
        return length;
    });
}

struct HttpState {
    CURLM* multi = nullptr;
    std::map<TransferId, std::unique_ptr<Transfer>> running;
    // Finished, in the order they finished, with their completions not yet run.
    std::map<TransferId, std::unique_ptr<Transfer>> finished;
    // Needed because the map sorts by id, not by time. An id may stay here after cancel() took its
    // transfer; poll() skips it.
    std::vector<TransferId> finishOrder;
    std::uint64_t lastId = 0;
    std::uint32_t idleTimeout = Http::DEFAULT_IDLE_TIMEOUT_MS;
    std::string caFile;

    HttpState() {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK || !(multi = curl_multi_init()))
            throw std::runtime_error("HTTP cannot be started");
    }
    HttpState(const HttpState&) = delete;
    HttpState& operator=(const HttpState&) = delete;
    ~HttpState() {
        // The easy handles come off the multi handle before they are freed, and both kinds go
        // before the global cleanup. Completions still waiting are dropped, not run.
        for (auto& [_, transfer] : running) curl_multi_remove_handle(multi, transfer->easy);
        running.clear();
        finished.clear();
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    // A status of 400 or above becomes an error only when no other is given, so a transport
    // failure keeps its own text. The status and body stay in the response either way.
    void finish(std::unique_ptr<Transfer> transfer, std::string error) {
        if (error.empty() && transfer->response.status >= FIRST_ERROR_STATUS)
            error = fmt::format("HTTP status {}", transfer->response.status);
        transfer->response.error = std::move(error);
        const TransferId id = transfer->id;
        finishOrder.push_back(id);
        finished.emplace(id, std::move(transfer));
    }

    // The id must be in `running`. The transfer is moved out before its entry is erased, which
    // keeps it alive while its handle is removed.
    void finishRunning(TransferId id, std::string error) {
        const auto found = running.find(id);
        auto transfer = std::move(found->second);
        running.erase(found);
        curl_multi_remove_handle(multi, transfer->easy);
        finish(std::move(transfer), std::move(error));
    }

    // Moves bytes and sets aside what has finished or gone idle.
    void pump() {
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            long status = 0;
            curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            transfer->response.status = static_cast<int>(status);
            // Copied here, because the message is no longer valid once its handle is taken off the
            // multi handle.
            const CURLcode result = message->data.result;
            std::string error;
            if (result != CURLE_OK) {
                error = transfer->whyFailed(result);
            } else if (isRedirect(status)) {
                error = redirect(*transfer, status);
                // The next step has been started: the transfer stays in `running` under the same
                // id and moves on at a later pump.
                if (error.empty()) continue;
            }
            finishRunning(transfer->id, std::move(error));
        }
        // Ages are unsigned differences, so they stay right if the counter wraps: from 4294967290
        // to 10 is 16 ms.
        const std::uint32_t now = Clock::millis();
        std::vector<TransferId> idle;
        for (auto& [id, transfer] : running) {
            // The body is counted after decoding and starts over at a redirect, so any change
            // counts as activity, not only a rise.
            const std::uint64_t moved = bytesMoved(transfer->easy) + transfer->response.body.size();
            if (moved != transfer->moved) {
                transfer->moved = moved;
                transfer->lastActivity = now;
            } else if (now - transfer->lastActivity >= idleTimeout) {
                // Only noted here, since finishRunning() erases from the map being walked.
                idle.push_back(id);
            }
        }
        for (const TransferId id : idle)
            finishRunning(id, fmt::format("No byte has moved for {} ms", idleTimeout));
    }

    // Starts the next step of a redirect, or says why not.
    std::string redirect(Transfer& transfer, long status) {
        const char* from = nullptr;
        const char* to = nullptr;
        curl_easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &from);
        curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &to);
        if (!to) return fmt::format("HTTP status {} without a location", status);
        const std::string next = to;
        // Ten steps are followed; the eleventh raises the count to 11 and is refused.
        if (++transfer.redirects > MAX_REDIRECTS) return "Too many redirects";
        if (from && isHttps(from) && !isHttps(next)) return "A redirect from HTTPS down to HTTP was refused";
        // A handle can be added again only after it is removed, and adding it is what starts the
        // next request.
        curl_multi_remove_handle(multi, transfer.easy);
        curl_easy_setopt(transfer.easy, CURLOPT_URL, next.c_str());
        // As browsers do: a form posted to a moved address is fetched there, except after 307 and 308.
        if (status != 307 && status != 308) curl_easy_setopt(transfer.easy, CURLOPT_HTTPGET, 1L);
        // The body and status of the redirect must not mix with the answer that follows, and
        // whyFailed() would prefer an old error text to the reason of a later failure.
        transfer.response = {};
        transfer.errorText[0] = 0;
        if (const CURLMcode added = curl_multi_add_handle(multi, transfer.easy); added != CURLM_OK)
            return curl_multi_strerror(added);
        return {};
    }

    // Uploaded bytes and headers, to which pump() adds the body, so that a long upload with no
    // answer yet is not taken for idle.
    static std::uint64_t bytesMoved(CURL* easy) {
        curl_off_t uploaded = 0;
        long headers = 0;
        curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &uploaded);
        curl_easy_getinfo(easy, CURLINFO_HEADER_SIZE, &headers);
        return static_cast<std::uint64_t>(uploaded) + static_cast<std::uint64_t>(headers);
    }
};

HttpState& state() {
    return service<HttpState>();
}

void configure(Transfer& transfer, const HttpRequest& request, const HttpState& http) {
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Redirects are followed in pump(), which sees every step and so can refuse one down from HTTPS.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Read when the transfer is set up: a later setCaFile() changes only the transfers sent after
    // it.
    if (!http.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, http.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_NOPROXY, NO_PROXY);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    if (!request.userAgent.empty()) curl_easy_setopt(easy, CURLOPT_USERAGENT, request.userAgent.c_str());

    transfer.headers = curl_slist_append(transfer.headers, "Cache-Control: no-cache");
    transfer.headers = curl_slist_append(transfer.headers, "Pragma: no-cache");
    if (request.method == HttpMethod::Post) {
        // The size comes first, because the next option copies that many bytes; without it the
        // copy would end at the first NUL in the body.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        // No waiting for a "100 Continue" that a server may never send.
        transfer.headers = curl_slist_append(transfer.headers, "Expect:");
        if (!request.contentType.empty())
            transfer.headers = curl_slist_append(
                transfer.headers, fmt::format("Content-Type: {}", request.contentType).c_str());
    }
    // libcurl does not copy this list, so the Transfer keeps it until the handle is freed.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
}

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

TransferId Http::send(HttpRequest request, Completion completion) {
    auto& http = state();
    auto transfer = std::make_unique<Transfer>();
    transfer->id = TransferId{++http.lastId};
    transfer->completion = std::move(completion);
    transfer->maxAnswerBytes = request.maxAnswerBytes;
    transfer->lastActivity = Clock::millis();
    const TransferId id = transfer->id;
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
        http.finish(std::move(transfer), "HTTP cannot start a transfer");
        return id;
    }
    configure(*transfer, request, http);
    if (const CURLMcode added = curl_multi_add_handle(http.multi, transfer->easy); added != CURLM_OK) {
        http.finish(std::move(transfer), curl_multi_strerror(added));
        return id;
    }
    http.running.emplace(id, std::move(transfer));
    return id;
}

// The completion is destroyed without being run. An unknown id does nothing, nor does a
// completion's own id, since poll() has already taken that transfer out.
void Http::cancel(TransferId id) {
    auto& http = state();
    if (const auto found = http.running.find(id); found != http.running.end()) {
        curl_multi_remove_handle(http.multi, found->second->easy);
        http.running.erase(found);
    }
    http.finished.erase(id);
}

HttpRequest Http::formPost(std::string url, const FormFields& fields) {
    HttpRequest request;
    request.url = std::move(url);
    request.method = HttpMethod::Post;
    request.contentType = FORM_TYPE;
    for (const auto& [name, value] : fields) {
        if (!request.body.empty()) request.body += '&';
        request.body += escape(name);
        request.body += '=';
        request.body += escape(value);
    }
    return request;
}

// Works on bytes: a space becomes "%20", and a two-byte UTF-8 letter becomes two escapes, such as
// "%C3%A9".
std::string Http::escape(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte)) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += HEX[byte >> 4];
            escaped += HEX[byte & 0xF];
        }
    }
    return escaped;
}

// Decodes once: "%2541" gives "%41", as what was decoded is not scanned again. A "+" stays a "+".
std::string Http::unescape(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "%" that two hex digits do not follow stands for itself.
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            plain += static_cast<char>(hexValue(text[i + 1]) << 4 | hexValue(text[i + 2]));
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

void Http::setIdleTimeout(std::uint32_t millis) {
    state().idleTimeout = millis;
}

void Http::setCaFile(std::string path) {
    state().caFile = std::move(path);
}

// Stays true for a finished transfer until poll() takes it out to run its completion.
bool Http::isBusy() {
    const auto& http = state();
    return !http.running.empty() || !http.finished.empty();
}

// True once something waits for poll(), which this does not call; false when nothing runs or the
// time is up. The limit is real time, while idleness in pump() goes by the Clock. With 0 it pumps
// once and returns.
bool Http::waitForActivity(int realMillis) {
    auto& http = state();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMillis);
    for (;;) {
        http.pump();
        if (!http.finished.empty() || http.running.empty()) return !http.finished.empty();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        curl_multi_poll(http.multi, nullptr, 0, static_cast<int>(left.count()), nullptr);
    }
}

void Http::poll() {
    auto& http = state();
    // Ids that finish while the completions below run, such as that of a send() that fails at
    // once, go to the emptied finishOrder and wait for the next poll().
    http.pump();
    // A completion may send, cancel, or reset the services; each is looked up again before it runs.
    for (const TransferId id : std::exchange(http.finishOrder, {})) {
        auto& current = state();
        const auto found = current.finished.find(id);
        if (found == current.finished.end()) continue;
        // Taken out of the map before the completion runs, so that a cancel() inside it cannot
        // destroy the transfer in use.
        const std::unique_ptr<Transfer> transfer = std::move(found->second);
        current.finished.erase(found);
        guarded([&] { call(transfer->completion, transfer->response); });
    }
}

}  // namespace zubrix
