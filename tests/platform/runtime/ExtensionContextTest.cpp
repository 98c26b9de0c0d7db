/*
 * Registers a factory under an extension id, creates a context through it and calls that, then
 * checks that a reset forgets the factory.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Services.h"
#include "platform/runtime/ExtensionContext.h"

namespace zubrix {
namespace {

struct Echo : ExtensionContext {
    std::string type;
    explicit Echo(std::string type) : type(std::move(type)) {}
    // Hands back all that it was given, so the test sees that the function, the type from creation
    // and the arguments arrive unchanged.
    Json call(const std::string& function, const Json& arguments) override {
        return Json::array({function, type, arguments});
    }
};

TEST(ExtensionContext, AnswersOnlyToProvidedIdsUntilTheServicesAreReset) {
    EXPECT_FALSE(ExtensionContext::create("com.example.Sound"));
    ExtensionContext::provide("com.example.Sound", [](const std::string& type) { return make<Echo>(type); });
    const auto context = ExtensionContext::create("com.example.Sound", "pool");
    ASSERT_TRUE(context);
    EXPECT_EQ(context->call("load", Json::array({1})), Json::parse(R"(["load", "pool", [1]])"));
    resetServices();
    EXPECT_FALSE(ExtensionContext::create("com.example.Sound"));
}

}  // namespace
}  // namespace zubrix
