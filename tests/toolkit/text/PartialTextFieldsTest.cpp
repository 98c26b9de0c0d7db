/*
 * Drives text fields that reveal their glyphs bit by bit, through real frames on a display. SetUp
 * binds a time service that reads the fixture's clock, field puts a new text field on the stage,
 * and frameAt sets the clock before it advances and renders. The typing tests count shown glyphs
 * and completions at chosen times; the masked one reads the visible flag of each glyph record. A
 * field has its glyphs only after a frame, so most checks follow one.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/display/Display.h"
#include "platform/display/Stage.h"
#include "platform/runtime/OffscreenWindow.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/text/MaskedTextField.h"
#include "toolkit/text/TypingTextField.h"

namespace zubrix {
namespace {

// Fields on a stage whose frames come at game times of the test's choosing.
struct PartialTextFieldsTest : OffscreenWindowTest {
    Ref<Display> display;
    std::uint32_t clock = 0;

    void SetUp() override {
        OffscreenWindowTest::SetUp();
        display = Display::create(SIZE.width, SIZE.height);
        ToolkitServices services;
        // Captures the fixture and reads the clock at each call, so a later change of clock is
        // seen without binding again. The service must not be asked once the fixture is gone.
        services.now = [this] { return clock; };
        VeskGlobal::bind(std::move(services));
    }

    template <class Field> Ref<Field> field(const std::string& text) {
        auto made = make<Field>(200, 40);
        made->setText(text);
        display->stage()->addChild(made);
        return made;
    }

    void frameAt(std::uint32_t time) {
        // The clock comes first because the fields read it while the frame advances. The step of
        // 0.016 below is fixed and has no tie to it.
        clock = time;
        display->advanceTime(0.016);
        display->render();
    }

    static std::vector<bool> visible(const MaskedTextField& field) {
        std::vector<bool> flags;
        for (const auto& record : field.records()) flags.push_back(record.visible);
        return flags;
    }
};

TEST_F(PartialTextFieldsTest, TypingFromGameTimeZeroPausesAtWaitsAndCompletesOnce) {
    auto typing = field<TypingTextField>("ab@[WAIT3]cd");
    frameAt(0);
    EXPECT_EQ(typing->shownCount(), 0);

    int completions = 0;
    typing->startText(0, [&] { ++completions; });
    // One glyph comes every 250. The wait of 3 puts three such steps before c, which moves from
    // 750 to 1500, and d follows at 1750.
    const std::pair<std::uint32_t, int> steps[] = {{250, 1},  {500, 2},  {1000, 2},
                                                   {1250, 2}, {1500, 3}, {1750, 4}};
    for (const auto& [time, shown] : steps) {
        frameAt(time);
        EXPECT_EQ(typing->shownCount(), shown) << time;
    }
    EXPECT_FALSE(typing->typing());
    // The last glyph is out, but the callback comes in a later frame. Two more frames then show
    // that it runs once and not once a frame.
    EXPECT_EQ(completions, 0);
    frameAt(1766);
    frameAt(1782);
    EXPECT_EQ(completions, 1);
}

TEST_F(PartialTextFieldsTest, ACompletionMayStartTheNextTypingAndStopKeepsWhatShows) {
    auto typing = field<TypingTextField>("abcd");
    bool restarted = false;
    typing->startText(-1, [&] {
        restarted = true;
        // Starts a new typing from inside the callback of the old one. It begins at 20, so its
        // first glyph is due at 270, and the end of the first typing must not switch it off.
        typing->startText(4);
    });
    frameAt(10);
    EXPECT_EQ(typing->shownCount(), 4);
    frameAt(20);
    ASSERT_TRUE(restarted);
    EXPECT_TRUE(typing->typing());
    frameAt(270);
    EXPECT_EQ(typing->shownCount(), 1);
    typing->stopText();
    frameAt(1000);
    EXPECT_EQ(typing->shownCount(), 1);

    // The set call reports success, yet the negative speed does not replace the 4.
    EXPECT_TRUE(typing->properties().set(*typing, "typingSpeed", -1.0));
    EXPECT_EQ(typing->typingSpeed(), 4);
}

TEST_F(PartialTextFieldsTest, MaskedGlyphsShowByPositionAndRequestsWaitForTheLayout) {
    auto masked = field<MaskedTextField>("abcd");
    // Both requests come before any frame has laid out the text. They are kept and take effect
    // with the layout, where the later one wins.
    masked->hideCharAt(0);
    masked->showCharAll();
    frameAt(0);
    EXPECT_EQ(visible(*masked), (std::vector<bool>{true, true, true, true}));

    masked->setText("wxyz");
    frameAt(0);
    EXPECT_EQ(visible(*masked), (std::vector<bool>{false, false, false, false}));
    // Shown positions add up until -1 clears them. Showing 0 and then 2 leaves 1 hidden, so a
    // position does not stand for all those before it.
    for (int position : {0, 1, 2}) masked->setShowPos(position);
    EXPECT_EQ(visible(*masked), (std::vector<bool>{true, true, true, false}));
    masked->setShowPos(-1);
    EXPECT_EQ(visible(*masked), (std::vector<bool>{false, false, false, false}));
    masked->setShowPos(0);
    masked->setShowPos(2);
    EXPECT_EQ(visible(*masked), (std::vector<bool>{true, false, true, false}));

    const Point outside{-7, -7};
    // There is no tenth glyph, so the caller's fallback point comes back.
    EXPECT_EQ(masked->getCharPoint(9, outside).x, -7);
    EXPECT_EQ(masked->getCharPoint(0, outside).x, masked->records()[0].x + 12);
}

}  // namespace
}  // namespace zubrix
