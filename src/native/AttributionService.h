#pragma once

#include <optional>
#include <string>

namespace zubrix {

// The install-attribution service: told the developer key (and on iOS the store identifier) and the
// launch, it names this install with one identifier.
class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void start(const std::string& developerKey, const std::optional<std::string>& storeAppId) = 0;
    virtual void reportLaunch() = 0;
    virtual std::optional<std::string> uid() const = 0;
    virtual void trackEvent(const std::string& name, const std::string& json) = 0;
};

}  // namespace zubrix
