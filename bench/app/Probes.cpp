#include "Probes.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "BareWindow.h"
#include "RealApp.h"
#include "platform/core/Object.h"
#include "platform/display/GpuTexture.h"

namespace zubrix {
namespace {

constexpr int FEW_PLAYS = 5;
constexpr int MANY_PLAYS = 50;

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

}  // namespace

bool Probes::run(const std::string& name) {
    if (name == "bare") {
        startBareWindow();
        print("peak_mb", peakMegabytes());
        return true;
    }
    if (name == "plays") {
        plays();
        return true;
    }
    return false;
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
