#include "platform/runtime/Browser.h"

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/runtime/WebAddress.h"

extern char** environ;

namespace zubrix {
namespace {

using Moment = std::chrono::steady_clock::time_point;

struct Watched {
    pid_t pid;
    Moment started;
    // Emptied once the start is past, so that only the child is left to reap.
    Callback failed;
};

struct BrowserState {
    Browser::Opener opener;
    std::string program = Browser::DESKTOP_OPENER;
    std::vector<Watched> watched;
};

// Without a shell: the address is one argument, whatever it holds.
std::optional<pid_t> spawn(const std::string& program, const std::string& url) {
    std::vector<char*> arguments{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0)
        return std::nullopt;
    return pid;
}

}  // namespace

bool Browser::open(const std::string& url, Callback failed) {
    // Only web pages: no other scheme is needed by a game page, and others can start programs.
    if (!WebAddress::parse(url)) return false;
    auto& s = service<BrowserState>();
    if (s.opener) return s.opener(url);
    const auto pid = spawn(s.program, url);
    if (!pid) return false;
    s.watched.push_back({*pid, std::chrono::steady_clock::now(), std::move(failed)});
    return true;
}

void Browser::poll() {
    auto& watched = service<BrowserState>().watched;
    if (watched.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    std::vector<Callback> failures;
    std::erase_if(watched, [&](Watched& each) {
        int status = 0;
        const pid_t ended = waitpid(each.pid, &status, WNOHANG);
        // Reaped by someone else, or gone: nothing more can be learnt.
        if (ended < 0) return true;
        if (ended == 0) {
            if (now - each.started > std::chrono::duration<double>(START_SECONDS)) each.failed = nullptr;
            return false;
        }
        const bool succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!succeeded && each.failed) failures.push_back(std::move(each.failed));
        return true;
    });
    // Run once the list is whole again: a callback may open another page.
    for (auto& failure : failures) guarded(failure);
}

void Browser::setOpener(Opener opener) {
    service<BrowserState>().opener = std::move(opener);
}

void Browser::setOpenerProgram(std::string program) {
    service<BrowserState>().program = std::move(program);
}

}  // namespace zubrix
