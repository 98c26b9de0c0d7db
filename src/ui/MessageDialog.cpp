#include "ui/MessageDialog.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "data/GameSetting.h"
#include "engine/Engine.h"
#include "engine/SoundManager.h"
#include "engine/TweenAnimator.h"
#include "platform/controls/PushButton.h"
#include "platform/core/Callback.h"
#include "platform/display/Event.h"
#include "platform/display/Quad.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {

namespace {

constexpr const char* SHOW_TWEEN = "DIALOG_SHOW";
constexpr const char* CLOSE_TWEEN = "DIALOG_CLOSE";
constexpr double SHADE_IN_SECONDS = 0.2;
constexpr double SHADE_OUT_SECONDS = 0.3;

// A raw fade of the shade's alpha to `alpha`.
nlohmann::json fadeTo(double alpha, double seconds) {
    return {{"time", seconds}, {"properties", {{"alpha", alpha}, {"transition", "linear"}}}};
}

// Takes a part of the built layout out of it, so that the box can hold it; null when the layout lacks it.
Ref<DisplayObject> takePart(const DisplayObjectContainer& root, std::string_view name) {
    auto part = DisplayUtil::find(root, name);
    if (part) part->removeFromParent();
    return part;
}

void setText(const DisplayObject* owner, std::string_view name, const std::string& text) {
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(owner);
    const auto field = container ? DisplayUtil::find(*container, name) : nullptr;
    if (field) field->setProperty("text", text);
}

}  // namespace

MessageDialog::Buttons MessageDialog::buttonsOf(int type) {
    switch (type) {
        case TYPE_MESSAGE_CHECK: return {"common.confirm", std::nullopt, false};
        case TYPE_MESSAGE_CONFIRM: return {"common.ok", "common.cancel", false};
        case TYPE_MESSAGE_YESNO: return {"common.yes", "common.no", false};
        case TYPE_SYSTEMMAIL_URL: return {"common.confirm2", "common.close", false};
        case TYPE_SYSTEMMAIL_MESSAGE:
        case TYPE_ERROR: return {"common.confirm", std::nullopt, true};
        case TYPE_CONNECTION_ERROR: return {"common.retry", "common.totitle", false};
        case TYPE_CONNECTION_ERROR_ATLOGIN:
        case TYPE_MAINTENANCE: return {"common.maintenanceinfo", "common.close", false};
        case TYPE_TAKE_OVER_NO_2D_PLAY: return {"takeover.btn.z2d.noplay.user", "common.cancel", false};
        case TYPE_INQUIRY: return {"menu.btn.inquiry", "common.close", false};
        default: return {"common.close", std::nullopt, true};
    }
}

Ref<MessageDialog> MessageDialog::show(int type, const std::string& message, Answer callback,
                                       const std::optional<std::string>&,
                                       const std::optional<std::string>& yesText,
                                       const std::optional<std::string>& noText, bool blur, bool removeBlur) {
    const auto buttons = buttonsOf(type);
    auto yes = yesText ? *yesText : GameSetting::getUIText(buttons.yes);
    std::optional<std::string> no;
    if (noText)
        no = *noText;
    else if (buttons.no)
        no = GameSetting::getUIText(*buttons.no);
    auto box = make<MessageDialog>(type, message, std::move(callback), std::move(yes), std::move(no),
                                   buttons.tapAnywhere, removeBlur);
    SoundManager::playEffect(OPEN_SOUND);
    // Before the box joins the screen, so that the capture does not hold it.
    if (blur) Engine::blurScene(true);
    box->blurBelow = Engine::blursShown();
    const auto shade = blur ? nullptr : makeShade();
    box->shade = shade;
    Engine::addPopUp(box, true, shade);
    if (shade) TweenAnimator::startPrimevally(shade, shade, fadeTo(SHADE_ALPHA, SHADE_IN_SECONDS));
    Engine::setupLayout(
        LAYOUT, box->whileAlive([box = box.get()](const LayoutResult& result) { box->build(result); }));
    return box;
}

Ref<DisplayObject> MessageDialog::makeShade() {
    // The engine's origin is the stage's corner, so this covers the side bars of a wide screen too.
    auto shade = make<Quad>(Engine::stageWidth(), Engine::stageHeight(), SHADE_COLOR);
    shade->setName(SHADE_NAME);
    shade->setAlpha(0);
    return shade;
}

MessageDialog::MessageDialog(int type, std::string message, Answer callback, std::string yesText,
                             std::optional<std::string> noText, bool tapAnywhere, bool removeBlur)
    : type_(type),
      message(std::move(message)),
      callback(std::move(callback)),
      yesText(std::move(yesText)),
      noText(std::move(noText)),
      tapAnywhere(tapAnywhere),
      removeBlur(removeBlur) {}

