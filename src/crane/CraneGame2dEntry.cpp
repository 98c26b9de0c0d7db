// How a play enters the crane game: the prize list's start, the login's resume and the check of a play
// record.
#include <algorithm>
#include <set>
#include <stdexcept>

#include "crane/CraneContinuePanel.h"
#include "crane/CraneGame2d.h"
#include "crane/CraneGame4Tutorial.h"
#include "crane/CranePrizeListItem.h"
#include "crane/PrizeGetUI.h"
#include "data/CranePlayStartInfoWrapper.h"
#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/ZubrixUtil.h"
#include "data/compati/CranePlayInfo.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/ZubrixConstants.h"
#include "data/compati/def/CraneGameDef.h"
#include "data/compati/def/CraneObjPosDef.h"
#include "data/compati/record/CraneObjMoveDataC2S.h"
#include "data/compati/record/CraneObjPosData.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/ServiceInfo.h"
#include "data/compati/record/ServicePrize.h"
#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "engine/RsrcManager.h"
#include "engine/SoundManager.h"
#include "engine/TaskQueue.h"
#include "engine/TextureCollector.h"
#include "net/HttpConnector.h"
#include "phys/CraneObject.h"
#include "phys/CraneSimulator.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TouchEvent.h"
#include "platform/layout/LayoutResult.h"
#include "platform/runtime/Bitmap.h"
#include "platform/skeleton/Attachment.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/display/ImageButton.h"
#include "toolkit/display/SpineModel.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MessageDialog.h"

namespace zubrix {
namespace {

using Constants = VtvServletConstants;

// Ends a play that cannot be entered: the server hears of it first, so that it neither charges nor waits,
// and the player is told once it has answered (or the request has ended without an answer).
void failEntry(std::int32_t playId, std::function<void()> failed) {
    // Both outcomes of the request, an answer or none, call this one function through a shared
    // pointer, so the player gets the same dialog either way. The answer's content is not read.
    auto tell = std::make_shared<std::function<void()>>([failed] {
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("play.filedownload.failed"),
                            [failed](int) {
                                // An empty function is allowed here: the dialog then closes and
                                // nothing follows.
                                if (failed) failed();
                            });
    });
    HttpConnector::main().sendRequest(
        PacketUtil::createWithInt(Constants::PACKET_PLAY_END_BY_IMAGE_ERROR, playId),
        [tell](const WireValue&) { (*tell)(); }, [tell] { (*tell)(); });
}

}  // namespace

// --- Entry ---

std::string CraneGame2d::checkPlayInfo(const CranePlayStartInfo& info) {
    // Gives an empty string for a playable record, otherwise the first reason found. Callers rely
    // on the empty result before they dereference the game definition, its slope or the prize
    // list, so a check dropped here must be made up for there.
    const auto def = GameSetting::getCraneGameDef(info.crane_game_def_id);
    if (!def) return "no crane game " + std::to_string(info.crane_game_def_id);
    if (!def->slopeDef) return "crane game " + std::to_string(info.crane_game_def_id) + " has no slope";
    if (!GameSetting::getCraneObjPosDef(def->posDefID))
        return "no placement " + std::to_string(def->posDefID);
    const auto& prizes = info.prizes.value();
    if (!prizes || prizes->empty()) return "no prizes";
    // Counts the prizes still to be won, those whose state is 0. The same index addresses the
    // prize list and the state, so the two must stay in step.
    std::size_t unwon = 0;
    for (std::size_t i = 0; i < prizes->size(); ++i) {
        if (!(*prizes)[i]) return "prize " + std::to_string(i) + " is none";
        if (info.gotPrizeState(i) == 0) ++unwon;
    }
    // These tallies stay at zero when the record carries no placements. Such a record then passes
    // the count below only if no prize is left unwon.
    std::size_t prizeRecords = 0;
    std::set<std::int32_t> craneParts;
    std::set<std::int32_t> modelIds;
    if (info.posDatas) {
        for (const auto& record : *info.posDatas) {
            if (!record) return "a placement is none";
            if (record->type == ZubrixConstants::OBJ_TYPE_PRIZE) {
                ++prizeRecords;
                // Model ids must be unique among the prize placements: insert reports false for an
                // id already in the set, so two prizes with mid 7 give "model id 7 twice". Ids of
                // other placement types are not compared.
                if (!modelIds.insert(record->mid).second)
                    return "model id " + std::to_string(record->mid) + " twice";
            } else if (record->type == ZubrixConstants::OBJ_TYPE_CRANE) {
                craneParts.insert(record->id);
            }
        }
    }
    // Spare placements are accepted, missing ones are not. With five prizes of which two are won,
    // unwon is 3: two placements are refused, three or four pass.
    if (prizeRecords < unwon)
        return std::to_string(prizeRecords) + " prize placements for " + std::to_string(unwon) + " prizes";
    // Crane parts 0, 1 and 2 must each have a placement, except in a play that has not started and
    // brings no placements at all. Ids 0 and 2 alone give "no crane part 1".
    if (info.state != CranePlayInfo::STATE_PRE_START || info.posDatas) {
        for (std::int32_t part = 0; part < 3; ++part)
            if (!craneParts.count(part)) return "no crane part " + std::to_string(part);
    }
    return {};
}

