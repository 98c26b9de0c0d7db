/*
 * Applies queued pointer changes one by one to the list of current touches and dispatches touch
 * events for each. handle() updates the list, hit-tests the stage and counts taps, then passes a
 * snapshot to process(), which dispatches once to each distinct target. Handlers may queue, lock,
 * cancel or dispose in the meantime, so the processor settles its own state before it dispatches.
 */
#include "platform/display/TouchProcessor.h"

#include <algorithm>

#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

namespace zubrix {

void TouchProcessor::enqueue(int id, TouchPhase phase, Point global) {
    queue.push_back({id, phase, global});
}

void TouchProcessor::advanceTime(double seconds) {
    // Runs on even when nothing is queued, because the time between taps is measured with it.
    elapsed += seconds;
    // Most frames have nothing queued, and a fresh queue would cost an allocation.
    if (queue.empty()) return;
    // Handlers may queue more; those wait for the next advance.
    auto batch = std::exchange(queue, {});
    for (const auto& change : batch) {
        // Asked before each change, since a handler of the previous one may have disposed or
        // locked the processor.
        if (isDisposed()) return;
        if (locked) {
            current.clear();
            continue;
        }
        handle(change);
    }
}

void TouchProcessor::setLocked(bool locked) {
    this->locked = locked;
    if (locked) current.clear();
}

void TouchProcessor::cancelTouches() {
    // Keeps the processor alive if a handler drops the last other reference to it.
    const auto held = refOf(this);
    // Emptied first, so handlers already see no current touches.
    auto ending = std::exchange(current, {});
    for (auto& touch : ending) {
        if (touch.phase == TouchPhase::Hover) continue;
        touch.phase = TouchPhase::Ended;
        touch.cancelled = true;
        if (touch.target) {
            TouchEvent event({touch});
            touch.target->dispatchEvent(event);
        }
    }
}

Ref<DisplayObject> TouchProcessor::targetAt(Point global) const {
    return stage->hitTest(global);
}

void TouchProcessor::handle(const Change& change) {
    auto found =
        std::find_if(current.begin(), current.end(), [&](const Touch& t) { return t.id == change.id; });
    if (found == current.end() && change.phase != TouchPhase::Began && change.phase != TouchPhase::Hover)
        return;
    for (auto& touch : current) touch.phase = TouchPhase::Stationary;

    Ref<DisplayObject> left;
    if (found == current.end()) {
        current.push_back({change.id, change.phase, change.global, change.global, nullptr, 0});
        // push_back() may move the elements, so the iterator is taken afresh.
        found = current.end() - 1;
    }
    Touch& touch = *found;
    touch.previousGlobal = touch.global;
    touch.global = change.global;
    touch.phase = change.phase;
    // Moved and Ended keep the target the touch already has, wherever the pointer is now. A hover
    // that passes from one object to another remembers the first in `left`, so that it hears of
    // the change too.
    if (change.phase == TouchPhase::Hover || change.phase == TouchPhase::Began) {
        auto target = targetAt(change.global);
        if (change.phase == TouchPhase::Hover && touch.target != target) left = touch.target;
        touch.target = std::move(target);
    }
    if (change.phase == TouchPhase::Began) {
        // A negative lastTapTime means no tap yet. Each tap is compared with the one before: taps
        // at 1.0 s and 1.2 s, 10 points apart, count 1 and 2, while one at 1.6 s starts again at
        // 1.
        const bool again = lastTapTime >= 0 && elapsed - lastTapTime <= MULTI_TAP_TIME &&
                           (change.global - lastTapPlace).length() <= MULTI_TAP_DISTANCE;
        touch.tapCount = again ? lastTapCount + 1 : 1;
        lastTapTime = elapsed;
        lastTapPlace = change.global;
        lastTapCount = touch.tapCount;
    }

    // A copy, because the changed touch may be erased next and handlers may clear `current`, yet
    // every target must see the whole batch.
    const auto batch = current;
    // An ended touch, and a hover that left the stage, are gone after this batch.
    std::erase_if(current, [&](const Touch& t) {
        return t.id == change.id &&
               (t.phase == TouchPhase::Ended || (t.phase == TouchPhase::Hover && !t.target));
    });
    process(batch, left);
}

void TouchProcessor::process(const std::vector<Touch>& touches, const Ref<DisplayObject>& extra) {
    // Holds references, so a target survives until its turn even if an earlier handler removes it.
    std::vector<Ref<DisplayObject>> targets;
    for (const auto& touch : touches) {
        if (touch.phase != TouchPhase::Stationary && touch.target) targets.push_back(touch.target);
    }
    if (extra) targets.push_back(extra);
    for (std::size_t index = 0; index < targets.size(); ++index) {
        // Skips an object that already stands earlier in the list, so it hears the batch once.
        if (std::find(targets.begin(), targets.begin() + static_cast<long>(index), targets[index]) !=
            targets.begin() + static_cast<long>(index))
            continue;
        TouchEvent event(touches);
        targets[index]->dispatchEvent(event);
    }
}

}  // namespace zubrix
