// The server's play states as the scene mirrors them, the credit exchanges, the ends of a play and the
// local bookkeeping of money, tickets and the discount unlocks.
#include <algorithm>
#include <memory>

#include "crane/CraneContinuePanel.h"
#include "crane/CraneGame2d.h"
#include "crane/CraneGameExitDialog.h"
#include "crane/CreditAnswer.h"
#include "data/CranePlayStartInfoWrapper.h"
#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/ZubrixUtil.h"
#include "data/compati/CranePlayInfo.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/ResponseMismatchError.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/def/CraneGameDef.h"
#include "data/compati/def/TicketDef.h"
#include "data/compati/record/ChargeCampaignResult.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/FirstChargeDataInApp.h"
#include "data/compati/record/TicketData4Client.h"
#include "data/compati/record/UserData.h"
#include "engine/ChargeDialogInterface.h"
#include "engine/Engine.h"
#include "net/HttpConnector.h"
#include "phys/CraneObject.h"
#include "phys/CraneSimulator.h"
#include "platform/controls/PopUpManager.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Clock.h"
#include "toolkit/text/ColorTextField.h"
#include "ui/MessageDialog.h"
#include "util/StringUtil.h"

namespace zubrix {
namespace {

using Constants = VtvServletConstants;
using States = CranePlayInfo;

// The price that getPrice and getServicePrice give when the scene has no play info.
constexpr std::int32_t LOCAL_PRICE = 1800;
// Second number of a GENERAL_PLAY_CONTINUE packet, after the play id. Only MODE_CONTINUE is
// followed by a third, the ticket id.
constexpr std::int32_t MODE_END = 0;
constexpr std::int32_t MODE_CONTINUE = 1;
constexpr std::int32_t MODE_EXTEND = 2;
constexpr std::int32_t MODE_EXTEND_BEFORE = 3;
constexpr std::int32_t ULTRA_WIN_STATE = 2;
constexpr std::int32_t ULTRA_FRAME_NUM = 8;

// The exit dialog's types for the ends by time limit.
constexpr int TIME_OVER_BEFORE_PLAY = 3;
// The NOSEND types go with an end that is not reported to the server; showFinishByTimeLimit picks
// them when sendFinish is false.
constexpr int TIME_OVER_BEFORE_PLAY_NOSEND = 4;
constexpr int TIME_OVER_PLAYING = 5;
constexpr int TIME_OVER_PLAYING_NOSEND = 6;

void showMessage(const std::string& key, std::function<void(int)> closed = {}) {
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText(key), std::move(closed));
}

}  // namespace

// The scene's exchanges with the server in these methods pass through here. A handler may throw: a
// standard exception, such as the ResponseMismatchError of changePlayState, ends in
// failByBadAnswer and does not reach the connector. Handlers therefore need no error handling of
// their own.
void CraneGame2d::request(const Ref<Packet>& packet, std::function<void(const WireValue&)> answered) {
    const auto sentAt = Clock::millis();
    HttpConnector::main().sendRequest(packet, whileAlive([this, answered, sentAt](const WireValue& answer) {
                                          // Set before the handler runs, because restOnArrival and
                                          // the reading of a credit answer take the age of this
                                          // very answer from it.
                                          answerAgeMs = Clock::millis() - sentAt;
                                          try {
                                              answered(answer);
                                          } catch (const std::exception& error) {
                                              failByBadAnswer(error);
                                          }
                                      }),
                                      // The connector has told the player; the title follows its message.
                                      whileAlive([this] {
                                          // Only noted here. The way to the title is taken by
                                          // leaveAfterLostAnswer, which can wait until the open
                                          // messages are gone.
                                          answerLost = true;
                                          if (exitDialog && !exitDialog->isDisposed())
                                              exitDialog->sceneAnswerLost();
                                      }));
}

void CraneGame2d::leaveAfterLostAnswer() {
    // A lost connection that the player gave up on is on its way to the title already.
    if (!answerLost || Engine::isSwitching() || PopUpManager::popUpCount() > 0) return;
    answerLost = false;
    needEnterFrame = false;
    HttpConnector::main().goTitleByConnectError();
}

