#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineHooks.h"
#include "engine/EngineStart.h"
#include "engine/TweenCompletion.h"
#include "platform/core/Json.h"
#include "platform/display/Sprite.h"
#include "platform/layout/LayoutResult.h"

namespace zubrix {

class AppTouchProcessor;
class IScene;
class AssetManager;
class AssetMediator;
class CheckMergeUserListener;
class ChargeDialogInterface;
class ColorTextField;
class Display;
class FocusLostListener;
class Image;
class Texture;
class Quad;
class JugglerEx;
class LayoutBuilder;
class LayoutParams;
class ReturnBrowserListener;
class TaskQueue;
class TweenBuilder;
struct DeviceFacts;
struct FirstChargeDataInApp;
struct KeyEvent;

// The shell: the root display object, under which lie the current scene (child 0), the side bar and the
// top and bottom bars (children 1 to 3) and the pop-ups, and the static hub through which the app reaches
// the game clock, scenes, layouts and pop-ups. Its state lives in a service, so that tests start afresh.
//
// Time: `now` is the game clock, the sum of the frame times scaled by timeScale(); it stands still while
// the app is in the background and never catches up. juggler() runs on game time; loadingJuggler() on
// real time, also in the background. The display framework's own clock drives tweens and buttons.
class Engine : public Sprite {
public:
    static constexpr int SCENE_WIDTH = 640;
    static constexpr int SCENE_HEIGHT = 1136;
    static constexpr int SCENE_MARGIN = 30;
    static constexpr double FRAME_RATE = 60;
    static constexpr std::uint32_t CATCH_UP_STEP_MILLIS = 10000;
    static constexpr double CATCH_UP_RETRY_SECONDS = 0.1;
    static constexpr int MAX_ERROR_REPORTS = 3;
    static constexpr std::size_t REPORT_HEAD_LENGTH = 100;
    static constexpr double BAR_HEIGHT = 125;
    static constexpr std::uint32_t BAR_COLOR = 0xFF8A65;
    static constexpr const char* SIDE_BAR_PATH = "assets/png/sidebar.png";
    static constexpr std::uint32_t READOUT_INTERVAL_MILLIS = 1000;

    static constexpr int PLATFORM_UNKNOWN = -1;
    static constexpr int PLATFORM_IOS = 0;
    static constexpr int PLATFORM_ANDROID = 1;
    static constexpr int PLATFORM_WINDOWS = 2;
    static constexpr int PLATFORM_OTHER = 3;
    static constexpr int PLATFORM_ANDROID_QM = 4;

    struct PlatformInfo {
        int platform = PLATFORM_UNKNOWN;
        std::string osVer;
        std::string deviceName;
    };

    using LayoutCallback = std::function<void(const LayoutResult& result)>;

    // --- Start-up ---

    // With the window open: fits the design area to it, makes the display framework with the engine as its
    // root, installs the app's touch processor and the frame, activation and key handlers, and starts the
    // boot. The display lives until disposed; the engine is its root.
    static Ref<Display> init(EngineStart start);
    // Null before init() and after the services are reset.
    static Engine* instance();
    static EngineHooks& hooks();

    static int sceneWidth() { return SCENE_WIDTH; }
    static int sceneHeight() { return SCENE_HEIGHT; }
    static int sceneMargin() { return SCENE_MARGIN; }
    // Where the design area begins on the stage.
    static int sceneX();
    static int sceneY();
    // The logical stage: the design area with its margin on both sides.
    static double stageWidth() { return sceneWidth() + 2.0 * sceneX(); }
    static double stageHeight() { return sceneHeight() + 2.0 * sceneY(); }

    // The platform from the device's facts; build properties are read for Android.
    static PlatformInfo detectPlatform(const DeviceFacts& facts);
    static int platform();
    static bool isMobilePlatform();
    static bool isIosPlatform();
    static bool isAndroidPlatform();
    static bool isAndroidGooglePlay();
    static bool isAndroidQM();
    static int getPlatform4Web();
    static int getHoverMargin();
    static int getLeaveMargin();
    static int getDragMargin();
    static const std::string& osVer();
    static const std::string& deviceName();
    static const std::string& applicationVersion();
    // Server clock minus device clock; not a number until the prize list learns it.
    // The runtime's stage, whose size in pixels web views and captures use; null before init and after
    // the display has gone.
    static Ref<Display> stage2D();
    // The frame rate that start-up asks of the frame loop.
    static unsigned requestedFramerate();

    static double serverTimeOffsetMs();
    static void setServerTimeOffsetMs(double offset);

