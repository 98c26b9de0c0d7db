/*
 * Builds the tab's button from the layout data, fills it with one category and shows whether that
 * category is the scene's current one. The item and the button may arrive in either order:
 * commitData() keeps the item and initialize() makes the button, and whichever comes second calls
 * show(). The scene recolours existing tabs through setSelected().
 */
#include "scene/prizelist/CategoryListItemRenderer.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "data/compati/ZubrixConstants.h"
#include "data/compati/record/ServiceCategoryInfo.h"
#include "engine/Engine.h"
#include "engine/TextureCollector.h"
#include "platform/display/AssetManager.h"
#include "platform/layout/LayoutBuilder.h"
#include "scene/prizelist/PrizeListScene.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {

std::int32_t CategoryListItemRenderer::getCategoryId() const {
    return hasTab && tab.info ? tab.info->id : ZubrixConstants::SERVICE_CATEGORY_ALL;
}

void CategoryListItemRenderer::initialize() {
    ListItemRenderer::initialize();
    if (btn) return;
    const auto built = as<DisplayObjectContainer>(Engine::uiBuilder().create(layoutData, false));
    btn = built ? as<ContainerButton>(DisplayUtil::find(*built, "btn")) : nullptr;
    if (!btn) throw std::runtime_error("the category tab has no button");
    addChild(btn);
    setSize(btn->width(), btn->height());
    if (hasTab) show();
}

void CategoryListItemRenderer::commitData() {
    const auto* given = std::any_cast<Tab>(&data());
    // An item of another type, or one without category info, leaves the tab as it was, so tab.info
    // is set whenever hasTab is true.
    if (!given || !given->info) return;
    tab = *given;
    hasTab = true;
    if (btn) show();
}

void CategoryListItemRenderer::show() {
    // This has to stay a plain int: onCategoryList() casts it to exactly that type and ignores the
    // tap otherwise.
    btn->helperObject = tab.index;
    if (const auto name = as<ColorTextField>(part("txtName"))) name->setText(tab.info->name);
    // The index wraps round the eight backgrounds and is padded to two digits: tab 11 gives 11 % 8
    // = 3, hence "prizeList0@tab_category03".
    const auto background = fmt::format("{}{:02d}", BACKGROUND_PREFIX, tab.index % BACKGROUNDS);
    if (const auto texture = Engine::assetManager().texture(background)) btn->setBackground(texture);
    if (const auto sale = part("imgSale"))
        sale->setVisible(tab.info->id == ZubrixConstants::SERVICE_CATEGORY_DISCOUNT);
    // Asking the scene makes a renderer created after a tab change start with the right look.
    setSelected(tab.info->id == scene.getCurrentCategoryId());
}

void CategoryListItemRenderer::setSelected(bool selected) {
    if (!btn) return;
    if (const auto plain = part("imgNonSelected")) plain->setVisible(!selected);
    if (const auto name = as<ColorTextField>(part("txtName"))) {
        name->setColor(selected ? SELECTED_COLOR : UNSELECTED_COLOR);
        // The dark outline lifts the white label off the coloured key; on the cream cover it only blurs.
        name->setOutline(selected);
    }
}

void CategoryListItemRenderer::onDispose() {
    if (btn) btn->dispose();
    ListItemRenderer::onDispose();
}

Ref<DisplayObject> CategoryListItemRenderer::part(const char* name) const {
    return btn ? DisplayUtil::find(*btn, name) : nullptr;
}

}  // namespace zubrix
