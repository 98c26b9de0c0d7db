/*
 * Relays TCP connections from one listening socket to one of two local servers, chosen by the
 * first byte that a client sends. Calls go in the order listen(), start(), stop(): listen() makes
 * the socket and the stop event, start() runs the acceptor on them, and stop() joins the threads
 * before it closes either. The acceptor gives each connection it admits a relay thread, which
 * lists its id in finishedRelays when it ends so that the acceptor can join it. The mutex guards
 * the relay map, that list and the next id.
 */
#include "devserver/PortSplitter.h"

#include <array>
#include <cerrno>
#include <system_error>
#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zubrix::devserver {
namespace {

// The first byte of every TLS connection: a handshake record.
constexpr std::uint8_t TLS_HANDSHAKE = 0x16;
// A client that connects and sends nothing is let go after this long.
constexpr int FIRST_BYTE_TIMEOUT_MS = 30000;
constexpr int BACKLOG = 64;
constexpr std::size_t RELAY_BUFFER = 16384;
// Connections beyond this many at once are closed on arrival, so that a runaway client cannot exhaust the
// machine's threads.
constexpr std::size_t MAX_RELAYS = 256;

std::system_error lastError(const char* what) {
    return {errno, std::generic_category(), what};
}

// The host has to be dotted IPv4 text, as inet_pton resolves no names. Port and address are stored
// in network byte order.
sockaddr_in socketAddress(const std::string& host, std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    return address;
}

// send may take only part of the data: if it takes 10000 of 16384 bytes, the loop goes on with the
// other 6384. MSG_NOSIGNAL turns a write to a closed peer into an error return, where SIGPIPE
// would end the process.
bool sendAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const auto sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

}  // namespace

PortSplitter::PortSplitter(std::string host) : host(std::move(host)) {}

// A std::thread destroyed while still joinable terminates the program, so the threads have to be
// joined here.
PortSplitter::~PortSplitter() {
    stop();
}

std::uint16_t PortSplitter::listen(const ListenAddress& address) {
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) throw lastError("socket");
    // Lets a restarted server take its port back from connections still in TIME_WAIT. On Linux it does not
    // let two servers listen on one port.
    const int on = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    auto bound = socketAddress(address.host, address.port);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&bound), sizeof bound) != 0)
        throw lastError(("bind " + address.text()).c_str());
    if (::listen(listener, BACKLOG) != 0) throw lastError("listen");
    // With port 0 the system picks the port during bind, so the real number has to be read back
    // from the socket.
    socklen_t length = sizeof bound;
    getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &length);
    stopEvent = eventfd(0, EFD_CLOEXEC);
    if (stopEvent < 0) throw lastError("eventfd");
    return ntohs(bound.sin_port);
}

// The ports are set before the thread exists, so the acceptor and the relays can read them without
// a lock.
void PortSplitter::start(std::uint16_t plain, std::uint16_t tls) {
    plainPort = plain;
    tlsPort = tls;
    acceptor = std::thread([this] { acceptLoop(); });
}

void PortSplitter::stop() {
    if (stopEvent >= 0) {
        const std::uint64_t one = 1;
        // An eventfd takes writes of exactly eight bytes. No thread reads the value back, so the
        // event stays readable for every poll.
        [[maybe_unused]] const auto written = ::write(stopEvent, &one, sizeof one);
    }
    if (acceptor.joinable()) acceptor.join();
    // The acceptor starts no relay any more; each one left ends on the stop event.
    std::map<std::uint64_t, std::thread> left;
    {
        const std::scoped_lock lock(mutex);
        // The threads are taken out under the lock but joined without it, since a relay that is
        // ending needs the mutex to list its id.
        left.swap(relays);
        finishedRelays.clear();
    }
    for (auto& [id, thread] : left) thread.join();
    // The descriptors are closed only after the joins, because the threads poll them until they
    // end. The exchange to -1 makes a second stop() skip them.
    if (listener >= 0) ::close(std::exchange(listener, -1));
    if (stopEvent >= 0) ::close(std::exchange(stopEvent, -1));
}

