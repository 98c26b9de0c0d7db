#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Signal.h"
#include "platform/display/Event.h"

namespace zubrix {

// Listeners by event type, each bound to an owner as with Signal.
//
// A dispatch calls the listeners that were there when it reached this dispatcher. A bubbling event then goes
// on to the dispatchers that were its target's ancestors when the dispatch began. Any listener may add or
// remove listeners, remove objects from the tree or dispose them, the target included.
class EventDispatcher : public Object {
public:
    using Listener = std::function<void(Event&)>;

    ListenerId addEventListener(std::string_view type, const Object* owner, Listener listener);
    void removeEventListener(std::string_view type, ListenerId id);
    // Every listener of that type, or of every type when the type is empty.
    void removeEventListeners(std::string_view type = {});
    bool hasEventListener(std::string_view type) const;

    void dispatchEvent(Event& event);
    void dispatchEventWith(std::string_view type, bool bubbles = false);

protected:
    // The next dispatcher on a bubbling event's way.
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    // The first listener of this type has been added. Called once a type: removing listeners leaves the type
    // known.
    virtual void onListenerTypeAdded(std::string_view /*type*/) {}
    void onDispose() override;

private:
    void invoke(Event& event);

    std::map<std::string, std::unique_ptr<Signal<Event&>>, std::less<>> listeners;
};

}  // namespace zubrix
