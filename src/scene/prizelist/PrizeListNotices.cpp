// The notices that follow a login, each step waiting for its dialog to close before the next.
#include <algorithm>
#include <string>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/UserDataWrapper.h"
#include "data/ZubrixUtil.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/def/MissionGroupDef.h"
#include "engine/Engine.h"
#include "net/HttpConnector.h"
#include "platform/core/Trace.h"
#include "scene/prizelist/PrizeListHooks.h"
#include "scene/prizelist/PrizeListScene.h"
#include "ui/MessageDialog.h"
#include "util/StringUtil.h"

namespace zubrix {

namespace {

using Constants = VtvServletConstants;

// The answer codes that showReceiptAnswer tells apart. A code outside these four ends in the
// general error text there.
constexpr int RECEIPT_DONE = 0;
constexpr int RECEIPT_DUPLICATE = -3;
constexpr int RECEIPT_RETRY = -5;
constexpr int RECEIPT_INVALID = 21005;

// Looks the key up at call time, so each notice takes its wording from the settings as they stand
// when it is put together.
std::string text(const std::string& key) {
    return GameSetting::getUIText(key);
}

}  // namespace

// Hands the three notice lists to the showLoginMessage hook together with a callback that carries
// the rest of the sequence: money refresh, receipts, maintenance, then procLoginMessage2. The hook
// has to call it once its notices are closed, or the list stays locked, because endLoginProcess
// sits at the far end of the chain.
void PrizeListScene::procLoginMessage() {
    // Read now and captured by value, so the refresh inside the callback depends on what the lists
    // held when the notices began.
    const bool rewards = !presentInfos.empty() || !lbInfos.empty();
    const Callback after = whileAlive([this, rewards] {
        // The presents' packet changed the money.
        if (rewards) updateUserInfo();
        std::string maintenance;
        // Three cases: 15 gives the text with 15 minutes filled in, 0 gives the text for a stop
        // that is about to happen, and a negative value, such as the -1 that readHeader sets when
        // the header has none, leaves the string empty and no dialog appears.
        if (restServerStopMin > 0) {
            maintenance = StringUtil::replaceFirst(text("maintenance.after.minute"), "%1$d",
                                                   std::to_string(restServerStopMin));
        } else if (restServerStopMin == 0) {
            maintenance = text("maintenance.after.soon");
        }
        auto& hooks = PrizeListHooks::get();
        // Pending receipts go out beside the later steps, which do not wait for them.
        if (DataStorage::getLocalData().existsReceipt(UserDataWrapper::getUid(), Engine::platform())) {
            // With a receipt pending, the inventory check below is left out even if there is no
            // hook to send the receipt.
            if (hooks.sendReceipt)
                hooks.sendReceipt(whileAlive([this](int code) { showReceiptAnswer(code); }),
                                  whileAlive([this] { updateMoney(); }));
        } else if (hooks.checkInventory) {
            hooks.checkInventory(whileAlive([this] { updateMoney(); }));
        }
        if (maintenance.empty()) return procLoginMessage2();
        MessageDialog::show(MessageDialog::TYPE_MAINTENANCE,
                            maintenance + "\n" + text("maintenance.detail.is.web"),
                            whileAlive([this](int answer) {
                                // Only a yes opens the maintenance page, but any answer moves on
                                // to procLoginMessage2.
                                if (answer == MessageDialog::ANSWER_YES)
                                    HttpConnector::main().showMaintenancePage();
                                procLoginMessage2();
                            }));
    });
    if (const auto& show = PrizeListHooks::get().showLoginMessage) {
        show(messageInfos, presentInfos, lbInfos, after);
    } else {
        // Without the hook the notices are only traced, and the sequence still has to run, so the
        // callback is called directly.
        if (!messageInfos.empty() || !presentInfos.empty() || !lbInfos.empty())
            trace("[PrizeListScene] no login notices to show");
        after();
    }
}

// Called with the code of a receipt that was sent. It runs beside the login steps and never calls
// their continuation, so its dialogs neither hold up nor advance the chain.
void PrizeListScene::showReceiptAnswer(int code) {
    switch (code) {
        case RECEIPT_DONE:
            // The money is read again only after the player closes this message.
            MessageDialog::show(MessageDialog::TYPE_MESSAGE, text("receipt.pending"),
                                whileAlive([this](int) { updateMoney(); }));
            break;
        case RECEIPT_DUPLICATE:
            MessageDialog::show(MessageDialog::TYPE_ERROR, text("receipt.error.duplicate"));
            break;
        case RECEIPT_INVALID:
            MessageDialog::show(MessageDialog::TYPE_ERROR, text("receipt.error.21005"));
            break;
        case RECEIPT_RETRY:
            // The sending offers its own resend.
            break;
        default: MessageDialog::show(MessageDialog::TYPE_ERROR, text("receipt.error")); break;
    }
}

// Builds the chain from its end backwards, because each callback captures the one after it by
// value and so that one must exist first. At run time the order is push, assist tutorial, charge
// campaign, review, credit card, discounts, missions, end. A new step needs its own callback here,
// and the callback before it must capture it.
void PrizeListScene::procLoginMessage2() {
    const Callback end = whileAlive([this] { endLoginProcess(); });
    const Callback mission = whileAlive([this, end] { showMissionUpdate(end); });
    const Callback discount = whileAlive([this, mission] { showCanUseDiscount(mission); });
    const Callback card = whileAlive([this, discount] { showCreditCardRegisterGuide(discount); });
    const Callback review = whileAlive([this, card] { showReviewGuide(card); });
    const Callback campaign = whileAlive([this, review] { showChargeCampaignInfo(review); });
    const Callback assist = whileAlive([this, campaign] { showAssistTutorial(campaign); });
    checkPush(assist);
}

// Registers for push only when the platform supports it, a register hook exists and no token is
// held yet. A missing hasPushToken hook counts as holding none. Every path here must end in next,
// or the later steps never start.
void PrizeListScene::checkPush(Callback next) {
    auto& hooks = PrizeListHooks::get();
    if (!hooks.isPushSupported || !hooks.isPushSupported() || !hooks.registerPush ||
        (hooks.hasPushToken && hooks.hasPushToken()))
        return next();
    hooks.registerPush(whileAlive([this, next](const std::string& token) {
        // An empty token means the registration gave nothing usable, so the reset hook runs if
        // there is one and the chain goes on.
        if (token.empty()) {
            if (const auto& reset = PrizeListHooks::get().resetPushToken) reset();
            return next();
        }
        auto& local = DataStorage::getLocalData();
        // A token equal to the one stored locally needs no request.
        if (local.checkSamePushToken(token)) return next();
        // The token is stored only when the answer is a list. Any other answer, or a request that
        // ends without one, leaves the local data as it was, and next runs in both cases.
        HttpConnector::main().sendRequest(
            PacketUtil::createWithObject(Constants::PACKET_PUSH_TOKEN, WireValue(token)),
            whileAlive([next, token](const WireValue& answer) {
                if (answer.is(WireValue::Kind::List)) {
                    DataStorage::getLocalData().setPushToken(token);
                    DataStorage::saveLocalData();
                }
                next();
            }),
            next);
    }));
}

void PrizeListScene::showAssistTutorial(Callback next) {
    const auto& tutorial = PrizeListHooks::get().showAssistTutorial;
    // The flag is cleared and saved only in the callback at the tutorial's end, so a tutorial that
    // is broken off earlier leaves it set.
    if (!DataStorage::getLocalData().flag(LocalData::NEED_ASSIST_TUTORIAL) || !tutorial) return next();
    // While a guide talks, the frames of the others would point elsewhere; they come back at its end.
    showAddTutorialFrame(false);
    tutorial(whileAlive([this, next] {
        DataStorage::getLocalData().setFlag(LocalData::NEED_ASSIST_TUTORIAL, false);
        DataStorage::saveLocalData();
        showAddTutorialFrame(true);
        next();
    }));
}

void PrizeListScene::showChargeCampaignInfo(Callback next) {
    if (!(bitFlag_ & FLAG_CHARGE_CAMPAIGN)) return next();
    // The bit goes before the dialog opens, so another pass through the steps does not repeat the
    // message unless a new header sets it again.
    offBitFlag(FLAG_CHARGE_CAMPAIGN);
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, text("charge.campaign.guide"), [next](int) { next(); });
}