    static AssetManager& assetManager();
    // The one layout builder; start-up installs it. Throws std::logic_error before.
    // What start-up gave; null when none.
    static AssetMediator* assetMediator();
    static TweenBuilder* tweenBuilder();
    static LayoutBuilder& uiBuilder();
    static void setUiBuilder(std::shared_ptr<LayoutBuilder> builder);
    // A layout builder with the app's per-object hook: an element's "tweenData" and "effectData" are copied
    // into its object's user data, where the tween driver and the effect player look for them.
    static std::shared_ptr<LayoutBuilder> makeLayoutBuilder(std::shared_ptr<AssetMediator> assets,
                                                            std::shared_ptr<TweenBuilder> tweens = {});

    // The stage point of the object's local point, in design coordinates.
    static Point getCoordGlobal(const DisplayObject& object, double x = 0, double y = 0);

    // --- Clocks ---

    static std::uint32_t now();
    static std::uint32_t then();
    static std::uint32_t elapsed();
    static double timeScale();
    static void setTimeScale(double scale);
    // Real time of this frame and of the one before, in ms from the start of the run.
    static std::uint32_t currentTime();
    static std::uint32_t lastTime();
    static JugglerEx& juggler();
    static JugglerEx& loadingJuggler();

    // On: game time and the display framework's clock stand still; `focusLost` marks a suspension of the
    // background, which the return to the foreground ends. Off: both run again.
    static void suspend(bool on, bool focusLost = false);
    static bool isSuspended();
    // Runs in a later frame, one a frame, the most recently added first.
    static void addSequentialCallback(Callback callback);

    // A developer trace line that is also reported to the server: each head of 100 characters once a run,
    // and of errors only the first three.
    static void traceLog(const std::exception& error, std::string_view message = {});
    static void traceLog(std::string_view text, std::string_view message = {});
    // Always false; when the condition fails, reports "Assertion failed" with the parts.
    static bool assertWithTraceLog(bool condition, std::initializer_list<std::string_view> parts);
    // Throws std::runtime_error("Assertion failed: " + parts) when the condition fails.
    static void assertWithError(bool condition, std::initializer_list<std::string_view> parts);

    // One-shot slots; each is emptied before its listener is called, and a listener that is an Object does
    // nothing once disposed. Null empties the slot.
    static void setFocusLostListener(std::weak_ptr<FocusLostListener> listener);
    static void setReturnBrowserListener(std::weak_ptr<ReturnBrowserListener> listener);
    static void setCheckMergeUserListener(std::weak_ptr<CheckMergeUserListener> listener);

    // --- Scenes ---

    // Replaces the current scene once the new one reports 1: the first at once, later ones under the
    // transition, which disposes the old scene and every pop-up below it. Of overlapping switches the
    // later wins, and a scene that was still preparing is disposed.
    static void switchScene(const Ref<DisplayObject>& scene);
    // A scene as a modal pop-up above the current one, once it is ready.
    static void pushScene(const Ref<DisplayObject>& scene, bool needLoading);
    static Ref<DisplayObject> getScene();
    static bool titleNow();
    static bool isSwitching();

    // --- Layouts ---

    // A layout name (a text without "{"), a layout's JSON text, or a parsed layout. A layout at hand whose
    // textures are loaded completes inside the call. A layout that cannot be had or built shows a message
    // and returns to the title; the callback is then not called.
    static void setupLayout(const std::string& layout, LayoutCallback callback);
    static void setupLayout(std::shared_ptr<const Json> layout, LayoutCallback callback);
    // One task of the queue: setupLayout(), the callback, then the task is done.
    static void setupLayoutForTask(TaskQueue& queue, const std::string& layout, LayoutCallback callback);

    // --- Pop-ups ---

    // A modal pop-up may bring an overlay of its own, such as a shade over what lies beneath.
    static void addPopUp(const Ref<DisplayObject>& popUp, bool modal = true,
                         Ref<DisplayObject> overlay = nullptr);
    // Null takes the engine's topmost child. Disposes it with its overlay when it is a pop-up.
    static void removePopUp(DisplayObject* popUp = nullptr);
    static void popScene(DisplayObject* scene);

    // Not counted: one hideLoading() ends any number of showLoading(). A loading pop-up that a modal
    // pop-up covers is replaced by one above it.
    static void showLoading(bool modal = true);
    static void hideLoading();
    static bool isLoadingDisplaying();

