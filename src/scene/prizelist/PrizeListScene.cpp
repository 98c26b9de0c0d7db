#include "scene/prizelist/PrizeListScene.h"

#include <algorithm>
#include <string>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/UserDataWrapper.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/ResponseMismatchError.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/ZubrixConstants.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/record/FirstChargeDataInApp.h"
#include "data/compati/record/MessageInfo.h"
#include "data/compati/record/PresentInfo.h"
#include "data/compati/record/PresentInfo4LoginBonus.h"
#include "data/compati/record/ServiceCategoryInfo.h"
#include "data/compati/record/ServiceInfo.h"
#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "engine/RsrcManager.h"
#include "engine/SoundManager.h"
#include "engine/TaskQueue.h"
#include "net/HttpConnector.h"
#include "platform/controls/FlowLayout.h"
#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/controls/TextInput.h"
#include "platform/core/Trace.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Event.h"
#include "platform/display/Quad.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TouchEvent.h"
#include "platform/layout/LayoutResult.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Window.h"
#include "platform/runtime/Xml.h"
#include "scene/prizelist/CategoryListItemRenderer.h"
#include "scene/prizelist/RotationBanner.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/display/ThinScrollBar.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/CraneStart.h"
#include "ui/MessageDialog.h"
#include "ui/SceneRoutes.h"
#include "ui/ServiceListItemRenderer.h"
#include "ui/ServiceTileAtlas.h"
#include "util/StringUtil.h"

