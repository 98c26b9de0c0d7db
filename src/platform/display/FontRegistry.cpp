/*
 * Keeps fonts by name in one map held by a service, which the static methods share.
 */
#include "platform/display/FontRegistry.h"

#include <map>

#include "platform/core/Services.h"
#include "platform/display/Font.h"

namespace zubrix {
namespace {

struct Fonts {
    // std::less<> lets a string_view be looked up without first building a std::string.
    std::map<std::string, Ref<Font>, std::less<>> byName;
};

}  // namespace

void FontRegistry::add(const std::string& name, Ref<Font> font) {
    service<Fonts>().byName.insert_or_assign(name, std::move(font));
}

void FontRegistry::remove(std::string_view name) {
    auto& fonts = service<Fonts>().byName;
    if (const auto found = fonts.find(name); found != fonts.end()) fonts.erase(found);
}

Ref<Font> FontRegistry::find(std::string_view name) {
    const auto& fonts = service<Fonts>().byName;
    const auto found = fonts.find(name);
    // The returned Ref is a copy, so the font outlives a later remove().
    return found == fonts.end() ? nullptr : found->second;
}

bool FontRegistry::has(std::string_view name) {
    return find(name) != nullptr;
}

}  // namespace zubrix