void CraneGame2d::failByBadAnswer(const std::exception& error) {
    trace(std::string("crane game: an answer that cannot be played: ") + error.what());
    // Several answers can fail one after the other. Each is traced, but only the first opens the
    // dialog.
    if (badAnswer) return;
    badAnswer = true;
    needEnterFrame = false;
    // The title's login resumes the play, from what the server holds.
    MessageDialog::show(MessageDialog::TYPE_ERROR, GameSetting::getUIText("message.error.response_mismatch"),
                        whileAlive([](int) { HttpConnector::main().goTitleByConnectError(); }));
}

// Mirrors a state that the server has named: it stores state and rest time, then sets phase, panel
// and controls to match. relogin marks a play that is being resumed, where messages are skipped
// and the credit's values come from the play info. Needs playInfo.
void CraneGame2d::changePlayState(std::int32_t state, std::int64_t timeMs, bool relogin) {
    // Kept for STATE_FINISH, which tells from it whether the time ran out before or during the
    // play.
    previousPlayState = playState;
    playState = state;
    // A negative rest counts as time already run out.
    restTimeMs = std::max<std::int64_t>(0, timeMs);
    auto& info = playInfo->info();
    switch (state) {
        case States::STATE_PRE_START: break;
        case States::STATE_WAIT_POS_FIX:
            // This phase opens both procPosFix and procPosReset, which return at once in most
            // other phases.
            checkPhase = PHASE_SELECT_POS_FIX;
            skipableStartEffect = false;
            setDisplayTouchPhase(PHASE_TOUCH_NONE);
            startSkipImage(false);
            showPanel(CraneContinuePanel::TYPE_INIT);
            startTutorial();
            break;
        case States::STATE_WAIT_CHARGE_INIT:
            // No position resets are left while the first credit waits for a charge, so
            // getRestPosResetNum answers 0 from here on.
            info.restPosResetNum = 0;
            checkPhase = PHASE_CHECK_CHARGE_BEFORE;
            showPanel(CraneContinuePanel::TYPE_INIT_CHARGE);
            break;
        case States::STATE_PLAYING:
            if (continuePanel) continuePanel->close();
            checkPhase = PHASE_CHECK_NONE;
            // Both alarms are armed anew for the time span that starts now.
            isPlaiedAlram1 = false;
            isPlaiedAlram2 = false;
            isCantUseItem = selectedTicket && selectedTicket->isCantUseItem;
            showTimeText(true);
            if (relogin) {
                // A crane that went down before the interruption has used up the credit's move, so
                // the controls stay off.
                if (!playInfo->isDownedCrane()) setCtrlBtnEnabled(true);
                // A fresh credit has had these crane values set by onCreditAnswer. A resumed play
                // gets no credit answer and takes them from the play info.
                updateRoulette(info.rouletteWin, info.rouletteWinFrameNum);
                if (const auto& crane = simulator->getCraneObject()) {
                    crane->setPrizeFallTime(info.prizeFallTime);
                    crane->setCraneSideSpeed(info.craneSideSpeed);
                    crane->setCranePushStressSp(info.pushStressSp);
                    crane->setCranePushStressTime(info.pushStressTime);
                }
                restUseItemNumByCredit = info.restItemNumByCredit;
            } else {
                setCtrlBtnEnabled(true);
            }
            break;
        case States::STATE_WAIT_CONTINUE:
            checkPhase = PHASE_CHECK_CONTINUE;
            showTimeText(true);
            isPlaiedAlram1 = false;
            isPlaiedAlram2 = false;
            procSkipEnd();
            showPanel(CraneContinuePanel::TYPE_CONTINUE);
            break;
        case States::STATE_WAIT_CHARGE:
            checkPhase = PHASE_CHECK_CONTINUE;
            showTimeText(true);
            if (relogin) {
                // On a resumed play the charge may have gone through in the meantime, so the panel
                // depends on the money held now. With 1500 held and a price of 1800 it keeps
                // waiting for a charge.
                showPanel(UserDataWrapper::getTotalMoney() >= getPrice()
                              ? CraneContinuePanel::TYPE_ENOUGH_BY_CHARGE
                              : CraneContinuePanel::TYPE_WAIT_CHARGE);
            } else {
                // The panel and the charge dialog open only when the message is closed, so that
                // they do not cover it.
                showMessage("game.continue.type.extend", whileAlive([this](int) {
                                showPanel(CraneContinuePanel::TYPE_WAIT_CHARGE);
                                showChargeItem();
                            }));
            }
            break;
        case States::STATE_FINISH:
            // The server has ended the play itself, so no end is sent. The comparison relies on
            // the order of the state numbers: those below STATE_PLAYING belong to the time before
            // the first credit.
            showFinishByTimeLimit(previousPlayState < States::STATE_PLAYING, false);
            break;
        // playState already holds the unknown value here. Thrown inside an answer handler, this
        // reaches failByBadAnswer through request().
        default: throw ResponseMismatchError("play state " + std::to_string(state));
    }
}

