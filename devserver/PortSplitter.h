#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "devserver/ListenAddress.h"

namespace zubrix::devserver {

// Serves HTTP and HTTPS on one port, as the client expects of a host that names a port: it accepts on the
// public address, tells TLS from plain HTTP by the first byte a client sends, and relays the connection to
// one of two servers that listen on private ports of the same address.
class PortSplitter {
public:
    explicit PortSplitter(std::string host);
    PortSplitter(const PortSplitter&) = delete;
    PortSplitter& operator=(const PortSplitter&) = delete;
    ~PortSplitter();

    // Binds and listens; port 0 lets the system pick one. Returns the bound port. Throws std::system_error
    // when the address is taken or cannot be bound.
    std::uint16_t listen(const ListenAddress& address);
    // Accepts on a thread of its own until stop(), relaying to these ports of the same host.
    void start(std::uint16_t plainPort, std::uint16_t tlsPort);
    // Closes the public port and every relayed connection, and waits for their threads. May be called twice.
    void stop();

private:
    void acceptLoop();
    void startRelay(int client);
    void joinFinishedRelays();
    void relay(int client);
    int connectTo(std::uint16_t port) const;

    std::string host;
    std::uint16_t plainPort = 0;
    std::uint16_t tlsPort = 0;
    int listener = -1;
    // Signalled once, by stop(), and never reset: every poll of every thread wakes on it.
    int stopEvent = -1;
    std::thread acceptor;
    // Each relayed connection has a thread of its own, joined once it has ended: by the acceptor before it
    // takes the next connection, or by stop(), so that no thread is still ending when stop() returns.
    std::mutex mutex;
    std::map<std::uint64_t, std::thread> relays;
    std::vector<std::uint64_t> finishedRelays;
    std::uint64_t nextRelay = 0;
};

}  // namespace zubrix::devserver
