/*
 * Turns the tween entries of layout elements into running tweens and undoes them again. start()
 * picks the objects, by path or by walking the tree, and createTweenFrom() resolves each entry
 * against its template, sets the start values and hands the tween to the display clock's juggler.
 * `held` keeps every tween with the values its object had before, which is what stop() restores
 * from. A listener on the root calls stop() when it leaves the stage. The static functions read
 * named entries and touch none of this state.
 */
#include "engine/TemplateTweenBuilder.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/TweenEntry.h"
#include "engine/TweenRecord.h"
#include "engine/TweenTemplate.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Juggler.h"
#include "platform/display/Tween.h"
#include "platform/layout/LayoutBuilder.h"
#include "platform/layout/LayoutParams.h"

namespace zubrix {
namespace {

constexpr const char* STD = "std";
constexpr const char* TWNAME = "twname";

// Returns a copy, and callers must keep it in a local while they use entriesOf(), whose pointers
// lead into it. Text is parsed and looked at again, so the text of an object holding "tweenData"
// is unwrapped too; malformed text throws.
Json tweenDataOf(const Json& data) {
    if (data.is_string()) return tweenDataOf(Json::parse(data.get_ref<const std::string&>()));
    if (data.is_object() && data.contains("tweenData")) return data["tweenData"];
    return data;
}

std::optional<std::string> nameOf(const Json& entry) {
    const auto name = entry.find(TWNAME);
    if (name == entry.end() || !name->is_string()) return std::nullopt;
    return name->get<std::string>();
}

// Lists a parent before its children, so tweens are created from the root downwards.
void collect(const Ref<DisplayObject>& object, const LayoutParams& params,
             std::vector<Ref<DisplayObject>>& into) {
    if (const Json* element = params.elementOf(*object); element && element->contains("tweenData"))
        into.push_back(object);
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(object.get())) {
        for (const auto& child : std::vector(container->children())) collect(child, params, into);
    }
}

std::vector<Ref<DisplayObject>> objectsAt(const DisplayObject& root, const std::vector<std::string>& paths) {
    std::vector<Ref<DisplayObject>> objects;
    for (const auto& path : paths) {
        if (auto object = LayoutBuilder::findPath(root, path)) objects.push_back(std::move(object));
    }
    return objects;
}

}  // namespace

// With both params and names the paths decide, whether or not their objects have tweens. In every
// other case the answer is each held object at or below the root, so names without params are
// ignored.
std::vector<Ref<DisplayObject>> TemplateTweenBuilder::objectsFor(const Ref<DisplayObject>& root,
                                                                 const LayoutParams* params,
                                                                 const Names& names) const {
    if (params && names) return objectsAt(*root, *names);
    std::vector<Ref<DisplayObject>> objects;
    for (const auto& entry : held) {
        if (TweenRecord::isBelowOrSame(*entry.object, *root)) objects.push_back(entry.object);
    }
    return objects;
}

void TemplateTweenBuilder::start(const Ref<DisplayObject>& root, const LayoutParams& params,
                                 const Names& names) {
    // This has to come before the new tweens are made, since stopping drops an object's whole
    // record. Nothing is restored here: the objects keep the values they have now.
    stopObjects(objectsFor(root, names ? &params : nullptr, names), false);
    std::vector<Ref<DisplayObject>> chosen;
    if (names)
        chosen = objectsAt(*root, *names);
    else
        collect(root, params, chosen);
    for (const auto& object : chosen) {
        const Json* element = params.elementOf(*object);
        // An object chosen by path may have no tween data; collect() has already checked its own.
        if (!element || !element->contains("tweenData")) continue;
        for (const Json* entry : TweenEntry::entriesOf((*element)["tweenData"]))
            createTweenFrom(object, *entry, {});
    }
    watchRemoval(root);
}

void TemplateTweenBuilder::stop(const Ref<DisplayObject>& root, const LayoutParams* params,
                                const Names& names) {
    stopObjects(objectsFor(root, params, names), true);
}

void TemplateTweenBuilder::stopObjects(const std::vector<Ref<DisplayObject>>& objects, bool restore) {
    auto& juggler = service<DisplayClock>().juggler();
    for (const auto& object : objects) {
        const auto found =
            std::find_if(held.begin(), held.end(), [&](const Held& entry) { return entry.object == object; });
        if (found == held.end()) continue;
        // The record leaves `held` before any object is touched, so the loop does not depend on
        // `held` staying unchanged while values are restored. An object without a record is
        // skipped, which makes a second stop harmless.
        const auto tweens = std::move(found->tweens);
        held.erase(found);
        for (const auto& saved : tweens) {
            if (restore) TweenEntry::restore(*object, *saved.init);
            juggler.remove(saved.tween.get());
        }
    }
}

