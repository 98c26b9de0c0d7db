#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Float32.h"
#include "data/compati/Record.h"
#include "data/compati/def/SlopeImageDef.h"
#include "platform/core/Bytes.h"
#include "platform/core/Object.h"

namespace zubrix {

// One crane game.
struct CraneGameDef : RecordOf<CompatibleDataIO::ID_CraneGameDef> {
    std::int32_t craneGameType = 0;
    std::int32_t posDefID = 0;
    std::int32_t stageID = 0;
    std::int32_t bgSpineID = 0;
    std::int32_t prizeShapeType = 0;
    bool useCranePress = false;
    double craneSideSp = 0;
    Ref<SlopeImageDef> slopeDef;
    std::int8_t prizeNum = 0;
    // Pairs of unsigned bytes: win number, highest play count it holds for.
    std::optional<Bytes> rouletteWinNumTable;
    bool resetPrizeGetWinMark = false;
    std::int32_t useItemNumByCredit = 0;
    std::int32_t pushStressSp = 0;
    std::int32_t pushStressTime = 0;
    bool noFreeTicket = false;
    std::int32_t countdown = 0;
    std::string icon;
    std::int32_t tutorialCraneGameDefId = 0;
    bool isAssistPriceZero = false;

    template <class Io> void fields(Io& io) {
        io(craneGameType, posDefID, stageID, bgSpineID, prizeShapeType, useCranePress, f32(craneSideSp),
           slopeDef, prizeNum, rouletteWinNumTable, resetPrizeGetWinMark, useItemNumByCredit, pushStressSp,
           pushStressTime, noFreeTicket, countdown, icon, tutorialCraneGameDefId, isAssistPriceZero);
    }
};

}  // namespace zubrix
