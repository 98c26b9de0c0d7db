/*
 * Sends purchase receipts to the server and acts on its verdict. procSendReceipt() chooses the
 * path: sendReceiptDirect() sends one receipt and consumes its product, while sendReceipt() works
 * through the saved queue, calling itself after each accepted receipt that leaves another waiting.
 * Both read the answer through verdictOf(), and both leave the receipt or product untouched on a
 * code that allows another try.
 */
#include "ui/ReceiptDelivery.h"

#include <memory>
#include <vector>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/UserDataWrapper.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/ChargeCampaignResult.h"
#include "data/compati/record/GooglePlayPurchaseDataC2S.h"
#include "engine/Engine.h"
#include "native/NativeExtensions.h"
#include "net/HttpConnector.h"
#include "ui/MessageDialog.h"

namespace zubrix {

namespace {

void message(int type, const std::string& key, MessageDialog::Answer answer = {}) {
    MessageDialog::show(type, GameSetting::getUIText(key), std::move(answer));
}

// The answer's balances and campaign results, read before anything acts on them.
struct Verdict {
    std::int32_t code;
    std::int32_t paid;
    std::int32_t free;
    WireValue campaigns;
};

// Reads the code, the paid and free balances and the campaign results from elements 0 to 3. The
// campaign records are converted here although the result is dropped, so that trouble in reading
// them shows before a product is consumed, the queue is shortened or a balance is set.
Verdict verdictOf(const WireValue& answer) {
    Verdict verdict{answer.element(0).integer(), answer.element(1).integer(), answer.element(2).integer(),
                    answer.element(3)};
    if (!verdict.campaigns.isNull()) verdict.campaigns.recordsOf<ChargeCampaignResult>();
    return verdict;
}

}  // namespace

void ReceiptDelivery::procSendReceipt(const std::string& receipt, const std::string& productId,
                                      double amountMicros, const std::string& currency,
                                      EngineHooks::ChargeSuccess success) {
    if (Engine::isAndroidGooglePlay())
        return sendReceiptDirect(receipt, productId, amountMicros, currency, success);
    // The receipt joins the queue and is saved before the first request, so a stop while the
    // answer is pending leaves it on the device.
    DataStorage::getLocalData().addReceipt(UserDataWrapper::getUid(), receipt);
    // Not kept on the device: it goes out now instead, and the store keeps it until the server decides. If
    // it is also sent from the queue later, the server knows it and answers -3.
    if (!DataStorage::saveLocalData())
        return sendReceiptDirect(receipt, productId, amountMicros, currency, success);
    // The whole queue is sent, not just the new receipt, and this callback goes along with it.
    // With one older receipt waiting and both accepted, it runs twice, and so does success.
    sendReceipt([success](std::int32_t code, const WireValue& campaigns) {
        switch (code) {
            case ACCEPTED:
                message(MessageDialog::TYPE_MESSAGE, "purchase.success");
                if (success) success(campaigns);
                break;
            case DUPLICATE: message(MessageDialog::TYPE_ERROR, "receipt.error.duplicate"); break;
            case TRY_LATER: message(MessageDialog::TYPE_ERROR, "receipt.error.21005"); break;
            // Silent because sendReceipt() asks the player about this code itself.
            case DATABASE_ERROR: break;
            default: message(MessageDialog::TYPE_ERROR, "receipt.error");
        }
    });
}

void ReceiptDelivery::sendReceiptDirect(const std::string& receipt, const std::string& productId,
                                        double amountMicros, const std::string& currency,
                                        EngineHooks::ChargeSuccess success) {
    auto data = std::make_shared<GooglePlayPurchaseData>();
    data->receipt = receipt;
    data->priceAmountMicros = amountMicros;
    data->priceCurrencyCode = currency;
    auto purchase = std::make_shared<GooglePlayPurchaseDataC2S>();
    purchase->datas = std::vector<Ref<GooglePlayPurchaseData>>{data};
    // Copies every argument, since the retry runs from a dialog long after the caller's references
    // may have ended.
    const auto again = [receipt, productId, amountMicros, currency, success] {
        sendReceiptDirect(receipt, productId, amountMicros, currency, success);
    };
    HttpConnector::main().sendRequest(
        PacketUtil::createWithObject(VtvServletConstants::PACKET_PURCHASE_GP, WireValue(purchase)),
        [productId, success, again](const WireValue& answer) {
            const auto verdict = verdictOf(answer);
            // Neither answer to this dialog consumes the product: yes sends the same receipt
            // again, and no leaves the purchase with the store.
            if (verdict.code == TRY_LATER) {
                return message(MessageDialog::TYPE_MESSAGE_CONFIRM, "receipt.error.again",
                               [again](int button) {
                                   if (button == MessageDialog::ANSWER_YES)
                                       again();
                                   else
                                       message(MessageDialog::TYPE_ERROR, "receipt.error.failed");
                               });
            }
            if (verdict.code == DATABASE_ERROR) {
                return message(MessageDialog::TYPE_MESSAGE_YESNO, "receipt.error.db", [again](int button) {
                    if (button == MessageDialog::ANSWER_YES) again();
                });
            }
            // Decided: the store may let the product go.
            NativeExtensions::consume(productId);
            if (verdict.code == ACCEPTED) {
                // The answer carries balances, not amounts to add, so they are passed on as they
                // are, and before success runs, which can then rely on them.
                UserDataWrapper::setMoney(verdict.paid, verdict.free);
                message(MessageDialog::TYPE_MESSAGE, "purchase.success");
                if (success) success(verdict.campaigns);
            } else {
                message(MessageDialog::TYPE_ERROR,
                        verdict.code == DUPLICATE ? "receipt.error.duplicate" : "receipt.error");
            }
        });
}

// The user id and the sent receipt are captured with the request, so the answer is applied to that
// user's queue even if another user is current when it arrives.
void ReceiptDelivery::sendReceipt(Sent sent, std::function<void()> noReceipt) {
    const auto uid = UserDataWrapper::getUid();
    const auto oldest = DataStorage::getLocalData().getOldestReceipt(uid);
    if (!oldest) return checkAndroidInventory(sent, noReceipt);
    HttpConnector::main().sendRequest(
        PacketUtil::createWithObject(VtvServletConstants::PACKET_PURCHASE, WireValue(*oldest)),
        [sent, noReceipt, uid, receipt = *oldest](const WireValue& answer) {
            const auto verdict = verdictOf(answer);
            // The receipt stays at the head of the queue, and no new request starts from here,
            // which would only repeat the same one at once.
            if (verdict.code == TRY_LATER) {
                if (sent) sent(TRY_LATER, WireValue());
                return checkAndroidInventory(sent, noReceipt);
            }
            // The receipt stays queued whatever the player answers; yes starts again from the
            // oldest one, and sent is not called for this code.
            if (verdict.code == DATABASE_ERROR) {
                return message(MessageDialog::TYPE_MESSAGE_YESNO, "receipt.error.db",
                               [sent, noReceipt](int button) {
                                   if (button == MessageDialog::ANSWER_YES) sendReceipt(sent, noReceipt);
                               });
            }
            auto& local = DataStorage::getLocalData();
            // Only the receipt that was sent leaves the queue, even if the queue changed meanwhile.
            if (local.getOldestReceipt(uid) == receipt) local.shiftReceipt(uid);
            // Saved before the callbacks run, so a stop during them does not bring the decided
            // receipt back after a restart.
            DataStorage::saveLocalData();
            if (verdict.code != ACCEPTED) {
                if (sent) sent(verdict.code, WireValue());
                return checkAndroidInventory(sent, noReceipt);
            }
            UserDataWrapper::setMoney(verdict.paid, verdict.free);
            if (sent) sent(ACCEPTED, verdict.campaigns);
            // With receipts A and B queued, A's acceptance removes A, sets the balances, reports 0
            // and then sends B from here.
            if (local.getOldestReceipt(uid))
                sendReceipt(sent, noReceipt);
            else
                checkAndroidInventory(sent, noReceipt);
        });
}

}  // namespace zubrix
