/*
 * Runs evaluate() on short arithmetic texts, with names() as the callback that gives names their
 * values, and on texts it must refuse with std::invalid_argument.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "assetc/Expression.h"

namespace zubrix::assetc {
namespace {

// The empty result for an unknown name is what makes "x+1" fail below.
std::optional<double> names(std::string_view name) {
    if (name == "w") return 560;
    if (name == "h") return 480;
    if (name == "gap") return 8;
    return std::nullopt;
}

TEST(Expression, Evaluates) {
    // Equal operators group from the left: "w/4/2" is 560/4 = 140, then 70, where grouping from
    // the right would give 280.
    const std::pair<const char*, double> cases[] = {
        {"w/2", 280},   {"w/2-8", 272},  {"w-80", 480},  {" ( h - gap ) / 2 ", 236},
        {"-w+1", -559}, {"2*3+4*5", 26}, {"$gap*2", 16}, {"w/4/2", 70},
        {"1.5*2", 3},   {"-(2-5)", 3},   {"10-2-3", 5},
    };
    for (const auto& [text, expected] : cases) EXPECT_DOUBLE_EQ(evaluate(text, names), expected) << text;
}

TEST(Expression, RefusesWhatItCannotEvaluate) {
    for (const char* text : {"", "w/", "w/0", "(w", "x+1", "w h", "w % 2", "2)"})
        EXPECT_THROW(evaluate(text, names), std::invalid_argument) << text;
}

}  // namespace
}  // namespace zubrix::assetc
