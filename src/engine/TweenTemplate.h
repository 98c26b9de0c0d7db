#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/core/Json.h"

namespace zubrix {

class AssetManager;

// The named tween templates of the asset "tween_template", and the resolution of the values of tween entries.
//
// A template's values may be variable names ("delta"), negated variable names ("-delta"), hexadecimal colour
// texts ("0xff8800") and value objects ({"value": "delta", "default_value": 0.5}). Resolving turns them into
// plain values: a variable that the caller supplies, else the default (0 when none is given), with a trace.
//
// The table is read from the asset manager at the first fetch that finds the asset; after that it is fixed,
// and every fetch hands out a fresh deep copy, so no caller can change a template.
class TweenTemplate {
public:
    static constexpr std::string_view ASSET = "tween_template";

    // Start-up names the asset manager that holds the templates. Until then no template is found.
    static void setAssetManager(std::shared_ptr<const AssetManager> assets);

    // None when no template has that name. Without variables the stored values come back unresolved.
    static std::optional<Json> getTween(std::string_view name, const Json* variables = nullptr);
    // Resolves every entry of the data in place and returns it. `templateName` only names the template in
    // traces, and only for a single entry.
    static Json& updateTweenData(Json& data, const Json& variables, std::string_view templateName = {});
    // Whether a template tween of this entry moves in step with the others of its template: an endless,
    // reversing tween that is not marked "noSync".
    static bool needsSynchronize(const Json& entry);
    // Whether a value of "from", "properties", "delta" or "fromDelta" is a text beginning with "0x".
    static bool hasHexColorDesc(const Json& entry);
    // Whether anything of the entry would change by resolving: any text or value object among the values.
    static bool hasUnresolvedValues(const Json& entry);
    // Builds the table when it is not built yet. The first fetch does it too.
    static void setup();
};

}  // namespace zubrix
