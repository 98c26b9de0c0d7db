#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DialogApp.h"
#include "engine/CustomDialog.h"
#include "engine/IScene.h"
#include "platform/controls/PopUpManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Bitmap.h"
#include "ui/MessageDialog.h"

namespace zubrix {
namespace {

// Outside the panel, which spans y 379 to 757 of the screen.
constexpr Point OUTSIDE = {320, 100};

std::string labelOf(const Harness& app, std::string_view field) {
    const auto found = app.find(field);
    if (!found) return "(none)";
    return std::get<std::string>(*found->property("text"));
}

struct Case {
    int type;
    std::string yes;
    std::string no;  // empty: a one-button box
    bool tapAnywhere;
};

// The captions of the packaged Japanese setting file.
TEST(MessageDialog, EveryTypeShowsItsButtonsAndAnswersWithThem) {
    const std::vector<Case> cases = {
        {MessageDialog::TYPE_MESSAGE, "閉じる", "", true},
        {MessageDialog::TYPE_MESSAGE_CHECK, "確認", "", false},
        {MessageDialog::TYPE_MESSAGE_CONFIRM, "OK", "キャンセル", false},
        {MessageDialog::TYPE_MESSAGE_REDRAW, "閉じる", "", true},
        {MessageDialog::TYPE_MESSAGE_YESNO, "はい", "いいえ", false},
        {MessageDialog::TYPE_SYSTEMMAIL_URL, "確認する", "閉じる", false},
        {MessageDialog::TYPE_SYSTEMMAIL_MESSAGE, "確認", "", true},
        {MessageDialog::TYPE_SYSTEMMAIL_REVIEW, "閉じる", "", true},
        {MessageDialog::TYPE_SYSTEMMAIL_TWITTER, "閉じる", "", true},
        {9, "閉じる", "", true},
        {MessageDialog::TYPE_ERROR, "確認", "", true},
        {MessageDialog::TYPE_CONNECTION_ERROR, "再試行", "タイトルへ", false},
        {MessageDialog::TYPE_CONNECTION_ERROR_ATLOGIN, "メンテナンス情報", "閉じる", false},
        {MessageDialog::TYPE_SYSTEMMAIL_REVIEW_CONFIRM, "閉じる", "", true},
        {MessageDialog::TYPE_SYSTEMMAIL_OPINION, "閉じる", "", true},
        {MessageDialog::TYPE_TAKE_OVER_NO_2D_PLAY, "引き継ぐ", "キャンセル", false},
        {MessageDialog::TYPE_MAINTENANCE, "メンテナンス情報", "閉じる", false},
        {MessageDialog::TYPE_INQUIRY, "お問い合わせ", "閉じる", false},
    };
    DialogApp dialogs;
    auto& app = dialogs.app;
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        const bool twoButtons = !c.no.empty();
        std::vector<int> answers;
        // The first box blurs the scene and takes the blur away; the others leave the picture alone, as it
        // is slow to take.
        const bool blur = c.type == MessageDialog::TYPE_MESSAGE;
        const auto box = MessageDialog::show(
            c.type, "A message", [&](int answer) { answers.push_back(answer); }, std::nullopt, std::nullopt,
            std::nullopt, blur, blur);
        app.waitUntil([&] { return box->scaleX() == 1; }, "the box to open");
        // Only a box that lays no blur of its own stands on a shade.
        EXPECT_EQ(static_cast<bool>(app.find(MessageDialog::SHADE_NAME)), !blur);
        EXPECT_EQ(labelOf(app, "txtYes"), c.yes);
        EXPECT_EQ(labelOf(app, "txtInfo"), "A message");
        EXPECT_EQ(static_cast<bool>(app.find("btnNo")), twoButtons);
        if (twoButtons) {
            EXPECT_EQ(labelOf(app, "txtNo"), c.no);
            EXPECT_LT(app.find("btnNo")->x(), app.find("btnYes")->x());  // the desktop's order
        }
        // A tap outside answers as the button with the close sound, where the type lets it.
        dialogs.tapAt(OUTSIDE);
        if (c.tapAnywhere) {
            EXPECT_EQ(answers, std::vector<int>{twoButtons ? 1 : 0});
        } else {
            EXPECT_TRUE(answers.empty());
            app.tap(twoButtons ? "btnNo" : "btnYes");
            EXPECT_EQ(answers, std::vector<int>{twoButtons ? 1 : 0});
        }
        app.waitUntil([&] { return box->isDisposed(); }, "the box to close");
        EXPECT_FALSE(app.find("blurCapture"));
        EXPECT_FALSE(app.find(MessageDialog::SHADE_NAME));
    }
    // The first button answers 0.
    std::vector<int> answers;
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_YESNO, "Sure?",
                        [&](int answer) { answers.push_back(answer); });
    dialogs.settle();
    app.tap("btnYes");
    EXPECT_EQ(answers, std::vector<int>{0});
}

