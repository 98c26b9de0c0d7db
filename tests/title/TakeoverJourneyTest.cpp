#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TitleFixture.h"
#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/UserDataWrapper.h"
#include "data/compati/CompatibleDataIO.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "devserver/Fault.h"
#include "devserver/SampleAccount.h"
#include "devserver/Script.h"
#include "platform/controls/TextInput.h"
#include "platform/core/Trace.h"
#include "platform/display/Event.h"
#include "platform/runtime/FailingDisk.h"
#include "scene/title/UserTakeoverDialog.h"
#include "scene/tutorial/TutorialScene.h"

namespace zubrix {
namespace {

using Constants = VtvServletConstants;

constexpr const char* MAIL = "kuro@example.com";
constexpr const char* PASSWORD = "tuna-and-rice-42";

// The account dialog's takeover, on data folders of the test's choice, against a server that offers the
// sample account.
class TakeoverJourney : public TitleFixture {
protected:
    void SetUp() override {
        TitleFixture::SetUp();
        devserver::SampleAccount::offer(server->state(), {MAIL, PASSWORD}, server->script().nowMs());
        sampleId = server->state().accountOfMail(MAIL)->id;
    }

    // The app on its own data folder, with every trace line kept.
    void startOn(const std::string& folder) {
        app.reset();
        Options options;
        options.host = server->address().text();
        options.caFile = server->caFile().string();
        options.dataDir = (root / folder).string();
        options.lang = "en";
        app = std::make_unique<Harness>(options, true);
        keepServerInStep(*app, server->script());
        setTraceSink([this](std::string_view line) { traced += std::string(line) + "\n"; });
        SceneRoutes::get().prizeList = [this](std::int32_t) {
            ++prizeLists;
            return Ref<DisplayObject>(make<PrizeListStandIn>());
        };
    }

    std::string text(const char* key) const { return GameSetting::getUIText(key); }

    // Opens the takeover from the account dialog and fills in its fields.
    void openTakeover(const std::string& mail, const std::string& password) {
        ASSERT_TRUE(app->waitUntil([&] { return dialogShown(); }, "the account dialog"));
        tap("btnTakeover");
        ASSERT_TRUE(app->waitUntil([&] { return app->find("inputPass") != nullptr; }, "the takeover dialog"));
        as<TextInput>(app->find("inputMail"))->setText(mail);
        type("inputPass", password);
    }

    // A button of the message box on top, which shares its name with the dialog's own.
    void tapMessage(const char* button = "btnYes") {
        const auto box = as<DisplayObjectContainer>(app->find("messageDialog"));
        ASSERT_TRUE(box);
        const auto target = DisplayUtil::find(*box, button);
        ASSERT_TRUE(target);
        target->setName("messageButtonToTap");
        tap("messageButtonToTap");
    }

    // Answers the box that shows `says` with its first or second button; what it leads to may show at once.
    void answer(const std::string& says, const char* button = "btnYes") {
        ASSERT_TRUE(app->waitUntil([&] { return message() == says; }, says));
        tapMessage(button);
        ASSERT_TRUE(app->waitUntil([&] { return message() != says; }, "the message to close"));
    }

    // The whole takeover of the sample account, which has never played: the device starts over as on a
    // first run, so the login that follows leads to the first-run slides and not to the prize list.
    void takeOverSample() {
        openTakeover(MAIL, PASSWORD);
        tap("btnYes");
        answer(text("takeover.confirm.2d.noplay.user"));
        answer(text("takeover.success.desc"));
        ASSERT_TRUE(
            app->waitUntil([&] { return as<TutorialScene>(Engine::getScene()) != nullptr; }, "the slides"));
        EXPECT_EQ(prizeLists, 0);
    }

    int takeoverRequests() const {
        int count = 0;
        for (const auto& entry : server->log().entries()) count += entry.servlet == "takeover";
        return count;
    }

    // Every byte that the app keeps in its data folder.
    std::string stored(const std::string& folder) const {
        std::string bytes;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream file(entry.path(), std::ios::binary);
            bytes.append(std::istreambuf_iterator<char>(file), {});
        }
        return bytes;
    }

