/*
 * Gives the tween tests a root sprite, the templates read from the boot assets and a clock that
 * moves only when a test calls advance. Trace lines and reported errors are collected during the
 * test; the lines are there to be searched, while a single error fails the test in TearDown.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/TweenTemplate.h"
#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/display/AssetManager.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Files.h"

namespace zubrix {

// The shipped tween templates, a display clock advanced by hand, and every trace line.
struct TweenTest : testing::Test {
    std::vector<std::string> traces;
    std::vector<std::string> errors;
    Ref<Sprite> root = make<Sprite>();

    void SetUp() override {
        // The sinks go in first, so that a trace or error from loading the templates is caught
        // too.
        setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
        addErrorReporter([this](const std::exception& error) { errors.emplace_back(error.what()); });
        auto assets = make<AssetManager>();
        assets->addObject("tween_template", Json::parse(Files::readText(BOOT_ASSETS "/tween_template.json")));
        TweenTemplate::setAssetManager(assets);
    }
    void TearDown() override {
        // The message is evaluated only when the check fails, so front() is not reached on an
        // empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        resetServices();
    }

    static void advance(double seconds) { service<DisplayClock>().advanceTime(seconds); }

    Ref<Sprite> child(const std::string& name, const Ref<Sprite>& parent = nullptr) {
        auto sprite = make<Sprite>();
        sprite->setName(name);
        (parent ? parent : root)->addChild(sprite);
        return sprite;
    }
    // Looks for a part of a line among those gathered since SetUp; nothing clears them in between.
    bool traced(std::string_view part) const {
        for (const auto& line : traces) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
};

}  // namespace zubrix