TEST(MessageDialog, AnswersOnceAndLeavesABlurItDidNotMake) {
    DialogApp dialogs;
    auto& app = dialogs.app;
    Engine::blurScene(true);
    std::vector<int> answers;
    // A no text makes a notice a two-button box whose tap outside answers no.
    const auto box = MessageDialog::show(
        MessageDialog::TYPE_MESSAGE, "Sure?", [&](int answer) { answers.push_back(answer); }, std::nullopt,
        "Go", "Stay", false, false);
    dialogs.settle();
    // Over a blur that is already there, a shade sets the box apart, right under it.
    const auto shade = app.find(MessageDialog::SHADE_NAME);
    ASSERT_TRUE(shade);
    EXPECT_DOUBLE_EQ(shade->alpha(), MessageDialog::SHADE_ALPHA);
    EXPECT_EQ(shade->parent()->childIndex(shade.get()) + 1, shade->parent()->childIndex(box.get()));
    EXPECT_EQ(labelOf(app, "txtYes"), "Go");
    EXPECT_EQ(labelOf(app, "txtNo"), "Stay");
    dialogs.tapAt(OUTSIDE);
    EXPECT_EQ(answers, std::vector<int>{1});
    // During the close, neither a button nor a tap outside answers again.
    app.tap("btnYes");
    dialogs.tapAt(OUTSIDE);
    app.waitUntil([&] { return box->isDisposed(); }, "the box to close");
    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_TRUE(app.find("blurCapture"));
    EXPECT_FALSE(app.find(MessageDialog::SHADE_NAME));
}

TEST(MessageDialog, ThePackagedLayoutMakesABoxThatAnswers) {
    DialogApp dialogs({}, {}, true);
    std::vector<int> answers;
    const auto box = MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM, "Packaged",
                                         [&](int answer) { answers.push_back(answer); });
    dialogs.app.waitUntil([&] { return static_cast<bool>(dialogs.app.find("btnNo")); },
                          "the layout to arrive");
    dialogs.settle();
    // The panel, 530 x 378, is centred on the screen, and the parts keep their places on it.
    const auto panel = dialogs.app.find("imgBG")->boundsIn(nullptr);
    EXPECT_EQ(panel.x, 55);
    EXPECT_EQ(panel.y, 379);
    EXPECT_EQ(dialogs.app.find("btnYes")->boundsIn(nullptr).y, 379 + 272);
    EXPECT_EQ(labelOf(dialogs.app, "txtNo"), "キャンセル");
    EXPECT_EQ(labelOf(dialogs.app, "txtInfo"), "Packaged");
    dialogs.app.tap("btnNo");
    EXPECT_EQ(answers, std::vector<int>{1});
    dialogs.app.waitUntil([&] { return box->isDisposed(); }, "the box to close");
}

TEST(MessageDialog, AnAndroidBoxPutsYesOnTheLeft) {
    Options options;
    options.platform = Engine::PLATFORM_ANDROID;
    DialogApp dialogs(options);
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_YESNO, "Sure?");
    dialogs.settle();
    const auto yes = dialogs.app.find("btnYes");
    const auto no = dialogs.app.find("btnNo");
    // The panel starts at x 55 on the 640 points wide screen; the gap is a third of what the buttons leave.
    EXPECT_EQ(yes->x(), 55 + 43);
    EXPECT_EQ(no->x(), yes->x() + 200 + 43);
}

// A dialog of plain quads that records its closes.
class NoticeDialog : public CustomDialog {
public:
    explicit NoticeDialog(std::function<void()> closed) : CustomDialog(std::move(closed)) {}

protected:
    void init() override {
        CustomDialog::init();
        sprite = make<Sprite>();
        sprite->setName("notice");
        const auto body = make<Quad>(400, 300, 0xFFFFFF);
        body->setName("imgBG");
        sprite->addChild(body);
        sprite->setPivotX(200);
        sprite->setPivotY(150);
        show();
    }
};

// The blurred picture's centre, where a panel on its way out would show, against its corner, where nothing
// stands: alike when only the screen below was captured.
bool captureShowsOnlyTheScreen(const Harness& app) {
    const auto capture = as<Image>(app.find("blurCapture"));
    if (!capture || !capture->texture()) return false;
    const auto picture = capture->texture()->toBitmap();
    return picture.pixel(picture.width() / 2, picture.height() / 2) ==
           picture.pixel(picture.width() / 10, picture.height() / 10);
}

