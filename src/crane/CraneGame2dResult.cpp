// The crane game scene: the end of a credit, the result report and the presentation of what was won.
#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "crane/CraneGame2d.h"
#include "crane/CraneGameExitDialog.h"
#include "crane/PrizeGetUI.h"
#include "data/CranePlayStartInfoWrapper.h"
#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/ZubrixUtil.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/ZubrixConstants.h"
#include "data/compati/record/CraneObjPosData.h"
#include "data/compati/record/CranePlayResultData.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/ItemParam.h"
#include "data/compati/record/ServicePrize.h"
#include "data/compati/record/TicketData4Client.h"
#include "engine/Engine.h"
#include "engine/TextureCollector.h"
#include "engine/TweenAnimator.h"
#include "net/HttpConnector.h"
#include "phys/BodyInfo.h"
#include "phys/CraneObject.h"
#include "phys/CraneSimulator.h"
#include "phys/FieldObject.h"
#include "platform/core/Services.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/TextureAtlas.h"
#include "platform/physics/Body.h"
#include "platform/physics/World.h"
#include "toolkit/display/ImageButton.h"
#include "ui/MessageDialog.h"
#include "util/StringUtil.h"

namespace zubrix {

namespace {

// These are bits of the answer's first element and can come together: 5 is an accepted report
// under maintenance, 6 a late one under maintenance.
constexpr std::int32_t FLAG_ACCEPTED = 1;
constexpr std::int32_t FLAG_LATE = 2;
constexpr std::int32_t FLAG_MAINTENANCE = 4;
// onPlayResult reads the outcome only for an accepted report. A value other than 0 or -1 takes the
// ordinary course, which ends in the state that the answer names.
constexpr std::int32_t OUTCOME_ALL_GOT = 0;
constexpr std::int32_t OUTCOME_ONE_FINISH = -1;
constexpr double ROULETTE_FOCUS_DELAY = 0.05;
constexpr double LOCAL_REMOVAL_DELAY = 0.5;
// A won object rises by this much as it fades out.
constexpr double REMOVAL_RISE = 50;
constexpr double REMOVAL_FADE_SECONDS = 0.55;

// Carries the opener from setPrizeDetailOpener to showPrizeDetail. It is kept as a service and not
// in a scene, so one setting serves whichever scene asks; the scene passes itself as the first
// argument.
struct PrizeDetailHook {
    CraneGame2d::PrizeDetailOpener opener;
};

// A picture "atlas@region" from one of the scene's atlases, else from the texture cache.
Ref<Texture> pictureOf(const TextureAtlas* atlas, const std::string& name) {
    // Null means "nothing to show" to the callers, and an empty name gets it without asking the
    // atlas or the cache.
    if (name.empty()) return nullptr;
    if (atlas) {
        if (auto texture = atlas->texture(name)) return texture;
    }
    return TextureCollector::cachedTexture(name);
}

}  // namespace

void CraneGame2d::setPrizeDetailOpener(PrizeDetailOpener opener) {
    service<PrizeDetailHook>().opener = std::move(opener);
}

// A null value gives an empty map. The callers assign the result to hasTicketMap, so an answer
// replaces the held tickets as a whole, unlike a charge campaign, which adds to them.
CraneGame2d::TicketMap CraneGame2d::ticketMapOf(const WireValue& value) {
    TicketMap tickets;
    if (value.isNull()) return tickets;
    for (const auto& [id, entry] : value.intMap()) tickets[id] = entry.recordOf<TicketData4Client>();
    return tickets;
}

// --- The crane's progress through a catch ---

void CraneGame2d::droppedPrize() {
    // The flag lets one drop through. Without it a second dropped object would tell the crane
    // again and set the focus again.
    if (flgDroppedPrize) return;
    flgDroppedPrize = true;
    if (const auto& crane = simulator->getCraneObject()) crane->prizeDropped();
    setFocusType(FOCUS_CRANE_UP_END);
}

void CraneGame2d::stoppedRoulette() {
    delayedCall(ROULETTE_FOCUS_DELAY, [this] { setFocusType(FOCUS_CRANE_ROULETTE_END); });
}

void CraneGame2d::finishedCraneUp() {
    setFocusType(FOCUS_CRANE_UP_END);
}

void CraneGame2d::finishedPlay() {
    // The crane also opens once when it is set up, and a start that came too early never descended.
    if (!craneDescended) return;
    // Cleared before the wait begins, so that another opening without a new descent returns above
    // and does not push the deadlines of setWaitObjStop further out.
    craneDescended = false;
    setFocusType(FOCUS_CRANE_PLAY);
    setWaitObjStop();
}

void CraneGame2d::startWaitText() {
    if (imgWait) imgWait->setVisible(true);
    if (imgWait2 && hasGet) imgWait2->setVisible(true);
}

// Covers the prize that comes in while the wait picture is already up. One that came in earlier is
// remembered in hasGet, and startWaitText shows the second picture from that.
void CraneGame2d::anyGot() {
    hasGet = true;
    if (imgWait2 && imgWait && imgWait->isVisible()) imgWait2->setVisible(true);
}

// Both arguments are durations in milliseconds from this call; the fields hold points in time on
// the clock of Engine::now(). A repeated call starts both anew.
void CraneGame2d::setWaitObjStop(std::uint32_t limitMs, std::uint32_t minMs) {
    startWaitText();
    checkPhase = PHASE_WAIT_OBJ_STOP;
    checkObjStopLimitMs = Engine::now() + limitMs;
    checkObjStopMinMs = Engine::now() + minMs;
}

void CraneGame2d::stoppedAllObj() {
    if (isServerMode()) {
        // A report leaves only from the waiting phase, and the phase moves on before the report is
        // built. Further calls for the same standstill therefore return here; otherwise one credit
        // would be reported twice.
        if (checkPhase != PHASE_WAIT_OBJ_STOP) return;
        checkPhase = PHASE_SEND_RESULT;
        sendPlayResult(createPlayResultData(), !usingItem);
    } else {
        // Without a server there is nothing to report, so the player gets the controls and a newly
        // set roulette at once, unless the first camera work is still running.
        checkPhase = PHASE_CHECK_NONE;
        if (isFinishFirstCameraWork) {
            setCtrlBtnEnabled(true);
            if (const auto& crane = simulator->getCraneObject()) crane->rouletteSetting();
            procSkipEnd();
        }
    }
    if (imgWait) imgWait->setVisible(false);
    if (imgWait2) imgWait2->setVisible(false);
    // The next wait starts without the second picture until anyGot is called again.
    hasGet = false;
}

// --- The report ---

Ref<CranePlayResultData> CraneGame2d::createPlayResultData() {
    auto result = std::make_shared<CranePlayResultData>();
    result->playId = playInfo ? playInfo->info().playId : 0;
    auto& got = simulator->getGotModelIds();
    // The ids are moved out and the simulator keeps an empty list, so the next report holds only
    // what comes in from now on. With nothing won, modelIds stays unset and is not sent as an
    // empty list.
    if (!got.empty()) result->modelIds = std::exchange(got, {});
    // The bodies behind this report; a late answer drops exactly these.
    reportedBodyCount = simulator->getPrizeObjects().size();
    return result;
}

void CraneGame2d::sendPlayResult(const Ref<CranePlayResultData>& resultData, bool isCrane) {
    const auto packet =
        PacketUtil::createWithObject(isCrane ? VtvServletConstants::GENERAL_PLAY_RESULT
                                             : VtvServletConstants::GENERAL_PLAY_ITEM_USE_RESULT,
                                     WireValue(resultData));
    // Kept before the request goes out and dropped by the answer handler below, so a report whose
    // answer never arrives is still on record in HttpConnector.
    HttpConnector::keepUnreportedResult(
        {resultData->playId, !isCrane, resultData->modelIds.value_or(std::vector<std::int32_t>{})});
    // The shared pointer keeps the report alive until the answer, so onPlayResult works on exactly
    // the ids that were sent. The kept copy is forgotten first: if onPlayResult throws, request()
    // ends the play with an error, but the settled report does not stay on record.
    request(packet, [this, resultData, isCrane](const WireValue& answer) {
        // Answered: the server has settled it, whatever the answer says.
        HttpConnector::forgetUnreportedResult();
        onPlayResult(answer, *resultData, isCrane);
    });
}

// Elements of the answer: 0 flags, 1 outcome, 2 next state, 3 rest time, 4 and 5 the two money
// amounts, 6 tickets, 7 minutes to maintenance, 8 price. The last two are read only for a crane
// report, not for an item use.
void CraneGame2d::onPlayResult(const WireValue& answer, const CranePlayResultData& report, bool isCrane) {
    const std::int32_t flags = answer.element(0).integer();
    const std::int32_t nextState = answer.element(2).integer();
    const std::int64_t nextTime = restOnArrival(answer.element(3).integer());
    // Money and tickets are taken over before the flags are looked at, so a refused report brings
    // them up to date as well.
    UserDataWrapper::setMoney(answer.element(4).integer(), answer.element(5).integer());
    updateHasMoney();
    hasTicketMap = ticketMapOf(answer.element(6));
    if (isCrane) updateRestTutorialPlayNum(true);
    updateTotalTicketNum();

    auto& info = playInfo->info();
    const std::vector<std::int32_t> reported = report.modelIds.value_or(std::vector<std::int32_t>{});
    if (isFreePlayUntilGetPrize()) {
        for (const std::int32_t modelId : reported) {
            const auto grant = getObstaclePrizeData(modelId);
            if (grant && grant->kind == ItemParam::TYPE_IN_CRANE)
                UserDataWrapper::addCraneItem(grant->id, grant->num);
        }
    }

    if (isCrane) {
        // While maintenance is only announced, element 7 tells how far off it is: 5 names five
        // minutes, 0 says "soon", a negative number says nothing. Once the flag is set, the
        // closing message further down takes over.
        if ((flags & FLAG_MAINTENANCE) == 0) {
            const std::int32_t minutes = answer.element(7).integer();
            if (minutes > 0)
                MessageDialog::show(
                    MessageDialog::TYPE_MESSAGE,
                    StringUtil::replaceFirst(GameSetting::getUIText("maintenance.stop.continue.minute"),
                                             "%1$d", std::to_string(minutes)));
            else if (minutes == 0)
                MessageDialog::show(MessageDialog::TYPE_MESSAGE,
                                    GameSetting::getUIText("maintenance.stop.continue.soon"));
        }
        const std::int32_t price = answer.element(8).integer();
        // The message needs the old and the new price, so info.price is overwritten after it is
        // built. A price that falls to 0 brings no message; setIsPriceZero is told the number of
        // plays so far instead.
        if (price != info.price) {
            if (price != 0) {
                MessageDialog::show(
                    MessageDialog::TYPE_MESSAGE,
                    StringUtil::replaceFirst(GameSetting::getUIText("discount.unlock.incrane"), "%1$s",
                                             ZubrixUtil::getDiscountPriceBeforeAfter(info.price, price)));
                info.price = price;
            } else {
                setIsPriceZero(info.playNum);
                info.price = 0;
            }
            updatePriceText();
        }
    } else {
        // The item's turn is over, so the next standstill is reported by stoppedAllObj as a crane
        // play again.
        usingItem = false;
    }

    if (flags & FLAG_ACCEPTED) {
        procSkipEnd();
        const std::int32_t outcome = answer.element(1).integer();
        // Both special outcomes leave here without changePlayState: the play is over, and their
        // message comes as the follow-up of the presentation. The next state and time of the
        // answer go unused.
        if (outcome == OUTCOME_ALL_GOT) return checkPrizeGet(whileAlive([this] { procGetAllPrize(); }));
        if (outcome == OUTCOME_ONE_FINISH)
            return checkPrizeGet(whileAlive([this] { procOneGetPrizeFinish(); }), true);
        const auto& records = info.posDatas;
        for (const std::int32_t modelId : reported) {
            // Only a model placed as a prize sets the count of plays since the last prize back to
            // 0. An obstacle in the same report leaves it alone, and so does a play without
            // position records.
            const bool isPrize = records && std::ranges::any_of(*records, [modelId](const auto& record) {
                                     return record && record->type == ZubrixConstants::OBJ_TYPE_PRIZE &&
                                            record->mid == modelId;
                                 });
            if (isPrize) info.playNumUntilGet = 0;
        }
        // The prizes are accepted, so they are presented first. The maintenance message follows,
        // and no state change hands out another credit.
        if (flags & FLAG_MAINTENANCE)
            return checkPrizeGet(whileAlive([this] { procStopContinueByMaintenance(); }));
        // Without a follow-up the play does not wait for the presentation: the state changes right
        // after it is opened.
        checkPrizeGet();
        if (!isCrane && btnStart) btnStart->setEnabled(true);
        return changePlayState(nextState, nextTime);
    }

    // Not accepted: what entered the goal is not won, and it is not presented with a later result either.
    auto& bodies = simulator->getPrizeObjects();
    // The reported bodies are the front of the list, and later ones stand behind them. With 2
    // reported and 3 listed, the first two go and the third waits for its own report. The minimum
    // keeps the range inside a list that has become shorter.
    bodies.erase(bodies.begin(),
                 bodies.begin() + static_cast<std::ptrdiff_t>(std::min(reportedBodyCount, bodies.size())));
    reportedBodyCount = 0;
    if (flags & FLAG_LATE) {
        // With nothing in the report the player has lost nothing, so the lateness is not
        // mentioned.
        if (!reported.empty())
            MessageDialog::show(MessageDialog::TYPE_MESSAGE,
                                GameSetting::getUIText("play.err.receive.time.over"));
        if (flags & FLAG_MAINTENANCE) return procStopContinueByMaintenance();
    }
    // An answer with neither flag follows the state it names, so that the play never stands still.
    changePlayState(nextState, nextTime);
}

// --- The presentation ---

bool CraneGame2d::needGetEffect(std::int32_t type) {
    // Bodies of another type are taken off the list by checkPrizeGet without a fade, a sound or an
    // entry.
    return type == PRIZE_TYPE_MAIN || type == PRIZE_TYPE_SUB || type == PRIZE_TYPE_OBSTACLE;
}

// Null is an ordinary result here: checkPrizeGet then lets the object fade without an entry. The
// field object is held weakly and may be gone by now, which also ends in null.
Ref<Texture> CraneGame2d::presentationImage(const BodyInfo& info) const {
    // Practice has no prize pictures nor grants: every object shows its practice picture.
    if (isPracticeMode()) {
        const auto object = info.fieldObject.lock();
        return object ? pictureOf(objTexAtlas.get(), object->getImageTutorial()) : nullptr;
    }
    if (info.prizeType == PRIZE_TYPE_OBSTACLE) {
        // An obstacle that carries a grant shows the grant, or itself when the grant is nothing; a plain
        // obstacle has nothing to show.
        const auto grant = info.modelId ? getObstaclePrizeData(*info.modelId) : nullptr;
        if (!grant) return nullptr;
        if (grant->kind != ItemParam::TYPE_NONE)
            return pictureOf(objTexAtlas.get(),
                             ZubrixUtil::getItemImageName(grant->kind, grant->id, grant->num));
        const auto object = info.fieldObject.lock();
        if (!object) return nullptr;
        // An obstacle with the id 3, for instance, shows "object0@ob_3"; the one that stands for
        // an item has a picture of its own.
        return pictureOf(objTexAtlas.get(), object->obstacleId() == FieldObject::OBSTACLE_WITH_ITEM
                                                ? std::string(FieldObject::OVAL_PICTURE)
                                                : "object0@ob_" + std::to_string(object->obstacleId()));
    }
    if (!playInfo || !info.prizeId || !playInfo->info().prizes.has()) return nullptr;
    for (const auto& prize : *playInfo->info().prizes) {
        if (prize && prize->id == *info.prizeId)
            return TextureCollector::cachedPrizeTexture(ZubrixUtil::getPrizeImageFileName(*prize));
    }
    return nullptr;
}

// An obstacle whose grant is nothing has a picture but no name. checkPrizeGet fills in an empty
// string for it, so that pictures and names stay in step.
std::optional<std::string> CraneGame2d::presentationName(const BodyInfo& info) const {
    if (info.prizeType != PRIZE_TYPE_OBSTACLE) return info.prizeName;
    const auto grant = info.modelId ? getObstaclePrizeData(*info.modelId) : nullptr;
    if (!grant || grant->kind == ItemParam::TYPE_NONE) return std::nullopt;
    return ZubrixUtil::getItemName(grant->kind, grant->id, grant->num);
}

// Empties the simulator's list, fades the bodies out and opens one presentation for all of them.
// The callback is the follow-up: it runs at once when there is nothing to present, else it is
// handed to the presentation to run on closing. With isOneFinish, a single prize gets an entry
// however many came in.
void CraneGame2d::checkPrizeGet(std::function<void()> callback, bool isOneFinish) {
    auto& list = simulator->getPrizeObjects();
    std::vector<Ref<physics::Body>> bodies;
    // Collected before the list is cleared, because list refers to the simulator's own container.
    // Clearing it keeps these bodies out of the next presentation.
    for (const auto& body : list) {
        const auto* info = body ? infoOf(*body) : nullptr;
        if (info && needGetEffect(info->prizeType)) bodies.push_back(body);
    }
    list.clear();
    reportedBodyCount = 0;
    if (bodies.empty()) {
        if (callback) callback();
        return;
    }
    const double delay = isServerMode() ? 0 : LOCAL_REMOVAL_DELAY;
    const bool freeUntilPrize = isFreePlayUntilGetPrize();
    // Shared, because with a delay the callbacks run after this method has returned.
    auto images = std::make_shared<std::vector<Ref<Texture>>>();
    auto names = std::make_shared<std::vector<std::string>>();
    bool firstPrize = true;
    const int last = static_cast<int>(bodies.size());
    int number = 0;
    // Runs from the newest body to the oldest, so with isOneFinish the entry goes to the prize
    // that stands last in the list.
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
        const auto& body = *it;
        const BodyInfo info = *infoOf(*body);
        ++number;
        bool entry = false;
        if (info.prizeType == PRIZE_TYPE_OBSTACLE) {
            // With a ticket that is free until a prize is won, obstacles fade without an entry;
            // onPlayResult adds their in-crane grants to the user's data directly.
            entry = !freeUntilPrize;
        } else {
            entry = !isOneFinish || firstPrize;
            firstPrize = false;
            if (entry && isTutorialMode()) UserDataWrapper::endTutorial();
        }
        if (entry) {
            // An object without a picture fades without an entry.
            if (auto image = presentationImage(info)) {
                images->push_back(std::move(image));
                names->push_back(isPracticeMode() ? std::string() : presentationName(info).value_or(""));
            }
        }
        playEffect("se_005");
        // The entry has to be stored before this call: with no delay the callback runs inside it.
        // Of three bodies, numbers 1 and 2 return early and number 3 opens the presentation, when
        // the lists are complete.
        deleteObject(body, number, delay, whileAlive([this, last, images, names, callback](int done) {
                         if (done != last) return;
                         // Not one object had a picture, so there is nothing to open and the
                         // follow-up runs directly.
                         if (images->empty()) {
                             if (callback) callback();
                             return;
                         }
                         // Without its layout the presentation cannot hold the follow-up, which then runs at
                         // once.
                         if (prizeGetUI) prizeGetUI->setCloseFunc(callback);
                         showPrizeGet(*images, *names);
                         if (!prizeGetUI && callback) callback();
                     }));
    }
}