// Makes one tween from one entry, or calls itself for each entry when the template is an array.
// `templateName` carries the template's name into those calls, because the inner entries no longer
// have the "std" that named it, and the search for a tween to synchronize with goes by that name.
void TemplateTweenBuilder::createTweenFrom(const Ref<DisplayObject>& object, const Json& given,
                                           const std::string& templateName) {
    if (!given.is_object() || given.contains(TWNAME)) return;
    std::optional<Json> resolved;
    std::string name = templateName;
    if (const auto standard = given.find(STD); standard != given.end()) {
        name = standard->is_string() ? standard->get<std::string>() : standard->dump();
        resolved = TweenTemplate::getTween(name, &given);
        if (!resolved) {
            trace(fmt::format("[TemplateTweenBuilder] Missing std name: {}", name));
            return;
        }
        if (resolved->is_array()) {
            for (const Json* entry : TweenEntry::entriesOf(*resolved)) createTweenFrom(object, *entry, name);
            return;
        }
    } else if (TweenTemplate::hasUnresolvedValues(given)) {
        // The layout's own entry stays as it is.
        resolved = given;
        TweenTemplate::updateTweenData(*resolved, Json::object());
    }
    // Refers to the resolved copy or to the layout's own entry without copying, so `resolved` must
    // live until the end of the method.
    const Json& entry = resolved ? *resolved : given;
    const auto time = entry.find("time");
    // Checked before applyStart(), so an entry without a time leaves the object untouched.
    if (time == entry.end()) {
        trace("[TemplateTweenBuilder] Missing tween param: time");
        return;
    }
    const double duration = time->get<double>();
    // The initial values must be read before applyStart() changes the object, or stop() would
    // restore the start values instead.
    auto init = std::make_shared<const Json>(TweenEntry::initialValues(*object, entry));
    const Json properties = TweenEntry::applyStart(*object, entry, *init);
    auto tween = make<Tween>(object, duration);
    tween->setProperties(properties);

    Saved saved{tween, std::move(init), {}};
    // Looks for a running tween of the same template and exactly the same duration, and takes over
    // its phase. If one object's 2-second tween is half way, a second object's 2-second tween
    // joins there, while a 3-second one starts on its own. The name is saved just for tweens that
    // synchronize, so no other can lead. The new tween is not yet in `held` and cannot find
    // itself.
    if (!name.empty() && TweenTemplate::needsSynchronize(entry)) {
        for (const auto& other : held) {
            const auto leader =
                std::find_if(other.tweens.begin(), other.tweens.end(), [&](const Saved& each) {
                    return each.templateName == name && !each.tween->isComplete() &&
                           each.tween->duration() == tween->duration();
                });
            if (leader == other.tweens.end()) continue;
            tween->takePhaseOf(*leader->tween);
            trace(fmt::format("Tween: {} synchronized", name));
            break;
        }
        saved.templateName = name;
    }
    auto found =
        std::find_if(held.begin(), held.end(), [&](const Held& entry) { return entry.object == object; });
    if (found == held.end()) found = held.insert(held.end(), Held{object, {}});
    found->tweens.push_back(std::move(saved));
    service<DisplayClock>().juggler().add(tween);
}

// Keeps one listener for each living root, however often start() is called. The listener holds the
// builder weakly and the root as a bare key, since the root owns the listener and a strong
// reference to itself would keep it alive for good.
void TemplateTweenBuilder::watchRemoval(const Ref<DisplayObject>& root) {
    std::erase_if(watched, [](const auto& watch) { return watch.first.expired(); });
    if (std::any_of(watched.begin(), watched.end(),
                    [&](const auto& watch) { return watch.first.lock() == root; }))
        return;
    const auto id = root->addEventListener(
        Event::REMOVED_FROM_STAGE, root.get(),
        [builder = Weak<TemplateTweenBuilder>(as<TemplateTweenBuilder>(refOf(static_cast<Object*>(this)))),
         key = root.get()](Event&) {
            const auto self = builder.lock();
            if (!self || self->isDisposed()) return;
            const auto watch = std::find_if(self->watched.begin(), self->watched.end(),
                                            [&](const auto& each) { return each.first.lock().get() == key; });
            if (watch == self->watched.end()) return;
            // A strong reference keeps the root alive through the rest of the handler. The watch
            // is erased before the stop, so a later start() on the same root registers a new one.
            const auto target = watch->first.lock();
            const auto id = watch->second;
            self->watched.erase(watch);
            target->removeEventListener(Event::REMOVED_FROM_STAGE, id);
            self->stop(target);
            trace(fmt::format("[TemplateTweenBuilder] onSpriteRemoved: {}", target->name()));
        });
    watched.emplace_back(root, id);
}

// Names already in the list keep their place and new ones follow. With the list "a" and entries
// named "b", "a", "b", `found` becomes "b", "a" and the result is "a", "b".
std::optional<std::vector<std::string>> TemplateTweenBuilder::getTweenNameList(
    const Json& data, std::optional<std::vector<std::string>> list) {
    if (data.is_null()) return std::nullopt;
    std::vector<std::string> found;
    const Json tweens = tweenDataOf(data);
    for (const Json* entry : TweenEntry::entriesOf(tweens)) {
        const auto name = nameOf(*entry);
        if (!name || std::find(found.begin(), found.end(), *name) != found.end()) continue;
        found.push_back(*name);
    }
    if (found.empty()) return list;
    if (!list) list.emplace();
    for (auto& name : found) {
        if (std::find(list->begin(), list->end(), name) == list->end()) list->push_back(std::move(name));
    }
    return list;
}

// An entry without a text name yields an empty optional, which equals no name, not even an empty
// one.
bool TemplateTweenBuilder::hasNamedTween(const Json& data, std::string_view name) {
    const Json tweens = tweenDataOf(data);
    const auto entries = TweenEntry::entriesOf(tweens);
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Json* entry) { return nameOf(*entry) == name; });
}

std::optional<Json> TemplateTweenBuilder::getNamedTween(const Json& data, std::string_view name) {
    const Json tweens = tweenDataOf(data);
    Json copies = Json::array();
    for (const Json* entry : TweenEntry::entriesOf(tweens)) {
        if (nameOf(*entry) != name) continue;
        Json copy = *entry;
        // createTweenFrom() passes over entries that have a "twname", so the copy must lose it to
        // be usable as a plain entry.
        copy.erase(TWNAME);
        copies.push_back(std::move(copy));
    }
    if (copies.empty()) return std::nullopt;
    if (copies.size() == 1) return copies[0];
    return copies;
}

}  // namespace zubrix
