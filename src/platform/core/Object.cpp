#include "platform/core/Object.h"

namespace zubrix {

void Object::dispose() {
    if (std::exchange(disposed, true)) return;
    const auto held = weak_from_this().lock();
    onDispose();
}

}  // namespace zubrix
