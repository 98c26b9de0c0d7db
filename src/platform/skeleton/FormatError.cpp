/*
 * Joins place and problem into one message, such as "x.atlas:3: unknown line".
 */
#include "platform/skeleton/FormatError.h"

#include <string>

namespace zubrix::skeleton {

FormatError::FormatError(std::string_view where, std::string_view problem)
    : std::runtime_error(std::string(where).append(": ").append(problem)) {}

}  // namespace zubrix::skeleton
