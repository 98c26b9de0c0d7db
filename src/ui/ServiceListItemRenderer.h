#pragma once

#include <cstdint>
#include <memory>

#include "platform/controls/ListItemRenderer.h"
#include "platform/core/Json.h"

namespace zubrix {

class ContainerButton;
class DisplayObject;
struct ServiceInfo;

// One tile of a grid of prize services: the service's picture, name and price (before and after a
// discount), its sale, stock, player-count and crane-game marks. Its item is a Ref<ServiceInfo>; a null
// item, or a service whose id is 0 (the list's measuring entry), changes nothing.
//
// The tile only shows. Whoever holds the list reads the tapped tile button's helperObject, a
// ServiceListItemRenderer::Tap, on the list's bubbling "triggered" event, and ignores a tile marked sold out.
class ServiceListItemRenderer : public ListItemRenderer {
public:
    // At scale 1.
    static constexpr double TILE_SIZE = 320;
    static constexpr const char* BUTTON = "btnPrizeGroup";
    // A press inside the scrolling grid gives way sooner than a button's default.
    static constexpr int DRAG_DRIFT = 50;
    // A service without a prize list has this much stock.
    static constexpr std::int64_t UNLIMITED_STOCK = 2147483647;

    // What a tap hands to the list's owner.
    struct Tap {
        std::int32_t id = 0;
        std::int32_t discount = 0;
        // Before any discount.
        std::int32_t price = 0;
        bool soldout = false;
    };

    ServiceListItemRenderer(std::shared_ptr<const Json> layoutData, double objScale)
        : layoutData(std::move(layoutData)), objScale(objScale) {}

    // Shows the sold-out mark; later taps are to be ignored. Showing a service again clears it.
    void updateSoldout();
    // Price, sale mark, crane-game icon and assist marks, from the shown service as it is now.
    void updatePriceText();
    // 0 when no service is shown.
    std::int32_t getZ2dServiceId() const;

    const Ref<ContainerButton>& button() const { return btn; }
    const Tap* tap() const;

protected:
    void initialize() override;
    void commitData() override;

private:
    void show(const Ref<ServiceInfo>& service);
    void updateStock();
    void loadPicture();
    void setShown(const char* name, bool visible) const;
    void setText(const char* name, const std::string& text) const;
    Ref<DisplayObject> part(const char* name) const;

    std::shared_ptr<const Json> layoutData;
    double objScale;
    Ref<ServiceInfo> data_;
    Ref<ContainerButton> btn;
    std::int32_t showStockBorder = 0;
    std::int32_t showPlayingNum = 0;
};

}  // namespace zubrix
