/*
 * Runs the panel that asks the player whether to go on with a crane game. setType() chooses the
 * question and the button row, show() plays the entrance and enables the buttons a moment later,
 * and close() plays the exit and hides the panel. Taps end in the proc methods, which pass the
 * decision to the scene, often after a confirming dialog. They share processNow, a lock that
 * ignores further taps while one is being handled. The scene is held weakly, so each step asks
 * craneGame() again.
 */
#include "crane/CraneContinuePanel.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "crane/CraneGame2d.h"
#include "crane/CraneGameExitDialog.h"
#include "crane/UseTicketSelectDialog.h"
#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/compati/def/CraneGameDef.h"
#include "data/compati/def/TicketDef.h"
#include "data/compati/record/TicketData4Client.h"
#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "engine/SoundManager.h"
#include "engine/TweenAnimator.h"
#include "platform/display/Button.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/TextureAtlas.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MessageDialog.h"
#include "util/StringUtil.h"

namespace zubrix {

namespace {

// The rows: Yes, No and Reset of the three-button row, and Yes and No of the two-button row.
constexpr const char* ROW3[] = {"btnYes", "btnNo", "btnResetPos"};
constexpr const char* ROW2[] = {"btnYes2", "btnNo2"};
// show() disables all of these; setBtnDelayCall() enables them again, with the ticket button
// handled apart because it may have to stay disabled.
constexpr const char* ALL_BUTTONS[] = {"btnYes", "btnNo", "btnResetPos", "btnYes2", "btnNo2", "btnTicket"};

}  // namespace

// Only stores what it is given; texts, listeners and positions wait for init().
CraneContinuePanel::CraneContinuePanel(CraneGame2d& scene, const LayoutResult& layout,
                                       Ref<DisplayObjectContainer> sprite)
    : craneGame_(refOf(&scene)),
      layoutRoot(layout.object),
      layoutParams(layout.params),
      sprite(std::move(sprite)) {}

void CraneContinuePanel::init() {
    Object::init();
    const auto scene = craneGame();
    if (!scene || !sprite) return;
    price_ = scene->getPrice();

    if (const auto detail = child("btnConsumeDetail")) detail->setVisible(false);
    setText("txtUseTicket", GameSetting::getUIText("game.use.ticket"));
    setText("txtTicket", GameSetting::getUIText("game.ticket.nouse"));
    setText("txtResetPos", GameSetting::getUIText("game.btn.pos.reset"));
    // A disabled ticket button shows its disabled texture at full strength.
    if (const auto ticket = child("btnTicket")) ticket->setProperty("alphaWhenDisabled", 1.0);

    wireButtons();
    placeRows();

    // Hidden until show() finds the price to be zero, and never touchable, so that it takes no
    // taps from what lies beneath. A game without a zero assist price loses it altogether, and
    // isPriceZeroVisible() then finds nothing to show.
    if (const auto zero = child("spAssistPriceZero")) {
        zero->setVisible(false);
        zero->setTouchable(false);
        const auto game = scene->getCraneGameDef();
        if (!game || !game->isAssistPriceZero) zero->removeFromParent(true);
    }
}

void CraneContinuePanel::onDispose() {
    // The member is emptied before the picker is disposed, so the field no longer refers to it
    // while it is being taken down.
    if (const auto picker = std::exchange(ticketSelectDialog_, nullptr)) picker->dispose();
    if (spriteCountdown) spriteCountdown->removeFromParent(true);
    imgNums.clear();
    Object::onDispose();
}

// Null both when the scene is gone and when it still exists but has been disposed. Callbacks that
// run after a dialog or a delay must ask again instead of keeping an earlier result.
Ref<CraneGame2d> CraneContinuePanel::craneGame() const {
    auto scene = craneGame_.lock();
    return scene && !scene->isDisposed() ? scene : nullptr;
}

// Looks the name up afresh each time and gives null for a missing child, so callers check the
// result and a layout may leave out parts.
Ref<DisplayObject> CraneContinuePanel::child(const char* name) const {
    return sprite ? DisplayUtil::find(*sprite, name) : nullptr;
}

void CraneContinuePanel::setText(const char* name, const std::string& text) {
    if (const auto field = child(name)) field->setProperty("text", text);
}

void CraneContinuePanel::setButtonEnabled(const char* name, bool enabled) {
    if (const auto button = child(name)) button->setProperty("enabled", enabled);
}

void CraneContinuePanel::wireButtons() {
    // Both Yes buttons share one handler, as do both No buttons, so the rows differ in looks and
    // in Reset but not in what an answer does.
    const auto on = [this](const char* name, void (CraneContinuePanel::*handler)()) {
        if (const auto button = child(name))
            button->addEventListener(Event::TRIGGERED, this, [this, handler](Event&) { (this->*handler)(); });
    };
    setTicketButtonHandler(nullptr);
    on("btnYes", &CraneContinuePanel::procYes);
    on("btnYes2", &CraneContinuePanel::procYes);
    on("btnNo", &CraneContinuePanel::procNo);
    on("btnNo2", &CraneContinuePanel::procNo);
    on("btnResetPos", &CraneContinuePanel::procReset);
}

// Replaces what a tap on the ticket button does; an empty handler brings back the ticket picker.
// The former listener is removed first, otherwise one tap would run both.
void CraneContinuePanel::setTicketButtonHandler(std::function<void()> handler) {
    const auto ticket = child("btnTicket");
    if (!ticket) return;
    if (ticketListener) ticket->removeEventListener(Event::TRIGGERED, *ticketListener);
    if (!handler) handler = [this] { procShowSelectTicketDialog(); };
    ticketListener = ticket->addEventListener(Event::TRIGGERED, this,
                                              [handler = std::move(handler)](Event&) { handler(); });
}

// Yes stands on the left on Android and on the right elsewhere; each row is spread evenly over the panel.
void CraneContinuePanel::placeRows() {
    const double panelWidth = sprite->width();
    const auto placeRow = [&](const std::vector<const char*>& order, double buttonWidth) {
        const auto count = static_cast<double>(order.size());
        // The free width is shared among the gaps before, between and after the buttons, hence
        // count + 1. With, say, a panel of 600, sides of 20 and three buttons of 150, (600 - 40 -
        // 450) / 4 = 27.5 is cut to 27, and the buttons start at 47, 224 and 401.
        const double gap = std::trunc((panelWidth - 2 * OUT_SIDE - count * buttonWidth) / (count + 1));
        double x = OUT_SIDE + gap;
        for (const auto* name : order) {
            const auto button = child(name);
            // A missing button takes up no room, but the gap was still worked out for the full
            // count.
            if (!button) continue;
            button->setWidth(buttonWidth);
            button->setX(x);
            x += buttonWidth + gap;
        }
    };
    if (Engine::isAndroidPlatform()) {
        placeRow({"btnYes", "btnResetPos", "btnNo"}, BTN_3_W);
        placeRow({"btnYes2", "btnNo2"}, BTN_2_W);
    } else {
        placeRow({"btnNo", "btnResetPos", "btnYes"}, BTN_3_W);
        placeRow({"btnNo2", "btnYes2"}, BTN_2_W);
    }
}

// Exactly one row is visible after this; the ticket button belongs to neither and is left as it
// is.
void CraneContinuePanel::showRow(bool threeButtons) {
    for (const auto* name : ROW3)
        if (const auto button = child(name)) button->setVisible(threeButtons);
    for (const auto* name : ROW2)
        if (const auto button = child(name)) button->setVisible(!threeButtons);
}

// A setter in spite of its name.
void CraneContinuePanel::isPriceZeroVisible(bool visible) {
    if (const auto zero = child("spAssistPriceZero")) zero->setVisible(visible);
}

void CraneContinuePanel::setTouchable(bool touchable) {
    if (sprite) sprite->setTouchable(touchable);
}

bool CraneContinuePanel::visible() const {
    return sprite && sprite->isVisible();
}

void CraneContinuePanel::setVisible(bool visible) {
    if (sprite) sprite->setVisible(visible);
}

// Puts a question on the panel and releases the tap lock that the previous answer may have left
// set. type_ is written before the money check, because that check may replace it; `type` stays
// what the caller asked for.
void CraneContinuePanel::setType(int type) {
    const auto scene = craneGame();
    if (!scene) return;
    type_ = type;
    processNow = false;
    waitChargeCovered = false;
    // Any count but zero offers Reset, a negative one included.
    const bool resetRow = scene->getRestPosResetNum() != 0;
    // The offers of a credit choose a ticket, a forced one even over the player's choice; the others keep the
    // choice and check the coins without it.
    switch (type) {
        case TYPE_CONTINUE:
        case TYPE_INIT:
        case TYPE_FORCE_TICKET:
        case TYPE_INIT_FORCE_TICKET:
            // The ticket has to be chosen before the coins are checked, since the check that
            // follows takes it into account. The argument is true for the two forced types only.
            autoSelectTicket(type == TYPE_FORCE_TICKET || type == TYPE_INIT_FORCE_TICKET);
            checkMoney(true);
            break;
        case TYPE_INIT_CHARGE:
            extendTimeBeforePlay = true;
            checkMoney(false);
            break;
        default: checkMoney(false); break;
    }
    // The row is the asked type's: only the first credit's question offers Reset, and the charge wait before
    // it never does. A question that the money check turns into that wait loses Reset too, which would do
    // nothing there and leave the panel waiting on a tap that never acts.
    const bool asksFirstCredit =
        type == TYPE_INIT || type == TYPE_INIT_NOT_ENOUGH_MONEY || type == TYPE_INIT_FORCE_TICKET;
    showRow(asksFirstCredit && type_ != TYPE_INIT_CHARGE && resetRow);
}

// Looks at type_, the question as it stands after the money check, not at what setType() was
// asked.
bool CraneContinuePanel::asksPositionFix() const {
    return type_ == TYPE_INIT || type_ == TYPE_INIT_NOT_ENOUGH_MONEY || type_ == TYPE_INIT_FORCE_TICKET;
}

void CraneContinuePanel::procYes() {
    if (processNow) return;
    const auto scene = craneGame();
    if (!scene) return;
    SoundManager::playEffect(YES_SOUND);
    // Set before anything is handed on, so a second tap cannot pay or ask twice. The branches that
    // continue leave it set; it is released by a refused dialog or by the next setType().
    processNow = true;
    switch (type_) {
        case TYPE_WAIT_CHARGE:
            // The charge wait whose coins already suffice continues, as its texts say.
            if (waitChargeCovered) {
                confirmFreeTicket(whileAlive([this] {
                    if (const auto game = craneGame()) game->procContinue();
                }));
                break;
            }
            [[fallthrough]];
        case TYPE_INIT_CHARGE:
            // The charge offer does not answer the question, so the lock is released at once and
            // the player can tap again afterwards.
            scene->showChargeItem();
            processNow = false;
            break;
        case TYPE_CONTINUE:
        case TYPE_ENOUGH_BY_CHARGE:
            confirmFreeTicket(whileAlive([this] {
                if (const auto game = craneGame()) game->procContinue();
            }));
            break;
        // The argument tells the scene whether the first credit is still to be paid: false here,
        // true for TYPE_INIT_NOT_ENOUGH_MONEY.
        case TYPE_NOTENOUGH_MONEY: scene->procExtendContinueTime(false); break;
        case TYPE_INIT:
        case TYPE_INIT_FORCE_TICKET: confirmFreeTicket(whileAlive([this] { procPosFix(); })); break;
        case TYPE_INIT_NOT_ENOUGH_MONEY: scene->procExtendContinueTime(true); break;
        default: processNow = false; break;
    }
}

// A free-until-prize ticket is confirmed once a play, before the credit that it first pays.
void CraneContinuePanel::confirmFreeTicket(Callback goOn) {
    const auto scene = craneGame();
    const auto ticket = scene ? scene->getSelectTicket() : nullptr;
    // Goes straight on unless the selected ticket is of the free-until-prize type and not yet in
    // use. Without a scene there is no ticket either, and goOn() then finds the scene missing by
    // itself.
    if (usingFreeTicketUntilGetPrize || !ticket || ticket->type != TicketDef::TYPE_FREE_UNTIL_GET_PRIZE)
        return goOn();
    MessageDialog::show(
        MessageDialog::TYPE_MESSAGE_YESNO,
        StringUtil::replaceFirst(GameSetting::getUIText("game.confirm.free.ticket"), "%1$s", ticket->name),
        whileAlive([this, goOn](int answer) {
            // Any answer but Yes counts as a refusal and frees the buttons, so the player can pick
            // another ticket or leave.
            if (answer == MessageDialog::ANSWER_YES)
                goOn();
            else
                processNow = false;
        }));
}

void CraneContinuePanel::procPosFix() {
    if (const auto scene = craneGame()) scene->procPosFix();
}

void CraneContinuePanel::procNo() {
    if (processNow) return;
    const auto scene = craneGame();
    if (!scene) return;
    SoundManager::playEffect(NO_SOUND);
    processNow = true;
    // Players with a recommendation and those in the tutorial get the scene's own exit dialog, the
    // others a plain yes or no question. Both paths end the game only on Yes, and then keep the
    // lock so that no further tap comes in while the scene leaves.
    if (scene->hasRecommend() || UserDataWrapper::isTutorialUser()) {
        scene->confirmGameEnd(CraneGameExitDialog::USER_CANCEL, whileAlive([this](int answer) {
                                  if (answer == CraneGameExitDialog::YES) {
                                      if (const auto game = craneGame()) game->procNoContinue();
                                  } else {
                                      processNow = false;
                                  }
                              }));
        return;
    }
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_YESNO, GameSetting::getUIText("play.continue.nocheck"),
                        whileAlive([this](int answer) {
                            if (answer != MessageDialog::ANSWER_YES) {
                                processNow = false;
                            } else if (const auto game = craneGame()) {
                                game->procNoContinue();
                            }
                        }));
}

