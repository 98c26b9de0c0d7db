#pragma once

#include "native/AttributionService.h"

namespace zubrix {

// The attribution service on a desktop: names the install with LocalScript's identifier once it has
// started, and reaches nothing.
class LocalAttribution : public AttributionService {
public:
    void start(const std::string& developerKey, const std::optional<std::string>& storeAppId) override;
    void reportLaunch() override {}
    std::optional<std::string> uid() const override;
    void trackEvent(const std::string&, const std::string&) override {}

private:
    bool started = false;
};

}  // namespace zubrix
