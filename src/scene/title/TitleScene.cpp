/*
 * Drives the title screen and the login as a chain of callbacks, each starting the next step when
 * its own answer has arrived. The layout queue builds the screen and, at full progress, starts the
 * login; the entrance answer is then held back until the scene is shown, and definitions, atlas,
 * account and notices follow in turn. One flag marks the chain as running, and showing the start
 * button is what clears it. Callbacks that use the scene are wrapped in whileAlive, because
 * answers can come after it is gone.
 */
#include "scene/title/TitleScene.h"

#include <exception>
#include <optional>
#include <utility>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/record/CountryInfo.h"
#include "engine/BalloonHelp.h"
#include "engine/DebugConfig.h"
#include "engine/Engine.h"
#include "engine/RsrcManager.h"
#include "engine/TaskQueue.h"
#include "engine/TextureCollector.h"
#include "engine/TweenAnimator.h"
#include "native/NativeExtensions.h"
#include "net/HttpConnector.h"
#include "platform/core/Trace.h"
#include "platform/display/AssetManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/layout/LayoutResult.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Window.h"
#include "platform/runtime/Xml.h"
#include "scene/prizelist/PrizeListScene.h"
#include "scene/title/UserCreateDialog.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MessageDialog.h"
#include "ui/SceneRoutes.h"
#include "util/StringUtil.h"

