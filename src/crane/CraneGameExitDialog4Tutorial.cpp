/*
 * Builds the tutorial's end-of-game dialog and fits its text and buttons to the type. The type can
 * come before or after the layout, so both setType and build end in applyType, which does nothing
 * until sprite exists.
 */
#include "crane/CraneGameExitDialog4Tutorial.h"

#include "crane/CraneGame2d.h"
#include "data/GameSetting.h"
#include "engine/Engine.h"
#include "platform/display/Sprite.h"
#include "platform/layout/LayoutResult.h"

namespace zubrix {

CraneGameExitDialog4Tutorial::CraneGameExitDialog4Tutorial(CraneGame2d& scene, int type,
                                                           CloseCallback closeCb)
    : CraneGameExitDialog(scene), requestedType(type), requestedCallback(std::move(closeCb)) {}

void CraneGameExitDialog4Tutorial::init() {
    CraneGameExitDialog::init();
    // Set before the layout is requested, so that build finds a type to apply.
    setType(requestedType, std::move(requestedCallback));
    Engine::setupLayout(LAYOUT, whileAlive([this](const LayoutResult& result) { build(result); }));
}

void CraneGameExitDialog4Tutorial::build(const LayoutResult& result) {
    const auto root = as<Sprite>(result.object);
    if (!root) return;
    // A layout that arrives after the close has begun is thrown away instead of shown.
    if (isClosing()) return root->dispose();
    sprite = root;
    wireButtons();
    applyType();
    show();
}

void CraneGameExitDialog4Tutorial::setType(int type, CloseCallback closeCb) {
    // type_ is 0 until the first call, so an opening question passes. Later a question is refused,
    // even over another question, and its callback is not kept.
    if (type_ > 0 && type == USER_CANCEL) return;
    type_ = type;
    // An answer given to the former type must not be reported for the new one.
    pushBtnState = NO_ANSWER;
    typeCallback = std::move(closeCb);
    applyType();
}

void CraneGameExitDialog4Tutorial::applyType() {
    if (!sprite) return;
    const auto tutorialWord = GameSetting::getUIText("game.confirm.exit.tutorial");
    std::string text;
    switch (type_) {
        case USER_CANCEL: text = GameSetting::getUIText("play.continue.nocheck") + tutorialWord; break;
        case ALL_GET:
            if (const auto game = getScene()) text = game->getMessage4AllPrizeGet();
            break;
        case TIME_OVER_BEFORE_PLAY:
        case TIME_OVER_BEFORE_PLAY_NOSEND:
            text = GameSetting::getUIText("game.before.timeover") + tutorialWord;
            break;
        default: text = GameSetting::getUIText("play.time.over") + tutorialWord; break;
    }
    if (const auto info = part("txtInfo")) info->setProperty("text", text);
    if (type_ == USER_CANCEL)
        change2Button();
    else
        change1Button();
}

}  // namespace zubrix
