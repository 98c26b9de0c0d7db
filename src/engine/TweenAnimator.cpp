/*
 * Starts, stops and queries tweens on display objects, keeping no state of its own: every running
 * tween lives in the TweenRecord service. Starts differ in where the tween data comes from: a
 * named template, JSON handed in, the layout's elements, or the objects' own user data. Each one
 * hands the entries of that data one by one to the record, which makes the tweens. Where one
 * completion serves several objects, it is wrapped first and armed only after the tweens exist.
 * The template and JSON starts return what the record holds for their objects, and
 * recoverInitial() later takes that result to put saved values back.
 */
#include "engine/TweenAnimator.h"

#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/TemplateTweenBuilder.h"
#include "engine/TweenEntry.h"
#include "engine/TweenRecord.h"
#include "engine/TweenTemplate.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/layout/LayoutBuilder.h"
#include "platform/layout/LayoutParams.h"

namespace zubrix {
namespace {

using Completion = TweenRecord::Completion;

TweenRecord& record() {
    return service<TweenRecord>();
}

// An empty function becomes a null pointer, so no completion is attached at all rather than one
// that cannot be called.
Completion shared(TweenCompletion completion) {
    return completion ? std::make_shared<const TweenCompletion>(std::move(completion)) : nullptr;
}

// One completion for several objects: it waits for every object that a start gave a finite tween carrying
// it, and answers with the last of them.
class Proxy {
public:
    explicit Proxy(TweenCompletion completion) : state(std::make_shared<State>()) {
        state->completion = std::move(completion);
        // The lambda owns the state, so it goes on working after the Proxy, a local of the
        // starting function, is gone. The state does not point back at the wrapper, which would
        // keep both alive for ever.
        wrapper = std::make_shared<const TweenCompletion>([state = state](DisplayObject& object) {
            // An object counts once: a second call for it, or a call before launched() has filled
            // the set, finds nothing to erase and is ignored. With A, B and C waiting, A and B
            // only shrink the set, and C empties it and is passed to the completion.
            if (state->waiting.erase(&object) == 0) return;
            if (state->waiting.empty()) call(state->completion, object);
        });
    }

    const Completion& completion() const { return wrapper; }
    // Must follow the creation of the tweens, because the record is asked which objects below the
    // root now carry the wrapper. If there are none, the completion is not called.
    void launched(const DisplayObject& root) { state->waiting = record().launched(root, wrapper); }

private:
    struct State {
        TweenCompletion completion;
        // Addresses serve as identities only and are not dereferenced here.
        std::set<const DisplayObject*> waiting;
    };

