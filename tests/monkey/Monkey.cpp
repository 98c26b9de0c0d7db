/*
 * Plays the app at random: each step may script a server fault and then performs one weighted
 * action, such as a tap, a drag, typing or a clock jump. Time is virtual and is summed in elapsed,
 * which ends the run and dates the notes in the history. Between actions an optional watch
 * condition is polled, and once it has held for the grace period the history from its beginning is
 * kept as the alarm. Controls are found by walking the display tree, and before a tap the chosen
 * one is checked to be drawn where it is touched.
 */
#include "Monkey.h"

#include <algorithm>
#include <functional>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "devserver/Fault.h"
#include "devserver/Script.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextInput.h"
#include "platform/display/Button.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Input.h"
#include "support/Harness.h"
#include "support/PaintProbe.h"
#include "toolkit/display/ContainerButton.h"

namespace zubrix {
namespace {

using devserver::Fault;

// How often each kind of action comes, out of the sum.
constexpr int TAP_CONTROL = 40, TAP_ANYWHERE = 10, DRAG = 12, TYPE = 6, BACK = 5, BACKGROUND = 3,
              CLOCK_JUMP = 3, WAIT = 21;
// The chance, in percent, that a step also scripts a fault for the requests that follow.
constexpr int FAULT_PERCENT = 8;

// An entry is drawn evenly, so repeating "main" gives it 3 chances in 8.
const char* const SERVLETS[] = {"main", "main", "main", "entrance", "uiid", "report", "webkey", ""};
const int ERROR_CODES[] = {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -99};
const int HTTP_STATUSES[] = {400, 403, 404, 500, 502, 503};

bool looksLikeControl(const DisplayObject& object) {
    return dynamic_cast<const Button*>(&object) || dynamic_cast<const PushButton*>(&object) ||
           dynamic_cast<const ContainerButton*>(&object) || dynamic_cast<const TextInput*>(&object) ||
           object.name().starts_with("btn");
}

bool shown(const DisplayObject& object) {
    for (const auto* node = &object; node; node = node->parent())
        if (!node->isVisible()) return false;
    return true;
}

}  // namespace

// The centre of the object must lie on the stage, with the right and bottom edges excluded, and
// the hit test there must give the object or something inside it. A control covered by another at
// its centre is therefore not reachable, even if its edges show.
bool reachable(Harness& app, const DisplayObject& object) {
    auto& stage = *app.display().stage();
    const auto centre = object.boundsIn(nullptr).center();
    if (centre.x < 0 || centre.y < 0 || centre.x >= stage.stageWidth() || centre.y >= stage.stageHeight())
        return false;
    const auto hit = stage.hitTest(centre);
    for (auto* node = hit.get(); node; node = node->parent())
        if (node == &object) return true;
    return false;
}

void expectSeenWhereTouched(const DisplayObject& object, Point point, const std::string& context) {
    // A disabled key answers nothing, and may well be hidden, as a page arrow with no page beyond.
    if (const auto enabled = object.property("enabled"); enabled && *enabled != PropertyValue(true)) return;
    // The result is the reason why nothing is drawn, or empty when something is. ADD_FAILURE
    // records the fault and lets the run go on.
    const auto blank = whyNothingIsDrawnAt(object, point);
    // A panel that fades in or out is passed through on the way; the monkey's taps come at any moment.
    if (blank && !blank->starts_with("inside a transparent"))
        ADD_FAILURE() << object.path() << " takes the touch but nothing of it is drawn there: " << *blank
                      << context;
}

std::vector<Ref<DisplayObject>> reachableControls(Harness& app) {
    std::vector<Ref<DisplayObject>> found;
    // A std::function, since the lambda has to call itself by name. An invisible or untouchable
    // object cuts off its whole subtree, while a control found is still searched for controls
    // within it.
    const std::function<void(const Ref<DisplayObject>&)> walk = [&](const Ref<DisplayObject>& object) {
        if (!object->isVisible() || !object->isTouchable()) return;
        if (looksLikeControl(*object) && shown(*object) && reachable(app, *object)) found.push_back(object);
        if (const auto container = as<DisplayObjectContainer>(object))
            for (int i = 0; i < container->numChildren(); ++i) walk(container->childAt(i));
    };
    walk(app.display().stage());
    return found;
}

Monkey::Monkey(Harness& app, devserver::Script& script, std::uint32_t seed)
    : app(app), script(script), random(seed) {}

void Monkey::run(double virtualMillis) {
    // The limit is compared with the total of elapsed, which is not reset here, so a further call
    // needs a larger value to do more. Every branch of act adds time, which is what ends the loop.
    while (elapsed < virtualMillis) {
        if (uniform(1, 100) <= FAULT_PERCENT) addFault();
        act();
        // After the first alarm the actions go on but the watch is no longer polled, so the
        // recorded history stays that of the first.
        if (!watched || !alarmed.empty()) continue;
        if (!watched()) {
            holdingSince.reset();
        } else if (!holdingSince) {
            // The history is copied when the condition begins to hold, because by the time of the
            // alarm the actions that led to it may have dropped out. With a grace of 5000, a
            // condition first seen at 12000 raises the alarm at the first poll from 17000 on.
            holdingSince = elapsed;
            historyThen = history;
        } else if (elapsed - *holdingSince >= grace) {
            alarmed = historyThen;
        }
    }
}

// Both ends are included and low must not exceed high, so callers that pick an index pass the size
// less one and must have a non-empty list.
int Monkey::uniform(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// Whole coordinates from 0 to the size less one: a stage 640 wide gives 0 to 639.
Point Monkey::anywhere() {
    const auto& stage = *app.display().stage();
    return {static_cast<double>(uniform(0, static_cast<int>(stage.stageWidth()) - 1)),
            static_cast<double>(uniform(0, static_cast<int>(stage.stageHeight()) - 1))};
}

void Monkey::frames(int count, double millis) {
    for (int i = 0; i < count; ++i) {
        app.frame(millis);
        elapsed += millis;
    }
}

// Puts the virtual time in front, so 12345 ms reads "12.3s", and keeps the latest 40 entries.
void Monkey::note(std::string what) {
    history.push_back(fmt::format("{:.1f}s {}", elapsed / 1000, what));
    if (history.size() > 40) history.erase(history.begin());
}

void Monkey::act() {
    constexpr int TOTAL = TAP_CONTROL + TAP_ANYWHERE + DRAG + TYPE + BACK + BACKGROUND + CLOCK_JUMP + WAIT;
    int pick = uniform(1, TOTAL);
    // Takes each weight off the pick until it falls to 0 or below. A pick of 45 leaves 5 after the
    // 40 of TAP_CONTROL and -5 after the 10 of TAP_ANYWHERE, which is then chosen. Since a call
    // changes the pick, each weight may be asked for only once.
    const auto is = [&pick](int weight) { return (pick -= weight) <= 0; };
    constexpr double FRAME = Harness::FRAME_MILLIS;
    if (is(TAP_CONTROL)) {
        const auto controls = reachableControls(app);
        if (controls.empty()) return frames(uniform(1, 30), FRAME);
        const auto& target = controls[uniform(0, static_cast<int>(controls.size()) - 1)];
        note("tap " + target->name());
        const auto centre = target->boundsIn(nullptr).center();
        // Checked before the tap, which may well take the control off the screen.
        expectSeenWhereTouched(*target, centre, "\nafter:\n" + fmt::format("{}", fmt::join(history, "\n")));
        // Most taps are quick; some hold the finger down.
        app.drag(centre, centre, uniform(0, 3) == 0 ? uniform(2, 60) : 1);
        elapsed += 3 * FRAME;
        frames(uniform(1, 40), FRAME);
    } else if (is(TAP_ANYWHERE)) {
        const auto point = anywhere();
        note(fmt::format("tap at {:.0f},{:.0f}", point.x, point.y));
        app.drag(point, point, 1);
        elapsed += 3 * FRAME;
    } else if (is(DRAG)) {
        const auto from = anywhere();
        // Half of the drags keep their x and run straight up or down.
        const auto to = uniform(0, 1) ? Point{from.x, anywhere().y} : anywhere();
        const int steps = uniform(1, 20);
        note(fmt::format("drag {:.0f},{:.0f} to {:.0f},{:.0f}", from.x, from.y, to.x, to.y));
        app.drag(from, to, steps);
        // Only frames() adds to elapsed by itself, so the time of a drag is added here: 20 steps
        // count as 22 frames.
        elapsed += (steps + 2) * FRAME;
    } else if (is(TYPE)) {
        static const char* const CHARACTERS[] = {
            "a", "k", "M", "z", "Q", " ", "0", "9", "-", "_", "\t", "あ", "漢", "한", "\xF0\x9F\x98\x80"};
        std::string text;
        // Up to 12 pieces, some of several bytes; with 0 an empty text is sent.
        for (int i = uniform(0, 12); i > 0; --i) text += CHARACTERS[uniform(0, std::size(CHARACTERS) - 1)];
        note("type '" + text + "'");
        Input::send(TextEvent{text});
        frames(1, FRAME);
    } else if (is(BACK)) {
        note("back");
        app.pressBack();
        elapsed += FRAME;
    } else if (is(BACKGROUND)) {
        const int seconds = uniform(0, 3) == 0 ? uniform(30, 600) : uniform(0, 20);
        note(fmt::format("background for {}s", seconds));
        app.setActive(false);
        elapsed += FRAME;
        // One frame for each second away, and at least one, so that a stay of 0 s still lets a
        // frame pass while inactive.
        frames(std::max(1, seconds), 1000);
        app.setActive(true);
        elapsed += FRAME;
    } else if (is(CLOCK_JUMP)) {
        const int millis = uniform(0, 2) == 0 ? uniform(20000, 120000) : uniform(500, 8000);
        note(fmt::format("clock jumps {}ms", millis));
        // The whole jump falls into a single frame, unlike the background stay, which is cut into
        // seconds.
        frames(1, millis);
    } else {
        frames(uniform(1, 120), FRAME);
    }
}

void Monkey::addFault() {
    Fault fault;
    fault.servlet = SERVLETS[uniform(0, std::size(SERVLETS) - 1)];
    fault.times = uniform(1, 3);
    // The values 6 and 7 both reach the default, so a delay comes 2 times in 8 and each other kind
    // once.
    switch (uniform(0, 7)) {
        case 0: fault.answer = Fault::Answer::Drop; break;
        case 1: fault.answer = Fault::Answer::Double; break;
        case 2: fault.answer = Fault::Answer::Malformed; break;
        case 3: {
            fault.answer = Fault::Answer::Replace;
            fault.body.resize(uniform(0, 24));
            for (auto& byte : fault.body) byte = static_cast<std::uint8_t>(uniform(0, 255));
            break;
        }
        case 4:
            fault.errorCode = ERROR_CODES[uniform(0, std::size(ERROR_CODES) - 1)];
            fault.message = "monkey business";
            break;
        case 5: fault.httpStatus = HTTP_STATUSES[uniform(0, std::size(HTTP_STATUSES) - 1)]; break;
        default: fault.delayMs = uniform(50, 1500); break;
    }
    // The note has to come before the fault is moved into the script. Unset codes and statuses are
    // written as 0.
    note(fmt::format("fault on '{}' x{}: answer {} delay {} code {} status {}", fault.servlet, fault.times,
                     static_cast<int>(fault.answer), fault.delayMs, fault.errorCode.value_or(0),
                     fault.httpStatus.value_or(0)));
    script.add(std::move(fault));
}

}  // namespace zubrix
