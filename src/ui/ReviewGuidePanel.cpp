/*
 * Leads the player through a short yes/no dialogue that ends at the store page, the inquiry page
 * or a closing line. init() requests the layout, build() wires it into the scene, and show()
 * reveals it after a delay. onYes() and onNo() read phase_ and either move on through
 * changePhase() or end in close(). The sprite's removal from the stage is what finally disposes
 * the panel.
 */
#include "ui/ReviewGuidePanel.h"

#include <utility>

#include "data/GameSetting.h"
#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "engine/TweenAnimator.h"
#include "net/HttpConnector.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/layout/LayoutResult.h"
#include "platform/runtime/Browser.h"
#include "toolkit/display/SpineModel.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {
namespace {

// The first three fields are text keys, not texts. A null yes is what makes changePhase() swap the
// two answers for the close button.
struct Phase {
    const char* text;
    const char* yes;
    const char* no;
    const char* animation;
};

// By phase: the line, the two answers (none: the close button alone) and Mochi's animation.
Phase phaseOf(int phase) {
    switch (phase) {
        case ReviewGuidePanel::PHASE_INIT_NO:
            return {"review.guide.faq.confirm", "menu.btn.inquiry", "common.close", "review04_loop"};
        case ReviewGuidePanel::PHASE_CONFIRM_REVIEW:
            return {"review.guide.review.confirm", "review.btn.yes", "review.btn.no", "review02_loop"};
        case ReviewGuidePanel::PHASE_NO_REVIEW:
            return {"review.guide.review.no", nullptr, nullptr, "review03_loop"};
        default: return {"review.guide.init", "common.yes", "common.no", "review01_loop"};
    }
}

// A null key leaves the field as it is, which lets changePhase() call this for buttons that the
// phase hides.
void setText(const Ref<DisplayObject>& parent, const char* name, const char* key) {
    const auto container = as<DisplayObjectContainer>(parent);
    const auto field = container ? DisplayUtil::find(*container, name) : nullptr;
    if (field && key) field->setProperty("text", GameSetting::getUIText(key));
}

}  // namespace

ReviewGuidePanel::ReviewGuidePanel(const Ref<DisplayObjectContainer>& scene, Callback callback)
    : scene(scene), closeCB(std::move(callback)) {}

void ReviewGuidePanel::init() {
    Object::init();
    // The layout's answer holds the panel until it comes; from then on the scene does.
    Engine::setupLayout(LAYOUT, [self = refOf(this)](const LayoutResult& result) {
        if (!self->isDisposed()) self->build(result);
    });
}

void ReviewGuidePanel::build(const LayoutResult& result) {
    sprite = as<Sprite>(result.object);
    const auto onto = scene.lock();
    // The scene is held weakly and may have gone while the layout was loading. The callback then
    // still runs, taken out before dispose() so that it outlasts the panel's own state.
    if (!sprite || !onto || onto->isDisposed()) {
        trace("[ReviewGuidePanel] the review request could not be shown");
        auto done = std::exchange(closeCB, nullptr);
        dispose();
        return call(done);
    }
    txt = DisplayUtil::find(*sprite, "txt");
    btnYes = DisplayUtil::find(*sprite, "btnYes");
    btnNo = DisplayUtil::find(*sprite, "btnNo");
    btnClose = DisplayUtil::find(*sprite, "btnClose");
    spineChara = as<SpineModel>(DisplayUtil::find(*sprite, "spineChara"));
    if (btnYes) btnYes->addEventListener(Event::TRIGGERED, this, [this](Event&) { onYes(); });
    if (btnNo) btnNo->addEventListener(Event::TRIGGERED, this, [this](Event&) { onNo(); });
    if (btnClose)
        btnClose->addEventListener(Event::TRIGGERED, this, [this](Event&) {
            if (acceptsTaps() && phase_ == PHASE_NO_REVIEW) close();
        });
    // On Android the answers change sides.
    if (Engine::isAndroidPlatform() && btnYes && btnNo) {
        // With yes at 100 and no at 300, yes ends at 300 and no at 100; the first position is
        // saved because setX() overwrites it.
        const double x = btnYes->x();
        btnYes->setX(btnNo->x());
        btnNo->setX(x);
    }
    if (spineChara) spineChara->hide();
    // phase_ must still differ from PHASE_INIT here, as changePhase() returns at once for the
    // current phase and would leave the texts and buttons unset.
    changePhase(PHASE_INIT);
    // The sprite's listener owns the panel while the panel refers to the sprite. Emptying the
    // shared box on removal breaks that circle, and every copy of the listener sees it empty, so
    // dispose() is called from here once.
    auto keeper = std::make_shared<Ref<ReviewGuidePanel>>(refOf(this));
    sprite->addEventListener(Event::REMOVED_FROM_STAGE, sprite.get(), [keeper](Event&) {
        if (const auto panel = std::exchange(*keeper, nullptr)) panel->dispose();
    });
    // Transparent before it joins the scene, so that nothing flashes up during the delay before
    // show().
    sprite->setAlpha(0);
    onto->addChild(sprite);
    if (const auto dim = as<Quad>(DisplayUtil::find(*sprite, "quadDim"))) Engine::shadeBars(dim);
    Engine::juggler().delayCall(*this, SHOW_DELAY_SECONDS, [this] { show(); });
}