void CraneContinuePanel::procReset() {
    if (processNow) return;
    const auto scene = craneGame();
    if (!scene) return;
    SoundManager::playEffect(YES_SOUND);
    processNow = true;
    // Nothing here releases processNow after a reset; the next setType() does.
    if (asksPositionFix()) scene->procPosReset();
}

void CraneContinuePanel::procShowSelectTicketDialog() {
    if (processNow) return;
    const auto scene = craneGame();
    if (!scene) return;
    SoundManager::playEffect(YES_SOUND);
    processNow = true;
    // One ticket with a count above zero is enough. Entries may be null or used up, so a map that
    // is not empty proves nothing.
    bool anyHeld = false;
    for (const auto& [id, held] : scene->getHasTicketMap())
        if (held && held->num > 0) {
            anyHeld = true;
            break;
        }
    if (!anyHeld) {
        // The lock holds until the message is answered.
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("ticket.none"),
                            whileAlive([this](int) { processNow = false; }));
        return;
    }
    // Released before the picker opens, so from here it is the check on ticketSelectDialog_ that
    // prevents a second picker, not the lock.
    processNow = false;
    // One picker at a time: a picker that is still open (its layout may not have arrived) stays the one.
    if (ticketSelectDialog_ && !ticketSelectDialog_->isDisposed()) return;
    ticketSelectDialog_ =
        makeTicketSelectDialog(*scene, whileAlive([this] { ticketSelectDialog_ = nullptr; }));
}

