#include "crane/CranePrizeListItem.h"

#include "crane/CraneGame2d.h"
#include "engine/Engine.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/layout/LayoutBuilder.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {

CranePrizeListItem::CranePrizeListItem(CraneGame2d& crane, int idx, std::int32_t modelId,
                                       std::shared_ptr<const Json> layout)
    : craneGame(&crane), idx(idx), modelId(modelId), layout(std::move(layout)) {}

void CranePrizeListItem::init() {
    Sprite::init();
    if (!layout) layout = Engine::assetManager().object(LAYOUT);
    if (!layout) return;
    const auto built = as<DisplayObjectContainer>(Engine::uiBuilder().create(layout));
    if (!built) return;
    btn = as<ContainerButton>(DisplayUtil::find(*built, "btn"));
    if (!btn) return;
    addChild(btn);
    built->dispose();
    imgGet = DisplayUtil::find(*btn, "imgGet");
    if (imgGet) imgGet->setVisible(false);
    btn->addEventListener(Event::TRIGGERED, this, [this](Event&) { craneGame->showPrizeDetail(idx); });
}

void CranePrizeListItem::setGetState(bool got) {
    if (imgGet) imgGet->setVisible(got);
}

bool CranePrizeListItem::getState() const {
    return imgGet && imgGet->isVisible();
}

void CranePrizeListItem::setPrizeTexture(const Ref<Texture>& texture) {
    if (btn && texture) btn->setBackground(texture);
}

void CranePrizeListItem::setPrizeGetTexture(const Ref<Texture>& texture) {
    const auto image = as<Image>(imgGet);
    if (!image || !texture) return;
    image->setTexture(texture);
    image->readjustSize();
}

}  // namespace zubrix
