#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace zubrix::assetc {

// Arithmetic of the layout shorthand: numbers, names, + - * /, unary minus and parentheses, as in
// "w/2-8" or "(h - gap) / 2". A name may be written with a leading "$". Throws std::invalid_argument
// for a malformed expression, an unknown name or a division by zero.
double evaluate(std::string_view expression,
                const std::function<std::optional<double>(std::string_view)>& lookup);

}  // namespace zubrix::assetc
