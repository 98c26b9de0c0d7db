#pragma once

#include <cstddef>

namespace zubrix {

// Makes the next allocation of at least `bytes` on this thread throw std::bad_alloc, as a full memory would.
// Other threads allocate as usual. The test program's operator new reads it; under the address sanitizer,
// whose allocator pairs each new with its own delete, the program keeps the sanitizer's, and this can fail
// nothing: a test asks first.
bool canFailAllocations();
void failNextAllocationFrom(std::size_t bytes);

}  // namespace zubrix