// A box that opens above a dialog or box that then goes, or from its close callback (the notice after the
// card guide) or its answer (the success after a purchase), stands on a blur of its own, which the one going
// leaves in place and is not part of.
TEST(MessageDialog, ABoxThatOpensWhileAnotherGoesKeepsItsBlur) {
    DialogApp dialogs;
    auto& app = dialogs.app;
    // The welcome that the account dialog opens just before it closes.
    const auto account = make<NoticeDialog>([] {});
    dialogs.settle();
    const auto welcome = MessageDialog::show(MessageDialog::TYPE_MESSAGE, "Welcome");
    account->procClose();
    app.waitUntil([&] { return account->isDisposed(); }, "the account dialog to close");
    EXPECT_TRUE(app.find("blurCapture")) << "the welcome";
    EXPECT_TRUE(captureShowsOnlyTheScreen(app)) << "the account dialog has left the picture";
    dialogs.tapAt(OUTSIDE);
    app.waitUntil([&] { return welcome->isDisposed(); }, "the welcome to close");
    EXPECT_FALSE(app.find("blurCapture"));

    Ref<MessageDialog> notice;
    Ref<MessageDialog> success;
    const auto dialog = make<NoticeDialog>([&] {
        notice = MessageDialog::show(MessageDialog::TYPE_MESSAGE, "After the dialog", [&](int) {
            success = MessageDialog::show(MessageDialog::TYPE_MESSAGE, "While the notice goes");
        });
    });
    dialogs.settle();
    dialog->procClose();
    app.waitUntil([&] { return dialog->isDisposed(); }, "the dialog to close");
    dialogs.settle();
    ASSERT_TRUE(notice && !notice->isDisposed());
    EXPECT_TRUE(app.find("blurCapture")) << "the notice after the close";
    EXPECT_TRUE(captureShowsOnlyTheScreen(app));

    dialogs.tapAt(OUTSIDE);
    app.waitUntil([&] { return notice->isDisposed(); }, "the notice to close");
    dialogs.settle();
    ASSERT_TRUE(success && !success->isDisposed());
    EXPECT_TRUE(app.find("blurCapture")) << "the box opened by the answer";
    EXPECT_TRUE(captureShowsOnlyTheScreen(app)) << "the notice, on its way out, is not in the picture";

    dialogs.tapAt(OUTSIDE);
    app.waitUntil([&] { return success->isDisposed(); }, "the last box to close");
    EXPECT_FALSE(app.find("blurCapture"));
}

TEST(MessageDialog, TheBackKeyClosesTheDialogBelowAndLeavesTheBox) {
    DialogApp dialogs;
    auto& app = dialogs.app;
    int closes = 0;
    const auto dialog = make<NoticeDialog>([&] { ++closes; });
    dialogs.settle();
    std::vector<int> answers;
    const auto box = MessageDialog::show(
        MessageDialog::TYPE_MESSAGE, "Over the dialog", [&](int answer) { answers.push_back(answer); },
        std::nullopt, std::nullopt, std::nullopt, false, false);
    dialogs.settle();
    app.pressBack();
    app.waitUntil([&] { return dialog->isDisposed(); }, "the dialog to close");
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(box->isDisposed());
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(Engine::hasHardwareBackKeyFunction());
    app.pressBack();
    EXPECT_FALSE(box->isDisposed());
}

// The connector takes its retry question down unanswered when the answer comes after all.
TEST(MessageDialog, ABoxTakenDownUnansweredGivesBackTheBlurItWouldRemove) {
    DialogApp dialogs;
    auto& app = dialogs.app;
    std::vector<int> answers;
    const auto record = [&](int answer) { answers.push_back(answer); };
    make<NoticeDialog>([] {});
    dialogs.settle();

    // A box over the dialog's blur leaves it where it is.
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, "Over the blur", record, std::nullopt, std::nullopt,
                        std::nullopt, false, false)
        ->dispose();
    dialogs.settle();
    EXPECT_TRUE(app.find("blurCapture"));
    app.tap("notice");

    // A box with a blur of its own draws it over the dialog; it must not stay there when the box goes.
    MessageDialog::show(MessageDialog::TYPE_CONNECTION_ERROR, "Retry?", record)->dispose();
    dialogs.settle();
    EXPECT_FALSE(app.find("blurCapture"));
    app.tap("notice");
    EXPECT_TRUE(answers.empty());
}

struct ReadyScene : Sprite, IScene {
    void setupProgress(Progress onProgress) override { onProgress(1); }
};

TEST(MessageDialog, ASceneSwitchSweepsDialogsAwayWithoutAnswers) {
    DialogApp dialogs;
    auto& app = dialogs.app;
    Engine::switchScene(make<ReadyScene>());
    dialogs.settle();
    int closes = 0;
    std::vector<int> answers;
    const auto dialog = make<NoticeDialog>([&] { ++closes; });
    const auto box = MessageDialog::show(
        MessageDialog::TYPE_MESSAGE_YESNO, "Still open", [&](int answer) { answers.push_back(answer); },
        std::nullopt, std::nullopt, std::nullopt, false);
    dialogs.settle();
    Engine::switchScene(make<ReadyScene>());
    app.waitUntil([&] { return dialog->isDisposed() && box->isDisposed(); },
                  "the switch to sweep the dialogs");
    dialogs.settle();
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(Engine::hasHardwareBackKeyFunction());
}

}  // namespace
}  // namespace zubrix
