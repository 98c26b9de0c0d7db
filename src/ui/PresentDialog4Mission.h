#pragma once

#include "ui/PresentDialog.h"

namespace zubrix {

// The prizes of cleared missions, shown and reported like presents, with the mission packet.
class PresentDialog4Mission : public PresentDialog {
public:
    // Items are Ref<PresentInfo4Mission>.
    using PresentDialog::PresentDialog;

protected:
    std::string getDialogJsonName() const override;
    std::string getTitleMessage() const override;
    Ref<ListItemRenderer> getItemRenderer(std::shared_ptr<const Json> rowLayout) const override;
    int getPacketType() const override;
};

}  // namespace zubrix
