#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/IScene.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/display/Display.h"
#include "platform/display/Sprite.h"
#include "platform/layout/AssetMediator.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Window.h"

namespace zubrix {

// Layouts of sprites and quads need no assets.
struct NoAssets : AssetMediator {
    Ref<Texture> getTexture(std::string_view) override { return nullptr; }
    std::vector<Ref<Texture>> getTextures(std::string_view) override { return {}; }
    std::optional<std::string> getExternalData(std::string_view) override { return std::nullopt; }
    Xml getXml(std::string_view) override { return {}; }
    std::shared_ptr<const Json> getObject(std::string_view) override { return nullptr; }
    std::shared_ptr<const Bytes> getByteArray(std::string_view) override { return nullptr; }
};

// A scene that reports its set-up when told, and remembers what the engine told it.
class TestScene : public Sprite, public IScene {
public:
    explicit TestScene(Kind kind = Kind::Other) : kind(kind) {}

    void setupProgress(Progress onProgress) override {
        progress = std::move(onProgress);
        ++setups;
    }
    void ready() {
        if (progress) progress(1);
    }

    void onFocusGainedStart() override { calls.push_back("start"); }
    void onFocusGainedFinish() override { calls.push_back("finish"); }
    void advanceTimeOnFocusGained(std::uint32_t time, std::uint32_t passed) override {
        steps.emplace_back(time, passed);
    }
    void timeBacked() override { calls.push_back("timeBacked"); }
    std::optional<std::vector<std::string>> getNoDeletePrizeTextureNames() const override { return keep; }
    void endSwitchSceneAnime() override { ++switchesEnded; }
    Kind sceneKind() const override { return kind; }

    Kind kind;
    Progress progress;
    int setups = 0;
    int switchesEnded = 0;
    std::vector<std::string> calls;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> steps;
    std::optional<std::vector<std::string>> keep;
};

// A started engine on an offscreen window, with virtual clocks that start at 0 and an empty package of
// its own. Reports to the server are collected in `reports`.
struct EngineFixture : testing::Test {
    static constexpr std::int64_t START_WALL_MILLIS = 1768478400000;
    static constexpr double FRAME_MILLIS = 16;

    // A fixture of a screen of another shape sets it before SetUp().
    PixelSize windowSize{Engine::SCENE_WIDTH, Engine::SCENE_HEIGHT};

    void SetUp() override {
        resetServices();
        setTraceSink([](std::string_view) {});
        Clock::useVirtual(START_WALL_MILLIS);
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        package = testing::TempDir() + "engine-" + test->test_suite_name() + "-" + test->name();
        std::filesystem::remove_all(package);
        Files::makeFolder(package);
        Folders::setPackage(package);
        Folders::setDataFolder(package + "/data");
        WindowOptions window;
        window.size = windowSize;
        window.offscreen = true;
        Window::open(window);
    }

    void TearDown() override {
        if (display) display->dispose();
        display = nullptr;
        resetServices();
    }

    // Starts the engine and runs frames until the boot has made its initial scene, when there is one.
    void start(EngineStart boot = {}) {
        display = Engine::init(std::move(boot));
        Engine::hooks().sendTraceLog = [this](const std::string& log) { reports.push_back(log); };
        for (int i = 0; i < 4; ++i) frame();
    }

    void frame(double millis = FRAME_MILLIS) {
        Clock::advance(millis);
        FrameLoop::step();
    }
    void frames(int count, double millis = FRAME_MILLIS) {
        for (int i = 0; i < count; ++i) frame(millis);
    }
    // Frames until the display framework's tweens (half a second each way) are surely done.
    void settle() { frames(90); }

    Engine& engine() const { return *Engine::instance(); }

    std::string package;
    Ref<Display> display;
    std::vector<std::string> reports;
};

}  // namespace zubrix
