#pragma once

#include "crane/CraneContinuePanel.h"

namespace zubrix {

class CraneGame4Tutorial;

// The continue panel of the tutorial's crane game. While the scene counts tutorial tickets it offers only
// them, never chooses one by itself, and keeps the first credit's Yes locked until the ticket guide has
// been followed; its ticket picker is the tutorial's. The Yes of the two-button row is never locked.
class CraneContinuePanel4Tutorial : public CraneContinuePanel {
public:
    using CraneContinuePanel::CraneContinuePanel;

    // The Yes of the three-button row.
    void setEnableBtnYes(bool enabled);
    // A tap on the ticket button runs the handler and opens the picker half a second later; the remove
    // gives the button back its own handler.
    void setTicketBtnAddEventListener(std::function<void()> handler);
    void removeTicketBtnAddEventListener();

protected:
    void checkTicketIdInAutoSelect() override;
    bool checkTicketDefInUnUseSelect(const TicketDef& def) override;
    void procPosFix() override;
    void setBtnDelayCall(bool ticketEnable) override;
    Ref<UseTicketSelectDialog> makeTicketSelectDialog(CraneGame2d& scene,
                                                      std::function<void()> closed) override;

private:
    Ref<CraneGame4Tutorial> tutorial() const;
};

}  // namespace zubrix
