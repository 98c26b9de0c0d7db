#include "platform/display/EventDispatcher.h"

#include <vector>

namespace zubrix {

ListenerId EventDispatcher::addEventListener(std::string_view type, const Object* owner, Listener listener) {
    auto found = listeners.find(type);
    if (found == listeners.end()) {
        found = listeners.emplace(type, std::make_unique<Signal<Event&>>()).first;
        onListenerTypeAdded(type);
    }
    return found->second->connect(owner, [listener = std::move(listener)](Event& event) {
        if (!event.isImmediatePropagationStopped()) listener(event);
    });
}

void EventDispatcher::removeEventListener(std::string_view type, ListenerId id) {
    const auto found = listeners.find(type);
    if (found != listeners.end()) found->second->disconnect(id);
}

void EventDispatcher::removeEventListeners(std::string_view type) {
    // Cleared, not erased: a dispatch in progress may still be running inside one of these signals.
    for (auto& [name, signal] : listeners) {
        if (type.empty() || name == type) signal->clear();
    }
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    // Asked of every object on the stage in every frame, and most have no listener at all.
    if (listeners.empty()) return false;
    const auto found = listeners.find(type);
    return found != listeners.end() && !found->second->empty();
}

void EventDispatcher::dispatchEvent(Event& event) {
    std::vector<Ref<EventDispatcher>> chain{refOf(this)};
    if (event.bubbles()) {
        for (auto* parent = bubbleParent(); parent; parent = parent->bubbleParent())
            chain.push_back(refOf(parent));
    }
    // An event may be dispatched again, as a broadcast does: each dispatch starts unstopped.
    event.stopsPropagation = event.stopsImmediately = false;
    auto* const previousTarget = std::exchange(event.target_, this);
    for (const auto& dispatcher : chain) {
        dispatcher->invoke(event);
        if (event.isPropagationStopped()) break;
    }
    event.currentTarget_ = nullptr;
    event.target_ = previousTarget;
}

void EventDispatcher::dispatchEventWith(std::string_view type, bool bubbles) {
    Event event(type, bubbles);
    dispatchEvent(event);
}

void EventDispatcher::invoke(Event& event) {
    const auto found = listeners.find(event.type());
    if (found == listeners.end() || found->second->empty()) return;
    event.currentTarget_ = this;
    // The signal may be cleared, but never destroyed, by its own listeners.
    found->second->emit(event);
}

void EventDispatcher::onDispose() {
    removeEventListeners();
    Object::onDispose();
}

}  // namespace zubrix
