#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "native/NativeContext.h"
#include "native/ZubrixNativeExtension.h"

namespace zubrix {
namespace {

// The native side: records each call with its arguments and answers what the test put down for it.
struct RecordingContext : NativeContext {
    Result call(const std::string& function, const std::vector<Argument>& arguments) override {
        calls.push_back({function, arguments});
        const auto answer = answers.find(function);
        return answer == answers.end() ? Result{} : answer->second;
    }
    void dispose() override { disposed = true; }
    void report(const std::string& code, const std::string& text) {
        if (status) status(code, text);
    }

    struct Call {
        std::string function;
        std::vector<Argument> arguments;
    };
    std::vector<Call> calls;
    std::map<std::string, Result> answers;
    bool disposed = false;
};

// Each operation calls its function with its arguments and reads its result in the call's own form; a
// result of another form reads as empty.
TEST(ZubrixNativeExtension, CallsTheNativeSideAndReadsItsResults) {
    const auto context = std::make_shared<RecordingContext>();
    ZubrixNativeExtension extension(context);
    context->answers = {{"getUIID", std::string("uiid-1")},
                        {"isIAPEnabled", true},
                        {"beginAppPurchase", true},
                        {"getPriceList", 0},
                        {"getAppPurchaseReceipt", std::string("receipt")},
                        {"getMacAddress", 7},
                        {"showNativeDialog", true}};
    EXPECT_EQ(extension.getUIID(), "uiid-1");
    EXPECT_TRUE(extension.isIAPEnabled());
    EXPECT_TRUE(extension.beginAppPurchase("coins_100"));
    EXPECT_EQ(extension.requestPriceList({"coins_100", "coins_500"}), 0);
    EXPECT_EQ(extension.getAppPurchaseReceipt(), "receipt");
    EXPECT_EQ(extension.getMacAddress(), "");
    extension.createAdBanner(ZubrixNativeExtension::IADPOSITION_LANDSCAPE_BOTTOM);
    EXPECT_TRUE(ZubrixNativeExtension::isNetworkAvailable());

    ASSERT_EQ(context->calls.size(), 7u);
    EXPECT_EQ(context->calls[2].arguments, std::vector<NativeContext::Argument>{std::string("coins_100")});
    EXPECT_EQ(context->calls[3].function, "getPriceList");
    const std::vector<NativeContext::Argument> productIds{std::vector<std::string>{"coins_100", "coins_500"}};
    EXPECT_EQ(context->calls[3].arguments, productIds);
    EXPECT_EQ(context->calls[6].arguments, std::vector<NativeContext::Argument>{3});

    // The optional buttons go only when given, the third only after a second.
    context->calls.clear();
    EXPECT_TRUE(extension.showNativeDialog("t", "m", "ok"));
    extension.showNativeDialog("t", "m", "ok", "no");
    extension.showNativeDialog("t", "m", "ok", "no", "later");
    extension.showNativeDialog("t", "m", "ok", std::nullopt, "later");
    std::vector<std::size_t> counts;
    for (const auto& call : context->calls) counts.push_back(call.arguments.size());
    EXPECT_EQ(counts, (std::vector<std::size_t>{3, 4, 5, 3}));
}

// Statuses go by their code's first three letters to the one callback that is set; after dispose the native
// side is let go of and hears nothing more.
TEST(ZubrixNativeExtension, RoutesEachStatusToItsCallbackUntilDisposed) {
    const auto context = std::make_shared<RecordingContext>();
    ZubrixNativeExtension extension(context);
    std::vector<std::string> heard;
    const auto record = [&heard](const char* who) {
        return [&heard, who](const ZubrixNativeEvent& event) {
            heard.push_back(std::string(who) + ":" + event.type + ":" + event.error);
        };
    };
    context->report(ZubrixNativeEvent::IAPEVENT_SUCCEEDED, "none set yet");
    extension.setupIAPCallback(record("iap"));
    extension.setupIADCallback(record("iad"));
    extension.setupNDBCallback(record("ndb"));
    context->report(ZubrixNativeEvent::IAPEVENT_PRICELIST_SUCCEEDED, "a:1:2:JPY");
    context->report(ZubrixNativeEvent::IADEVENT_BANNERLOADFAILED, "no fill");
    context->report(ZubrixNativeEvent::NDBEVENT_BUTTONCLICKED, "1");
    context->report("xyz_other", "dropped");
    context->report("", "");
    EXPECT_EQ(heard,
              (std::vector<std::string>{"iap:iap_priceList:a:1:2:JPY", "iad:iad_bannerLoadFailed:no fill",
                                        "ndb:ndb_buttonClicked:1"}));

    extension.dispose();
    EXPECT_TRUE(context->disposed);
    context->report(ZubrixNativeEvent::NDBEVENT_DIALOGCANCELEDBYSYSTEM, "");
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(extension.getUIID(), "");
    EXPECT_FALSE(extension.isIAPEnabled());
    EXPECT_EQ(extension.requestPriceList({"coins_100"}), -1);
    EXPECT_TRUE(context->calls.empty());
}

}  // namespace
}  // namespace zubrix
