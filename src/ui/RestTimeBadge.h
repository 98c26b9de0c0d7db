#pragma once

#include <climits>
#include <string>

#include "platform/core/Object.h"

namespace zubrix {

class DisplayObject;

// The play's countdown on a charge screen opened from the crane game: hidden until the first second is
// told, then shown with the second, rewritten only when the second changes. Without its layout's parts it
// shows nothing.
class RestTimeBadge {
public:
    // `badge` is hidden now; `text` is its child that shows the second.
    void attach(Ref<DisplayObject> badge, Ref<DisplayObject> text);
    void show(int restSec, const std::string& restSecText);
    const Ref<DisplayObject>& badge() const { return badge_; }

private:
    static constexpr int NONE_SHOWN = INT_MAX;

    Ref<DisplayObject> badge_;
    Ref<DisplayObject> text;
    int shownSec = NONE_SHOWN;
};

}  // namespace zubrix
