/*
 * Bumps and reads one counter held as a service; being unsigned it wraps to zero, so compare
 * generations only for inequality.
 */
#include "platform/display/Redraw.h"

#include "platform/core/Services.h"

namespace zubrix {
namespace {

struct Requests {
    unsigned count = 0;
};

}  // namespace

void Redraw::request() {
    ++service<Requests>().count;
}

unsigned Redraw::generation() {
    return service<Requests>().count;
}

}  // namespace zubrix
