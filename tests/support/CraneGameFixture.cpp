#include "support/CraneGameFixture.h"

#include <iostream>
#include <map>
#include <memory>
#include <optional>

#include "crane/CraneContinuePanel.h"
#include "data/DataStorage.h"
#include "data/UserDataWrapper.h"
#include "data/compati/CranePlayInfo.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/record/CranePlayResultData.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/FirstLoginInfo.h"
#include "data/compati/record/ServiceInfo.h"
#include "data/compati/record/TicketData4Client.h"
#include "data/compati/record/UserData.h"
#include "data/compati/record/UserMoneyData.h"
#include "data/compati/record/UserProfData.h"
#include "devserver/Script.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "engine/IScene.h"
#include "net/HttpConnector.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/PropertyTable.h"
#include "platform/display/Sprite.h"
#include "scene/initial/InitialScene.h"
#include "support/ServerClock.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/SceneRoutes.h"

namespace zubrix {
namespace {

using Constants = VtvServletConstants;

// Stands for the title and the prize list: ready as soon as it is asked.
class StandInScene : public Sprite, public IScene {
public:
    // Reporting full progress at once leaves the scene switch with nothing to wait for.
    void setupProgress(Progress onProgress) override { onProgress(1); }
};

}  // namespace

void CraneGameFixture::SetUp() {
    startApp();
    logIn();
}

void CraneGameFixture::TearDown() {
    // The trace is printed only for a failed test, to keep passing runs quiet.
    if (HasFailure())
        for (const auto& line : traced) std::cerr << "trace: " << line << "\n";
    // The scenes are let go before the app they ran in.
    crane.reset();
    title.reset();
    app.reset();
}

// Can be called again within a test to act as a restart. It replaces the app and returns once the
// title is up, without logging in.
void CraneGameFixture::startApp() {
    crane.reset();
    // Dropped first, so that two apps never exist together; assigning the new one directly would
    // build it before the old one was destroyed.
    app.reset();
    Options options;
    options.lang = language;
    app = std::make_unique<Harness>(pointAt(options));
    keepServerInStep(*app, server->script());
    setTraceSink([this](std::string_view line) { traced.emplace_back(line); });
    InitialScene::setNextScene([this] { return title = make<StandInScene>(); });
    SceneRoutes::get().title = [this] { return title = make<StandInScene>(); };
    SceneRoutes::get().prizeList = [this](std::int32_t service) {
        // Only the service number is kept, for expectBackAtPrizeList() to compare.
        prizeListService = service;
        return make<StandInScene>();
    };
    // The first test matters: with no title and no scene yet, two nulls would compare equal.
    ASSERT_TRUE(app->waitUntil([this] { return title && Engine::getScene() == title; }, "the title"));
}

// Goes through up to three steps: obtain a device identifier, ask the entrance whether the account
// exists, then log in or create it. It may return with a resume message still open, which the
// caller has to answer.
void CraneGameFixture::logIn() {
    auto& connector = HttpConnector::main();
    // An identifier already in storage is used again, so a later login reaches the same account.
    if (!DataStorage::isValidUiid()) {
        std::string uiid;
        connector.generateUiid([&uiid](const std::string& issued) { uiid = issued; });
        ASSERT_TRUE(app->waitUntil([&] { return !uiid.empty(); }, "a device identifier"));
        DataStorage::setUiidForDebug(uiid);
    }
    bool entered = false;
    bool exists = false;
    connector.login(
        [&](std::int32_t, bool userExists, auto&&...) {
            entered = true;
            exists = userExists;
        },
        "");
    ASSERT_TRUE(app->waitUntil([&] { return entered; }, "the entrance"));
    // Shared: a login that opens with a message answers after this has returned.
    auto code = std::make_shared<std::optional<int>>();
    // Takes whatever further arguments the two callers' answers carry and keeps only the result
    // code.
    const auto done = [code](std::int32_t result, auto&&...) { *code = result; };
    if (exists) {
        connector.loginUser(done);
    } else {
        auto info = std::make_shared<FirstLoginInfo>();
        info->prof = std::make_shared<UserProfData>();
        info->prof->nickname = "Player";
        info->prof->country_id = 1;
        info->locale = "en";
        connector.createUser(info, done);
    }
    // A login that finds a running play asks to resume it instead of answering.
    ASSERT_TRUE(app->waitUntil([&] { return code->has_value() || app->find("messageDialog"); }, "the login"));
    // A player past the first-run tutorial, whose plays end with message boxes.
    if (UserDataWrapper::data()) UserDataWrapper::endTutorial();
}

// Turns a request into a plain call by running the app until the answer comes. If none comes, the
// test is marked as failed and an empty value is returned, so callers still get something to read.
WireValue CraneGameFixture::request(const Ref<Packet>& packet) {
    std::optional<WireValue> answer;
    HttpConnector::main().sendRequest(packet, [&answer](const WireValue& value) { answer = value; });
    EXPECT_TRUE(app->waitUntil([&] { return answer.has_value(); }, "the answer"));
    return answer.value_or(WireValue());
}

// Asks the server for a play, then enters it through the app's own route with the answer: element
// 0 is the start information, element 1 the tickets. Needs a logged-in player.
void CraneGameFixture::enterPlay(std::int32_t service) {
    const auto started =
        request(PacketUtil::createWithInt(Constants::GENERAL_SELECT_PRIZE_PLAY, {service, 0, 0}));
    const auto info = started.element(0).recordOf<CranePlayStartInfo>();
    SceneRoutes::MoneyMap money;
    // No recommendations: the ends of a play show message boxes.
    SceneRoutes::get().enterCraneGame(info, CraneGame2d::ticketMapOf(started.element(1)), {}, money,
                                      [] { ADD_FAILURE() << "the play did not start"; });
    ASSERT_TRUE(app->waitUntil([this] { return scene() != nullptr; }, "the crane game"));
    crane = refOf(scene());
}

// Brings a play to the given state by packets alone, without opening the crane game, and returns
// its id. The steps follow the server's order, and the function returns as soon as the wanted
// state is reached.
std::int32_t CraneGameFixture::playUntil(std::int32_t service, std::int32_t state) {
    const auto info =
        request(PacketUtil::createWithInt(Constants::GENERAL_SELECT_PRIZE_PLAY, {service, 0, 0}))
            .element(0)
            .recordOf<CranePlayStartInfo>();
    const auto playId = info->playId;
    if (state == CranePlayInfo::STATE_PRE_START) return playId;
    EXPECT_EQ(
        request(PacketUtil::createWithInt(Constants::GENERAL_PRE_PLAY_END, playId)).element(0).integer(),
        CranePlayInfo::STATE_WAIT_POS_FIX);
    if (state == CranePlayInfo::STATE_WAIT_POS_FIX) return playId;
    // Branches off before the play starts: continuing with 3 must give this state.
    if (state == CranePlayInfo::STATE_WAIT_CHARGE_INIT) {
        EXPECT_EQ(request(PacketUtil::createWithInt(Constants::GENERAL_PLAY_CONTINUE, {playId, 3}))
                      .element(0)
                      .integer(),
                  state);
        return playId;
    }
    EXPECT_EQ(request(PacketUtil::createWithInt(Constants::GENERAL_PLAY_START, 0)).element(0).integer(),
              CranePlayInfo::STATE_PLAYING);
    if (state == CranePlayInfo::STATE_PLAYING) return playId;
    // Sent without waiting; the result request below is the one that waits.
    HttpConnector::main().sendRequest(PacketUtil::create(Constants::GENERAL_PLAY_CRANE_DOWN), nullptr);
    // Carries only the play's id, with the other fields at their defaults.
    auto report = std::make_shared<CranePlayResultData>();
    report->playId = playId;
    const auto result =
        request(PacketUtil::createWithObject(Constants::GENERAL_PLAY_RESULT, WireValue(report)));
    EXPECT_FALSE(result.isNull());
    if (state == CranePlayInfo::STATE_WAIT_CONTINUE) return playId;
    // Any state not handled above ends here and must be what continuing with 2 answers, or the
    // check fails.
    EXPECT_EQ(request(PacketUtil::createWithInt(Constants::GENERAL_PLAY_CONTINUE, {playId, 2}))
                  .element(0)
                  .integer(),
              state);
    return playId;
}

// Needs a play still running on the server, since only then does the login show the message
// answered here.
void CraneGameFixture::restartAndResume() {
    startApp();
    logIn();
    answerMessage();
    ASSERT_TRUE(app->waitUntil([this] { return scene() != nullptr; }, "the resumed crane game"));
    crane = refOf(scene());
}

// Unlike restartAndResume(), this keeps the same app and drops back to its title.
void CraneGameFixture::loseConnectionAndResume() {
    HttpConnector::main().goTitleByConnectError();
    ASSERT_TRUE(app->waitUntil([this] { return title && Engine::getScene() == title; }, "the title"));
    // crane still refers to the scene that was left, which allows its disposal to be checked
    // before the new one is taken.
    EXPECT_TRUE(crane->isDisposed());
    // Its tweens, timers and late answers stay silent.
    app->frame(10000);
    ASSERT_TRUE(server->state().runningPlay(accountId()));
    logIn();
    answerMessage();
    ASSERT_TRUE(app->waitUntil([this] { return scene() != nullptr; }, "the resumed crane game"));
    crane = refOf(scene());
}

void CraneGameFixture::waitForState(std::int32_t state, double limitMillis) {
    ASSERT_TRUE(app->waitUntil([this, state] { return crane && crane->getPlayState() == state; },
                               "play state " + std::to_string(state), limitMillis));
}

// Taps a named object inside a named container. Names such as btnYes occur in more than one panel,
// so a search of the whole screen could hit the wrong one.
void CraneGameFixture::tapIn(std::string_view container, std::string_view name) {
    const auto parent = as<DisplayObjectContainer>(app->find(container));
    ASSERT_TRUE(parent) << "nothing is named " << container;
    Ref<DisplayObject> target;
    // Depth first: a match deep inside an earlier child wins over a later direct child.
    const std::function<void(const DisplayObjectContainer&)> search = [&](const DisplayObjectContainer& in) {
        for (int i = 0; i < in.numChildren() && !target; ++i) {
            const auto child = in.childAt(i);
            if (child->name() == name) target = child;
            if (const auto inner = as<DisplayObjectContainer>(child); inner && !target) search(*inner);
        }
    };
    search(*parent);
    ASSERT_TRUE(target) << container << " holds no " << name;
    // Buttons are armed a moment after their panel arrives.
    ASSERT_TRUE(app->waitUntil(
        [&] {
            // An object without an enabled property counts as armed, but it must still be on the
            // stage.
            const auto enabled = target->property("enabled");
            return target->stage() && (!enabled || *enabled == PropertyValue(true));
        },
        std::string(name) + " armed"));
    // Measured after the wait, because the panel may have moved meanwhile.
    const auto centre = target->boundsIn(nullptr).center();
    app->drag(centre, centre, 1);
}

// Like a tap, but the press lasts the given number of frames.
void CraneGameFixture::hold(std::string_view name, int frames) {
    const auto target = app->find(name);
    ASSERT_TRUE(target) << "nothing is named " << name;
    const auto centre = target->boundsIn(nullptr).center();
    app->drag(centre, centre, frames);
}

void CraneGameFixture::answerMessage() {
    ASSERT_TRUE(app->waitUntil(
        [this] {
            // A box that is not yet at full scale is still opening and is not tapped.
            const auto box = app->find("messageDialog");
            return box && box->scaleX() == 1;
        },
        "a message box"));
    tapIn("messageDialog", "btnYes");
}

// Returns "(none)" when there is no box or no text field, so a failed comparison says so.
std::string CraneGameFixture::messageText() const {
    const auto box = as<DisplayObjectContainer>(app->find("messageDialog"));
    const auto field = box ? as<ColorTextField>(DisplayUtil::find(*box, "txtInfo")) : nullptr;
    return field ? field->text() : "(none)";
}

// The panel has two layouts with a yes button each. The row of three counts only if both the
// button and its parent are visible; otherwise btnYes2 is used.
void CraneGameFixture::tapPanelYes() {
    const auto three = app->find("btnYes");
    const bool rowOfThree = three && three->isVisible() && three->parent() && three->parent()->isVisible();
    tapIn("spriteContinue", rowOfThree ? "btnYes" : "btnYes2");
}

void CraneGameFixture::emptyWallet() {
    const auto account = server->state().account(accountId());
    ASSERT_TRUE(account);
    // Spends paid and free coins in one charge: 300 paid and 50 free make 350. This and the
    // tickets change on the server alone.
    ASSERT_TRUE(server->state().charge(accountId(), account->paidCoins + account->freeCoins));
    for (const auto& [id, count] : server->state().tickets(accountId()))
        server->state().addTickets(accountId(), id, -count);
}

void CraneGameFixture::expectBackAtPrizeList(std::int32_t service) {
    ASSERT_TRUE(app->waitUntil([this] { return atPrizeList(); }, "the prize list"));
    EXPECT_EQ(*prizeListService, service);
    EXPECT_FALSE(server->state().runningPlay(accountId()));
    expectBalancesAsServer();
}

// Requires a device the server already knows, so call it after a login.
std::int64_t CraneGameFixture::accountId() const {
    return server->state().accountOfDevice(DataStorage::getUiid().value_or(""))->id;
}

// Compares the client's coins with the server's, and the tickets too if a crane scene is held.
void CraneGameFixture::expectBalancesAsServer() {
    const auto account = server->state().account(accountId());
    ASSERT_TRUE(account);
    EXPECT_EQ(UserDataWrapper::getRealMoney(), account->paidCoins);
    EXPECT_EQ(UserDataWrapper::getFreeMoney(), account->freeCoins);
    if (!crane) return;
    std::map<int, int> held;
    // Empty and zero entries are left out on both sides, so that {1: 0, 2: 3} equals {2: 3}.
    for (const auto& [id, data] : crane->getHasTicketMap())
        if (data && data->num > 0) held[id] = data->num;
    auto onServer = server->state().tickets(accountId());
    std::erase_if(onServer, [](const auto& entry) { return entry.second <= 0; });
    EXPECT_EQ(held, onServer);
}

// Null unless the current scene is a crane game. The pointer does not own the scene, so callers
// that keep it wrap it with refOf().
CraneGame2d* CraneGameFixture::scene() const {
    return dynamic_cast<CraneGame2d*>(Engine::getScene().get());
}

}  // namespace zubrix
