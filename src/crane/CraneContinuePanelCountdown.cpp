// The continue panel's countdown to the ultra power: the credits left until the play count reaches the
// machine's countdown, in the countdown's own digits.
#include <string>

#include "crane/CraneContinuePanel.h"
#include "crane/CraneGame2d.h"
#include "data/compati/def/CraneGameDef.h"
#include "engine/NumberBitmapFontUtil.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {

namespace {

void centrePivots(const DisplayObjectContainer& parent, std::initializer_list<const char*> names) {
    for (const auto* name : names)
        if (const auto image = DisplayUtil::find(parent, name)) image->alignPivot();
}

}  // namespace

// Both states start hidden, and updateCountdown() later shows one of them. Without a countdown the
// members stay null and updateCountdown() does nothing.
void CraneContinuePanel::setCountdownSprite(Ref<DisplayObjectContainer> countdown) {
    if (!countdown || !sprite) return;
    spriteCountdown = std::move(countdown);
    spriteUltraCountdown =
        as<DisplayObjectContainer>(DisplayUtil::find(*spriteCountdown, "spriteUltraCountdown"));
    spriteUltraNow = as<DisplayObjectContainer>(DisplayUtil::find(*spriteCountdown, "spriteUltraNow"));
    if (spriteUltraCountdown) {
        spriteUltraCountdown->setVisible(false);
        centrePivots(*spriteUltraCountdown, {"imgUltraPower", "imgCount", "imgRound"});
        quad4Num = DisplayUtil::find(*spriteUltraCountdown, "quad4Num");
        // The quad only marks the place: its position and width centre the digits, while it stays
        // unseen itself.
        if (quad4Num) quad4Num->setVisible(false);
    }
    if (spriteUltraNow) {
        spriteUltraNow->setVisible(false);
        centrePivots(*spriteUltraNow, {"imgNext", "imgUltraPower", "imgUnlock"});
    }
    const auto info = child("spriteInfo");
    sprite->addChild(spriteCountdown);
    spriteCountdown->setX((sprite->width() - spriteCountdown->width()) / 2);
    if (info) {
        // The countdown is placed from the old position of the information, which then moves below
        // it. With the information at 300 and a countdown 150 high, the countdown goes to 170 and
        // the information to 320, so a second call would start from the moved position.
        spriteCountdown->setY(info->y() - COUNTDOWN_OFFSET_Y);
        info->setY(spriteCountdown->y() + spriteCountdown->height());
    }
}

void CraneContinuePanel::updateCountdown() {
    const auto scene = craneGame();
    if (!spriteCountdown || !scene) return;
    const auto game = scene->getCraneGameDef();
    if (!game) return;
    const int rest = game->countdown - scene->getPlayNum();
    // Raised before the early return below, so that digits still loading cannot bring the
    // countdown back once the ultra power is announced.
    const int generation = ++countdownGeneration;
    if (rest <= 0) {
        if (spriteUltraCountdown) spriteUltraCountdown->setVisible(false);
        if (spriteUltraNow) spriteUltraNow->setVisible(true);
        return;
    }
    NumberBitmapFontUtil::getCharImages(
        std::to_string(rest), NumberBitmapFontUtil::CRANE_COUNTDOWN,
        whileAlive([this, generation](std::vector<Ref<Image>> images) {
            if (generation != countdownGeneration || !spriteUltraCountdown || !craneGame()) return;
            // The old digits stay until their successors have arrived, and go before these are
            // added, so two numbers never overlap.
            for (const auto& old : imgNums) old->removeFromParent(true);
            imgNums = std::move(images);
            // The quad's coordinates belong to its parent, so the digits must be added there to
            // line up with it.
            auto* holder = quad4Num && quad4Num->parent() ? quad4Num->parent() : spriteUltraCountdown.get();
            double total = 0;
            for (const auto& digit : imgNums) total += digit->width();
            // Centres the row on the quad: at x 100 and width 80, two digits of 25 start at 115
            // and 140. A row wider than the quad overhangs equally on both sides.
            double x = quad4Num ? quad4Num->x() + (quad4Num->width() - total) / 2 : 0;
            const double y = quad4Num ? quad4Num->y() : 0;
            for (const auto& digit : imgNums) {
                digit->setPosition(x, y);
                x += digit->width();
                holder->addChild(digit);
            }
            spriteUltraCountdown->setVisible(true);
            if (spriteUltraNow) spriteUltraNow->setVisible(false);
        }));
}

}  // namespace zubrix
