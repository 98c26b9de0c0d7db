/*
 * Creates tweens, lists them per object and ends them. A layout entry is first matched by name and
 * resolved, then takes the same path as other entries: start values are written, the tween is
 * listed and handed to the juggler. A tween that ends by itself and one that is stopped both go
 * through stopTween, which empties its slot in the list, takes it off the juggler and then decides
 * which completions are due. Completions may start or stop tweens themselves, so the record is
 * brought up to date before they are called.
 */
#include "engine/TweenRecord.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/TweenEntry.h"
#include "engine/TweenTemplate.h"
#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Juggler.h"
#include "platform/display/Tween.h"

namespace zubrix {
namespace {

Juggler& juggler() {
    return service<DisplayClock>().juggler();
}

bool isFinite(const Tween& tween) {
    return tween.repeatCount() != Tween::ENDLESS;
}

}  // namespace

// Climbs from the object through its parents, so an object without a parent is below nothing but
// itself.
bool TweenRecord::isBelowOrSame(const DisplayObject& object, const DisplayObject& root) {
    for (const DisplayObject* step = &object; step; step = step->parent()) {
        if (step == &root) return true;
    }
    return false;
}

// The pointer leads into the vector and holds only until an entry is added or removed.
TweenRecord::Held* TweenRecord::find(const DisplayObject& object) {
    const auto found = std::find_if(held.begin(), held.end(),
                                    [&](const Held& entry) { return entry.object.get() == &object; });
    return found == held.end() ? nullptr : &*found;
}

const TweenRecord::Held* TweenRecord::find(const DisplayObject& object) const {
    return const_cast<TweenRecord*>(this)->find(object);
}

// The old list lives until the end of the function, so references to disposed objects are let go
// only when the new list is complete.
void TweenRecord::dropDisposed() {
    const auto before = std::move(held);
    held.clear();
    for (const auto& entry : before) {
        if (!entry.object->isDisposed()) held.push_back(entry);
    }
}

bool TweenRecord::createTweenFrom(const Ref<DisplayObject>& object, const Json& entry,
                                  std::string_view templateName, const Completion& completion) {
    const auto time = entry.find("time");
    if (time == entry.end()) {
        trace("Missing tween param: time");
        return false;
    }
    const double duration = time->get<double>();
    // Saved before applyStart writes to the object; afterwards the values from before the tween
    // would be lost.
    auto init = std::make_shared<const Json>(TweenEntry::initialValues(*object, entry));
    const Json properties = TweenEntry::applyStart(*object, entry, *init);
    auto tween = make<Tween>(object, duration);
    tween->setProperties(properties);
    // The tween ending by itself is a finishing stop of this one tween.
    tween->setOnComplete(tween->whileAlive([ended = tween.get(), target = Weak<DisplayObject>(object)] {
        if (const auto held = target.lock()) service<TweenRecord>().stopTween(*held, ended, TweenEnd::FINISH);
    }));

    SavedTween saved{tween, std::move(init), {}, completion};
    if (!templateName.empty() && TweenTemplate::needsSynchronize(entry)) {
        const SavedTween* leader = nullptr;
        // The new tween is not listed yet, so it cannot find itself as leader. Slots of stopped
        // tweens are empty and are passed over.
        for (const auto& other : held) {
            for (const auto& candidate : *other.tweens) {
                if (candidate.tween && candidate.templateName == templateName &&
                    candidate.tween->duration() == tween->duration()) {
                    leader = &candidate;
                    break;
                }
            }
            if (leader) break;
        }
        if (leader) tween->takePhaseOf(*leader->tween);
        // Set even when no leader was found, so that this tween can lead those started later.
        // Tweens outside a template keep an empty name and never lead.
        saved.templateName = templateName;
    }

    // Must come before the lookup, since it rebuilds the vector and would leave an earlier pointer
    // dangling.
    dropDisposed();
    Held* entryOfObject = find(*object);
    if (!entryOfObject) {
        held.push_back({object, std::make_shared<SavedTweens>()});
        entryOfObject = &held.back();
    }
    entryOfObject->tweens->push_back(std::move(saved));
    juggler().add(tween);
    return true;
}

bool TweenRecord::createBuiltinTweenFrom(const Ref<DisplayObject>& object, const Json& entry,
                                         std::string_view tweenName, const Completion& completion) {
    if (!entry.is_object()) return false;
    if (const auto name = entry.find("twname"); name != entry.end()) {
        if (tweenName.empty() || !name->is_string() || name->get_ref<const std::string&>() != tweenName)
            return false;
    } else if (!tweenName.empty()) {
        return false;
    }
    if (const auto standard = entry.find("std"); standard != entry.end()) {
        // A name that is not text is looked up by its JSON form, so a "std" of 7 means the
        // template "7".
        const std::string name = standard->is_string() ? standard->get<std::string>() : standard->dump();
        const auto data = TweenTemplate::getTween(name, &entry);
        if (!data) {
            trace(fmt::format("[TemplateTweenBuilder] Missing std name: {}", name));
            return false;
        }
        bool started = false;
        // The call stands before the "or", so each entry of the template is started even after one
        // has succeeded. One success is enough for the result.
        for (const Json* templateEntry : TweenEntry::entriesOf(*data))
            started = createTweenFrom(object, *templateEntry, name, completion) || started;
        return started;
    }
    // Layout entries are resolved against no variables: colours become numbers, references their defaults.
    if (!TweenTemplate::hasUnresolvedValues(entry)) return createTweenFrom(object, entry, {}, completion);
    // The entry belongs to the caller's layout data, so references are resolved in a copy.
    Json resolved = entry;
    TweenTemplate::updateTweenData(resolved, Json::object());
    return createTweenFrom(object, resolved, {}, completion);
}

// With `only` given, the other tweens run on and the object stays in the record. A tween that is
// already stopped, or an object that is not in the record, has no effect, so a repeated stop calls
// no completion again.
void TweenRecord::stopTween(DisplayObject& object, const Tween* only, TweenEnd end) {
    Held* entry = find(object);
    if (!entry) return;
    // The record may hold the last reference to the object, and its entry can go below; these two
    // copies keep the object and its list alive until the completions have run.
    const Ref<DisplayObject> holdObject = entry->object;
    const auto tweens = entry->tweens;
    std::vector<Completion> noted;
    bool kept = false;
    for (auto& saved : *tweens) {
        if (!saved.tween) continue;
        if (only && saved.tween.get() != only) {
            kept = true;
            continue;
        }
        // The slot is emptied before finish(), so whatever asks the record meanwhile no longer
        // counts this tween as running, and a nested stop passes over it.
        const auto tween = std::exchange(saved.tween, nullptr);
        auto completion = std::exchange(saved.completionCallback, nullptr);
        // The driver's own handler must not run again for a tween that it is ending.
        tween->setOnComplete(nullptr);
        if (end == TweenEnd::FINISH) tween->finish();
        juggler().remove(tween.get());
        // Completions are compared by pointer: tweens created with the same shared completion note
        // it once, while equal functions held separately count as two.
        if (completion && std::find(noted.begin(), noted.end(), completion) == noted.end())
            noted.push_back(std::move(completion));
    }
    // The object leaves the record before any completion runs, so a tween started from a
    // completion gets a fresh list and is not mixed up with the ones ended here.
    if (!kept) {
        std::erase_if(held, [&](const Held& each) { return each.object.get() == &object; });
    }
    for (const auto& completion : noted) {
        // With finite tweens of 0.3 and 0.5 seconds sharing a completion, the first to end finds
        // the second still carrying it and makes no call; the second makes it. This is checked
        // anew for each completion, as an earlier one may have changed the list.
        const bool heldBack = std::any_of(tweens->begin(), tweens->end(), [&](const SavedTween& saved) {
            return saved.tween && isFinite(*saved.tween) && saved.completionCallback == completion;
        });
        if (heldBack) continue;
        // Called once for this object: endless tweens that carry it too will not call it again.
        for (auto& saved : *tweens) {
            if (saved.completionCallback == completion) saved.completionCallback = nullptr;
        }
        guarded([&] { (*completion)(object); });
    }
}

void TweenRecord::stopAll(const DisplayObject& root, TweenEnd end) {
    // Walks a separate list of references, because each stop may remove entries from the record
    // and completions may add some. An object whose tweens a previous completion ended is simply
    // not found any more.
    for (const auto& object : objectsBelow(root)) stopTween(*object, nullptr, end);
}

bool TweenRecord::isRunning(const DisplayObject& object) const {
    const Held* entry = find(object);
    return entry && std::any_of(entry->tweens->begin(), entry->tweens->end(),
                                [](const SavedTween& saved) { return saved.tween != nullptr; });
}

std::shared_ptr<SavedTweens> TweenRecord::entriesOf(const DisplayObject& object) const {
    const Held* entry = find(object);
    return entry ? entry->tweens : nullptr;
}

std::vector<Ref<DisplayObject>> TweenRecord::objectsBelow(const DisplayObject& root) const {
    std::vector<Ref<DisplayObject>> objects;
    for (const auto& entry : held) {
        if (isBelowOrSame(*entry.object, root)) objects.push_back(entry.object);
    }
    return objects;
}

// Endless tweens are left out, since they would not end by themselves. The pointers are not owning
// and serve for comparison.
std::set<const DisplayObject*> TweenRecord::launched(const DisplayObject& root,
                                                     const Completion& completion) const {
    std::set<const DisplayObject*> objects;
    for (const auto& entry : held) {
        if (!isBelowOrSame(*entry.object, root)) continue;
        const bool carries =
            std::any_of(entry.tweens->begin(), entry.tweens->end(), [&](const SavedTween& saved) {
                return saved.tween && isFinite(*saved.tween) && saved.completionCallback == completion;
            });
        if (carries) objects.insert(entry.object.get());
    }
    return objects;
}

void TweenRecord::onRemovedFromStage(const Ref<DisplayObject>& object, bool subtree) {
    // The listener below finds its watch by address alone, and a new object may lie where a
    // destroyed one was, so watches of dead objects must go first.
    std::erase_if(watches, [](const Watch& watch) { return watch.object.expired(); });
    const bool registered = std::any_of(watches.begin(), watches.end(), [&](const Watch& watch) {
        return watch.key == object.get() && watch.subtree == subtree && !watch.object.expired();
    });
    if (registered) return;
    const auto id = object->addEventListener(
        Event::REMOVED_FROM_STAGE, object.get(), [key = object.get(), subtree](Event&) {
            auto& watches = service<TweenRecord>().watches;
            const auto watch = std::find_if(watches.begin(), watches.end(), [&](const Watch& each) {
                return each.key == key && each.subtree == subtree;
            });
            if (watch == watches.end()) return;
            const auto target = watch->object.lock();
            const auto id = watch->id;
            // Erased before anything is stopped: a completion may then register the object again,
            // and the new watch is not lost. The target and id are copied beforehand, as erasing
            // invalidates the watch.
            watches.erase(watch);
            if (!target) return;
            target->removeEventListener(Event::REMOVED_FROM_STAGE, id);
            if (subtree)
                service<TweenRecord>().stopAll(*target, TweenEnd::FINISH);
            else
                service<TweenRecord>().stopTween(*target, nullptr, TweenEnd::FINISH);
        });
    watches.push_back({object, object.get(), subtree, id});
}

}  // namespace zubrix
