#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "PlayJourney.h"
#include "crane/CranePrizeListItem.h"
#include "data/CranePlayStartInfoWrapper.h"
#include "platform/display/DisplayObjectContainer.h"
#include "scene/prizelist/PrizeListScene.h"
#include "support/HomeScreen.h"
#include "ui/PrizeListDialog.h"

namespace zubrix {
namespace {

// Two prizes, 100 coins a credit.
constexpr std::int32_t TWIN_SERVICE = 105;

class PrizePagerJourney : public PlayJourney {
protected:
    // The strip's prizes, by their place in the play.
    std::vector<Ref<CranePrizeListItem>> strip() const {
        std::vector<Ref<CranePrizeListItem>> items;
        const std::function<void(const DisplayObjectContainer&)> walk =
            [&](const DisplayObjectContainer& parent) {
                for (int at = 0; at < parent.numChildren(); ++at) {
                    const auto child = parent.childAt(at);
                    if (const auto item = as<CranePrizeListItem>(child)) items.push_back(item);
                    if (const auto container = as<DisplayObjectContainer>(child)) walk(*container);
                }
            };
        walk(*scene);
        return items;
    }
    std::string page() const { return text("txtPrizePage"); }
};

// A tap on a prize of the strip opens the pager of the machine's prizes on that prize; its close gives the
// play back.
TEST_F(PrizePagerJourney, APrizeOfTheStripOpensThePagerOnIt) {
    // The pager's rows take their pictures from the list's atlas, which the list registers as the title does.
    HomeScreen::skipGuides();
    const auto list = make<PrizeListScene>();
    Engine::switchScene(list);
    ASSERT_TRUE(
        app->waitUntil([&] { return Engine::getScene() == list && !Engine::isSwitching(); }, "the list"));
    HomeScreen::closeNotices(*app, *list);
    holdOnly({}, 1000);
    enterPlay(TWIN_SERVICE);
    app->tap(yesButton());
    ASSERT_TRUE(app->waitUntil([this] { return scene->getPlayState() == 4; }, "the first credit"));
    const auto items = strip();
    ASSERT_EQ(items.size(), 2u);
    const auto pages = PrizeListDialog::entriesOfPlay(scene->getPlayInfo()->info()).size();
    const auto second = items[0]->getPrizeIdx() == 1 ? items[0] : items[1];
    app->tap(DisplayUtil::find(*second, "btn"));
    ASSERT_TRUE(app->waitUntil([&] { return find("txtPrizePage") && find("btnBack"); }, "the pager"));
    ASSERT_TRUE(app->waitUntil([&] { return page() == "2/" + std::to_string(pages); }, "the second page"));

    // Its show animation ends before its keys take touches.
    for (int frame = 0; frame < 60; ++frame) app->frame();
    app->tap("btnBack");
    ASSERT_TRUE(app->waitUntil([&] { return !find("txtPrizePage"); }, "the pager to close"));
    EXPECT_EQ(scene->getPlayState(), 4);
}

}  // namespace
}  // namespace zubrix
