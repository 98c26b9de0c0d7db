// The prize list's category tabs, the swipe between them, the text search and the slide of the grid.
#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/UserDataWrapper.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/ZubrixConstants.h"
#include "data/compati/record/ServiceCategoryInfo.h"
#include "data/compati/record/ServiceInfo.h"
#include "engine/Engine.h"
#include "engine/TweenAnimator.h"
#include "net/HttpConnector.h"
#include "platform/controls/HorizontalLayout.h"
#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/controls/TextInput.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "scene/prizelist/CategoryListItemRenderer.h"
#include "scene/prizelist/PrizeListScene.h"
#include "scene/prizelist/RotationBanner.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MessageDialog.h"
#include "util/StringUtil.h"

namespace zubrix {

namespace {

using Constants = VtvServletConstants;

constexpr double TAB_GAP = 5;
constexpr double TAB_PADDING_TOP = 3;
constexpr double TAB_PADDING_SIDE = 5;
constexpr const char* TAB_RENDERER = "tab";
constexpr const char* SHOW_TWEEN = "show";
constexpr const char* CLOSE_TWEEN = "close";

Ref<ServiceCategoryInfo> builtInTab(std::int32_t id, const char* key) {
    auto info = std::make_shared<ServiceCategoryInfo>();
    info->id = id;
    info->type = 0;
    info->name = GameSetting::getUIText(key);
    return info;
}

bool hasCategory(const ServiceInfo& service, std::int32_t category) {
    return service.categoryIds && std::find(service.categoryIds->begin(), service.categoryIds->end(),
                                            category) != service.categoryIds->end();
}

// Whether the service belongs to the tab, in the all-services form.
bool belongsTo(const ServiceInfo& service, std::int32_t category) {
    if (category == ZubrixConstants::SERVICE_CATEGORY_DISCOUNT)
        return service.softwareService && service.softwareService->discountId > 0;
    if (hasCategory(service, category)) return true;
    if (category != ZubrixConstants::SERVICE_CATEGORY_NEW) return false;
    const bool tutorial = UserDataWrapper::isTutorialUser();
    const bool japan = UserDataWrapper::isJapanUser();
    if (tutorial) {
        return hasCategory(service, japan ? ZubrixConstants::SERVICE_CATEGORY_NEW_FOR_TUTORIAL
                                          : ZubrixConstants::SERVICE_CATEGORY_NEW_FOR_OVERSEA_TUTORIAL);
    }
    return !japan && hasCategory(service, ZubrixConstants::SERVICE_CATEGORY_NEW_FOR_OVERSEA);
}

}  // namespace

// --- Set-up ---

void PrizeListScene::setupCategoryList() {
    if (!listCategory) return;
    const auto layout = make<HorizontalLayout>();
    layout->setGap(TAB_GAP);
    layout->setPaddingTop(TAB_PADDING_TOP);
    layout->setPaddingLeft(TAB_PADDING_SIDE);
    layout->setPaddingRight(TAB_PADDING_SIDE);
    listCategory->setLayout(layout);
    listCategory->setSelectable(false);
    // A renderer a tab, never handed another tab: the factory id names the tab's place.
    listCategory->setFactoryIdFunction(
        [](const std::any&, int index) { return std::string(TAB_RENDERER) + std::to_string(index); });
    listCategory->addEventListener(Event::TRIGGERED, this, [this](Event& event) { onCategoryList(event); });
}

void PrizeListScene::setupSearchPanel() {
    const auto panel = as<DisplayObjectContainer>(part("spriteSearch"));
    inputSearch = as<TextInput>(part("inputSearch"));
    const auto open = part("btnOpenSearch");
    const auto endKeyboard = part("btn4EndKeyboard");
    const auto hint = part("txtBlank");
    if (panel) {
        panel->setVisible(false);
        panel->setAlpha(0);
    }
    if (open) {
        open->setVisible(GameSetting::getOtherInt("service.search.enable") > 0);
        onTriggered(open, [this, panel, open] {
            if (!panel) return;
            panel->setVisible(true);
            const auto shown = [this, open](DisplayObject&) {
                open->setVisible(false);
                showSearchTutorial();
            };
            if (!TweenAnimator::startItself(panel, SHOW_TWEEN, true, whileAlive(shown))) {
                panel->setAlpha(1);
                shown(*panel);
            }
        });
    }
    // The panel's own close key: the left menu has one of that name too.
    if (const auto close = panel ? DisplayUtil::find(*panel, "btnClose") : nullptr) {
        onTriggered(close, [this, panel, open] {
            const auto closed = [this, panel, open](DisplayObject&) {
                panel->setVisible(false);
                if (open) open->setVisible(GameSetting::getOtherInt("service.search.enable") > 0);
                if (inputSearch) inputSearch->setText("");
                searchByText();
            };
            if (!TweenAnimator::startItself(panel, CLOSE_TWEEN, true, whileAlive(closed))) closed(*panel);
        });
    }
    if (const auto go = part("btnSearch")) onTriggered(go, [this] { searchByText(); });
    if (endKeyboard) {
        endKeyboard->setVisible(false);
        onTriggered(endKeyboard, [this, endKeyboard] {
            endKeyboard->setVisible(false);
            if (inputSearch) inputSearch->clearFocus();
        });
    }
    if (!inputSearch) return;
    inputSearch->addEventListener(TextInput::SOFT_KEYBOARD_ACTIVATE, this, [endKeyboard](Event&) {
        if (endKeyboard) endKeyboard->setVisible(true);
    });
    inputSearch->addEventListener(TextInput::SOFT_KEYBOARD_DEACTIVATE, this, [this, endKeyboard](Event&) {
        if (endKeyboard) endKeyboard->setVisible(false);
        searchByText();
    });
    inputSearch->addEventListener(TextInput::ENTER, this, [this](Event&) { searchByText(); });
    inputSearch->addEventListener(Event::CHANGE, this, [this, hint](Event&) {
        if (hint) hint->setVisible(inputSearch->text().empty());
    });
    if (hint) hint->setVisible(inputSearch->text().empty());
}

// The built-in tabs in front of the server's, unless a rebuild took them over; then the cut for players
// outside Japan. An entry of the cut that is no whole number is ignored. Both change the server's list
// itself, which a rebuild takes over; a header that could not be read leaves no list, and its tabs are the
// built-in ones alone.
void PrizeListScene::buildTabs() {
    Categories builtIn;
    if (!isNoConnectRemake) {
        builtIn = {builtInTab(ZubrixConstants::SERVICE_CATEGORY_ALL, "category.all"),
                   builtInTab(ZubrixConstants::SERVICE_CATEGORY_NEW, "category.new")};
        if (bitFlag_ & FLAG_RECOMMEND_CATEGORY)
            builtIn.push_back(builtInTab(ZubrixConstants::SERVICE_CATEGORY_RECOMMEND, "category.recommend"));
        if (bitFlag_ & FLAG_DISCOUNT_CATEGORY)
            builtIn.push_back(builtInTab(ZubrixConstants::SERVICE_CATEGORY_DISCOUNT, "category.discount"));
    }
    auto& infos = categoryInfos ? *categoryInfos : builtIn;
    if (categoryInfos) infos.insert(infos.begin(), builtIn.begin(), builtIn.end());
    std::vector<std::int32_t> cut;
    if (!UserDataWrapper::isJapanUser()) {
        const auto list = GameSetting::getOtherText("oversea.cut.categories", "");
        std::size_t from = 0;
        while (from <= list.size()) {
            const auto at = std::min(list.find(',', from), list.size());
            if (const auto id = StringUtil::parseInt(StringUtil::trim(list.substr(from, at - from))))
                cut.push_back(*id);
            from = at + 1;
        }
    }
    std::erase_if(infos, [&cut](const Ref<ServiceCategoryInfo>& info) {
        return !info || std::find(cut.begin(), cut.end(), info->id) != cut.end();
    });
    tabs_ = infos;
    categoryIdx = 0;
    for (std::size_t index = 0; index < tabs_.size(); ++index)
        if (tabs_[index]->id == currentCategoryId) categoryIdx = static_cast<int>(index);
    if (!listCategory) return;
    listCategory->setItemRendererFactory([] { return make<ListItemRenderer>(); });
    std::vector<std::any> items;
    for (std::size_t index = 0; index < tabs_.size(); ++index) {
        const auto id = std::string(TAB_RENDERER) + std::to_string(index);
        listCategory->setItemRendererFactory(id, [this]() -> Ref<ListItemRenderer> {
            return make<CategoryListItemRenderer>(tabLayout, *this);
        });
        items.emplace_back(CategoryListItemRenderer::Tab{static_cast<int>(index), tabs_[index]});
    }
    listCategory->setDataProvider(make<ListCollection>(std::move(items)));
}

// --- Changing the tab ---

void PrizeListScene::onCategoryList(Event& event) {
    const auto* button = dynamic_cast<ContainerButton*>(event.target());
    const auto* index = button ? std::any_cast<int>(&button->helperObject) : nullptr;
    if (!index || *index < 0 || *index >= static_cast<int>(tabs_.size())) return;
    selectCategory(tabs_[static_cast<std::size_t>(*index)]->id);
}

Ref<CategoryListItemRenderer> PrizeListScene::getCurrentCategoryObj() const {
    if (!listCategory) return nullptr;
    for (const auto& renderer : listCategory->activeRenderers()) {
        const auto tab = as<CategoryListItemRenderer>(renderer);
        if (tab && tab->getIndex() == categoryIdx) return tab;
    }
    return nullptr;
}

void PrizeListScene::changeCategory(const CategoryListItemRenderer& tab) {
    selectCategory(tab.getCategoryId());
}

// A tab chosen by a banner or a swipe may lie out of view; a tapped one is where the player sees it.
void PrizeListScene::changeCategoryByCategoryId(std::int32_t cateId) {
    if (!selectCategory(cateId)) return;
    if (listCategory) listCategory->scrollToDisplayIndex(categoryIdx, SLIDE_SECONDS);
}

bool PrizeListScene::selectCategory(std::int32_t cateId) {
    const auto found =
        std::find_if(tabs_.begin(), tabs_.end(), [cateId](const auto& info) { return info->id == cateId; });
    if (found == tabs_.end() || cateId == currentCategoryId) return false;
    auto& local = DataStorage::getLocalData();
    if (cateId == ZubrixConstants::SERVICE_CATEGORY_ALL && loadServiceAtCategory) {
        // Every service at once: the next scene loads them all. A reload that the lock refuses changes
        // nothing, the search included.
        if (processNow_) return false;
        local.txtSearch.clear();
        reloadOnCategory(cateId);
        return false;
    }
    showCategoryTabTutorial();
    // The new tab lies to the right of the old one (-1) or to its left (+1).
    int direction = 0;
    for (const auto& info : tabs_) {
        if (info->id == currentCategoryId) {
            direction = -1;
            break;
        }
        if (info->id == cateId) {
            direction = 1;
            break;
        }
    }
    currentCategoryId = cateId;
    categoryIdx = static_cast<int>(found - tabs_.begin());
    refreshTabs();
    // The field keeps showing its text, but the tab shows every service of its own.
    local.txtSearch.clear();
    search(direction);
    return true;
}

void PrizeListScene::refreshTabs() {
    if (!listCategory) return;
    for (const auto& renderer : listCategory->activeRenderers()) {
        if (const auto tab = as<CategoryListItemRenderer>(renderer))
            tab->setSelected(tab->getIndex() == categoryIdx);
    }
}

// A reload that the lock refuses leaves the category as it was.
void PrizeListScene::reloadOnCategory(std::int32_t category) {
    if (processNow_) return;
    const auto before = currentCategoryId;
    currentCategoryId = category;
    procReload();
    if (!processNow_) currentCategoryId = before;
}

// --- The swipe between tabs ---

void PrizeListScene::onTouch(TouchEvent& event) {
    if (!listService) return;
    const auto touch = event.touchOn(*listService);
    if (!touch) return;
    // A swipe on the carousel that moved nothing (one banner or none) gives the tab swipe back for the next
    // gesture, wherever it begins.
    if (touch->phase == TouchPhase::Began && rotationBanner && !rotationBanner->isMoving())
        horizonDragEnable_ = true;
    const auto swipe = swipes.track(*touch, SWIPE_MARGIN, [this] { return boundsIn(stage()); });
    if (!swipe) return;
    const double dx = swipe->end.x - swipe->start.x;
    const double dy = swipe->end.y - swipe->start.y;
    if (!horizonDragEnable_ || std::abs(dy) > DIST_SLIDE_MOVE || tabs_.empty()) return;
    const int last = static_cast<int>(tabs_.size()) - 1;
    if (dx < -DIST_SLIDE_MOVE && categoryIdx < last) {
        changeCategoryByCategoryId(tabs_[static_cast<std::size_t>(categoryIdx) + 1]->id);
    } else if (dx > DIST_SLIDE_MOVE && categoryIdx > 0) {
        changeCategoryByCategoryId(tabs_[static_cast<std::size_t>(categoryIdx - 1)]->id);
    }
}

// --- The services of the current tab ---

void PrizeListScene::searchByText() {
    if (!inputSearch) return;
    auto& local = DataStorage::getLocalData();
    const auto text = inputSearch->text();
    if (text == local.txtSearch) return;
    local.txtSearch = text;
    search();
}

void PrizeListScene::search(int animeDir) {
    if (loadServiceAtCategory) {
        const auto category = currentCategoryId;
        const auto cached = serviceInfoMap->find(category);
        if (cached != serviceInfoMap->end())
            return serviceListChangeAnime(filterByText(&cached->second), animeDir);
        HttpConnector::main().sendRequest(
            PacketUtil::createWithInt(Constants::PACKET_SERVICE_LIST_CATEGORY_NEW,
                                      std::vector<std::int32_t>{category}),
            whileAlive([this, category, animeDir](const WireValue& answer) {
                if (answer.is(WireValue::Kind::Integer)) {
                    // A refused tab shows no services, not those of the tab before it.
                    if (answer.integer() != Constants::RESPONSE_ERR_DISCOUNT_END &&
                        category == currentCategoryId)
                        serviceListChangeAnime({}, animeDir);
                    return procServiceInfoGetError(answer.integer());
                }
                Services services{nullptr};
                if (!answer.isNull()) {
                    const auto records = answer.recordsOf<ServiceInfo>();
                    services.insert(services.end(), records.begin(), records.end());
                }
                auto& stored = (*serviceInfoMap)[category] = std::move(services);
                // A later tab change has moved on meanwhile: the list is kept for when it comes back.
                if (category == currentCategoryId) serviceListChangeAnime(filterByText(&stored), animeDir);
            }));
        return;
    }
    auto services = filterByText(serviceInfos.get());
    if (currentCategoryId != ZubrixConstants::SERVICE_CATEGORY_ALL && serviceInfos) {
        std::erase_if(services, [this](const Ref<ServiceInfo>& service) {
            return service && !belongsTo(*service, currentCategoryId);
        });
    }
    serviceListChangeAnime(services, animeDir);
}

// The banner row and every service whose name holds the search text as it is typed, case and all.
PrizeListScene::Services PrizeListScene::filterByText(const Services* infos) const {
    if (!infos) return {};
    const auto& text = DataStorage::getLocalData().txtSearch;
    if (text.empty()) return *infos;
    Services found;
    for (const auto& service : *infos) {
        if (!service || service->name.find(text) != std::string::npos) found.push_back(service);
    }
    return found;
}

// A slide of the grid over a still picture of the screen; while the scene is locked the grid keeps what it
// shows.
void PrizeListScene::serviceListChangeAnime(const Services& services, int animeDir) {
    if (const auto none = part("txtNoResult"))
        none->setVisible(std::count_if(services.begin(), services.end(), [](const auto& s) { return s; }) ==
                             0 &&
                         !DataStorage::getLocalData().txtSearch.empty());
    if (!listService) return showServices(services);
    if (animeDir == 0) {
        showServices(services);
        listService->stopScrolling();
        return;
    }
    if (processNow_) return;
    processNow_ = true;
    const double place = listService->x();
    if (auto* engine = Engine::instance(); engine && serviceSprite) {
        slideSnapshot = make<Image>(nullptr);
        engine->getCaptureImage(*slideSnapshot);
        slideSnapshot->setX(-Engine::sceneX());
        slideSnapshot->setY(-Engine::sceneY());
        serviceSprite->addChildAt(slideSnapshot, serviceSprite->childIndex(listService.get()));
    }
    showServices(services);
    listService->stopScrolling();
    listService->setX(place - animeDir * Engine::stageWidth());
    const nlohmann::json slide = {{"time", SLIDE_SECONDS},
                                  {"properties", {{"x", place}, {"transition", "easeIn"}}}};
    TweenAnimator::startPrimevally(refOf(this), listService, slide, whileAlive([this, place](DisplayObject&) {
                                       if (slideSnapshot) {
                                           if (auto* engine = Engine::instance())
                                               engine->finishCaptureImage(*slideSnapshot);
                                           slideSnapshot->dispose();
                                           slideSnapshot = nullptr;
                                       }
                                       listService->setX(place);
                                       processNow_ = false;
                                   }));
}

void PrizeListScene::procServiceInfoGetError(std::int32_t code) {
    if (code != Constants::RESPONSE_ERR_DISCOUNT_END) return;
    // The Discount tab has no services any more: the list reloads on the New tab, whatever holds it.
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("discount.none"),
                        whileAlive([this](int) {
                            currentCategoryId = ZubrixConstants::SERVICE_CATEGORY_NEW;
                            procReload(false, true);
                        }));
}

}  // namespace zubrix
