/*
 * Checks the path between the game and its native extension in both directions. Calls go through
 * ZubrixNativeExtension to the context's call(), which logs them and hands back a prepared result;
 * statuses go the other way, from report() through the extension to the callback that was
 * registered. The first two tests use the extension directly, the last two go through the
 * NativeExtensions facade on a chosen platform. The context is shared with the extension, so a
 * test can change answers and clear the log between steps. Checks by index or count depend on
 * where the log was last cleared.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameSetting.h"
#include "engine/Engine.h"
#include "native/NativeContext.h"
#include "native/NativeExtensions.h"
#include "native/ZubrixNativeExtension.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "support/Harness.h"

namespace zubrix {
namespace {

// The native side: records each call with its arguments and answers what the test put down for it.
struct RecordingContext : NativeContext {
    // The call is logged before the lookup, so a function without a prepared answer is recorded
    // too and gets a default Result. Functions whose result does not matter, such as
    // createAdBanner, therefore need no entry.
    Result call(const std::string& function, const std::vector<Argument>& arguments) override {
        calls.push_back({function, arguments});
        const auto answer = answers.find(function);
        return answer == answers.end() ? Result{} : answer->second;
    }
    void dispose() override { disposed = true; }
    void report(const std::string& code, const std::string& text) {
        // The handler is inherited from NativeContext and may be unset; the report then goes
        // nowhere.
        if (status) status(code, text);
    }

    struct Call {
        std::string function;
        std::vector<Argument> arguments;
    };
    std::vector<Call> calls;
    // Keyed by function name and read again at each call, so changing an entry takes effect from
    // the next call on.
    std::map<std::string, Result> answers;
    bool disposed = false;
};

// Each operation calls its function with its arguments and reads its result in the call's own form; a
// result of another form reads as empty.
TEST(ZubrixNativeExtension, CallsTheNativeSideAndReadsItsResults) {
    const auto context = std::make_shared<RecordingContext>();
    ZubrixNativeExtension extension(context);
    // getMacAddress is given a number where text is expected, which is why its result is checked
    // to be an empty string below.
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

    // Seven operations reached the context. isNetworkAvailable is static and adds no call, so
    // createAdBanner is the last one, at index 6.
    ASSERT_EQ(context->calls.size(), 7u);
    EXPECT_EQ(context->calls[2].arguments, std::vector<NativeContext::Argument>{std::string("coins_100")});
    EXPECT_EQ(context->calls[3].function, "getPriceList");
    // The product ids travel as one argument that holds a list, not as one argument for each id.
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
    // Title, message and first button make 3 arguments, and the second and third button add one
    // each. In the last call the third button has no second before it and is left out, so the
    // count is 3 again and not 4.
    EXPECT_EQ(counts, (std::vector<std::size_t>{3, 4, 5, 3}));
}

// Statuses go by their code's first three letters to the one callback that is set; after dispose the native
// side is let go of and hears nothing more.
TEST(ZubrixNativeExtension, RoutesEachStatusToItsCallbackUntilDisposed) {
    const auto context = std::make_shared<RecordingContext>();
    ZubrixNativeExtension extension(context);
    std::vector<std::string> heard;
    // Builds a callback that notes its label with the event's type and text, so one vector shows
    // both who heard a status and in what order. The text is in the error member even for a
    // success: the price list arrives there as a:1:2:JPY.
    const auto record = [&heard](const char* who) {
        return [&heard, who](const ZubrixNativeEvent& event) {
            heard.push_back(std::string(who) + ":" + event.type + ":" + event.error);
        };
    };
    // With no callback set this report is dropped, not kept for later: it is missing from the list
    // checked below.
    context->report(ZubrixNativeEvent::IAPEVENT_SUCCEEDED, "none set yet");
    extension.setupIAPCallback(record("iap"));
    extension.setupIADCallback(record("iad"));
    extension.setupNDBCallback(record("ndb"));
    context->report(ZubrixNativeEvent::IAPEVENT_PRICELIST_SUCCEEDED, "a:1:2:JPY");
    context->report(ZubrixNativeEvent::IADEVENT_BANNERLOADFAILED, "no fill");
    context->report(ZubrixNativeEvent::NDBEVENT_BUTTONCLICKED, "1");
    context->report("xyz_other", "dropped");
    // An empty code is shorter than the three letters used for routing and has to be dropped like
    // an unknown one.
    context->report("", "");
    EXPECT_EQ(heard,
              (std::vector<std::string>{"iap:iap_priceList:a:1:2:JPY", "iad:iad_bannerLoadFailed:no fill",
                                        "ndb:ndb_buttonClicked:1"}));

    extension.dispose();
    EXPECT_TRUE(context->disposed);
    // The callbacks were not taken back, so it is the disposal that keeps this report from them
    // and the count at 3.
    context->report(ZubrixNativeEvent::NDBEVENT_DIALOGCANCELEDBYSYSTEM, "");
    EXPECT_EQ(heard.size(), 3u);
    // A disposed extension answers by itself with empty, false or -1. The log stays empty to the
    // end of the test, as no operation was called before the disposal either.
    EXPECT_EQ(extension.getUIID(), "");
    EXPECT_FALSE(extension.isIAPEnabled());
    EXPECT_EQ(extension.requestPriceList({"coins_100"}), -1);
    EXPECT_TRUE(context->calls.empty());
}

// Leaves the other options at their defaults; the platform is what the facade's fallbacks differ
// by.
Options edition(int platform) {
    Options options;
    options.platform = platform;
    return options;
}

// Without the product's extension every road through it gives its fallback at once; a desktop names
// itself by its fixed identifier and address, and a tap on a notification is reported at once.
TEST(NativeExtensionsRoads, WithoutTheProductExtensionEachRoadFallsBack) {
    Harness app(edition(Engine::PLATFORM_OTHER));
    EXPECT_EQ(NativeExtensions::showAd(), NativeExtensions::NO_EXTENSION);
    EXPECT_EQ(NativeExtensions::showDialog("t", "m", std::nullopt, std::nullopt, std::nullopt, [](int) {}),
              NativeExtensions::NO_EXTENSION);
    EXPECT_FALSE(NativeExtensions::isNetworkAvailable());
    EXPECT_EQ(NativeExtensions::getMacAddress(), NativeExtensions::DESKTOP_MAC_ADDRESS);
    EXPECT_FALSE(NativeExtensions::requestPriceList({"coins_100"}, [](int, const auto&) {}));
    std::vector<std::string> uiids;
    NativeExtensions::getNativeUIID([&uiids](const std::string& uiid) { uiids.push_back(uiid); });
    // No frame runs before this check, so the identifier has to arrive within the call itself.
    EXPECT_EQ(uiids, std::vector<std::string>{NativeExtensions::DESKTOP_UIID});
    bool notified = false;
    NativeExtensions::setNotifiedCallBackForAndroid([&notified] { notified = true; });
    EXPECT_TRUE(notified);
}

// On iOS with the product's extension, purchases, price lists, dialogs, banners and the identifier go
// through it: each status answers its own caller in the facade's codes.
TEST(NativeExtensionsRoads, OnIosTheProductExtensionCarriesTheRoads) {
    Harness app(edition(Engine::PLATFORM_IOS));
    std::vector<std::string> uiids;
    const auto askUiid = [&uiids] {
        NativeExtensions::getNativeUIID([&uiids](const std::string& uiid) { uiids.push_back(uiid); });
    };
    // Without it a phone has no identifier to give and no address.
    askUiid();
    // An empty vector means that the callback was not run at all, not that it was given an empty
    // text.
    EXPECT_TRUE(uiids.empty());
    EXPECT_EQ(NativeExtensions::getMacAddress(), "");

    // The default button text compared further down is looked up in the settings, so they are
    // installed directly here instead of running frames until they are loaded.
    GameSetting::install(GameSetting::decode(Files::read(Folders::package() + "/rsrc/setting/0.dat")));
    const auto context = std::make_shared<RecordingContext>();
    auto extension = std::make_shared<ZubrixNativeExtension>(context);
    NativeExtensions::Services services;
    services.product = extension;
    // From here on the same facade calls reach the extension, while the test keeps the context to
    // read the log and to send statuses.
    NativeExtensions::setup(services);
    context->answers = {{"getUIID", std::string("uiid-1")},
                        {"isIAPEnabled", false},
                        {"beginAppPurchase", true},
                        {"getPriceList", 0},
                        {"getAppPurchaseReceipt", std::string("receipt-1")},
                        {"getMacAddress", std::string("02:00:00:00:00:00")}};

    askUiid();
    EXPECT_EQ(uiids, std::vector<std::string>{"uiid-1"});
    EXPECT_EQ(NativeExtensions::getMacAddress(), "02:00:00:00:00:00");
    EXPECT_TRUE(NativeExtensions::isNetworkAvailable());

    std::vector<std::pair<int, std::string>> bought;
    const auto buy = [&bought](int code, const std::string& receipt) { bought.emplace_back(code, receipt); };
    // A purchase refused here does not run the callback: the list checked below holds just the two
    // reported results.
    EXPECT_EQ(NativeExtensions::purchase("coins_100", buy), NativeExtensions::PURCHASE_DISABLED);
    context->answers["isIAPEnabled"] = true;
    EXPECT_EQ(NativeExtensions::purchase("coins_100", buy), NativeExtensions::PURCHASE_STARTED);
    // Cleared so that the count below covers the two reports alone and not the calls that started
    // the purchase.
    context->calls.clear();
    context->report(ZubrixNativeEvent::IAPEVENT_SUCCEEDED, "");
    context->report(ZubrixNativeEvent::IAPEVENT_FAILED, "cancelled");
    // A failure hands over the receipt as well, and the callback is still set after its first
    // answer.
    EXPECT_EQ(bought, (std::vector<std::pair<int, std::string>>{
                          {0, "receipt-1"}, {NativeExtensions::PURCHASE_FAILED, "receipt-1"}}));
    // Two calls for each of the two reports: the receipt is read, then the purchase is finished,
    // after a failure as after a success.
    ASSERT_EQ(context->calls.size(), 4u);
    EXPECT_EQ(context->calls[1].function, "finishAppPurchase");
    context->answers["beginAppPurchase"] = false;
    EXPECT_EQ(NativeExtensions::purchase("coins_100", buy), NativeExtensions::PURCHASE_CANNOT_START);

    std::vector<int> listed;
    EXPECT_TRUE(NativeExtensions::requestPriceList(
        {"coins_100"}, [&listed](int code, const std::vector<std::string>&) { listed.push_back(code); }));
    context->report(ZubrixNativeEvent::IAPEVENT_PRICELIST_SUCCEEDED, "coins_100:100:120:JPY");
    context->report(ZubrixNativeEvent::IAPEVENT_PRICELIST_FAILED, "");
    // One callback hears both reports, so a failure after a success still gets through.
    EXPECT_EQ(listed, (std::vector<int>{0, NativeExtensions::PRICE_LIST_FAILED}));
    EXPECT_EQ(context->calls.back().function, "finishPriceList");

    // A dialog's first button reads "close" unless named; the native side answers by the button's number.
    std::vector<int> answers;
    context->calls.clear();
    EXPECT_EQ(NativeExtensions::showDialog("t", "m", std::nullopt, std::nullopt, std::nullopt,
                                           [&answers](int answer) { answers.push_back(answer); }),
              0);
    ASSERT_EQ(context->calls.size(), 1u);
    // Title and message take indexes 0 and 1, so the first button is at index 2.
    EXPECT_EQ(context->calls[0].arguments[2],
              NativeContext::Argument(GameSetting::getUIText("general.button.close")));
    context->report(ZubrixNativeEvent::NDBEVENT_BUTTONCLICKED, "2");
    // A text that is not a number is answered with -1, the same as a cancel by the system, so a
    // caller cannot tell the two apart.
    context->report(ZubrixNativeEvent::NDBEVENT_BUTTONCLICKED, "two");
    context->report(ZubrixNativeEvent::NDBEVENT_DIALOGCANCELEDBYSYSTEM, "");
    EXPECT_EQ(answers, (std::vector<int>{2, -1, -1}));

    context->calls.clear();
    NativeExtensions::createAd();
    EXPECT_EQ(NativeExtensions::showAd(), 0);
    NativeExtensions::hideAd();
    NativeExtensions::removeAd();
    std::vector<std::string> banner;
    // The names are gathered in call order, which checks the sequence and also that each of the
    // four facade calls makes exactly one native call.
    for (const auto& call : context->calls) banner.push_back(call.function);
    EXPECT_EQ(banner,
              (std::vector<std::string>{"createAdBanner", "showAdBanner", "hideAdBanner", "removeAdBanner"}));
    // createAd is given no position here; the facade supplies the one at the bottom in landscape.
    EXPECT_EQ(context->calls[0].arguments,
              std::vector<NativeContext::Argument>{ZubrixNativeExtension::IADPOSITION_LANDSCAPE_BOTTOM});
}

}  // namespace
}  // namespace zubrix
