// The report of a credit that the server never answered, sent again after the next login.
#include <memory>
#include <utility>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/CranePlayResultData.h"
#include "net/HttpConnector.h"

namespace zubrix {
namespace {

using Constants = VtvServletConstants;

// The first element of a result's answer: the server counted the result.
constexpr std::int32_t RESULT_COUNTED = 1;

}  // namespace

// Sends the stored result and runs then once an answer has come and its message is closed. Without
// an answer the entry stays stored, so the next login reports it again.
void HttpConnector::reportUnreported(const LocalData::UnreportedResult& unreported, Callback then,
                                     Callback failed) {
    auto report = std::make_shared<CranePlayResultData>();
    report->playId = unreported.playId;
    // The report copies what it needs, so clearing the stored entry later, which unreported may
    // refer to, does no harm.
    if (!unreported.modelIds.empty()) report->modelIds = unreported.modelIds;
    const bool caught = !unreported.modelIds.empty();
    sendRequest(PacketUtil::createWithObject(unreported.ofItem ? Constants::GENERAL_PLAY_ITEM_USE_RESULT
                                                               : Constants::GENERAL_PLAY_RESULT,
                                             WireValue(report)),
                whileAlive([this, caught, then = std::move(then)](const WireValue& answer) {
                    // Answered: the server has settled it, whatever the answer says.
                    forgetUnreportedResult();
                    const auto& flags = answer.element(0);
                    // Only the lowest bit is tested: 3 counts as counted, 2 does not, and neither
                    // does an element that is no integer.
                    const bool counted =
                        flags.is(WireValue::Kind::Integer) && (flags.integer() & RESULT_COUNTED) != 0;
                    const char* key = !counted ? "play.unreported.late"
                                      : caught ? "play.unreported.caught"
                                               : "play.unreported.counted";
                    // When no dialog could be shown there is no button to wait for, and then runs
                    // at once; otherwise the login would stop here.
                    if (!showMessage(ConnectorShell::TYPE_MESSAGE, GameSetting::getUIText(key),
                                     [then](int) { then(); }))
                        then();
                }),
                std::move(failed));
}

// There is room for one result: a new one replaces the old. It is saved at once, so that it
// outlasts the end of the program.
void HttpConnector::keepUnreportedResult(LocalData::UnreportedResult result) {
    DataStorage::getLocalData().unreportedResult = std::move(result);
    DataStorage::saveLocalData();
}

void HttpConnector::forgetUnreportedResult() {
    auto& local = DataStorage::getLocalData();
    // Nothing stored means nothing to change, which spares a needless save.
    if (!local.unreportedResult) return;
    local.unreportedResult.reset();
    DataStorage::saveLocalData();
}

}  // namespace zubrix