namespace zubrix {

namespace {

using Constants = VtvServletConstants;

constexpr const char* BANNER_RENDERER = "banner";
constexpr const char* SERVICE_RENDERER = "service";
constexpr const char* SCALE_SETTING = "service.obj.scale";
constexpr const char* DEFAULT_LEAST_SCALE = "0.75";
// The tile counts of a row that the automatic choice starts from, on a narrow and a wide screen.
constexpr int NARROW_COLUMNS = 2;
constexpr int WIDE_COLUMNS = 4;

// A list element of the answer, or none when it is absent; its elements must be records of the type.
template <class T> std::vector<Ref<T>> recordsOrNone(const WireValue& value) {
    return value.isNull() ? std::vector<Ref<T>>() : value.recordsOf<T>();
}

std::int32_t integerOr(const WireValue& value, std::int32_t fallback) {
    return value.isNull() ? fallback : value.integer();
}

double stageWidth() {
    return Engine::sceneWidth() + 2.0 * Engine::sceneX();
}

double stageHeight() {
    return Engine::sceneHeight() + 2.0 * Engine::sceneY();
}

}  // namespace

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

void PrizeListScene::sendStartCrane(std::int32_t z2dServiceId, std::int32_t discountId, std::int32_t orgPrice,
                                    std::int32_t cateId, const Object& owner, CraneStartListener& listener) {
    CraneStart::sendStartCrane(z2dServiceId, discountId, orgPrice, cateId, owner, listener);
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
    createFirstVisitTutorial();
    if (!categoryInfos) sendServerRequests(*queue);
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

// The header, then the services; a request that ends without its answer lets the set-up go on.
void PrizeListScene::sendServerRequests(TaskQueue& queue) {
    queue.addTask([this, &queue] {
        HttpConnector::main().sendRequest(
            PacketUtil::createWithObject(Constants::PACKET_SERVICE_LIST_IN_NEW,
                                         WireValue(static_cast<double>(Clock::wallMillis()))),
            whileAlive([this, &queue](const WireValue& answer) {
                readHeader(answer);
                requestServices(queue);
            }),
            whileAlive([&queue] { queue.taskDone(); }));
    });
}

void PrizeListScene::readHeader(const WireValue& answer) {
    if (!answer.is(WireValue::Kind::List) || !answer.element(0).is(WireValue::Kind::List))
        throw ResponseMismatchError("service list header " + answer.describe());
    auto categories = std::make_shared<Categories>(answer.element(0).recordsOf<ServiceCategoryInfo>());
    auto messages = recordsOrNone<MessageInfo>(answer.element(1));
    auto presents = recordsOrNone<PresentInfo>(answer.element(2));
    const auto shipping = integerOr(answer.element(3), 0);
    const auto stopMin = integerOr(answer.element(4), -1);
    const auto version = integerOr(answer.element(5), 0);
    const double offset = answer.element(6).isNull() ? 0 : answer.element(6).number();
    const auto flags = integerOr(answer.element(7), 0);
    std::optional<std::map<std::int32_t, std::int32_t>> money;
    if (const auto& rest = answer.element(8); !rest.isNull()) {
        money.emplace();
        for (const auto& [id, value] : rest.intMap()) money->emplace(id, value.integer());
    }
    auto bonuses = recordsOrNone<PresentInfo4LoginBonus>(answer.element(9));
    std::optional<std::vector<std::int32_t>> groups;
    if (const auto& ids = answer.element(10); !ids.isNull()) {
        groups.emplace();
        for (const auto& id : ids.list()) groups->push_back(id.integer());
    }

    // Only a wholly read header is taken.
    categoryInfos = std::move(categories);
    messageInfos = std::move(messages);
    presentInfos = std::move(presents);
    noShippingNum_ = shipping;
    restServerStopMin = stopMin;
    serverDefVersion = version;
    Engine::setServerTimeOffsetMs(offset);
    bitFlag_ = flags;
    needConsumeMoneyMap4Discount = std::move(money);
    lbInfos = std::move(bonuses);
    updateMissionGroupIds = std::move(groups);
}

void PrizeListScene::requestServices(TaskQueue& queue) {
    const auto packet = loadServiceAtCategory
                            ? PacketUtil::createWithInt(Constants::PACKET_SERVICE_LIST_CATEGORY_NEW,
                                                        std::vector<std::int32_t>{currentCategoryId})
                            : PacketUtil::create(Constants::PACKET_SERVICE_LIST_ALL);
    HttpConnector::main().sendRequest(packet, whileAlive([this, &queue](const WireValue& answer) {
                                          // The Discount tab has no services any more: the list opens on
                                          // the New tab instead, and says why once it shows.
                                          if (loadServiceAtCategory && answer.is(WireValue::Kind::Integer) &&
                                              answer.integer() == Constants::RESPONSE_ERR_DISCOUNT_END &&
                                              currentCategoryId != ZubrixConstants::SERVICE_CATEGORY_NEW) {
                                              discountEndedAtSetup = true;
                                              currentCategoryId = ZubrixConstants::SERVICE_CATEGORY_NEW;
                                              saveCategoryId();
                                              return requestServices(queue);
                                          }
                                          readServices(answer);
                                          queue.taskDone();
                                      }),
                                      whileAlive([&queue] { queue.taskDone(); }));
}

void PrizeListScene::readServices(const WireValue& answer) {
    // Any other refusal leaves the tab without services.
    if (answer.is(WireValue::Kind::Integer)) return;
    Services services{nullptr};
    if (!answer.isNull()) {
        const auto records = answer.recordsOf<ServiceInfo>();
        services.insert(services.end(), records.begin(), records.end());
    }
    if (loadServiceAtCategory)
        (*serviceInfoMap)[currentCategoryId] = std::move(services);
    else
        serviceInfos = std::make_shared<Services>(std::move(services));
}

void PrizeListScene::setupServiceList(const LayoutResult& result) {
    serviceSprite = as<DisplayObjectContainer>(result.object);
    if (!serviceSprite) return;
    listService = as<List>(part("listService"));
    listCategory = as<List>(part("listCategory"));

    // Tile count and scale: the widest tiles of which a whole number fill the stage's width, not below the
    // least scale. The automatic choice is kept, so that the count stays fixed from then on.
    auto& local = DataStorage::getLocalData();
    const bool automatic = local.isAutoServiceObjNum();
    double leastScale = 0;
    int columns = local.serviceObjNum();
    if (automatic) {
        columns = Window::size().width > Engine::sceneWidth() ? WIDE_COLUMNS : NARROW_COLUMNS;
        try {
            leastScale = std::stod(GameSetting::getOtherText(SCALE_SETTING, DEFAULT_LEAST_SCALE));
        } catch (const std::exception&) {
            leastScale = std::stod(DEFAULT_LEAST_SCALE);
        }
    }
    for (int n = columns; n >= NARROW_COLUMNS; --n) {
        const double scale = stageWidth() / (ServiceListItemRenderer::TILE_SIZE * n);
        if (scale < leastScale) continue;
        serviceItemScale = scale;
        if (automatic) local.setServiceObjNum(n);
        break;
    }

    setupBars();
    setupCategoryList();
    setupSearchPanel();
    fitToStage();
    readTutorialFlags();
    // The first visit's pages come first; their end shows the frames.
    if (!isPrizeTutorial) showAddTutorialFrame(true);
}

// The grid and the tabs span the stage; on a stage taller than the design the bars move to its edges.
void PrizeListScene::fitToStage() {
    const double x = -Engine::sceneX();
    for (const auto& list : {listService, listCategory}) {
        if (!list) continue;
        list->setX(x);
        list->setWidth(stageWidth());
    }
    if (listCategory) {
        if (const auto left = part("imgCategorySideL")) left->setX(x);
        // The right one is the left one mirrored, so it reaches to the left of its x.
        if (const auto right = part("imgCategorySideR"))
            right->setX(x + stageWidth() - (right->scaleX() < 0 ? 0 : right->width()));
    }
    // The bars' and the search panel's backgrounds reach the stage's sides.
    for (const auto* name : {"imgBack", "imgTopBG", "imgUnderMenu", "imgSearchBG"}) {
        if (const auto back = part(name)) {
            back->setX(x);
            back->setWidth(stageWidth());
        }
    }
    const int s = static_cast<int>((stageHeight() - Engine::sceneHeight()) / 2);
    if (s <= 0) return;
    const auto top = part("spriteTop");
    const auto bottom = part("spriteBottom");
    if (const auto back = part("imgBack")) {
        back->setY(back->y() - s);
        back->setHeight(stageHeight());
    }
    if (top) top->setY(top->y() - s);
    if (bottom) bottom->setY(bottom->y() + s);
    if (listService && top && bottom) {
        const double from = top->y() + top->height();
        listService->setY(from);
        listService->setHeight(bottom->y() - from);
    }
}

void PrizeListScene::setupGrid() {
    if (!listService) return;
    const auto layout = make<FlowLayout>();
    layout->setRowAlign(VerticalAlign::Bottom);
    const double tile = ServiceListItemRenderer::TILE_SIZE * serviceItemScale;
    layout->setPaddingTop(tile < BANNER_HEIGHT ? 0 : BANNER_HEIGHT - tile);
    listService->setLayout(layout);
    listService->setSelectable(false);
    listService->setFactoryIdFunction([](const std::any& item, int) -> std::string {
        const auto* service = std::any_cast<Ref<ServiceInfo>>(&item);
        return service && *service ? SERVICE_RENDERER : BANNER_RENDERER;
    });
    // Larger tiles reach up into the banner's row, so the banner keeps clear of the bar above it. The one
    // carousel serves the row whenever the grid shows it.
    rotationBanner->setRowHeight(std::max(BANNER_HEIGHT, tile));
    listService->setItemRendererFactory(BANNER_RENDERER,
                                        [this]() -> Ref<ListItemRenderer> { return rotationBanner; });
    listService->setItemRendererFactory(SERVICE_RENDERER, [this]() -> Ref<ListItemRenderer> {
        return make<ServiceListItemRenderer>(tileLayout, serviceItemScale);
    });
    listService->setTypicalItem(std::any(std::make_shared<ServiceInfo>()));
    listService->setVerticalScrollBar(ThinScrollBar::vertical(SCROLL_THUMB_COLOR));
    listService->addEventListener(Event::TRIGGERED, this, [this](Event& event) { onServiceList(event); });
    listService->addEventListener(Event::TOUCH, this,
                                  [this](Event& event) { onTouch(static_cast<TouchEvent&>(event)); });
}

// --- Build and start ---

void PrizeListScene::build() {
    if (built) return;
    built = true;
    rotationBanner->updateBanner(true);
    updateNoShippingNum(noShippingNum_);
    updateUserInfo();
    placeLeftMenu();
    setupGrid();
    buildTabs();
    if (inputSearch) inputSearch->setText(DataStorage::getLocalData().txtSearch);
    if (categoryIdx > 0) {
        if (listCategory) listCategory->scrollToDisplayIndex(categoryIdx);
        search();
    } else if (loadServiceAtCategory) {
        const auto found = serviceInfoMap->find(currentCategoryId);
        showServices(found == serviceInfoMap->end() ? Services{} : found->second);
    } else {
        search();
    }
    if (serviceSprite) addChild(serviceSprite);
    if (leftMenuSprite) addChild(leftMenuSprite);
    showFirstVisitTutorial();
}

void PrizeListScene::start() {
    if (beforePlayZ2dServiceId > 0 && listService) {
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
    if (!std::exchange(discountEndedAtSetup, false)) return procLoginMessage();
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("discount.none"),
                        whileAlive([this](int) { procLoginMessage(); }));
}

const PrizeListScene::Services& PrizeListScene::currentServices() const {
    return shown;
}

void PrizeListScene::showServices(const Services& services) {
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

PrizeListScene::Remake PrizeListScene::createArray4NoConnectRemake() const {
    return {categoryInfos, noShippingNum_, serverDefVersion, serviceInfoMap, serviceInfos, bitFlag_};
}

void PrizeListScene::procReload(bool noConnectRemake, bool ignore) {
    if (processNow_ && !ignore) return;
    processNow_ = true;
    saveCategoryId();
    Engine::switchScene(noConnectRemake ? make<PrizeListScene>(0, createArray4NoConnectRemake())
                                        : make<PrizeListScene>());
}

void PrizeListScene::returnTitle(bool force) {
    if (processNow_ && !force) return;
    const auto& title = SceneRoutes::get().title;
    if (!title) return trace("[PrizeListScene] no title to return to");
    processNow_ = true;
    Engine::switchScene(title());
}

// --- The merged-user check after a visit to the browser ---

void PrizeListScene::mergedUser(bool isChangeMoney, int noShippingNum) {
    if (isChangeMoney) updateMoney();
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

// --- Play start ---

void PrizeListScene::onServiceList(Event& event) {
    if (processNow_) return;
    const auto* button = dynamic_cast<ContainerButton*>(event.target());
    const auto* tap = button ? std::any_cast<ServiceListItemRenderer::Tap>(&button->helperObject) : nullptr;
    if (!tap || tap->soldout) return;
    processNow_ = true;
    selectServiceInfo = nullptr;
    for (const auto& service : shown) {
        if (service && service->softwareService && service->softwareService->z2d_service_id == tap->id) {
            selectServiceInfo = service;
            break;
        }
    }
    sendStartCrane(tap->id, tap->discount, tap->price, currentCategoryId, *this, *this);
}

void PrizeListScene::failStartCrane() {
    processNow_ = false;
}

void PrizeListScene::updateSoldout(std::int32_t z2dServiceId) {
    const auto markIn = [z2dServiceId](const Services& services) {
        for (const auto& service : services) {
            if (!service || !service->softwareService ||
                service->softwareService->z2d_service_id != z2dServiceId)
                continue;
            if (service->prizes)
                for (const auto& prize : *service->prizes)
                    if (prize) prize->stock_num = 0;
            return;
        }
    };
    if (loadServiceAtCategory) {
        for (const auto& [id, services] : *serviceInfoMap) markIn(services);
    } else if (serviceInfos) {
        markIn(*serviceInfos);
    }
    if (!listService) return;
    for (const auto& renderer : listService->activeRenderers()) {
        if (const auto tile = as<ServiceListItemRenderer>(renderer);
            tile && tile->getZ2dServiceId() == z2dServiceId) {
            tile->updateSoldout();
            return;
        }
    }
}

void PrizeListScene::discountFinish(std::int32_t, std::int32_t discountNum) {
    if (discountNum <= 0 && currentCategoryId == ZubrixConstants::SERVICE_CATEGORY_DISCOUNT)
        currentCategoryId = ZubrixConstants::SERVICE_CATEGORY_NEW;
    procReload();
}

std::int32_t PrizeListScene::getRestConsumeMoney4DiscountStart(std::int32_t discountId) {
    if (!needConsumeMoneyMap4Discount) return 0;
    const auto found = needConsumeMoneyMap4Discount->find(discountId);
    return found == needConsumeMoneyMap4Discount->end() ? -1 : found->second;
}

Ref<DisplayObject> PrizeListScene::part(const char* name) const {
    return serviceSprite ? DisplayUtil::find(*serviceSprite, name) : nullptr;
}

Ref<DisplayObject> PrizeListScene::menuPart(const char* name) const {
    return leftMenuSprite ? DisplayUtil::find(*leftMenuSprite, name) : nullptr;
}

}  // namespace zubrix
