/*
 * Runs an endless banner carousel on three reused slots, plus a fourth when the stage is wider
 * than the scene. defs holds the banners in force now, selectDefIdx the one in the centre, and
 * centerBannerIdx the slot that shows it. A timer or a swipe starts move(), the tweens end in
 * endMove(), and that calls updateBanner(), which filters the banners again and either advances
 * both indexes or starts the ring anew. A touch that travels too little for a swipe runs the
 * centre banner's action.
 */
#include "scene/prizelist/RotationBanner.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/ZubrixUtil.h"
#include "data/compati/def/BannerDef.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/record/UserData.h"
#include "data/compati/record/UserProfData.h"
#include "engine/Engine.h"
#include "engine/TweenAnimator.h"
#include "net/HttpConnector.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/layout/LayoutResult.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Files.h"
#include "scene/prizelist/Banner.h"
#include "scene/prizelist/PrizeListScene.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/SystemBrowser.h"
#include "util/StringUtil.h"

namespace zubrix {

namespace {

// A missing list means no restriction, while a list that is present but empty lets nothing
// through.
bool holds(const std::optional<std::vector<std::int32_t>>& list, std::int32_t value) {
    return !list || std::find(list->begin(), list->end(), value) != list->end();
}

bool isWebAddress(const std::string& text) {
    return StringUtil::startsWith(text, "http://") || StringUtil::startsWith(text, "https://");
}

// A part of a play-start parameter; a missing or non-numeric part counts as 0.
std::int32_t partOf(const std::vector<std::string>& parts, std::size_t index) {
    return index < parts.size() ? StringUtil::parseInt(parts[index]).value_or(0) : 0;
}

// Empty parts are kept, so that positions stay meaningful: "3##7" gives "3", "" and "7". Empty
// text gives one empty part.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1)
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

}  // namespace

void RotationBanner::init() {
    ListItemRenderer::init();
    setName("rotationBanner");
    if (const auto& setting = GameSetting::def()) {
        for (const auto& [id, def] : setting->bannerMap)
            if (def) allDefs.push_back(def);
    }
    // Sorting once is enough, as updateBanner() filters in this order. The stable sort keeps
    // banners that compare equal in the order of the setting's map.
    std::stable_sort(allDefs.begin(), allDefs.end(),
                     [](const auto& a, const auto& b) { return ZubrixUtil::compareBannerDef(*a, *b) < 0; });

    Engine::setupLayoutForTask(*queue, LAYOUT, whileAlive([this](const LayoutResult& result) {
        if (const auto root = as<DisplayObjectContainer>(result.object)) setupLayout(*root);
    }));
    for (auto& slot : banners) slot = make<Banner>(*queue);
    // On a stage wider than the scene, the area beside the three slots could show a gap during a
    // move; this extra slot slides in there.
    if (Engine::stageWidth() > Engine::sceneWidth()) outBanner = make<Banner>(*queue);
    // The queue is needed only while the layout and the slots are set up, and is let go
    // afterwards.
    queue = nullptr;

    nextAutoMoveTime = Engine::currentTime() + AUTO_MOVE_MILLIS;
    addEventListener(Event::ENTER_FRAME, this, [this](Event&) { onFrame(); });
}

// The holder of the slots spans the stage; the surface that takes the swipes stays the design's size.
void RotationBanner::setupLayout(DisplayObjectContainer& root) {
    listBanner = DisplayUtil::find(root, "list");
    list4Drag = DisplayUtil::find(root, "list4Drag");
    holder = as<DisplayObjectContainer>(listBanner);
    if (!holder || !list4Drag) throw std::runtime_error("the banner layout lacks its holder or its surface");
    // The slots take no touches, so that these reach the swipe surface alone.
    holder->setTouchable(false);
    list4Drag->setX((Engine::stageWidth() - list4Drag->width()) / 2);
    list4Drag->addEventListener(Event::TOUCH, this,
                                [this](Event& event) { onTouch(static_cast<TouchEvent&>(event)); });
    addChild(listBanner);
    addChild(list4Drag);
}

void RotationBanner::initialize() {
    ListItemRenderer::initialize();
    // A height given through setRowHeight() before this point is kept.
    if (rowHeight <= 0) rowHeight = Banner::HEIGHT;
    setRowHeight(rowHeight);
}

void RotationBanner::setRowHeight(double height) {
    // The row is never lower than a banner, and a taller row has the banners at its bottom: if a
    // banner were 200 high, a row of 260 would put them at y = 60.
    rowHeight = std::max(height, Banner::HEIGHT);
    const double y = rowHeight - Banner::HEIGHT;
    if (listBanner) listBanner->setY(y);
    if (list4Drag) list4Drag->setY(y);
    setSize(Engine::stageWidth(), rowHeight);
    // The slots waiting beside the row stay out of its size, so the grid measures the row as it shows.
    setClipRect(Rectangle{0, 0, Engine::stageWidth(), rowHeight});
}

double RotationBanner::listWidth() const {
    return Engine::stageWidth();
}

// The % of C++ keeps the sign, so a step back from the first of five banners gives -1 % 5 = -1,
// then -1 + 5 = 4, the last one. Adding the count before the second % covers negative indexes of
// any size. defs must not be empty, or this divides by zero; callers check that first.
std::size_t RotationBanner::wrap(long long index) const {
    const auto count = static_cast<long long>(defs.size());
    return static_cast<std::size_t>(((index % count) + count) % count);
}

// Null as long as no slot has been made the centre.
Ref<BannerDef> RotationBanner::centreDef() const {
    if (centerBannerIdx < 0) return nullptr;
    return banners[static_cast<std::size_t>(centerBannerIdx)]->def();
}

// Both ends of the time span are included, and the country and platform lists each have to admit
// the player.
bool RotationBanner::inForceNow(const BannerDef& def, double serverMs, std::int32_t country,
                                int platform) const {
    return def.startMs <= serverMs && serverMs <= def.endMs && holds(def.countryIds, country) &&
           holds(def.platforms, platform);
}

// Filters the banners afresh and then moves the ring by one step. A new id or a different count
// means that the set has changed: from 1, 2, 3 to 1, 2, 4 the id 4 is new, and from 1, 2, 3 to 1,
// 2 the count differs. The order needs no check, because it comes from the sorted allDefs.
void RotationBanner::updateBanner(bool isNext) {
    const auto previousCount = defs.size();
    const auto previousIds = std::exchange(useIds, {});
    defs.clear();

    const double serverMs = ZubrixUtil::getServerTimeMs();
    const auto& user = UserDataWrapper::data();
    // Without profile data the country is 0, which passes only banners that have no country list
    // or that list 0.
    const std::int32_t country = user && user->prof.has() ? user->prof->country_id : 0;
    bool changed = false;
    for (const auto& def : allDefs) {
        if (!inForceNow(*def, serverMs, country, Engine::platform())) continue;
        defs.push_back(def);
        useIds.push_back(def->id);
        if (std::find(previousIds.begin(), previousIds.end(), def->id) == previousIds.end()) changed = true;
    }
    if (defs.size() != previousCount) changed = true;

    // The neighbours on show may no longer be in force, so a changed set starts again from its
    // first banner instead of stepping on.
    if (selectDefIdx < 0 || changed) return restartRing();
    if (defs.empty()) return;
    // With five banners and index 4, a step forward gives wrap(5) = 0. The new centre slot already
    // shows that banner as the former right neighbour; only the slots beside it are given theirs,
    // here 1 and 4.
    selectDefIdx = static_cast<int>(wrap(selectDefIdx + (isNext ? 1 : -1)));
    centerBannerIdx = isNext ? rightOf(centerBannerIdx) : leftOf(centerBannerIdx);
    banners[static_cast<std::size_t>(rightOf(centerBannerIdx))]->setDef(defs[wrap(selectDefIdx + 1)]);
    banners[static_cast<std::size_t>(leftOf(centerBannerIdx))]->setDef(defs[wrap(selectDefIdx - 1)]);
}

// The first banner in force in the centre, its neighbours beside it; with none, the slots keep what they
// show and the carousel stands still.
void RotationBanner::restartRing() {
    selectDefIdx = 0;
    centerBannerIdx = 0;
    if (!defs.empty()) {
        banners[0]->setDef(defs.front());
        // With two banners, defs[1] and defs.back() are the same one, so it stands on both sides.
        // With a single banner the side slots are left as they are.
        if (defs.size() > 1) {
            banners[1]->setDef(defs[1]);
            banners[2]->setDef(defs.back());
        }
    }
    placeSlots();
}

// Puts the slots side by side around the centre. If the stage were 1000 wide and a banner 600, the
// centre would be at 200, the left at -400 and the right at 800.
void RotationBanner::placeSlots() {
    // The layout may not have come yet, and there is nothing to put the slots into before it does.
    if (!holder) return;
    const auto& centre = banners[static_cast<std::size_t>(centerBannerIdx)];
    const auto& right = banners[static_cast<std::size_t>(rightOf(centerBannerIdx))];
    const auto& left = banners[static_cast<std::size_t>(leftOf(centerBannerIdx))];
    centre->setX((listWidth() - Banner::WIDTH) / 2);
    left->setX(centre->x() - Banner::WIDTH);
    right->setX(centre->x() + Banner::WIDTH);
    // The centre lies on top.
    holder->addChild(left);
    holder->addChild(right);
    if (outBanner) {
        outBanner->setX(right->x() + Banner::WIDTH);
        holder->addChild(outBanner);
    }
    holder->addChild(centre);
}

void RotationBanner::onFrame() {
    // Before the deadline the unsigned 32-bit difference wraps to a huge value and fails the test:
    // 5 ms early gives 4294967291. Comparing the difference, not the two times, also holds when
    // the clock itself wraps round to 0.
    if (Engine::currentTime() - nextAutoMoveTime < 0x80000000u) moveNext();
}

void RotationBanner::moveNext() {
    move(true);
}

void RotationBanner::moveBack() {
    move(false);
}

// Every slot slides one banner's width; the slot that ends on the far side finishes the move.
void RotationBanner::move(bool forward) {
    // A running move must finish first, since endMove() works from the indexes that this one
    // started with. A lone banner has nowhere to go.
    if (movingBanner || defs.size() < 2 || centerBannerIdx < 0) return;
    movingBanner = true;
    // The wait starts over with a move by swipe too, so the automatic one does not follow right
    // behind it.
    nextAutoMoveTime = Engine::currentTime() + AUTO_MOVE_MILLIS;
    // Going forward, the slots travel to the left, hence the negative step.
    const double step = forward ? -Banner::WIDTH : Banner::WIDTH;
    const nlohmann::json delta = {{"delta", step}};
    const auto leading =
        static_cast<std::size_t>(forward ? rightOf(centerBannerIdx) : leftOf(centerBannerIdx));
    if (outBanner) {
        // The extra slot gets the banner two places on, which becomes the outer neighbour after
        // the move: forward from index 3 of five, that is wrap(5) = 0. Subtracting the step places
        // it one width beyond the leading slot, so it slides in right behind that one.
        outBanner->setDef(defs[wrap(selectDefIdx + (forward ? 2 : -2))]);
        outBanner->setX(banners[leading]->x() - step);
        TweenAnimator::startTween(outBanner, MOVE_TWEEN, &delta);
    }
    // The slot on the side where the banners leave; it is the one to be carried round, so its
    // tween reports the end.
    const auto last = static_cast<std::size_t>(forward ? leftOf(centerBannerIdx) : rightOf(centerBannerIdx));
    bool ends = false;
    for (std::size_t slot = 0; slot < banners.size(); ++slot) {
        if (slot != last) {
            TweenAnimator::startTween(banners[slot], MOVE_TWEEN, &delta);
            continue;
        }
        ends = TweenAnimator::startTween(banners[slot], MOVE_TWEEN, &delta,
                                         whileAlive([this, forward](DisplayObject&) { endMove(forward); }))
                   .has_value();
    }
    // If that tween did not start, no callback will come, and movingBanner would stay true and
    // block all later moves.
    if (!ends) endMove(forward);
}

// The slot that went out on one side comes round to the other.
void RotationBanner::endMove(bool forward) {
    // Makes a second call for the same move do nothing, so the ring cannot advance twice.
    if (!movingBanner) return;
    const auto& wrapped =
        banners[static_cast<std::size_t>(forward ? leftOf(centerBannerIdx) : rightOf(centerBannerIdx))];
    if (outBanner) {
        // The tween is finished first, so that the position read below is its final one. The
        // wrapped slot then takes over the extra slot's banner and place, and the extra one is
        // free for the next move.
        TweenAnimator::finishTween(*outBanner);
        wrapped->setDef(outBanner->def());
        wrapped->setX(outBanner->x());
    } else {
        wrapped->setX(forward ? listWidth() : -listWidth());
    }
    // This comes after the wrapped slot is chosen, because it shifts centerBannerIdx and the left
    // and right slots with it.
    updateBanner(forward);
    movingBanner = false;
    scene.setHorizonDragEnable(true);
}

void RotationBanner::onTouch(TouchEvent& event) {
    if (!list4Drag) return;
    const auto touch = event.touchOn(*list4Drag);
    if (!touch) return;
    const auto swipe = swipes.track(*touch, TRIGGER_MARGIN, [this] { return boundsIn(stage()); });
    if (!swipe) return;
    // Negative travel is a swipe to the left, which brings the next banner. A travel of exactly
    // DIST_SLIDE_MOVE either way still counts as a tap.
    const double travel = swipe->end.x - swipe->start.x;
    if (travel < -DIST_SLIDE_MOVE) {
        // The scene's own horizontal drag is held off during the slide; endMove() turns it back
        // on.
        scene.setHorizonDragEnable(false);
        moveNext();
    } else if (travel > DIST_SLIDE_MOVE) {
        scene.setHorizonDragEnable(false);
        moveBack();
    } else {
        pushCentre();
    }
}

void RotationBanner::pushCentre() {
    if (const auto def = centreDef()) runAction(*def);
}

void RotationBanner::runAction(const BannerDef& def) {
    const auto& param = def.actionParam;
    // Every action here works from the parameter, so a banner without one does nothing when
    // tapped.
    if (param.empty()) return;
    switch (def.actionType) {
        case ACTION_WEB_VIEW:
            // A web address, or a page of the package; a path that would leave the package opens nothing.
            if (isWebAddress(param) || Files::resolve("rsrc", param))
                HttpConnector::main().showWebView(param);
            else
                trace("[RotationBanner] not a page: " + param);
            break;
        case ACTION_WEB_BROWSER:
            // Only web addresses reach the system; anything else could start a program.
            if (!isWebAddress(param))
                trace("[RotationBanner] not opened: " + param);
            else
                SystemBrowser::open(param);
            break;
        case ACTION_HTTP_CONNECTOR_FUNC: HttpConnector::main().openPageByName(param); break;
        case ACTION_SHOW_SERVICE: {
            // While the scene is busy with a start the tap is dropped; the flag is set before
            // sending, so a second tap cannot send another.
            if (scene.processNow()) return;
            const auto parts = split(param, '#');
            scene.setProcessNow(true);
            // A parameter of "12#3" sends 12, 3 and 0, as the absent third part counts as 0.
            PrizeListScene::sendStartCrane(partOf(parts, 0), partOf(parts, 1), partOf(parts, 2),
                                           scene.getCurrentCategoryId(), scene, scene);
            break;
        }
        case ACTION_MOVE_CATEGORY: {
            const auto category = StringUtil::parseInt(param).value_or(0);
            // Text that is no number counts as category 0, and the category already on show is not
            // loaded again.
            if (category != scene.getCurrentCategoryId()) scene.changeCategoryByCategoryId(category);
            break;
        }
        default: break;
    }
}

}  // namespace zubrix
