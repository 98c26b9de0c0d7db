/*
 * Draws one row of the crane's item list: icon, number held, selection frame and used mark.
 * initialize takes the parts out of a built layout and commitData fills them from the row's
 * CraneItemRow, asking the dialog for the selected item and the mode. The row also leaves a
 * pointer to itself in its button, from which ofButton finds the row again.
 */
#include "crane/CraneItemListItemRenderer.h"

#include <algorithm>

#include "crane/CraneItemSelectDialog.h"
#include "data/GameSetting.h"
#include "data/compati/def/CraneItemDef.h"
#include "engine/Engine.h"
#include "platform/display/Image.h"
#include "platform/layout/LayoutBuilder.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/display/ImageButton.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "util/StringUtil.h"

namespace zubrix {

CraneItemListItemRenderer::CraneItemListItemRenderer(std::shared_ptr<const Json> layoutData,
                                                     Ref<TextureAtlas> iconAtlas,
                                                     CraneItemSelectDialog& dialog,
                                                     std::vector<std::int32_t> usedItemIds,
                                                     std::vector<std::int32_t> usedItemEffects)
    : layoutData(std::move(layoutData)),
      iconAtlas(std::move(iconAtlas)),
      dialog(&dialog),
      usedItemIds(std::move(usedItemIds)),
      usedItemEffects(std::move(usedItemEffects)) {}

void CraneItemListItemRenderer::initialize() {
    ListItemRenderer::initialize();
    const auto built = as<DisplayObjectContainer>(Engine::uiBuilder().create(layoutData));
    // Without a layout the parts stay null, and the methods below check for that.
    if (!built) return;
    quadFrame = DisplayUtil::find(*built, "quadFrame");
    quadBG = DisplayUtil::find(*built, "quadBG");
    btn = as<DisplayObjectContainer>(DisplayUtil::find(*built, "btn"));
    quadSelect = DisplayUtil::find(*built, "quadSelect");
    spriteUsed = DisplayUtil::find(*built, "spriteUsed");
    // Moved out before the container is disposed, or they would go with it. The order is also the
    // drawing order, with the frame at the bottom and the used mark on top.
    for (const auto& part : {quadFrame, quadBG, Ref<DisplayObject>(btn), quadSelect, spriteUsed}) {
        if (part) addChild(part);
    }
    built->dispose();
    // Both marks lie over the button and would otherwise take its touches.
    if (quadSelect) quadSelect->setTouchable(false);
    if (spriteUsed) spriteUsed->setTouchable(false);
    // Data set before the parts existed was passed over for want of btn, so it is filled in now.
    commitData();
}

void CraneItemListItemRenderer::commitData() {
    // The cast gives null when the row holds no data or data of another type, and the row then
    // stays as it is.
    const auto* row = std::any_cast<CraneItemRow>(&data());
    if (!row || !btn) return;
    _data = row->def;
    num = row->num;
    if (const auto text = as<ColorTextField>(DisplayUtil::find(*btn, "txtName")))
        text->setText(
            StringUtil::replaceFirst(GameSetting::getUIText("unit.common"), "%1$d", std::to_string(num)));
    if (const auto icon = as<Image>(DisplayUtil::find(*btn, "icon")); icon && _data) {
        if (const auto texture = CraneItemSelectDialog::iconTexture(iconAtlas.get(), _data->icon))
            icon->setTexture(texture);
    }
    // Stored as exactly CraneItemListItemRenderer*, the type that ofButton must ask for; std::any
    // does not convert between pointer types.
    if (const auto button = as<ContainerButton>(btn)) button->helperObject = this;
    if (const auto button = as<ImageButton>(btn)) button->helperObject = this;
    updateSelection();
    if (spriteUsed) {
        const bool used =
            dialog->isUseMode() && _data &&
            (std::ranges::find(usedItemIds, _data->id) != usedItemIds.end() ||
             std::ranges::find(usedItemEffects, std::int32_t{_data->effectType}) != usedItemEffects.end());
        spriteUsed->setVisible(used);
    }
}

void CraneItemListItemRenderer::updateSelection() {
    // A row without an item is never shown as selected, even if the dialog has no selection.
    if (quadSelect) quadSelect->setVisible(_data && dialog->getSelectedItemId() == _data->id);
}

CraneItemListItemRenderer* CraneItemListItemRenderer::ofButton(const EventDispatcher* button) {
    const std::any* held = nullptr;
    if (const auto* container = dynamic_cast<const ContainerButton*>(button)) held = &container->helperObject;
    if (const auto* picture = dynamic_cast<const ImageButton*>(button)) held = &picture->helperObject;
    // Null for a button of another kind, and for one whose helperObject holds something other than
    // a row.
    const auto* row = held ? std::any_cast<CraneItemListItemRenderer*>(held) : nullptr;
    return row ? *row : nullptr;
}

bool CraneItemListItemRenderer::isUsedShown() const {
    return spriteUsed && spriteUsed->isVisible();
}

}  // namespace zubrix
