// The crane items of a credit: whether one may be used, its charge and the effect that the answer carries.
#include <algorithm>
#include <memory>

#include "data/compati/Packet.h"
#include "data/compati/def/CraneItemDef.h"
#include "data/compati/record/CraneItemEffectArmPower.h"
#include "data/compati/record/CraneItemEffectBomb.h"
#include "data/compati/record/CraneItemEffectQuake.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "devserver/CranePlayRules.h"
#include "devserver/Sessions.h"

namespace zubrix::devserver {
namespace {

// Item effects' answers.
constexpr std::int32_t ITEM_TOO_LATE = 0;
constexpr std::int8_t BOMB_CONTROL_SECONDS = 5;

}  // namespace

// Each refusal gives the same one-element answer, whether the play has ended, the item is unknown,
// a limit is reached or the account has none left. A packet without a number throws instead, even
// when no play is running.
WireValue CranePlayRules::itemUse(const Session& session, const Packet& packet) {
    const auto account = accountOf(session);
    auto play = running(account.id);
    const auto* item = catalogue.item(firstInt(packet));
    if (!play || !item) return WireValue::List{ITEM_TOO_LATE};
    auto& info = *play->info;
    const auto& used = *info.usedItemIds;
    const auto& effects = *info.usedItemEffectByCredit;
    // Two counts limit the items, one for the play and one for the credit. Beyond them, the same
    // item is refused for the rest of the play and the same effect for the rest of the credit,
    // even if it comes from a different item.
    const bool usable = info.state == States::STATE_PLAYING && info.restUseItemNum > 0 &&
                        info.restItemNumByCredit > 0 &&
                        std::find(used.begin(), used.end(), item->id) == used.end() &&
                        std::find(effects.begin(), effects.end(), item->effect) == effects.end();
    // Taking the item from the account is the last test, so a use refused by the play's own limits
    // costs the player nothing.
    if (!usable || !state.addCraneItems(account.id, item->id, -1)) return WireValue::List{ITEM_TOO_LATE};
    --info.restUseItemNum;
    --info.restItemNumByCredit;
    // This must come before effectOf, which counts the used items to number a bomb.
    info.usedItemIds->push_back(item->id);
    info.usedItemEffectByCredit->push_back(item->effect);
    info.bitState |= CranePlayStartInfo::BIT_USED_ITEM;
    // The effect may change the record, as arm power does with the roulette, so it is made before
    // the save.
    auto effect = effectOf(*item, info);
    save(*play);
    // Only a bomb has a model id to log; the other effects are logged with 0.
    const auto bomb =
        item->effect == CraneItemDef::EFFECT_BOMB ? effect.recordAs<CraneItemEffectBomb>() : nullptr;
    logs.itemUsed(info, item->id, static_cast<std::int8_t>(item->effect),
                  bomb ? bomb->modelId : std::int8_t{0}, now);
    tell(account.id, PlayEvent::ITEM_USED);
    return WireValue::List{static_cast<std::int32_t>(item->effect), std::move(effect)};
}

WireValue CranePlayRules::effectOf(const Catalogue::Item& item, CranePlayStartInfo& info) {
    switch (item.effect) {
        case CraneItemDef::EFFECT_ARM_POWER: {
            // The record becomes a win as well as the answer, so a play resumed during this credit
            // carries the same roulette values.
            applyRoulette(info, WIN);
            auto effect = std::make_shared<CraneItemEffectArmPower>();
            effect->rouletteWinState = WIN.outcome;
            effect->prizeFallTime = WIN.fallTime;
            effect->winNum = WIN.frames;
            return effect;
        }
        // A quake changes nothing in the record; its fixed values travel in the answer alone.
        case CraneItemDef::EFFECT_QUAKE: {
            auto effect = std::make_shared<CraneItemEffectQuake>();
            effect->surfaceVelx = 40;
            effect->surfaceVelxByLoop = -10;
            effect->surfaceVely = -60;
            effect->surfaceLoopNum = 4;
            effect->surfaceIntervalSec = 0.25;
            effect->dispLoopCntx = 8;
            effect->dispDeltax = 6;
            effect->dispTimeSecx = 0.05;
            effect->dispLoopCnty = 8;
            effect->dispDeltay = 4;
            effect->dispTimeSecy = 0.05;
            return effect;
        }
        default: {
            auto effect = std::make_shared<CraneItemEffectBomb>();
            // The item being used is already counted. If it is the first of the play the bomb gets
            // 90 + 1 = 91, and a bomb used as the second item gets 92, so two bombs of a play
            // never share an id.
            effect->modelId = static_cast<std::int8_t>(FIRST_BOMB_MID + info.usedItemIds->size());
            effect->ctrlSec = BOMB_CONTROL_SECONDS;
            return effect;
        }
    }
}

}  // namespace zubrix::devserver
