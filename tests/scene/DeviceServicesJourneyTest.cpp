#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/PushNotificationManager.h"
#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/UserDataWrapper.h"
#include "data/ZubrixUtil.h"
#include "devserver/Catalogue.h"
#include "devserver/Script.h"
#include "devserver/SitePages.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "native/LocalScript.h"
#include "net/HttpConnector.h"
#include "scene/title/LoginNotices.h"
#include "support/HomeScreen.h"
#include "support/ServerApp.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/ChargeDialog.h"
#include "ui/MessageDialog.h"

namespace zubrix {
namespace {

Options ownEdition() {
    Options options;
    options.platform = Engine::PLATFORM_ANDROID_QM;
    return options;
}

// The maker's own Android edition against the development server, on the local stand-ins of the phone's
// services.
class DeviceServicesJourney : public testing::Test {
protected:
    std::string messageText() const {
        const auto box = HomeScreen::message(*app);
        const auto field = box ? as<ColorTextField>(DisplayUtil::find(*box, "txtInfo")) : nullptr;
        return field ? field->text() : "";
    }
    // The message box above the others, if any.
    static Ref<MessageDialog> topMessage() {
        const auto* root = Engine::instance();
        for (int at = root->numChildren(); at-- > 0;)
            if (const auto box = as<MessageDialog>(root->childAt(at)); box && box->name() == "messageDialog")
                return box;
        return nullptr;
    }
    std::optional<std::string> serverToken() const { return app.server->state().pushToken(app.account().id); }

    ServerApp app{ownEdition()};
};

// The list registers the phone's push token with the server once a run; a forgotten token (a takeover) is
// asked for again and a new one replaces the old, and an extension that never answers does not keep the
// list from the player.
TEST_F(DeviceServicesJourney, TheListRegistersThePushTokenOnceARunAndASilentPhoneHoldsNothingUp) {
    auto& script = LocalScript::get();
    HomeScreen::open(*app);
    EXPECT_EQ(serverToken(), script.pushToken);
    EXPECT_TRUE(DataStorage::getLocalData().checkSamePushToken(script.pushToken));
    EXPECT_EQ(script.pushRequests, 1);

    HomeScreen::open(*app);
    EXPECT_EQ(script.pushRequests, 1);

    PushNotificationManager::resetPushToken();
    script.push = LocalScript::Answer::Silence;
    const auto silent = HomeScreen::open(*app);
    EXPECT_FALSE(silent->processNow());
    EXPECT_EQ(script.pushRequests, 2);
    EXPECT_FALSE(PushNotificationManager::hasPushToken());

    script.push = LocalScript::Answer::Give;
    script.pushToken = "local-push-token-2";
    HomeScreen::open(*app);
    EXPECT_EQ(serverToken(), "local-push-token-2");
    EXPECT_TRUE(DataStorage::getLocalData().checkSamePushToken("local-push-token-2"));
}

// After a login the web pages get their key, with which the account's order page opens, and the
// install-attribution id is reported once: a later login sends it no more.
TEST_F(DeviceServicesJourney, TheLoginFetchesThePagesKeyAndReportsTheAttributionIdOnce) {
    const auto login = [this] {
        bool ended = false;
        LoginNotices::show(nullptr, nullptr, nullptr, true, [&ended] { ended = true; });
        ASSERT_TRUE(app->waitUntil([&] { return ended; }, "the notices"));
    };
    login();
    const auto& id = LocalScript::get().attributionUid;
    EXPECT_EQ(app.server->state().attributionId(app.account().id), id);
    EXPECT_EQ(DataStorage::getLocalData().getAppsFlyerUid(), id);
    const auto key = HttpConnector::main().webAuthKey();
    ASSERT_TRUE(key);
    EXPECT_EQ(key, app.server->site().keyOf(app.account().id));

    app.server->state().setAttributionId(app.account().id, "cleared");
    login();
    EXPECT_EQ(app.server->state().attributionId(app.account().id), "cleared");
}

// Receipts that an earlier run queued are sent when the list opens, beside its notices: the player hears
// that the coins arrived and sees them on the bar, and the queue is empty.
TEST_F(DeviceServicesJourney, APendingReceiptIsDeliveredWhenTheListOpens) {
    const auto& product = app.server->catalogue().products().front();
    const auto uid = UserDataWrapper::getUid();
    auto receipt = nlohmann::json::parse(ChargeDialog::testReceipt(product.productId));
    receipt["purchaseToken"] = "queued-at-home";
    DataStorage::getLocalData().addReceipt(uid, receipt.dump());
    ASSERT_TRUE(DataStorage::saveLocalData());
    const auto before = app.serverCoins();

    // The list's own notices stand beside the receipt's; each is answered as it comes, the topmost first.
    const auto scene = HomeScreen::open(*app, -1, false);
    std::vector<std::string> heard;
    Ref<MessageDialog> closing;
    ASSERT_TRUE(app->waitUntil(
        [&] {
            if (closing && closing->stage()) return false;
            const auto box = topMessage();
            if (!box)
                return !scene->processNow() &&
                       std::find(heard.begin(), heard.end(), GameSetting::getUIText("receipt.pending")) !=
                           heard.end();
            if (box->scaleX() != 1) return false;
            const auto yes = DisplayUtil::find(*box, "btnYes");
            const auto text = as<ColorTextField>(DisplayUtil::find(*box, "txtInfo"));
            if (!yes || !text) return false;
            heard.push_back(text->text());
            box->setName("answered");
            closing = box;
            app->tap(yes);
            return false;
        },
        "the notices and the receipt's"));
    EXPECT_EQ(std::count(heard.begin(), heard.end(), GameSetting::getUIText("receipt.pending")), 1);
    EXPECT_EQ(app.serverCoins(), before + product.paidCoins + product.freeCoins);
    EXPECT_FALSE(DataStorage::getLocalData().getOldestReceipt(uid));
    EXPECT_EQ(as<ColorTextField>(app->find("txtMoney"))->text(),
              ZubrixUtil::getPriceText(static_cast<double>(app.serverCoins())));
}

}  // namespace
}  // namespace zubrix