void CraneGame2d::deleteObject(const Ref<physics::Body>& body, int number, double delay,
                               std::function<void(int)> callback) {
    // The simulation takes the body out of the world; its picture rises and fades out here. The presentation
    // does not wait for the fade, so that it comes before the crane is free again.
    const auto fade = [this, body, number, callback] {
        // A body without a view skips the animation but still reports its number. If it did not,
        // and it was the last one, the presentation and its follow-up would never come.
        if (auto* view = bodyView(*body)) {
            const nlohmann::json rise = {
                {"time", REMOVAL_FADE_SECONDS},
                {"from", {{"alpha", 1}, {"y", body->position().y}}},
                {"properties",
                 {{"alpha", 0}, {"y", body->position().y - REMOVAL_RISE}, {"transition", "easeInOutBack"}}}};
            TweenAnimator::startPrimevally(refOf(view), refOf(view), rise,
                                           [](DisplayObject& faded) { faded.setVisible(false); });
        }
        callback(number);
    };
    // Without a delay the callback has already run when this method returns; checkPrizeGet depends
    // on nothing later than its own push of the entry.
    if (delay <= 0) return fade();
    delayedCall(delay, fade);
}

void CraneGame2d::showPrizeGet(std::vector<Ref<Texture>> images,
                               std::optional<std::vector<std::string>> names) {
    // The touch phase changes only together with an opened presentation. Without the UI, touches
    // would otherwise wait for a presentation that nobody can close.
    if (!prizeGetUI) return;
    prizeGetUI->showGets(std::move(images), std::move(names));
    setDisplayTouchPhase(PHASE_TOUCH_PRIZE_GET);
}