    std::shared_ptr<State> state;
    Completion wrapper;
};

// Keeps the order of the paths and leaves out those not found, so the result can be shorter than
// the list. A path given twice yields its object twice.
std::vector<Ref<DisplayObject>> objectsAt(const DisplayObject& base, const std::vector<std::string>& paths,
                                          bool traceMissing) {
    std::vector<Ref<DisplayObject>> objects;
    for (const auto& path : paths) {
        if (auto object = LayoutBuilder::findPath(base, path)) {
            objects.push_back(std::move(object));
        } else if (traceMissing) {
            trace(fmt::format("[TweenAnimator] sprite: {} not found", path));
        }
    }
    return objects;
}

// Parents come before their children. The pointers lead into the JSON of the params, which must
// stay unchanged while the list is in use.
void collectLayoutObjects(const Ref<DisplayObject>& object, const LayoutParams& params,
                          std::vector<std::pair<Ref<DisplayObject>, const Json*>>& into) {
    if (const Json* element = params.elementOf(*object); element && element->contains("tweenData"))
        into.emplace_back(object, &(*element)["tweenData"]);
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(object.get())) {
        for (const auto& child : std::vector(container->children()))
            collectLayoutObjects(child, params, into);
    }
}

// The objects of a layout start with their elements' tween data.
std::vector<std::pair<Ref<DisplayObject>, const Json*>> layoutObjects(const Ref<DisplayObject>& base,
                                                                      const LayoutParams& params,
                                                                      const TweenAnimator::Paths& paths) {
    std::vector<std::pair<Ref<DisplayObject>, const Json*>> chosen;
    // An empty list counts as no list here: both take the whole tree below the base.
    if (paths && !paths->empty()) {
        for (const auto& object : objectsAt(*base, *paths, false)) {
            const Json* element = params.elementOf(*object);
            if (element && element->contains("tweenData"))
                chosen.emplace_back(object, &(*element)["tweenData"]);
        }
    } else {
        collectLayoutObjects(base, params, chosen);
    }
    return chosen;
}

// An object for which the record has no entries gets no key in the result.
void addToResult(TweenStartResult& result, const Ref<DisplayObject>& object) {
    if (auto tweens = record().entriesOf(*object)) result[object] = std::move(tweens);
}

bool startOwnEntries(const Ref<DisplayObject>& object, std::string_view tweenName, bool once,
                     const Completion& completion) {
    bool started = false;
    if (object->hasUserData()) {
        const Json& userData = object->userData();
        if (const auto data = userData.find("tweenData"); data != userData.end()) {
            // The creating call stands left of the "or" on purpose: the other way round, the first
            // success would short-circuit and the remaining entries would not be started. The same
            // holds for the children below.
            for (const Json* entry : TweenEntry::entriesOf(*data))
                started = record().createBuiltinTweenFrom(object, *entry, tweenName, completion) || started;
        }
    }
    if (once) return started;
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(object.get())) {
        // Iterates over a copy of the child list, so that the loop stays valid should starting a
        // tween change the container.
        for (const auto& child : std::vector(container->children()))
            started = startOwnEntries(child, tweenName, false, completion) || started;
    }
    return started;
}

// Returns whether any tween was started. On false the completion has not been called, and a caller
// that depends on it has to act itself, as playOwn() does.
bool startItselfFrom(const Ref<DisplayObject>& object, std::string_view tweenName, bool once,
                     TweenCompletion completion, bool finishFirst) {
    if (!object) return false;
    if (finishFirst) {
        // The finish reaches as far as the start will: the object alone with `once`, otherwise
        // everything that stopAll() covers from it.
        if (once)
            record().stopTween(*object, nullptr, TweenEnd::FINISH);
        else
            record().stopAll(*object, TweenEnd::FINISH);
    }
    record().onRemovedFromStage(object, true);
    std::optional<Proxy> proxy;
    if (completion) proxy.emplace(std::move(completion));
    const bool started = startOwnEntries(object, tweenName, once, proxy ? proxy->completion() : nullptr);
    if (proxy) proxy->launched(*object);
    return started;
}

}  // namespace

// An unknown template gives nullopt and drops the completion uncalled. Unlike start(), this does
// not finish the target's running tweens first; shake() does so itself before calling.
std::optional<TweenStartResult> TweenAnimator::startTween(const Ref<DisplayObject>& target,
                                                          std::string_view templateName,
                                                          const Json* variables, TweenCompletion completion) {
    const auto data = TweenTemplate::getTween(templateName, variables);
    if (!data) {
        trace(fmt::format("[TweenAnimator] {} not found", templateName));
        return std::nullopt;
    }
    record().onRemovedFromStage(target, false);
    // The qualified name is needed because the local variable hides the function of the same name,
    // even within its own initializer.
    const auto shared = zubrix::shared(std::move(completion));
    for (const Json* entry : TweenEntry::entriesOf(*data))
        record().createTweenFrom(target, *entry, templateName, shared);
    TweenStartResult result;
    addToResult(result, target);
    return result;
}