// A null record returns at once without calling failed. Otherwise the outcome is either a scene
// switch or failEntry, and a good record switches only from the atlas callback, so the caller must
// not expect the new scene when this returns.
void CraneGame2d::goCraneGameWithCheck(const Ref<CranePlayStartInfo>& info, const TicketMap& hasTicketMap,
                                       const Services& recommendServices,
                                       const MoneyMap& needConsumeMoneyMap4Discount,
                                       std::function<void()> failed) {
    if (!info) return;
    if (const auto wrong = checkPlayInfo(*info); !wrong.empty()) {
        trace("crane game: the play " + std::to_string(info->playId) + " cannot be played: " + wrong);
        failEntry(info->playId, std::move(failed));
        return;
    }
    // The check above has already found this definition and its slope, which is why it is
    // dereferenced without another test.
    const auto def = GameSetting::getCraneGameDef(info->crane_game_def_id);
    // The slope's atlas is fetched before any scene exists, so a failed download can still end the
    // play through failEntry. Only the failure flag is used here; the XML and bitmap are ignored.
    RsrcManager::getInstance().loadTextureAtlas(
        slopeAtlasPath(*def), [info, hasTicketMap, recommendServices, needConsumeMoneyMap4Discount, failed](
                                  const Xml&, Ref<const Bitmap>, bool loadFailed) {
            if (loadFailed) {
                failEntry(info->playId, failed);
                return;
            }
            Engine::switchScene(createCraneGameScene(info, hasTicketMap, recommendServices,
                                                     needConsumeMoneyMap4Discount, true));
        });
}

// Both ways into a play build their scene here, so the choice between the tutorial and the
// ordinary game is made in one place, at the moment of creation. The two classes take the same
// arguments.
Ref<CraneGame2d> CraneGame2d::createCraneGameScene(const Ref<CranePlayStartInfo>& info,
                                                   const TicketMap& hasTicketMap,
                                                   const Services& recommendServices,
                                                   const MoneyMap& needConsumeMoneyMap4Discount,
                                                   bool isFirstScene) {
    if (UserDataWrapper::isTutorialUser())
        return make<CraneGame4Tutorial>(info, hasTicketMap, recommendServices, needConsumeMoneyMap4Discount,
                                        isFirstScene);
    return make<CraneGame2d>(info, hasTicketMap, recommendServices, needConsumeMoneyMap4Discount,
                             isFirstScene);
}

// Rebuilds the start data from raw wire values and enters the scene with isFirstScene false.
// Unlike the entry from the prize list, it does not load the slope's atlas first, and each failure
// leads to the title.
void CraneGame2d::resumeCraneGame(const WireValue& startInfo, const WireValue& tickets,
                                  const WireValue& services, const WireValue& money) {
    const auto toTitle = [] { HttpConnector::main().goTitleByConnectError(); };
    Ref<CranePlayStartInfo> info;
    TicketMap held;
    Services recommended;
    MoneyMap toDiscount;
    // Reading a wire value can throw, so all four are read into locals inside one block and a
    // partly read play never reaches the scene. Null services or money simply leave their
    // containers empty; the start record and the tickets get no such allowance.
    try {
        info = startInfo.recordOf<CranePlayStartInfo>();
        held = ticketMapOf(tickets);
        if (!services.isNull()) recommended = services.recordsOf<ServiceInfo>();
        if (!money.isNull())
            for (const auto& [discount, rest] : money.intMap()) toDiscount[discount] = rest.integer();
    } catch (const std::exception& error) {
        // The play id may not have been read at this point, so this branch shows its own dialog
        // instead of going through failEntry, which needs the id.
        trace(std::string("crane game: the resumed play cannot be read: ") + error.what());
        MessageDialog::show(MessageDialog::TYPE_ERROR,
                            GameSetting::getUIText("message.error.response_mismatch"),
                            [toTitle](int) { toTitle(); });
        return;
    }
    // A record that can be read may still be unplayable, so it passes the same check as a fresh
    // play. Here the id is known and the server is told.
    if (const auto wrong = checkPlayInfo(*info); !wrong.empty()) {
        trace("crane game: the play " + std::to_string(info->playId) + " cannot be resumed: " + wrong);
        failEntry(info->playId, toTitle);
        return;
    }
    Engine::switchScene(createCraneGameScene(info, held, recommended, toDiscount, false));
}

}  // namespace zubrix
