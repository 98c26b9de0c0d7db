#include "platform/runtime/ExtensionContext.h"

#include <map>

#include "platform/core/Services.h"

namespace zubrix {
namespace {

struct Extensions {
    std::map<std::string, ExtensionContext::Factory> factories;
};

}  // namespace

Ref<ExtensionContext> ExtensionContext::create(const std::string& id, const std::string& type) {
    const auto& factories = service<Extensions>().factories;
    const auto found = factories.find(id);
    if (found == factories.end() || !found->second) return nullptr;
    // A copy, so that the factory may provide another in its place.
    const Factory factory = found->second;
    return factory(type);
}

void ExtensionContext::provide(const std::string& id, Factory factory) {
    service<Extensions>().factories[id] = std::move(factory);
}

}  // namespace zubrix
