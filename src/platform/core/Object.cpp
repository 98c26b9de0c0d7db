#include "platform/core/Object.h"

#include <atomic>

namespace zubrix {
namespace {

// Objects are made on the frame loop's thread, but some die with a transfer's last reference elsewhere.
std::atomic<std::size_t> live{0};

}  // namespace

Object::Object() {
    live.fetch_add(1, std::memory_order_relaxed);
}

Object::~Object() {
    live.fetch_sub(1, std::memory_order_relaxed);
}

std::size_t Object::liveCount() {
    return live.load(std::memory_order_relaxed);
}

void Object::dispose() {
    if (std::exchange(disposed, true)) return;
    const auto held = weak_from_this().lock();
    onDispose();
}

}  // namespace zubrix
