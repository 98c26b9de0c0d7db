/*
 * Fills one page of the prize pager from an Entry. initialize() takes the parts out of a freshly
 * built layout once, and commitData() writes the current entry into them and asks for the picture,
 * which arrives through a callback.
 */
#include "ui/PrizeListItemRenderer.h"

#include <utility>

#include "data/ZubrixUtil.h"
#include "data/compati/record/ServicePrize.h"
#include "engine/Engine.h"
#include "engine/TextureCollector.h"
#include "platform/display/Image.h"
#include "platform/layout/LayoutBuilder.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/PrizeListDialog.h"

namespace zubrix {

void PrizeListItemRenderer::initialize() {
    ListItemRenderer::initialize();
    const auto built = as<DisplayObjectContainer>(Engine::uiBuilder().create(layoutData, false));
    if (!built) return;
    const std::pair<Ref<DisplayObject>*, const char*> parts[] = {{&imgBack, "imgBack"},
                                                                 {&img, "img"},
                                                                 {&txtName, "txtName"},
                                                                 {&imgSoldout, "imgSoldout"},
                                                                 {&imgSoldoutCat, "imgSoldoutCat"},
                                                                 {&imgUsed, "imgUsed"},
                                                                 {&txtRest, "txtRest"}};
    // The parts move into the row in array order, which is also their drawing order, with imgBack
    // at the bottom. This has to happen before the emptied container is disposed.
    for (const auto& [part, name] : parts) {
        *part = DisplayUtil::find(*built, name);
        if (*part) addChild(*part);
    }
    // The page shows no stock count.
    if (txtRest) txtRest->setVisible(false);
    setSize(pageWidth, pageHeight);
    built->dispose();
    // The parts exist from here on, so the row's data is written into them now.
    commitData();
}

void PrizeListItemRenderer::commitData() {
    // The pointer form of any_cast gives null for an empty or differently typed item, and the row
    // is then cleared instead of throwing.
    const auto* entry = std::any_cast<PrizeListDialog::Entry>(&data());
    const auto prize = entry ? entry->prize : nullptr;
    tag = prize ? std::to_string(prize->id) : std::string();
    if (imgUsed) imgUsed->setVisible(entry && entry->mark > 0);
    if (txtName) txtName->setProperty("text", prize ? prize->name : std::string());
    const bool soldOut = prize && prize->stock_num <= 0;
    if (imgSoldout) imgSoldout->setVisible(soldOut);
    if (imgSoldoutCat) imgSoldoutCat->setVisible(soldOut);
    // Hidden until the new texture comes, or a reused row would show the previous prize's picture
    // beside the new name.
    if (img) img->setVisible(false);
    if (!prize) return;
    TextureCollector::loadTexture(ZubrixUtil::getPrizeImageFileName(*prize), true, tag,
                                  whileAlive([this](const std::string& wanted, Ref<Texture> texture) {
                                      const auto picture = as<Image>(img);
                                      // If the row went from prize 17 to prize 23 while 17 was
                                      // loading, wanted is "17" and tag is "23", so the late
                                      // texture is dropped.
                                      if (wanted != tag || !texture || !picture) return;
                                      picture->setTexture(texture);
                                      picture->setVisible(true);
                                  }));
}

}  // namespace zubrix