std::string CraneGame2d::getMessage4AllPrizeGet() {
    return GameSetting::getUIText(isFreePlayUntilGetPrize() ? "play.all.get.use.free.ticket"
                                                            : "play.all.get");
}

void CraneGame2d::procGetAllPrize() {
    if (hasRecommend())
        return confirmGameEnd(CraneGameExitDialog::ALL_GET, whileAlive([this](int) { goPrizeList(); }));
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, getMessage4AllPrizeGet(),
                        whileAlive([this](int) { goPrizeList(); }));
}

void CraneGame2d::procOneGetPrizeFinish() {
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("game.one.get.finish"),
                        whileAlive([this](int) { goPrizeList(); }));
}

void CraneGame2d::showPrizeDetail(int idx) {
    // Quietly does nothing outside server mode or while no opener has been set.
    if (!isServerMode()) return;
    if (const auto& opener = service<PrizeDetailHook>().opener) opener(*this, idx);
}

// Null stands for a plain obstacle, and also for a scene without play info, so callers test the
// pointer before they look at the kind.
Ref<ItemParam> CraneGame2d::getObstaclePrizeData(std::int32_t modelId) const {
    if (!playInfo) return nullptr;
    const auto& map = playInfo->info().obstaclePrizeMap;
    const auto found = map.find(modelId);
    return found == map.end() ? nullptr : found->second;
}

}  // namespace zubrix
