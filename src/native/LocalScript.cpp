/*
 * Fetches the LocalScript through service, so its users share one state.
 */
#include "native/LocalScript.h"

#include "platform/core/Services.h"

namespace zubrix {

LocalScript& LocalScript::get() {
    return service<LocalScript>();
}

}  // namespace zubrix
