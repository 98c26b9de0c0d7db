/*
 * Answers questions about a login message from its definition record and resolves the keys it
 * holds through GameSetting, so the texts follow the installed setting file.
 */
#include "data/AdminMessageDefWrapper.h"

#include "data/GameSetting.h"
#include "data/compati/def/AdminMessageDef.h"

namespace zubrix {

std::int32_t AdminMessageDefWrapper::type() const {
    return def_->type;
}

std::optional<std::string> AdminMessageDefWrapper::getButtonText(std::size_t index) const {
    if (!def_->btnKeys || index >= def_->btnKeys->size()) return std::nullopt;
    return GameSetting::getUIText((*def_->btnKeys)[index]);
}

std::optional<std::string> AdminMessageDefWrapper::getUrl() const {
    if (!def_->options) return std::nullopt;
    const std::string_view prefix = URL_OPTION;
    for (const std::string_view option : *def_->options) {
        if (!option.starts_with(prefix)) continue;
        const std::string_view key = option.substr(prefix.size());
        // The key ends at the next '#', if there is one; otherwise find gives npos and substr
        // takes the whole rest.
        return GameSetting::getOtherText(key.substr(0, key.find('#')));
    }
    return std::nullopt;
}

}  // namespace zubrix
