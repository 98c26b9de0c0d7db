/*
 * Gives out the scripted identifier, but only after start has been called; before that, uid
 * answers none.
 */
#include "native/LocalAttribution.h"

#include "native/LocalScript.h"

namespace zubrix {

void LocalAttribution::start(const std::string&, const std::optional<std::string>&) {
    started = true;
}

std::optional<std::string> LocalAttribution::uid() const {
    if (!started) return std::nullopt;
    return LocalScript::get().attributionUid;
}

}  // namespace zubrix
