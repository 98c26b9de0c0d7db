/*
 * Checks an empty item slot, which takes its parts from a layout, and the damage pop-ups, which
 * arrange one picture for each digit. SetUp starts the engine and installs a layout builder and a
 * source of digit pictures that all cases share. Positions are checked right after construction,
 * movement after a number of frames.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/DamagePopup.h"
#include "engine/EmptyIconRenderer.h"
#include "platform/display/Quad.h"
#include "platform/layout/AssetMediator.h"
#include "platform/layout/LayoutBuilder.h"
#include "toolkit/core/VeskGlobal.h"

namespace zubrix {
namespace {

struct DialogPieces : EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        start();
        Engine::hideLoading();
        auto builder = Engine::makeLayoutBuilder(std::make_shared<NoAssets>());
        VeskGlobal::addLinkers(builder->classes());  // and the toolkit's easing curves
        Engine::setUiBuilder(builder);
        // One picture 60 x 80 a character, named after it.
        DamagePopup::setCharImages([](const std::string& text, auto ready) {
            // The images are handed over within the call, so a pop-up has its digits as soon as it
            // is made and the tests can count them without a frame.
            DamagePopup::Images images;
            for (const char c : text) {
                images.push_back(make<Quad>(60, 80));
                images.back()->setName(std::string(1, c));
            }
            ready(images);
        });
    }
};

TEST_F(DialogPieces, AnEmptySlotShowsItsFourPartsWhateverItsItem) {
    const auto layout =
        std::make_shared<const Json>(Json::parse(R"({"layout": {"cls": "display.Sprite", "children": [
      {"cls": "display.Quad", "constructorParams": [{"value": 50}, {"value": 50}], "params": {"name": "label"}},
      {"cls": "display.Quad", "constructorParams": [{"value": 50}, {"value": 50}],
       "params": {"name": "imgIcon", "x": 9, "y": 12.5, "alpha": 0.5}},
      {"cls": "display.Quad", "constructorParams": [{"value": 50}, {"value": 50}],
       "params": {"name": "quadBG", "x": 3, "y": 3, "scaleX": 1.84, "scaleY": 2.44}},
      {"cls": "display.Quad", "constructorParams": [{"value": 50}, {"value": 50}],
       "params": {"name": "quadFrame", "x": 1, "y": 1, "scaleX": 1.92, "scaleY": 2.52}},
      {"cls": "display.Quad", "constructorParams": [{"value": 50}, {"value": 50}],
       "params": {"name": "quadEmpty", "alpha": 0, "scaleX": 1.96, "scaleY": 2.56}}]}})"));
    const auto slot = make<EmptyIconRenderer>(layout);
    engine().addChild(slot);
    slot->validate();
    std::vector<std::string> names;
    for (const auto& child : slot->children()) names.push_back(child->name());
    // The slot leaves out the label and stacks the parts in its own order, from quadEmpty at the
    // back to imgIcon in front, not in the layout's.
    EXPECT_EQ(names, (std::vector<std::string>{"quadEmpty", "quadFrame", "quadBG", "imgIcon"}));
    // quadEmpty sets the size although its alpha is 0: 50 * 1.96 = 98 and 50 * 2.56 = 128. The
    // frame reaches only 1 + 50 * 1.92 = 97 across.
    EXPECT_DOUBLE_EQ(slot->width(), 98);
    EXPECT_DOUBLE_EQ(slot->height(), 128);

    // Built once: leaving and joining the stage adds nothing.
    slot->removeFromParent();
    engine().addChild(slot);
    EXPECT_EQ(slot->numChildren(), 4);
}

TEST_F(DialogPieces, ADamagePopUpArrangesItsDigitsByCountAndKind) {
    const auto single = make<DamagePopup>(0);
    ASSERT_EQ(single->numChildren(), 1);
    EXPECT_EQ(single->x(), 425);
    EXPECT_EQ(single->y(), 490);
    const double tilt = single->childAt(0)->rotation();
    // Either of two tilts is accepted, -0.2 or 0.4, within rounding.
    EXPECT_TRUE(std::abs(tilt + 0.2) < 1e-9 || std::abs(tilt - 0.4) < 1e-9) << tilt;
    // The digits stay hidden until show() is called.
    EXPECT_FALSE(single->childAt(0)->isVisible());

    const auto straight = make<DamagePopup>(1234, true);
    ASSERT_EQ(straight->numChildren(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(straight->childAt(i)->x(), 30 * i);
        EXPECT_EQ(straight->childAt(i)->rotation(), 0);
    }
    EXPECT_EQ(straight->x(), 320);
    // The digits start 30 apart and are 60 wide, so four span 3 * 30 + 60 = 150, and the pivot is
    // half of that.
    EXPECT_EQ(straight->pivotX(), 75);

    // Beyond the table a pop-up stands in a straight row.
    const auto wide = make<DamagePopup>(98765);
    EXPECT_EQ(wide->childAt(4)->x(), 120);
    EXPECT_EQ(wide->x(), 320);
}

TEST_F(DialogPieces, ADamagePopUpRisesFadesAndGoes) {
    const auto popUp = make<DamagePopup>(42, true);
    engine().addChild(popUp);
    popUp->show();
    EXPECT_TRUE(popUp->childAt(1)->isVisible());
    // By now the digits have risen their 30 and the fade has begun; the frames after that let the
    // pop-up remove and dispose of itself.
    frames(40);
    EXPECT_EQ(popUp->childAt(0)->y(), -30);
    EXPECT_LT(popUp->alpha(), 1);
    frames(60);
    EXPECT_TRUE(popUp->isDisposed());
    EXPECT_FALSE(popUp->parent());
}

TEST_F(DialogPieces, PopUpsSharingAPacingRecordAppearAnIntervalApart) {
    const auto pacing = std::make_shared<DamagePopup::Pacing>();
    std::vector<Ref<DamagePopup>> popUps;
    // 0 means not seen yet, which is why 1 is added to the time below: the first pop-up appears at
    // time 0 and would otherwise count as unseen.
    std::vector<std::uint32_t> shownAt(3, 0);
    const std::uint32_t start = Engine::currentTime();
    for (int i = 0; i < 3; ++i) {
        popUps.push_back(make<DamagePopup>(7, true));
        engine().addChild(popUps.back());
    }
    for (int elapsed = 0; elapsed < 1100; elapsed += 4) {
        const auto i = static_cast<std::size_t>(elapsed / 100);
        // The requests come at 0, 100 and 200 ms, but the shared record spaces the pop-ups 450 ms
        // apart, at about 0, 450 and 900. The steps of 4 meet each multiple of 100 exactly.
        if (elapsed % 100 == 0 && i < popUps.size()) DamagePopup::showWithInterval(popUps[i], 450, pacing);
        for (std::size_t j = 0; j < popUps.size(); ++j)
            if (!shownAt[j] && popUps[j]->childAt(0)->isVisible())
                shownAt[j] = Engine::currentTime() - start + 1;
        frame(4);
    }
    EXPECT_EQ(shownAt[0], 1u);
    // The tolerance takes in the 4 ms step and the added 1.
    EXPECT_NEAR(shownAt[1], 450, 10);
    EXPECT_NEAR(shownAt[2], 900, 10);
}

}  // namespace
}  // namespace zubrix
