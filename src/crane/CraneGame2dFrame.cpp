// The frame loop of the crane game: the server's countdown, the time-outs, the physics steps, the camera,
// the held buttons, the position uploads and the wait for settling objects; and the start of a credit.
#include <cmath>
#include <limits>

#include "crane/CraneContinuePanel.h"
#include "crane/CraneGame2d.h"
#include "crane/CraneItemSelectDialog.h"
#include "data/compati/CranePlayInfo.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/record/CraneObjMoveDataC2S.h"
#include "engine/ChargeDialogInterface.h"
#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "engine/SoundManager.h"
#include "net/HttpConnector.h"
#include "phys/BodyInfo.h"
#include "phys/CraneObject.h"
#include "phys/CraneSimulator.h"
#include "platform/display/Button.h"
#include "platform/physics/Body.h"
#include "platform/physics/World.h"
#include "toolkit/display/ImageButton.h"
#include "toolkit/text/ColorTextField.h"

namespace zubrix {
namespace {

using Constants = VtvServletConstants;
using States = CranePlayInfo;

// Spacing of the position uploads in milliseconds; sendMoveData() adds it to the clock to get the
// next due time.
constexpr std::uint32_t SEND_INTERVAL_MS = 1000;
constexpr int RED_SECONDS = 10;
// Counted on the scale of getItemRestSec(), which runs on below zero: -7 is reached seven seconds
// after the time for items has run out.
constexpr int ALARM2_ITEM_SECONDS = -7;
constexpr double START_DELAY_SECONDS = 0.5;

}  // namespace

// The colour travels inside the text as a tag: 11 gives "11", while 10 gives "@[0xFF0000]10".
// Callers compare and pass on the tagged string as it is.
std::string CraneGame2d::restTimeText(int restSec) {
    const auto digits = std::to_string(restSec);
    return restSec <= RED_SECONDS ? "@[0xFF0000]" + digits : digits;
}

void CraneGame2d::onEnterFrame() {
    leaveAfterLostAnswer();
    if (!needEnterFrame) return;

    // The difference is taken in unsigned 32 bits, so it stays right when the clock wraps between
    // two frames.
    const std::uint32_t current = Engine::currentTime();
    const std::uint32_t dt = current - updateTimeMs;
    updateTimeMs = current;
    // The clamp keeps a long stall from driving the countdown below zero; checkTimeOut() acts once
    // it stands at zero.
    restTimeMs = std::max<std::int64_t>(0, restTimeMs - dt);
    // Rounded up in 64 bits: the server may hand out the largest 32-bit time.
    const int restSec = static_cast<int>((restTimeMs + 999) / 1000);
    // Because of the rounding up, 1 ms left still reads 1, and 0 appears only when the time is
    // really over.
    const auto restText = restTimeText(restSec);
    // The field is written only when the text differs from the last one shown, not on every frame.
    if (txtRestTime && restText != shownRestText) {
        shownRestText = restText;
        txtRestTime->setText(restText);
    }

    if (playState == States::STATE_PLAYING) {
        const int itemSec = getItemRestSec(restSec);
        if (itemSec > 0) {
            if (itemSelectDialog) itemSelectDialog->updateRestTime(itemSec);
        } else {
            // The alarms are for a player who has not yet started the crane; the two flags keep
            // them from sounding again on the following frames.
            if (!pushedStart) {
                if (!isPlaiedAlram1) {
                    isPlaiedAlram1 = true;
                    SoundManager::playEffect("alarm");
                }
                // A frame that passes both thresholds (a stall, a resumed play) sounds both.
                if (!isPlaiedAlram2 && itemSec <= ALARM2_ITEM_SECONDS) {
                    isPlaiedAlram2 = true;
                    SoundManager::playEffect("alarm2");
                }
            }
            // This runs on every playing frame after the time for items is over, so a picker that
            // is still open gets closed and the item button stays off.
            overItemUseTime();
        }
    } else {
        // Outside the playing state the same countdown belongs to the continue panel and to an
        // open charge dialog.
        if (continuePanel) continuePanel->updateRestTime(restSec, restText);
        if (chargeDialogInterface && chargeDialogInterface->isShowing())
            chargeDialogInterface->setRestTime(restSec, restText);
    }

    // A time-out can end the scene or stop its frames, so both are checked again before the
    // simulator is touched.
    checkTimeOut();
    if (isDisposed() || !needEnterFrame) return;

    // The camera moves by the time since the previous frame of the play, not since the scene was made.
    const std::uint32_t frameMs = current - lastFrameMs;
    lastFrameMs = current;
    // When no update took place the frame ends here, and the camera, the held buttons, the upload
    // and the settling check wait for a later one. A replay goes on regardless.
    if (!simulator->update() && !isReplayMode()) return;
    updateCamera(frameMs);

    if (simulator->getPrizeGeted() != NO_PRIZE)
        if (const auto& crane = simulator->getCraneObject()) crane->finishCrane();
    // Without a play on the server the scene has to look for a won prize itself.
    if (!playInfo) checkPrizeGet();

    // Sleeping bodies have not moved, so their views are left alone; updateNoMoveObj() is the one
    // that refreshes them too.
    for (const auto& body : space->awakeBodies()) updateBodyView(body);
    updateCraneView();

    // A bomb being steered is dropped by its own button; the crane's start waits for the next credit.
    if (checkPhase == PHASE_CHECK_CTRL_BY_ITEM && btnStart->isEnabled()) btnStart->setEnabled(false);
    // Left wins when both buttons are held. With neither held the crane is told to stop on each
    // such frame, so releasing a button needs no handler of its own.
    if (btnLeft->state() == ButtonState::Down) {
        heldMove(true);
    } else if (btnRight->state() == ButtonState::Down) {
        heldMove(false);
    } else {
        simulator->craneStopOn();
    }

    // Unsigned test for "due" that survives a wrap of the clock. With nextSendPos at 5000, a clock
    // of 5100 gives 100 and sends; a clock of 4900 gives 4294967196, which is above the half
    // range, and waits.
    if (playInfo && current - nextSendPos < std::numeric_limits<std::uint32_t>::max() / 2) sendMoveData();

    // Settling has two bounds: before the minimum time nothing counts as settled, and after the
    // limit everything does, even if something still moves.
    if (checkPhase == PHASE_WAIT_OBJ_STOP) {
        const auto now = Engine::now();
        // The signed difference keeps the comparison right across a wrap of the clock.
        bool settled = static_cast<std::int32_t>(now - checkObjStopLimitMs) > 0;
        if (!settled && static_cast<std::int32_t>(now - checkObjStopMinMs) > 0) {
            settled = true;
            for (const auto& body : space->awakeBodies()) {
                const auto* info = infoOf(*body);
                // One awake body with a model that is not part of the crane is enough to keep
                // waiting. The crane's own bodies are passed over, as are those without info or a
                // model.
                if (info && info->modelId && !info->isCraneBody) {
                    settled = false;
                    break;
                }
            }
        }
        if (settled) stoppedAllObj();
    }
}

void CraneGame2d::heldMove(bool left) {
    // The start needs a move first; a bomb being steered is dropped by its own button.
    if (checkPhase != PHASE_CHECK_CTRL_BY_ITEM && !pushedStart && btnLeft->isEnabled())
        btnStart->setEnabled(true);
    // After the player has dragged the view, the first held move brings the camera back to the
    // crane. The crane itself stays put until that glide is over and clears both flags.
    if (isTouchScroll && !isAdjustScroll) adjustGameDisplay();
    if (isAdjustScroll) return;
    if (left)
        procLeftBtnDown();
    else
        procRightBtnDown();
}

// Called on every frame, also while the time stays at zero. The branches therefore change
// checkPhase, or set pushedStart through procStart(), so that the next frame does not act a second
// time. An open charge dialog holds all of them off.
void CraneGame2d::checkTimeOut() {
    if (restTimeMs > 0 || (chargeDialogInterface && chargeDialogInterface->isShowing())) return;
    if (checkPhase == PHASE_CHECK_NONE && playState == States::STATE_PLAYING) {
        // Running out of time while playing starts the crane just as the button would.
        procStart();
    } else if ((checkPhase == PHASE_SELECT_POS_FIX && playState == States::STATE_WAIT_POS_FIX) ||
               checkPhase == PHASE_CHECK_CHARGE_BEFORE) {
        checkPhase = PHASE_CHECK_NONE;
        if (continuePanel) continuePanel->setTouchable(false);
        showFinishByTimeLimit(true, true);
    } else if (checkPhase == PHASE_CHECK_CONTINUE &&
               (playState == States::STATE_WAIT_CONTINUE || playState == States::STATE_WAIT_CHARGE)) {
        checkPhase = PHASE_CHECK_NONE;
        if (continuePanel) continuePanel->setTouchable(false);
        showFinishByTimeLimit(false, true);
    } else if (checkPhase == PHASE_CHECK_CTRL_BY_ITEM) {
        checkPhase = PHASE_WAIT_CRANE_END;
        // The steering time is over, so the bomb drops from where the crane stands.
        procItemCtrlEnd();
    }
}

void CraneGame2d::sendMoveData() {
    sendingObjData_ = true;
    // The next due time moves on even if there is nothing to send, so an empty list is looked at
    // again only after a full interval.
    nextSendPos = Engine::currentTime() + SEND_INTERVAL_MS;
    if (moveData && moveData->posDatas && !moveData->posDatas->empty()) {
        HttpConnector::main().sendRequest(
            PacketUtil::createWithObject(Constants::GENERAL_PLAY_OBJ_POS2, WireValue(moveData)), nullptr);
        // Emptied after the request, so the next upload holds only positions gathered since this
        // one.
        moveData->posDatas->clear();
    }
    sendingObjData_ = false;
}

void CraneGame2d::procStart() {
    // The button and the time-out both lead here; the first one wins, and setCtrlBtnEnabled(true)
    // opens the way again.
    if (pushedStart) return;
    // A bomb being steered keeps the crane where it is.
    if (checkPhase == PHASE_CHECK_CTRL_BY_ITEM) return;
    pushedStart = true;
    if (playInfo) {
        // The phase changes before the delayed descent, so a countdown at zero cannot start the
        // crane again in the meantime.
        checkPhase = PHASE_WAIT_CRANE_END;
        showTimeText(false);
        HttpConnector::main().sendRequest(PacketUtil::create(Constants::GENERAL_PLAY_CRANE_DOWN), nullptr);
    }
    SoundManager::playEffect("se_003");
    setCtrlBtnEnabled(false);
    // The descent, the roulette, the camera and the fast-forward layer all wait half a second, so
    // a tap cannot speed things up before the crane has been told to go down.
    Engine::juggler().delayCall(*this, START_DELAY_SECONDS, [this] {
        tryDescent();
        if (const auto& crane = simulator->getCraneObject()) crane->rouletteStart();
        flgDroppedPrize = false;
        setFocusType(FOCUS_CRANE_ROULETTE);
        setDisplayTouchPhase(PHASE_TOUCH_CRANE_DOWN_SKIP);
    });
}

// Asks again after one simulation step until the simulator accepts; craneDescended is set only
// then, not when the button is pressed.
void CraneGame2d::tryDescent() {
    if (simulator->craneStartOn()) {
        craneDescended = true;
        return;
    }
    // A crane that is still opening (a resumed play) takes the descent once it is controllable.
    Engine::juggler().delayCall(*this, CraneSimulator::STEP_MILLIS / 1000.0, [this] { tryDescent(); });
}

// Enabling also begins a new attempt by clearing pushedStart and craneDescended. The start button
// is not enabled here: heldMove() does that after the first move.
void CraneGame2d::setCtrlBtnEnabled(bool enabled) {
    if (enabled) {
        pushedStart = false;
        craneDescended = false;
    }
    btnLeft->setEnabled(enabled);
    btnRight->setEnabled(enabled);
    btnItem->setEnabled(enabled);
    if (!enabled) btnStart->setEnabled(false);
}

// Leaves the item button, the start button and the attempt's flags as they are, which is what
// steering a bomb needs.
void CraneGame2d::setLRBtnEnabled(bool enabled) {
    btnLeft->setEnabled(enabled);
    btnRight->setEnabled(enabled);
}

void CraneGame2d::procLeftBtnDown() {
    simulator->craneLeftOn();
}

void CraneGame2d::procRightBtnDown() {
    simulator->craneRightOn();
}

void CraneGame2d::overItemUseTime() {
    btnItem->setEnabled(false);
    if (itemSelectDialog) itemSelectDialog->procClose();
}

// Goes through all bodies, the sleeping ones included; start() uses it to bring the views of a
// resumed play up to date.
void CraneGame2d::updateNoMoveObj() {
    for (const auto& body : space->bodies()) updateBodyView(body);
}

}  // namespace zubrix
