#pragma once

#include <string>
#include <string_view>

#include "platform/core/Object.h"

namespace zubrix {

class Font;

// Fonts by name, for text fields to find. A font stays registered until it is unregistered or the
// services are reset; text fields that hold it keep it alive.
class FontRegistry {
public:
    // Replaces one of the same name.
    static void add(const std::string& name, Ref<Font> font);
    // Text fields that hold it keep it until they let go too.
    static void remove(std::string_view name);
    // Null for an unknown name.
    static Ref<Font> find(std::string_view name);
    static bool has(std::string_view name);
};

}  // namespace zubrix
