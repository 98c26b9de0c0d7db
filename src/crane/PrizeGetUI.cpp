/*
 * Shows won prizes one after another: showEntry plays the show animation for the current picture,
 * showName adds the name and starts the timer, and close steps to the next entry or ends the run.
 * showNow tells whether a run is on, and entrySerial shuts out late animation callbacks, which act
 * only while the serial they captured is still the current one. closeFunc is moved out before it
 * is called, so it runs at most once.
 */
#include "crane/PrizeGetUI.h"

#include <utility>

#include "crane/CraneGame2d.h"
#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "engine/SoundManager.h"
#include "engine/TweenAnimator.h"
#include "platform/display/DelayedCall.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/display/SpineModel.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {

PrizeGetUI::PrizeGetUI(CraneGame2d& craneGame, const LayoutResult& layout)
    : UIBase(layout.object), craneGame(&craneGame) {}

// The time holds for each entry, not for the whole run: showName passes the full count, so with
// four prizes each one stays for CLOSE_SECONDS_MANY.
double PrizeGetUI::autoCloseSeconds(std::size_t count) {
    if (count >= 3) return CLOSE_SECONDS_MANY;
    return count == 2 ? CLOSE_SECONDS_TWO : CLOSE_SECONDS_ONE;
}

void PrizeGetUI::init() {
    UIBase::init();
    const auto container = as<DisplayObjectContainer>(displaySprite);
    if (!container) return;
    const auto& root = *container;
    const auto direct = [&root](const char* name) { return root.childByName(name); };
    spineGet = as<SpineModel>(DisplayUtil::find(root, "spineGet"));
    imgPrizeNameBack = direct("imgPrizeNameBack");
    txtPrizeName = direct("txtPrizeName");
    imgJewel_1 = direct("imgJewel_1");
    imgJewel_2 = direct("imgJewel_2");
    if (spineGet) {
        spineGet->setVisible(false);
        spineGet->load(SPINE, true);
    }
    setNameVisible(false);
}

void PrizeGetUI::showGets(std::vector<Ref<Texture>> newImages,
                          std::optional<std::vector<std::string>> newNames) {
    // A timer left from an earlier run would otherwise close the first new entry.
    cancelTimer();
    imageIdx = 0;
    images = std::move(newImages);
    names = std::move(newNames);
    if (images.empty()) {
        // With nothing to show, the end is reported at once. As closeFunc is emptied first, the
        // callback can set a new one without losing it.
        auto func = std::exchange(closeFunc, {});
        if (func) func();
        return;
    }
    showEntry();
}

// Asked anew for each animation, since the skeleton may finish loading between two entries.
bool PrizeGetUI::canPlay(const char* animation) const {
    return spineGet && spineGet->isLoaded() && spineGet->containsAnimation(animation);
}

void PrizeGetUI::showEntry() {
    showNow = true;
    const unsigned serial = ++entrySerial;
    setNameVisible(false);
    SoundManager::playEffect(SOUND);
    if (!canPlay(ANIME_SHOW)) {
        // Without the skeleton the entry still shows its name and closes by its timer.
        showName();
        return;
    }
    if (images[imageIdx]) spineGet->changeTexture(images[imageIdx], IMAGE_SLOT);
    if (!spineGet->isVisible()) spineGet->setVisible(true);
    spineGet->show();
    spineGet->changeAnimation(ANIME_SHOW, true, whileAlive([this, serial] {
                                  // With serial 5 captured, the first completion raises
                                  // entrySerial to 6, so a second pass finds 5 != 6 and stops
                                  // here. A close during the animation has the same effect.
                                  if (serial != entrySerial || !showNow) return;
                                  // The completion comes at the end of each pass: only the first counts.
                                  ++entrySerial;
                                  spineGet->changeAnimation(ANIME_LOOP);
                                  showName();
                              }));
}

void PrizeGetUI::showName() {
    // No names, or fewer names than pictures, leaves this null: the entry then shows no name but
    // still gets its timer.
    const std::string* name = names && imageIdx < names->size() ? &(*names)[imageIdx] : nullptr;
    if (name && !name->empty()) {
        if (const auto text = as<ColorTextField>(txtPrizeName)) text->setText(*name);
        setNameVisible(true);
        for (const auto& part : {imgPrizeNameBack, imgJewel_1, imgJewel_2, txtPrizeName}) {
            if (part) TweenAnimator::startItself(part, NAME_TWEEN, true);
        }
    }
    cancelTimer();
    delayCallId = Engine::juggler().delayCall(*this, autoCloseSeconds(images.size()), [this] {
        // The call has come due, so its id is dropped before close can try to remove it.
        delayCallId.reset();
        if (showNow) close(true);
    });
}

void PrizeGetUI::close(bool isAuto) {
    if (!showNow) return;
    // When the entry is closed ahead of its time, the timer still runs and would cut the next
    // entry short.
    if (!isAuto) cancelTimer();
    ++imageIdx;
    // With three pictures, the closes at index 0 and 1 show the next entry; the one at index 2
    // raises imageIdx to 3 and ends the run.
    if (imageIdx < images.size()) return showEntry();
    showNow = false;
    cancelTimer();
    // Makes a show animation that is still playing stale, and gives the closing animation below a
    // serial of its own.
    ++entrySerial;
    craneGame->setDisplayTouchPhase();
    setNameVisible(false);
    auto finished = whileAlive([this] {
        // A new run has begun in the meantime: it needs the skeleton visible, and closeFunc is
        // left for its end.
        if (showNow) return;
        if (spineGet) spineGet->setVisible(false);
        auto func = std::exchange(closeFunc, {});
        if (func) func();
    });
    // Without the closing animation the end is reported within this call.
    if (!canPlay(ANIME_CLOSE)) return finished();
    const unsigned serial = entrySerial;
    spineGet->changeAnimation(ANIME_CLOSE, false, whileAlive([this, serial, finished]() mutable {
                                  if (serial == entrySerial) finished();
                              }));
}

void PrizeGetUI::cancelTimer() {
    if (delayCallId) Engine::juggler().remove(delayCallId.get());
    delayCallId.reset();
}

void PrizeGetUI::setNameVisible(bool visible) {
    for (const auto& part : {imgPrizeNameBack, txtPrizeName, imgJewel_1, imgJewel_2}) {
        if (part) part->setVisible(visible);
    }
}

void PrizeGetUI::onDispose() {
    cancelTimer();
    // A run cut short by disposal does not report its end.
    closeFunc = {};
    if (spineGet) spineGet->finish();
    for (const auto& part : {imgPrizeNameBack, txtPrizeName, imgJewel_1, imgJewel_2}) {
        if (part) part->dispose();
    }
    UIBase::onDispose();
}

}  // namespace zubrix
