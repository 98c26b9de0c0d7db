#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/TweenCompletion.h"
#include "platform/core/Json.h"
#include "platform/core/Object.h"

namespace zubrix {

class DisplayObject;
class Tween;

// One tween that the driver created on an object, kept until none of the object's tweens runs any more.
struct SavedTween {
    // While it runs.
    Ref<Tween> tween;
    // The object's values, taken before the tween was created, of every key of the entry that names one of
    // its properties.
    std::shared_ptr<const Json> init;
    // Set only on a template tween that moves in step with the others of its template.
    std::string templateName;
    // While the tween runs; one completion may be shared by several tweens and objects.
    std::shared_ptr<const TweenCompletion> completionCallback;
};

using SavedTweens = std::vector<SavedTween>;
// Each object that a start reached, with its list of saved tweens (the record's own list, not a copy).
using TweenStartResult = std::map<Ref<DisplayObject>, std::shared_ptr<SavedTweens>>;

}  // namespace zubrix
