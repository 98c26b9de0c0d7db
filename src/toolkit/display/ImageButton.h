#pragma once

#include <any>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Owned.h"
#include "platform/display/Button.h"

namespace zubrix {

class RenderTexture;
class Tween;
struct ScrolledContainer;
struct Touch;

// The picture button: a background (stretched, also as nine slices) with a picture centred on it, both
// drawn once into the one texture that the button shows. It triggers when a touch that began on it ends
// inside its bounds grown by MAX_DRAG_DIST (MAX_DRAG_DIST2 in a scrolling list, where a scroll of more
// than DRAG_DRIFT also ends the press). A press grows it by 16 points along its longer side, unless its
// layout has "pressed"/"released" tweens or scaleWhenDown is 1; "enabled"/"disabled" tweens replace the
// fade of a disabled button.
//
// The state is also reachable as text ("up", "down", "over", "disabled"); another text throws, after it
// is stored.
class ImageButton : public Button {
public:
    static constexpr std::array<std::string_view, 6> TYPE_STRINGS{"SILENT", "NORMAL", "OK",
                                                                  "CANCEL", "CLOSE",  "PUSH"};
    static constexpr std::array<std::string_view, 6> TYPE_SOUND_EFFECT{
        "", "btn_normal", "btn_ok", "btn_cancel", "btn_close", "btn_push"};
    static constexpr double MAX_DRAG_DIST = 52;
    static constexpr double MAX_DRAG_DIST2 = 26;
    static constexpr double DRAG_DRIFT = 13;
    static constexpr double DRAG_DRIFT_SQR = DRAG_DRIFT * DRAG_DRIFT;
    // How far a press grows the longer side, in the parent's points.
    static constexpr double PRESS_GROWTH = 16;
    static constexpr double PRESS_SECONDS = 0.08;
    static constexpr double RELEASE_SECONDS = 0.05;

    // The index of a type name in TYPE_STRINGS.
    static std::optional<int> typeIndex(std::string_view type);
    // What the app's buttons share about a press. The bounds, in stage points, inside which a press that
    // begins now stays down: the button's, grown by MAX_DRAG_DIST, or MAX_DRAG_DIST2 in a scrolling list.
    static Rectangle pressBounds(const DisplayObject& button, bool inScrollingList);
    // The end of a press that was down: the sound of the button's type, then the trigger, unless the
    // system ended the touch.
    static void release(DisplayObject& button, int typeIdx, const Touch& touch);

    explicit ImageButton(Ref<Texture> texture, std::string text = {});

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    void setState(ButtonState state) override;
    // The state as this button shows it (the base's own record is not used).
    ButtonState currentState() const { return current; }
    const std::string& stateName() const { return stateName_; }
    // Throws std::invalid_argument "Invalid button state: <value>" for a text outside the four.
    void setStateName(std::string state);

    // A size of 0 or less is ignored.
    void setWidth(double width) override;
    void setHeight(double height) override;
    double buttonWidth() const { return buttonWidth_; }
    double buttonHeight() const { return buttonHeight_; }

    const Ref<Texture>& background() const;
    void setBackground(Ref<Texture> texture);
    const Ref<Texture>& topImage() const { return topTexture; }
    // Null is ignored.
    void setTopImage(Ref<Texture> texture);
    std::optional<Rectangle> scale9Grid() const;
    // Takes effect at the next composition (a change of size).
    void setScale9Grid(std::optional<Rectangle> grid);

    // Tints the background and the body; composing again reads white, though the body keeps the tint.
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t color);

    const std::string& buttonType() const { return typeText; }
    // One of TYPE_STRINGS; anything else is ignored.
    void setButtonType(const std::string& type);

    // Free data of the screens: list rows keep their record here.
    std::any helperObject;
    // Shown in the app's help balloon when a press begins; empty shows none.
    const std::string& helpMsg() const { return helpMsg_; }
    void setHelpMsg(std::string message) { helpMsg_ = std::move(message); }

    // The texture that the button shows in its up state: the composition, once one was made.
    Ref<Texture> composedTexture() const;

protected:
    void init() override;
    void onDispose() override;
    void onTouch(TouchEvent& event) override;

private:
    void compose();
    void drawComposition(RenderTexture& into);
    // Runs a change of the base's look, keeping the contents' place, scale and alpha.
    void keepingContents(const std::function<void()>& change);
    void showDown();
    void showUp();
    void showDisabled();
    // Drops the current tween unless it is `keep`; true when `keep` is current.
    bool dropTweenUnless(const Tween* keep);
    void stopPressTweens();
    bool startTween(std::string_view name);
    void finishTween();
    Ref<Tween> tweenContents(double seconds, double scale, Point to);
    // A list scrolls on the report of the finger after the button has heard it, so a press in a list also
    // hears the scroll itself, and lets go on the report that carries the list past DRAG_DRIFT.
    void watchScroll(const ScrolledContainer& scrolled);
    void stopWatchingScroll();
    bool scrolledPastDrift(const DisplayObject& content) const;
    // The help balloon of a press, when the button has a help text.
    void showHelp();

    int typeIdx = 0;
    std::string typeText{TYPE_STRINGS[0]};
    std::string stateName_ = "up";
    bool recentlyDisabled = false;
    Ref<Texture> topTexture;
    Ref<Image> topImage_;
    Ref<Image> backgroundImage;
    Owned<RenderTexture> composed;
    ButtonState current = ButtonState::Up;
    std::uint32_t color_ = 0xFFFFFF;
    double buttonWidth_;
    double buttonHeight_;
    Ref<Tween> pressTween;
    Ref<Tween> releaseTween;
    Ref<Tween> currentTween;
    Point scrollStart;
    Weak<DisplayObject> watchedScroller;
    Weak<DisplayObject> watchedContent;
    ListenerId scrollListener{};
    std::string helpMsg_;
};

}  // namespace zubrix
