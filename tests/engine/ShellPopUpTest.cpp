/*
 * Exercises the loading indicator and the help balloon on small layouts written out here, so each
 * expected position follows from numbers in the text. The fixture starts the engine, installs a
 * layout builder and registers those layouts under the names the two classes use. The tests then
 * show each object, let frames pass and read its state, first before and then after its tweens or
 * its close.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/BalloonHelp.h"
#include "engine/LoadingDialog.h"
#include "engine/TemplateTweenBuilder.h"
#include "engine/TweenTemplate.h"
#include "platform/controls/PopUpManager.h"
#include "platform/display/AssetManager.h"
#include "platform/layout/AssetMediator.h"
#include "platform/layout/LayoutBuilder.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/text/ColorTextField.h"

namespace zubrix {
namespace {

// The indicator's two pictures, drawn as quads; the outer one turns without end.
constexpr const char* LOADING = R"({"layout": {"cls": "display.Sprite", "children": [
  {"cls": "display.Quad", "constructorParams": [{"value": 188}, {"value": 188}],
   "params": {"name": "loading_txt", "pivotX": 94, "pivotY": 94, "x": 160, "y": 160, "scaleX": 1.6,
              "scaleY": 1.6},
   "tweenData": {"time": 4, "from": {"rotation": -3.14}, "properties": {"rotation": 3.14, "repeatCount": 0}}},
  {"cls": "display.Quad", "constructorParams": [{"value": 384}, {"value": 384}],
   "params": {"name": "loading_crim", "pivotX": 192, "pivotY": 192, "x": 160, "y": 160, "scaleX": 0.5,
              "scaleY": 0.5}}]}})";

// A body 640 x 200 at y 146 under a character, and a text field 60 high.
constexpr const char* BALLOON = R"({"layout": {"cls": "display.Sprite", "children": [
  {"cls": "display.Quad", "constructorParams": [{"value": 640}, {"value": 200}], "params": {"name": "imgBG", "y": 146}},
  {"cls": "display.Quad", "constructorParams": [{"value": 212}, {"value": 165}], "params": {"name": "imgCat"}},
  {"cls": "vesk.text.ColorTextField",
   "constructorParams": [{"value": 620}, {"value": 60}, {"value": ""}, {"value": "std_bold"}, {"value": 24}],
   "params": {"name": "txtMsg", "x": 10, "y": 170, "basefont": "std_bold"}}]}})";

struct ShellPopUps : EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        start();
        // The first test expects its own indicator to be the one pop-up, so none may be left over
        // from the start.
        Engine::hideLoading();
        auto builder = Engine::makeLayoutBuilder(std::make_shared<NoAssets>(), make<TemplateTweenBuilder>());
        // BALLOON names vesk.text.ColorTextField, a toolkit class, so the toolkit's classes must
        // be in the builder's table before a layout is built.
        VeskGlobal::addLinkers(builder->classes());
        Engine::setUiBuilder(builder);
        templates->addObject(std::string(TweenTemplate::ASSET),
                             Json::parse(Files::readText(BOOT_ASSETS "/tween_template.json")));
        TweenTemplate::setAssetManager(templates);
        Engine::assetManager().addObject(LoadingDialog::LAYOUT, Json::parse(LOADING));
        Engine::assetManager().addObject(BalloonHelp::LAYOUT, Json::parse(BALLOON));
    }

    Ref<AssetManager> templates = make<AssetManager>();
};

TEST_F(ShellPopUps, TheLoadingIndicatorTurnsTakesNoTouchAndGoesWithItsClose) {
    // showLoading takes its pop-up from this hook, so the hook has to be set first.
    Engine::hooks().makeLoadingPopUp = [] { return make<LoadingDialog>(); };
    Engine::showLoading();
    const auto loading = as<LoadingDialog>(PopUpManager::topPopUp());
    ASSERT_TRUE(loading);
    const auto turning = as<DisplayObjectContainer>(loading->indicator())->childByName("loading_txt");
    frames(30);
    const double early = turning->rotation();
    frames(30);
    EXPECT_NE(turning->rotation(), early);
    EXPECT_FALSE(loading->isTouchable());
    // Both quads have their pivot in the middle and stand at 160, 160, so the point lies on the
    // picture itself; a miss there comes from the dialog refusing touch, not from empty space.
    EXPECT_FALSE(loading->hitTest({160, 160}));
    // It has no message to show: it answers 0 at once and adds nothing.
    std::vector<int> answers;
    loading->showMessageDialog(1, "?", [&](int answer) { answers.push_back(answer); });
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_EQ(PopUpManager::popUpCount(), 1);

    // The local reference keeps the dialog alive past its close, so its disposed state can still
    // be read.
    Engine::hideLoading();
    EXPECT_TRUE(loading->isDisposed());
    EXPECT_TRUE(loading->indicator()->isDisposed());
    EXPECT_EQ(PopUpManager::popUpCount(), 0);
}

TEST_F(ShellPopUps, ABalloonGrowsToItsTextAndStandsWhereThereIsRoom) {
    struct Case {
        std::string text;
        double controlY;
        bool below;
    };
    const std::vector<Case> cases = {
        {"One line", 700, false},
        {"One line", 100, true},
        {"Four\nlines\nof\nhelp", 900, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto balloon = make<BalloonHelp>(c.text, c.controlY, 80);
        const auto root = as<DisplayObjectContainer>(balloon->childAt(0));
        const auto text = as<ColorTextField>(root->childByName("txtMsg"));
        const auto body = root->childByName("imgBG");
        // The field takes the height of its text plus the padding, and the body grows by what
        // exceeds the original 60. A fitted height of 100 gives a body of 240; one of 40 leaves it
        // at 200, since the body never shrinks.
        const double fitted = text->textBounds().height + BalloonHelp::TEXT_PADDING;
        EXPECT_NEAR(text->height(), fitted, 0.01);
        EXPECT_NEAR(body->height(), 200 + std::max(0.0, fitted - 60), 0.01);

        // The body starts at y 146, so an ungrown balloon is 346 high with its pivot at 173. For a
        // control at 700 its centre is 700 - 173 - 15 = 512. At 100 the same sum gives -88, above
        // the screen's top, so it goes below: 100 + 80 + 173 + 15 = 368.
        const double total = 146 + body->height();
        EXPECT_EQ(balloon->x(), 320);
        EXPECT_DOUBLE_EQ(balloon->pivotY(), total / 2);
        EXPECT_DOUBLE_EQ(balloon->y(),
                         c.below ? c.controlY + 80 + total / 2 + 15 : c.controlY - total / 2 - 15);
        engine().addChild(balloon);
        // The balloon starts flat and its opening tween has to run before it has its full height.
        EXPECT_EQ(balloon->scaleY(), 0);
        settle();
        EXPECT_EQ(balloon->scaleY(), 1);
        balloon->removeFromParent(true);
    }
}

}  // namespace
}  // namespace zubrix
