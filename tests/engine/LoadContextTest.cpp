/*
 * Checks how a LoadContext hands its content to waiting callbacks and how long it keeps a picture
 * afterwards. The tests complete the load by hand, so no file is read. Plain callbacks get the
 * content and a failure flag, while context callbacks get the context itself and can stop the
 * round by returning true.
 */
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
    // Put in before the first context callback is added, so that there is something to drop.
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
    // The plain callback ran first. The second context callback returned true, so the third was
    // not reached and stays queued.
    EXPECT_EQ(calls, "a12");
    EXPECT_TRUE(context->callbackList.empty());
    ASSERT_EQ(context->callbackListExt.size(), 1u);
    context->callbackExt();
    // The call before ran the third callback and took it off the list, so this one finds nothing
    // to run.
    context->callbackExt();
    EXPECT_EQ(calls, "a123");

    const auto empty = make<LoadContext>(LoadContext::TYPE_LAYOUTDATA, "rsrc/y.json");
    empty->completeLoad(std::monostate{});
    EXPECT_TRUE(empty->isLoadFailed()) << "nothing delivered";
    context->dispose();
    EXPECT_FALSE(context->hasContent());
    resetServices();
}

TEST(LoadContext, KeepsAFinishedPictureOnlyWhileOthersDoAndDecodesItsFileAgainAfterwards) {
    const auto context = make<LoadContext>(LoadContext::TYPE_BITMAP, "rsrc/p.png");
    Ref<const Bitmap> held;
    context->addCallback(
        [&](const LoadContent& content, bool) { held = std::get<Ref<const Bitmap>>(content); });
    // Encoding and decoding gives the bitmap PNG data to be restored from, which a bitmap filled
    // in memory lacks.
    context->completeLoad(
        std::make_shared<const Bitmap>(Bitmap::decode(Bitmap(2, 2, 0xFF00FF00).encodePng())));
    ASSERT_TRUE(held);
    // A weak reference watches the picture without keeping it alive; a second strong one would
    // spoil the check after the reset.
    const Weak<const Bitmap> delivered = held;
    EXPECT_EQ(std::get<Ref<const Bitmap>>(context->currentContent()), held) << "the same picture while held";
    held.reset();
    EXPECT_TRUE(delivered.expired()) << "the context does not hold the pixels";
    EXPECT_FALSE(context->isLoadFailed());
    const auto again = std::get<Ref<const Bitmap>>(context->currentContent());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixel(1, 1), 0xFF00FF00u);

    // A drawn picture has no file to come back from, so the context keeps it.
    const auto drawn = make<LoadContext>(LoadContext::TYPE_BITMAP, "rsrc/d.png");
    drawn->completeLoad(std::make_shared<const Bitmap>(1, 1, 0xFF0000FF));
    EXPECT_EQ(std::get<Ref<const Bitmap>>(drawn->currentContent())->pixel(0, 0), 0xFF0000FFu);
    resetServices();
}

}  // namespace
}  // namespace zubrix
