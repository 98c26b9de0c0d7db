/*
 * Carries the prize list scene from construction to a running screen and on to the scene that
 * replaces it. setupProgress() gathers atlas, layouts, banner, tutorial and any requests on one
 * TaskQueue; at ratio 1 build() fills and attaches the layouts, and start() does the work that
 * needs them in place. endSwitchSceneAnime() leads on to the login notices. processNow_ is the
 * shared lock: procReload() and returnTitle() refuse while it is held unless forced, and
 * returnApp() releases it.
 */
#include "scene/prizelist/PrizeListScene.h"

#include <utility>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/UserDataWrapper.h"
#include "data/compati/ZubrixConstants.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/record/ServiceInfo.h"
#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "engine/SoundManager.h"
#include "engine/TaskQueue.h"
#include "net/HttpConnector.h"
#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/controls/TextInput.h"
#include "platform/core/Trace.h"
#include "platform/display/AssetManager.h"
#include "platform/layout/LayoutResult.h"
#include "scene/prizelist/RotationBanner.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MessageDialog.h"
#include "ui/SceneRoutes.h"
#include "ui/ServiceTileAtlas.h"

namespace zubrix {

// The member order in the class matters: loadServiceAtCategory is computed from currentCategoryId,
// which must be initialised before it. serviceInfoMap keeps its fresh empty map when the remake
// brings none, because build() dereferences it without a check.
PrizeListScene::PrizeListScene(std::int32_t z2dsId, std::optional<Remake> remake)
    : beforePlayZ2dServiceId(z2dsId),
      currentCategoryId(DataStorage::getLocalData().categoryId),
      loadServiceAtCategory(currentCategoryId != ZubrixConstants::SERVICE_CATEGORY_ALL),
      serviceInfoMap(std::make_shared<std::map<std::int32_t, Services>>()) {
    if (!remake) return;
    categoryInfos = remake->categoryInfos;
    noShippingNum_ = remake->noShippingNum;
    serverDefVersion = remake->serverDefVersion;
    if (remake->serviceInfoMap) serviceInfoMap = remake->serviceInfoMap;
    serviceInfos = remake->serviceInfos;
    bitFlag_ = remake->bitFlag;
    restServerStopMin = -1;
    // A scene whose header could not be read hands no categories over: this one asks for them again.
    isNoConnectRemake = categoryInfos != nullptr;
}

void PrizeListScene::init() {
    Sprite::init();
    setName("prizeListScene");
}

void PrizeListScene::onDispose() {
    // A set-up cut short by a later switch leaves its layouts outside the scene, where the scene's own end
    // would not reach them and their listeners would hold one another for ever.
    if (!built)
        for (const auto& part : {serviceSprite, leftMenuSprite})
            if (part) part->dispose();
    Sprite::onDispose();
}

// --- Set-up ---

void PrizeListScene::setupProgress(Progress onProgress) {
    queue = make<TaskQueue>();
    registerAtlas(*queue);
    rotationBanner = make<RotationBanner>(*this, *queue);
    tileLayout = Engine::assetManager().object(TILE_LAYOUT);
    tabLayout = Engine::assetManager().object(TAB_LAYOUT);
    Engine::setupLayoutForTask(*queue, LAYOUT,
                               whileAlive([this](const LayoutResult& result) { setupServiceList(result); }));
    Engine::setupLayoutForTask(*queue, MENU_LAYOUT,
                               whileAlive([this](const LayoutResult& result) { setupLeftMenu(result); }));
    // Needs the queue made above, and must come before startTask() because the pages' layout is
    // itself a task of this queue.
    createFirstVisitTutorial();
    if (!categoryInfos) sendServerRequests(*queue);
    // Captures a raw pointer, since a Ref held by the queue's own task would make the queue own
    // itself.
    queue->addTask([queue = queue.get()] { queue->taskDone(); });

    queue->registerOnProgress(whileAlive([this](double ratio) {
        if (ratio >= 1) build();
    }));
    queue->startTask(std::move(onProgress));
    queue->registerOnProgress(whileAlive([this](double ratio) {
        if (ratio >= 1) start();
    }));
}

void PrizeListScene::registerAtlas(TaskQueue& queue) {
    queue.addTask([this, &queue] { ServiceTileAtlas::load(whileAlive([&queue] { queue.taskDone(); })); });
}

// --- Build and start ---

void PrizeListScene::build() {
    if (built) return;
    // Set before the work begins, so a repeated report of ratio 1 cannot attach everything twice;
    // onDispose() also reads it to decide who disposes of the layouts.
    built = true;
    rotationBanner->updateBanner(true);
    updateNoShippingNum(noShippingNum_);
    updateUserInfo();
    placeLeftMenu();
    setupGrid();
    buildTabs();
    if (inputSearch) inputSearch->setText(DataStorage::getLocalData().txtSearch);
    // Runs after buildTabs() and the search text, which the choice of list depends on. With a
    // saved category of 7 and categoryIdx still 0, the services come straight from the map entry
    // for 7, or an empty list if there is none; with the All category saved, search() fills the
    // grid.
    if (categoryIdx > 0) {
        if (listCategory) listCategory->scrollToDisplayIndex(categoryIdx);
        search();
    } else if (loadServiceAtCategory) {
        const auto found = serviceInfoMap->find(currentCategoryId);
        showServices(found == serviceInfoMap->end() ? Services{} : found->second);
    } else {
        search();
    }
    // Child order is drawing order: the menu lies over the list, and the first-visit pages added
    // last lie over both.
    if (serviceSprite) addChild(serviceSprite);
    if (leftMenuSprite) addChild(leftMenuSprite);
    showFirstVisitTutorial();
}

void PrizeListScene::start() {
    if (beforePlayZ2dServiceId > 0 && listService) {
        // The index serves as the grid position because showServices() passes entries on one to
        // one. The banner row is a null entry, hence the check on service before it is read.
        const auto& services = currentServices();
        for (std::size_t index = 0; index < services.size(); ++index) {
            const auto& service = services[index];
            if (service && service->softwareService &&
                service->softwareService->z2d_service_id == beforePlayZ2dServiceId) {
                listService->scrollToDisplayIndex(static_cast<int>(index), SCROLL_BACK_SECONDS);
                break;
            }
        }
    }
    // The version is compared only when categories are held; without a header, serverDefVersion
    // can still be its initial 0 and would look like a change.
    const auto& setting = GameSetting::def();
    if (categoryInfos && setting && setting->version != serverDefVersion)
        GameSetting::setupForVersion(serverDefVersion, {});
    startFirstVisitTutorial();
    setMarks();
    Engine::juggler().delayCall(*this, MUSIC_DELAY_SECONDS, [] {
        SoundManager::playMusic(MUSIC, -1);
        SoundManager::setMusicVolume(1);
    });
}

void PrizeListScene::endSwitchSceneAnime() {
    // The first visit's pages start the notices when they end.
    if (firstVisitShows()) return;
    // The exchange clears the flag as it reads it, so the ended-discount message appears once, and
    // the notices wait until it is closed.
    if (!std::exchange(discountEndedAtSetup, false)) return procLoginMessage();
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("discount.none"),
                        whileAlive([this](int) { procLoginMessage(); }));
}

