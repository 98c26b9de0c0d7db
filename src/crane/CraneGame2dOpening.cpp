// The opening of the machine, the camera that follows the crane, the display-touch layer and the
// fast-forwards.
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "crane/CraneContinuePanel.h"
#include "crane/CraneGame2d.h"
#include "crane/CranePrizeListItem.h"
#include "crane/PrizeGetUI.h"
#include "data/CranePlayStartInfoWrapper.h"
#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/ZubrixUtil.h"
#include "data/compati/CranePlayInfo.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/ZubrixConstants.h"
#include "data/compati/def/CraneGameDef.h"
#include "data/compati/def/CraneObjPosDef.h"
#include "data/compati/record/CraneObjPosData.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/ServicePrize.h"
#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "engine/SoundManager.h"
#include "engine/TextureCollector.h"
#include "engine/TweenAnimator.h"
#include "phys/CraneObject.h"
#include "phys/CraneSimulator.h"
#include "phys/FieldObject.h"
#include "platform/core/Json.h"
#include "platform/core/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Quad.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/Touch.h"
#include "platform/display/TouchEvent.h"
#include "platform/physics/Body.h"
#include "toolkit/display/ImageButton.h"
#include "toolkit/display/SpineModel.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MessageDialog.h"

namespace zubrix {
namespace {

using Constants = VtvServletConstants;

constexpr double HALF_WIDTH = CraneGame2d::GAME_WIDTH / 2.0;
constexpr double SCROLL_SURFACE_Y = 100;
// Centres the prizes' keys on the strip's background.
constexpr double STRIP_Y = 19;
constexpr double START_LAYOUT_X = -30;

// Moves position and scale in one tween, so a zoomed view slides and shrinks together. The delay
// sits among the properties, while the time stands beside them.
Json cameraTween(double seconds, double x, double y, double scale, double delay) {
    return Json{{"time", seconds},
                {"properties",
                 {{"x", x},
                  {"y", y},
                  {"scaleX", scale},
                  {"scaleY", scale},
                  {"delay", delay},
                  {"transition", "easeIn"}}}};
}

}  // namespace

void CraneGame2d::start() {
    startBGM();
    // One place for each crane part, indexed by the record's id. A part without a record stays
    // null.
    std::vector<Ref<CraneObjPosData>> craneParts(3);
    std::vector<Ref<CraneObjPosData>> prizeRecords;
    std::vector<Ref<CraneObjPosData>> obstacleRecords;
    // A play on the server and a replay are rebuilt from recorded positions; otherwise null is
    // handed on in place of the records.
    const bool withRecords = playInfo || isReplayMode();
    if (withRecords) {
        for (const auto& record : getInitObjPosData()) {
            if (!record) continue;
            if (record->type == ZubrixConstants::OBJ_TYPE_CRANE) {
                // The id is used as an index, so anything outside 0 to 2 is dropped.
                if (record->id >= 0 && record->id < 3)
                    craneParts[static_cast<std::size_t>(record->id)] = record;
            } else if (record->type == ZubrixConstants::OBJ_TYPE_PRIZE) {
                prizeRecords.push_back(record);
            } else if (record->type == ZubrixConstants::OBJ_TYPE_OBSTACLE) {
                obstacleRecords.push_back(record);
            }
        }
    }
    // The field comes before the prizes, the obstacles and the crane that are placed in it.
    // fieldLayout() throws if the machine lacks a region, so nothing has been spawned by then.
    simulator->setupFloorBody(fieldLayout());
    showSlope();

    // Only a play that has not begun yet passes true to the spawning calls. A resumed one passes
    // false, as its objects were already lying in the machine.
    const bool delayed = playInfo && playInfo->info().state == CranePlayInfo::STATE_PRE_START;
    if (playInfo && !isReplayMode()) {
        const auto& info = playInfo->info();
        const auto& prizes = *info.prizes.value();
        const Ref<Texture> wonMark = uiAtlas ? uiAtlas->texture("uiAtlas0@imgPrizeGet") : nullptr;
        // The records of the prizes still to spawn pair with the prizes, in order.
        std::vector<Ref<ServicePrize>> toSpawn;
        std::vector<Ref<CraneObjPosData>> spawnRecords;
        // Walks the records separately from the prizes, because won prizes take none. With three
        // prizes of which the second is won, records 0 and 1 go to the first and third prizes.
        std::size_t next = 0;
        const double stripWidth = spritePrizeList ? spritePrizeList->width() : 0;
        std::vector<CranePrizeListItem*> placed;
        for (std::size_t i = 0; i < prizes.size(); ++i) {
            const auto& prize = prizes[i];
            // The first prize in the list is the main one and the rest are sub prizes.
            const std::int32_t kind = i == 0 ? PRIZE_TYPE_MAIN : PRIZE_TYPE_SUB;
            // A value other than zero marks the prize as won and is at the same time the model id
            // under which its strip item is found.
            std::int32_t modelId = info.gotPrizeState(i);
            const bool won = modelId != 0;
            // A prize still to be won takes its model id from the next record. If the records have
            // run out, the id stays 0 and the prize is not spawned.
            if (!won && next < prizeRecords.size()) {
                modelId = prizeRecords[next]->mid;
                toSpawn.push_back(prize);
                spawnRecords.push_back(prizeRecords[next]);
                ++next;
            }
            auto* item = prizeListItem(modelId);
            if (!item) continue;
            placed.push_back(item);
            item->setGetState(won);
            // The picture may arrive later, so the callback looks the strip item up again by model
            // id instead of keeping the pointer.
            getPrizeTexture(ZubrixUtil::getPrizeImageFileName(*prize), kind, prize->id,
                            whileAlive([this, modelId, wonMark](Ref<Texture> texture, std::int32_t) {
                                if (auto* strip = prizeListItem(modelId)) {
                                    strip->setPrizeTexture(texture);
                                    if (wonMark) strip->setPrizeGetTexture(wonMark);
                                }
                            }));
        }
        if (spritePrizeList && !placed.empty()) {
            const double itemWidth = placed.front()->width();
            const auto n = static_cast<double>(placed.size());
            // The free width is shared among the items and both edges. A strip of 600 with three
            // items of 100 gives a gap of 75 and places them at 75, 250 and 425.
            const double gap = std::trunc((stripWidth - itemWidth * n) / (n + 1));
            double x = gap;
            for (auto* item : placed) {
                spritePrizeList->addChild(refOf(static_cast<DisplayObject*>(item)));
                item->setPosition(x, STRIP_Y);
                x = std::trunc(x + itemWidth + gap);
            }
        }
        // Both lists have the same length and order; won prizes are in neither, so they do not
        // come back into the machine.
        simulator->createPrizeLoop(&toSpawn, &spawnRecords, delayed);
    } else if (isReplayMode()) {
        simulator->createPrizeLoop(getPrizeInfos(prizeRecords), &prizeRecords, false);
    } else {
        simulator->createPrizeLoop(nullptr, nullptr);
    }

    const auto posDef = getPosDef();
    // Obstacles are made only if the position definition names some, even when records of them
    // were found.
    if (posDef && posDef->obstacles && !posDef->obstacles->empty()) {
        if (playInfo && !isReplayMode())
            simulator->createObstacle(PRIZE_TYPE_OBSTACLE, &obstacleRecords, delayed);
        else if (isReplayMode())
            simulator->createObstacle(PRIZE_TYPE_OBSTACLE, &obstacleRecords, false);
        else
            simulator->createObstacle(PRIZE_TYPE_OBSTACLE, nullptr);
    }

    // A play without records passes null instead of three empty places.
    createCrane(withRecords ? &craneParts : nullptr);
    buildCraneView();

    if (playInfo) {
        updateHasMoney();
        updatePriceText();
        if (continuePanel) continuePanel->setTicketId(playInfo->info().ticketId, true);
    }
    // Set just before the listener is added, so the first camera step covers one frame and not the
    // whole time since the scene was made.
    lastFrameMs = Engine::currentTime();
    addEventListener(Event::ENTER_FRAME, this, [this](Event&) { onEnterFrame(); });
    simulator->setupBodyListener();

    if (prizeGetUI) uiSprite->addChild(prizeGetUI->sprite());
    // A fully transparent quad that takes the touches for dragging the view and for tapping a
    // prize.
    quad4Scroll = make<Quad>(GAME_WIDTH, stageH);
    quad4Scroll->setName("quad4Scroll");
    quad4Scroll->setAlpha(0);
    quad4Scroll->setY(SCROLL_SURFACE_Y);
    quad4Scroll->addEventListener(Event::TOUCH, this,
                                  [this](Event& event) { onScrollTouch(static_cast<TouchEvent&>(event)); });
    addChild(quad4Scroll);
    // The play field only shows: its touches fall through to the scroll surface beneath, which finds the
    // prize under a tap itself.
    gameSprite->setTouchable(false);
    addChild(gameSprite);
    // Added after the field and the scroll surface so that the buttons lie above both.
    addChild(uiSprite);

    // A replay needs neither the controls, the simulator's start nor the opening, so it leaves
    // here with the frame listener already in place.
    if (isReplayMode()) {
        btnStart->setEnabled(false);
        return;
    }
    // Nobody may move the crane during the opening. prepareStart() gives the buttons back in a
    // play without the server; otherwise the change of play state follows the server's answer.
    setCtrlBtnEnabled(false);
    simulator->start();
    // A play that is already under way skips the opening: the camera goes straight to the crane
    // and the server's state and remaining time are taken over.
    if (playInfo && playInfo->info().state != CranePlayInfo::STATE_PRE_START) {
        setFocusType(FOCUS_CRANE_PLAY);
        try {
            changePlayState(playInfo->info().state, playInfo->info().restTime_ms, true);
        } catch (const std::exception& error) {
            // A state that cannot be applied ends the start here, so the delayed refresh below is
            // not set up.
            failByBadAnswer(error);
            return;
        }
        // The frame loop draws awake bodies only. After two seconds all views are refreshed once,
        // so that objects which fell asleep are shown in the right place.
        Engine::juggler().delayCall(*this, 2, [this] { updateNoMoveObj(); });
    } else {
        initCameraWork();
    }
}

// Reads the regions from placeholders in the machine's layout. They are measured in the
// coordinates of gameSprite, so moving or zooming the view does not change them.
FieldLayout CraneGame2d::fieldLayout() const {
    const auto rectangleOf = [this](std::string_view name) -> std::optional<Rectangle> {
        const auto placeholder = DisplayUtil::find(*gameSprite, name);
        if (!placeholder) return std::nullopt;
        return placeholder->boundsIn(gameSprite.get());
    };
    FieldLayout layout;
    // Four regions must be there, and a missing one throws with its name. The ceiling and the
    // upper brake may be absent and stay empty.
    const auto required = [&](std::string_view name) {
        const auto found = rectangleOf(name);
        if (!found) throw std::runtime_error("the machine layout lacks " + std::string(name));
        return *found;
    };
    layout.regionLeft = required("regionLeft");
    layout.regionRight = required("regionRight");
    layout.regionFloor = required("regionFloor");
    layout.regionGet = required("regionGet");
    layout.regionCeling = rectangleOf("regionCeling");
    layout.regionUpBrake = rectangleOf("regionUpBrake");
    // Hidden after the measuring, since the placeholders serve only to mark the regions.
    for (const char* name :
         {"regionLeft", "regionRight", "regionFloor", "regionGet", "regionCeling", "regionUpBrake"})
        if (const auto placeholder = DisplayUtil::find(*gameSprite, name)) placeholder->setVisible(false);
    return layout;
}

void CraneGame2d::getPrizeTexture(const std::optional<std::string>& fileName, std::int32_t,
                                  std::int32_t prizeId,
                                  std::function<void(Ref<Texture>, std::int32_t)> callback) {
    // Without a file name the callback runs before this method returns, with a null texture, so
    // callers must be ready for both.
    if (!fileName) {
        callback(nullptr, prizeId);
        return;
    }
    TextureCollector::loadTexture(*fileName, true, [callback, prizeId](Ref<Texture> texture) {
        callback(std::move(texture), prizeId);
    });
}

// Puts the camera on the main prize, but only before the play begins; in a resumed play or a
// replay the reference is merely kept.
void CraneGame2d::setupedMainPrize(const Ref<FieldObject>& prize) {
    mainPrize = prize;
    if (isReplayMode()) return;
    if (!playInfo || playInfo->info().state == CranePlayInfo::STATE_PRE_START) {
        // The opening pan also writes the position of gameSprite and would pull against the zoom,
        // so it is stopped first.
        TweenAnimator::stopPrimevally(refOf(this), gameSprite);
        // If the opening has already been skipped, the camera must not be drawn back to the prize.
        if (skipableStartEffect) setFocusType(FOCUS_MAIN_PRIZE);
    }
}

void CraneGame2d::initCameraWork() {
    setDisplayTouchPhase(PHASE_TOUCH_START_SKIP);
    // A main prize that was there from the start leaves no pan to make.
    if (focusType == FOCUS_MAIN_PRIZE) return;
    // The x at which the right edge of the field meets the right edge of the view. For a field
    // 1000 wide at scale 1 and a view of 640, it would be -360.
    const double endX = -(stageW * gameSprite->scaleX() - GAME_WIDTH);
    TweenAnimator::startPrimevally(
        refOf(this), gameSprite,
        Json{{"time", 1.5}, {"properties", {{"x", endX}, {"delay", 1}, {"transition", "easeIn"}}}});
}

void CraneGame2d::skipStartEffect(double delay) {
    // The camera calls this again on later frames, as does the end of the zoom; the flag lets one
    // call through.
    if (!skipableStartEffect) return;
    skipableStartEffect = false;
    // The way back takes one second for each step of zoom: from scale 2 it lasts 1 second, from
    // scale 1 none at all.
    const double seconds = gameSprite->scaleX() - 1;
    // With no focus updateCamera() leaves gameSprite alone, so the tween has it to itself until
    // prepareStart() hands the camera to the crane.
    setFocusType(FOCUS_NONE);
    const auto posDef = getPosDef();
    const double x = viewXAround(posDef ? posDef->cranex : 0);
    TweenAnimator::startPrimevally(refOf(this), gameSprite, cameraTween(seconds, x, 0, 1, delay),
                                   whileAlive([this](DisplayObject&) { prepareStart(); }));
}

// The end of the opening. Locally the game begins at once; with the server the controls wait for
// the answer to the request below.
void CraneGame2d::prepareStart() {
    setFocusType(FOCUS_CRANE_PLAY);
    resetSkipInPrepareStart();
    if (playInfo) {
        // Only a play still before its start reports the end of the opening, and sentPrePlayEnd
        // keeps a second pass from sending it again.
        if (playInfo->info().state != CranePlayInfo::STATE_PRE_START || sentPrePlayEnd) return;
        sentPrePlayEnd = true;
        // It is sent once: an answer that never comes leads to the title, whose login resumes the play.
        request(PacketUtil::createWithInt(Constants::GENERAL_PRE_PLAY_END, playInfo->info().playId),
                [this](const WireValue& answer) {
                    changePlayState(answer.element(0).integer(), answer.element(1).integer());
                    if (!isTutorialMode() && isFirstScene && craneGameDef->noFreeTicket)
                        MessageDialog::show(MessageDialog::TYPE_MESSAGE,
                                            GameSetting::getUIText("game.not.use.free.ticket"));
                });
        return;
    }
    showStart();
    setCtrlBtnEnabled(true);
    if (const auto& crane = simulator->getCraneObject()) crane->rouletteSetting();
    isFinishFirstCameraWork = true;
    isPrizeMoveByUseItem = false;
}

// A tap during the opening may have sped up the engine as a whole, so normal speed must return
// before the player takes over.
void CraneGame2d::resetSkipInPrepareStart() {
    Engine::setTimeScale(1);
    startSkipImage(false);
}

void CraneGame2d::showStart() {
    skipableStartEffect = false;
    setDisplayTouchPhase(PHASE_TOUCH_NONE);
    if (!startLayoutRoot) return;
    // Moved to a local and cleared, so that a later call finds nothing and the start layout plays
    // once.
    const auto root = startLayoutRoot;
    startLayoutRoot = nullptr;
    root->setX(START_LAYOUT_X);
    addChild(root);
    SoundManager::playEffect("start");
    const auto container = as<DisplayObjectContainer>(root);
    const auto model = container ? as<SpineModel>(DisplayUtil::find(*container, "spineStart")) : nullptr;
    // With no model to play there is no end to wait for, so the layout is removed at once.
    if (!model) {
        root->dispose();
        return;
    }
    // Shared by the end of the animation and a failed load, so the layout goes away in both cases.
    // The captured references keep it and the model alive until then.
    const std::function<void()> finished = whileAlive([root, model] {
        model->finish();
        root->dispose();
    });
    model->load("crane_game-start_spine", true, whileAlive([model, finished] {
                    model->show();
                    model->changeAnimation("animation", true, finished);
                }),
                whileAlive([finished](const std::string&) { finished(); }));
}

// The zoom clock restarts only when the focus really changes; setting the same focus again in
// mid-zoom lets it run on.
void CraneGame2d::setFocusType(int type) {
    if (focusType == type) return;
    focusType = type;
    elapsedFocusMs = 0;
}

// The three crane zooms join up: the roulette goes from 1 to 3, its end from 3 to 1.5, and the
// raised crane from 1.5 to 1. Changing one end scale without its neighbour would make the view
// jump.
void CraneGame2d::updateCamera(std::uint32_t dt) {
    const auto& crane = simulator->getCraneObject();
    switch (focusType) {
        case FOCUS_CRANE_PLAY: updateScroll(); break;
        case FOCUS_MAIN_PRIZE:
            if (mainPrize && mainPrize->getBody()) {
                zoomPos(mainPrize->getBody()->position(), dt, 1000, 2, 1, true,
                        [this] { skipStartEffect(1); });
            } else {
                // With no prize or body to look at, the opening goes straight on to the crane
                // instead of waiting.
                skipStartEffect(1);
            }
            break;
        case FOCUS_CRANE_ROULETTE:
            if (crane) zoomPos(crane->getCranePos(), dt, 2750, 3, 1, true, nullptr);
            break;
        case FOCUS_CRANE_ROULETTE_END:
            if (crane) zoomPos(crane->getCranePos(), dt, 1000, 3, 1.5, false, nullptr);
            break;
        case FOCUS_CRANE_UP_END:
            if (crane) zoomPos(crane->getCranePos(), dt, 1000, 1.5, 1, false, nullptr);
            break;
        default: break;
    }
}

void CraneGame2d::zoomPos(Point position, std::uint32_t dt, double totalMs, double zoomMax, double zoomMin,
                          bool zoomIn, const std::function<void()>& completed) {
    // The share of the zoom that is done. After 250 of 1000 ms, zooming in from 1 to 2 gives a
    // scale of 1.25; halfway from 3 out to 1.5 it is 2.25.
    const double r = static_cast<double>(elapsedFocusMs) / totalMs;
    double s = 0;
    const bool done = r >= 1;
    if (!done) {
        s = zoomIn ? zoomMin + (zoomMax - zoomMin) * r : zoomMax + (zoomMin - zoomMax) * r;
        // Counted in game time, so a fast-forward speeds up the zoom as well: 16 ms at a time
        // scale of 3 count as 48.
        elapsedFocusMs += static_cast<std::int64_t>(dt * Engine::timeScale());
    } else {
        // Past the end the scale stays fixed, but the position is still followed. The completion
        // is also called on each such frame until the focus changes, so it must bear repeating.
        s = zoomIn ? zoomMax : zoomMin;
    }
    gameSprite->setScale(s);
    // Centres the target and then clamps, so that a target near either end does not show space
    // beside the field.
    double cx = position.x * s - HALF_WIDTH;
    if (cx < 0)
        cx = 0;
    else if (cx > stageW * s - GAME_WIDTH)
        cx = stageW * s - GAME_WIDTH;
    // The same vertically, except that the view may go 120 units past the lower edge of the field.
    double cy = position.y * s - stageH / 2;
    if (cy < 0)
        cy = 0;
    else if (cy > stageH * s - stageH + 120)
        cy = stageH * s - stageH + 120;
    gameSprite->setX(-cx);
    gameSprite->setY(-cy);
    // Last, as it may hand the camera to a tween that starts from here.
    if (done && completed) completed();
}

void CraneGame2d::updateScroll() {
    // A view dragged by the player is left alone until adjustGameDisplay() has brought it back.
    if (isTouchScroll) return;
    const auto& crane = simulator->getCraneObject();
    if (!crane) return;
    const double s = gameSprite->scaleX();
    const double x = crane->getCranePos().x;
    // Follows the crane only where it can stand in the middle of the view. Closer to either end
    // the view keeps its last position.
    if (x * s >= HALF_WIDTH && x <= stageW - HALF_WIDTH / s) gameSprite->setX(HALF_WIDTH - x * s);
}

void CraneGame2d::adjustGameDisplay() {
    const auto& crane = simulator->getCraneObject();
    if (!crane) return;
    // Set before the tween begins: heldMove() ignores moves and onScrollTouch() ignores dragging
    // while it is on.
    isAdjustScroll = true;
    const double target = viewXAround(crane->getCranePos().x);
    // The time grows with the distance, so the glide has a steady pace: 300 units take 0.6
    // seconds.
    const double seconds = std::abs(target - gameSprite->x()) * 0.002;
    TweenAnimator::startPrimevally(refOf(this), gameSprite, cameraTween(seconds, target, 0, 1, 0),
                                   whileAlive([this](DisplayObject&) {
                                       isTouchScroll = false;
                                       isAdjustScroll = false;
                                   }));
}

// Gives the x of gameSprite, which is zero or negative, for a view at scale 1 centred on the
// crane. Near the left end it stays at 0, near the right end at GAME_WIDTH - stageW.
double CraneGame2d::viewXAround(double craneX) const {
    if (craneX < HALF_WIDTH) return 0;
    if (stageW - craneX < HALF_WIDTH) return GAME_WIDTH - stageW;
    return HALF_WIDTH - craneX;
}

// The layer is on the stage only while a tap on it has a meaning; left there, it would lie over
// the buttons. Adding it anew brings it to the front.
void CraneGame2d::setDisplayTouchPhase(int phase) {
    phaseDisplayTouch = phase;
    if (phase == PHASE_TOUCH_NONE) {
        quad4DisplayTouch->removeFromParent();
    } else {
        addChild(quad4DisplayTouch);
    }
}

void CraneGame2d::onDisplayTouch(TouchEvent& event) {
    if (!event.touchOn(*quad4DisplayTouch, TouchPhase::Began)) return;
    switch (phaseDisplayTouch) {
        case PHASE_TOUCH_START_SKIP:
            // Speeds up the opening rather than cutting it short, so all its steps still run;
            // prepareStart() restores the speed. Removing the layer makes this a single tap.
            startSkipImage(true, static_cast<int>(getStartSkipTimeScale()));
            Engine::setTimeScale(getStartSkipTimeScale());
            setDisplayTouchPhase(PHASE_TOUCH_NONE);
            break;
        case PHASE_TOUCH_PRIZE_GET:
            if (prizeGetUI) prizeGetUI->close();
            break;
        case PHASE_TOUCH_TUTORIAL: pushNextTutorial(); break;
        case PHASE_TOUCH_CRANE_DOWN_SKIP:
            Engine::setTimeScale(3);
            startSkipImage(true, 3);
            // Remembers that this speed-up belongs to the descent, so procSkipEnd() knows it has
            // to undo it.
            craneSkipNow = true;
            setDisplayTouchPhase(PHASE_TOUCH_NONE);
            break;
        default: break;
    }
}

void CraneGame2d::onScrollTouch(TouchEvent& event) {
    if (const auto began = event.touchOn(*quad4Scroll, TouchPhase::Began)) {
        const auto point = began->location(*this);
        lastMouseX = point.x;
        lastMouseY = point.y;
        // A touch alone, even without dragging, stops the camera from following the crane; the
        // next held move starts it again through adjustGameDisplay().
        isTouchScroll = true;
    }
    if (const auto moved = event.touchOn(*quad4Scroll, TouchPhase::Moved)) {
        const auto point = moved->location(*this);
        const double move = point.x - lastMouseX;
        lastMouseX = point.x;
        lastMouseY = point.y;
        const double x = gameSprite->x() + move;
        // The limits are those of a view at scale 1. A step that would go past them is dropped
        // whole, not shortened to the edge.
        if (x > GAME_WIDTH - stageW && x < 0 && !isAdjustScroll) gameSprite->setX(x);
    }
    if (const auto ended = event.touchOn(*quad4Scroll, TouchPhase::Ended)) {
        const auto point = ended->location(*this);
        const double s = gameSprite->scaleX();
        // Undoes the shift and zoom of gameSprite. A touch at 300 with the field at -200 and scale
        // 2 lies at 250 in the field.
        const Point fieldPoint{(point.x - gameSprite->x()) / s, (point.y - gameSprite->y()) / s};
        const auto modelId = simulator->getTouchObjInfo(fieldPoint, s);
        // A negative id means that no object lies under the point.
        if (modelId < 0) return;
        if (const auto* item = prizeListItem(modelId)) showPrizeDetail(item->getPrizeIdx());
    }
}

// The number picks both the animation and the text: 3 plays "on3" and shows "fast.forward.num.3".
// When hiding, it is not used.
void CraneGame2d::startSkipImage(bool show, int num) {
    if (!spSkip) return;
    if (show) {
        spSkip->setVisible(true);
        TweenAnimator::startItself(spSkip, "on" + std::to_string(num));
        if (const auto container = as<DisplayObjectContainer>(spSkip))
            if (const auto text = as<ColorTextField>(DisplayUtil::find(*container, "txtSkip")))
                text->setText(GameSetting::getUIText("fast.forward.num." + std::to_string(num)));
    } else {
        spSkip->setVisible(false);
        TweenAnimator::startItself(spSkip, "off");
    }
}

void CraneGame2d::procSkipEnd() {
    // Normal speed is restored only if the player sped up this descent, so a time scale set
    // elsewhere is not touched.
    if (craneSkipNow) {
        craneSkipNow = false;
        Engine::setTimeScale(1);
        startSkipImage(false);
    }
    // If the tap never came, the layer is still waiting for it and has to be taken away.
    if (phaseDisplayTouch == PHASE_TOUCH_CRANE_DOWN_SKIP) setDisplayTouchPhase(PHASE_TOUCH_NONE);
}

}  // namespace zubrix
