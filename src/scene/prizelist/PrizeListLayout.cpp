// The prize list's layout: the tile scale, the fit to the stage and the grid of the banner row and the tiles.
#include <algorithm>
#include <exception>
#include <string>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/compati/record/ServiceInfo.h"
#include "engine/Engine.h"
#include "platform/controls/FlowLayout.h"
#include "platform/controls/List.h"
#include "platform/display/Event.h"
#include "platform/display/TouchEvent.h"
#include "platform/layout/LayoutResult.h"
#include "platform/runtime/Window.h"
#include "scene/prizelist/PrizeListScene.h"
#include "scene/prizelist/RotationBanner.h"
#include "toolkit/display/ThinScrollBar.h"
#include "ui/ServiceListItemRenderer.h"

namespace zubrix {

namespace {

constexpr const char* BANNER_RENDERER = "banner";
constexpr const char* SERVICE_RENDERER = "service";
constexpr const char* SCALE_SETTING = "service.obj.scale";
constexpr const char* DEFAULT_LEAST_SCALE = "0.75";
// The tile counts of a row that the automatic choice starts from, on a narrow and a wide screen.
constexpr int NARROW_COLUMNS = 2;
constexpr int WIDE_COLUMNS = 4;
// Points between the floating search key and the bottom bar.
constexpr double SEARCH_KEY_GAP = 5;

}  // namespace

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
        const double scale = Engine::stageWidth() / (ServiceListItemRenderer::TILE_SIZE * n);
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

// The grid and the tabs span the stage; on a stage taller than the design the bars move to its edges, and
// what floats over the grid keeps to the bottom bar.
void PrizeListScene::fitToStage() {
    const double x = -Engine::sceneX();
    for (const auto& list : {listService, listCategory}) {
        if (!list) continue;
        list->setX(x);
        list->setWidth(Engine::stageWidth());
    }
    if (listCategory) {
        if (const auto left = part("imgCategorySideL")) left->setX(x);
        // The right one is the left one mirrored, so it reaches to the left of its x.
        if (const auto right = part("imgCategorySideR"))
            right->setX(x + Engine::stageWidth() - (right->scaleX() < 0 ? 0 : right->width()));
    }
    // The field behind the list, the star trim and the bars' and the search panel's backgrounds reach the
    // stage's sides.
    for (const auto* name : {"quadBG", "imgPattern", "imgStar", "imgTopBG", "imgUnderMenu", "imgSearchBG"}) {
        if (const auto back = part(name)) {
            back->setX(x);
            back->setWidth(Engine::stageWidth());
        }
    }
    // The search key stays as far from the stage's right side as from the design's.
    const auto openSearch = part("btnOpenSearch");
    if (openSearch) openSearch->setX(openSearch->x() + Engine::sceneX());

    const int s = static_cast<int>((Engine::stageHeight() - Engine::sceneHeight()) / 2);
    if (s <= 0) return;
    for (const auto* name : {"quadBG", "imgPattern"}) {
        if (const auto back = part(name)) {
            back->setY(back->y() - s);
            back->setHeight(Engine::stageHeight());
        }
    }
    const auto top = part("spriteTop");
    const auto bottom = part("spriteBottom");
    if (top) top->setY(top->y() - s);
    if (bottom) bottom->setY(bottom->y() + s);
    if (const auto star = part("imgStar")) star->setY(star->y() + s);
    if (!top || !bottom) return;
    if (openSearch) openSearch->setY(bottom->y() - SEARCH_KEY_GAP - openSearch->height());
    // The key that ends the typing covers the grid, wherever the grid reaches.
    const double from = top->y() + top->height();
    for (const auto& area : {Ref<DisplayObject>(listService), part("btn4EndKeyboard")}) {
        if (!area) continue;
        area->setY(from);
        area->setHeight(bottom->y() - from);
    }
}

// What floats over the grid's foot, the search key or the search panel in its place: the grid ends with
// as much room, so that its last row scrolls clear of them and no name or price stays under them.
double PrizeListScene::roomBelowGrid() const {
    // Without the search there is neither. The grid reaches down to the bottom bar.
    const auto key = part("btnOpenSearch");
    const auto bottom = part("spriteBottom");
    if (!key || !key->isVisible() || !bottom) return 0;
    const double gridBottom = bottom->y();
    double top = std::min(gridBottom, key->y() - SEARCH_KEY_GAP);
    if (const auto panel = part("spriteSearch")) top = std::min(top, gridBottom + panel->y());
    return gridBottom - top;
}

void PrizeListScene::setupGrid() {
    if (!listService) return;
    const auto layout = make<FlowLayout>();
    layout->setRowAlign(VerticalAlign::Bottom);
    const double tile = ServiceListItemRenderer::TILE_SIZE * serviceItemScale;
    layout->setPaddingTop(tile < BANNER_HEIGHT ? 0 : BANNER_HEIGHT - tile);
    layout->setPaddingBottom(roomBelowGrid());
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

}  // namespace zubrix