void CraneGame2d::showPanel(int type) {
    if (!continuePanel) return;
    continuePanel->setType(type);
    continuePanel->show();
}

void CraneGame2d::updateRoulette(std::int32_t winState, std::int32_t winFrameNum) {
    const auto& crane = simulator->getCraneObject();
    if (!crane) return;
    crane->setRouletteWinState(winState);
    // The last argument needs both numbers to match: state 2 with frame number 8 gives true, state
    // 2 with 7 or state 1 with 8 gives false.
    crane->rouletteSetting(winFrameNum, winState == ULTRA_WIN_STATE && winFrameNum == ULTRA_FRAME_NUM);
}

void CraneGame2d::showTimeText(bool visible) {
    if (txtRestTime) txtRestTime->setVisible(visible);
}

// --- Credits ---

void CraneGame2d::procPosFix() {
    // The phase is moved on before the request leaves, so a second tap finds neither of the two
    // phases and returns. This keeps one tap too many from starting a second credit.
    if (checkPhase != PHASE_SELECT_POS_FIX && checkPhase != PHASE_CHECK_CHARGE_BEFORE) return;
    const std::int32_t ticketId = selectedTicket ? selectedTicket->id : 0;
    // Remembered for onCreditAnswer, which puts it back when the ticket or the money is refused.
    // Left in the sending phase, the guard above would turn down the next try.
    const int phaseBefore = checkPhase;
    checkPhase = PHASE_SEND_POS_RESET;
    request(PacketUtil::createWithInt(Constants::GENERAL_PLAY_START, ticketId),
            [this, ticketId, phaseBefore](const WireValue& answer) {
                onCreditAnswer(answer, ticketId, phaseBefore, true);
            });
}

void CraneGame2d::procContinue() {
    const std::int32_t ticketId = selectedTicket ? selectedTicket->id : 0;
    const int phaseBefore = checkPhase;
    checkPhase = PHASE_SEND_CONTINUE;
    showTimeText(false);
    request(PacketUtil::createWithInt(Constants::GENERAL_PLAY_CONTINUE,
                                      {playInfo->info().playId, MODE_CONTINUE, ticketId}),
            [this, ticketId, phaseBefore](const WireValue& answer) {
                onCreditAnswer(answer, ticketId, phaseBefore, false);
            });
}

