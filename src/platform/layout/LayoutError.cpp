/*
 * Joins layout, path and reason into the message first, before the members take the three strings
 * by move.
 */
#include "platform/layout/LayoutError.h"

namespace zubrix {

LayoutError::LayoutError(std::string layout, std::string path, std::string reason)
    : std::runtime_error(layout + (path.empty() ? "" : " " + path) + ": " + reason),
      layout_(std::move(layout)),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

}  // namespace zubrix
