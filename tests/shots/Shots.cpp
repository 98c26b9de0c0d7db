/*
 * Works out where each picture goes and writes it as a PNG. Saving a harness takes its screenshot,
 * passes it to the bitmap overload and then reports the faults found on its stage.
 */
#include "Shots.h"

#include <cstdlib>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "ScreenCheck.h"
#include "platform/display/Display.h"
#include "platform/runtime/Bitmap.h"
#include "support/Harness.h"

namespace zubrix {
namespace {

// Every look of these tests at the window is a picture that they save.
class DrawingForPictures : public testing::Environment {
    void SetUp() override { Harness::drawOnlyForScreenshots(); }
};
// Registered while the program loads, so SetUp runs before the first test. GoogleTest owns the
// environment and deletes it.
const testing::Environment* const drawing = testing::AddGlobalTestEnvironment(new DrawingForPictures);

}  // namespace

bool Shots::onDesignScreen() {
    return Harness::defaultSize() == WindowSize{640, 1136};
}

void Shots::save(const Bitmap& picture, std::string_view language, std::string_view name) {
    const char* folder = std::getenv("ZUBRIX_SHOTS_DIR");
    // An empty variable counts as unset.
    std::string root = folder && *folder ? folder : testing::TempDir() + "shots";
    if (!onDesignScreen()) {
        const auto size = Harness::defaultSize();
        root += fmt::format("/{}x{}", size.width, size.height);
    }
    picture.savePng(root + "/" + std::string(language) + "/" + std::string(name) + ".png");
}

void Shots::save(Harness& app, std::string_view language, std::string_view name) {
    // The picture is written first, so it is there to look at when a fault fails the test.
    save(app.screenshot(), language, name);
    for (const auto& fault : faultsOnScreen(*app.display().stage()))
        ADD_FAILURE() << language << "/" << name << ": " << fault;
}

// GoogleTest refuses a dash in a parameter's name.
std::string Shots::nameOf(const testing::TestParamInfo<std::string_view>& language) {
    std::string name(language.param);
    for (auto& letter : name)
        if (letter == '-') letter = '_';
    return name;
}

}  // namespace zubrix
