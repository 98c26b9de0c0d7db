/*
 * Builds one entry of the prize strip from its layout and lays the prize's picture on its button.
 * init moves the layout's children into the item and finds the button and the won mark; until it
 * has found them, the setters have no effect and getState gives false. layPicture needs no item:
 * it keeps the picture on the given button as a named child, by which a later call finds it again.
 */
#include "crane/CranePrizeListItem.h"

#include <algorithm>

#include "crane/CraneGame2d.h"
#include "engine/Engine.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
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
    // Everything the layout draws moves over, so that disposing its emptied root takes nothing on show.
    while (built->numChildren() > 0) addChild(built->childAt(0));
    // Each addChild above took child 0 out of `built`, which is why the loop ends and the root is
    // empty here.
    built->dispose();
    btn = as<ContainerButton>(DisplayUtil::find(*this, "btn"));
    if (!btn) return;
    imgGet = DisplayUtil::find(*btn, "imgGet");
    // The mark's visibility is itself the won state: setGetState sets it and getState reads it
    // back.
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
    if (btn) layPicture(*btn, texture);
}

void CranePrizeListItem::layPicture(ContainerButton& key, const Ref<Texture>& picture) {
    // Sizes of zero are turned away because the fit below divides by them.
    if (!picture || picture->width() <= 0 || picture->height() <= 0) return;
    auto image = as<Image>(DisplayUtil::find(key, PICTURE));
    if (!image) {
        image = make<Image>(picture);
        image->setName(PICTURE);
        image->setTouchable(false);
        // A new picture goes in at the mark's own index, which moves the mark one up and keeps it
        // on top. Without a mark directly on the key, the picture goes above all other children.
        const auto mark = DisplayUtil::find(key, "imgGet");
        key.addChildAt(image,
                       mark && mark->parent() == &key ? key.childIndex(mark.get()) : key.numChildren());
    }
    image->setTexture(picture);
    const double roomWidth = key.buttonWidth() - 2 * PICTURE_PADDING;
    const double roomHeight = key.buttonHeight() - 2 * PICTURE_PADDING;
    // The smaller ratio keeps the proportions. A 200 by 100 picture on a 106 by 86 key has room of
    // 100 by 80, so the fit is min(0.5, 0.8) = 0.5 and it is drawn 100 by 50 at (3, 18). A key
    // smaller than its padding gives 0, not a negative size.
    const double fit = std::max(0.0, std::min(roomWidth / picture->width(), roomHeight / picture->height()));
    const double width = picture->width() * fit;
    const double height = picture->height() * fit;
    image->setLocalSize(width, height);
    image->setPosition((key.buttonWidth() - width) / 2, (key.buttonHeight() - height) / 2);
}

void CranePrizeListItem::setPrizeGetTexture(const Ref<Texture>& texture) {
    const auto image = as<Image>(imgGet);
    if (!image || !texture) return;
    image->setTexture(texture);
    image->readjustSize();
}

}  // namespace zubrix
