// The crane game scene: in-crane items, from the picker to the end of their effect.
#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "crane/CraneGame2d.h"
#include "crane/CraneItemSelectDialog.h"
#include "data/CranePlayStartInfoWrapper.h"
#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/def/BombExplosionParticleDef.h"
#include "data/compati/def/CraneGameDef.h"
#include "data/compati/def/CraneItemDef.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/def/TicketDef.h"
#include "data/compati/record/CraneItemEffectArmPower.h"
#include "data/compati/record/CraneItemEffectBomb.h"
#include "data/compati/record/CraneItemEffectQuake.h"
#include "data/compati/record/UserData.h"
#include "engine/Engine.h"
#include "engine/TweenAnimator.h"
#include "phys/BombObject.h"
#include "phys/CraneObject.h"
#include "phys/CraneSimulator.h"
#include "platform/core/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/layout/LayoutResult.h"
#include "platform/physics/Body.h"
#include "toolkit/display/ImageButton.h"
#include "toolkit/display/SpineModel.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MessageDialog.h"
#include "util/StringUtil.h"

namespace zubrix {

namespace {

// Stands where an effect type would be in the answer's first element, and means that the use was
// refused.
constexpr std::int32_t ANSWER_TOO_LATE = 0;
constexpr double ARM_POWER_SECONDS = 2.4;
constexpr double QUAKE_DELAY_SECONDS = 1;
constexpr double BOMB_BUTTON_FADE_SECONDS = 0.5;
constexpr std::int32_t DEFAULT_BOMB_PATTERN = 1;
// About 24.8 days in milliseconds. It keeps the countdown from reaching zero while an effect runs;
// a bomb replaces it with its own steering time.
constexpr std::int64_t HELD_TIME_MS = 2147483647;
constexpr const char* BOMB_LAYOUT = "BombObject";

void message(const std::string& text) {
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, text);
}

}  // namespace

// --- The picker ---

void CraneGame2d::showItemDialog() {
    // One picker at a time. The refusals that follow go from the ticket's rule to the total count,
    // the count for this credit and finally the player's own stock, and the first that applies
    // gives the message.
    if (itemSelectDialog) return;
    if (isCantUseItem)
        return message(StringUtil::replaceFirst(GameSetting::getUIText("game.use.item.disallow.by.ticket"),
                                                "%1$s",
                                                selectedTicket ? selectedTicket->name : std::string()));
    if (restUseItemNum <= 0) return message(GameSetting::getUIText("game.use.item.rest.none"));
    // Only exactly 0 refuses. A negative count passes, and since each use lowers it further, it
    // never comes to block.
    if (restUseItemNumByCredit == 0)
        return message(
            StringUtil::replaceFirst(GameSetting::getUIText("game.use.item.already"), "%1$d",
                                     std::to_string(craneGameDef ? craneGameDef->useItemNumByCredit : 0)));
    const auto& user = UserDataWrapper::data();
    if (!user || user->craneItemMap.empty()) return message(GameSetting::getUIText("item.none"));
    // The dialog's closing callback clears the pointer; without that the check at the top would
    // keep the picker from opening again.
    itemSelectDialog = makeItemSelectDialog(whileAlive([this] { itemSelectDialog = nullptr; }));
}

Ref<CraneItemSelectDialog> CraneGame2d::makeItemSelectDialog(std::function<void()> closed) {
    return make<CraneItemSelectDialog>(refOf(this), std::move(closed));
}

// --- The use ---

void CraneGame2d::procUseItem(std::int32_t itemId) {
    // Stays set from the request until the use is refused or its effect has been dealt with, so a
    // second item cannot be asked for meanwhile. itemEffectFinished() relies on it too.
    if (usingItem) return;
    usingItem = true;
    // The crane must not be moved or started while the answer is under way; onItemUsed() gives the
    // controls back if the item was not used.
    setCtrlBtnEnabled(false);
    const auto packet = PacketUtil::createWithInt(VtvServletConstants::GENERAL_PLAY_ITEM_USE, itemId);
    request(packet, [this, itemId](const WireValue& answer) { onItemUsed(itemId, answer); });
}

