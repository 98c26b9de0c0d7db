#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Object.h"

namespace zubrix {

// Names one listener of a Signal. The default value names none.
enum class ListenerId : std::uint64_t {};

// A list of listeners, each bound to an owner and silent once that owner is disposed or gone.
//
// emit() calls those that were connected when it began and still are at their turn. A listener may
// connect, disconnect, dispose its owner or destroy the signal itself.
template <class... Args> class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { clear(); }

    ListenerId connect(const Object* owner, Listener listener) {
        removeWhere([](const Slot& slot) { return !slot.liveOwner(); });
        const ListenerId id{++lastId};
        slots.emplace_back(new Slot{id, owner->shared_from_this(), std::move(listener)});
        return id;
    }

    void disconnect(ListenerId id) {
        removeWhere([id](const Slot& slot) { return slot.id == id; });
    }

    void disconnect(const Object* owner) {
        removeWhere([owner](const Slot& slot) { return slot.owner.lock().get() == owner; });
    }

    void clear() {
        removeWhere([](const Slot&) { return true; });
    }

    bool empty() const { return slots.empty(); }

    void emit(Args... args) const {
        const auto snapshot = slots;
        for (const auto& slot : snapshot) {
            if (const auto owner = slot->liveOwner()) slot->listener(args...);
        }
    }

private:
    struct Slot {
        ListenerId id;
        Weak<const Object> owner;
        Listener listener;

        Ref<const Object> liveOwner() const {
            auto held = owner.lock();
            return held && !held->isDisposed() ? held : nullptr;
        }
    };

    template <class Predicate> void removeWhere(Predicate matches) {
        // A closure's destructor may come back to this signal, so none dies before the list is whole.
        const auto before = std::exchange(slots, {});
        for (const auto& slot : before) {
            if (matches(*slot))
                slot->owner.reset();
            else
                slots.push_back(slot);
        }
    }

    std::vector<Ref<Slot>> slots;
    std::uint64_t lastId = 0;
};

}  // namespace zubrix