void ReviewGuidePanel::show() {
    // The delayed call can come after close() has begun; the opening animation must not start over
    // the closing one.
    if (!sprite || closing) return;
    TweenAnimator::playOwn(sprite, "show", whileAlive([this] {
                               sprite->setAlpha(1);
                               shown = true;
                               if (!spineChara) return;
                               spineChara->show();
                               // Uses the phase of this moment. changePhase() leaves the model
                               // alone until shown is true, so a change made earlier is caught up
                               // here.
                               spineChara->changeAnimation(phaseOf(phase_).animation);
                           }));
}

void ReviewGuidePanel::changePhase(int phase) {
    if (phase == phase_) return;
    phase_ = phase;
    const auto shownPhase = phaseOf(phase);
    if (txt) txt->setProperty("text", GameSetting::getUIText(shownPhase.text));
    const bool answers = shownPhase.yes != nullptr;
    setText(btnYes, "txtYes", shownPhase.yes);
    setText(btnNo, "txtNo", shownPhase.no);
    // The close label is written when that button stands alone; otherwise the null key skips it.
    setText(btnClose, "txtClose", answers ? nullptr : "common.close");
    if (btnYes) btnYes->setVisible(answers);
    if (btnNo) btnNo->setVisible(answers);
    if (btnClose) btnClose->setVisible(!answers);
    if (spineChara && shown) spineChara->changeAnimation(shownPhase.animation);
}

// Yes leads from the first question to the review question, and from there to the store. After a
// first no, it opens the inquiry page and closes the panel.
void ReviewGuidePanel::onYes() {
    if (!acceptsTaps()) return;
    switch (phase_) {
        case PHASE_INIT: return changePhase(PHASE_CONFIRM_REVIEW);
        case PHASE_INIT_NO: HttpConnector::main().showInquiryPage(); return close();
        case PHASE_CONFIRM_REVIEW: {
            // One trip to the store at a time; the return to the app closes the panel.
            if (waitingForBrowser) return;
            const auto platform = Engine::platform();
            // This platform has no page to open here, so yes just ends the dialogue.
            if (platform == Engine::PLATFORM_ANDROID_QM) return close();
            const auto link = GameSetting::getOtherText(
                platform == Engine::PLATFORM_ANDROID ? "url.googleplay" : "url.appstore");
            // Set before the listener is registered and the browser opened, because
            // returnBrowser() ignores a return while the flag is false.
            waitingForBrowser = true;
            Engine::setReturnBrowserListener(std::static_pointer_cast<ReturnBrowserListener>(refOf(this)));
            if (!Browser::open(HttpConnector::main().pageUrl(link))) trace("[ReviewGuidePanel] no browser");
            return;
        }
        default: return;
    }
}

// Two noes in a row close the panel. Yes and then no leads to PHASE_NO_REVIEW, where both answers
// are hidden and the close button ends it.
void ReviewGuidePanel::onNo() {
    if (!acceptsTaps()) return;
    switch (phase_) {
        case PHASE_INIT: return changePhase(PHASE_INIT_NO);
        case PHASE_INIT_NO: return close();
        case PHASE_CONFIRM_REVIEW: return changePhase(PHASE_NO_REVIEW);
        default: return;
    }
}

void ReviewGuidePanel::returnBrowser() {
    // A return to the app that does not follow the trip to the store leaves the panel open.
    if (waitingForBrowser) close();
}

void ReviewGuidePanel::close() {
    // The closing flag stays set, so a second tap or a browser return during the animation cannot
    // start another close or run the callback twice.
    if (closing || !sprite) return;
    closing = true;
    TweenAnimator::playOwn(sprite, "close", whileAlive([this] {
                               // The callback and the sprite go into locals first: removing the
                               // sprite fires the listener set in build(), which disposes this
                               // panel, so the lines after it must not read members.
                               auto done = std::exchange(closeCB, nullptr);
                               const auto root = sprite;
                               // Takes this panel with it.
                               root->removeFromParent();
                               root->dispose();
                               call(done);
                           }));
}

}  // namespace zubrix
