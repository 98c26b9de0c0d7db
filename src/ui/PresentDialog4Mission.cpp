/*
 * Supplies the layout, title, row renderer and packet type that PresentDialog asks for through its
 * virtual methods; loading, building the list and the close request all run in the base class.
 */
#include "ui/PresentDialog4Mission.h"

#include <utility>

#include "data/GameSetting.h"
#include "data/compati/VtvServletConstants.h"
#include "ui/PresentListItemRenderer4Mission.h"

namespace zubrix {

std::string PresentDialog4Mission::getDialogJsonName() const {
    return "PresentDialog4Mission";
}

std::string PresentDialog4Mission::getTitleMessage() const {
    return GameSetting::getUIText("mission.prize.title");
}

Ref<ListItemRenderer> PresentDialog4Mission::getItemRenderer(std::shared_ptr<const Json> layout) const {
    return make<PresentListItemRenderer4Mission>(std::move(layout));
}

int PresentDialog4Mission::getPacketType() const {
    return VtvServletConstants::PACKET_MISSION_PRIZE;
}

}  // namespace zubrix
