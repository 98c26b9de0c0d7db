#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/IScene.h"
#include "platform/core/Callback.h"
#include "platform/display/Sprite.h"
#include "scene/title/LoginNotices.h"

namespace zubrix {

class Bitmap;
class DisplayObjectContainer;
class TaskQueue;
class TextureAtlas;
class Xml;
struct CountryInfo;

// The first scene the player sees, and the one to which every return to the title leads. Once its layout
// is ready it runs the road of the login by itself: the device identifier, the entrance login, the
// setting file of the server's version, the prize list's atlas, then packet 10 for a known account or the
// account creation dialog for a new one, the login notices, and the switch to the prize list.
//
// What a caller can rely on:
// - The login's first request goes out before the scene is shown; what its answers lead to (a download, a
//   dialog, the next scene) waits until the scene is current and its transition has closed.
// - Wherever the road ends without going on (a connection given up, an answer that does not match, a
//   setting file or atlas that does not arrive, the account dialog closed), the start button shows: a tap
//   anywhere on the screen runs the road again from the identifier check. An update demand, a barred
//   account and a refused login stop the title without it.
class TitleScene : public Sprite, public IScene {
public:
    static constexpr const char* LAYOUT = "TitleLayoutTest2";
    static constexpr const char* LOGO_ATLAS = "rsrc/atlas/titleLogo.xml";
    static constexpr const char* LOGO_PREFIX = "titleLogo@title_logo_";
    static constexpr const char* LOGO_FALLBACK = "titleLogo@title_logo_en";
    // Below the language's resource folder.
    static constexpr const char* PRIZE_LIST_ATLAS_FOLDER = "atlas/";
    static constexpr const char* START_TWEEN = "moveIn";
    // The identifier request may try this many other hosts.
    static constexpr int UIID_RETRY_MAX = 4;

    // The login notice chain of an account that has just logged in or been made: see LoginNotices.
    static void showLoginMessage(const Ref<LoginNotices::Messages>& messageInfos,
                                 const Ref<LoginNotices::Presents>& presentInfos,
                                 const Ref<LoginNotices::Bonuses>& loginBonusInfos, bool isLogin,
                                 Callback callback);

    // The version line under the start text: the worded "title.version" with this build's version.
    static std::string versionText();

    void setupProgress(Progress onProgress) override;
    void endSwitchSceneAnime() override;
    Kind sceneKind() const override { return Kind::Title; }

    // The entrance login and all that follows it; the account dialog runs it again after a takeover and
    // after learning that the account exists already.
    void entranceLogin();
    // Shows the pulsing start text over a transparent button that covers the screen.
    void enableStartButton();
    bool isStartButtonShown() const;
    // Developer members, which no shipped control calls; in developer mode (`DebugConfig::DEBUG_MODE`) the
    // screen shows buttons for them once built:
    // Puts the developer buttons and the server text at the head of the screen.
    void showDeveloperControls();
    // Opens the list of kept play logs, the way into the replay viewer.
    static void showReplayList();
    // Plays a local crane game of the machine definition, without server, money or timer.
    static void start(std::int32_t craneGameSettingID);
    // A button at the head of the screen that opens the account takeover (`procTakeover`).
    void createTakeoverButton();
    // The account takeover; once the account has moved here the entrance login runs again.
    void procTakeover();
    // After a yes/no question: the device forgets its identifier, its local data and the last host, so
    // that the next login starts as a new device.
    static void procNewAccount();
    // Leaves developer mode and takes its controls off the screen.
    void procNoDebug();
    // Shows the host that the next login asks, below the developer buttons.
    void updateServerText();
    // Cycles `DebugConfig::WEB_PLATFORM` through 0, 1 and 4, and labels its button "ios", "google", "nora".
    void procChangeWebPagePlatform();
    void updateWebPagePlatformText();
    // Switches to the next language of the setting "langs" (after the last, the first) and opens the title
    // anew in it.
    void procChangeLang();

    // The scene that follows a login: the first-run slides while the tutorial mode is set, else the prize
    // list.
    void changePrizeListScene();

protected:
    void init() override;
    void onDispose() override;

private:
    void buildScreen(const Ref<DisplayObject>& root);
    // Replaces a developer button of the same name.
    void addDeveloperButton(const char* name, const std::string& label, double x, double y, double width,
                            Callback action);
    void showLogo(Ref<TextureAtlas> atlas);
    void procLogin();
    // Runs the step now when the scene is shown, else once its transition has closed.
    void whenShown(Callback step);
    bool isShown() const;
    void onEntrance(std::int32_t version, bool userExists, const std::vector<Ref<CountryInfo>>& countries,
                    std::int32_t defaultCountryId);
    void loadPrizeListAtlas(Callback next);
    void loginUser();
    // A step of the road that cannot go on: the start button lets the player try again.
    void roadStopped(const std::string& why);

    Ref<DisplayObjectContainer> displaySprite;
    Ref<TextureAtlas> logoAtlas;
    Ref<TaskQueue> queue;
    // Set when the engine will add the scene without a transition, as it does with the first one.
    bool withoutTransition = false;
    bool transitionClosed = false;
    // From the road's start until it stops at the start button.
    bool roadRunning = false;
    Callback waitingStep;
};

}  // namespace zubrix
