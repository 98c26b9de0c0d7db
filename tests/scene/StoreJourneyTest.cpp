#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/UserDataWrapper.h"
#include "data/ZubrixUtil.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/FirstChargeDataInApp.h"
#include "devserver/Catalogue.h"
#include "devserver/Script.h"
#include "engine/Engine.h"
#include "native/LocalScript.h"
#include "native/NativeExtensions.h"
#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/controls/ListItemRenderer.h"
#include "scene/prizelist/PrizeListScene.h"
#include "support/HomeScreen.h"
#include "support/ServerApp.h"
#include "toolkit/display/ImageButton.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/ChargeDialog.h"
#include "ui/MessageDialog.h"
#include "ui/ReceiptDelivery.h"

namespace zubrix {
namespace {

Options edition(int platform) {
    Options options;
    options.platform = platform;
    return options;
}

class StoreJourney : public testing::Test {
protected:
    explicit StoreJourney(int platform = Engine::PLATFORM_ANDROID) : app(edition(platform)) {}

    Ref<MessageDialog> message() const { return as<MessageDialog>(app->find("messageDialog")); }
    std::string messageText() const {
        // The box's own text, not one of the same name on the screen below it.
        const auto box = message();
        const auto field = box ? as<ColorTextField>(DisplayUtil::find(*box, "txtInfo")) : nullptr;
        return field ? field->text() : "";
    }
    // Waits for a message box with that text to stand open, then answers it.
    void answer(const std::string& key, std::string_view button = "btnYes") {
        ASSERT_TRUE(app->waitUntil(
            [&] {
                return message() && message()->scaleX() == 1 && app->find(button) &&
                       messageText() == GameSetting::getUIText(key);
            },
            key));
        const auto box = message();
        app->tap(button);
        ASSERT_TRUE(app->waitUntil([&] { return box->stage() == nullptr; }, "the message to close"));
    }
    // The standing message box with that text, among boxes stacked over each other.
    Ref<MessageDialog> openBox(const std::string& text) const {
        const auto lowest = message();
        const auto* layer = lowest ? lowest->parent() : nullptr;
        if (!layer) return nullptr;
        for (const auto& child : layer->children())
            if (const auto box = as<MessageDialog>(child); box && box->scaleX() == 1) {
                const auto field = as<ColorTextField>(DisplayUtil::find(*box, "txtInfo"));
                if (field && field->text() == text) return box;
            }
        return nullptr;
    }
    const devserver::Catalogue::Product& cheapest() const {
        return app.server->catalogue().products().front();
    }

