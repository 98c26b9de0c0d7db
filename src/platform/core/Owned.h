#pragma once

#include <utility>

#include "platform/core/Object.h"

namespace zubrix {

// Pictures and fonts are shared: caches hand the same one to every screen that asks. Their classes keep
// dispose() out of reach of a plain Ref, so that a screen that borrows one cannot free it from under the
// screen after it; a borrower lets go by dropping its Ref, and the last one to go frees it.
//
// The code that made such an object, and knows that nobody else holds it, keeps it in an Owned, whose
// dispose() frees it at once. Anyone still drawing it then draws nothing, and that is reported.
template <class T> class Owned {
public:
    Owned() = default;
    explicit Owned(Ref<T> object) : object_(std::move(object)) {}

    const Ref<T>& get() const { return object_; }
    T* operator->() const { return object_.get(); }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    // Frees the object now, and lets go of it.
    void dispose() {
        if (const auto object = std::exchange(object_, nullptr)) disposeAsOwner(*object);
    }
    // Lets go without freeing, as a borrower would.
    void reset() { object_.reset(); }

private:
    Ref<T> object_;
};

// For the one place that owns an object without an Owned, as a texture owns its GPU texture.
inline void disposeAsOwner(Object& object) {
    object.dispose();
}

}  // namespace zubrix
