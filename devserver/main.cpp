// zubrix-devserver: the local game server that the client is run and tested against.

#include <cstdio>
#include <exception>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <signal.h>

#include "devserver/DevServer.h"
#include "devserver/Script.h"

using namespace zubrix::devserver;

// NOLINTNEXTLINE(bugprone-exception-escape): outside the try only the option set-up runs, which cannot fail.
int main(int argc, char** argv) {
    CLI::App app("The local development server of Zubrix.", "zubrix-devserver");
    std::string listen = "127.0.0.1:0";
    DevServerConfig config;
    config.stateDir = "devserver-state";
    app.add_option(
        "--listen", listen,
        "loopback HOST:PORT for HTTP and HTTPS alike; port 0 picks a free one (default 127.0.0.1:0)");
    app.add_option("--state", config.stateDir, "folder of the state and the certificate authority")
        ->capture_default_str();
    app.add_option(
           "--static", config.staticDir,
           "folder served below /zubrix_s/static/; its setting/ holds the setting file that the server "
           "plays by, as the build's served folder does")
        ->required();
    app.add_option("--takeover-mail", config.sampleAccount.mail,
                   "mail address of a sample account that clients may take over");
    app.add_option("--takeover-password", config.sampleAccount.password,
                   "its password, also read from the environment, which keeps it out of the process list")
        ->envname("ZUBRIX_TAKEOVER_PASSWORD");
    bool quiet = false;
    app.add_flag("--no-notices", quiet, "logins hand out no sample messages, presents or login bonuses");
    bool noTutorial = false;
    app.add_flag("--no-tutorial", noTutorial, "new accounts start past the first-play tutorial");
    CLI11_PARSE(app, argc, argv);

    // The signals are taken here, before any thread starts, so that every thread leaves them to sigwait.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        config.listen = ListenAddress::parse(listen);
        DevServer server(config);
        server.script().setTutorials(!noTutorial);
        server.start();
        server.script().setNotices(!quiet);
        server.script().setGuides(!quiet);
        // The last line is the sign that the server is ready: scripts wait for it.
        fmt::print("ca-file {}\nlistening {}\n", server.caFile().string(), server.address().text());
        std::fflush(stdout);
        int signal = 0;
        sigwait(&signals, &signal);
        server.stop();
    } catch (const std::exception& error) {
        fmt::print(stderr, "zubrix-devserver: {}\n", error.what());
        return 1;
    }
    return 0;
}
