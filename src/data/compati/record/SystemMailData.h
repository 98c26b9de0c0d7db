#pragma once

#include <cstdint>
#include <string>

#include "data/compati/record/ItemParam.h"
#include "platform/core/Object.h"

namespace zubrix {

// A mail that the client shows as a dialog. It has no type identifier, so it never travels on the wire.
struct SystemMailData {
    static constexpr std::int8_t TYPE_PRESENT = 0;
    static constexpr std::int8_t TYPE_DIALOG_MESSAGE = 10;
    static constexpr std::int8_t TYPE_DIALOG_WITH_PRESENT = 11;
    static constexpr std::int8_t TYPE_DIALOG_SYSTEMINFO = 12;

    std::int8_t type = TYPE_PRESENT;
    Ref<ItemParam> item;
    std::string title;
    std::string url;
    std::int32_t uniqueKey = 0;
    std::string message;
    std::int32_t receivedSecs = 0;
};

}  // namespace zubrix
