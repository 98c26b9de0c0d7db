#include "ui/ChargeDialog.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/GameSetting.h"
#include "data/ZubrixUtil.h"
#include "data/compati/def/ChargeItemDef.h"
#include "data/compati/record/FirstChargeDataInApp.h"
#include "engine/Engine.h"
#include "engine/SoundManager.h"
#include "native/NativeExtensions.h"
#include "net/HttpConnector.h"
#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/controls/VerticalLayout.h"
#include "platform/core/Services.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/layout/LayoutBuilder.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/ChargeListItemRenderer.h"
#include "ui/MessageDialog.h"
#include "ui/ReceiptDelivery.h"

namespace zubrix {

namespace {

Ref<DisplayObject> part(const DisplayObjectContainer& root, std::string_view name) {
    return DisplayUtil::find(root, name);
}

// Dialogs whose layout has not arrived yet, which nothing else holds until then.
struct Opening {
    std::vector<Ref<ChargeDialog>> dialogs;
};

void letGo(const ChargeDialog& dialog) {
    auto& opening = service<Opening>().dialogs;
    opening.erase(std::remove_if(opening.begin(), opening.end(),
                                 [&dialog](const Ref<ChargeDialog>& held) { return held.get() == &dialog; }),
                  opening.end());
}

// A price list line is "product:price text:micros:currency".
void applyPriceLines(std::vector<ChargeItemDefWrapper>& items, const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (std::size_t at; (at = line.find(':', from)) != std::string::npos; from = at + 1)
            fields.push_back(line.substr(from, at - from));
        fields.push_back(line.substr(from));
        if (fields.size() < 4) continue;
        const auto item = std::find_if(items.begin(), items.end(), [&](const ChargeItemDefWrapper& offered) {
            return offered.def().product_id == fields[0];
        });
        if (item == items.end()) continue;
        item->setPrice(fields[1]);
        try {
            item->priceAmountMicros = std::stod(fields[2]);
        } catch (const std::exception&) {
            item->priceAmountMicros.reset();
        }
        item->priceCurrencyCode = fields[3];
    }
}

}  // namespace

Ref<ChargeDialog> ChargeDialog::showChargeItemList(
    EngineHooks::ChargeSuccess success, const std::vector<FirstChargeDataInApp>& firstChargeList,
    const std::map<std::int32_t, std::vector<std::int32_t>>* campaigns) {
    std::map<std::int32_t, Ref<FirstChargeDataInApp>> firstCharges;
    for (const auto& info : firstChargeList)
        firstCharges[info.itemId] = std::make_shared<FirstChargeDataInApp>(info);
    auto items = GameSetting::getChargeItems(firstCharges.empty() ? nullptr : &firstCharges, campaigns);
    Engine::blurScene(true);
    if (!Engine::isAndroidPlatform()) {
        const auto dialog = make<ChargeDialog>(std::move(success), std::move(items), std::move(firstCharges));
        return dialog;
    }
    std::vector<std::string> productIds;
    for (const auto& item : items) productIds.push_back(item.def().product_id);
    const bool asked = NativeExtensions::requestPriceList(
        productIds, [success, items, firstCharges](int code, const std::vector<std::string>& lines) mutable {
            Engine::hideLoading();
            if (code < 0) {
                MessageDialog::show(MessageDialog::TYPE_ERROR,
                                    GameSetting::getUIText("pricelist.error." + std::to_string(-code)),
                                    [](int) { Engine::blurScene(false); });
                return;
            }
            applyPriceLines(items, lines);
            make<ChargeDialog>(std::move(success), std::move(items), std::move(firstCharges));
        });
    if (asked) {
        Engine::showLoading(true);
    } else {
        MessageDialog::show(MessageDialog::TYPE_ERROR, "billing disable",
                            [](int) { Engine::blurScene(false); });
    }
    return nullptr;
}

ChargeDialog::ChargeDialog(EngineHooks::ChargeSuccess success, std::vector<ChargeItemDefWrapper> offered,
                           std::map<std::int32_t, Ref<FirstChargeDataInApp>> firstChargeMap)
    : successCallback(std::move(success)),
      items(std::move(offered)),
      firstCharges(std::move(firstChargeMap)) {}

std::string ChargeDialog::testReceipt(const std::string& productId) {
    // In this order, without spaces, as the store writes its purchase data.
    nlohmann::ordered_json receipt;
    receipt["productId"] = productId;
    receipt["packageName"] = TEST_PACKAGE_NAME;
    receipt["purchaseTime"] = TEST_PURCHASE_TIME;
    receipt["purchaseState"] = 0;
    receipt["purchaseToken"] = TEST_PURCHASE_TOKEN;
    return receipt.dump();
}

