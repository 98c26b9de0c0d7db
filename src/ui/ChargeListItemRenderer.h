#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/controls/ListItemRenderer.h"
#include "platform/core/Json.h"

namespace zubrix {

class ChargeItemDefWrapper;
class DisplayObject;
class Image;
struct FirstChargeDataInApp;
struct LayoutResult;

// A row of the coin list: one ChargeItemDefWrapper with its picture, name, price, the marks of a
// first-purchase or campaign offer with their help, and the buy key, which hands the row's item to `buy`.
//
// A reused row is reset before it is filled: marks, bonus line, help and the picture's size go back to the
// row layout's, and a picture that arrives for an earlier item is dropped.
class ChargeListItemRenderer : public ListItemRenderer {
public:
    static constexpr const char* ROW_LAYOUT = "ChargeListItem";
    static constexpr const char* ICON_PREFIX = "prizeList0@icon_";

    using FirstCharges = std::map<std::int32_t, Ref<FirstChargeDataInApp>>;
    using Prices = std::map<std::int32_t, std::string>;
    using Buy = std::function<void(const ChargeItemDefWrapper& item)>;

    // `prices` maps item ids to their price texts.
    ChargeListItemRenderer(std::shared_ptr<const Json> layoutData,
                           std::shared_ptr<const FirstCharges> firstCharges,
                           std::shared_ptr<const Prices> prices, Buy buy);

protected:
    void initialize() override;
    void commitData() override;

private:
    void adopt(const LayoutResult& result);
    void reset();
    void fill(const ChargeItemDefWrapper& item);
    void showIcon(const std::string& name);
    void setText(const Ref<DisplayObject>& field, const std::string& text);

    std::shared_ptr<const Json> layoutData;
    std::shared_ptr<const FirstCharges> firstCharges;
    std::shared_ptr<const Prices> prices;
    Buy buy;
    Ref<Image> imgIcon;
    Ref<DisplayObject> imgFirstCharge, imgFirstCharge2, txtName, txtBonus, btnHelp, txtPrice, btnBuy,
        txtCharge;
    // The icon's place in the row layout, which each picture is fitted into.
    double boxX = 0, boxY = 0, boxWidth = 0, boxHeight = 0, boxScaleX = 1, boxScaleY = 1;
    std::string iconName;
};

}  // namespace zubrix
