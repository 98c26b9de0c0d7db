#include "ui/ChargeRoad.h"

#include <memory>

#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/ResponseMismatchError.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/ChargeCampaignResult.h"
#include "data/compati/record/FirstChargeDataInApp.h"
#include "engine/ChargeDialogInterface.h"
#include "engine/Engine.h"
#include "net/HttpConnector.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "ui/MessageDialog.h"

namespace zubrix {

namespace {

struct Roads {
    ChargeRoad::StoreRoad store;
};

Roads& roads() {
    return service<Roads>();
}

}  // namespace

void ChargeRoad::setStoreRoad(StoreRoad road) {
    roads().store = std::move(road);
}

Ref<ChargeDialogInterface> ChargeRoad::showChargeItem(EngineHooks::ChargeSuccess success,
                                                      const std::vector<FirstChargeDataInApp>& infos) {
    if (Engine::isAndroidGooglePlay() && roads().store) {
        HttpConnector::main().getFirstChargeBonusInfo(
            [success, infos](const WireValue& offers) { openStore(offers, success, infos); });
        return nullptr;
    }
    auto page = HttpConnector::main().showChargePage([success] { readBackMoney(success); });
    // Without a web view nothing can close: the balances are read back at once, as after a closed page.
    if (!page) {
        trace("[ChargeRoad] the charge page could not be shown");
        readBackMoney(std::move(success));
    }
    return page;
}

Ref<ChargeDialogInterface> ChargeRoad::openStore(const WireValue& offers, EngineHooks::ChargeSuccess success,
                                                 const std::vector<FirstChargeDataInApp>& infos) {
    auto bonuses = infos;
    if (bonuses.empty() && !offers.element(0).isNull())
        for (const auto& bonus : offers.element(0).recordsOf<FirstChargeDataInApp>())
            bonuses.push_back(*bonus);
    Campaigns campaigns;
    const auto& named = offers.element(1);
    if (!named.isNull())
        for (const auto& [campaignId, productIds] : named.intMap())
            for (const auto& productId : productIds.list())
                campaigns[campaignId].push_back(productId.integer());
    if (!roads().store) return nullptr;
    return roads().store(std::move(success), bonuses, named.isNull() ? nullptr : &campaigns);
}

void ChargeRoad::readBackMoney(EngineHooks::ChargeSuccess success) {
    HttpConnector::main().sendRequest(
        PacketUtil::create(VtvServletConstants::PACKET_HAS_MONEY),
        [success = std::move(success)](const WireValue& answer) { onMoney(answer, success); });
}

void ChargeRoad::onMoney(const WireValue& answer, const EngineHooks::ChargeSuccess& success) {
    const auto paid = answer.element(0).integer();
    const auto free = answer.element(1).integer();
    const auto& campaigns = answer.element(2);
    if (!campaigns.isNull()) campaigns.recordsOf<ChargeCampaignResult>();
    const auto before = static_cast<std::int64_t>(UserDataWrapper::getTotalMoney());
    UserDataWrapper::setMoney(paid, free);
    const auto after = static_cast<std::int64_t>(paid) + free;
    if (after > before) {
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("purchase.success"),
                            [success, campaigns](int) {
                                if (success) success(campaigns);
                            });
    } else if (!campaigns.isNull() && success) {
        success(campaigns);
    }
}

}  // namespace zubrix
