#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Json.h"
#include "platform/core/Object.h"

namespace zubrix {

class DisplayObject;
class Sprite;
class TaskQueue;
class TextInput;

// The base of the app's modal dialogs: a layout-built sprite shown as a modal pop-up over a blurred capture
// of the screen, zooming in with a sound, holding the engine's back-key slot, and closed through procClose().
//
// A subclass builds its layout, sets `sprite` to the root (pivot at its centre, background first) and calls
// show(). What it can rely on:
// - While shown, the sprite keeps the dialog alive; when the sprite leaves the stage, by the close or by a
//   scene switch that sweeps the pop-ups away, the dialog is disposed. A swept dialog calls nothing.
// - From its making until show(), a close or its end, it takes every touch, so that a key tapped again while
//   the layout loads (after the request that led to the dialog has been answered) opens no second dialog.
// - A close begins once: a second procClose(), with or without ignore, does nothing.
// - A close before show() cancels the show: the hooks and the close callback run at once, the blur and the
//   back-key slot stay as they are, and the dialog is disposed, so a layout that arrives later shows nothing.
// - The close callback runs when the close animation has ended, while the sprite is still a pop-up; the
//   sprite leaves the pop-up layer right after it and afterCloseAnime().
class CustomDialog : public Object {
public:
    static constexpr const char* SHOW_TWEEN = "DIALOG_SHOW";
    static constexpr const char* CLOSE_TWEEN = "DIALOG_CLOSE";
    static constexpr const char* SHOW_SOUND = "se_002";
    static constexpr const char* CLOSE_SOUND = "btn_cancel2";
    // The name of the empty pop-up that takes the touches until the dialog shows.
    static constexpr const char* TOUCH_GUARD = "dialogTouchGuard";
    // The colour of typed text.
    static constexpr std::uint32_t INPUT_COLOR = 0x6C2813;

    // Closes the dialog unless it is busy; `ignore` closes it although a subclass has marked it busy. With
    // removeBlur the blur goes when the dialog has gone. The back key calls it with its defaults.
    virtual void procClose(bool removeBlur = true, bool ignore = false);

    const Ref<Sprite>& displaySprite() const { return sprite; }
    bool isClosing() const { return closing; }

protected:
    explicit CustomDialog(std::function<void()> closeCallback = {})
        : closeCallback(std::move(closeCallback)) {}

    // With addBlur, a blurred capture of the screen as it is now covers the scene below the dialog. Before
    // `sprite` is set it only traces.
    virtual void show(bool addBlur = true);
    // After the show animation; empty here.
    virtual void afterShowAnime(Sprite& shown);
    // Run first by show(): makes the background, the sprite's first child, take the touches on the body.
    virtual void setTouchableBG();
    // After the close animation; calls the close callback when there is one.
    virtual void procCloseCallback();
    // Played as the close begins; empty for none.
    virtual const char* closeSound() const { return CLOSE_SOUND; }
    virtual void beforeCloseAnime() {}
    virtual void afterCloseAnime() {}

    // Has the input show what is typed in the dialogs' ink, in that font and size.
    static void useInputText(TextInput& input, const char* font, double fontSize);
    // Sets the text of the sprite's descendant of that name, where there is one.
    void setPartText(std::string_view name, const std::string& text);

    // What loadLayoutWithRows() hands over: the built dialog, and the parsed layout of its list's rows;
    // either is null where its load failed.
    using LayoutWithRows =
        std::function<void(const Ref<DisplayObject>& root, std::shared_ptr<const Json> rows)>;
    // Loads the dialog's layout and that of its list's rows, and calls `loaded` once both have ended, unless
    // the dialog has been disposed by then. The row layout's own tree is let go of: rows build theirs. Until
    // the layouts arrive the load holds the dialog; from its show on, the pop-up layer does.
    void loadLayoutWithRows(const std::string& layout, const std::string& rowLayout, LayoutWithRows loaded);

    void init() override;
    void onDispose() override;

    Ref<Sprite> sprite;
    std::function<void()> closeCallback;
    // Set by the first accepted close and never cleared; subclasses set it while they handle a button.
    bool processNow = false;

private:
    void finishClose(bool removeBlur);
    void cancelShow();
    void holdTouches();
    void releaseTouches();

    Ref<TaskQueue> layoutQueue;
    // An empty modal pop-up while the dialog is not yet shown.
    Ref<Sprite> touchGuard;
    bool closing = false;
    bool shown = false;
    // The blur that the dialog stands on: the close takes the blur down only while no other came since.
    std::uint64_t blurBelow = 0;
};

}  // namespace zubrix
