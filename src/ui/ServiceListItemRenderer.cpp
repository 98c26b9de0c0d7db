/*
 * Fills a grid tile from a service record and keeps what a tap needs in the button's helperObject.
 * The item may arrive before or after the button is built: commitData stores it, and whichever of
 * commitData and initialize comes second draws it through show. show puts a fresh Tap in place
 * first, because the price, stock and picture steps then write into that Tap or read its id. Parts
 * are looked up by name inside the button, and one that the layout lacks is skipped.
 */
#include "ui/ServiceListItemRenderer.h"

#include <algorithm>
#include <string>

#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/ZubrixUtil.h"
#include "data/compati/def/CraneGameDef.h"
#include "data/compati/def/DiscountDef.h"
#include "data/compati/record/ServiceInfo.h"
#include "engine/Engine.h"
#include "engine/TextureCollector.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/layout/LayoutBuilder.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/util/DisplayUtil.h"
#include "util/StringUtil.h"

namespace zubrix {

namespace {

constexpr const char* ICON_ATLAS_PREFIX = "prizeList0@";

// The UI text of the key with its first %1$d replaced: a number of 12 puts "12" in that place.
std::string filled(const std::string& key, std::int64_t number) {
    return StringUtil::replaceFirst(GameSetting::getUIText(key), "%1$d", std::to_string(number));
}

}  // namespace

void ServiceListItemRenderer::initialize() {
    ListItemRenderer::initialize();
    // The button marks a tile that is already built; a second call must not add another cell.
    if (btn) return;
    const auto built = as<DisplayObjectContainer>(Engine::uiBuilder().create(layoutData, false));
    btn = built ? as<ContainerButton>(DisplayUtil::find(*built, BUTTON)) : nullptr;
    if (!btn) throw std::runtime_error("the service tile has no button");
    btn->setDragDrift(DRAG_DRIFT);
    // The tile keeps its place in the layout's 320-point cell and grows with the scale, as one piece.
    const auto cell = make<Sprite>();
    cell->setScale(objScale);
    cell->addChild(btn);
    addChild(cell);
    // At an objScale of 0.5 the tile measures 160 by 160 points, and the clip below has the same
    // size.
    setSize(TILE_SIZE * objScale, TILE_SIZE * objScale);
    // The grid places tiles by their cells; nothing of a tile reaches into its neighbour's.
    setClipRect(Rectangle{0, 0, TILE_SIZE * objScale, TILE_SIZE * objScale});
    // With the defaults, no tile shows the remaining-stock mark, since a stock of 0 counts as sold
    // out and anything higher is above the border, and the player count appears only from
    // 2147483647 on.
    showStockBorder = GameSetting::getOtherInt("show.stock.border", 0);
    showPlayingNum = GameSetting::getOtherInt("show.playing.num", 2147483647);
    if (data_) show(data_);
}

void ServiceListItemRenderer::commitData() {
    const auto* service = std::any_cast<Ref<ServiceInfo>>(&data());
    // The pointer form of any_cast gives null for an item of another type instead of throwing, so
    // such an item is passed over too and the tile keeps the service it had.
    if (!service || !*service || (*service)->id == 0) return;
    data_ = *service;
    if (btn) show(data_);
}

void ServiceListItemRenderer::show(const Ref<ServiceInfo>& service) {
    // Replacing the whole Tap also drops the sold-out flag, discount and price of the service
    // shown before. A service without softwareService gets the id 0.
    Tap tap;
    tap.id = service->softwareService ? service->softwareService->z2d_service_id : 0;
    btn->helperObject = tap;
    setText("txtName", service->name);
    updatePriceText();
    const bool playing = service->playingNum >= showPlayingNum;
    if (playing) setText("txtPlaying", filled("playing.num", service->playingNum));
    setShown("txtPlaying", playing);
    updateStock();
    loadPicture();
}

// May also be called by itself once the service's terms have changed: it rewrites the Tap's
// discount and price but leaves its id and sold-out flag alone.
void ServiceListItemRenderer::updatePriceText() {
    if (!data_ || !btn) return;
    const auto& terms = data_->softwareService;
    const std::int32_t price = terms ? terms->price : 0;
    const std::int32_t discountId = terms ? terms->discountId : 0;
    const std::int32_t ownGame = terms ? terms->crane_game_def_id : 0;
    std::string text = ZubrixUtil::getPriceText(price);
    Ref<CraneGameDef> game;
    if (const auto discount = GameSetting::getDiscountDef(discountId)) {
        const auto discounted = ZubrixUtil::getDiscountPrice(*discount, price);
        // A discount that leaves the price as it was shows the plain price, not a before and after
        // pair, though the sale mark still appears.
        if (discounted != price) text = ZubrixUtil::getDiscountPriceBeforeAfter(price, discounted);
        // The discount's own crane game goes first: with 7 there and 3 on the service, the marks
        // come from game 7; with 0 there, from game 3. The tutorial variant is looked up only when
        // there is no discount.
        game =
            GameSetting::getCraneGameDef(discount->craneGameDefId > 0 ? discount->craneGameDefId : ownGame);
        setShown("imgSale", true);
    } else {
        setShown("imgSale", false);
        game = GameSetting::getCraneGameDef(ownGame);
        // A player still in the tutorial plays the machine's tutorial variant, and sees its marks.
        if (game && UserDataWrapper::isTutorialUser() && game->tutorialCraneGameDefId > 0 &&
            game->tutorialCraneGameDefId != ownGame)
            game = GameSetting::getCraneGameDef(game->tutorialCraneGameDefId);
    }
    setText("txtPrice", text);
    // Changed in place through the pointer, so the id and the sold-out flag survive a refresh of
    // the price.
    if (auto* tap = std::any_cast<Tap>(&btn->helperObject)) {
        tap->discount = discountId;
        tap->price = price;
    }

    // All marks are hidden before any is chosen, because the tile may have shown another service;
    // without a game they stay hidden.
    for (const auto* name : {"imgNew", "txtAssist", "imgAssist", "imgAssist2"}) setShown(name, false);
    if (!game) return;
    if (!game->icon.empty()) {
        const auto icon = as<Image>(part("imgNew"));
        const auto texture = Engine::assetManager().texture(ICON_ATLAS_PREFIX + game->icon);
        if (icon && texture) {
            icon->setTexture(texture);
            // The icon takes the size of its new texture, unlike the service picture, which is
            // fitted into its placeholder.
            icon->readjustSize();
            icon->setVisible(true);
        }
    }
    if (game->countdown > 0) {
        setText("txtAssist", std::to_string(game->countdown));
        setShown("txtAssist", true);
        // Just one of the two images accompanies the number. Both were hidden above, so the other
        // cannot linger from an earlier call.
        setShown(game->isAssistPriceZero ? "imgAssist2" : "imgAssist", true);
    }
}

void ServiceListItemRenderer::updateStock() {
    // No prize list at all means unlimited stock, while an empty one adds up to 0 and is sold out.
    // The sum runs in 64 bits and is capped at each step: two prizes of 2000000000 give
    // 2147483647, not 4000000000. Counts of 0 or less are skipped, so a negative one takes nothing
    // from the others.
    std::int64_t stock = UNLIMITED_STOCK;
    if (data_->prizes) {
        stock = 0;
        for (const auto& prize : *data_->prizes)
            if (prize && prize->stock_num > 0) stock = std::min(stock + prize->stock_num, UNLIMITED_STOCK);
    }
    if (stock == 0) return updateSoldout();
    // The border itself counts as few: with a border of 5, a stock of 5 shows the mark and 6 hides
    // it.
    const bool few = stock <= showStockBorder;
    setShown("imgSoldout", false);
    setShown("imgRest", few);
    setShown("txtRest", few);
    if (few) setText("txtRest", filled("unit.rest.stock", stock));
}

// Open to callers at any time, hence the check for the button. It only ever sets the flag; the
// fresh Tap in show is what resets it.
void ServiceListItemRenderer::updateSoldout() {
    if (!btn) return;
    setShown("imgSoldout", true);
    setShown("imgRest", false);
    setShown("txtRest", false);
    if (auto* tap = std::any_cast<Tap>(&btn->helperObject)) tap->soldout = true;
}

// The former picture stays until the new one comes; one that comes for a service no longer shown is dropped.
void ServiceListItemRenderer::loadPicture() {
    const auto* tap = this->tap();
    if (!tap) return;
    // The service id goes along as the tag, and the callback compares it with the id shown by
    // then: a tile that has moved on from service 12 to 15 drops the picture tagged 12.
    TextureCollector::loadTexture(ZubrixUtil::getServiceImageFileName(*data_), true, std::to_string(tap->id),
                                  whileAlive([this](const std::string& tag, Ref<Texture> texture) {
                                      const auto* shown = this->tap();
                                      const auto picture = as<Image>(part("img"));
                                      if (!texture || !shown || std::to_string(shown->id) != tag || !picture)
                                          return;
                                      // The size is read before the texture changes and set again
                                      // afterwards, so a picture of any size fills the same place.
                                      const double width = picture->width();
                                      const double height = picture->height();
                                      // The placeholder's slicing is no part of the picture: it would
                                      // stretch the middle of one not drawn at its own size.
                                      picture->setScale9Grid(std::nullopt);
                                      picture->setTexture(std::move(texture));
                                      picture->setWidth(width);
                                      picture->setHeight(height);
                                  }));
}

std::int32_t ServiceListItemRenderer::getZ2dServiceId() const {
    const auto* shown = tap();
    return shown ? shown->id : 0;
}

// Null until the button is built, and also until show has stored the first Tap, since the pointer
// cast gives null for an empty helperObject.
const ServiceListItemRenderer::Tap* ServiceListItemRenderer::tap() const {
    return btn ? std::any_cast<Tap>(&btn->helperObject) : nullptr;
}

// Gives null while there is no button, which turns setShown and setText into no-ops.
Ref<DisplayObject> ServiceListItemRenderer::part(const char* name) const {
    return btn ? DisplayUtil::find(*btn, name) : nullptr;
}

void ServiceListItemRenderer::setShown(const char* name, bool visible) const {
    if (const auto found = part(name)) found->setVisible(visible);
}

void ServiceListItemRenderer::setText(const char* name, const std::string& text) const {
    if (const auto found = part(name)) found->setProperty("text", text);
}

}  // namespace zubrix
