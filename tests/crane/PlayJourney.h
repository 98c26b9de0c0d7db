#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "crane/CraneContinuePanel.h"
#include "crane/CraneGame2d.h"
#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/CranePlayResultData.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/TicketData4Client.h"
#include "devserver/RequestLog.h"
#include "devserver/Script.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "net/HttpConnector.h"
#include "platform/display/Sprite.h"
#include "support/ServerApp.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/CraneStart.h"
#include "ui/CraneStartListener.h"
#include "ui/MessageDialog.h"
#include "ui/SceneRoutes.h"

namespace zubrix {

// A play of a new account in the crane game, started as the prize list starts it, against the development
// server in this process. The prize list's route records where the scene leaves to.
class PlayJourney : public testing::Test {
protected:
    static constexpr std::int32_t SERVICE = 101;
    static constexpr std::int32_t PRICE = 100;

    // Stands for the prize list that starts the play.
    struct Starter : Object, CraneStartListener {
        void failStartCrane() override { ++failures; }
        void updateSoldout(std::int32_t) override {}
        void discountFinish(std::int32_t, std::int32_t) override {}
        std::int32_t getRestConsumeMoney4DiscountStart(std::int32_t) override { return 0; }
        int failures = 0;
    };

    // Stands for the prize list once the play has ended.
    class PrizeList : public Sprite, public IScene {
    public:
        void setupProgress(Progress onProgress) override { onProgress(1); }
    };

    void SetUp() override {
        SceneRoutes::get().prizeList = [this](std::int32_t serviceId) {
            leftFor = serviceId;
            return make<PrizeList>();
        };
    }

    std::int64_t accountId() const { return UserDataWrapper::getZubrix_Uid(); }

    // Leaves the account only `tickets` (ticket id to count) and `coins` free coins.
    void holdOnly(const std::map<int, int>& tickets, std::int64_t coins) {
        auto& state = app.server->state();
        for (const auto& [id, count] : state.tickets(accountId())) state.addTickets(accountId(), id, -count);
        for (const auto& [id, count] : tickets) state.addTickets(accountId(), id, count);
        const auto account = app.account();
        state.addFreeCoins(accountId(), coins - account.freeCoins);
    }

    // Starts the play and waits for the first credit's question.
    void enterPlay(std::int32_t service = SERVICE) {
        CraneStart::sendStartCrane(service, 0, PRICE, 0, *starter, *starter);
        ASSERT_TRUE(app->waitUntil(
            [this] {
                scene = as<CraneGame2d>(Engine::getScene());
                return scene && scene->getPlayState() == 2 && panelAwake();
            },
            "the first credit's question"));
    }

    CraneContinuePanel& panel() const { return *scene->getContinuePanel(); }
    Ref<DisplayObject> find(std::string_view name) const { return app->find(name); }
    bool shown(std::string_view name) const {
        const auto object = find(name);
        return object && object->isVisible();
    }
    bool enabled(std::string_view name) const {
        const auto object = find(name);
        return object && std::get<bool>(*object->property("enabled"));
    }
    std::string text(std::string_view name) const {
        const auto field = as<ColorTextField>(find(name));
        return field ? field->text() : "(none)";
    }
    static std::string ui(std::string_view key) { return GameSetting::getUIText(key); }

    // The Yes of the row on screen.
    std::string yesButton() const { return shown("btnYes") ? "btnYes" : "btnYes2"; }
    std::string noButton() const { return shown("btnNo") ? "btnNo" : "btnNo2"; }
    bool panelAwake() const { return scene->getContinuePanel() && panel().visible() && enabled(yesButton()); }

    Ref<MessageDialog> message() const { return as<MessageDialog>(find("messageDialog")); }
    bool messageShows(std::string_view what) {
        return app->waitUntil([this] { return message() && message()->scaleX() == 1 && find("btnYes"); },
                              what);
    }
    // The message box's first button; the panel's own Yes lies under it.
    void answerMessage(int answer) {
        const auto box = message();
        const auto button = DisplayUtil::find(*box, answer == MessageDialog::ANSWER_YES ? "btnYes" : "btnNo");
        const auto centre = button->boundsIn(nullptr).center();
        app->drag(centre, centre, 1);
        app->waitUntil([this] { return message() == nullptr; }, "the message to close");
    }

