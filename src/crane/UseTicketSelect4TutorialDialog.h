#pragma once

#include "crane/UseTicketSelectDialog.h"

namespace zubrix {

// The ticket picker of the tutorial: it steps the ticket guide when it has come in and when a tutorial
// ticket is picked, allows one pick only, and confirms only a tutorial ticket. Closed without a
// confirmation (the back key), it gives the player the panel's ticket key and Yes back and starts the
// ticket guide over, so that nothing stays locked.
class UseTicketSelect4TutorialDialog : public UseTicketSelectDialog {
public:
    using UseTicketSelectDialog::UseTicketSelectDialog;

protected:
    void afterShowAnime(Sprite& shown) override;
    void selectTicket(Event& event) override;
    void procOk() override;
    void procCloseCallback() override;

private:
    bool confirmed = false;
};

}  // namespace zubrix
