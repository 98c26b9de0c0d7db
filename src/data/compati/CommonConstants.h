#pragma once

#include <cstdint>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// The platform codes, sent with every servlet request that names the platform. As a record its body is
// empty.
struct CommonConstants : RecordOf<CompatibleDataIO::ID_CommonConstants> {
    static constexpr std::int32_t PLATFORM_UNKNOWN = -1;
    static constexpr std::int32_t PLATFORM_IOS = 0;
    // The store edition, with store billing.
    static constexpr std::int32_t PLATFORM_ANDROID = 1;
    static constexpr std::int32_t PLATFORM_WINDOWS = 2;
    static constexpr std::int32_t PLATFORM_OTHER = 3;
    // The edition outside the store, with the web charge page.
    static constexpr std::int32_t PLATFORM_ANDROID_QM = 4;

    template <class Io> void fields(Io&) {}
};

}  // namespace zubrix
