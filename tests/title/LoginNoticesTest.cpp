/*
 * Runs the chain of notices that follows a login with made-up messages, bonuses and presents, and
 * checks the order in which they show and who reports the bonuses. Message boxes are the real
 * ones, driven by taps through the dialog app, while the bonus panel and the present dialog are
 * replaced by hooks that write into the fixture's fields. The tests then compare those fields, and
 * what is left of the lists they passed in, with what the chain should have done.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameSetting.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/def/LoginBonusDef.h"
#include "data/compati/record/MessageInfo.h"
#include "data/compati/record/PresentInfo.h"
#include "data/compati/record/PresentInfo4LoginBonus.h"
#include "platform/display/DisplayObjectContainer.h"
#include "scene/title/LoginNotices.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/DialogApp.h"

namespace zubrix {
namespace {

Ref<MessageInfo> messageOf(std::int32_t id, std::string text) {
    auto message = std::make_shared<MessageInfo>();
    message->messageId = id;
    message->message = std::move(text);
    return message;
}

// The id picks one of the definitions that SetUp registers, and so whether the bonus counts as
// simple.
Ref<PresentInfo4LoginBonus> bonusOf(std::int32_t id, std::string text) {
    auto bonus = std::make_shared<PresentInfo4LoginBonus>();
    bonus->loginBonusId = id;
    bonus->message = std::move(text);
    return bonus;
}

Ref<PresentInfo> presentOf(std::string text) {
    auto present = std::make_shared<PresentInfo>();
    present->message = std::move(text);
    return present;
}

// The chain with recording stand-ins for the bonus panel and the present dialog, which answer at once.
class LoginNoticesTest : public testing::Test {
protected:
    // Registers bonus 7 as simple and bonus 8 as one for the panel, then puts the recording hooks
    // in place; both must be there before a test calls show.
    void SetUp() override {
        for (const auto& [id, simple] : {std::pair{7, true}, {8, false}}) {
            auto def = std::make_shared<LoginBonusDef>();
            def->id = id;
            def->simple = simple;
            GameSetting::def()->loginBonusMap[id] = def;
        }
        // Taken by reference, so that the assignments reach the hooks the chain calls. Within
        // SetUp the name hides the fixture's own dialogs member.
        auto& dialogs = LoginNotices::dialogs();
        dialogs.showLoginBonus = [this](const Ref<LoginNotices::Bonuses>& bonuses, bool send,
                                        Callback closed) {
            for (const auto& bonus : *bonuses) panel.push_back(bonus->message);
            panelSends = send;
            // Answering inside the call lets the chain go on at once, so no frames need to run for
            // this step.
            closed();
        };
        dialogs.showPresents = [this](const Ref<LoginNotices::Presents>& presents, Callback closed) {
            // The entries are std::any, and any_cast matches the exact held type: each entry
            // passes at most one of the two casts, and the other yields null.
            for (const auto& present : *presents) {
                // A simple bonus joins the presents as it is, so that its row can name the bonus.
                if (const auto* given = std::any_cast<Ref<PresentInfo>>(&present))
                    shownPresents.push_back((*given)->message);
                if (const auto* bonus = std::any_cast<Ref<PresentInfo4LoginBonus>>(&present))
                    shownPresents.push_back((*bonus)->message);
            }
            closed();
        };
    }

    // The text of the message box on top, or "" when none shows.
    std::string box() const {
        const auto found = as<DisplayObjectContainer>(dialogs.app.find("messageDialog"));
        const auto info = found ? as<ColorTextField>(DisplayUtil::find(*found, "txtInfo")) : nullptr;
        // A box that is found but has left the stage counts as closed.
        return info && found->stage() ? info->text() : "";
    }

    DialogApp dialogs{{}, "en", true};
    std::vector<std::string> panel;
    bool panelSends = false;
    std::vector<std::string> shownPresents;
    // A count, not a flag, so that a callback called twice is noticed.
    int ends = 0;
};

TEST_F(LoginNoticesTest, MessagesThenBonusesThenPresentsThenTheCallbackOnce) {
    auto messages = std::make_shared<LoginNotices::Messages>(LoginNotices::Messages{
        messageOf(0, "first"), messageOf(99, "no such message"), messageOf(2, "second")});
    auto presents = std::make_shared<LoginNotices::Presents>(LoginNotices::Presents{presentOf("given")});
    // Simple bonuses 7 around one for the panel, 8, show both the split and the order in which the
    // simple ones are moved.
    auto bonuses = std::make_shared<LoginNotices::Bonuses>(
        LoginNotices::Bonuses{bonusOf(7, "simple A"), bonusOf(8, "panel B"), bonusOf(7, "simple C")});
    LoginNotices::show(messages, presents, bonuses, false, [this] { ++ends; });

    auto& app = dialogs.app;
    dialogs.settle();
    EXPECT_EQ(box(), "first");
    // Of three messages, 99 and "second" remain while "first" is on screen.
    EXPECT_EQ(messages->size(), 2u) << "a message leaves the list as it shows";
    app.tap("btnYes");
    dialogs.settle();
    // A message of the web-page kind asks with its own buttons; an unknown one is passed over.
    EXPECT_EQ(box(), "second");
    const auto later = as<ColorTextField>(app.find("txtNo"));
    ASSERT_TRUE(later);
    EXPECT_EQ(later->text(), GameSetting::getUIText("notice.btn.later"));
    EXPECT_EQ(ends, 0);
    app.tap("btnNo");
    dialogs.settle();

    EXPECT_EQ(panel, std::vector<std::string>{"panel B"});
    EXPECT_FALSE(panelSends) << "the present dialog that follows reports them";
    // The simple bonuses follow the given present, last one first: A, C in the list become C, A.
    EXPECT_EQ(shownPresents, (std::vector<std::string>{"given", "simple C", "simple A"}));
    EXPECT_TRUE(messages->empty());
    // The simple ones were taken out of the caller's own list, which leaves "panel B".
    EXPECT_EQ(bonuses->size(), 1u);
    EXPECT_EQ(ends, 1);
}

TEST_F(LoginNoticesTest, OnlySimpleBonusesSkipThePanelAndNoListsEndAtOnce) {
    auto bonuses = std::make_shared<LoginNotices::Bonuses>(
        LoginNotices::Bonuses{bonusOf(7, "simple A"), bonusOf(7, "simple C")});
    // With no message to show, the whole chain ends within this call, so the results are read
    // without settling. The null present list still leads to a present dialog, as the simple
    // bonuses need one.
    LoginNotices::show(nullptr, nullptr, bonuses, false, [this] { ++ends; });
    EXPECT_TRUE(panel.empty());
    EXPECT_EQ(shownPresents, (std::vector<std::string>{"simple C", "simple A"}));
    EXPECT_EQ(ends, 1);

    // Without presents the panel reports the bonuses itself.
    LoginNotices::show(nullptr, std::make_shared<LoginNotices::Presents>(),
                       std::make_shared<LoginNotices::Bonuses>(LoginNotices::Bonuses{bonusOf(8, "panel B")}),
                       false, [this] { ++ends; });
    EXPECT_TRUE(panelSends);
    EXPECT_EQ(ends, 2);

    // Empty lists and a null one alike lead straight to the callback, the third in this test.
    LoginNotices::show(std::make_shared<LoginNotices::Messages>(), nullptr,
                       std::make_shared<LoginNotices::Bonuses>(), false, [this] { ++ends; });
    EXPECT_EQ(ends, 3);
}

}  // namespace
}  // namespace zubrix
