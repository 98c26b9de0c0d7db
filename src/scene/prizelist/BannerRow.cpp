/*
 * Places a ready-built banner in a list row and gives it the picture of the first banner running
 * now. When there is no setting, no image or no running banner, the layout's own picture stays.
 */
#include "scene/prizelist/BannerRow.h"

#include <algorithm>
#include <vector>

#include "data/GameSetting.h"
#include "data/ZubrixUtil.h"
#include "data/compati/def/BannerDef.h"
#include "data/compati/def/GameDef.h"
#include "engine/Engine.h"
#include "engine/TextureCollector.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/runtime/Clock.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {

void BannerRow::initialize() {
    ListItemRenderer::initialize();
    if (!row) return;
    addChild(row);
    // The banner sits at the bottom of the row: a row 40 taller than HEIGHT puts it at y 40, and a
    // lower row is raised to HEIGHT with the banner at 0.
    row->setY(std::max(0.0, rowHeight - HEIGHT));
    setSize(WIDTH, std::max(rowHeight, HEIGHT));
    showTopBanner();
}

void BannerRow::showTopBanner() {
    const auto& setting = GameSetting::def();
    const auto container = as<DisplayObjectContainer>(row);
    const auto picture = container ? as<Image>(DisplayUtil::find(*container, "img")) : nullptr;
    if (!setting || !picture) return;
    // The server's clock, which the list's header gave.
    const double now = static_cast<double>(Clock::wallMillis()) + Engine::serverTimeOffsetMs();
    std::vector<Ref<BannerDef>> banners;
    // The start counts and the end does not: a banner from 1000 to 2000 runs at 1000 but no longer
    // at 2000.
    for (const auto& [id, banner] : setting->bannerMap)
        if (banner && !banner->imgPath.empty() && banner->startMs <= now && now < banner->endMs)
            banners.push_back(banner);
    if (banners.empty()) return;
    // Banners that compare equal keep the order of bannerMap.
    std::stable_sort(banners.begin(), banners.end(),
                     [](const auto& a, const auto& b) { return ZubrixUtil::compareBannerDef(*a, *b) < 0; });
    TextureCollector::loadTexture(banners.front()->imgPath, false,
                                  whileAlive([picture](Ref<Texture> texture) {
                                      if (!texture) return;
                                      // The box is measured when the texture arrives, just before
                                      // the change, and then set again.
                                      const double width = picture->width();
                                      const double height = picture->height();
                                      picture->setTexture(std::move(texture));
                                      picture->setWidth(width);
                                      picture->setHeight(height);
                                  }));
}

}  // namespace zubrix
