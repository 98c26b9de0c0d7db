/*
 * Takes the program from its arguments to its exit code. run() parses the options, lets start()
 * build everything up to the display, and then stays in the frame loop until that returns. The
 * steps of start() depend on their order: settings first, then the window, then the engine between
 * the two halves of AppStart.
 */
#include "app/ZubrixMain.h"

#include <cstdio>
#include <exception>
#include <string>

#include "app/AppStart.h"
#include "app/Options.h"
#include "engine/ApplicationSettings.h"
#include "engine/DesignFit.h"
#include "engine/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/display/Display.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Http.h"
#include "platform/runtime/Window.h"
#include "platform/webview/WebView.h"

namespace zubrix {
namespace {

constexpr std::uint32_t CREAM = 0xFFF6E9;

void complain(const std::string& line) {
    std::fprintf(stderr, "zubrix: %s\n", line.c_str());
}

// Runs before the window and the engine exist, so that both start with these values. Folders,
// certificates and language are touched only when given; the hosts have defaults and are set
// regardless.
void prepareRuntime(const Options& options) {
    if (!options.dataDir.empty()) Folders::setDataFolder(options.dataDir);
    if (!options.caFile.empty()) {
        Http::setCaFile(options.caFile);
        WebView::setCaFile(options.caFile);
    }
    if (options.lang) Device::facts().language = *options.lang;
    ApplicationSettings::setDefaultServletHost(options.host);
    ApplicationSettings::setZubrixPrizeHosts(options.prizeHost, options.prizeSecureHost);
}

// A size that the user gave is taken as it is; the design size is only a starting point that
// fitScreen lets adapt to the screen.
WindowOptions windowOptions(const Options& options, bool offscreen) {
    WindowOptions window;
    window.title = "Zubrix";
    window.offscreen = offscreen;
    if (options.size) {
        window.size = {options.size->width, options.size->height};
    } else {
        window.size = {DesignFit::DESIGN_WIDTH, DesignFit::DESIGN_HEIGHT};
        window.fitScreen = true;
    }
    return window;
}

}  // namespace

Ref<Display> ZubrixMain::start(const Options& options, bool offscreen) {
    if (!Files::isFolder(Folders::package()))
        throw std::runtime_error("the packaged files are missing from " + Folders::package() +
                                 "; build them with ./dev build");
    prepareRuntime(options);
    // Scenes load and drop pictures of megabytes all along.
    Device::returnLargeBlocksWhenFreed();
    Window::open(windowOptions(options, offscreen));
    auto display = Engine::init(AppStart::beforeEngine(options));
    AppStart::afterEngine(options);
    display->stage()->setColor(CREAM);
    return display;
}

int ZubrixMain::run(std::span<const std::string> arguments) {
    Options options;
    try {
        options = Options::parse(arguments);
    } catch (const HelpRequested& help) {
        std::fputs(help.what(), stdout);
        return 0;
    } catch (const OptionsError& error) {
        complain(error.what());
        return EXIT_BAD_OPTIONS;
    }
    // Assumes failure, so that an exception from any step below leaves the non-zero code in place.
    int code = EXIT_CANNOT_START;
    try {
        const auto display = start(options);
        FrameLoop::run();
        display->dispose();
        code = 0;
    } catch (const std::exception& error) {
        complain(error.what());
    }
    // Stands after the try block, where the local display reference is already gone, and so runs
    // after a failed start as well.
    resetServices();
    return code;
}

}  // namespace zubrix
