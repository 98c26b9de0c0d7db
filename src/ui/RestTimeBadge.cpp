/*
 * Shows a countdown in a badge that stays hidden until the first second arrives.
 */
#include "ui/RestTimeBadge.h"

#include "data/GameSetting.h"
#include "platform/display/DisplayObject.h"
#include "util/StringUtil.h"

namespace zubrix {

void RestTimeBadge::attach(Ref<DisplayObject> badge, Ref<DisplayObject> text) {
    badge_ = std::move(badge);
    this->text = std::move(text);
    if (badge_) badge_->setVisible(false);
}

void RestTimeBadge::show(int restSec, const std::string& restSecText) {
    // restSec only decides whether to rewrite; restSecText is what replaces the placeholder.
    if (!badge_ || !text || restSec == shownSec) return;
    shownSec = restSec;
    text->setProperty(
        "text", StringUtil::replaceFirst(GameSetting::getUIText("unit.countdown"), "%1$d", restSecText));
    badge_->setVisible(true);
}

}  // namespace zubrix
