#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Owned.h"
#include "platform/display/Button.h"
#include "platform/display/Sprite.h"

namespace zubrix {

class Image;
class Texture;
class TouchEvent;
class Tween;

// The general button: a background texture (stretched, usually as nine slices) under whatever children
// it holds. It measures, and takes touches over, its background alone: children neither change its size
// nor, outside it, stop being hit. It triggers when a touch that began on it ends inside its bounds grown
// by ImageButton::MAX_DRAG_DIST (MAX_DRAG_DIST2 in a scrolling list, where a finger drift of more than
// dragDrift, as |dx| + |dy|, ends the press). A press grows it by 16 points along its longer side around
// its centre unless a "pressed" tween starts; the release brings it back to where it stood when the press
// began, so a move made during the animation is undone.
//
// The button's alpha applies to its background twice: a button at alpha a shows its background at a * a.
class ContainerButton : public Sprite {
public:
    static constexpr double DEFAULT_ALPHA_WHEN_DISABLED = 0.6;
    static constexpr int DEFAULT_DRAG_DRIFT = 75;

    explicit ContainerButton(Ref<Texture> texture);

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    // Empty until the first touch, change of `enabled` or setting of the state.
    const std::string& state() const { return state_; }
    // Throws std::invalid_argument "Invalid button state: <value>" for a text outside "up", "down",
    // "over" and "disabled", after storing it.
    void setState(std::string state);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    double alphaWhenDisabled() const { return alphaWhenDisabled_; }
    void setAlphaWhenDisabled(double alpha);

    // The background's size, whatever the scale; 0 or less is ignored.
    double buttonWidth() const;
    double buttonHeight() const;
    void setWidth(double width) override;
    void setHeight(double height) override;

    // The texture shown now: the disabled one while disabled.
    Ref<Texture> background() const;
    void setBackground(Ref<Texture> texture);
    void setDisableTex(Ref<Texture> texture) { disabledTexture = std::move(texture); }
    std::optional<Rectangle> scale9Grid() const;
    void setScale9Grid(std::optional<Rectangle> grid);
    std::uint32_t color() const;
    void setColor(std::uint32_t color);

    const std::string& buttonType() const { return typeText; }
    void setButtonType(const std::string& type);
    int dragDrift() const { return dragDrift_; }
    void setDragDrift(int drift) { dragDrift_ = drift; }
    // Free data of the screens: list rows keep their record here.
    std::any helperObject;
    // Shown in the app's help balloon when a press begins; empty shows none.
    const std::string& helpMsg() const { return helpMsg_; }
    void setHelpMsg(std::string message) { helpMsg_ = std::move(message); }

    // Draws from then on a snapshot of the background and the children, made by the app's image utilities,
    // with the dynamic children (buttons among them) and particles left out of it and drawn live over it.
    // Without the app's snapshot service the button keeps drawing itself.
    void enableDrawCache(bool enable = true);
    bool hasDrawCache() const { return drawCache != nullptr; }

    // From (0, 0) at the background's size, carried into `space`; scale and rotation are ignored.
    Rectangle boundsIn(const DisplayObject* space) const override;
    Ref<DisplayObject> hitTest(Point local) override;
    void render(Painter& painter) override;

protected:
    void init() override;
    void onDispose() override;

private:
    void onTouch(TouchEvent& event);
    void showDown();
    void showUp();
    void showDisabled();
    // The help balloon of a press, when the button has a help text.
    void showHelp();
    bool dropTweenUnless(const Tween* keep);
    void stopPressTweens();
    bool startTween(std::string_view name);
    Ref<Tween> tweenSelf(double seconds, double scale, Point to);

    void collectDynamics(const DisplayObjectContainer& container);
    void dropDrawCache();

    Ref<Image> backgroundImage;
    Ref<Image> drawCache;
    Owned<Texture> drawCacheTexture;
    std::vector<Weak<DisplayObject>> dynamics;
    Ref<Texture> upTexture;
    Ref<Texture> disabledTexture;
    std::string state_;
    bool enabled_ = true;
    bool recentlyDisabled = false;
    double alphaWhenDisabled_ = DEFAULT_ALPHA_WHEN_DISABLED;
    int dragDrift_ = DEFAULT_DRAG_DRIFT;
    int typeIdx = 0;
    std::string typeText = "SILENT";
    Rectangle triggerBounds;
    Point rest;
    // Whether a press has moved the button off `rest` and its release has not brought it back yet.
    bool offRest = false;
    Point scrollStart;
    // Weak: a tween holds the button that it moves, and the clock holds the tween while it runs.
    Weak<Tween> pressTween;
    Weak<Tween> releaseTween;
    Weak<Tween> currentTween;
    std::string helpMsg_;
};

}  // namespace zubrix
