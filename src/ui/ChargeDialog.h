#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/ChargeItemDefWrapper.h"
#include "engine/ChargeDialogInterface.h"
#include "engine/CustomDialog.h"
#include "engine/EngineHooks.h"
#include "platform/core/Json.h"
#include "ui/RestTimeBadge.h"

namespace zubrix {

class DisplayObject;
class DisplayObjectContainer;
class List;
struct FirstChargeDataInApp;
struct LayoutResult;

// The store edition's coin list: the setting file's products with the store's prices, bought through the
// store's billing. Opening asks the store for its prices first; a buy closes the list, and the receipt is
// then delivered (ReceiptDelivery) under the loading pop-up.
class ChargeDialog : public CustomDialog, public ChargeDialogInterface {
public:
    static constexpr const char* LAYOUT = "ChargeDialog";
    // Before the first row, between rows and after the last.
    static constexpr double ROW_GAP = 5;
    // The desktop's test receipt, which the development server accepts.
    static constexpr const char* TEST_PACKAGE_NAME = "app.zubrix.crane.dev";
    static constexpr std::int64_t TEST_PURCHASE_TIME = 1473830438389;
    static constexpr const char* TEST_PURCHASE_TOKEN =
        "kfhbcpeanojmgdliohcmkdpa.AO-J1OxnS0vQk3mF7yTz2pLcW8dRb5hEeUgN6aKq1fVjXo9sIuY4rHtMwZ0BCyDlxGnPvQ_e"
        "7mJaS3hL8kW5oTfR2dNcE6gYbU1iXzV9sK4qP0lHjMwOyA7tF3rDuGvB_n5eZc8xIaL2";

    // Null: on an Android edition the list opens only when the store's prices arrive.
    static Ref<ChargeDialog> showChargeItemList(
        EngineHooks::ChargeSuccess success, const std::vector<FirstChargeDataInApp>& firstCharges,
        const std::map<std::int32_t, std::vector<std::int32_t>>* campaigns = nullptr);

    ChargeDialog(EngineHooks::ChargeSuccess success, std::vector<ChargeItemDefWrapper> items,
                 std::map<std::int32_t, Ref<FirstChargeDataInApp>> firstCharges);

    bool isShowing() const override { return showing; }
    void setRestTime(int restSec, const std::string& restSecText) override;
    void procClose(bool removeBlur = true, bool ignore = false) override;

    // The test receipt of a product, as the desktop delivers it.
    static std::string testReceipt(const std::string& productId);

protected:
    void init() override;

private:
    void build(const LayoutResult& dialog);
    void addRows(const LayoutResult& row);
    void buy(const ChargeItemDefWrapper& item);

    EngineHooks::ChargeSuccess successCallback;
    std::vector<ChargeItemDefWrapper> items;
    std::map<std::int32_t, Ref<FirstChargeDataInApp>> firstCharges;
    std::map<std::int32_t, std::string> prices;
    Ref<List> list;
    RestTimeBadge restTime;
    bool showing = true;
};

}  // namespace zubrix
