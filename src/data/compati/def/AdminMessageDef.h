#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// The form of one kind of administrator message.
struct AdminMessageDef : RecordOf<CompatibleDataIO::ID_AdminMessageDef> {
    static constexpr std::int32_t TYPE_SIMPLE = 1;
    static constexpr std::int32_t TYPE_WITH_WEB_VIEW = 2;

    std::int32_t id = 0;
    // TYPE_SIMPLE or TYPE_WITH_WEB_VIEW; any other is not shown.
    std::int8_t type = 0;
    std::optional<std::vector<std::string>> btnKeys;
    std::optional<std::vector<std::string>> options;

    template <class Io> void fields(Io& io) {
        io("id", id);
        io("type", type);
        io("btnKeys", btnKeys);
        io("options", options);
    }
};

}  // namespace zubrix