    // On: a blurred picture of the screen on top of the engine's children. Off: it goes.
    static void blurScene(bool on);
    // Whether a blurred picture stands on the screen now, as under an open dialog.
    static bool isSceneBlurred();
    // How many blurs were put up so far. A pop-up that closes takes down the blur only when none came after
    // the one it stands on: a later one belongs to what opened above it, also while it was closing.
    static std::uint64_t blursShown();
    // The pop-up is on its way out: a blur taken before it has gone leaves it out of the picture.
    static void popUpLeaving(const Ref<DisplayObject>& popUp);
    // Draws the blurred picture again from what lies below it, once a pop-up that it showed has gone.
    static void retakeBlur();
    // How a pop-up that has gone leaves the blur: down when it is the one the pop-up stood on, drawn again
    // without the pop-up when a later one stands for what opened above it.
    static void leaveBlur(std::uint64_t blurBelow, bool removeBlur);
    // The whole stage, opaque, as the image's new texture, scaled to cover the logical stage.
    void getCaptureImage(Image& image);
    void finishCaptureImage(Image& image);

    // The back key calls the slot's function; the last setter wins, and the slot empties when its owner is
    // disposed.
    static void setHardwareBackKeyFunction(const Object& owner, Callback function);
    static void removeHardwareBackKeyFunction();
    // Empties the slot only while that owner holds it, so that what a closing dialog opened keeps the slot.
    static void removeHardwareBackKeyFunction(const Object& owner);
    static bool hasHardwareBackKeyFunction();

    // While any holder locks, no object receives a touch.
    static void lockTouchInput(const void* holder);
    static void unlockTouchInput(const void* holder);
    static void unlockTouchInputForce();
    static bool isTouchInputLocked();

    // The side bar over the design area and the bars above and below it; null until the side bar's
    // picture has arrived. The side bar holds only the picture's strips left and right of the design area:
    // its clear middle would cost a software rasteriser a whole screen of blending every frame.
    const Ref<Sprite>& imgSideBar() const { return imgSideBar_; }
    const Ref<Quad>& quadTopBar() const { return quadTopBar_; }
    const Ref<Quad>& quadBottomBar() const { return quadBottomBar_; }
    // A shade that a screen lays over the scene reaches over the bars as well, for as long as it shows
    // (BarShade); without bars there is nothing to shade.
    static void shadeBars(const Ref<Quad>& shade);

    // Free and used memory, refreshed once a second while shown; testers see it from their next scene on.
    ColorTextField& memoryReadout() const { return *txtMemory; }

    // A balloon help on top of everything, closed by the next tap anywhere, also on the balloon.
    void showBalloon(const std::string& message, double y, double objectHeight);
    void closeBalloon();

    // Coin purchase for this platform; null while none can open.
    static Ref<ChargeDialogInterface> showChargeItem(EngineHooks::ChargeSuccess success,
                                                     const std::vector<FirstChargeDataInApp>& infos);

protected:
    void init() override;
    void onDispose() override;

private:
    struct State;
    static State& state();

    void boot();
    void showInitialScene();
    void requestSideBars();
    void makeSideBars(const Ref<Texture>& picture);
    std::array<Ref<DisplayObject>, 3> bars() const;
    void addBarsAbove(bool visible);
    void removeBars();

    void onFrame();
    void refreshReadout();
    void onDeactivate();
    void onActivate();
    void continueCatchUp();
    void finishResume();
    void onKey(const KeyEvent& event);

    // The built transition and its layout elements, by which its tweens start.
    struct Transition {
        Ref<DisplayObject> object;
        std::shared_ptr<const LayoutParams> params;
    };
    void finishSwitch(const Ref<DisplayObject>& scene, unsigned generation);
    static Transition makeTransition();
    // Whether the tween of that name started on the transition's picture; the completion follows its end.
    static bool playTransition(const Transition& transition, const char* tween, TweenCompletion completion);
    void swapScene(const Ref<DisplayObject>& scene, const Transition& transition, unsigned generation);
    std::vector<Ref<DisplayObject>> childScenes() const;
    // Takes the blurred capture off the engine and lets go of its picture.
    void removeCapture();
    // Lays the blurred capture's picture, unblurred, on the copy under it.
    void copyCaptureToBase();

    Ref<Sprite> imgSideBar_;
    Ref<Quad> quadTopBar_;
    Ref<Quad> quadBottomBar_;
    Ref<Image> captureImage;
    // The capture unblurred, under the blurred one: the blur's soft edges fade into the picture as it was,
    // and what lies under this opaque copy is not drawn.
    Ref<Image> captureBase;
    Ref<DisplayObject> balloon;
    Ref<DisplayObject> balloonCloser;
    Ref<ColorTextField> txtMemory;
};

}  // namespace zubrix