// Element 0 is either an error code or the next play state. The refusals are handled first and
// return without booking anything; what remains goes on to changePlayState. firstCredit tells the
// start of a play from a continue and selects the panel to return to.
void CraneGame2d::onCreditAnswer(const WireValue& answer, std::int32_t ticketId, int phaseBefore,
                                 bool firstCredit) {
    const auto code = answer.element(0).integer();
    const int panelType = firstCredit ? CraneContinuePanel::TYPE_INIT : CraneContinuePanel::TYPE_CONTINUE;
    if (code == Constants::RESPONSE_ERR_TICKET_NONE) {
        // The refusal brings the tickets as the server sees them. They replace the local ones
        // before the panel is shown again, so that the choice starts from the current stock.
        hasTicketMap = ticketMapOf(answer.element(1));
        checkPhase = phaseBefore;
        updateTotalTicketNum();
        showMessage("game.continue.ticket.expired", whileAlive([this, panelType](int) {
                        showTimeText(true);
                        showPanel(panelType);
                    }));
        return;
    }
    if (code == Constants::RESPONSE_ERR_NOT_ENOUGH_MONEY) {
        const auto paid = answer.element(1).integer();
        const auto free = answer.element(2).integer();
        checkPhase = phaseBefore;
        // The local amount was out of step with the server, so it is overwritten before the panel
        // comes back; otherwise the same try would seem affordable again.
        UserDataWrapper::setMoney(paid, free);
        updateHasMoney();
        if (firstCredit) {
            showMessage("game.start.money.notenouth", whileAlive([this](int) {
                            showTimeText(true);
                            showPanel(CraneContinuePanel::TYPE_INIT);
                        }));
        } else {
            showTimeText(true);
            showPanel(CraneContinuePanel::TYPE_NOTENOUGH_MONEY);
        }
        return;
    }
    // The phase is not restored, because the message leads to the prize list and there is no
    // further try.
    if (code == Constants::RESPONSE_ERR_BY_MAINTENANCE) {
        procStopContinueByMaintenance();
        return;
    }
    const auto credit = CreditAnswer::read(answer, answerAgeMs);
    const auto restTime = credit.restTimeMs;
    // Without a start the answer carries no credit: nothing is paid or counted, and only the state
    // changes.
    if (const auto& start = credit.start) {
        consumeCredit(ticketId);
        auto& info = playInfo->info();
        ++info.playNum;
        // Counts the credits since the last prize; onPlayResult sets it back to 0 when a prize is
        // accepted.
        ++info.playNumUntilGet;
        updateRoulette(start->winState, start->winFrameNum);
        if (const auto& crane = simulator->getCraneObject()) {
            crane->setPrizeFallTime(start->fallTime);
            crane->setCraneSideSpeed(start->sideSpeed);
            crane->setCranePushStressSp(start->pushSpeed);
            crane->setCranePushStressTime(start->pushTime);
        }
        if (firstCredit) {
            showStart();
        } else {
            // A new credit comes with a full allowance of item uses, and the effects of the last
            // one no longer count. The first credit takes the showStart branch instead.
            usedItemEffectByCredit.clear();
            restUseItemNumByCredit = craneGameDef->useItemNumByCredit;
        }
        if (continuePanel) continuePanel->updateCountdown();
        procCreditByTicket(ticketId);
        // The server's clock ran while the answer was on its way: a credit that it has already ended is
        // not handed out as a fresh one. The crane goes down by itself, as at any credit's end.
        if (restTime == 0) {
            // Money, counters and crane values are already booked at this point; only the state
            // change waits until the message is closed.
            showMessage("play.credit.answer.late",
                        whileAlive([this, code](int) { changePlayState(code, 0); }));
            return;
        }
    }
    changePlayState(code, restTime);
}

std::int64_t CraneGame2d::restOnArrival(std::int64_t restTimeMs) const {
    return timeLeftOnArrival(restTimeMs, answerAgeMs);
}

// Books the credit locally, after the server has granted it. A refused credit never gets here.
void CraneGame2d::consumeCredit(std::int32_t ticketId) {
    const auto ticket = ticketId > 0 ? GameSetting::getTicketDef(ticketId) : nullptr;
    // A ticket without a discount pays the whole credit.
    if (ticketId > 0 && ticket && ticket->discount <= 0) return;
    const auto payment = UserDataWrapper::consumeMoney(getPrice());
    // Only the paid part of the money brings a discount unlock closer; the free part is left out.
    updateNeedConsumeMoneyMap4Discount(payment.paid);
    updateHasMoney();
}

