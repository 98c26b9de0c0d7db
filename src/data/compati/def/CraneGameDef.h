/*
 * Gathers the settings of one game, mixing plain numbers and switches with identifiers, an
 * optional slope record and an optional byte table. fields() visits them in wire order, and each
 * member's type decides how many bytes it takes.
 */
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
    // One signed byte on the wire, so the range is -128 to 127.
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
        io("craneGameType", craneGameType);
        io("posDefID", posDefID);
        io("stageID", stageID);
        io("bgSpineID", bgSpineID);
        io("prizeShapeType", prizeShapeType);
        io("useCranePress", useCranePress);
        // Held as a double but sent as a four-byte single, so a value such as 0.1 comes back
        // slightly changed. Dropping the wrapper would write eight bytes and shift every later
        // field.
        io("craneSideSp", f32(craneSideSp));
        // A null reference is written as the null identifier alone; otherwise the record's
        // identifier and body follow.
        io("slopeDef", slopeDef);
        io("prizeNum", prizeNum);
        // Written as a complete value: a table of two pairs takes ten bytes, namely identifier,
        // 32-bit length and four data bytes.
        io("rouletteWinNumTable", rouletteWinNumTable);
        io("resetPrizeGetWinMark", resetPrizeGetWinMark);
        io("useItemNumByCredit", useItemNumByCredit);
        io("pushStressSp", pushStressSp);
        io("pushStressTime", pushStressTime);
        io("noFreeTicket", noFreeTicket);
        io("countdown", countdown);
        io("icon", icon);
        io("tutorialCraneGameDefId", tutorialCraneGameDefId);
        io("isAssistPriceZero", isAssistPriceZero);
    }
};

}  // namespace zubrix