void ChargeDialog::init() {
    CustomDialog::init();
    std::stable_sort(items.begin(), items.end(),
                     [](const ChargeItemDefWrapper& a, const ChargeItemDefWrapper& b) {
                         return ZubrixUtil::compareChargeItem(a, b) < 0;
                     });
    for (const auto& item : items) prices[item.id()] = item.price();
    service<Opening>().dialogs.push_back(std::static_pointer_cast<ChargeDialog>(shared_from_this()));
    Engine::setupLayout(LAYOUT, whileAlive([this](const LayoutResult& result) {
                            const auto keep = refOf(this);
                            letGo(*this);
                            build(result);
                        }));
}

void ChargeDialog::build(const LayoutResult& result) {
    const auto root = as<Sprite>(result.object);
    if (!root || isClosing()) return;
    sprite = root;
    sprite->setName("chargeDialog");
    const auto badge = part(*root, "spriteRestTime");
    const auto* rest = dynamic_cast<DisplayObjectContainer*>(badge.get());
    restTime.attach(badge, rest ? part(*rest, "txtRest") : nullptr);
    list = as<List>(part(*root, "list"));
    DisplayUtil::setText(*root, "txtClose", GameSetting::getUIText("common.close"));
    if (const auto close = part(*root, "btnClose"))
        close->addEventListener(Event::TRIGGERED, this, [this](Event&) { procClose(); });
    if (const auto terms = part(*root, "btnTerms"))
        terms->addEventListener(Event::TRIGGERED, this,
                                [](Event&) { HttpConnector::main().showChargeRulePage(); });
    // The scene is blurred already, by the opening.
    show(false);
    Engine::setupLayout(ChargeListItemRenderer::ROW_LAYOUT,
                        whileAlive([this](const LayoutResult& row) { addRows(row); }));
}

void ChargeDialog::addRows(const LayoutResult& row) {
    if (row.object) row.object->dispose();
    if (!list || !row.data || isClosing()) return;
    auto layout = make<VerticalLayout>();
    layout->setGap(ROW_GAP);
    layout->setPaddingTop(ROW_GAP);
    layout->setPaddingBottom(ROW_GAP);
    list->setLayout(layout);
    const auto firstChargeMap = std::make_shared<const ChargeListItemRenderer::FirstCharges>(firstCharges);
    const auto priceMap = std::make_shared<const ChargeListItemRenderer::Prices>(prices);
    const auto onBuy = whileAlive([this](const ChargeItemDefWrapper& item) { buy(item); });
    list->setItemRendererFactory([layout = row.data, firstChargeMap, priceMap, onBuy] {
        return make<ChargeListItemRenderer>(layout, firstChargeMap, priceMap, onBuy);
    });
    std::vector<std::any> rows(items.begin(), items.end());
    // The list needs a row's size before it has measured any, or it would never show the first one.
    if (!rows.empty()) list->setTypicalItem(rows.front());
    list->setDataProvider(make<ListCollection>(std::move(rows)));
}

void ChargeDialog::buy(const ChargeItemDefWrapper& item) {
    if (isClosing()) return;
    const auto productId = item.def().product_id;
    const auto amount = item.priceAmountMicros.value_or(-1);
    const auto currency = item.priceCurrencyCode.value_or("JPY");
    const auto success = successCallback;
    if (!Engine::isMobilePlatform()) {
        procClose();
        return ReceiptDelivery::procSendReceipt(testReceipt(productId), productId, -1, "JPY", success);
    }
    const int started = NativeExtensions::purchase(
        productId, [productId, amount, currency, success](int code, const std::string& receipt) {
            Engine::hideLoading();
            if (code != 0) return;
            ReceiptDelivery::procSendReceipt(receipt, productId, amount, currency, success);
        });
    if (started < 0)
        MessageDialog::show(MessageDialog::TYPE_ERROR,
                            GameSetting::getUIText("purchase.error." + std::to_string(-started)));
    else
        Engine::showLoading(true);
    procClose();
}

void ChargeDialog::setRestTime(int restSec, const std::string& restSecText) {
    restTime.show(restSec, restSecText);
}

void ChargeDialog::procClose(bool removeBlur, bool ignore) {
    showing = false;
    letGo(*this);
    CustomDialog::procClose(removeBlur, ignore);
}

}  // namespace zubrix
