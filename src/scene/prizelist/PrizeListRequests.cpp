// The prize list's requests while it sets up: the header with the notices and the flags, then the services.
#include <map>
#include <optional>
#include <vector>

#include "data/compati/PacketUtil.h"
#include "data/compati/ResponseMismatchError.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/ZubrixConstants.h"
#include "data/compati/record/MessageInfo.h"
#include "data/compati/record/PresentInfo.h"
#include "data/compati/record/PresentInfo4LoginBonus.h"
#include "data/compati/record/ServiceCategoryInfo.h"
#include "data/compati/record/ServiceInfo.h"
#include "engine/Engine.h"
#include "engine/TaskQueue.h"
#include "net/HttpConnector.h"
#include "platform/runtime/Clock.h"
#include "scene/prizelist/PrizeListScene.h"

namespace zubrix {

namespace {

using Constants = VtvServletConstants;

// A list element of the answer, or none when it is absent; its elements must be records of the type.
template <class T> std::vector<Ref<T>> recordsOrNone(const WireValue& value) {
    return value.isNull() ? std::vector<Ref<T>>() : value.recordsOf<T>();
}

// The fallback stands for an absent element only; a 0 that was sent stays 0.
std::int32_t integerOr(const WireValue& value, std::int32_t fallback) {
    return value.isNull() ? fallback : value.integer();
}

}  // namespace

// The header, then the services; a request that ends without its answer lets the set-up go on.
void PrizeListScene::sendServerRequests(TaskQueue& queue) {
    // One queue task covers both requests. It is finished here only when the header request ends
    // without an answer; otherwise requestServices finishes it. The queue is captured by reference
    // and so must outlive both requests.
    queue.addTask([this, &queue] {
        HttpConnector::main().sendRequest(
            PacketUtil::createWithObject(Constants::PACKET_SERVICE_LIST_IN_NEW,
                                         WireValue(static_cast<double>(Clock::wallMillis()))),
            whileAlive([this, &queue](const WireValue& answer) {
                // The header comes before the services because both write to the scene, and the
                // login steps rely on the flags and lists read here.
                readHeader(answer);
                requestServices(queue);
            }),
            whileAlive([&queue] { queue.taskDone(); }));
    });
}

// Reads the answer by position, so the indexes must match the order in which the server sends the
// elements. Everything goes into locals first, and a conversion that throws leaves the scene's
// members as they were.
void PrizeListScene::readHeader(const WireValue& answer) {
    // The categories are the one element that must be there; the others may be null and then take
    // a default.
    if (!answer.is(WireValue::Kind::List) || !answer.element(0).is(WireValue::Kind::List))
        throw ResponseMismatchError("service list header " + answer.describe());
    auto categories = std::make_shared<Categories>(answer.element(0).recordsOf<ServiceCategoryInfo>());
    auto messages = recordsOrNone<MessageInfo>(answer.element(1));
    auto presents = recordsOrNone<PresentInfo>(answer.element(2));
    const auto shipping = integerOr(answer.element(3), 0);
    // The default is -1 and not 0, because procLoginMessage takes 0 as a stop that is about to
    // happen.
    const auto stopMin = integerOr(answer.element(4), -1);
    const auto version = integerOr(answer.element(5), 0);
    const double offset = answer.element(6).isNull() ? 0 : answer.element(6).number();
    const auto flags = integerOr(answer.element(7), 0);
    // Absent and empty differ: without a map getRestConsumeMoney4DiscountStart answers 0 for every
    // id, with an empty one it answers -1.
    std::optional<std::map<std::int32_t, std::int32_t>> money;
    if (const auto& rest = answer.element(8); !rest.isNull()) {
        money.emplace();
        for (const auto& [id, value] : rest.intMap()) money->emplace(id, value.integer());
    }
    auto bonuses = recordsOrNone<PresentInfo4LoginBonus>(answer.element(9));
    // Stays unset when the element is null, which lets showMissionUpdate go on at once.
    std::optional<std::vector<std::int32_t>> groups;
    if (const auto& ids = answer.element(10); !ids.isNull()) {
        groups.emplace();
        for (const auto& id : ids.list()) groups->push_back(id.integer());
    }

    // Only a wholly read header is taken.
    categoryInfos = std::move(categories);
    messageInfos = std::move(messages);
    presentInfos = std::move(presents);
    noShippingNum_ = shipping;
    restServerStopMin = stopMin;
    serverDefVersion = version;
    // Unlike the other values, this one is kept by the engine and not by the scene.
    Engine::setServerTimeOffsetMs(offset);
    // Replaces all the bits, including those the login steps have cleared, so a new header can
    // bring a guide back.
    bitFlag_ = flags;
    needConsumeMoneyMap4Discount = std::move(money);
    lbInfos = std::move(bonuses);
    updateMissionGroupIds = std::move(groups);
}

// Asks for the current category alone or for all services, depending on loadServiceAtCategory, and
// finishes the queue's task when the answer has been read or the request ends without one.
void PrizeListScene::requestServices(TaskQueue& queue) {
    const auto packet = loadServiceAtCategory
                            ? PacketUtil::createWithInt(Constants::PACKET_SERVICE_LIST_CATEGORY_NEW,
                                                        std::vector<std::int32_t>{currentCategoryId})
                            : PacketUtil::create(Constants::PACKET_SERVICE_LIST_ALL);
    HttpConnector::main().sendRequest(packet, whileAlive([this, &queue](const WireValue& answer) {
                                          // The Discount tab has no services any more: the list opens on
                                          // the New tab instead, and says why once it shows.
                                          if (loadServiceAtCategory && answer.is(WireValue::Kind::Integer) &&
                                              answer.integer() == Constants::RESPONSE_ERR_DISCOUNT_END &&
                                              currentCategoryId != ZubrixConstants::SERVICE_CATEGORY_NEW) {
                                              discountEndedAtSetup = true;
                                              // This also bounds the repetition: the condition
                                              // above fails for the New tab, so a second refusal
                                              // goes to readServices and the task finishes.
                                              currentCategoryId = ZubrixConstants::SERVICE_CATEGORY_NEW;
                                              saveCategoryId();
                                              // Returns without taskDone, because the repeated
                                              // request reports the end of the same task.
                                              return requestServices(queue);
                                          }
                                          readServices(answer);
                                          queue.taskDone();
                                      }),
                                      whileAlive([&queue] { queue.taskDone(); }));
}

void PrizeListScene::readServices(const WireValue& answer) {
    // Any other refusal leaves the tab without services.
    if (answer.is(WireValue::Kind::Integer)) return;
    // The list starts with a null entry, so three records give four entries with the services at 1
    // to 3, and a null answer gives the null entry alone. Code that walks these lists must check
    // each entry, as updateSoldout and onServiceList do.
    Services services{nullptr};
    if (!answer.isNull()) {
        const auto records = answer.recordsOf<ServiceInfo>();
        services.insert(services.end(), records.begin(), records.end());
    }
    // The same choice decides in updateSoldout where the services are looked up, so both places
    // must agree.
    if (loadServiceAtCategory)
        (*serviceInfoMap)[currentCategoryId] = std::move(services);
    else
        serviceInfos = std::make_shared<Services>(std::move(services));
}

}  // namespace zubrix
