#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Object.h"

namespace zubrix {

struct AdminMessageDef;

// A login message's form, with its button labels and web page looked up in the setting file.
class AdminMessageDefWrapper {
public:
    // The key of an option that names the setting holding the message's web page: "urlKey#url.info".
    static constexpr const char* URL_OPTION = "urlKey#";

    explicit AdminMessageDefWrapper(Ref<const AdminMessageDef> def) : def_(std::move(def)) {}

    const AdminMessageDef& def() const { return *def_; }
    // AdminMessageDef::TYPE_SIMPLE or TYPE_WITH_WEB_VIEW; any other is not shown.
    std::int32_t type() const;
    // The UI text of the button key at the index; none when there is no key there, so the box keeps its own
    // label.
    std::optional<std::string> getButtonText(std::size_t index) const;
    // The address named by the first option that begins with URL_OPTION; none without one.
    std::optional<std::string> getUrl() const;

private:
    Ref<const AdminMessageDef> def_;
};

}  // namespace zubrix
