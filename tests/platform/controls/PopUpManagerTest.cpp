/*
 * Puts pop-ups over a small scene and checks their overlays, order and removal through the child
 * list of one root sprite. SetUp gives the static PopUpManager a new root before each test, with
 * the scene as its first child, so the count of root's children starts at 1. A modal pop-up adds
 * two children, its overlay and itself, while a plain one adds only itself. The tests read these
 * counts to see whether an overlay was left behind.
 */
#include "StageFixture.h"
#include "platform/controls/Control.h"
#include "platform/controls/PopUpManager.h"
#include "platform/display/TouchEvent.h"

namespace zubrix {
namespace {

class PopUpManagerTest : public testing::StageFixture {
protected:
    void SetUp() override {
        stage->addChild(root);
        root->addChild(scene);
        scene->setSize(320, 480);
        PopUpManager::setRoot(root);
    }

    static Ref<Control> box(double width, double height) {
        auto control = make<Control>();
        control->setSize(width, height);
        return control;
    }

    Ref<Sprite> root = make<Sprite>();
    Ref<Control> scene = box(320, 480);
};

TEST_F(PopUpManagerTest, ModalPopUpsStandOnOverlaysThatTakeTheTouchesBeneath) {
    const auto dialog = box(100, 60);
    PopUpManager::addPopUp(dialog);
    // The three are the scene, the overlay and the dialog, in that order, so the dialog is drawn
    // last.
    ASSERT_EQ(root->numChildren(), 3);
    EXPECT_EQ(root->childAt(2), dialog);
    // A pop-up is centred unless told otherwise: (320 - 100) / 2 = 110 and (480 - 60) / 2 = 210.
    EXPECT_EQ(dialog->x(), 110);
    EXPECT_EQ(dialog->y(), 210);

    int sceneTouches = 0;
    scene->addEventListener(Event::TOUCH, scene.get(), [&](Event&) { ++sceneTouches; });
    tap({5, 5});
    EXPECT_EQ(sceneTouches, 0);
    EXPECT_EQ(stage->hitTest({150, 230}), dialog);

    PopUpManager::removePopUp(dialog.get());
    EXPECT_EQ(root->numChildren(), 1);
    tap({5, 5});
    // One tap counts twice because the finger going down and coming up are separate touch events.
    EXPECT_EQ(sceneTouches, 2);
}

TEST_F(PopUpManagerTest, TopLevelMeansNoModalPopUpCameLater) {
    const auto first = box(10, 10);
    const auto plain = box(10, 10);
    const auto second = box(10, 10);
    PopUpManager::addPopUp(first);
    // The first flag turns the overlay off and the second the centring, which is why x stays 0
    // below.
    PopUpManager::addPopUp(plain, false, false);
    EXPECT_TRUE(PopUpManager::isTopLevelPopUp(first.get()));
    EXPECT_EQ(plain->x(), 0);
    PopUpManager::addPopUp(second);
    EXPECT_FALSE(PopUpManager::isTopLevelPopUp(first.get()));
    EXPECT_FALSE(PopUpManager::isTopLevelPopUp(plain.get()));
    EXPECT_TRUE(PopUpManager::isTopLevelPopUp(second.get()));
    EXPECT_FALSE(PopUpManager::isPopUp(scene.get()));
    EXPECT_FALSE(PopUpManager::isTopLevelPopUp(scene.get()));
    EXPECT_EQ(PopUpManager::topPopUp(), second);
}

TEST_F(PopUpManagerTest, APopUpTakenOutByOtherMeansLeavesNoOverlay) {
    // The plus signs turn the lambdas into function pointers, since an initialiser list needs one
    // common type.
    for (const auto takeOut : {+[](DisplayObject& popUp) { popUp.removeFromParent(); },
                               +[](DisplayObject& popUp) { popUp.dispose(); },
                               +[](DisplayObject& popUp) { make<Sprite>()->addChild(refOf(&popUp)); }}) {
        const auto dialog = box(50, 50);
        PopUpManager::addPopUp(dialog);
        takeOut(*dialog);
        EXPECT_FALSE(PopUpManager::isPopUp(dialog.get()));
        EXPECT_EQ(PopUpManager::popUpCount(), 0);
        EXPECT_EQ(root->numChildren(), 1);
    }
    // Removing what is no longer a pop-up changes nothing.
    const auto gone = box(50, 50);
    PopUpManager::addPopUp(gone);
    gone->removeFromParent();
    // The box is under the root again, but as an ordinary child, so the call below must neither
    // remove nor dispose it.
    root->addChild(gone);
    PopUpManager::removePopUp(gone.get(), true);
    EXPECT_FALSE(gone->isDisposed());
}

TEST_F(PopUpManagerTest, RemovingAChildOfAPopUpKeepsThePopUp) {
    const auto dialog = box(50, 50);
    const auto part = box(5, 5);
    dialog->addChild(part);
    PopUpManager::addPopUp(dialog);
    part->removeFromParent();
    EXPECT_TRUE(PopUpManager::isPopUp(dialog.get()));
    EXPECT_EQ(root->numChildren(), 3);
}

TEST_F(PopUpManagerTest, ANewRootTakesThePopUpsInOrder) {
    const auto first = box(20, 20);
    const auto second = box(20, 20);
    PopUpManager::addPopUp(first);
    PopUpManager::addPopUp(second, false);
    const auto other = make<Sprite>();
    stage->addChild(other);
    PopUpManager::setRoot(other);
    // Child 0 is the overlay of the first pop-up; the second has none, and the scene stays with
    // the old root.
    ASSERT_EQ(other->numChildren(), 3);
    EXPECT_EQ(other->childAt(1), first);
    EXPECT_EQ(other->childAt(2), second);
    EXPECT_EQ(root->numChildren(), 1);
    EXPECT_EQ(PopUpManager::popUpCount(), 2);
}

TEST_F(PopUpManagerTest, AddingWithoutARootIsRefused) {
    PopUpManager::setRoot(nullptr);
    EXPECT_THROW(PopUpManager::addPopUp(box(1, 1)), std::logic_error);
}

}  // namespace
}  // namespace zubrix
