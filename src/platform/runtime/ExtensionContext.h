#pragma once

#include <functional>
#include <string>

#include "platform/core/Json.h"
#include "platform/core/Signal.h"

namespace zubrix {

// The line to one native extension of a phone edition. A desktop has none unless one is provided.
class ExtensionContext : public Object {
public:
    using Factory = std::function<Ref<ExtensionContext>(const std::string& type)>;

    // Null when nothing answers to the id.
    static Ref<ExtensionContext> create(const std::string& id, const std::string& type = {});
    // Makes the factory answer to the id until the services are reset.
    static void provide(const std::string& id, Factory factory);

    // `arguments` is an array. A null result is no answer.
    virtual Json call(const std::string& function, const Json& arguments) = 0;

    // The extension's events: a code and a level.
    Signal<const std::string&, const std::string&> status;
};

}  // namespace zubrix
