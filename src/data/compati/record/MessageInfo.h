#pragma once

#include <cstdint>
#include <string>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// An administrator message.
struct MessageInfo : RecordOf<CompatibleDataIO::ID_MessageInfo> {
    // Its AdminMessageDef; 0 stands for 1.
    std::int32_t messageId = 0;
    std::string message;

    template <class Io> void fields(Io& io) {
        io("messageId", messageId);
        io("message", message);
    }
};

}  // namespace zubrix