// Returns a reference into the scene: the next showServices() replaces what it refers to.
const PrizeListScene::Services& PrizeListScene::currentServices() const {
    return shown;
}

void PrizeListScene::showServices(const Services& services) {
    // Stored before the list check, so currentServices() is right even when the layout gave no
    // list.
    shown = services;
    if (!listService) return;
    std::vector<std::any> items;
    items.reserve(services.size());
    for (const auto& service : services) items.emplace_back(service);
    listService->setDataProvider(make<ListCollection>(std::move(items)));
}

void PrizeListScene::setListEnable(bool enabled) {
    for (const auto& list : {listService, listCategory})
        if (list) list->setTouchable(enabled);
}

// --- Leaving ---

void PrizeListScene::saveCategoryId() const {
    DataStorage::getLocalData().categoryId = currentCategoryId;
}

// The values are matched to Remake's fields by position. Several are plain int32 values, so a
// changed order would still compile but mix them up.
PrizeListScene::Remake PrizeListScene::createArray4NoConnectRemake() const {
    return {categoryInfos, noShippingNum_, serverDefVersion, serviceInfoMap, serviceInfos, bitFlag_};
}

void PrizeListScene::procReload(bool noConnectRemake, bool ignore) {
    if (processNow_ && !ignore) return;
    processNow_ = true;
    // Must precede make(): the new scene's constructor reads the category from the local data to
    // choose its tab.
    saveCategoryId();
    Engine::switchScene(noConnectRemake ? make<PrizeListScene>(0, createArray4NoConnectRemake())
                                        : make<PrizeListScene>());
}

void PrizeListScene::returnTitle(bool force) {
    if (processNow_ && !force) return;
    const auto& title = SceneRoutes::get().title;
    // Leaves before the lock is taken, so a missing route does not leave this scene locked.
    if (!title) return trace("[PrizeListScene] no title to return to");
    processNow_ = true;
    Engine::switchScene(title());
}

// --- The merged-user check after a visit to the browser ---

void PrizeListScene::mergedUser(bool isChangeMoney, int noShippingNum) {
    if (isChangeMoney) updateMoney();
    // -1 means no new count, while 0 is a real count and is applied.
    if (noShippingNum > -1) updateNoShippingNum(noShippingNum);
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("merged.zubrix.account"),
                        whileAlive([this](int) {
                            if (const auto name = menuPart("txtName"))
                                name->setProperty("text", UserDataWrapper::getNickName());
                            HttpConnector::main().loginWebPage();
                        }));
}

void PrizeListScene::changedMoney() {
    updateMoney();
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("common.money.changed"));
}

void PrizeListScene::returnApp() {
    waitingForBrowser = false;
    processNow_ = false;
}

// Null when the layout was not built or has no such part, so callers check the result.
Ref<DisplayObject> PrizeListScene::part(const char* name) const {
    return serviceSprite ? DisplayUtil::find(*serviceSprite, name) : nullptr;
}

Ref<DisplayObject> PrizeListScene::menuPart(const char* name) const {
    return leftMenuSprite ? DisplayUtil::find(*leftMenuSprite, name) : nullptr;
}

}  // namespace zubrix
