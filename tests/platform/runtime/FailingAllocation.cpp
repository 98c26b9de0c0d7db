#include "platform/runtime/FailingAllocation.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace zubrix {
namespace {

thread_local std::size_t failFrom = std::numeric_limits<std::size_t>::max();

}  // namespace

void failNextAllocationFrom(std::size_t bytes) {
    failFrom = bytes;
}

#ifdef __SANITIZE_ADDRESS__
bool canFailAllocations() {
    return false;
}

}  // namespace zubrix
#else
bool canFailAllocations() {
    return true;
}

}  // namespace zubrix

void* operator new(std::size_t size) {
    if (size >= zubrix::failFrom) {
        zubrix::failFrom = std::numeric_limits<std::size_t>::max();
        throw std::bad_alloc();
    }
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
#endif