    ServerApp app;
};

// The store edition buys from its list, with the store's prices; the server's answers 21005 and -5 offer to
// send again and keep the purchase with the store, 0 credits it once and lets the store consume it, and a
// receipt that the server knows (-3) is consumed without coins.
TEST_F(StoreJourney, TheStoreEditionDeliversEachPurchaseOnceThroughEveryAnswer) {
    auto& store = LocalScript::get();
    const auto& product = cheapest();
    store.prices[product.productId] = {product.productId, "US$0.99", 990000, "USD"};
    int successes = 0;
    EXPECT_EQ(Engine::showChargeItem([&successes](const WireValue&) { ++successes; }, {}), nullptr);
    ASSERT_TRUE(
        app->waitUntil([&] { return app->find("chargeDialog") && app->find("btnBuy"); }, "the coin list"));
    EXPECT_EQ(as<ColorTextField>(app->find("txtPrice"))->text(), "US$0.99");
    // The list zooms in from nothing, passing its full size on the way.
    app->frame(1000);

    auto& script = app.server->script();
    script.addPurchaseVerdict(ReceiptDelivery::TRY_LATER);
    script.addPurchaseVerdict(ReceiptDelivery::DATABASE_ERROR);
    const auto before = app.serverCoins();
    app->tap("btnBuy");
    answer("receipt.error.again");
    EXPECT_TRUE(store.consumed.empty());
    answer("receipt.error.db");
    answer("purchase.success");
    EXPECT_EQ(app.serverCoins(), before + product.paidCoins + product.freeCoins);
    EXPECT_EQ(UserDataWrapper::getTotalMoney(), static_cast<double>(app.serverCoins()));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(store.consumed, std::vector<std::string>{product.productId});
    EXPECT_TRUE(store.inventory.empty());

    // The same receipt once more: the server has credited it.
    script.addPurchaseVerdict(ReceiptDelivery::DUPLICATE);
    ReceiptDelivery::sendReceiptDirect(ChargeDialog::testReceipt(product.productId), product.productId,
                                       990000, "USD", {});
    answer("receipt.error.duplicate");
    EXPECT_EQ(app.serverCoins(), before + product.paidCoins + product.freeCoins);
    EXPECT_EQ(store.consumed.size(), 2u);
}

// A purchase that the store still holds from an earlier run, never delivered, makes the next buy of that
// product fail at the store; its held receipt is delivered then, rather than consumed unpaid-for.
TEST_F(StoreJourney, AHeldPurchaseIsDeliveredWhenTheStoreRefusesTheNextBuy) {
    auto& store = LocalScript::get();
    const auto& product = cheapest();
    store.inventory.emplace(product.productId, ChargeDialog::testReceipt(product.productId));
    bool read = false;
    NativeExtensions::getInventory([&read](const auto&) { read = true; });
    ASSERT_TRUE(app->waitUntil([&] { return read; }, "the inventory"));
    store.purchase = LocalScript::Answer::Refuse;
    const auto before = app.serverCoins();

    Engine::showChargeItem({}, {});
    ASSERT_TRUE(
        app->waitUntil([&] { return app->find("chargeDialog") && app->find("btnBuy"); }, "the coin list"));
    app->frame(1000);
    app->tap("btnBuy");
    answer("purchase.success");
    EXPECT_EQ(app.serverCoins(), before + product.paidCoins + product.freeCoins);
    EXPECT_EQ(store.consumed, std::vector<std::string>{product.productId});
    EXPECT_TRUE(store.inventory.empty());
}

// From the prize list's coin key: the list with the store's prices, a buy, the server's credit, and the top
// bar showing the new balance.
TEST_F(StoreJourney, TheListsCoinKeyBuysCoinsThatTheTopBarShows) {
    const auto scene = HomeScreen::open(*app);
    ASSERT_FALSE(scene->processNow());
    const auto& product = cheapest();
    LocalScript::get().prices[product.productId] = {product.productId, "US$0.99", 990000, "USD"};
    const auto before = app.serverCoins();
    app->tap("btnCharge");
    ASSERT_TRUE(
        app->waitUntil([&] { return app->find("chargeDialog") && app->find("btnBuy"); }, "the coin list"));
    app->frame(1000);
    app->tap("btnBuy");
    answer("purchase.success");
    const auto after = before + product.paidCoins + product.freeCoins;
    EXPECT_EQ(app.serverCoins(), after);
    ASSERT_TRUE(app->waitUntil([&] { return !scene->processNow(); }, "the list back"));
    EXPECT_EQ(as<ColorTextField>(app->find("txtMoney"))->text(),
              ZubrixUtil::getPriceText(static_cast<std::int32_t>(after)));
}

// The list asks the server for its offers: every product of a running campaign is listed under that
// campaign, and the shown campaign row's help key holds its campaign's text.
TEST_F(StoreJourney, TheListOffersTheServersCampaignsWithTheirHelp) {
    Engine::showChargeItem({}, {});
    Ref<List> list;
    ASSERT_TRUE(app->waitUntil(
        [&] {
            const auto dialog = as<DisplayObjectContainer>(app->find("chargeDialog"));
            list = dialog ? as<List>(DisplayUtil::find(*dialog, "list")) : nullptr;
            return list && list->dataProvider() && !list->activeRenderers().empty();
        },
        "the coin list"));
    std::map<std::int32_t, std::int32_t> listed;
    for (const auto& entry : list->dataProvider()->items()) {
        const auto& item = std::any_cast<const ChargeItemDefWrapper&>(entry);
        listed[item.id()] = item.campaignId();
    }
    std::size_t campaignRows = 0;
    for (const auto& campaign : devserver::Catalogue::campaigns())
        for (const auto id : campaign.productIds) {
            EXPECT_EQ(listed[id], campaign.id) << "product " << id;
            ++campaignRows;
        }
    EXPECT_EQ(listed.size(), app.server->catalogue().products().size());
    ASSERT_GT(campaignRows, 0u);

    std::size_t helped = 0;
    for (const auto& row : list->activeRenderers()) {
        const auto& item = std::any_cast<const ChargeItemDefWrapper&>(row->data());
        const auto help = as<ImageButton>(DisplayUtil::find(*row, "btnHelp"));
        ASSERT_TRUE(help);
        EXPECT_EQ(help->isVisible(), item.campaignId() > 0) << "product " << item.id();
        if (item.campaignId() == 0) continue;
        ++helped;
        EXPECT_EQ(help->helpMsg(), GameSetting::getUIText("charge.campaign." +
                                                          std::to_string(item.campaignId()) + ".bonus.desc"));
    }
    EXPECT_GT(helped, 0u) << "no campaign row on the list's first screen";
}

// A campaign product bought from the prize list credits its coins and then tells of its campaign.
TEST_F(StoreJourney, ACampaignProductsPurchaseTellsOfItsCampaign) {
    const auto scene = HomeScreen::open(*app);
    const auto& campaign = devserver::Catalogue::campaigns().front();
    const auto* product = app.server->catalogue().product(campaign.productIds.front());
    ASSERT_TRUE(product);
    const auto before = app.serverCoins();
    app->tap("btnCharge");
    Ref<ListItemRenderer> row;
    ASSERT_TRUE(app->waitUntil(
        [&] {
            const auto dialog = as<DisplayObjectContainer>(app->find("chargeDialog"));
            const auto list = dialog ? as<List>(DisplayUtil::find(*dialog, "list")) : nullptr;
            if (!list) return false;
            for (const auto& shown : list->activeRenderers())
                if (std::any_cast<const ChargeItemDefWrapper&>(shown->data()).id() == product->id)
                    row = shown;
            return row != nullptr;
        },
        "the campaign's row"));
    app->frame(1000);
    app->tap(DisplayUtil::find(*row, "btnBuy"));
    // Both boxes open at once: the campaign's above, the purchase's waiting under it.
    const auto tale = GameSetting::getUIText("charge.campaign." + std::to_string(campaign.id) + ".msg");
    const auto success = GameSetting::getUIText("purchase.success");
    ASSERT_TRUE(app->waitUntil([&] { return openBox(success) && openBox(tale); }, "the campaign's message"));
    for (const auto& text : {tale, success}) {
        const auto box = openBox(text);
        app->tap(DisplayUtil::find(*box, "btnYes"));
        ASSERT_TRUE(app->waitUntil([&] { return box->stage() == nullptr; }, text));
    }
    EXPECT_EQ(app.serverCoins(), before + product->paidCoins + product->freeCoins);
}

// A store without billing, or a price list that fails, opens no list and says why.
TEST_F(StoreJourney, AStoreThatCannotSellSaysSo) {
    LocalScript::get().priceList = LocalScript::Answer::Refuse;
    Engine::showChargeItem({}, {});
    answer("pricelist.error.1");
    EXPECT_EQ(app->find("chargeDialog"), nullptr);
}

class QueuedReceipts : public StoreJourney {
protected:
    QueuedReceipts() : StoreJourney(Engine::PLATFORM_ANDROID_QM) {}

