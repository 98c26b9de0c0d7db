/*
 * Looks up a body's info with the pointer form of any_cast, which yields null instead of throwing
 * when the body holds none.
 */
#include "phys/BodyInfo.h"

#include <any>

#include "platform/physics/Body.h"

namespace zubrix {

const BodyInfo* infoOf(const physics::Body& body) {
    return std::any_cast<BodyInfo>(&body.userData());
}

}  // namespace zubrix