Ref<UseTicketSelectDialog> CraneContinuePanel::makeTicketSelectDialog(CraneGame2d& scene,
                                                                      std::function<void()> closed) {
    return make<UseTicketSelectDialog>(scene, ticketId_, std::move(closed));
}

void CraneContinuePanel::show() {
    // Repeated calls do nothing while the panel is up, but one that is on its way out may be shown
    // again.
    if (!sprite || (sprite->isVisible() && !leaving)) return;
    const auto scene = craneGame();
    if (!scene) return;
    // An entrance during the exit takes the panel back.
    leaving = false;
    const auto ticket = child("btnTicket");
    // Read before the loop below disables every button, because afterwards the earlier state would
    // be lost.
    const bool ticketEnabled = ticket && std::get<bool>(ticket->property("enabled").value_or(false));
    for (const auto* name : ALL_BUTTONS) setButtonEnabled(name, false);
    // Makes the next updateRestTime() with a non-zero value write its text even if that second was
    // the last one shown before.
    beforeRestSec = 0;
    sprite->setVisible(true);
    if (scene->getIsPriceZero()) isPriceZeroVisible(true);
    auto entered = whileAlive([this, ticketEnabled](DisplayObject&) { setBtnDelayCall(ticketEnabled); });
    const auto root = layoutRoot.lock();
    // Without an entrance tween the end handler is called directly, otherwise the buttons would
    // stay disabled for good.
    if (!root || !hasTween(START_TWEEN)) return entered(*sprite);
    TweenAnimator::startBuiltin(root, layoutParams, {}, START_TWEEN, entered);
}