    static std::string receipt(const std::string& productId, const std::string& token) {
        auto json = nlohmann::json::parse(ChargeDialog::testReceipt(productId));
        json["purchaseToken"] = token;
        return json.dump();
    }
};

// Receipts that a run queued and could not deliver wait in the local data; the next run reads them back and
// sends them oldest first: 21005 stops the queue and keeps the receipt, 0 credits and drops it, and a
// receipt that reached the server already is dropped on -3 without coins.
TEST_F(QueuedReceipts, ARestartSendsThePendingReceiptsOnceEach) {
    const auto& product = cheapest();
    const auto uid = UserDataWrapper::getUid();
    auto& local = DataStorage::getLocalData();
    local.addReceipt(uid, receipt(product.productId, "queued-1"));
    local.addReceipt(uid, receipt(product.productId, "queued-2"));
    local.addReceipt(uid, receipt(product.productId, "queued-1"));
    ASSERT_TRUE(DataStorage::saveLocalData());
    // What the next run finds.
    DataStorage::loadLocalData();
    ASSERT_EQ(DataStorage::getLocalData().receiptsMap().at(uid).size(), 2u);

    std::vector<std::int32_t> codes;
    const auto record = [&codes](std::int32_t code, const WireValue&) { codes.push_back(code); };
    app.server->script().addPurchaseVerdict(ReceiptDelivery::TRY_LATER);
    ReceiptDelivery::sendReceipt(record);
    ASSERT_TRUE(app->waitUntil([&] { return codes.size() == 1; }, "the first answer"));
    EXPECT_EQ(codes, std::vector<std::int32_t>{ReceiptDelivery::TRY_LATER});
    EXPECT_EQ(DataStorage::getLocalData().receiptsMap().at(uid).size(), 2u);

    const auto before = app.serverCoins();
    ReceiptDelivery::sendReceipt(record);
    ASSERT_TRUE(app->waitUntil([&] { return codes.size() == 3; }, "the queue"));
    EXPECT_EQ(codes, (std::vector<std::int32_t>{ReceiptDelivery::TRY_LATER, 0, 0}));
    EXPECT_EQ(app.serverCoins(), before + std::int64_t{2} * (product.paidCoins + product.freeCoins));
    EXPECT_EQ(UserDataWrapper::getTotalMoney(), static_cast<double>(app.serverCoins()));
    DataStorage::loadLocalData();
    EXPECT_FALSE(DataStorage::getLocalData().getOldestReceipt(uid));

    // Delivered again, as after a kill between the credit and the save.
    DataStorage::getLocalData().addReceipt(uid, receipt(product.productId, "queued-2"));
    ReceiptDelivery::sendReceipt(record);
    ASSERT_TRUE(app->waitUntil([&] { return codes.size() == 4; }, "the repeat"));
    EXPECT_EQ(codes.back(), ReceiptDelivery::DUPLICATE);
    EXPECT_EQ(app.serverCoins(), before + std::int64_t{2} * (product.paidCoins + product.freeCoins));
    EXPECT_FALSE(DataStorage::getLocalData().getOldestReceipt(uid));
}

// An edition that queues keeps a bought receipt before it sends it. A database error answered No leaves it
// queued and says and calls nothing more; delivered again, it is not queued twice, and it is credited once.
TEST_F(QueuedReceipts, ABoughtReceiptIsQueuedBeforeItIsSentAndWaitsOutADatabaseError) {
    const auto& product = cheapest();
    const auto uid = UserDataWrapper::getUid();
    const auto bought = receipt(product.productId, "bought-1");
    int successes = 0;
    const auto success = [&successes](const WireValue&) { ++successes; };
    const auto before = app.serverCoins();
    app.server->script().addPurchaseVerdict(ReceiptDelivery::DATABASE_ERROR);
    ReceiptDelivery::procSendReceipt(bought, product.productId, 990000, "USD", success);
    answer("receipt.error.db", "btnNo");
    for (int i = 0; i < 60; ++i) app->frame();
    EXPECT_EQ(message(), nullptr);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(app.serverCoins(), before);
    DataStorage::loadLocalData();
    EXPECT_EQ(DataStorage::getLocalData().receiptsMap().at(uid), std::vector<std::string>{bought});

    ReceiptDelivery::procSendReceipt(bought, product.productId, 990000, "USD", success);
    answer("purchase.success");
    // Sent once: a second copy in the queue would have gone out too, and met -3.
    for (int i = 0; i < 60; ++i) app->frame();
    EXPECT_EQ(message(), nullptr);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(app.serverCoins(), before + product.paidCoins + product.freeCoins);
    EXPECT_EQ(UserDataWrapper::getTotalMoney(), static_cast<double>(app.serverCoins()));
    DataStorage::loadLocalData();
    EXPECT_FALSE(DataStorage::getLocalData().getOldestReceipt(uid));
}

}  // namespace
}  // namespace zubrix