// The template is looked up before anything is touched, so an unknown name leaves running tweens
// as they are. Without paths no object is chosen and the result is an empty map, not nullopt.
std::optional<TweenStartResult> TweenAnimator::start(const Ref<DisplayObject>& base, const Paths& paths,
                                                     std::string_view templateName, const Json* variables,
                                                     TweenCompletion completion) {
    const auto data = TweenTemplate::getTween(templateName, variables);
    if (!data) {
        trace(fmt::format("[TweenAnimator] {} not found", templateName));
        return std::nullopt;
    }
    const auto objects = paths ? objectsAt(*base, *paths, true) : std::vector<Ref<DisplayObject>>();
    record().onRemovedFromStage(base, true);
    // All objects are finished before the first new tween is made, since a stop in the creating
    // loop would also end new tweens of an object listed twice.
    for (const auto& object : objects) record().stopTween(*object, nullptr, TweenEnd::FINISH);
    std::optional<Proxy> proxy;
    Completion shared;
    // The number of paths decides, not the number of objects found. With two paths of which one is
    // missing, the proxy simply waits for the one object that was launched.
    if (paths && paths->size() > 1 && completion) {
        proxy.emplace(std::move(completion));
        shared = proxy->completion();
    } else {
        shared = zubrix::shared(std::move(completion));
    }
    TweenStartResult result;
    for (const auto& object : objects) {
        for (const Json* entry : TweenEntry::entriesOf(*data))
            record().createTweenFrom(object, *entry, templateName, shared);
        addToResult(result, object);
    }
    if (proxy) proxy->launched(*base);
    return result;
}

TweenStartResult TweenAnimator::startPrimevally(const Ref<DisplayObject>& base,
                                                const Ref<DisplayObject>& target, const Json& data,
                                                TweenCompletion completion) {
    // Text is parsed before the running tween is stopped, so malformed text throws with the target
    // still untouched. The local copy also keeps the entry pointers valid throughout the loop.
    const Json parsed = data.is_string() ? Json::parse(data.get_ref<const std::string&>()) : data;
    record().stopTween(*target, nullptr, TweenEnd::FINISH);
    record().onRemovedFromStage(base, true);
    const auto shared = zubrix::shared(std::move(completion));
    for (const Json* entry : TweenEntry::entriesOf(parsed))
        record().createTweenFrom(target, *entry, {}, shared);
    TweenStartResult result;
    addToResult(result, target);
    return result;
}

void TweenAnimator::stopPrimevally(const Ref<DisplayObject>&, const Ref<DisplayObject>& target) {
    record().stopTween(*target, nullptr, TweenEnd::FINISH);
}

void TweenAnimator::startBuiltin(const Ref<DisplayObject>& base, const LayoutParams& params,
                                 const Paths& paths, std::string_view tweenName, TweenCompletion completion) {
    std::optional<Proxy> proxy;
    Completion shared;
    if (paths && paths->size() > 1 && completion) {
        proxy.emplace(std::move(completion));
        shared = proxy->completion();
    } else {
        shared = zubrix::shared(std::move(completion));
    }
    if (!paths) {
        record().stopAll(*base, TweenEnd::FINISH);
    } else {
        for (const auto& object : objectsAt(*base, *paths, false))
            record().stopTween(*object, nullptr, TweenEnd::FINISH);
    }
    for (const auto& [object, data] : layoutObjects(base, params, paths)) {
        // The entries are pointers into the JSON they were taken from, so this copy has to outlive
        // the inner loop.
        const Json entries = *data;
        for (const Json* entry : TweenEntry::entriesOf(entries))
            record().createBuiltinTweenFrom(object, *entry, tweenName, shared);
    }
    record().onRemovedFromStage(base, true);
    if (proxy) proxy->launched(*base);
}

bool TweenAnimator::startItself(const Ref<DisplayObject>& object, std::string_view tweenName, bool once,
                                TweenCompletion completion) {
    return startItselfFrom(object, tweenName, once, std::move(completion), true);
}

bool TweenAnimator::startItselfWithoutFinish(const Ref<DisplayObject>& object, std::string_view tweenName,
                                             bool once, TweenCompletion completion) {
    return startItselfFrom(object, tweenName, once, std::move(completion), false);
}

// `done` runs inside this call when the object is null or nothing was started, otherwise through
// the completion. It is called unchecked, so it must hold a function.
void TweenAnimator::playOwn(const Ref<DisplayObject>& object, std::string_view tweenName,
                            std::function<void()> done) {
    if (!object || !startItself(object, tweenName, true, [done](DisplayObject&) { done(); })) done();
}

