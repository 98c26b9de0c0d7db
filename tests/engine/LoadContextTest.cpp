#include <string>

#include <gtest/gtest.h>

#include "engine/LoadContext.h"
#include "platform/core/Services.h"
#include "platform/runtime/Bitmap.h"

namespace zubrix {
namespace {

TEST(LoadContext, AnswersEachCallbackOnceAndKeepsContextCallbacksAfterOneThatStops) {
    const auto context = make<LoadContext>(LoadContext::TYPE_BYTEARRAY, "rsrc/x.bin");
    std::string calls;
    context->addCallback([&](const LoadContent& content, bool failed) {
        calls += std::holds_alternative<Ref<const Bytes>>(content) && !failed ? "a" : "?";
    });
    context->contentExt.push_back(std::make_shared<const Bitmap>(1, 1));
    context->addCallbackExt([&](LoadContext&) {
        calls += "1";
        return false;
    });
    EXPECT_TRUE(context->contentExt.empty()) << "a new context callback drops the derived copies";
    context->addCallbackExt([&](LoadContext&) {
        calls += "2";
        return true;
    });
    context->addCallbackExt([&](LoadContext&) {
        calls += "3";
        return false;
    });
    EXPECT_FALSE(context->isLoadFailed());
    context->completeLoad(std::make_shared<const Bytes>(toBytes("x")));
    EXPECT_EQ(calls, "a12");
    EXPECT_TRUE(context->callbackList.empty());
    ASSERT_EQ(context->callbackListExt.size(), 1u);
    context->callbackExt();
    context->callbackExt();
    EXPECT_EQ(calls, "a123");

    const auto empty = make<LoadContext>(LoadContext::TYPE_LAYOUTDATA, "rsrc/y.json");
    empty->completeLoad(std::monostate{});
    EXPECT_TRUE(empty->isLoadFailed()) << "nothing delivered";
    context->dispose();
    EXPECT_FALSE(context->hasContent());
    resetServices();
}

}  // namespace
}  // namespace zubrix
