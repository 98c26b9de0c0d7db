#include <array>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "devserver/PortSplitter.h"

namespace zubrix::devserver {
namespace {

std::size_t threadsOfThisProcess() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

int connectTo(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return fd;
}

// A process that stops its server and exits at once must not have a relay thread still on its way out.
TEST(PortSplitter, StopReturnsOnlyOnceEveryRelayThreadHasEnded) {
    constexpr std::size_t CLIENTS = 24;
    const auto before = threadsOfThisProcess();
    PortSplitter splitter("127.0.0.1");
    const auto port = splitter.listen({});
    // Clients that send nothing keep their relays waiting for the first byte; the private ports are never
    // reached.
    splitter.start(1, 1);
    std::vector<int> clients;
    for (std::size_t i = 0; i < CLIENTS; ++i) clients.push_back(connectTo(port));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (threadsOfThisProcess() < before + 1 + CLIENTS && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(threadsOfThisProcess(), before + 1 + CLIENTS) << "the acceptor and one relay a client";

    splitter.stop();
    EXPECT_EQ(threadsOfThisProcess(), before);
    for (const int fd : clients) ::close(fd);
}

}  // namespace
}  // namespace zubrix::devserver
