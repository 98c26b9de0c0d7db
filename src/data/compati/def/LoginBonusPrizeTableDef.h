#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"
#include "data/compati/record/ItemParam.h"
#include "platform/core/Object.h"

namespace zubrix {

// The prizes of a login bonus, in order.
struct LoginBonusPrizeTableDef : RecordOf<CompatibleDataIO::ID_LoginBonusPrizeTableDef> {
    std::optional<std::vector<Ref<ItemParam>>> prizes;

    template <class Io> void fields(Io& io) { io("prizes", prizes); }
};

}  // namespace zubrix