namespace zubrix {
namespace {

constexpr const char* XML_EXTENSION = ".xml";

// An atlas made from a delivered description and picture; null for a stand-in or a broken description.
Ref<TextureAtlas> atlasOf(const Xml& description, const Ref<const Bitmap>& image, bool failed,
                          const std::string& path) {
    if (failed || !description || !image) return nullptr;
    // An exception here would leave the loader's callback halfway; turned into null, it takes the
    // same branch as a failed download.
    try {
        return TextureAtlas::read(Texture::fromBitmap(*image, 1, true, true), description);
    } catch (const std::exception& error) {
        trace("title: the atlas " + path + " cannot be read: " + error.what());
        return nullptr;
    }
}

}  // namespace

void TitleScene::showLoginMessage(const Ref<LoginNotices::Messages>& messageInfos,
                                  const Ref<LoginNotices::Presents>& presentInfos,
                                  const Ref<LoginNotices::Bonuses>& loginBonusInfos, bool isLogin,
                                  Callback callback) {
    LoginNotices::show(messageInfos, presentInfos, loginBonusInfos, isLogin, std::move(callback));
}

std::string TitleScene::versionText() {
    // Only the first placeholder is filled in; a second one in the wording would stay as it is.
    return StringUtil::replaceFirst(GameSetting::getUIText("title.version"), "%1$s",
                                    Engine::applicationVersion());
}

void TitleScene::init() {
    Sprite::init();
    setName("TitleScene");
    BalloonHelp::setup();
}

void TitleScene::setupProgress(Progress onProgress) {
    queue = make<TaskQueue>();
    Engine::setupLayoutForTask(
        *queue, LAYOUT, whileAlive([this](const LayoutResult& result) { buildScreen(result.object); }));
    // The phone's screen stays on from here on; a desktop keeps its display awake itself.
    NativeExtensions::setKeepScreenFlag(true);
    Window::setKeepAwake(true);
    queue->addTask(queue->doneCallback<>());
    // Before the engine's own: the login starts before the scene is added or its transition plays.
    queue->registerOnProgress(whileAlive([this](double ratio) {
        // Partial progress is ignored, so the screen is attached and the login started only once
        // the queued work is complete.
        if (ratio != 1) return;
        // With no current scene there is no transition whose end could be waited for, so being the
        // current scene is enough for isShown. This has to be read before the engine makes this
        // scene current.
        withoutTransition = !Engine::getScene();
        if (displaySprite) addChild(displaySprite);
        if (DebugConfig::DEBUG_MODE) showDeveloperControls();
        procLogin();
    }));
    // Started last, after the tasks and the progress handler are registered, so that the handler
    // cannot miss the final report.
    queue->startTask(std::move(onProgress));
}

// Prepares the parts in their hidden state: the logo until its picture is known, the start button
// and text until the login stops. Parts that the layout lacks are skipped, and a root that is not
// a container leaves the scene without a screen while the login still runs.
void TitleScene::buildScreen(const Ref<DisplayObject>& root) {
    displaySprite = as<DisplayObjectContainer>(root);
    if (!displaySprite) return;
    if (const auto logo = DisplayUtil::find(*displaySprite, "imgTitleLogo")) logo->setVisible(false);
    if (const auto start = DisplayUtil::find(*displaySprite, "btnStart")) {
        // Alpha and visibility do different jobs here: enableStartButton changes visibility only,
        // so the button then takes taps while remaining transparent.
        start->setAlpha(0);
        start->setVisible(false);
        start->addEventListener(Event::TRIGGERED, this, [this](Event&) { procLogin(); });
    }
    if (const auto text = DisplayUtil::find(*displaySprite, "txtStart")) {
        // The tween is started once here, while the text is hidden; later code only has to make
        // the text visible.
        TweenAnimator::startItself(text, START_TWEEN, true);
        text->setVisible(false);
    }
    if (const auto version = DisplayUtil::find(*displaySprite, "txtVersion"))
        version->setProperty("text", versionText());
    // The layout's preload has mostly made the logo's atlas already: taken from there, its picture is not
    // decoded a second time, in the frame before the title's first.
    const auto preloaded =
        TextureCollector::atlasOf(TextureCollector::getAtlasName(LOGO_FALLBACK), Xml(), nullptr, true);
    if (preloaded) return showLogo(preloaded);
    // Not a task: the scene may be ready before its logo shows.
    RsrcManager::getInstance().loadTextureAtlas(
        LOGO_ATLAS, whileAlive([this](const Xml& description, Ref<const Bitmap> image, bool failed) {
            showLogo(atlasOf(description, image, failed, LOGO_ATLAS));
        }));
}

// Picks the picture by language: "fr" asks for titleLogo@title_logo_fr, an empty language for
// titleLogo@title_logo_ja, and a missing picture falls back to titleLogo@title_logo_en. If that is
// missing too, the logo stays hidden.
void TitleScene::showLogo(Ref<TextureAtlas> atlas) {
    logoAtlas = std::move(atlas);
    const auto logo = displaySprite ? as<Image>(DisplayUtil::find(*displaySprite, "imgTitleLogo")) : nullptr;
    if (!logoAtlas || !logo) return;
    const auto lang = VeskGlobal::getConstLang();
    auto texture = logoAtlas->texture(LOGO_PREFIX + (lang.empty() ? std::string("ja") : lang));
    if (!texture) texture = logoAtlas->texture(LOGO_FALLBACK);
    if (!texture) return;
    logo->setTexture(texture);
    // Must come before the pivots, which are taken from the size of the new picture; a logo
    // measuring 300 by 100 gets its pivot at 150, 50.
    logo->readjustSize();
    logo->setPivotX(logo->width() / 2);
    logo->setPivotY(logo->height() / 2);
    logo->setVisible(true);
}

void TitleScene::endSwitchSceneAnime() {
    // Set before the waiting step runs, so that a further whenShown inside that step runs at once.
    // The exchange empties the slot first, so the step cannot run twice.
    transitionClosed = true;
    if (auto step = std::exchange(waitingStep, nullptr)) step();
}

bool TitleScene::isShown() const {
    // Both halves are needed: during a transition the scene may be current while the animation
    // still plays, and a finished transition says nothing once another scene has taken over.
    return Engine::getScene().get() == this && (withoutTransition || transitionClosed);
}

void TitleScene::whenShown(Callback step) {
    if (isShown()) return step();
    // One road runs at a time, so one step waits at most.
    waitingStep = std::move(step);
}

// Entry for both the automatic start and the tap on the button. The flag it sets stays on across
// all the asynchronous steps and is cleared only in enableStartButton, so any new way of stopping
// that should allow a retry has to end there.
void TitleScene::procLogin() {
    // A second tap while the road runs would start a second one.
    if (std::exchange(roadRunning, true)) return;
    if (DataStorage::isValidUiid()) return entranceLogin();
    DataStorage::generateAndSetUiid(whileAlive([this] { entranceLogin(); }), UIID_RETRY_MAX);
}

// Does not look at roadRunning, which lets the account dialog call it while the chain is still
// marked as running.
void TitleScene::entranceLogin() {
    HttpConnector::main().login(
        whileAlive([this](std::int32_t version, bool userExists,
                          const std::vector<Ref<CountryInfo>>& countries, std::int32_t defaultCountryId) {
            // The answer's values are captured by copy, the country list included, because the
            // step may run long after this callback has returned.
            whenShown(whileAlive([this, version, userExists, countries, defaultCountryId] {
                onEntrance(version, userExists, countries, defaultCountryId);
            }));
        }),
        "");
}

void TitleScene::onEntrance(std::int32_t version, bool userExists,
                            const std::vector<Ref<CountryInfo>>& countries, std::int32_t defaultCountryId) {
    // The host that answered is the one the next login asks.
    if (DebugConfig::DEBUG_MODE) updateServerText();
    // Built before the version check because both outcomes use it: at once when the definitions
    // fit, or after they have been set up.
    const Callback next = whileAlive([this, userExists, countries, defaultCountryId] {
        loadPrizeListAtlas(whileAlive([this, userExists, countries, defaultCountryId] {
            if (userExists) return loginUser();
            make<UserCreateDialog>(refOf(this), whileAlive([this] { changePrizeListScene(); }), countries,
                                   defaultCountryId);
        }));
    });
    const auto& installed = GameSetting::def();
    // Tests for equality, not order: with version 12 installed, an answer of 12 goes straight on,
    // while 13 and 11 both lead to a setup.
    if (installed && installed->version == version) return next();
    Engine::showLoading(true);
    GameSetting::setupForVersion(
        version, whileAlive([this, next](bool installedNow) {
            Engine::hideLoading();
            if (!installedNow) return roadStopped("the setting file of the server's version did not arrive");
            next();
        }));
}

void TitleScene::loadPrizeListAtlas(Callback next) {
    // Under the name that the prize list looks for.
    const std::string name = PrizeListScene::ATLAS;
    // The atlas stays registered with the asset manager, so a repeated login or a later return to
    // the title skips the download.
    if (Engine::assetManager().atlas(name)) return next();
    const auto path = VeskGlobal::getRsrcDir() + PRIZE_LIST_ATLAS_FOLDER + name + XML_EXTENSION;
    Engine::showLoading(true);
    RsrcManager::getInstance().loadTextureAtlas(
        path,
        whileAlive([this, name, path, next](const Xml& description, Ref<const Bitmap> image, bool failed) {
            Engine::hideLoading();
            const auto atlas = atlasOf(description, image, failed, path);
            // Nothing is registered on failure, so the next try finds no atlas under the name and
            // loads it again.
            if (!atlas) return roadStopped("the prize list's atlas did not arrive");
            Engine::assetManager().addAtlas(name, atlas);
            next();
        }));
}

void TitleScene::loginUser() {
    HttpConnector::main().loginUser(
        whileAlive([this](std::int32_t code, const WireValue& messages, const WireValue& presents,
                          const WireValue& bonuses) {
            // Returns without roadStopped: roadRunning stays set and the start button hidden, so a
            // refused account cannot simply tap to try again.
            if (code != VtvServletConstants::RESPONSE_LOGIN_SUCCESS) {
                MessageDialog::show(MessageDialog::TYPE_MESSAGE,
                                    GameSetting::getUIText("login.err.noaccount"));
                return;
            }
            showLoginMessage(LoginNotices::messagesOf(messages), LoginNotices::presentsOf(presents),
                             LoginNotices::bonusesOf(bonuses), true,
                             whileAlive([this] { changePrizeListScene(); }));
        }),
        whileAlive([this] { roadStopped("the login ended without its answer"); }));
}

void TitleScene::changePrizeListScene() {
    // A first run shows the slides and the practice first; they lead on to the prize list themselves.
    const auto& firstRun = SceneRoutes::get().firstRun;
    // Both conditions must hold; without a first-run route, even an account in tutorial mode goes
    // to the prize list.
    if (firstRun && DataStorage::getLocalData().flag(LocalData::TUTORIAL_MODE))
        return Engine::switchScene(firstRun());
    const auto& prizeList = SceneRoutes::get().prizeList;
    if (!prizeList) return roadStopped("no prize list to go to");
    Engine::switchScene(prizeList(0));
}

// Common end of the steps that fail. It hides the loading display itself, so a caller need not
// have done so before.
void TitleScene::roadStopped(const std::string& why) {
    trace("title: " + why);
    Engine::hideLoading();
    enableStartButton();
}

void TitleScene::enableStartButton() {
    // Cleared before the check for a screen, so that procLogin can run again even when no layout
    // was built.
    roadRunning = false;
    if (!displaySprite) return;
    for (const auto* name : {"btnStart", "txtStart"})
        if (const auto part = DisplayUtil::find(*displaySprite, name)) part->setVisible(true);
}

bool TitleScene::isStartButtonShown() const {
    const auto start = displaySprite ? DisplayUtil::find(*displaySprite, "btnStart") : nullptr;
    return start && start->isVisible();
}

// Drops the waiting step first, so that nothing held back for the transition can run on a scene
// being taken down. The queue is detached from its field before it is disposed, and the base class
// comes last, after the scene's own parts are released.
void TitleScene::onDispose() {
    waitingStep = nullptr;
    logoAtlas.reset();
    if (queue) std::exchange(queue, nullptr)->dispose();
    Sprite::onDispose();
}

}  // namespace zubrix