    // Taps a part of a pop-up by its place; the scene below holds parts of the same names.
    void tapIn(std::string_view popUp, std::string_view part) {
        const auto root = as<DisplayObjectContainer>(find(popUp));
        ASSERT_TRUE(root) << "no " << popUp;
        const auto target = DisplayUtil::find(*root, part);
        ASSERT_TRUE(target && target->isVisible()) << popUp << " shows no " << part;
        const auto centre = target->boundsIn(nullptr).center();
        app->drag(centre, centre, 1);
    }

    // Moves the crane, lowers it and waits for the question after the credit.
    void playCredit() {
        app.server->script().setForcedRoulette(false);
        ASSERT_TRUE(app->waitUntil([this] { return enabled("btnRight"); }, "the crane's controls"));
        app->tap("btnRight");
        ASSERT_TRUE(app->waitUntil([this] { return enabled("btnStart"); }, "the start button"));
        app->tap("btnStart");
        ASSERT_TRUE(app->waitUntil([this] { return scene->getPlayState() == 5 && panelAwake(); },
                                   "the question after the credit", 120000));
    }

    // One request on the session; its answer.
    WireValue request(const Ref<Packet>& packet) {
        std::optional<WireValue> answer;
        HttpConnector::main().sendRequest(packet, [&answer](const WireValue& value) { answer = value; });
        EXPECT_TRUE(app->waitUntil([&] { return answer.has_value(); }, "an answer"));
        return answer.value_or(WireValue());
    }

    // Plays the first credit of the service on the session alone, then logs in again as a restarted client
    // would: the login resumes the play at the question after the credit.
    void resumeAtContinue(std::int32_t service = SERVICE) {
        using Constants = VtvServletConstants;
        const auto started = request(PacketUtil::createWithInt(Constants::GENERAL_SELECT_PRIZE_PLAY,
                                                               std::vector<std::int32_t>{service, 0, 0}));
        const auto info = started.element(0).recordAs<CranePlayStartInfo>();
        ASSERT_TRUE(info);
        request(PacketUtil::createWithInt(Constants::GENERAL_PRE_PLAY_END,
                                          std::vector<std::int32_t>{info->playId}));
        request(PacketUtil::createWithInt(Constants::GENERAL_PLAY_START, std::vector<std::int32_t>{0}));
        auto result = std::make_shared<CranePlayResultData>();
        result->playId = info->playId;
        request(PacketUtil::createWithObject(Constants::GENERAL_PLAY_RESULT, WireValue(result)));
        HttpConnector::main().loginUser([](auto&&...) {});
        ASSERT_TRUE(messageShows("the resume's message"));
        answerMessage(MessageDialog::ANSWER_YES);
        ASSERT_TRUE(app->waitUntil(
            [this] {
                scene = as<CraneGame2d>(Engine::getScene());
                return scene && scene->getPlayState() == 5 && panelAwake();
            },
            "the question after the credit"));
    }

    // Requests on the session, as the server answered them.
    int mainRequests() const {
        int count = 0;
        for (const auto& entry : app.server->log().entries()) count += entry.servlet == "main";
        return count;
    }

    void expectCoinsAsTheServer() const { EXPECT_EQ(UserDataWrapper::getTotalMoney(), app.serverCoins()); }
    // The tickets of a kind that the server holds for the account.
    int serverTickets(int ticketId) const {
        const auto held = app.server->state().tickets(accountId());
        const auto it = held.find(ticketId);
        return it == held.end() ? 0 : it->second;
    }
    std::string messageText() const {
        const auto box = message();
        const auto field = box ? as<ColorTextField>(DisplayUtil::find(*box, "txtInfo")) : nullptr;
        return field ? field->text() : "(none)";
    }

    ServerApp app;
    Ref<Starter> starter = make<Starter>();
    Ref<CraneGame2d> scene;
    std::optional<std::int32_t> leftFor;
};

}  // namespace zubrix