    std::int64_t sampleId = 0;
    std::string traced;
};

TEST_F(TakeoverJourney, TheAccountMovesToASecondDataFolderAndTheFirstLosesIt) {
    startOn("one");
    takeOverSample();
    const auto first = *DataStorage::getUiid();
    EXPECT_EQ(server->state().accountOfDevice(first)->id, sampleId);
    EXPECT_EQ(UserDataWrapper::getNickName(), devserver::SampleAccount::NICKNAME);
    // A first run under the new identifier: the tutorial is ahead again.
    EXPECT_TRUE(DataStorage::getLocalData().flag(LocalData::TUTORIAL_MODE));

    startOn("two");
    takeOverSample();
    EXPECT_NE(*DataStorage::getUiid(), first);
    EXPECT_EQ(server->state().accountOfDevice(*DataStorage::getUiid())->id, sampleId);
    EXPECT_FALSE(server->state().accountOfDevice(first));

    // The first folder's device has no account now: its title asks for a new one.
    startOn("one");
    EXPECT_TRUE(app->waitUntil([&] { return dialogShown(); }, "the account dialog on the first folder"));
    EXPECT_EQ(*DataStorage::getUiid(), first);

    // The password went only to the server, which keeps only its hash.
    for (const auto* folder : {"one", "two"}) EXPECT_EQ(stored(folder).find(PASSWORD), std::string::npos);
    EXPECT_EQ(traced.find(PASSWORD), std::string::npos);
    for (const auto& entry : server->log().entries()) {
        for (const auto& [name, value] : entry.fields) EXPECT_NE(value, PASSWORD) << name;
    }
}

TEST_F(TakeoverJourney, ADataFolderThatTurnsReadOnlyKeepsTheOldAccountUntilTheNewOneIsStored) {
    startOn("one");
    FailingDisk disk((root / "one").string());
    openTakeover(MAIL, PASSWORD);
    const auto before = DataStorage::getUiid();
    disk.set(FailingDisk::Fault::READ_ONLY);
    tap("btnYes");
    answer(text("takeover.confirm.2d.noplay.user"));
    answer(text("takeover.err.storage"));
    EXPECT_EQ(DataStorage::getUiid(), before);
    EXPECT_TRUE(app->find("inputPass")) << "the dialog stays for another try";
    EXPECT_EQ(prizeLists, 0);

    // With room again the same dialog moves the account, which the next start still has.
    disk.set(FailingDisk::Fault::NONE);
    tap("btnYes");
    answer(text("takeover.confirm.2d.noplay.user"));
    answer(text("takeover.success.desc"));
    const auto moved = *DataStorage::getUiid();
    EXPECT_NE(DataStorage::getUiid(), before);
    EXPECT_EQ(server->state().accountOfDevice(moved)->id, sampleId);
    startOn("one");
    ASSERT_TRUE(app->waitUntil([] { return DataStorage::getUiid().has_value(); }, "the boot's identifier"));
    EXPECT_EQ(DataStorage::getUiid(), moved);
}

TEST_F(TakeoverJourney, RefusalsSayWhyAndOfferTheContactPageWhereItHelps) {
    // The answers come from a stand-in of the servlet, code by code.
    std::vector<WireValue> answers;
    server->setServlet("takeover", [&answers](const devserver::ServletRequest&) {
        Bytes body{static_cast<std::uint8_t>(Constants::RESPONSE_PLAIN)};
        CompatibleDataIO::write(body, answers.front(), -1, WireSide::Server);
        answers.erase(answers.begin());
        return body;
    });
    startOn("one");
    openTakeover(MAIL, "wrong");
    const auto before = DataStorage::getUiid();
    struct Case {
        WireValue answer;
        const char* says;
        bool inquiry;
    };
    const std::vector<Case> cases = {
        {WireValue::List{1}, "takeover.err.notfound.user", true},
        {WireValue::List{2}, "takeover.err.notfound.user", true},
        {WireValue::List{3}, "takeover.err.notfound.user", true},
        {WireValue::List{5}, "takeover.err.same.user", false},
        {WireValue::List{6}, "takeover.err.free.getter", true},
        {WireValue::List{7}, "takeover.err.has.noshipping", false},
        {WireValue::List{9}, "takeover.err.common", true},
        {WireValue::List{-1}, "takeover.err.common", false},
        // A success without a well-formed identifier moves nothing.
        {WireValue::List{0}, "message.error.response_mismatch", false},
        {WireValue::List{0, std::string(36, '0')}, "message.error.response_mismatch", false},
        {WireValue::List{0, std::string("short")}, "message.error.response_mismatch", false},
    };
    for (const auto& test : cases) {
        answers.push_back(test.answer);
        tap("btnYes");
        ASSERT_TRUE(app->waitUntil([&] { return message() == text(test.says); }, test.says));
        const auto box = as<DisplayObjectContainer>(app->find("messageDialog"));
        const auto no = box ? DisplayUtil::find(*box, "btnNo") : nullptr;
        EXPECT_EQ(no && no->isVisible(), test.inquiry) << test.says;
        // Closed, not taken to the contact page.
        tapMessage(test.inquiry ? "btnNo" : "btnYes");
        ASSERT_TRUE(app->waitUntil([&] { return message().empty(); }, "the message to close"));
    }
    EXPECT_EQ(DataStorage::getUiid(), before);
    EXPECT_TRUE(app->find("inputPass")) << "the dialog stays for another try";
}

TEST_F(TakeoverJourney, ABusyDialogSendsOnceAndAFailedRequestFreesIt) {
    startOn("one");
    openTakeover(MAIL, "");
    // An empty field sends nothing.
    tap("btnYes");
    answer(text("takeover.err.input.less"));
    EXPECT_EQ(takeoverRequests(), 0);

    type("inputPass", PASSWORD);
    devserver::Fault slow;
    slow.servlet = "takeover";
    slow.delayMs = 400;
    slow.errorCode = -1;
    server->script().add(slow);
    tap("btnYes");
    // A second trigger while the request is out, as a key that the loading cover does not stop.
    app->find("btnYes")->dispatchEventWith(Event::TRIGGERED, true);
    // The connector says what went wrong, and the dialog takes the next try.
    ASSERT_TRUE(app->waitUntil([&] { return !message().empty(); }, "the error message"));
    EXPECT_EQ(takeoverRequests(), 1);
    tapMessage();
    ASSERT_TRUE(app->waitUntil([&] { return message().empty(); }, "the error to close"));
    tap("btnYes");
    answer(text("takeover.confirm.2d.noplay.user"), "btnNo");
    EXPECT_EQ(takeoverRequests(), 2);
    // A cancelled confirmation closes the dialog and leaves the device as it was.
    EXPECT_TRUE(app->waitUntil([&] { return !app->find("inputPass"); }, "the dialog to close"));
    EXPECT_FALSE(server->state().accountOfDevice(*DataStorage::getUiid()));
}

}  // namespace
}  // namespace zubrix
