/*
 * Builds a help balloon from its layout, sizes it to the message, places it beside the control and
 * unfolds it. The layout comes through a callback, so build() does all the measuring and placing,
 * and ends with show().
 */
#include "engine/BalloonHelp.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/TweenAnimator.h"
#include "platform/display/DisplayObjectContainer.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {

namespace {

constexpr const char* UNFOLD_TWEEN = "SCALE_Y";
constexpr double UNFOLD_SECONDS = 0.2;

}  // namespace

void BalloonHelp::setup() {
    // Only the loading matters here, so the built object is disposed at once.
    Engine::setupLayout(LAYOUT, [](const LayoutResult& result) {
        if (result.object) result.object->dispose();
    });
}

void BalloonHelp::init() {
    Sprite::init();
    setName("balloon");
    // whileAlive guards the captured `this`, as the balloon may be gone before the layout arrives.
    Engine::setupLayout(LAYOUT, whileAlive([this](const LayoutResult& result) { build(result.object); }));
}

void BalloonHelp::build(const Ref<DisplayObject>& root) {
    const auto container = as<DisplayObjectContainer>(root);
    if (!container) return;
    const auto body = DisplayUtil::find(*container, "imgBG");
    if (const auto text = as<ColorTextField>(DisplayUtil::find(*container, "txtMsg"))) {
        const double layoutHeight = text->height();
        // The field gets the whole scene height while it is measured, so that the layout's height
        // does not limit a long text.
        text->setHeight(Engine::sceneHeight());
        text->setText(message);
        const double height = text->textBounds().height + TEXT_PADDING;
        text->setHeight(height);
        // The body grows by what the text lacks: a field of 60, a body of 100 and a needed height
        // of 90 give a body of 130.
        if (body && layoutHeight < height) body->setHeight(body->height() + height - layoutHeight);
        // A text shorter than the room the layout gives it stands in the middle of the balloon.
        if (height < layoutHeight) text->setY(text->y() + (layoutHeight - height) / 2);
    }
    const double total = body ? body->y() + body->height() : root->height();
    setPivotX(root->width() / 2);
    // With the pivot in the middle, y below is the balloon's centre, hence the total / 2 in both
    // cases.
    setPivotY(total / 2);
    addChild(root);
    setX(Engine::sceneX() + Engine::sceneWidth() / 2.0);
    // With the control at 100, 40 high, and a balloon of 130, 100 - 130 - 15 is negative, so the
    // centre goes to 220 and the top to 155, 15 below the control.
    if (controlY - total - GAP < 0)
        setY(controlY + controlHeight + total / 2 + GAP);
    else
        setY(controlY - total / 2 - GAP);
    show();
}

void BalloonHelp::show() {
    const Json variables = {{"fromY", 0}, {"scaleY", 1}, {"time", UNFOLD_SECONDS}};
    TweenAnimator::startTween(refOf(this), UNFOLD_TWEEN, &variables);
}

}  // namespace zubrix