void CraneGame2d::procCreditByTicket(std::int32_t ticketId) {
    // An id of 0 means that the credit was played without a ticket.
    if (ticketId <= 0) return;
    const auto ticket = GameSetting::getTicketDef(ticketId);
    if (ticket && ticket->type == TicketDef::TYPE_FREE_UNTIL_GET_PRIZE && continuePanel)
        continuePanel->procUseFreeTicketUntilGetPrize();
}

bool CraneGame2d::isFreePlayUntilGetPrize() const {
    return selectedTicket && selectedTicket->type == TicketDef::TYPE_FREE_UNTIL_GET_PRIZE;
}

// Asks for more time to charge and starts no credit: the answer holds just a state and a rest
// time, so no money or ticket is touched. beforePlay separates the wait before the first credit
// from the wait between credits, for the server by the mode and for the scene by the phase.
void CraneGame2d::procExtendContinueTime(bool beforePlay) {
    const auto mode = beforePlay ? MODE_EXTEND_BEFORE : MODE_EXTEND;
    checkPhase = beforePlay ? PHASE_SEND_CHARGE_TIME_EXTEND_BEFORE : PHASE_SEND_CONTINUE;
    showTimeText(false);
    request(PacketUtil::createWithInt(Constants::GENERAL_PLAY_CONTINUE, {playInfo->info().playId, mode}),
            [this](const WireValue& answer) {
                changePlayState(answer.element(0).integer(), restOnArrival(answer.element(1).integer()));
            });
}

void CraneGame2d::procNoContinue() {
    checkPhase = PHASE_SEND_CONTINUE;
    sendNoContinue(whileAlive([this] { goPrizeList(); }));
}

void CraneGame2d::sendNoContinue(std::function<void()> callback) {
    checkPhase = PHASE_SEND_CONTINUE;
    // The end is sent once; a second caller only waits for the same answer.
    endCallbacks.push_back(std::move(callback));
    if (sentEnd) return;
    sentEnd = true;
    // Without its answer the title follows, whose login finds the play ended or resumes it.
    request(PacketUtil::createWithInt(Constants::GENERAL_PLAY_CONTINUE, {playInfo->info().playId, MODE_END}),
            [this](const WireValue&) {
                // Moved out before the calls, so that a callback which adds another one does not
                // change the vector being walked through. The clear() is there because a
                // moved-from vector is not guaranteed to be empty.
                auto callbacks = std::move(endCallbacks);
                endCallbacks.clear();
                for (auto& callback : callbacks)
                    if (callback) callback();
            });
}

void CraneGame2d::procPosReset() {
    // A reset is possible only while the player is choosing, and the new phase blocks both a
    // second reset and a start until the answer is here.
    if (checkPhase != PHASE_SELECT_POS_FIX) return;
    checkPhase = PHASE_SEND_POS_RESET;
    request(PacketUtil::create(Constants::GENERAL_PLAY_POS_RESET), [this](const WireValue& answer) {
        // The answer has two forms. A start record in element 0 is a new layout, with the tickets
        // in element 1; otherwise the two elements are a state and its rest time, and the present
        // layout stays.
        if (const auto info = answer.element(0).recordAs<CranePlayStartInfo>()) {
            procPosResetSuccess(info, ticketMapOf(answer.element(1)));
            return;
        }
        changePlayState(answer.element(0).integer(), restOnArrival(answer.element(1).integer()));
    });
}

void CraneGame2d::procPosResetSuccess(const Ref<CranePlayStartInfo>& info, const TicketMap& tickets) {
    // Checked while this scene is still intact: a layout that cannot be played throws here, before
    // leaving is set, and request() turns that into the error message.
    if (const auto wrong = checkPlayInfo(*info); !wrong.empty()) throw ResponseMismatchError(wrong);
    leaving = true;
    // A reset builds a whole new scene and does not rearrange this one. What the answer does not
    // bring, the recommended services and the progress towards the discounts, is handed over.
    Engine::switchScene(
        createCraneGameScene(info, tickets, recommendServices, needConsumeMoneyMap4Discount, false));
}

