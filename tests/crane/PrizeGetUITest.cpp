#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ItemSceneApp.h"
#include "crane/PrizeGetUI.h"
#include "platform/display/Texture.h"
#include "toolkit/display/SpineModel.h"
#include "toolkit/text/ColorTextField.h"

namespace zubrix {
namespace {

// The presentation over the packaged "PrizeGet" layout and skeleton, on the stage.
struct PresentationApp : ItemSceneApp {
    PresentationApp() {
        auto& scene = makeScene();
        LayoutResult built;
        Engine::setupLayout("PrizeGet", [&built](const LayoutResult& result) { built = result; });
        app.waitUntil([&] { return built.object != nullptr; }, "the layout");
        ui = make<PrizeGetUI>(scene, built);
        Engine::instance()->addChild(ui->sprite());
        ui->setCloseFunc([this] { ++closes; });
        const auto model = as<SpineModel>(app.find("spineGet"));
        app.waitUntil([&] { return model && model->isLoaded(); }, "the skeleton");
    }

    static std::vector<Ref<Texture>> pictures(std::size_t count) {
        std::vector<Ref<Texture>> images;
        for (std::size_t i = 0; i < count; ++i) images.push_back(Texture::empty(120, 160));
        return images;
    }
    // The name on the plate, or none while the plate is hidden.
    std::optional<std::string> plate() const {
        const auto text = as<ColorTextField>(app.find("txtPrizeName"));
        if (!text || !text->isVisible() || !app.find("imgPrizeNameBack")->isVisible()) return std::nullopt;
        return text->text();
    }
    void waitForPlate(const std::string& name) {
        app.waitUntil([&] { return plate() == name; }, "the plate of " + name);
    }
    // Game time in steps of a frame.
    void pass(double seconds) {
        for (double at = 0; at < seconds * 1000; at += Harness::FRAME_MILLIS) app.frame();
    }

    Ref<PrizeGetUI> ui;
    int closes = 0;
};

TEST(PrizeGetUI, ThreeEntriesCloseAfterFiveSecondsOrATapAndTheCloseFunctionRunsOnce) {
    PresentationApp app;
    app.itemScene->setDisplayTouchPhase(CraneGame2d::PHASE_TOUCH_PRIZE_GET);
    app.ui->showGets(PresentationApp::pictures(3), std::vector<std::string>{"Bear", "", "Cat"});
    EXPECT_TRUE(app.ui->isShow());
    app.waitForPlate("Bear");
    app.pass(4.8);
    EXPECT_EQ(app.plate(), "Bear");
    app.pass(0.4);
    EXPECT_EQ(app.plate(), std::nullopt) << "the second entry has no name and shows no plate";
    // The nameless entry closes by itself too.
    app.waitForPlate("Cat");
    EXPECT_EQ(app.closes, 0);
    // A tap closes the last one at once, and the model plays out.
    app.ui->close();
    EXPECT_FALSE(app.ui->isShow());
    EXPECT_EQ(app.itemScene->displayTouchPhase(), CraneGame2d::PHASE_TOUCH_NONE);
    app.app.waitUntil([&] { return app.closes == 1; }, "the close function");
    EXPECT_FALSE(app.app.find("spineGet")->isVisible());
    app.pass(11);
    EXPECT_EQ(app.closes, 1);
    // Its timer went with the tap: a later close of nothing does nothing.
    app.ui->close();
    EXPECT_EQ(app.closes, 1);
}

// A new presentation over a running one starts afresh: the old entry's timer does not close the new ones,
// which stay 7.5 s each, and one entry alone stays 10 s.
TEST(PrizeGetUI, ANewPresentationCancelsTheOldTimer) {
    PresentationApp app;
    app.ui->showGets(PresentationApp::pictures(1), std::vector<std::string>{"Duck"});
    app.waitForPlate("Duck");
    app.pass(9.6);
    EXPECT_EQ(app.plate(), "Duck");
    app.pass(0.4);
    EXPECT_FALSE(app.ui->isShow());

    app.ui->showGets(PresentationApp::pictures(1), std::vector<std::string>{"Frog"});
    app.waitForPlate("Frog");
    app.pass(6);
    app.ui->showGets(PresentationApp::pictures(2), std::vector<std::string>{"Milk", "Robot"});
    app.waitForPlate("Milk");
    app.pass(7.3);
    EXPECT_EQ(app.plate(), "Milk") << "the frog's timer has passed";
    app.pass(0.4);
    EXPECT_NE(app.plate(), "Milk");
    app.waitForPlate("Robot");
}

}  // namespace
}  // namespace zubrix
