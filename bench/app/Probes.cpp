#include "Probes.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <GLES2/gl2.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BareWindow.h"
#include "GlTape.h"
#include "RealApp.h"
#include "app/Options.h"
#include "app/ZubrixMain.h"
#include "engine/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Services.h"
#include "platform/display/Display.h"
#include "platform/display/GpuTexture.h"
#include "platform/runtime/FrameLoop.h"
#include "scene/title/TitleScene.h"
#include "ui/SceneRoutes.h"

namespace zubrix {
namespace {

constexpr int FEW_PLAYS = 5;
constexpr int MANY_PLAYS = 50;
// A start that has not shown the title by then has failed.
constexpr std::chrono::seconds START_LIMIT{60};
constexpr const char* DRAWN = "drawn";

// The peak of this process's resident memory so far, in megabytes.
double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

void print(const std::string& name, double value) {
    std::cout << name << ' ' << value << '\n';
}

// The real app from its start through many plays, each from the prize list back to it.
void plays() {
    RealApp app;
    app.openPrizeList();
    for (int play = 0; play < FEW_PLAYS; ++play) app.playOnce();
    const auto objects = Object::liveCount();
    const auto textures = GpuTexture::describeLive().size();
    for (int play = FEW_PLAYS; play < MANY_PLAYS; ++play) app.playOnce();
    print("peak_mb", peakMegabytes());
    print("objects_after_few", static_cast<double>(objects));
    print("objects_after_many", static_cast<double>(Object::liveCount()));
    print("textures_after_few", static_cast<double>(textures));
    print("textures_after_many", static_cast<double>(GpuTexture::describeLive().size()));
    print("failed", RealApp::failures().empty() ? 0 : 1);
    std::cerr << RealApp::failures();
}

void drawn() {
    std::cout << DRAWN << std::endl;
}

// The real app as a player starts it, with the given options, on its own frame loop and real clocks: the
// mark once the first frame that shows the title is up. False when the title did not show in time.
bool startTitle(std::span<const std::string> arguments) {
    // The probe is no part of the start.
    GlTape::setQuiet(true);
    const auto display = ZubrixMain::start(Options::parse(arguments), true);
    // A player who has started before: the first run's slides are behind them.
    SceneRoutes::get().firstRun = nullptr;
    const auto limit = std::chrono::steady_clock::now() + START_LIMIT;
    bool shown = false;
    // After the display's own, which draws and presents.
    FrameLoop::render().connect(display.get(), [&] {
        shown = as<TitleScene>(Engine::getScene()) && display->drawCalls() > 0;
        if (shown) {
            glFinish();
            drawn();
        }
        if (shown || std::chrono::steady_clock::now() > limit) FrameLoop::quit();
    });
    FrameLoop::run();
    display->dispose();
    resetServices();
    return shown;
}

}  // namespace

bool Probes::run(const std::string& name, std::span<const std::string> arguments) {
    if (name == "bare") {
        startBareWindow();
        print("peak_mb", peakMegabytes());
        return true;
    }
    if (name == "bare-start") return startBareWindow(drawn) > 0;
    if (name == "title-start") return startTitle(arguments);
    if (name == "plays") {
        plays();
        return true;
    }
    return false;
}

double Probes::secondsToDrawn(const std::string& name, const std::vector<std::string>& arguments) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return 0;
    std::vector<std::string> words{self.string(), "--probe", name};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int pipe[2];
    if (::pipe(pipe) != 0) return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
        ::close(pipe[0]);
        return 0;
    }
    // The app may print more than the mark; the clock stops at the mark's line.
    double seconds = 0;
    FILE* output = fdopen(pipe[0], "r");
    char line[512];
    while (output && std::fgets(line, sizeof line, output))
        if (seconds == 0 && std::string_view(line) == std::string(DRAWN) + "\n")
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (output) std::fclose(output);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : 0;
}

std::map<std::string, double> Probes::measure(const std::string& name) {
    std::map<std::string, double> figures;
    // The shell that runs the command has a /proc/self of its own.
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return figures;
    const std::string command = "'" + self.string() + "' --probe " + name;
    FILE* output = popen(command.c_str(), "r");
    if (!output) return figures;
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, output)) text += buffer;
    if (pclose(output) != 0) return {};
    std::istringstream lines(text);
    std::string key;
    double value = 0;
    while (lines >> key >> value) figures[key] = value;
    return figures;
}

}  // namespace zubrix
