#pragma once

#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "engine/SavedTween.h"
#include "platform/core/Signal.h"

namespace zubrix {

class DisplayObject;

// The tween driver's bookkeeping, behind TweenAnimator: the tweens it started on each object, on the
// display clock's juggler, so that it can end them and call each completion once.
//
// An object is in the record from its first tween until none of its tweens runs; the record holds it alive
// meanwhile. Stopped tweens stay listed while another tween of the object runs.
class TweenRecord {
public:
    using Completion = std::shared_ptr<const TweenCompletion>;

    // Creates one tween from an entry; false, with a trace, for an entry without "time". A template name
    // lets an endless reversing tween take up the phase of a running one of the same template and duration.
    bool createTweenFrom(const Ref<DisplayObject>& object, const Json& entry, std::string_view templateName,
                         const Completion& completion);
    // A layout entry: one with "twname" runs only when asked for by that name, one without only when no name
    // is asked; "std" names a template that takes the entry's place, with the entry as its variables.
    bool createBuiltinTweenFrom(const Ref<DisplayObject>& object, const Json& entry,
                                std::string_view tweenName, const Completion& completion);

    // Ends the object's tweens, or only `only`, and calls their completions once each with the object. A
    // completion that a finite tween of the object still carries waits for that tween.
    void stopTween(DisplayObject& object, const Tween* only, TweenEnd end);
    // Stops every object of the record that is `root` or lies below it, as found now.
    void stopAll(const DisplayObject& root, TweenEnd end);

    bool isRunning(const DisplayObject& object) const;
    // The object's list while it is in the record.
    std::shared_ptr<SavedTweens> entriesOf(const DisplayObject& object) const;
    // The objects of the record that are `root` or lie below it.
    std::vector<Ref<DisplayObject>> objectsBelow(const DisplayObject& root) const;
    // The objects below `root` with a running finite tween that carries the completion.
    std::set<const DisplayObject*> launched(const DisplayObject& root, const Completion& completion) const;

    // Leaving the stage finishes the object's own tweens (`subtree` false) or those of it and all below it.
    // Registering a handler twice has no further effect; each runs once.
    void onRemovedFromStage(const Ref<DisplayObject>& object, bool subtree);

    static bool isBelowOrSame(const DisplayObject& object, const DisplayObject& root);

private:
    struct Held {
        Ref<DisplayObject> object;
        std::shared_ptr<SavedTweens> tweens;
    };
    struct Watch {
        Weak<DisplayObject> object;
        const DisplayObject* key = nullptr;
        bool subtree = false;
        ListenerId id{};
    };

    Held* find(const DisplayObject& object);
    const Held* find(const DisplayObject& object) const;
    // Objects disposed meanwhile can run no tween: they leave without calling anything.
    void dropDisposed();

    std::vector<Held> held;
    std::vector<Watch> watches;
};

}  // namespace zubrix
