/*
 * Gives the end-of-game dialogs their buttons, their answer and their hold on the scene. A
 * subclass builds the layout into sprite and calls wireButtons; a button press then records the
 * answer, and the close hands it to typeCallback. The show and close hooks hide the game, release
 * the scene's reference to the dialog and bring the game back.
 */
#include "crane/CraneGameExitDialog.h"

#include "crane/CraneGame2d.h"
#include "data/GameSetting.h"
#include "engine/Engine.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {

CraneGameExitDialog::CraneGameExitDialog(CraneGame2d& scene) : scene(refOf(&scene)) {}

Ref<CraneGame2d> CraneGameExitDialog::getScene() const {
    auto game = scene.lock();
    // A scene that is disposed but still referenced counts as gone, so the hooks below don't touch
    // it.
    return game && !game->isDisposed() ? game : nullptr;
}

Ref<DisplayObject> CraneGameExitDialog::part(const char* name) const {
    return sprite ? DisplayUtil::find(*sprite, name) : nullptr;
}

void CraneGameExitDialog::wireButtons() {
    const auto on = [this](const char* name, auto handler) {
        // A button that the layout lacks is skipped, and so is its label below.
        if (const auto button = part(name))
            button->addEventListener(Event::TRIGGERED, this, [handler](Event&) { handler(); });
    };
    on("btnYes", [this] { procYes(); });
    on("btnNo", [this] { procNo(); });
    on("btnClose", [this] { procClose(); });
    const auto label = [this](const char* button, const char* text, const char* key) {
        if (const auto holder = as<DisplayObjectContainer>(part(button)))
            if (const auto field = DisplayUtil::find(*holder, text))
                field->setProperty("text", GameSetting::getUIText(key));
    };
    label("btnYes", "txtYes", "common.yes");
    label("btnNo", "txtNo", "common.no");
    label("btnClose", "txtClose", "common.close");
    // On Android the answer that goes on stands on the left.
    if (Engine::isAndroidGooglePlay() || Engine::isAndroidQM()) {
        const auto yes = part("btnYes");
        const auto no = part("btnNo");
        // Swaps the two places, so Yes at 300 and No at 100 become 100 and 300. With one button
        // missing nothing moves.
        if (yes && no) {
            const double x = yes->x();
            yes->setX(no->x());
            no->setX(x);
        }
    }
}

void CraneGameExitDialog::change1Button() {
    for (const auto* name : {"btnYes", "btnNo"})
        if (const auto button = part(name)) button->setVisible(false);
    if (const auto close = part("btnClose")) close->setVisible(true);
}

void CraneGameExitDialog::change2Button() {
    for (const auto* name : {"btnYes", "btnNo"})
        if (const auto button = part(name)) button->setVisible(true);
    if (const auto close = part("btnClose")) close->setVisible(false);
}

void CraneGameExitDialog::procYes() {
    pushBtnState = YES;
    // The answer is stored first because the close reports it. For a notice the press closes
    // nothing here.
    if (type_ == USER_CANCEL) procClose();
}

void CraneGameExitDialog::procNo() {
    pushBtnState = NO;
    if (type_ == USER_CANCEL) procClose();
}

void CraneGameExitDialog::afterShowAnime(Sprite&) {
    if (const auto game = getScene()) game->setGameVisible(false);
}

void CraneGameExitDialog::beforeCloseAnime() {
    if (const auto game = getScene()) game->clearExitDialog();
}

void CraneGameExitDialog::procCloseCallback() {
    if (!typeCallback) return;
    // The callback is emptied before it runs, so it is called at most once even if it leads back
    // here. Notices report NO_ANSWER whatever was pressed.
    std::exchange(typeCallback, nullptr)(type_ == USER_CANCEL ? pushBtnState : NO_ANSWER);
}

void CraneGameExitDialog::afterCloseAnime() {
    if (const auto game = getScene()) game->setGameVisible(true);
}

}  // namespace zubrix
