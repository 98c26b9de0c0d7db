#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"
#include "data/compati/Required.h"
#include "data/compati/record/CraneObjPosData.h"
#include "data/compati/record/ItemParam.h"
#include "data/compati/record/ServicePrize.h"
#include "platform/core/Bytes.h"
#include "platform/core/Object.h"

namespace zubrix {

// The server's state of a started or resumed play.
struct CranePlayStartInfo : RecordOf<CompatibleDataIO::ID_CranePlayStartInfo> {
    static constexpr std::int32_t BIT_DOWNED_CRANE = 1;
    static constexpr std::int32_t BIT_USED_ITEM = 2;
    static constexpr std::int32_t BIT_ONE_FINISH_MODE = 4;

    // A play state of CranePlayInfo.
    std::int8_t state = 0;
    std::int32_t restTime_ms = 0;
    // The machine's prizes; entry 0 is the main prize.
    Required<std::optional<std::vector<Ref<ServicePrize>>>> prizes;
    // One byte per prize, unsigned: 0 not won, else the model id it had.
    Required<std::optional<Bytes>> gotPrizeStates;
    std::int32_t playId = 0;
    // Coins per credit, discount included.
    std::int32_t price = 0;
    std::optional<std::vector<Ref<CraneObjPosData>>> posDatas;
    // BIT_DOWNED_CRANE, BIT_USED_ITEM, BIT_ONE_FINISH_MODE.
    std::int8_t bitState = 0;
    std::int8_t restUseItemNum = 0;
    std::int32_t restItemNumByCredit = 0;
    std::optional<std::vector<std::int32_t>> usedItemIds;
    // An obstacle's model id to the grant it carries.
    std::map<std::int32_t, Ref<ItemParam>> obstaclePrizeMap;
    std::int32_t restPosResetNum = 0;
    std::int8_t crane_game_def_id = 0;
    // ROULETTE_LOSE, ROULETTE_WIN or ROULETTE_GREAT_WIN of ZubrixConstants.
    std::int8_t rouletteWin = 0;
    std::int32_t prizeFallTime = 0;
    std::int32_t playNum = 0;
    std::optional<std::vector<Ref<ServicePrize>>> otherSameServicePrizes;
    std::int32_t playNumUntilGet = 0;
    std::int32_t z2d_serviceId = 0;
    std::int32_t discountId = 0;
    std::int32_t ticketId = 0;
    std::int32_t craneSideSpeed = 0;
    Required<std::optional<std::vector<std::int32_t>>> usedItemEffectByCredit;
    std::int32_t pushStressSp = 0;
    std::int32_t pushStressTime = 0;
    std::int8_t rouletteWinFrameNum = 0;
    // The last position snapshot that the server holds.
    std::int32_t sequenceObjMove = 0;

    // The won-state byte of prize `index`; a block shorter than the prize list counts the rest as not won.
    std::uint8_t gotPrizeState(std::size_t index) const {
        return index < gotPrizeStates->size() ? (*gotPrizeStates)[index] : 0;
    }

    template <class Io> void fields(Io& io) {
        io("state", state);
        io("restTime_ms", restTime_ms);
        io("prizes", prizes);
        io("gotPrizeStates", gotPrizeStates);
        io("playId", playId);
        io("price", price);
        io("posDatas", posDatas);
        io("bitState", bitState);
        io("restUseItemNum", restUseItemNum);
        io("restItemNumByCredit", restItemNumByCredit);
        io("usedItemIds", usedItemIds);
        io("obstaclePrizeMap", obstaclePrizeMap);
        io("restPosResetNum", restPosResetNum);
        io("crane_game_def_id", crane_game_def_id);
        io("rouletteWin", rouletteWin);
        io("prizeFallTime", prizeFallTime);
        io("playNum", playNum);
        io("otherSameServicePrizes", otherSameServicePrizes);
        io("playNumUntilGet", playNumUntilGet);
        io("z2d_serviceId", z2d_serviceId);
        io("discountId", discountId);
        io("ticketId", ticketId);
        io("craneSideSpeed", craneSideSpeed);
        io("usedItemEffectByCredit", usedItemEffectByCredit);
        io("pushStressSp", pushStressSp);
        io("pushStressTime", pushStressTime);
        io("rouletteWinFrameNum", rouletteWinFrameNum);
        io("sequenceObjMove", sequenceObjMove);
    }
};

}  // namespace zubrix