void MessageDialog::init() {
    Sprite::init();
    setName("messageDialog");
    width_ = Engine::stageWidth();
    height_ = Engine::stageHeight();
    const double width = width_;
    const double height = height_;
    const auto blocker = make<PushButton>();
    blocker->setName("messageBlocker");
    blocker->setDefaultSkin(make<Quad>(width, height));
    blocker->setSize(width, height);
    blocker->setAlpha(0);
    addChild(blocker);
    if (tapAnywhere)
        blocker->addEventListener(Event::TRIGGERED, this, [this](Event&) {
            answer(noText ? ANSWER_NO : ANSWER_YES, noText ? NO_SOUND : YES_SOUND);
        });
}

void MessageDialog::build(const LayoutResult& result) {
    const auto root = as<DisplayObjectContainer>(result.object);
    if (!root) return;
    if (answered) return root->dispose();
    sprite = root;
    const double width = width_;
    const double height = height_;
    const auto panel = takePart(*root, "imgBG");
    double dx = 0;
    double dy = 0;
    double panelWidth = 0;
    if (panel) {
        // Measured in the box: an object's size is its size in its parent's space.
        addChild(panel);
        panelWidth = panel->width();
        dx = (width - panelWidth) / 2;
        dy = (height - panel->height()) / 2;
        panel->setPosition(dx, dy);
        panel->setTouchable(true);
    }
    for (const auto* name : {"imgBG2", "txtInfo"}) {
        if (const auto part = takePart(*root, name)) {
            part->setPosition(part->x() + dx, part->y() + dy);
            addChild(part);
        }
    }
    setText(this, "txtInfo", message);

    const auto yes = takePart(*root, "btnYes");
    const auto no = noText ? takePart(*root, "btnNo") : nullptr;
    if (yes) {
        yes->setY(yes->y() + dy);
        setText(yes.get(), "txtYes", yesText);
        addChild(yes);
        yes->addEventListener(Event::TRIGGERED, this, [this](Event&) { answer(ANSWER_YES, YES_SOUND); });
    }
    if (no) {
        no->setY(no->y() + dy);
        setText(no.get(), "txtNo", *noText);
        addChild(no);
        no->addEventListener(Event::TRIGGERED, this, [this](Event&) { answer(ANSWER_NO, NO_SOUND); });
    }
    if (yes && no) {
        const double gap = std::trunc((panelWidth - yes->width() - no->width()) / 3);
        if (Engine::isAndroidGooglePlay() || Engine::isAndroidQM()) {
            yes->setX(gap + dx);
            no->setX(yes->x() + yes->width() + gap);
        } else {
            no->setX(gap + dx);
            yes->setX(no->x() + no->width() + gap);
        }
    } else if (yes) {
        yes->setX((panelWidth - yes->width()) / 2 + dx);
    }
    // Scales about the screen's centre and stays where it is.
    setPivotX(width / 2);
    setPivotY(height / 2);
    setPosition(width / 2, height / 2);
    TweenAnimator::startTween(refOf(this), SHOW_TWEEN);
}

void MessageDialog::answer(int answer, const char* sound) {
    if (std::exchange(answered, true)) return;
    auto answerTo = std::exchange(callback, nullptr);
    SoundManager::playEffect(sound);
    const auto self = refOf(this);
    Engine::popUpLeaving(self);
    if (const auto under = shade.lock())
        TweenAnimator::startPrimevally(under, under, fadeTo(0, SHADE_OUT_SECONDS));
    // A box that opened above this one with a blur of its own, also from the answer, keeps that blur.
    auto close = whileAlive([this](DisplayObject&) {
        const auto below = blurBelow;
        const bool unblur = removeBlur;
        Engine::removePopUp(this);
        Engine::leaveBlur(below, unblur);
    });
    // Without the template the box would never go; it then goes at once.
    if (!TweenAnimator::startTween(self, CLOSE_TWEEN, nullptr, close)) close(*this);
    call(answerTo, answer);
}

void MessageDialog::onDispose() {
    callback = nullptr;
    // Its close and a scene switch take it off the screen before they dispose it; a parent still held means
    // that it was taken down where it stood, over the blur it asked for.
    const bool takenDown = parent() != nullptr;
    if (sprite) std::exchange(sprite, nullptr)->dispose();
    Sprite::onDispose();
    if (takenDown && removeBlur && Engine::blursShown() == blurBelow) Engine::blurScene(false);
}

}  // namespace zubrix
