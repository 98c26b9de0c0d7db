#pragma once

#include <cstdint>
#include <string>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"
#include "data/compati/record/UserProfData.h"
#include "platform/core/Object.h"

namespace zubrix {

// The new account that the client sends.
struct FirstLoginInfo : RecordOf<CompatibleDataIO::ID_FirstLoginInfo> {
    Ref<UserProfData> prof;
    // The device's language code.
    std::string locale;

    template <class Io> void fields(Io& io) {
        io("prof", prof);
        io("locale", locale);
    }
};

}  // namespace zubrix
