#include "ui/TicketIcon.h"

#include "data/ZubrixUtil.h"
#include "data/compati/def/TicketDef.h"
#include "engine/Engine.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/layout/AssetMediator.h"

namespace zubrix {

void TicketIcon::show(const Ref<Image>& image, const TicketDef& def) {
    if (!image || def.icon.empty() || !Engine::assetMediator()) return;
    const auto texture = Engine::assetMediator()->getTexture(ZubrixUtil::getItemIconPrefix() + def.icon);
    if (!texture) return;
    // Icons and their placeholders share one size, so the picture takes the place as it is.
    image->setTexture(texture);
    image->setVisible(true);
}

}  // namespace zubrix
