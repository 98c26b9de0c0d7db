/*
 * Sends the request for a play and acts on its answer. sendStartCrane settles which discount to
 * ask for, send tells an admitted play from a refusal, and then admitted leads to the crane game
 * through handOver, or refused unlocks the listener and explains the reason. The owner and the
 * listener travel along as plain references, so the callbacks that use them are wrapped in the
 * owner's whileAlive.
 */
#include "ui/CraneStart.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/ZubrixUtil.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/ResponseMismatchError.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/ServiceInfo.h"
#include "data/compati/record/TicketData4Client.h"
#include "engine/SoundManager.h"
#include "net/HttpConnector.h"
#include "platform/core/Trace.h"
#include "ui/CraneStartListener.h"
#include "ui/MessageDialog.h"
#include "ui/SceneRoutes.h"
#include "util/StringUtil.h"

namespace zubrix {

namespace {

using Constants = VtvServletConstants;

// The elements of an admitted play, read whole before anything acts on them: an element of the wrong kind
// is a mismatch, an absent list or map is empty.
struct AdmittedPlay {
    Ref<CranePlayStartInfo> info;
    SceneRoutes::TicketMap tickets;
    SceneRoutes::Services services;
    SceneRoutes::MoneyMap money;

    // The elements are taken by position: 0 is the play itself, 1 the tickets by id, 2 the
    // recommended services and 3 amounts of money by id.
    explicit AdmittedPlay(const WireValue& answer) : info(answer.element(0).recordOf<CranePlayStartInfo>()) {
        if (const auto& held = answer.element(1); !held.isNull())
            for (const auto& [id, value] : held.intMap())
                tickets.emplace(id, value.recordOf<TicketData4Client>());
        if (const auto& recommended = answer.element(2); !recommended.isNull())
            services = recommended.recordsOf<ServiceInfo>();
        if (const auto& rest = answer.element(3); !rest.isNull())
            for (const auto& [id, value] : rest.intMap()) money.emplace(id, value.integer());
    }
};

// The values of one request, which each step hands to the next.
struct Start {
    std::int32_t z2dServiceId;
    // 0 asks for no discount; sendStartCrane also puts 0 here while the wanted discount is still
    // locked.
    std::int32_t discountId;
    // Stays on this side: it is not part of the request and serves the price comparison in
    // admitted.
    std::int32_t orgPrice;
    std::int32_t cateId;
};

// Enters the game with the play's data and a failure callback, so that a game that fails after the
// hand-over can still unlock the listener. The same callback serves at once when no route to the
// game is set.
void handOver(const AdmittedPlay& play, const Object& owner, CraneStartListener& listener) {
    SoundManager::playEffect(CraneStart::START_SOUND);
    auto failed = owner.whileAlive([&listener] { listener.failStartCrane(); });
    const auto& enter = SceneRoutes::get().enterCraneGame;
    if (!enter) {
        trace("[CraneStart] no crane game to enter");
        return failed();
    }
    enter(play.info, play.tickets, play.services, play.money, std::move(failed));
}

void admitted(const Start& start, const WireValue& answer, const Object& owner,
              CraneStartListener& listener) {
    // Reading the whole answer comes first, so a mismatch throws before the category is stored or
    // a sound is played. The play is shared because the message's callback needs it after this
    // method has returned.
    auto play = std::make_shared<AdmittedPlay>(answer);
    // With the limit at -4, a category of -4 or 0 is stored, while -5 leaves the stored one as it
    // was.
    if (start.cateId >= CraneStart::LOWEST_KEPT_CATEGORY)
        DataStorage::getLocalData().categoryId = start.cateId;
    // The server may apply a discount that the request did not ask for; the player learns of it first.
    if (start.discountId == 0 && play->info->discountId > 0) {
        // Reached when, say, the request named discount 0 and the play came back with discount 7.
        // A request that named 7 itself goes straight to the hand-over.
        const auto message = StringUtil::replaceFirst(GameSetting::getUIText("play.discount.start"), "%1$s",
                                                      ZubrixUtil::getDiscountName(play->info->discountId)) +
                             "\n" +
                             ZubrixUtil::getDiscountPriceBeforeAfter(start.orgPrice, play->info->price);
        // The game is entered when the message is answered; until then the listener hears nothing
        // and stays locked.
        MessageDialog::show(
            MessageDialog::TYPE_MESSAGE, message,
            owner.whileAlive([play, &owner, &listener](int) { handOver(*play, owner, listener); }));
        return;
    }
    handOver(*play, owner, listener);
}

void refused(const Start& start, const WireValue& answer, const Object& owner, CraneStartListener& listener) {
    // An answer that is not a list carries no code to explain, so the listener is unlocked without
    // a message.
    if (!answer.is(WireValue::Kind::List)) return listener.failStartCrane();
    const auto& first = answer.element(0);
    if (!first.is(WireValue::Kind::Integer)) throw ResponseMismatchError("play start " + first.describe());
    const auto code = first.integer();
    const auto& second = answer.element(1);
    // A null second element counts as 0; the number is used for the ended discount alone.
    const std::int32_t discountNum = second.isNull() ? 0 : second.integer();
    // Runs ahead of the switch, so the listener is unlocked for every code, and before
    // updateSoldout or discountFinish can reach it.
    listener.failStartCrane();
    SoundManager::playEffect(CraneStart::REFUSED_SOUND);
    const auto tell = [](const std::string& key, MessageDialog::Answer closed = {}) {
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText(key), std::move(closed));
    };
    switch (code) {
        case Constants::RESPONSE_ERR_PERIOD: return tell("play.err.service.limit.over");
        case Constants::RESPONSE_ERR_NO_STOCK:
            tell("play.err.prize.stock.none");
            // Does not wait for the message to be answered: the listener is updated while the text
            // is still up.
            return listener.updateSoldout(start.z2dServiceId);
        case Constants::RESPONSE_ERR_TEMP_FULL: return tell("play.err.prize.stock.full.playing");
        case Constants::RESPONSE_ERR_BY_MAINTENANCE:
            MessageDialog::show(MessageDialog::TYPE_MAINTENANCE,
                                GameSetting::getUIText("maintenance.stop.new.play") + "\n" +
                                    GameSetting::getUIText("maintenance.detail.is.web"),
                                [](int button) {
                                    // This callback uses neither the owner nor the listener, so it
                                    // is not bound to the owner's life and the page can open after
                                    // the owner has gone.
                                    if (button == MessageDialog::ANSWER_YES)
                                        HttpConnector::main().showMaintenancePage();
                                });
            return;
        case Constants::RESPONSE_ERR_DISCOUNT_END:
            MessageDialog::show(
                MessageDialog::TYPE_MESSAGE,
                StringUtil::replaceFirst(GameSetting::getUIText("play.err.discount.end"), "%1$s",
                                         ZubrixUtil::getDiscountName(start.discountId)),
                owner.whileAlive([&listener, discountId = start.discountId, discountNum](int) {
                    // The id is captured by value, because `start` is a reference that need not
                    // last until the message is answered.
                    listener.discountFinish(discountId, discountNum);
                }));
            return;
        // No tickets (-4) and no coins (-6) are refused in silence, as is anything unknown.
        default: return;
    }
}

void send(const Start& start, const Object& owner, CraneStartListener& listener) {
    // The three numbers go out in the order service, discount, category.
    HttpConnector::main().sendRequest(
        PacketUtil::createWithInt(Constants::GENERAL_SELECT_PRIZE_PLAY,
                                  {start.z2dServiceId, start.discountId, start.cateId}),
        owner.whileAlive([start, &owner, &listener](const WireValue& answer) {
            // The first element decides: a play record there means admitted. A list that starts
            // with something else, or an answer that is no list, goes to refused.
            if (answer.is(WireValue::Kind::List) && answer.element(0).recordAs<CranePlayStartInfo>())
                admitted(start, answer, owner, listener);
            else
                refused(start, answer, owner, listener);
        }),
        owner.whileAlive([&listener] { listener.failStartCrane(); }));
}

}  // namespace

void CraneStart::sendStartCrane(std::int32_t z2dServiceId, std::int32_t discountId, std::int32_t orgPrice,
                                std::int32_t cateId, const Object& owner, CraneStartListener& listener) {
    Start start{z2dServiceId, discountId, orgPrice, cateId};
    const auto rest = listener.getRestConsumeMoney4DiscountStart(discountId);
    // Zero and negative amounts send the request with the discount as asked. With 300 left to
    // spend, the player sees that amount first and the request goes out with discount 0.
    if (rest <= 0) return send(start, owner, listener);
    // The discount is not unlocked yet: the player learns what is left to spend, and plays at full price.
    start.discountId = 0;
    // `start` is copied into the callback after its discount was cleared, so the copy holds the 0
    // that send needs.
    MessageDialog::show(MessageDialog::TYPE_MESSAGE,
                        StringUtil::replaceFirst(GameSetting::getUIText("discount.unlock.rest"), "%1$d",
                                                 StringUtil::getNumStringCommas(rest)),
                        owner.whileAlive([start, &owner, &listener](int) { send(start, owner, listener); }));
}

}  // namespace zubrix
