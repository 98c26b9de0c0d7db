/*
 * Fetches the shared route table through the platform's service lookup.
 */
#include "ui/SceneRoutes.h"

#include "platform/core/Services.h"

namespace zubrix {

SceneRoutes& SceneRoutes::get() {
    return service<SceneRoutes>();
}

}  // namespace zubrix
