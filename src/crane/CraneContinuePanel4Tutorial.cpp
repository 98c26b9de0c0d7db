/*
 * Bends the base panel's hooks to the tutorial: the automatic choice, the ticket filter, the
 * position fix, the waking of the buttons and the picker. The filter, the buttons and the picker
 * read the scene's count of remaining tutorial tickets afresh at each call and act as usual once
 * it reaches zero. Delayed steps run on the engine's juggler, and the waking of the buttons looks
 * the scene up again when it fires.
 */
#include "crane/CraneContinuePanel4Tutorial.h"

#include "crane/CraneGame4Tutorial.h"
#include "crane/UseTicketSelect4TutorialDialog.h"
#include "data/compati/def/TicketDef.h"
#include "engine/Engine.h"
#include "engine/JugglerEx.h"

namespace zubrix {
namespace {

constexpr double TICKET_PICKER_DELAY_SECONDS = 0.5;

}  // namespace

Ref<CraneGame4Tutorial> CraneContinuePanel4Tutorial::tutorial() const {
    return as<CraneGame4Tutorial>(craneGame());
}

void CraneContinuePanel4Tutorial::setEnableBtnYes(bool enabled) {
    setButtonEnabled("btnYes", enabled);
}

void CraneContinuePanel4Tutorial::setTicketBtnAddEventListener(std::function<void()> handler) {
    // An empty handler is still wrapped, so the tap opens the picker after the delay; only
    // removeTicketBtnAddEventListener() passes the null that restores the button's own action.
    setTicketButtonHandler([this, handler = std::move(handler)] {
        if (handler) handler();
        Engine::juggler().delayCall(*this, TICKET_PICKER_DELAY_SECONDS,
                                    [this] { procShowSelectTicketDialog(); });
    });
}

void CraneContinuePanel4Tutorial::removeTicketBtnAddEventListener() {
    setTicketButtonHandler(nullptr);
}

// From 0 an unforced autoSelectTicket() takes its no-ticket branch and returns before it gathers
// candidates; from -1 it would go on to pick the best one. A positive id is left alone.
void CraneContinuePanel4Tutorial::checkTicketIdInAutoSelect() {
    // No automatic choice: the player picks the tutorial ticket as the guide shows.
    if (ticketId_ == -1) ticketId_ = 0;
}

bool CraneContinuePanel4Tutorial::checkTicketDefInUnUseSelect(const TicketDef& def) {
    const auto scene = craneGame();
    if (scene && scene->getRestTutorialTicketNum() > 0) return def.type == TicketDef::TYPE_TUTORIAL;
    return CraneContinuePanel::checkTicketDefInUnUseSelect(def);
}

void CraneContinuePanel4Tutorial::procPosFix() {
    const auto scene = tutorial();
    if (!scene) return;
    scene->removeTicketSelectTutorialPopUp();
    if (!scene->isItemTutorial()) scene->setLRBtnEnabled(true);
    CraneContinuePanel::procPosFix();
}

// ticketEnable is fixed at the call, but the guide's progress is read when the delay ends. While
// tutorial tickets remain, exactly one of btnYes and btnTicket is enabled, and ticketEnable is
// ignored.
void CraneContinuePanel4Tutorial::setBtnDelayCall(bool ticketEnable) {
    Engine::juggler().delayCall(*this, BUTTON_DELAY_SECONDS, [this, ticketEnable] {
        const auto scene = tutorial();
        if (!scene) return;
        setButtonEnabled("btnResetPos", true);
        if (scene->getRestTutorialTicketNum() > 0) {
            const bool done = scene->isFinishTicketSelectTutorial();
            setButtonEnabled("btnYes", done);
            setButtonEnabled("btnTicket", !done);
        } else {
            setButtonEnabled("btnYes", true);
            setButtonEnabled("btnTicket", ticketEnable);
        }
        for (const auto* name : {"btnYes2", "btnNo", "btnNo2"}) setButtonEnabled(name, true);
    });
}

Ref<UseTicketSelectDialog> CraneContinuePanel4Tutorial::makeTicketSelectDialog(CraneGame2d& scene,
                                                                               std::function<void()> closed) {
    if (scene.getRestTutorialTicketNum() <= 0)
        return CraneContinuePanel::makeTicketSelectDialog(scene, std::move(closed));
    return make<UseTicketSelect4TutorialDialog>(scene, ticketId_, std::move(closed));
}

}  // namespace zubrix