void PortSplitter::acceptLoop() {
    for (;;) {
        std::array<pollfd, 2> fds{{{listener, POLLIN, 0}, {stopEvent, POLLIN, 0}}};
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) return;
        // The stop event is looked at before the listener, so a waiting client cannot delay the
        // stop. After EINTR both revents are still 0 and the loop polls again.
        if (fds[1].revents != 0) return;
        if ((fds[0].revents & POLLIN) == 0) continue;
        const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // Ended relays leave the map first, so they do not count towards MAX_RELAYS when the new
        // one is admitted.
        joinFinishedRelays();
        startRelay(client);
    }
}

void PortSplitter::startRelay(int client) {
    const std::scoped_lock lock(mutex);
    if (relays.size() >= MAX_RELAYS) {
        ::close(client);
        return;
    }
    const auto id = nextRelay;
    try {
        // The mutex is held until the map has the thread. Even a relay that ends at once must wait
        // to list its id, so a listed id has its entry in the map.
        relays.emplace(id, std::thread([this, client, id] {
                           relay(client);
                           ::close(client);
                           // A thread cannot join itself, so it leaves its id for the acceptor as
                           // its last act.
                           const std::scoped_lock finished(mutex);
                           finishedRelays.push_back(id);
                       }));
        ++nextRelay;
    } catch (const std::system_error&) {
        // The machine has no thread to spare: this connection is refused, the server goes on.
        ::close(client);
    }
}

void PortSplitter::joinFinishedRelays() {
    std::vector<std::thread> ended;
    {
        const std::scoped_lock lock(mutex);
        for (const auto id : finishedRelays) {
            const auto found = relays.find(id);
            ended.push_back(std::move(found->second));
            relays.erase(found);
        }
        finishedRelays.clear();
    }
    // These threads have already listed their ids and have next to nothing left to do, so the
    // acceptor waits only briefly.
    for (auto& thread : ended) thread.join();
}

// Returns a connected socket that the caller must close, or -1 on failure.
int PortSplitter::connectTo(std::uint16_t port) const {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    auto address = socketAddress(host, port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    const int on = 1;
    // Without this, small pieces of a relayed stream could be held back until earlier ones are
    // acknowledged.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

void PortSplitter::relay(int client) {
    std::array<pollfd, 2> first{{{client, POLLIN, 0}, {stopEvent, POLLIN, 0}}};
    if (::poll(first.data(), first.size(), FIRST_BYTE_TIMEOUT_MS) <= 0 || first[1].revents != 0) return;
    std::uint8_t kind = 0;
    // MSG_PEEK leaves the byte in the socket, so the chosen server still receives the stream from
    // its start.
    if (::recv(client, &kind, 1, MSG_PEEK) != 1) return;
    const int server = connectTo(kind == TLS_HANDSHAKE ? tlsPort : plainPort);
    if (server < 0) return;

    // Each direction is copied until its sender half-closes; the relay ends when both have, on an error,
    // or when the splitter stops.
    std::array<int, 2> from{client, server};
    std::array<bool, 2> open{true, true};
    std::array<std::uint8_t, RELAY_BUFFER> buffer{};
    while (open[0] || open[1]) {
        // poll ignores a negative descriptor. A side that has reached its end would otherwise stay
        // readable and make this loop spin.
        std::array<pollfd, 3> fds{
            {{open[0] ? client : -1, POLLIN, 0}, {open[1] ? server : -1, POLLIN, 0}, {stopEvent, POLLIN, 0}}};
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[2].revents != 0) break;
        bool failed = false;
        for (std::size_t side = 0; side < 2 && !failed; ++side) {
            // Hang-ups and errors are reported without being asked for, so any event leads to
            // recv, which tells data, end and error apart.
            if (fds[side].revents == 0) continue;
            const auto received = ::recv(from[side], buffer.data(), buffer.size(), 0);
            if (received < 0 && errno == EINTR) continue;
            if (received < 0) {
                failed = true;
            } else if (received == 0) {
                // Only this direction ends. The shutdown passes the end of the stream on, while
                // the other side may still send its answer.
                open[side] = false;
                ::shutdown(from[1 - side], SHUT_WR);
            } else {
                failed = !sendAll(from[1 - side], buffer.data(), static_cast<std::size_t>(received));
            }
        }
        if (failed) break;
    }
    ::close(server);
}

}  // namespace zubrix::devserver
