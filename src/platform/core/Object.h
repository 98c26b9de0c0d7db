#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace zubrix {

template <class T> using Ref = std::shared_ptr<T>;
template <class T> using Weak = std::weak_ptr<T>;

// The base of everything that can own a deferred callback: display objects, dialogs, controllers.
//
// An object is made by make<T>() and is alive until dispose() or until its last Ref goes, whichever
// comes first. Letting go of the last Ref does not call dispose(), so destructors alone must free
// resources; dispose() is for ending an object's work while others may still hold it.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Objects of any kind that exist now, disposed or not: what a leak that grows with use shows in.
    static std::size_t liveCount();

    // May be called twice, and from inside the object's own handlers.
    void dispose();
    bool isDisposed() const { return disposed; }

    // Binds a callback to this object. The result does nothing once the object is disposed or gone, and
    // keeps it alive for the length of a call, so the callback may capture `this`.
    template <class Callback> auto whileAlive(Callback callback) const {
        return [owner = Weak<const Object>(shared_from_this()),
                callback = std::move(callback)]<class... Args>(Args&&... args) mutable -> void {
            const auto held = owner.lock();
            if (held && !held->isDisposed()) callback(std::forward<Args>(args)...);
        };
    }

protected:
    // The second phase of construction: virtual calls, whileAlive() and refOf() work from here on.
    // An override calls its base's first.
    virtual void init() {}

    // Runs once; isDisposed() is already true. An override calls its base's last.
    virtual void onDispose() {}

private:
    template <class T, class... Args> friend Ref<T> make(Args&&... args);

    bool disposed = false;
};

template <class T, class... Args> Ref<T> make(Args&&... args) {
    static_assert(std::is_base_of_v<Object, T>);
    // Not make_shared: one instantiation of its allocator machinery per class is slow to compile, and
    // a dead callback's weak pointer would pin the whole object's memory.
    auto* object = new T(std::forward<Args>(args)...);
    const Ref<Object> owner(static_cast<Object*>(object));
    owner->init();
    return Ref<T>(owner, object);
}

// A further reference to an object that make() made: refOf(this). Null stays null.
template <class T> Ref<T> refOf(T* object) {
    return object ? Ref<T>(object->shared_from_this(), object) : nullptr;
}

// The same object as a T, or null when it is something else.
template <class T, class U> Ref<T> as(const Ref<U>& object) {
    return std::dynamic_pointer_cast<T>(object);
}

}  // namespace zubrix
