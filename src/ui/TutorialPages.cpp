/*
 * Turns the pages of a tutorial tap by tap and reports each turn and the end. init collects the
 * pages, fits their edge pieces and hooks the button to turn, which moves currentPage_ on and
 * starts the fades. processNow is the tap lock: a delayed call clears it after a turn, but nothing
 * does after the last page. The last fade and a time limit can both reach finish, and done lets
 * only the first through.
 */
#include "ui/TutorialPages.h"

#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "engine/SoundManager.h"
#include "engine/TweenAnimator.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "toolkit/display/SpineModel.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {

TutorialPages::TutorialPages(Ref<DisplayObjectContainer> root, Callback turned, Callback finished)
    : root_(std::move(root)), turned(std::move(turned)), finished(std::move(finished)) {}

void TutorialPages::init() {
    Object::init();
    if (!root_) return;
    // Names count from 1 and indexes from 0, so "page3" is pages_[2].
    for (int number = 1;; ++number) {
        const auto page = as<DisplayObjectContainer>(root_->childByName("page" + std::to_string(number)));
        if (!page) break;
        pages_.push_back(page);
    }
    // Every page starts hidden; only the first fades in.
    for (const auto& page : pages_) {
        page->setAlpha(0);
        fitFrames(*page);
    }
    if (!pages_.empty()) TweenAnimator::startItself(pages_.front(), PAGE_ON);
    stretchNextButton();
    if (const auto next = root_->childByName(NEXT_BUTTON))
        next->addEventListener(Event::TRIGGERED, this, [this](Event&) { turn(); });
}

void TutorialPages::fitFrames(DisplayObjectContainer& page) const {
    // With a stage 1000 wide and a scene of 800, left is -100: the frames start at -104 and are
    // 1008 wide, so they end at 904, 4 past the stage's right edge at 900.
    const double left = -(Engine::stageWidth() - Engine::sceneWidth()) / 2;
    for (const auto* name : {"imgFrame", "imgFrame2"}) {
        if (const auto frame = DisplayUtil::find(page, name)) {
            frame->setX(left - FRAME_OVERHANG);
            frame->setWidth(Engine::stageWidth() + 2 * FRAME_OVERHANG);
        }
    }
    if (const auto frame = DisplayUtil::find(page, "leftFrame")) frame->setX(left - LEFT_FRAME_OVERHANG);
    // A screen taller than the design moves the bottom bar down by half the difference, and the top bar up.
    if (const auto group = DisplayUtil::find(page, BOTTOM_GROUP)) group->setY(group->y() + Engine::sceneY());
    // Both bars move from where they stand, so a second call for the same page would shift them
    // again.
    if (const auto frame = DisplayUtil::find(page, TOP_FRAME)) frame->setY(frame->y() - Engine::sceneY());
}

// Over the whole stage, wherever the root stands in the design area.
void TutorialPages::stretchNextButton() const {
    const auto next = root_->childByName(NEXT_BUTTON);
    if (!next) return;
    // Undoes the root's own offset and then the design area's: a root at x 50 with pivot 0 and a
    // sceneX of 100 give -150, which is the stage's left edge.
    next->setX(-(root_->x() - root_->pivotX()) - Engine::sceneX());
    next->setY(-(root_->y() - root_->pivotY()) - Engine::sceneY());
    next->setWidth(Engine::stageWidth());
    next->setHeight(Engine::stageHeight());
}

void TutorialPages::turn() {
    if (processNow || isDisposed()) return;
    processNow = true;
    // The tap on the last of 3 pages makes this 3, one past the last index, and character(3) then
    // gives null.
    ++currentPage_;
    SoundManager::playEffect(TURN_SOUND);
    const int count = static_cast<int>(pages_.size());
    if (currentPage_ >= count) {
        // The taps stay locked: the overlay is going. Only the page's own fade counts, not what moves on it.
        const auto last = count > 0 ? pages_.back() : nullptr;
        const bool fading =
            last && TweenAnimator::startItself(last, PAGE_OFF, true,
                                               whileAlive([this](DisplayObject&) { finish(); }));
        if (!fading) return finish();
        Engine::juggler().delayCall(*this, FINISH_LIMIT_SECONDS, [this] { finish(); });
        return;
    }
    // currentPage_ has already moved on, so the page to fade out is the one before it.
    TweenAnimator::startItself(pages_[currentPage_ - 1], PAGE_OFF);
    TweenAnimator::startItself(pages_[currentPage_], PAGE_ON);
    playCharacter(currentPage_);
    // The lock is still held when turned runs below, so a call of turn from that callback does
    // nothing.
    Engine::juggler().delayCall(*this, PAGE_LOCK_SECONDS, [this] { processNow = false; });
    if (turned) turned();
}

void TutorialPages::finish() {
    if (std::exchange(done, true)) return;
    // The callback is taken out of the member first, so it stays alive even if it releases this
    // object.
    if (const auto callback = std::exchange(finished, nullptr)) callback();
}

Ref<SpineModel> TutorialPages::character(int page) const {
    if (page < 0 || page >= static_cast<int>(pages_.size())) return nullptr;
    return as<SpineModel>(DisplayUtil::find(*pages_[page], CHARACTER));
}

void TutorialPages::playCharacter(int page) const {
    const auto model = character(page);
    if (!model) return;
    model->show();
    model->changeAnimation(model->state(), true);
}

}  // namespace zubrix