// The key is checked before it is read, since operator[] on a constant JSON object must not be
// given a missing key.
bool CraneContinuePanel::hasTween(const char* name) const {
    const auto* element = sprite ? layoutParams.elementOf(*sprite) : nullptr;
    return element && element->contains("tweenData") &&
           TweenAnimator::hasNamedTween((*element)["tweenData"], name);
}

// Counts from the end of the entrance, so a tap meant for the game does not hit a button that has
// just appeared. The ticket button returns to the state that show() noted.
void CraneContinuePanel::setBtnDelayCall(bool ticketEnable) {
    Engine::juggler().delayCall(*this, BUTTON_DELAY_SECONDS, [this, ticketEnable] {
        if (!craneGame()) return;
        for (const auto* name : {"btnYes", "btnNo", "btnResetPos", "btnYes2", "btnNo2"})
            setButtonEnabled(name, true);
        setButtonEnabled("btnTicket", ticketEnable);
    });
}

void CraneContinuePanel::close() {
    if (!sprite || !sprite->isVisible()) return;
    leaving = true;
    auto left = whileAlive([this](DisplayObject&) {
        // Hides the panel only if it is still leaving. When show() comes in during the exit it
        // clears the flag, and the end of the exit tween then leaves the panel visible.
        if (std::exchange(leaving, false) && craneGame()) setVisible(false);
    });
    const auto root = layoutRoot.lock();
    if (!root || !hasTween(END_TWEEN)) return left(*sprite);
    TweenAnimator::startBuiltin(root, layoutParams, {}, END_TWEEN, left);
}