// --- Ends ---

void CraneGame2d::showFinishByTimeLimit(bool beforePlay, bool sendFinish) {
    // Shared by both kinds of dialog below. With sendFinish the server is told first and the prize
    // list follows its answer; without it the list opens directly.
    const auto closed = [this, sendFinish] {
        if (sendFinish)
            procNoContinue();
        else
            goPrizeList();
    };
    // A tutorial user gets the exit dialog even when there is nothing to recommend; others see a
    // plain message in that case.
    if (hasRecommend() || UserDataWrapper::isTutorialUser()) {
        // Before the play the type is 3 with sending and 4 without; during the play it is 5 and 6.
        const int type = beforePlay ? (sendFinish ? TIME_OVER_BEFORE_PLAY : TIME_OVER_BEFORE_PLAY_NOSEND)
                                    : (sendFinish ? TIME_OVER_PLAYING : TIME_OVER_PLAYING_NOSEND);
        confirmGameEnd(type, whileAlive([closed](int) { closed(); }));
        return;
    }
    showMessage(beforePlay ? "game.before.timeover" : "play.time.over",
                whileAlive([closed](int) { closed(); }));
}

// Shared end for a refused credit and for a play result under maintenance. No end is sent to the
// server from here.
void CraneGame2d::procStopContinueByMaintenance() {
    showMessage("maintenance.stop.continue", whileAlive([this](int) { goPrizeList(); }));
}

// --- Charging ---

void CraneGame2d::showChargeItem() {
    // The charge does not go through request(), so the callback has to catch a malformed result
    // itself to end in the same error message. A null result is a charge without any campaign.
    chargeDialogInterface =
        Engine::showChargeItem(whileAlive([this](const WireValue& results) {
                                   try {
                                       if (results.isNull())
                                           chargeSuccess();
                                       else
                                           chargeSuccess(results.recordsOf<ChargeCampaignResult>());
                                   } catch (const std::exception& error) {
                                       failByBadAnswer(error);
                                   }
                               }),
                               {});
}

void CraneGame2d::chargeSuccess(std::optional<std::vector<Ref<ChargeCampaignResult>>> ccResults) {
    if (!ccResults || ccResults->empty()) {
        afterChrgeSuccess(false);
        return;
    }
    procChargeCampaignResult(std::move(*ccResults), false);
}

// Shows one message per result: each closed message calls this method again with the rest of the
// list. Two results give two messages, and the panel appears after the second.
void CraneGame2d::procChargeCampaignResult(std::vector<Ref<ChargeCampaignResult>> results, bool forceTicket) {
    if (results.empty()) {
        afterChrgeSuccess(forceTicket);
        return;
    }
    const auto result = results.front();
    results.erase(results.begin());
    if (result) {
        for (const auto& [id, held] : result->ticketMap) {
            const auto def = GameSetting::getTicketDef(id);
            // Once true, this stays true for the remaining results, so a later campaign without
            // such a ticket does not undo it.
            if (def && def->type == TicketDef::TYPE_FREE_UNTIL_GET_PRIZE) forceTicket = true;
            // The campaign names only the tickets it touches, so they are merged in: an id already
            // held gets the new entry, the others remain.
            hasTicketMap[id] = held;
        }
        updateTotalTicketNum();
    }
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CHECK,
                        ZubrixUtil::getChargeCampaignMessage(result ? result->campaignId : 0, true),
                        whileAlive([this, results, forceTicket](int) mutable {
                            procChargeCampaignResult(std::move(results), forceTicket);
                        }));
}

