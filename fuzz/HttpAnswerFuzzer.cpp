// Any answer body, plain, compressed or damaged, announced or not, chunked or not, ends its transfer exactly
// once and never leaves more than its ceiling in memory. A well-formed answer arrives whole exactly when its
// decoded body fits the ceiling, whatever its compressed form weighs; it fails otherwise.
//
// The input is read as:
//   byte 0   form: bits 0-1 the coding (none, gzip, zlib, or the payload itself passed off as gzip),
//            bit 2 a Content-Length is announced, bit 3 the body is chunked when none is
//   byte 1   how many times the payload repeats in the decoded body, 1 to 256
//   byte 2   the ceiling, as a signed distance from the decoded body's length
//   rest     the payload
// A loopback server in a thread of this process serves each answer, then closes the connection.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include "platform/core/Trace.h"
#include "platform/runtime/Http.h"

namespace {

enum class Coding { None, Gzip, Zlib, Damaged };

// Deflates `plain` into a gzip or zlib stream.
std::string compress(const std::string& plain, Coding coding) {
    constexpr int GZIP_WINDOW = 15 + 16;
    constexpr int ZLIB_WINDOW = 15;
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, coding == Coding::Gzip ? GZIP_WINDOW : ZLIB_WINDOW, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        std::abort();
    std::string packed(deflateBound(&stream, plain.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) std::abort();
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

std::string chunked(std::string_view body) {
    // Uneven chunks, so that the decoder's pieces and the chunks' edges fall apart.
    constexpr std::size_t CHUNK = 1000;
    std::string out;
    for (std::size_t at = 0; at < body.size(); at += CHUNK) {
        const auto piece = body.substr(at, CHUNK);
        out += fmt::format("{:x}\r\n", piece.size());
        out += piece;
        out += "\r\n";
    }
    return out + "0\r\n\r\n";
}

// Answers every connection with the answer set last, then closes it.
class LoopbackServer {
public:
    LoopbackServer() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener, 16) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        port = ntohs(address.sin_port);
        std::thread([this] { serve(); }).detach();
    }

    void setAnswer(std::string answer) {
        const std::lock_guard lock(mutex);
        next = std::move(answer);
    }

    std::string url() const { return fmt::format("http://127.0.0.1:{}/answer", port); }

private:
    void serve() {
        for (;;) {
            const int connection = ::accept(listener, nullptr, nullptr);
            if (connection < 0) continue;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const auto got = ::recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            std::string answer;
            {
                const std::lock_guard lock(mutex);
                answer = next;
            }
            for (std::size_t sent = 0; sent < answer.size();) {
                const auto put = ::send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (put <= 0) break;
                sent += static_cast<std::size_t>(put);
            }
            ::shutdown(connection, SHUT_WR);
            // Drains what the client still says, so that closing sends no reset ahead of the answer.
            while (::recv(connection, buffer, sizeof buffer, 0) > 0) {
            }
            ::close(connection);
        }
    }

    int listener = -1;
    int port = 0;
    std::mutex mutex;
    std::string next;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zubrix;
    static LoopbackServer& server = [&]() -> LoopbackServer& {
        setTraceSink([](std::string_view) {});
        static LoopbackServer instance;
        return instance;
    }();
    if (size < 3) return 0;
    const auto coding = static_cast<Coding>(data[0] & 3);
    const bool announced = (data[0] & 4) != 0;
    const bool isChunked = !announced && (data[0] & 8) != 0;
    const std::size_t repeats = std::size_t{data[1]} + 1;
    const int distance = static_cast<std::int8_t>(data[2]);
    const std::string payload(reinterpret_cast<const char*>(data + 3), size - 3);

    std::string decoded;
    for (std::size_t i = 0; i < repeats; ++i) decoded += payload;
    std::string body = decoded;
    if (coding == Coding::Gzip || coding == Coding::Zlib) body = compress(decoded, coding);
    if (coding == Coding::Damaged) body = payload;
    const std::size_t ceiling = static_cast<std::size_t>(
        std::max<std::int64_t>(0, static_cast<std::int64_t>(decoded.size()) + distance));

    std::string answer = "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: application/octet-stream\r\n";
    if (coding == Coding::Gzip || coding == Coding::Damaged) answer += "Content-Encoding: gzip\r\n";
    if (coding == Coding::Zlib) answer += "Content-Encoding: deflate\r\n";
    if (announced) answer += fmt::format("Content-Length: {}\r\n", body.size());
    if (isChunked) answer += "Transfer-Encoding: chunked\r\n";
    answer += "\r\n";
    answer += isChunked ? chunked(body) : body;
    server.setAnswer(std::move(answer));

    HttpRequest request;
    request.url = server.url();
    request.maxAnswerBytes = ceiling;
    int completions = 0;
    std::optional<HttpResponse> response;
    Http::send(std::move(request), [&](const HttpResponse& r) {
        ++completions;
        response = r;
    });
    // Far longer than a loopback answer takes, and shorter than the idle time-out.
    for (int round = 0; !response && round < 1000; ++round) {
        Http::waitForActivity(10);
        Http::poll();
    }
    Http::poll();
    if (completions != 1) __builtin_trap();
    if (response->body.size() > ceiling) __builtin_trap();
    if (coding != Coding::Damaged) {
        const bool fits = decoded.size() <= ceiling;
        if (response->ok() != fits) __builtin_trap();
        if (fits && std::string_view(reinterpret_cast<const char*>(response->body.data()),
                                     response->body.size()) != decoded)
            __builtin_trap();
    }
    return 0;
}
