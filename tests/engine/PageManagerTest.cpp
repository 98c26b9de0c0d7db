/*
 * Checks the bar of numbered page buttons: which pages it shows around the current one, where its
 * jump buttons lead and when an ellipsis marks skipped pages. The fixture starts the engine with
 * blank textures, puts a bar of three buttons on it and records the pages reported to the
 * listener. The tests set the state through updatePageInfo or through taps sent as pointer input,
 * then read the buttons back. Page numbers count from zero.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/PageButton.h"
#include "engine/PageManager.h"
#include "engine/PageManagerListener.h"
#include "platform/display/Texture.h"
#include "platform/layout/AssetMediator.h"
#include "platform/runtime/Input.h"

namespace zubrix {
namespace {

// Every texture is a blank 39 x 39.
struct BlankTextures : AssetMediator {
    // The fixed size makes the layout predictable: the expected positions below follow from
    // buttons 39 wide.
    Ref<Texture> getTexture(std::string_view) override { return Texture::empty(39, 39); }
    std::vector<Ref<Texture>> getTextures(std::string_view) override { return {}; }
    std::optional<std::string> getExternalData(std::string_view) override { return std::nullopt; }
    Xml getXml(std::string_view) override { return {}; }
    std::shared_ptr<const Json> getObject(std::string_view) override { return nullptr; }
    std::shared_ptr<const Bytes> getByteArray(std::string_view) override { return nullptr; }
};

constexpr double BUTTON = PageManager::BUTTON_PITCH;

struct Pages : PageManagerListener {
    // Keeps the whole sequence, so a report that is missing, repeated or out of order shows up in
    // the comparison.
    void changePage(int page) override { chosen.push_back(page); }
    std::vector<int> chosen;
};

struct PageBar : EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        EngineStart boot;
        boot.assets = std::make_shared<BlankTextures>();
        start(std::move(boot));
        Engine::hideLoading();
        // The bar is 300 wide and has three numbered buttons; the positions expected in the tests
        // depend on both.
        bar = make<PageManager>(300, 3, true, 100);
        bar->setY(500);
        engine().addChild(bar);
        bar->setListener(pages);
    }

    // The pages that the visible numbered buttons show, in order.
    std::vector<int> window() const {
        // Hidden buttons are skipped, because with few pages some of the three have nothing to
        // show.
        std::vector<int> shown;
        for (const auto& button : bar->pageButtons())
            if (button->isVisible()) shown.push_back(button->page());
        return shown;
    }
    // The jump button's target, or -1 when it is hidden.
    static int target(const Ref<PageButton>& button) { return button->isVisible() ? button->page() : -1; }

    void tap(const DisplayObject& button) {
        // Bounds taken in no particular object are in stage coordinates, which is what pointer
        // input needs.
        const Point at = button.boundsIn(nullptr).center();
        Input::send(PointerEvent{PointerPhase::Down, at, 1});
        // A frame runs between press and release so that the two are handled one after the other.
        frame();
        Input::send(PointerEvent{PointerPhase::Up, at, 1});
        frame();
    }

    Ref<PageManager> bar;
    std::shared_ptr<Pages> pages = std::make_shared<Pages>();
};

TEST_F(PageBar, ShowsAWindowAroundTheCurrentPageWithJumpsToTheFarPages) {
    bar->updatePageInfo(10, 5);
    ASSERT_EQ(bar->pageButtons().size(), 3u);
    // Three buttons of 39 with two gaps of 10 take 137, which leaves 163 of 300. Half of that is
    // 81.5, and the bar stands at 81; the next buttons follow at steps of 49.
    EXPECT_EQ(bar->pageButtons()[0]->x(), 81);
    EXPECT_EQ(bar->pageButtons()[1]->x(), 130);
    EXPECT_EQ(bar->pageButtons()[2]->x(), 179);
    EXPECT_EQ(bar->jumpBackButton()->x(), 0);
    // The right jump button ends at the bar's edge: 300 - 39 is 261.
    EXPECT_EQ(bar->jumpNextButton()->x(), 261);

    struct Case {
        int current;
        std::vector<int> window;
        int back;
        int next;
    };
    // At either end the window is pushed inwards and stays three wide, so page 9 gives 7, 8, 9. A
    // jump button is hidden once the page it leads to is in the window.
    for (const auto& c : {Case{5, {4, 5, 6}, 0, 9}, Case{0, {0, 1, 2}, -1, 9}, Case{9, {7, 8, 9}, 0, -1}}) {
        SCOPED_TRACE(c.current);
        bar->updatePageInfo(10, c.current);
        EXPECT_EQ(window(), c.window);
        EXPECT_EQ(target(bar->jumpBackButton()), c.back);
        EXPECT_EQ(target(bar->jumpNextButton()), c.next);
        // The current page's button is disabled, and the others must be enabled again as the
        // current page moves on.
        for (const auto& button : bar->pageButtons())
            EXPECT_EQ(button->isEnabled(), button->page() != c.current);
    }
}

// An ellipsis marks the pages that a jump passes over, and only where it passes over some.
TEST_F(PageBar, MarksThePagesThatAJumpSkips) {
    struct Case {
        int count;
        int current;
        bool back;
        bool next;
    };
    // Five pages on page 1 show 0 to 2 and jump to 4, which skips page 3, so a mark appears. With
    // four pages the jump leads to 3, right next to the window, and nothing is skipped.
    for (const auto& c : {Case{5, 1, false, true}, Case{4, 1, false, false}, Case{10, 5, true, true},
                          Case{10, 9, true, false}, Case{4, 2, false, false}}) {
        SCOPED_TRACE(std::to_string(c.count) + " pages, on " + std::to_string(c.current));
        bar->updatePageInfo(c.count, c.current);
        EXPECT_EQ(bar->skipBackMark()->isVisible(), c.back);
        EXPECT_EQ(bar->skipNextMark()->isVisible(), c.next);
    }
    // Each stands in the room between the window and its jump button.
    const auto back = bar->skipBackMark()->boundsIn(bar.get());
    const auto next = bar->skipNextMark()->boundsIn(bar.get());
    EXPECT_GE(back.x, BUTTON);
    EXPECT_LE(back.right(), 81);
    EXPECT_GE(next.x, 179 + BUTTON);
    EXPECT_LE(next.right(), 261);
}

TEST_F(PageBar, FewPagesAnEvenWindowAndNoPages) {
    // Two pages fill two of the three buttons, and the third is hidden.
    bar->updatePageInfo(2, 0);
    EXPECT_EQ(window(), (std::vector<int>{0, 1}));
    EXPECT_EQ(target(bar->jumpBackButton()), -1);
    EXPECT_EQ(target(bar->jumpNextButton()), -1);

    const auto wide = make<PageManager>(400, 4, false);
    engine().addChild(wide);
    wide->updatePageInfo(10, 5);
    std::vector<int> shown;
    // Visibility need not be checked here, since ten pages fill the four buttons.
    for (const auto& button : wide->pageButtons()) shown.push_back(button->page());
    EXPECT_EQ(shown, (std::vector<int>{4, 5, 6, 7}));  // one page before, two after
    // On the last page the window ends at 9, so four buttons start at 6.
    wide->updatePageInfo(10, 9);
    EXPECT_EQ(wide->pageButtons()[0]->page(), 6);
    EXPECT_EQ(wide->pageButtons()[0]->x(), 107);  // (400 - 4 x 39 - 3 x 10) / 2

    // Without pages nothing is left visible, although the earlier call had shown two buttons.
    bar->updatePageInfo(0, 0);
    EXPECT_TRUE(window().empty());
    EXPECT_EQ(target(bar->jumpBackButton()), -1);
    EXPECT_EQ(target(bar->jumpNextButton()), -1);
}

TEST_F(PageBar, ATapSelectsItsPageAndTellsTheListener) {
    bar->updatePageInfo(10, 0);
    // The bar moves its window by itself on a tap; the test makes no further call to
    // updatePageInfo.
    tap(*bar->jumpNextButton());
    EXPECT_EQ(pages->chosen, std::vector<int>{9});
    EXPECT_EQ(window(), (std::vector<int>{7, 8, 9}));
    // The middle button shows page 8 here. Choosing it leaves the window as it was, because 7 to 9
    // is also the window around 8.
    tap(*bar->pageButtons()[1]);
    EXPECT_EQ(pages->chosen, (std::vector<int>{9, 8}));
    EXPECT_EQ(window(), (std::vector<int>{7, 8, 9}));
    // The current page's button takes no tap.
    tap(*bar->pageButtons()[1]);
    EXPECT_EQ(pages->chosen, (std::vector<int>{9, 8}));
    tap(*bar->jumpBackButton());
    EXPECT_EQ(pages->chosen, (std::vector<int>{9, 8, 0}));
    EXPECT_EQ(window(), (std::vector<int>{0, 1, 2}));
    // Buttons enabled and disabled on the way stay where the bar put them.
    frames(30);
    // Stage bounds are compared rather than x, so that an offset or scale left over from a press
    // would show as well.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bar->pageButtons()[i]->boundsIn(nullptr).x, 81 + 49 * i);
    // Moved by the bar between taps, a button comes back to its new place.
    bar->updatePageInfo(2, 0);
    // Two buttons make a narrower row that is centred anew, so the second one leaves its old place
    // at 130.
    const double second = bar->pageButtons()[1]->x();
    EXPECT_NE(second, 130);
    tap(*bar->pageButtons()[1]);
    frames(30);
    // The tap makes page 1 current but keeps both pages in the window, so the button's place must
    // not change.
    EXPECT_EQ(bar->pageButtons()[1]->x(), second);
}

}  // namespace
}  // namespace zubrix
