#include "devserver/StorePackets.h"

#include <nlohmann/json.hpp>

#include "data/compati/Packet.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/record/ChargeCampaignResult.h"
#include "data/compati/record/GooglePlayPurchaseDataC2S.h"
#include "devserver/Catalogue.h"
#include "devserver/PacketRouter.h"
#include "devserver/Script.h"
#include "devserver/Sessions.h"
#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

using Constants = VtvServletConstants;

struct Receipt {
    const Catalogue::Product* product = nullptr;
    std::string token;
};

// A receipt is the store's JSON purchase data: its product, its state and its one-time token.
std::optional<Receipt> readReceipt(const Catalogue& catalogue, const std::string& text) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto field = [&json](const char* name) {
        const auto found = json.find(name);
        return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    const auto state = json.find("purchaseState");
    if (state == json.end() || !state->is_number_integer() || state->get<int>() != 0) return std::nullopt;
    if (field("packageName") != StorePackets::PACKAGE_NAME) return std::nullopt;
    Receipt receipt{catalogue.productOfStore(field("productId")), field("purchaseToken")};
    if (!receipt.product || receipt.token.empty()) return std::nullopt;
    return receipt;
}

WireValue verdict(State& state, const Catalogue& catalogue, Script& script, const Session& session,
                  const std::string& text) {
    const auto account = state.accountOfDevice(session.uiid);
    if (!account) throw std::invalid_argument("the session's device has no account");
    auto code = script.takePurchaseVerdict().value_or(StorePackets::ACCEPTED);
    WireValue campaigns;
    if (code == StorePackets::ACCEPTED) {
        const auto receipt = readReceipt(catalogue, text);
        if (!receipt)
            code = StorePackets::REFUSED;
        else if (!state.creditPurchase(account->id, receipt->token, receipt->product->productId,
                                       receipt->product->paidCoins, receipt->product->freeCoins))
            code = StorePackets::DUPLICATE;
        else if (const auto* campaign = Catalogue::campaignOf(receipt->product->id)) {
            // The campaign's bonus is in the product's coins; the result tells the player of the campaign.
            auto result = std::make_shared<ChargeCampaignResult>();
            result->campaignId = campaign->id;
            campaigns = WireValue::List{WireValue(std::move(result))};
        }
    }
    const auto now = *state.account(account->id);
    return WireValue::List{code, static_cast<std::int32_t>(now.paidCoins),
                           static_cast<std::int32_t>(now.freeCoins), std::move(campaigns)};
}

}  // namespace

void StorePackets::install(PacketRouter& router, State& state, const Catalogue& catalogue, Script& script) {
    router.add(Constants::PACKET_PURCHASE,
               [&state, &catalogue, &script](const Session& session, const Packet& packet) {
                   if (!packet.payloadObj0.is(WireValue::Kind::Text))
                       throw std::invalid_argument("a purchase needs its receipt");
                   return verdict(state, catalogue, script, session, packet.payloadObj0.text());
               });
    router.add(Constants::PACKET_PURCHASE_GP,
               [&state, &catalogue, &script](const Session& session, const Packet& packet) {
                   const auto purchase = packet.payloadObj0.recordOf<GooglePlayPurchaseDataC2S>();
                   if (!purchase->datas || purchase->datas->size() != 1 || !purchase->datas->front())
                       throw std::invalid_argument("a store purchase carries exactly one receipt");
                   return verdict(state, catalogue, script, session, purchase->datas->front()->receipt);
               });
}

}  // namespace zubrix::devserver
