#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SavedTween.h"
#include "engine/TweenCompletion.h"
#include "platform/core/Json.h"
#include "platform/core/Object.h"

namespace zubrix {

class DisplayObject;
class LayoutParams;

// The one way screens animate display objects: tweens on the display clock's juggler, so they follow real
// time and stand still while the app is suspended, whatever the game's time scale.
//
// Tween data is one entry or an array of entries, each becoming a tween of its own (TweenEntry gives the
// rules). It comes from a named template (TweenTemplate), from the "tweenData" of a layout element or of an
// object's user data, started by tween name, or from code, used as it is.
//
// What a caller can rely on:
// - The driver remembers what it started on each object, so that it can finish (end values at once), cancel
//   or stop (the object keeps its values) them. No stop writes initial values back; recoverInitial() does.
// - A completion is called once for each object whose tweens ended, by themselves or by a stop, and after
//   the last of its finite tweens; endless tweens call it only when stopped. One completion given for several
//   objects is called once, when the last of them is done. Nothing is ever called inside the start itself.
// - Leaving the stage finishes what a start began on the object (and, for most starts, below it).
// - Endless reversing tweens of one template and one duration move in step, unless marked "noSync".
// A path names an object below a base by child names joined with "."; a path that finds nothing is skipped.
class TweenAnimator {
public:
    // None, or a list of paths.
    using Paths = std::optional<std::vector<std::string>>;

    // Runs a template on the target; its running tweens go on. None when there is no such template.
    static std::optional<TweenStartResult> startTween(const Ref<DisplayObject>& target,
                                                      std::string_view templateName,
                                                      const Json* variables = nullptr,
                                                      TweenCompletion completion = {});
    // Runs a template on each object at the paths, after finishing their own tweens.
    static std::optional<TweenStartResult> start(const Ref<DisplayObject>& base, const Paths& paths,
                                                 std::string_view templateName, const Json* variables,
                                                 TweenCompletion completion = {});
    // Finishes the target's own tweens, then runs the data (an entry, an array or JSON text) unchanged.
    static TweenStartResult startPrimevally(const Ref<DisplayObject>& base, const Ref<DisplayObject>& target,
                                            const Json& data, TweenCompletion completion = {});
    static void stopPrimevally(const Ref<DisplayObject>& base, const Ref<DisplayObject>& target);
    // Runs the layout elements' entries of that tween name: of the objects at the paths, or without paths
    // (or with none) of every object of the base's tree that the layout made and that has "tweenData".
    static void startBuiltin(const Ref<DisplayObject>& base, const LayoutParams& params,
                             const Paths& paths = {}, std::string_view tweenName = {},
                             TweenCompletion completion = {});
    // Finishes running tweens, then runs the entries of that tween name of the object's user data "tweenData"
    // and, unless once, of all below it. Returns whether any entry started.
    static bool startItself(const Ref<DisplayObject>& object, std::string_view tweenName = {},
                            bool once = false, TweenCompletion completion = {});
    static bool startItselfWithoutFinish(const Ref<DisplayObject>& object, std::string_view tweenName = {},
                                         bool once = false, TweenCompletion completion = {});
    // Runs the object's own tween of that name once, or `done` at once when there is no object or the
    // layout gives no such tween, so that nothing waits for a tween that never comes.
    static void playOwn(const Ref<DisplayObject>& object, std::string_view tweenName,
                        std::function<void()> done);
    // Finishes the tweens of the object and of all below it.
    static void finishItself(const Ref<DisplayObject>& object);

    // End the object's own tweens.
    static void finishTween(DisplayObject& object);
    static void cancelTween(DisplayObject& object);
    static void stopTween(DisplayObject& object);
    // Ends the tweens of the objects at the paths (an empty list reaches none); without paths those of base
    // and all below it.
    static void stop(const Ref<DisplayObject>& base, const Paths& paths = {},
                     TweenEnd end = TweenEnd::FINISH);
    static void finish(const Ref<DisplayObject>& base, const Paths& paths = {});
    static void cancel(const Ref<DisplayObject>& base, const Paths& paths = {});
    // Whether the object at the path, or base itself, runs a tween of the driver.
    static bool isRunning(const DisplayObject& base, std::string_view path = {});

    // Moves the object by the deltas and back, each axis as often as its repeat count says (0: until
    // stopped, in step with other endless shakes of the same time). An even count ends where it began.
    static void shake(const Ref<DisplayObject>& object, int repeatCountX, int repeatCountY, double deltaX,
                      double deltaY, double timeX, double timeY);

    // The distinct tween names of the data, appended to the list; none when there is none and no list.
    static std::optional<std::vector<std::string>> getTweenNameList(
        const Json& data, std::optional<std::vector<std::string>> list = {});
    static bool hasNamedTween(const Json& data, std::string_view name);

    // Adds each value to the same-named numeric property of each object at the paths.
    static void applyDelta(const DisplayObject& base, const Paths& paths, const Json& values);
    // Writes back the initial values that a start saved: without paths for the objects below base that still
    // run a tween, with paths for the objects found there. Stops nothing.
    static void recoverInitial(const DisplayObject& base, const TweenStartResult& started,
                               const Paths& paths = {});
};

}  // namespace zubrix