void PrizeListScene::showReviewGuide(Callback next) {
    const auto& review = PrizeListHooks::get().showReviewGuide;
    // When the platform or a missing hook rules the guide out, the bit stays set, since only a
    // guide that is really shown uses it up.
    if (!(bitFlag_ & FLAG_REVIEW_GUIDE) || Engine::platform() == Engine::PLATFORM_ANDROID_QM || !review)
        return next();
    offBitFlag(FLAG_REVIEW_GUIDE);
    review(next);
}

void PrizeListScene::showCreditCardRegisterGuide(Callback next) {
    const auto& guide = PrizeListHooks::get().showCreditCardRegisterGuide;
    // As with the review guide, a missing hook skips the step and keeps the bit.
    if (!(bitFlag_ & FLAG_GUIDE_CREDIT_CARD_REGISTER) || !guide) return next();
    offBitFlag(FLAG_GUIDE_CREDIT_CARD_REGISTER);
    guide(next);
}

// The discounts that unlock soon or have just unlocked, in the order of their ids, one message each. An
// entry that has unlocked is set to 0, so that a play start on it asks nothing more.
void PrizeListScene::showCanUseDiscount(Callback next, std::vector<std::int32_t> ignoreIds) {
    // Each call shows at most one message and calls itself again when that closes. With the
    // amounts 3: 500 and 7: -20, the first call announces 500 left for 3, the second sets 7 to 0
    // and announces it as unlocked, and the third finds nothing more and goes on to next.
    if (!needConsumeMoneyMap4Discount || !(bitFlag_ & FLAG_DISCOUNT_REST_RM)) return next();
    for (auto& [id, amount] : *needConsumeMoneyMap4Discount) {
        if (amount == 0 || std::find(ignoreIds.begin(), ignoreIds.end(), id) != ignoreIds.end()) continue;
        std::string shown;
        if (amount > 0) {
            // An entry with a rest keeps its amount, so the id has to be remembered or the next
            // call would announce it again. An unlocked entry needs no such note, because its 0 is
            // skipped.
            ignoreIds.push_back(id);
            shown = StringUtil::replaceFirst(text("discount.unlock.info.rest"), "%1$d",
                                             StringUtil::getNumStringCommas(amount));
            shown = StringUtil::replaceFirst(shown, "%2$s", ZubrixUtil::getDiscountName(id));
        } else {
            // amount is a reference into the map, so this changes the member itself and
            // getRestConsumeMoney4DiscountStart returns 0 for this id from now on.
            amount = 0;
            shown = StringUtil::replaceFirst(text("discount.unlock.info"), "%1$s",
                                             ZubrixUtil::getDiscountName(id));
        }
        MessageDialog::show(
            MessageDialog::TYPE_MESSAGE_CHECK, shown,
            whileAlive([this, next, ignoreIds](int) { showCanUseDiscount(next, ignoreIds); }));
        // Leaves the loop after one dialog; the callback carries the grown list of ids into the
        // next call.
        return;
    }
    // Reached only when no entry is left to announce, so the bit outlasts all the messages in
    // between.
    offBitFlag(FLAG_DISCOUNT_REST_RM);
    next();
}