// May be called more often than the seconds change: 5, 5, 4 writes the text twice, and ticks twice
// if 5 is within TICK_FROM_SEC. The open picker gets every call, repeated values included.
void CraneContinuePanel::updateRestTime(int restSec, const std::string& restSecText) {
    if (restSec != beforeRestSec) {
        beforeRestSec = restSec;
        if (restSec <= TICK_FROM_SEC) SoundManager::playEffect(TICK_SOUND);
        setText("txtRestTime", restSecText);
    }
    if (ticketSelectDialog_) ticketSelectDialog_->updateRestTime(restSec, restSecText);
}

void CraneContinuePanel::setEnableBtnTicket(bool enabled) {
    setButtonEnabled("btnTicket", enabled);
}

// The layout may build the ticket button as either of two classes, each with its own setter for
// the disabled look. Without the scene, its atlas or the texture the button keeps what it has.
void CraneContinuePanel::setTicketButtonDisableTexture() {
    const auto scene = craneGame();
    const auto atlas = scene ? scene->getUiAtlas() : nullptr;
    const auto texture = atlas ? atlas->texture(TICKET_DISABLE_TEXTURE) : nullptr;
    if (!texture) return;
    const auto ticket = child("btnTicket");
    if (const auto button = as<ContainerButton>(ticket))
        button->setDisableTex(texture);
    else if (const auto plain = as<Button>(ticket))
        plain->setDisabledState(texture);
}

}  // namespace zubrix
