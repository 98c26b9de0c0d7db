// A tap on a prize list's tile starts a play; the play start's answers come back to the list here.
#include <any>

#include "data/compati/ZubrixConstants.h"
#include "data/compati/record/ServiceInfo.h"
#include "platform/controls/List.h"
#include "platform/display/Event.h"
#include "scene/prizelist/PrizeListScene.h"
#include "toolkit/display/ContainerButton.h"
#include "ui/CraneStart.h"
#include "ui/ServiceListItemRenderer.h"

namespace zubrix {

void PrizeListScene::sendStartCrane(std::int32_t z2dServiceId, std::int32_t discountId, std::int32_t orgPrice,
                                    std::int32_t cateId, const Object& owner, CraneStartListener& listener) {
    CraneStart::sendStartCrane(z2dServiceId, discountId, orgPrice, cateId, owner, listener);
}

// Takes a tap only while nothing else is in progress. A target that is not a button, a button
// without a Tap, and a sold out tile are all dropped before the lock is set.
void PrizeListScene::onServiceList(Event& event) {
    if (processNow_) return;
    const auto* button = dynamic_cast<ContainerButton*>(event.target());
    // The pointer form of any_cast yields null for another content type instead of throwing.
    const auto* tap = button ? std::any_cast<ServiceListItemRenderer::Tap>(&button->helperObject) : nullptr;
    if (!tap || tap->soldout) return;
    processNow_ = true;
    // Cleared first, so that a tap whose service is not in shown leaves null here and not the
    // service of an earlier tap. The play start itself uses the tap's own values.
    selectServiceInfo = nullptr;
    for (const auto& service : shown) {
        if (service && service->softwareService && service->softwareService->z2d_service_id == tap->id) {
            selectServiceInfo = service;
            break;
        }
    }
    sendStartCrane(tap->id, tap->discount, tap->price, currentCategoryId, *this, *this);
}

// Releases the lock that onServiceList set, so the player can tap again.
void PrizeListScene::failStartCrane() {
    processNow_ = false;
}

// Sets the stock of all the service's prizes to 0 in the loaded records, then updates the tile if
// one is active now.
void PrizeListScene::updateSoldout(std::int32_t z2dServiceId) {
    const auto markIn = [z2dServiceId](const Services& services) {
        for (const auto& service : services) {
            if (!service || !service->softwareService ||
                service->softwareService->z2d_service_id != z2dServiceId)
                continue;
            if (service->prizes)
                for (const auto& prize : *service->prizes)
                    if (prize) prize->stock_num = 0;
            // Ends the search in this list only; the loop over the categories goes on, since the
            // same service may be in several.
            return;
        }
    };
    if (loadServiceAtCategory) {
        for (const auto& [id, services] : *serviceInfoMap) markIn(services);
    } else if (serviceInfos) {
        markIn(*serviceInfos);
    }
    if (!listService) return;
    for (const auto& renderer : listService->activeRenderers()) {
        if (const auto tile = as<ServiceListItemRenderer>(renderer);
            tile && tile->getZ2dServiceId() == z2dServiceId) {
            tile->updateSoldout();
            return;
        }
    }
}

void PrizeListScene::discountFinish(std::int32_t, std::int32_t discountNum) {
    // The category has to change before the reload, which would otherwise start from the Discount
    // tab that has just run out.
    if (discountNum <= 0 && currentCategoryId == ZubrixConstants::SERVICE_CATEGORY_DISCOUNT)
        currentCategoryId = ZubrixConstants::SERVICE_CATEGORY_NEW;
    procReload();
}

// Returns 0 when there is no map at all, -1 when the map lacks the id, and otherwise the stored
// amount, which is 0 for an entry already announced as unlocked.
std::int32_t PrizeListScene::getRestConsumeMoney4DiscountStart(std::int32_t discountId) {
    if (!needConsumeMoneyMap4Discount) return 0;
    const auto found = needConsumeMoneyMap4Discount->find(discountId);
    return found == needConsumeMoneyMap4Discount->end() ? -1 : found->second;
}

}  // namespace zubrix