void CraneGame2d::afterChrgeSuccess(bool forceTicket) {
    // Measured against the price after the ticket's discount: 1600 held covers a price of 1800
    // with a discount of 300, as 1500 is due.
    const bool covered = UserDataWrapper::getTotalMoney() >= getPrice();
    int type = 0;
    // From the first credit on, the continue panels apply, before it the initial ones. In both
    // cases a ticket that has to be used outweighs the question of whether the money suffices.
    if (playState >= States::STATE_PLAYING)
        type = forceTicket ? CraneContinuePanel::TYPE_FORCE_TICKET
                           : (covered ? CraneContinuePanel::TYPE_ENOUGH_BY_CHARGE
                                      : CraneContinuePanel::TYPE_WAIT_CHARGE);
    else
        type = forceTicket ? CraneContinuePanel::TYPE_INIT_FORCE_TICKET
                           : (covered ? CraneContinuePanel::TYPE_INIT_NOT_ENOUGH_MONEY
                                      : CraneContinuePanel::TYPE_INIT_CHARGE);
    showPanel(type);
    updateHasMoney();
}

// --- Bookkeeping ---

std::int32_t CraneGame2d::getPrice(bool freeTicketIs0) const {
    if (!playInfo) return LOCAL_PRICE;
    const auto price = playInfo->info().price;
    if (!selectedTicket) return std::max(0, price);
    // Discount 0 marks a ticket that pays the whole credit. Without freeTicketIs0 the last line
    // gives the full price for it, 1800 - 0 = 1800, so the argument decides whether the ticket or
    // the list price counts.
    if (freeTicketIs0 && selectedTicket->discount == 0) return 0;
    // A discount larger than the price makes the credit free, never a gain.
    return std::max(0, price - selectedTicket->discount);
}

// The price before any ticket, for callers that must not see the discount which getPrice takes
// off.
std::int32_t CraneGame2d::getServicePrice() const {
    return playInfo ? playInfo->info().price : LOCAL_PRICE;
}

std::int32_t CraneGame2d::getRestPosResetNum() const {
    return playInfo ? playInfo->info().restPosResetNum : 0;
}

void CraneGame2d::setSelectTicket(Ref<TicketDef> def) {
    // Only stores the choice; null clears it. getPrice and isFreePlayUntilGetPrize follow at once,
    // but the price on the screen changes with the next updatePriceText.
    selectedTicket = std::move(def);
}

void CraneGame2d::updatePriceText(std::optional<std::string> text) {
    if (!txtPrice) return;
    // A given text is shown as it is, even an empty one; without one the price after the selected
    // ticket is shown.
    txtPrice->setText(text ? *text : ZubrixUtil::getPriceText(getPrice()));
}

void CraneGame2d::setEnableBtnTicket(bool enabled) {
    if (continuePanel) continuePanel->setEnableBtnTicket(enabled);
}

void CraneGame2d::updateNeedConsumeMoneyMap4Discount(std::int32_t paid) {
    // Each entry holds how much paid money is still needed for its discount. After paying 1800, a
    // rest of 2000 becomes 200 and a rest of 500 stops at 0, which stands for reached and is left
    // alone from then on.
    for (auto& [discount, rest] : needConsumeMoneyMap4Discount)
        if (rest != 0) rest = std::max(0, rest - paid);
}

void CraneGame2d::updateTotalTicketNum() {
    // Added up anew from hasTicketMap, so it has to run after each change of that map for the
    // user's number of tickets to stay right.
    std::int32_t total = 0;
    for (const auto& [id, held] : hasTicketMap)
        if (held) total += held->num;
    if (const auto& user = UserDataWrapper::data()) user->ticketNum = total;
}

void CraneGame2d::updateHasMoney() {
    if (!txtMoney) return;
    auto text = GameSetting::getUIText("unit.has.zp");
    const auto amount = StringUtil::getNumStringCommas(UserDataWrapper::getTotalMoney());
    // Only the first placeholder is replaced, and 4 is the length of "%1$d". A text without the
    // placeholder is shown unchanged, as replace() at npos would throw.
    if (const auto at = text.find("%1$d"); at != std::string::npos) text.replace(at, 4, amount);
    txtMoney->setText(text);
}

}  // namespace zubrix
