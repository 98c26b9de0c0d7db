/*
 * Gives the prize list its hooks through the service lookup.
 */
#include "scene/prizelist/PrizeListHooks.h"

#include "platform/core/Services.h"

namespace zubrix {

PrizeListHooks& PrizeListHooks::get() {
    return service<PrizeListHooks>();
}

}  // namespace zubrix
