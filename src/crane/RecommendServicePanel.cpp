/*
 * Fills the end-of-game dialog with tiles of the recommended services and starts a new play from a
 * tap on one. The type and callback are applied first, the layout arrives later, and the tiles get
 * their data once the tile atlas has loaded, so each stage copes with the next one still being
 * absent. A tap sets processNow, has the scene end the play where that is still needed, and then
 * hands over to CraneStart. The flag playEnded outlives a failed start and decides the buttons,
 * the route of the next tap and where a close leads.
 */
#include "crane/RecommendServicePanel.h"

#include <any>
#include <utility>
#include <vector>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/compati/ZubrixConstants.h"
#include "data/compati/record/ServiceInfo.h"
#include "engine/Engine.h"
#include "platform/controls/HorizontalLayout.h"
#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Event.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/display/ThinScrollBar.h"
#include "ui/CraneStart.h"
#include "ui/ServiceListItemRenderer.h"
#include "ui/ServiceTileAtlas.h"

namespace zubrix {

namespace {

// The types for which a tap may start the next play directly. For the remaining types
// onServiceList first sends the end of the play through the scene.
bool serverEndedPlay(int type) {
    return type == CraneGameExitDialog::ALL_GET ||
           type == CraneGameExitDialog::TIME_OVER_BEFORE_PLAY_NOSEND ||
           type == CraneGameExitDialog::TIME_OVER_PLAYING_NOSEND;
}

// A service without a softwareService record counts as id 0, so callers can compare ids without a
// null check of their own.
std::int32_t serviceIdOf(const ServiceInfo& service) {
    return service.softwareService ? service.softwareService->z2d_service_id : 0;
}

}  // namespace

// Type and callback are only stored here; init() passes them through setType(), the same way that
// later changes take.
RecommendServicePanel::RecommendServicePanel(CraneGame2d& scene, int type, CloseCallback closeCb)
    : CraneGameExitDialog(scene), requestedType(type), requestedCallback(std::move(closeCb)) {}

void RecommendServicePanel::init() {
    CraneGameExitDialog::init();
    const auto game = getScene();
    if (!game) return;
    infos = game->getRecommendServices();
    const auto own = game->getZ2dServiceId();
    // infos is this panel's own copy, so the erase leaves the scene's list as it was. The loop
    // must stop after the erase, which invalidates the iterator.
    for (auto it = infos.begin(); it != infos.end(); ++it)
        if (*it && serviceIdOf(**it) == own) {
            infos.erase(it);
            break;
        }
    rowLayout = Engine::assetManager().object(ROW_LAYOUT);
    // The type is kept until the layout is there to show it.
    setType(requestedType, std::move(requestedCallback));
    // The layout may arrive after the panel has gone; whileAlive keeps the callback from touching
    // a dead object.
    Engine::setupLayout(LAYOUT, whileAlive([this](const LayoutResult& result) { build(result); }));
}

// Runs once the layout is there. Setting sprite is what lets applyType() take effect, so the type
// set earlier is applied again near the end, just before the dialog shows.
void RecommendServicePanel::build(const LayoutResult& result) {
    const auto root = as<Sprite>(result.object);
    if (!root || isClosing()) return;
    sprite = root;
    wireButtons();
    if (const auto text = part("txtRecommend"))
        text->setProperty("text", GameSetting::getUIText("recommend.info"));
    if (const auto text = part("txtRecommend2"))
        text->setProperty("text", GameSetting::getUIText("recommend.info2"));

    list = as<List>(part("list"));
    if (list) {
        list->setLayout(make<HorizontalLayout>());
        list->setSelectable(false);
        // An empty service measures a tile without showing one.
        list->setTypicalItem(std::any(std::make_shared<ServiceInfo>()));
        // The factory captures a copy of the layout pointer and not the panel, so the list holds
        // no reference back to its owner.
        list->setItemRendererFactory(
            [layout = rowLayout] { return make<ServiceListItemRenderer>(layout, TILE_SCALE); });
        list->setVerticalScrollBar(ThinScrollBar::vertical(Quad::WHITE));
        // The tiles get their items only after the atlas has loaded. The items point to the same
        // service records as infos, so a sold-out or discount change made in the meantime is
        // already in them.
        ServiceTileAtlas::load(whileAlive([this] {
            std::vector<std::any> items(infos.begin(), infos.end());
            if (list) list->setDataProvider(make<ListCollection>(std::move(items)));
        }));
        list->addEventListener(Event::TRIGGERED, this, [this](Event& event) { onServiceList(event); });
    }
    applyType();
    show();
}

// Replaces type, callback and any earlier answer together, so that an answer to the old message is
// not taken for one to the new. A refused USER_CANCEL leaves all three as they were, and its
// callback is dropped.
void RecommendServicePanel::setType(int type, CloseCallback closeCb) {
    // A notice that the play is over is never turned back into the player's question.
    if (type == USER_CANCEL && type_ != 0) return;
    type_ = type;
    pushBtnState = NO_ANSWER;
    typeCallback = std::move(closeCb);
    applyType();
}

// Brings message and buttons in line with type_ and playEnded. It can be called at any time:
// before the layout is built it does nothing, and build() calls it again. Types without a case of
// their own get the general time-over text.
void RecommendServicePanel::applyType() {
    if (!sprite) return;
    std::string text;
    switch (type_) {
        case USER_CANCEL: text = GameSetting::getUIText("play.continue.nocheck"); break;
        case ALL_GET:
            if (const auto game = getScene()) text = game->getMessage4AllPrizeGet();
            break;
        case TIME_OVER_BEFORE_PLAY:
        case TIME_OVER_BEFORE_PLAY_NOSEND: text = GameSetting::getUIText("game.before.timeover"); break;
        default: text = GameSetting::getUIText("play.time.over"); break;
    }
    if (const auto info = part("txtInfo")) info->setProperty("text", text);
    // Once this dialog has ended the play, only Close is left: the question no longer stands.
    if (type_ == USER_CANCEL && !playEnded)
        change2Button();
    else
        change1Button();
}

// Turns a tap into a start. The tile's button carries a Tap record in helperObject; a target
// without one, or a sold-out tile, is ignored before the dialog becomes busy.
void RecommendServicePanel::onServiceList(Event& event) {
    if (processNow || isClosing()) return;
    const auto* button = dynamic_cast<ContainerButton*>(event.target());
    const auto* tap = button ? std::any_cast<ServiceListItemRenderer::Tap>(&button->helperObject) : nullptr;
    if (!tap || tap->soldout) return;
    processNow = true;
    DataStorage::getLocalData().txtSearch.clear();
    // The values are copied out because the answer of the scene may come later, when the tile and
    // its Tap may have changed.
    const auto serviceId = tap->id;
    const auto discountId = tap->discount;
    const auto price = tap->price;
    const auto game = getScene();
    if (!game) return;
    // After a failed start playEnded is still true, so a second tap goes straight to the start.
    // Example: tap one ends the play and the start fails; tap two sends no second end.
    if (serverEndedPlay(type_) || playEnded) return startService(serviceId, discountId, price);
    // Set before the request, so that even an answer given during the call finds it set and clears
    // it.
    waitingForEnd = true;
    game->sendNoContinue(whileAlive([this, serviceId, discountId, price] {
        waitingForEnd = false;
        playEnded = true;
        // The play is over now, so a USER_CANCEL dialog changes from two buttons to one before the
        // start is tried.
        applyType();
        startService(serviceId, discountId, price);
    }));
}

void RecommendServicePanel::startService(std::int32_t serviceId, std::int32_t discountId,
                                         std::int32_t price) {
    CraneStart::sendStartCrane(serviceId, discountId, price, ZubrixConstants::SERVICE_CATEGORY_RECOMMEND,
                               *this, *this);
}

// With the play ended here, the stored callback no longer fits: it is dropped and the scene goes
// to the prize list instead.
void RecommendServicePanel::procCloseCallback() {
    if (!playEnded) return CraneGameExitDialog::procCloseCallback();
    typeCallback = nullptr;
    if (const auto game = getScene()) game->goPrizeList();
}

// Busy, the dialog would take no close, and the scene would wait for it for ever.
void RecommendServicePanel::sceneAnswerLost() {
    // Acts only while a tile waits for the end of the play, and at most once for each wait,
    // because the exchange clears the flag.
    if (!std::exchange(waitingForEnd, false)) return;
    typeCallback = nullptr;
    procClose(true, true);
}

// Makes tiles and buttons usable again after a start that did not go through; playEnded is left
// alone, since the play stays ended.
void RecommendServicePanel::failStartCrane() {
    processNow = false;
}

// Changes the records first and the tiles second. Only active renderers can be refreshed, but a
// tile that is bound later reads the same records and so finds a stock of 0.
void RecommendServicePanel::updateSoldout(std::int32_t z2dServiceId) {
    for (const auto& service : infos) {
        if (!service || serviceIdOf(*service) != z2dServiceId || !service->prizes) continue;
        for (const auto& prize : *service->prizes)
            if (prize) prize->stock_num = 0;
    }
    if (!list) return;
    for (const auto& renderer : list->activeRenderers())
        if (const auto tile = as<ServiceListItemRenderer>(renderer);
            tile && tile->getZ2dServiceId() == z2dServiceId)
            tile->updateSoldout();
}

// Several services can share one discount, so their ids are collected while the records are
// cleared. Example: if services 3 and 5 carry discount 7, both get discountId 0, changed holds 3
// and 5, and only their tiles redraw the price.
void RecommendServicePanel::discountFinish(std::int32_t discountId, std::int32_t) {
    std::vector<std::int32_t> changed;
    for (const auto& service : infos) {
        if (!service || !service->softwareService || service->softwareService->discountId != discountId)
            continue;
        service->softwareService->discountId = 0;
        changed.push_back(serviceIdOf(*service));
    }
    if (!list) return;
    for (const auto& renderer : list->activeRenderers())
        if (const auto tile = as<ServiceListItemRenderer>(renderer))
            if (std::find(changed.begin(), changed.end(), tile->getZ2dServiceId()) != changed.end())
                tile->updatePriceText();
}

// Gives 0 when the scene is gone or its map is empty, and -1 when the map has entries but not this
// discount. Example: with the single entry 7 to 300, id 7 gives 300 and id 8 gives -1.
std::int32_t RecommendServicePanel::getRestConsumeMoney4DiscountStart(std::int32_t discountId) {
    const auto game = getScene();
    if (!game) return 0;
    const auto& map = game->getNeedConsumeMoneyMap4Discount();
    if (map.empty()) return 0;
    const auto it = map.find(discountId);
    return it == map.end() ? -1 : it->second;
}

}  // namespace zubrix