// Names each mission type once, however many updated groups share it. Groups 4, 9 and 12 of the
// types 1, 2 and 1 give two lines, for type 1 and type 2.
void PrizeListScene::showMissionUpdate(Callback next) {
    if (!updateMissionGroupIds) return next();
    const auto& setting = GameSetting::def();
    std::vector<int> named;
    std::string names;
    for (const auto id : *updateMissionGroupIds) {
        if (!setting) break;
        const auto found = setting->missionGroupMap.find(id);
        // An id that the settings do not know is passed over, and the others are still named.
        if (found == setting->missionGroupMap.end() || !found->second) continue;
        const int type = found->second->type;
        if (std::find(named.begin(), named.end(), type) != named.end()) continue;
        named.push_back(type);
        names += "\n" + text("mission.type.name." + std::to_string(type));
    }
    // Without settings, or with no known group, there is nothing to name and the dialog is
    // skipped.
    if (names.empty()) return next();
    MessageDialog::show(MessageDialog::TYPE_MESSAGE,
                        StringUtil::replaceFirst(text("mission.update"), "%1$s", names),
                        [next](int) { next(); });
}

// The end of the chain: the list reacts again, and clearing processNow_ lets onServiceList take
// taps.
void PrizeListScene::endLoginProcess() {
    setListEnable(true);
    processNow_ = false;
}

}  // namespace zubrix
