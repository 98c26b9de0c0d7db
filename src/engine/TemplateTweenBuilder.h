#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/layout/TweenBuilder.h"

namespace zubrix {

class DisplayObject;
class Tween;

// The layout engine's tween builder: starts the unnamed tween entries of a built layout and stops them again,
// putting the objects back as they were. Named entries ("twname") are TweenAnimator's and never start here.
//
// Its tweens are its own: the tween driver neither sees nor stops them, and they call no completion. A
// finite tween that has ended stays listed until the next stop. Leaving the stage stops the root's tweens.
class TemplateTweenBuilder : public Object, public TweenBuilder {
public:
    void start(const Ref<DisplayObject>& root, const LayoutParams& params, const Names& names = {}) override;
    void stop(const Ref<DisplayObject>& root, const LayoutParams* params = nullptr,
              const Names& names = {}) override;

    // Tween data may be JSON text, an object holding "tweenData" (such as a display object's user data), one
    // entry or an array of entries.

    // Appends each distinct "twname", in order of first appearance; none when there is none and no list.
    static std::optional<std::vector<std::string>> getTweenNameList(
        const Json& data, std::optional<std::vector<std::string>> list = {});
    static bool hasNamedTween(const Json& data, std::string_view name);
    // Copies of the entries of that name without their "twname": one alone, several as an array.
    static std::optional<Json> getNamedTween(const Json& data, std::string_view name);

private:
    struct Saved {
        Ref<Tween> tween;
        std::shared_ptr<const Json> init;
        std::string templateName;
    };
    struct Held {
        Ref<DisplayObject> object;
        std::vector<Saved> tweens;
    };

    void stopObjects(const std::vector<Ref<DisplayObject>>& objects, bool restore);
    std::vector<Ref<DisplayObject>> objectsFor(const Ref<DisplayObject>& root, const LayoutParams* params,
                                               const Names& names) const;
    void createTweenFrom(const Ref<DisplayObject>& object, const Json& entry,
                         const std::string& templateName);
    void watchRemoval(const Ref<DisplayObject>& root);

    std::vector<Held> held;
    std::vector<std::pair<Weak<DisplayObject>, ListenerId>> watched;
};

}  // namespace zubrix