void TweenAnimator::finishItself(const Ref<DisplayObject>& object) {
    record().stopAll(*object, TweenEnd::FINISH);
}

void TweenAnimator::finishTween(DisplayObject& object) {
    record().stopTween(object, nullptr, TweenEnd::FINISH);
}

void TweenAnimator::cancelTween(DisplayObject& object) {
    record().stopTween(object, nullptr, TweenEnd::CANCEL);
}

void TweenAnimator::stopTween(DisplayObject& object) {
    record().stopTween(object, nullptr, TweenEnd::STOP);
}

// No list means stopAll() on the base, while an empty list stops nothing. Paths that are not found
// are skipped without a trace.
void TweenAnimator::stop(const Ref<DisplayObject>& base, const Paths& paths, TweenEnd end) {
    if (!paths) {
        record().stopAll(*base, end);
        return;
    }
    for (const auto& object : objectsAt(*base, *paths, false)) record().stopTween(*object, nullptr, end);
}

void TweenAnimator::finish(const Ref<DisplayObject>& base, const Paths& paths) {
    stop(base, paths, TweenEnd::FINISH);
}

void TweenAnimator::cancel(const Ref<DisplayObject>& base, const Paths& paths) {
    stop(base, paths, TweenEnd::CANCEL);
}

// An empty path asks about the base itself; a path that leads nowhere counts as not running.
bool TweenAnimator::isRunning(const DisplayObject& base, std::string_view path) {
    if (path.empty()) return record().isRunning(base);
    const auto object = LayoutBuilder::findPath(base, path);
    return object && record().isRunning(*object);
}

void TweenAnimator::shake(const Ref<DisplayObject>& object, int repeatCountX, int repeatCountY, double deltaX,
                          double deltaY, double timeX, double timeY) {
    // A shake still under way is finished first, so that the new one does not start on top of it.
    if (record().isRunning(*object)) record().stopTween(*object, nullptr, TweenEnd::FINISH);
    const Json variables = {{"repeatCountX", repeatCountX},
                            {"repeatCountY", repeatCountY},
                            {"deltaX", deltaX},
                            {"deltaY", deltaY},
                            {"timeX", timeX},
                            {"timeY", timeY}};
    startTween(object, "SHAKE", &variables);
}

std::optional<std::vector<std::string>> TweenAnimator::getTweenNameList(
    const Json& data, std::optional<std::vector<std::string>> list) {
    return TemplateTweenBuilder::getTweenNameList(data, std::move(list));
}

bool TweenAnimator::hasNamedTween(const Json& data, std::string_view name) {
    return TemplateTweenBuilder::hasNamedTween(data, name);
}

// Adds to the current values, so calling it twice moves the objects twice: x at 10 with {"x": 5}
// becomes 15, then 20. Keys that the object has no number for, and amounts that are not numbers,
// are skipped. Without paths nothing changes, not even the base.
void TweenAnimator::applyDelta(const DisplayObject& base, const Paths& paths, const Json& values) {
    if (!paths || !values.is_object()) return;
    for (const auto& object : objectsAt(base, *paths, true)) {
        for (const auto& [key, amount] : values.items()) {
            const auto current = object->numberProperty(key);
            if (current && amount.is_number())
                object->setNumberProperty(key, *current + amount.get<double>());
        }
    }
}

// Only objects that are both selected and present in `started` are restored, and of their entries
// only those that saved initial values. This stops no tween.
void TweenAnimator::recoverInitial(const DisplayObject& base, const TweenStartResult& started,
                                   const Paths& paths) {
    const auto objects = paths ? objectsAt(base, *paths, false) : record().objectsBelow(base);
    for (const auto& object : objects) {
        const auto found = started.find(object);
        if (found == started.end() || !found->second) continue;
        for (const auto& saved : *found->second) {
            if (saved.init) TweenEntry::restore(*object, *saved.init);
        }
    }
}

}  // namespace zubrix