// The answer holds the effect type first and the effect's record second. Nothing is deducted until
// the type shows that the server accepted the use.
void CraneGame2d::onItemUsed(std::int32_t itemId, const WireValue& answer) {
    const std::int32_t effect = answer.element(0).integer();
    const WireValue& record = answer.element(1);
    bool used = false;
    switch (effect) {
        case ANSWER_TOO_LATE: message(GameSetting::getUIText("play.err.receive.time.over.item")); break;
        case CraneItemDef::EFFECT_ARM_POWER:
            // The win state and the fall time go to the crane at once, whereas the roulette is set
            // in showUseItemEffect() after the animation. A missing record or crane still leaves
            // the item used.
            if (const auto power = record.recordAs<CraneItemEffectArmPower>()) {
                if (const auto& crane = simulator->getCraneObject()) {
                    crane->setRouletteWinState(power->rouletteWinState);
                    crane->setPrizeFallTime(power->prizeFallTime);
                }
            }
            used = true;
            break;
        case CraneItemDef::EFFECT_QUAKE:
        case CraneItemDef::EFFECT_BOMB: used = true; break;
        // An unknown effect is traced and then handled like a refusal.
        default: trace("useItem unsurport effectType:" + std::to_string(effect)); break;
    }
    // Undoes the lock of procUseItem(): the flag is cleared and the buttons return, with the
    // counts untouched.
    if (!used) {
        usingItem = false;
        setCtrlBtnEnabled(true);
        return;
    }
    const auto def = GameSetting::getCraneItemDef(itemId);
    // Both counts go down together, as showItemDialog() checks the total as well as the credit's
    // share.
    --restUseItemNum;
    --restUseItemNumByCredit;
    // The list of used items does not exist until the first use.
    if (!usedItemIds) usedItemIds.emplace();
    usedItemIds->push_back(itemId);
    if (def) usedItemEffectByCredit.push_back(def->effectType);
    UserDataWrapper::addCraneItem(itemId, -1);
    showTimeText(false);
    // Held before the effect begins, so that no time-out can start the crane while the effect is
    // showing.
    restTimeMs = HELD_TIME_MS;
    // The server has counted the use; an item that the setting file lacks, or whose effect differs from
    // the answer's, ends its effect at once and reports what the field holds.
    if (!def || def->effectType != effect) return itemEffectFinished(false);
    showUseItemEffect(*def, record);
}

// Arm power ends itself after a fixed time, while the quake and the bomb are handed on to the
// simulator. A case that cannot begin must call itemEffectFinished(), or the play would stay held
// with its controls off.
void CraneGame2d::showUseItemEffect(const CraneItemDef& def, const WireValue& effect) {
    const auto& crane = simulator->getCraneObject();
    switch (def.effectType) {
        case CraneItemDef::EFFECT_BOMB: {
            const auto bomb = effect.recordAs<CraneItemEffectBomb>();
            if (!bomb || !crane) return itemEffectFinished(false);
            crane->animeBomb(def.animeName);
            // This phase redirects the rest of the scene: procStart() refuses, heldMove() leaves
            // the start button off, and a time-out calls procItemCtrlEnd().
            checkPhase = PHASE_CHECK_CTRL_BY_ITEM;
            ctrlItemEffect = bomb;
            // Only left and right come back. setCtrlBtnEnabled(true) would also offer a further
            // item and reset the attempt's flags.
            setLRBtnEnabled(true);
            if (btnUseItem) {
                btnUseItem->setEnabled(true);
                btnUseItem->setVisible(true);
            }
            // Widened before the multiplication, so a large number of seconds cannot overflow 32
            // bits; 15 seconds become 15000 ms.
            restTimeMs = std::int64_t{bomb->ctrlSec} * 1000;
            showTimeText(true);
            return;
        }
        case CraneItemDef::EFFECT_QUAKE: {
            if (crane) crane->animeQuake(def.animeName);
            auto quake = effect.recordAs<CraneItemEffectQuake>();
            // The lambda holds its own reference to the record, which keeps it alive until the
            // delay is over; the simulator gets the bare pointer.
            delayedCall(QUAKE_DELAY_SECONDS, [this, quake] { simulator->vibrateFloor(quake.get()); });
            return;
        }
        case CraneItemDef::EFFECT_ARM_POWER: {
            const auto power = effect.recordAs<CraneItemEffectArmPower>();
            if (crane) crane->animeArmPower(def.animeName);
            delayedCall(ARM_POWER_SECONDS, [this, power] {
                playEffect("armup");
                // The crane is fetched again after the delay instead of being captured, and a
                // crane or record that is missing only skips the roulette.
                if (const auto& current = simulator->getCraneObject(); current && power) {
                    // Either the record says so itself, or the win state is 2 together with a win
                    // number of 8. With state 2 and number 7, isGreatWin alone decides.
                    const bool ultra =
                        power->isGreatWin || (power->rouletteWinState == 2 && power->winNum == 8);
                    current->rouletteSetting(power->winNum, ultra);
                }
                itemEffectFinished(true);
            });
            return;
        }
        default: itemEffectFinished(false);
    }
}

// --- The bomb ---

void CraneGame2d::procItemCtrlEnd() {
    if (!ctrlItemEffect) return;
    // Taking the record out of the field makes this run once per bomb: if the button and the
    // time-out both arrive, the second finds null and returns.
    const auto bomb = std::exchange(ctrlItemEffect, nullptr);
    showTimeText(false);
    if (btnUseItem) {
        btnUseItem->setState(ButtonState::Up);
        btnUseItem->setEnabled(false);
        const Json fade = {{"time", BOMB_BUTTON_FADE_SECONDS}, {"delta", -1}};
        // The alpha goes back to 1 once the button is hidden, so that the next bomb shows it in
        // full.
        auto hide = whileAlive([this](DisplayObject&) {
            btnUseItem->setVisible(false);
            btnUseItem->setAlpha(1);
        });
        // If no tween starts, its callback would not come, so the button is hidden directly.
        if (!TweenAnimator::startTween(btnUseItem, "CHANGE_ALPHA", &fade, hide)) hide(*btnUseItem);
    }
    // The controls go off before the bomb appears, so the crane can no longer be steered.
    setCtrlBtnEnabled(false);
    if (const auto& crane = simulator->getCraneObject()) crane->endItemAnime();
    // The pointer leads into the record held by the local reference, so it stays valid for the
    // length of this call. Without a list of explosions null is passed.
    generateBomb(bomb->modelId, true, bomb->exps ? &*bomb->exps : nullptr);
}

