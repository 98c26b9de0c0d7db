/*
 * Turns a number into digit pictures, places them hidden, then plays a staggered rise for each
 * digit and a fade for the whole. init() asks the installed source for the pictures and arrange()
 * lays them out; show() starts the rises, whose ends lead to fade() and then to disposal.
 * showWithInterval() spaces pop-ups out through a shared Pacing record: each queued pop-up gets a
 * delayed step(), which shows whichever one is at the front. The delayed calls hold the record and
 * the pop-up weakly, so dropping the record ends its queue.
 */
#include "engine/DamagePopup.h"

#include <array>
#include <memory>

#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "platform/core/Callback.h"
#include "platform/core/Services.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Juggler.h"
#include "platform/display/Tween.h"
#include "util/MersenneTwister.h"

namespace zubrix {

namespace {

struct Placement {
    double x;
    double y;
    double rotation;
};

constexpr int MAX_TABLE_DIGITS = 4;
constexpr double VARIANT_THRESHOLD = 0.5;
// By the number of digits and the variant.
constexpr std::array<std::array<std::array<Placement, MAX_TABLE_DIGITS>, 2>, MAX_TABLE_DIGITS> PLACEMENTS = {{
    {{{{{0, 0, -0.2}}}, {{{0, 0, 0.4}}}}},
    {{{{{0, 0, 0.2}, {70, 5, 0.2}}}, {{{0, 5, -0.2}, {70, 0, -0.2}}}}},
    {{{{{0, 0, -0.2}, {70, 5, 0}, {140, 0, 0.2}}}, {{{0, 10, -0.2}, {70, 5, 0}, {140, 0, 0.4}}}}},
    {{{{{0, 0, -0.2}, {70, 5, 0}, {140, 0, 0.2}, {210, 0, 0.2}}},
      {{{0, 10, -0.2}, {70, 5, 0}, {140, 0, 0.2}, {210, 0, 0.4}}}}},
}};
// The pop-up's x by its number of digits; 4 and more share the last.
constexpr std::array<double, MAX_TABLE_DIGITS> X_BY_DIGITS = {425, 390, 355, 320};

struct Source {
    DamagePopup::CharImages charImages;
};

using Pacing = DamagePopup::Pacing;

void step(std::uint32_t intervalMillis, const Weak<Pacing>& record, const Weak<DamagePopup>& queued);

// Bound to the queued pop-up, which the record holds.
void schedule(std::uint32_t delayMillis, std::uint32_t intervalMillis, const Weak<Pacing>& record,
              const Ref<DamagePopup>& queued) {
    Engine::juggler().delayCall(*queued, delayMillis / 1000.0,
                                [intervalMillis, record, queued = Weak<DamagePopup>(queued)] {
                                    step(intervalMillis, record, queued);
                                });
}

// One step of the queue: shows its oldest pop-up once the interval has passed, else waits again.
void step(std::uint32_t intervalMillis, const Weak<Pacing>& record, const Weak<DamagePopup>& queued) {
    // The record owns the queued pop-ups, so once it is gone there is nothing left to show or to
    // wait for.
    const auto pacing = record.lock();
    const auto owner = queued.lock();
    if (!pacing || !owner || pacing->waiting.empty()) return;
    // An unsigned difference, which stays right when the millisecond count wraps round.
    const std::uint32_t elapsed = Engine::currentTime() - *pacing->lastTime;
    if (elapsed > intervalMillis) {
        const auto next = pacing->waiting.front();
        pacing->waiting.pop_front();
        pacing->lastTime = Engine::currentTime();
        next->show();
        return;
    }
    // Another pop-up took the slot meanwhile. With an interval of 200, last shown at 1000, two
    // queued at 1050 both wake near 1200; the first shows, and the second finds almost no time
    // elapsed and waits about 200 more.
    schedule(intervalMillis - elapsed, intervalMillis, record, owner);
}

}  // namespace

void DamagePopup::setCharImages(CharImages source) {
    service<Source>().charImages = std::move(source);
}

void DamagePopup::init() {
    Sprite::init();
    setName("damagePopup");
    const auto& source = service<Source>().charImages;
    // The pictures may come later, so show() must wait for them: it animates just the children
    // present when it is called.
    if (source)
        source(std::to_string(damage), whileAlive([this](Images images) { arrange(std::move(images)); }));
}

void DamagePopup::arrange(Images images) {
    const int count = static_cast<int>(images.size());
    const int variant = MersenneTwister::getFloat() > VARIANT_THRESHOLD ? 1 : 0;
    const bool tabled = !straight && count >= 1 && count <= MAX_TABLE_DIGITS;
    for (int i = 0; i < count; ++i) {
        auto& digit = images[i];
        if (tabled) {
            // For 42 in variant 0 this reads row 1: digits at (0, 5 lower for the second) x 0 and
            // 70, both turned by 0.2.
            const auto& place = PLACEMENTS[count - 1][variant][i];
            digit->setPosition(place.x, place.y);
            digit->setRotation(place.rotation);
        } else {
            digit->setPosition(ROW_STEP * i, 0);
        }
        digit->setVisible(false);
        addChild(digit);
    }
    // The pivot is measured after the digits are added, since the size comes from them.
    setPosition(X, Y);
    setPivotX(width() / 2);
    setPivotY(height() / 2);
    // Three digits give 355; none, or five and more, keep X.
    setX(count >= 1 && count <= MAX_TABLE_DIGITS ? X_BY_DIGITS[count - 1] : X);
}

void DamagePopup::show() {
    auto& juggler = service<DisplayClock>().juggler();
    for (int i = 0; i < numChildren(); ++i) {
        const auto digit = childAt(i);
        digit->setVisible(true);
        const auto rise = juggler.tween(digit, RISE_SECONDS, "easeOutElastic");
        rise->animate("y", digit->y() - RISE);
        // Three digits start at 0, 0.05 and 0.1 seconds, so their rises end one after another.
        rise->setDelay(RISE_STAGGER * i);
        rise->setOnComplete(whileAlive([this] { fade(); }));
    }
}

// Called as each digit's rise ends, so fades can overlap; each aims RISE above the height the
// pop-up has by then.
void DamagePopup::fade() {
    const auto fading = service<DisplayClock>().juggler().tween(refOf(this), FADE_SECONDS, "easeOutSine");
    fading->animate("y", y() - RISE);
    fading->animate("alpha", 0);
    // The first fade to end takes the pop-up away; the others then find it gone.
    fading->setOnComplete(whileAlive([this] { dispose(); }));
}

void DamagePopup::showWithInterval(const Ref<DamagePopup>& popUp, std::uint32_t intervalMillis,
                                   const std::shared_ptr<Pacing>& pacing) {
    const std::uint32_t now = Engine::currentTime();
    // An empty lastTime means that the record has shown nothing yet, so the first pop-up never
    // waits.
    if (!pacing->lastTime || now - *pacing->lastTime >= intervalMillis) {
        pacing->lastTime = now;
        popUp->show();
        return;
    }
    pacing->waiting.push_back(popUp);
    schedule(intervalMillis - (now - *pacing->lastTime), intervalMillis, pacing, popUp);
}

}  // namespace zubrix
