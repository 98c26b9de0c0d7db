#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zubrix::devserver {
namespace {

// The program as scripts run it: started, waited for by its "listening" line, stopped by a signal.
class Program {
public:
    explicit Program(std::vector<std::string> arguments) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::dup2(fds[1], STDERR_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            std::vector<char*> argv{const_cast<char*>(DEVSERVER_PROGRAM)};
            for (auto& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            ::execv(DEVSERVER_PROGRAM, argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        output = ::fdopen(fds[0], "r");
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() {
        if (pid > 0 && !exited) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (output) std::fclose(output);
    }

    // The next line it prints, without its end; empty at the end of its output.
    std::string line() {
        std::string text;
        for (int c; (c = std::fgetc(output)) != EOF && c != '\n';) text += static_cast<char>(c);
        return text;
    }

    int stop(int signal) {
        ::kill(pid, signal);
        return wait();
    }
    int wait() {
        int status = 0;
        ::waitpid(pid, &status, 0);
        exited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid = -1;
    bool exited = false;
    std::FILE* output = nullptr;
};

TEST(Program, SaysWhereItListensAndStopsOnASignal) {
    const auto state =
        std::filesystem::temp_directory_path() / ("devserver-program-" + std::to_string(::getpid()));
    std::filesystem::remove_all(state);
    Program program({"--listen", "127.0.0.1:0", "--state", state.string(), "--static", SERVED_DIR});
    EXPECT_EQ(program.line(), "ca-file " + (state / "ca.pem").string());
    const auto listening = program.line();
    ASSERT_EQ(listening.rfind("listening 127.0.0.1:", 0), 0u) << listening;
    const auto port = std::stoi(listening.substr(listening.rfind(':') + 1));

    httplib::SSLClient client("127.0.0.1", port);
    client.set_ca_cert_path((state / "ca.pem").c_str());
    client.enable_server_certificate_verification(true);
    const auto answer = client.Get("/zubrix_s/static/none");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 404);

    EXPECT_EQ(program.stop(SIGTERM), 0);
    std::filesystem::remove_all(state);
}

TEST(Program, RefusesAnAddressBeyondLoopback) {
    Program program({"--listen", "0.0.0.0:0", "--state", "unused", "--static", SERVED_DIR});
    EXPECT_NE(program.line().find("loopback"), std::string::npos);
    EXPECT_EQ(program.wait(), 1);
    EXPECT_FALSE(std::filesystem::exists("unused"));
}

}  // namespace
}  // namespace zubrix::devserver
