#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skeleton/Event.h"
#include "toolkit/util/SpineResource.h"
#include "toolkit/util/SpineSource.h"

namespace zubrix {

// Skeletal animations by dashed name: "crane_game-goal_spine" is rsrc/spine/crane_game/ holding
// crane_game-goal_spine.atlas, its pages and crane_game-goal_spine.json. A translated name lives under the
// language's resource folder instead (rsrc_en/spine/...).
//
// A load asks for the atlas, then its pages one after another, then the skeleton: one request in flight
// at a time. It ends exactly once: with the resource, or through the failure callback when a file is
// missing, a name or page name is unsafe, the atlas has no pages or a file cannot be read.
class SpineUtil {
public:
    SpineUtil() = delete;

    static void setSource(SpineSource source);
    static const SpineSource& source();

    // The file of that extension (".atlas"), or the folder, ending in "/", without one.
    static std::string makePath(std::string_view name, std::optional<std::string_view> extension,
                                bool translate);
    // The first non-blank line of the atlas and the first after each run of blank lines.
    static std::vector<std::string> getPageNames(std::string_view atlasText);

    using Loaded = std::function<void(SpineResource)>;
    using Failed = std::function<void(const std::string& reason)>;
    // Bind both to their owner: they may come in a later frame.
    static void loadSkeletonAnimation(const std::string& name, bool translate, Loaded loaded, Failed failed);

    // The pairs of an event's text; none for an empty text.
    static std::optional<skeleton::Event::Parameters> parsEventString(std::string_view text);
};

}  // namespace zubrix
