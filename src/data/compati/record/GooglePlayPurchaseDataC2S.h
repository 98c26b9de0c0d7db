#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"
#include "data/compati/record/GooglePlayPurchaseData.h"
#include "platform/core/Object.h"

namespace zubrix {

// The store purchases that the client sends; always exactly one.
struct GooglePlayPurchaseDataC2S : RecordOf<CompatibleDataIO::ID_GooglePlayPurchaseDataC2S> {
    std::optional<std::vector<Ref<GooglePlayPurchaseData>>> datas;

    template <class Io> void fields(Io& io) { io("datas", datas); }
};

}  // namespace zubrix