void CraneGame2d::generateBomb(std::int32_t modelId, bool explode,
                               const std::vector<Ref<CraneItemEffectBombExpDef>>* exps) {
    simulator->createBomb(PRIZE_TYPE_BOMB, modelId, explode, exps);
}

// Returns a copy of the list of pattern 1. A missing definition, pattern or list gives an empty
// vector rather than an error.
std::vector<Ref<CraneItemEffectBombExpDef>> CraneGame2d::defaultBombExplosion() const {
    const auto& def = GameSetting::def();
    if (!def) return {};
    const auto found = def->bombExpParticleMap.find(DEFAULT_BOMB_PATTERN);
    if (found == def->bombExpParticleMap.end() || !found->second || !found->second->exps) return {};
    return *found->second->exps;
}

void CraneGame2d::playBombAnimation(const std::string& name, std::function<void()> completed) {
    // The display is built when the first animation is asked for. If the layout is not there by
    // the end of this block, this animation is not shown, but its completion is still called.
    if (!bombDisplay) {
        Engine::setupLayout(BOMB_LAYOUT, whileAlive([this](const LayoutResult& result) {
                                // Two animations asked for before the layout arrives load it
                                // twice; the later result is dropped here.
                                if (bombDisplay) return;
                                bombDisplay = as<Sprite>(result.object);
                                if (!bombDisplay) return;
                                bombSpine = as<SpineModel>(DisplayUtil::find(*bombDisplay, "spineBomb"));
                                if (bodySprite) bodySprite->addChild(bombDisplay);
                                bombDisplay->addEventListener(Event::ENTER_FRAME, this,
                                                              [this](Event&) { followBomb(); });
                                // Placed once right away, so the bomb does not stand at the
                                // layout's own position until the next frame event.
                                followBomb();
                            }));
    }
    if (!bombSpine) {
        // Without its model the bomb's timeline still goes on.
        if (completed) delayedCall(0, std::move(completed));
        return;
    }
    bombSpine->show();
    bombSpine->changeAnimation(name, true, std::move(completed));
}

void CraneGame2d::followBomb() {
    // The body leads and the picture follows. With no bomb or no body, the picture stays where it
    // was last put.
    const auto& bomb = simulator ? simulator->getBomb() : nullptr;
    if (!bombDisplay || !bomb || !bomb->getBody()) return;
    const auto& body = *bomb->getBody();
    bombDisplay->setPosition(body.position().x, body.position().y);
    bombDisplay->setRotation(body.rotation());
}

// Clearing both pointers lets the next bomb build a fresh display in playBombAnimation().
void CraneGame2d::bombDisposed() {
    if (bombDisplay) bombDisplay->dispose();
    bombDisplay = nullptr;
    bombSpine = nullptr;
}

// --- The quake ---

void CraneGame2d::shakeField(const CraneItemEffectQuake& quake) {
    if (!gameSprite) return;
    // A count of 0 would shake for ever: such an axis stands still.
    const bool shakeX = quake.dispLoopCntx > 0;
    const bool shakeY = quake.dispLoopCnty > 0;
    if (!shakeX && !shakeY) return;
    // A still axis gets a harmless count of 2, no deflection and the other axis's time. With
    // dispLoopCntx 0 and dispLoopCnty 6, the counts are 2 and 6, the x deflection is 0, and
    // dispTimeSecy times both axes.
    TweenAnimator::shake(gameSprite, shakeX ? quake.dispLoopCntx : 2, shakeY ? quake.dispLoopCnty : 2,
                         shakeX ? quake.dispDeltax : 0, shakeY ? quake.dispDeltay : 0,
                         shakeX ? quake.dispTimeSecx : quake.dispTimeSecy,
                         shakeY ? quake.dispTimeSecy : quake.dispTimeSecx);
}

void CraneGame2d::setAllObjectMassZero() {
    simulator->setAllObjectMassZero();
}

void CraneGame2d::setAllObjectMassDefault() {
    simulator->setAllObjectMassDefault();
}

// --- The end of an effect ---

void CraneGame2d::itemEffectFinished(bool waitObjStop) {
    // There is a result to report only for an item in use in a play on the server; other calls,
    // such as a repeated one after the use is over, do nothing.
    if (!isServerMode() || !usingItem) return;
    // With true the result is put off until the objects have had time to settle; with false it is
    // sent at once.
    if (waitObjStop) return setWaitObjStop();
    // The phase changes before sending, so the checks on later frames no longer take the bomb or
    // the waiting to be in progress.
    checkPhase = PHASE_SEND_RESULT;
    sendPlayResult(createPlayResultData(), false);
}

}  // namespace zubrix
