/*
 * Locks the picker into the steps of the ticket guide by overriding its opening, pick,
 * confirmation and close. The Use button stays off until a tutorial ticket is chosen, and
 * confirmed tells the close whether to rewind the guide.
 */
#include "crane/UseTicketSelect4TutorialDialog.h"

#include "crane/CraneContinuePanel4Tutorial.h"
#include "crane/CraneGame4Tutorial.h"
#include "data/compati/def/TicketDef.h"
#include "platform/controls/List.h"
#include "platform/display/Event.h"

namespace zubrix {

// The base version would enable the button here; this one keeps it off until selectTicket() sees a
// tutorial ticket.
void UseTicketSelect4TutorialDialog::afterShowAnime(Sprite&) {
    if (const auto game = getScene()) game->nextTicketSelectTutorial();
    setUseEnabled(false);
}

void UseTicketSelect4TutorialDialog::selectTicket(Event& event) {
    UseTicketSelectDialog::selectTicket(event);
    // The test looks at the current choice, not the tapped row, so a tap on a tutorial ticket that
    // was already chosen also moves the guide on.
    if (getSelectedTicketType() != TicketDef::TYPE_TUTORIAL) return;
    const auto game = getScene();
    if (!game) return;
    game->nextTicketSelectTutorial();
    setUseEnabled(true);
    // One pick: the list takes no further choice.
    if (list()) list()->removeEventListeners(Event::TRIGGERED);
    game->setEnableBtnTicket(false);
}

void UseTicketSelect4TutorialDialog::procOk() {
    // The base has the same guard, but returning from it would not stop the guide from being
    // finished twice.
    if (processNow) return;
    const auto game = getScene();
    UseTicketSelectDialog::procOk();
    confirmed = true;
    if (game) game->finishTicketSelectTutorial();
}

void UseTicketSelect4TutorialDialog::procCloseCallback() {
    if (!confirmed) {
        if (const auto game = as<CraneGame4Tutorial>(getScene())) {
            game->setEnableBtnTicket(true);
            if (const auto panel = as<CraneContinuePanel4Tutorial>(game->getContinuePanel()))
                panel->setEnableBtnYes(true);
            game->restartTicketSelectTutorial();
        }
    }
    UseTicketSelectDialog::procCloseCallback();
}

}  // namespace zubrix
