#include "platform/core/Services.h"

#include <vector>

namespace zubrix {
namespace {

std::vector<Callback>& destroyers() {
    static std::vector<Callback> list;
    return list;
}

}  // namespace

void detail::onResetServices(Callback destroy) {
    destroyers().push_back(std::move(destroy));
}

void resetServices() {
    // A dying service may touch, and so revive, one that is already gone; that one is then the youngest.
    while (!destroyers().empty()) {
        const Callback destroy = std::move(destroyers().back());
        destroyers().pop_back();
        destroy();
    }
}

}  // namespace zubrix
