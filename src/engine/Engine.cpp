#include "engine/Engine.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/AppTouchProcessor.h"
#include "engine/CheckMergeUserListener.h"
#include "engine/ControlStyles.h"
#include "engine/DesignFit.h"
#include "engine/FocusLostListener.h"
#include "engine/ILoadingPopUp.h"
#include "engine/IScene.h"
#include "engine/JugglerEx.h"
#include "engine/ReturnBrowserListener.h"
#include "engine/RsrcManager.h"
#include "engine/SequentialCallbacks.h"
#include "engine/SoundManager.h"
#include "engine/TaskQueue.h"
#include "engine/TweenAnimator.h"
#include "platform/controls/PopUpManager.h"
#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/display/AssetManager.h"
#include "platform/display/BlurFilter.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/GpuTexture.h"
#include "platform/display/Image.h"
#include "platform/display/Juggler.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/display/TouchEvent.h"
#include "platform/layout/LayoutBuilder.h"
#include "platform/layout/LayoutParams.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Window.h"
#include "toolkit/text/ColorTextField.h"

namespace zubrix {
namespace {

constexpr double BLUR = 10;
constexpr double BLUR_RESOLUTION = 0.8;
constexpr double EMPTY_CAPTURE_SIZE = 10;
constexpr const char* TRANSITION_LAYOUT = "SwitchSceneLayout";
constexpr const char* TRANSITION_PICTURE = "loading_crim";
constexpr const char* SHOW_TWEEN = "show";
constexpr const char* CLOSE_TWEEN = "close";
constexpr double READOUT_HEIGHT = 64;
constexpr double READOUT_Y = 500;
constexpr double READOUT_FONT_SIZE = 24;
constexpr std::uint32_t READOUT_COLOR = 0xFF00FF;
constexpr double BYTES_PER_KB = 1024;

// A listener slot's occupant, unless it is an Object that has been disposed.
template <class Listener> Ref<Listener> take(std::weak_ptr<Listener>& slot) {
    auto listener = std::exchange(slot, {}).lock();
    if (const auto* object = dynamic_cast<const Object*>(listener.get()); object && object->isDisposed())
        return nullptr;
    return listener;
}

IScene::Kind kindOf(const Ref<DisplayObject>& scene) {
    const auto* contract = dynamic_cast<const IScene*>(scene.get());
    return contract ? contract->sceneKind() : IScene::Kind::Other;
}

// The text between the first "=" and the next one, or the line's end.
std::string propertyValue(const std::string& line) {
    const auto begin = line.find('=');
    if (begin == std::string::npos) return {};
    const auto end = line.find('=', begin + 1);
    return line.substr(begin + 1, end == std::string::npos ? std::string::npos : end - begin - 1);
}

void readBuildProperties(const std::string& path, Engine::PlatformInfo& info) {
    std::string text;
    try {
        text = Files::readText(path);
    } catch (const std::exception&) {
        trace("openerror");
        return;
    }
    std::string line;
    const auto take = [&] {
        if (line.starts_with("ro.product.model")) info.deviceName = propertyValue(line);
        if (line.starts_with("ro.build.version.sdk")) info.osVer = propertyValue(line);
        line.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            take();
        } else {
            line += text[i];
        }
    }
    take();
}

}  // namespace

struct Engine::State {
    Weak<Engine> engine;
    Weak<Display> display;
    Ref<AppTouchProcessor> touches;
    EngineHooks hooks;
    EngineStart start;
    DesignFit fit;
    PlatformInfo platform;
    std::string applicationVersion;
    double serverTimeOffsetMs = std::numeric_limits<double>::quiet_NaN();
    Ref<AssetManager> assets = make<AssetManager>();
    std::shared_ptr<LayoutBuilder> builder;

    std::uint32_t now = 0;
    std::uint32_t then = 0;
    std::uint32_t elapsed = 0;
    std::uint32_t currentTime = 0;
    std::uint32_t lastTime = 0;
    std::uint32_t nextReadout = 0;
    double timeScale = 1;
    Ref<JugglerEx> juggler = make<JugglerEx>();
    Ref<JugglerEx> loading = make<JugglerEx>();

    // Unset while time runs. A clock that starts at 0 may well suspend at 0.
    std::optional<std::uint32_t> suspendedSince;
    bool suspendedByRequest = false;
    std::optional<std::int64_t> wallAtLoss;
    bool active = true;
    bool resuming = false;
    bool catchUpWaiting = false;
    std::int64_t remaining = 0;
    std::uint32_t position = 0;

    std::set<std::string> reportHeads;
    int errorCount = 0;
    std::weak_ptr<FocusLostListener> focusLost;
    std::weak_ptr<ReturnBrowserListener> returnBrowser;
    std::weak_ptr<CheckMergeUserListener> checkMergeUser;

    Ref<DisplayObject> currentScene;
    // The scene at child 0: the current one, or the boot scene before the first switch.
    Weak<DisplayObject> baseScene;
    Ref<DisplayObject> pendingScene;
    // The transition while it grows over the old scene; once it shrinks off the new one it is on its own.
    Ref<DisplayObject> covering;
    unsigned switchGeneration = 0;
    bool switching = false;

    Ref<DisplayObject> loadingPopUp;
    Weak<const Object> backKeyOwner;
    Callback backKey;
    bool sideBarRequested = false;
};

Engine::State& Engine::state() {
    return service<State>();
}

// --- Start-up ---

Ref<Display> Engine::init(EngineStart start) {
    auto& s = state();
    s.start = std::move(start);
    const auto& facts = Device::facts();
    s.platform = detectPlatform(facts);
    if (s.start.platform) s.platform.platform = *s.start.platform;
    s.applicationVersion = facts.applicationVersion;
    FrameLoop::setFrameRate(FRAME_RATE);

    const auto size = Window::size();
    s.fit = DesignFit::of(size.width, size.height);
    auto display = Display::create(s.fit.stageWidth, s.fit.stageHeight, [] { return make<Engine>(); });
    const auto engine = as<Engine>(display->root());
    s.display = display;
    s.engine = engine;
    s.touches = make<AppTouchProcessor>(display->stage());
    display->setTouchProcessor(s.touches);

    Display* shown = display.get();
    Engine* root = engine.get();
    Window::exposed().connect(root, [shown] { shown->requireRedraw(); });
    FrameLoop::frame().connect(root, [shown, root] {
        auto& clock = service<DisplayClock>();
        const auto before = clock.elapsedTime();
        clock.frame(Clock::seconds());
        shown->advanceTime(clock.elapsedTime() - before);
        guarded([root] { root->onFrame(); });
    });
    FrameLoop::render().connect(root, [shown] { shown->render(); });
    Window::deactivated().connect(root, [root] { root->onDeactivate(); });
    Window::activated().connect(root, [root] { root->onActivate(); });
    Input::key().connect(root, [root](const KeyEvent& event) { root->onKey(event); });
    addErrorReporter([](const std::exception& error) { traceLog(error); });
    s.active = Window::isActive();
    s.currentTime = s.lastTime = Clock::millis();
    if (s.start.assets) s.builder = makeLayoutBuilder(s.start.assets, s.start.tweens);

    if (isIosPlatform()) Window::setKeepAwake(true);

    PopUpManager::setRoot(engine);
    engine->boot();
    return display;
}

void Engine::init() {
    Sprite::init();
    setName("Engine");
}

void Engine::onDispose() {
    if (captureImage) captureImage->dispose();
    Sprite::onDispose();
}

Engine* Engine::instance() {
    return state().engine.lock().get();
}

EngineHooks& Engine::hooks() {
    return state().hooks;
}

void Engine::boot() {
    txtMemory =
        make<ColorTextField>(SCENE_WIDTH, READOUT_HEIGHT, "", "std", READOUT_FONT_SIZE, READOUT_COLOR);
    txtMemory->setName("txtMemory");
    txtMemory->setY(READOUT_Y);
    txtMemory->setTouchable(false);
    txtMemory->setVisible(false);
    ControlStyles::install();
    requestSideBars();
    showLoading(true);
    auto& assets = *state().assets;
    const auto folder = Folders::package() + "/assets";
    if (Files::isFolder(folder)) assets.enqueue(folder);
    assets.loadQueue(whileAlive([this](double ratio) {
        if (ratio != 1) return;
        SoundManager::init(state().assets);
        showInitialScene();
    }));
}

void Engine::showInitialScene() {
    auto& s = state();
    if (!s.start.initialScene) return;
    const auto scene = s.start.initialScene();
    scene->setPosition(sceneX(), sceneY());
    const auto place = [](const Ref<DisplayObject>& shown) {
        auto* engine = instance();
        if (!engine) return;
        hideLoading();
        engine->addChildAt(shown, 0);
        state().baseScene = shown;
        engine->addBarsAbove(true);
    };
    if (auto* contract = dynamic_cast<IScene*>(scene.get())) {
        contract->setupProgress(scene->whileAlive([place, weak = Weak<DisplayObject>(scene)](double ratio) {
            if (const auto shown = weak.lock(); shown && ratio == 1) place(shown);
        }));
    } else {
        place(scene);
    }
}

Engine::PlatformInfo Engine::detectPlatform(const DeviceFacts& facts) {
    PlatformInfo info;
    const bool windows = facts.os.starts_with("Windows");
    if (facts.runtimeVersion.starts_with("IOS") && !windows) {
        info.platform = PLATFORM_IOS;
        std::vector<std::string> words;
        std::size_t begin = 0;
        for (std::size_t end; (end = facts.os.find(' ', begin)) != std::string::npos; begin = end + 1)
            words.push_back(facts.os.substr(begin, end - begin));
        words.push_back(facts.os.substr(begin));
        if (words.size() > 2) info.osVer = words[2];
        if (words.size() > 3) info.deviceName = words[3];
    } else if (facts.runtimeVersion.starts_with("AND") && !windows) {
        info.platform = PLATFORM_ANDROID_QM;
        readBuildProperties(facts.buildPropertiesPath, info);
    } else {
        info.platform = windows ? PLATFORM_WINDOWS : PLATFORM_OTHER;
    }
    return info;
}

int Engine::sceneX() {
    return state().fit.sceneX;
}
int Engine::sceneY() {
    return state().fit.sceneY;
}
int Engine::platform() {
    return state().platform.platform;
}
bool Engine::isMobilePlatform() {
    return isIosPlatform() || isAndroidPlatform();
}
bool Engine::isIosPlatform() {
    return platform() == PLATFORM_IOS;
}
bool Engine::isAndroidPlatform() {
    return platform() == PLATFORM_ANDROID || platform() == PLATFORM_ANDROID_QM;
}
bool Engine::isAndroidGooglePlay() {
    return platform() == PLATFORM_ANDROID;
}
bool Engine::isAndroidQM() {
    return platform() == PLATFORM_ANDROID_QM;
}
int Engine::getPlatform4Web() {
    return isMobilePlatform() ? platform() : PLATFORM_ANDROID_QM;
}
int Engine::getHoverMargin() {
    return isMobilePlatform() ? 26 : 4;
}
int Engine::getLeaveMargin() {
    return isMobilePlatform() ? 100 : 40;
}
int Engine::getDragMargin() {
    return isMobilePlatform() ? 12 : 15;
}
const std::string& Engine::osVer() {
    return state().platform.osVer;
}
const std::string& Engine::deviceName() {
    return state().platform.deviceName;
}
const std::string& Engine::applicationVersion() {
    return state().applicationVersion;
}
Ref<Display> Engine::stage2D() {
    return state().display.lock();
}
unsigned Engine::requestedFramerate() {
    return static_cast<unsigned>(FRAME_RATE);
}
double Engine::serverTimeOffsetMs() {
    return state().serverTimeOffsetMs;
}
void Engine::setServerTimeOffsetMs(double offset) {
    state().serverTimeOffsetMs = offset;
}
AssetManager& Engine::assetManager() {
    return *state().assets;
}
AssetMediator* Engine::assetMediator() {
    return state().start.assets.get();
}
TweenBuilder* Engine::tweenBuilder() {
    return state().start.tweens.get();
}
LayoutBuilder& Engine::uiBuilder() {
    if (!state().builder) throw std::logic_error("no layout builder is installed");
    return *state().builder;
}
void Engine::setUiBuilder(std::shared_ptr<LayoutBuilder> builder) {
    state().builder = std::move(builder);
}

std::shared_ptr<LayoutBuilder> Engine::makeLayoutBuilder(std::shared_ptr<AssetMediator> assets,
                                                         std::shared_ptr<TweenBuilder> tweens) {
    auto builder = std::make_shared<LayoutBuilder>(std::move(assets), nullptr, std::move(tweens));
    builder->setObjectHook([](DisplayObject& object, const LayoutParams& params) {
        const Json* element = params.elementOf(object);
        if (!element || !element->is_object()) return;
        for (const char* key : {"tweenData", "effectData"})
            if (const auto entry = element->find(key); entry != element->end())
                object.userData()[key] = *entry;
    });
    return builder;
}

Point Engine::getCoordGlobal(const DisplayObject& object, double x, double y) {
    return object.localToGlobal({x, y}) - Point{static_cast<double>(sceneX()), static_cast<double>(sceneY())};
}

// --- Side bars ---

void Engine::requestSideBars() {
    auto& s = state();
    if (imgSideBar_ || s.sideBarRequested) return;
    // A packaged picture: without one there are no bars, and no server is asked for it.
    const auto packaged = Files::resolve(Folders::package(), SIDE_BAR_PATH);
    if (!packaged || !Files::isFile(*packaged)) return;
    s.sideBarRequested = true;
    RsrcManager::getInstance().loadBitmapData(SIDE_BAR_PATH, false,
                                              whileAlive([this](Ref<const Bitmap> bitmap, bool failed) {
                                                  state().sideBarRequested = false;
                                                  // Nothing at all: the load was cancelled, and the next
                                                  // scene asks again. A dummy is no side bar.
                                                  if (!bitmap || failed) return;
                                                  const auto texture = Texture::fromBitmap(*bitmap);
                                                  makeSideBars(make<Image>(texture), texture->width());
                                              }));
}

void Engine::makeSideBars(const Ref<Image>& picture, double width) {
    const double x = sceneX() - (width - SCENE_WIDTH) / 2;
    imgSideBar_ = picture;
    imgSideBar_->setPosition(x, 0);
    quadTopBar_ = make<Quad>(width, BAR_HEIGHT, BAR_COLOR);
    quadTopBar_->setPosition(x, sceneY() - BAR_HEIGHT);
    quadBottomBar_ = make<Quad>(width, BAR_HEIGHT, BAR_COLOR);
    quadBottomBar_->setPosition(x, sceneY() + SCENE_HEIGHT);
    imgSideBar_->setName("sideBar");
    quadTopBar_->setName("topBar");
    quadBottomBar_->setName("bottomBar");
    for (const auto& bar : bars()) bar->setTouchable(false);
    addBarsAbove(kindOf(state().currentScene) != IScene::Kind::PrizeList);
}

std::array<Ref<DisplayObject>, 3> Engine::bars() const {
    return {imgSideBar_, quadTopBar_, quadBottomBar_};
}

void Engine::addBarsAbove(bool visible) {
    removeBars();
    const auto base = state().baseScene.lock();
    int index = base && childIndex(base.get()) == 0 ? 1 : 0;
    for (const auto& bar : bars()) {
        if (!bar) continue;
        bar->setVisible(visible);
        addChildAt(bar, index++);
    }
}

void Engine::removeBars() {
    for (const auto& bar : bars())
        if (bar && bar->parent() == this) removeChild(bar.get());
}

// --- Clocks ---

std::uint32_t Engine::now() {
    return state().now;
}
std::uint32_t Engine::then() {
    return state().then;
}
std::uint32_t Engine::elapsed() {
    return state().elapsed;
}
double Engine::timeScale() {
    return state().timeScale;
}
void Engine::setTimeScale(double scale) {
    state().timeScale = scale;
}
std::uint32_t Engine::currentTime() {
    return state().currentTime;
}
std::uint32_t Engine::lastTime() {
    return state().lastTime;
}
JugglerEx& Engine::juggler() {
    return *state().juggler;
}
JugglerEx& Engine::loadingJuggler() {
    return *state().loading;
}

void Engine::suspend(bool on, bool focusLost) {
    auto& s = state();
    auto& clock = service<DisplayClock>();
    if (on) {
        s.suspendedSince = Clock::millis();
        s.suspendedByRequest = !focusLost;
        clock.suspend();
    } else {
        s.suspendedSince.reset();
        s.suspendedByRequest = false;
        clock.resume();
    }
}

bool Engine::isSuspended() {
    return state().suspendedSince.has_value();
}

void Engine::addSequentialCallback(Callback callback) {
    service<SequentialCallbacks>().add(std::move(callback));
}

void Engine::onFrame() {
    auto& s = state();
    s.lastTime = std::exchange(s.currentTime, Clock::millis());
    const std::uint32_t real = s.currentTime - s.lastTime;
    std::uint32_t elapsed = 0;
    if (!isSuspended()) {
        if (real == 0) {
            s.elapsed = 0;
            return;
        }
        // The fraction is lost every frame, as the game has always counted it.
        elapsed = static_cast<std::uint32_t>(real * s.timeScale);
    }
    s.elapsed = elapsed;
    s.then = s.now;
    s.now += elapsed;
    // The schedulers stay alive through their advance, even if a member resets the services' state.
    const auto juggler = s.juggler;
    const auto loading = s.loading;
    if (elapsed > 0) juggler->advanceTime(elapsed / 1000.0);
    if (real > 0) loading->advanceTime(real / 1000.0);
    if (elapsed > 0) SoundManager::advanceTime(elapsed / 1000.0);
    service<SequentialCallbacks>().runNext();
    refreshReadout();
}

void Engine::refreshReadout() {
    auto& s = state();
    if (s.currentTime < s.nextReadout) return;
    s.nextReadout = s.currentTime + READOUT_INTERVAL_MILLIS;
    if (!txtMemory->isVisible()) return;
    txtMemory->setText(fmt::format("free:{}KB\nuse:{}KB", Device::freeMemory() / BYTES_PER_KB,
                                   Device::usedMemory() / BYTES_PER_KB));
}

// --- Background and foreground ---

std::vector<Ref<DisplayObject>> Engine::childScenes() const {
    std::vector<Ref<DisplayObject>> scenes;
    for (const auto& child : children())
        if (dynamic_cast<IScene*>(child.get())) scenes.push_back(child);
    return scenes;
}

void Engine::onDeactivate() {
    auto& s = state();
    s.active = false;
    if (const auto listener = take(s.focusLost)) listener->focusLost();
    if (!isSuspended()) {
        s.wallAtLoss = Clock::wallMillis();
        suspend(true, true);
    }
    SoundManager::pause();
}

void Engine::onActivate() {
    auto& s = state();
    s.active = true;
    if (s.resuming) {
        // The catch-up runs on to the present; one that was held back in the background finishes now.
        s.remaining = static_cast<std::uint32_t>(Clock::millis() - s.position);
        if (!s.catchUpWaiting) continueCatchUp();
        return;
    }
    s.resuming = true;
    for (const auto& scene : childScenes()) dynamic_cast<IScene&>(*scene).onFocusGainedStart();
    if (s.wallAtLoss && Clock::wallMillis() < *s.wallAtLoss &&
        kindOf(s.currentScene) == IScene::Kind::CraneGame)
        dynamic_cast<IScene&>(*s.currentScene).timeBacked();
    if (!isSuspended()) {
        finishResume();
        return;
    }
    s.remaining = static_cast<std::uint32_t>(Clock::millis() - *s.suspendedSince);
    s.position = *s.suspendedSince;
    continueCatchUp();
}

void Engine::continueCatchUp() {
    auto& s = state();
    s.catchUpWaiting = false;
    while (s.remaining > 0) {
        if (!RsrcManager::getInstance().isLoaded()) {
            s.catchUpWaiting = true;
            loadingJuggler().delayCall(*this, CATCH_UP_RETRY_SECONDS, [this] { continueCatchUp(); });
            return;
        }
        const auto step =
            static_cast<std::uint32_t>(std::min<std::int64_t>(s.remaining, CATCH_UP_STEP_MILLIS));
        s.position += step;
        for (const auto& scene : childScenes())
            dynamic_cast<IScene&>(*scene).advanceTimeOnFocusGained(s.position, step);
        const double seconds = static_cast<std::uint32_t>(step * s.timeScale) / 1000.0;
        juggler().advanceTime(seconds);
        service<DisplayClock>().advanceTime(seconds);
        s.remaining -= CATCH_UP_STEP_MILLIS;
    }
    // Gone to the background again meanwhile: clock and music stay held until the next return.
    if (!s.active) return;
    finishResume();
}

void Engine::finishResume() {
    auto& s = state();
    SoundManager::resume();
    if (!s.suspendedByRequest) suspend(false);
    s.currentTime = Clock::millis();
    service<DisplayClock>().setLastFrameTime(Clock::seconds());
    for (const auto& scene : childScenes()) dynamic_cast<IScene&>(*scene).onFocusGainedFinish();
    if (const auto listener = take(s.checkMergeUser)) call(s.hooks.checkMergeUser, listener);
    if (const auto listener = take(s.returnBrowser)) listener->returnBrowser();
    s.resuming = false;
}

void Engine::setFocusLostListener(std::weak_ptr<FocusLostListener> listener) {
    state().focusLost = std::move(listener);
}
void Engine::setReturnBrowserListener(std::weak_ptr<ReturnBrowserListener> listener) {
    state().returnBrowser = std::move(listener);
}
void Engine::setCheckMergeUserListener(std::weak_ptr<CheckMergeUserListener> listener) {
    state().checkMergeUser = std::move(listener);
}

// --- Error reports ---

namespace {

void postReport(std::string text, std::string_view message, bool postable, std::set<std::string>& heads,
                const EngineHooks& hooks) {
    if (!message.empty()) text += "\n" + std::string(message);
    trace(text);
    if (!postable) return;
    if (!heads.insert(text.substr(0, Engine::REPORT_HEAD_LENGTH)).second) return;
    call(hooks.sendTraceLog, text);
}

std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const auto part : parts) (text += part) += ' ';
    return text;
}

}  // namespace

void Engine::traceLog(const std::exception& error, std::string_view message) {
    auto& s = state();
    const bool postable = s.errorCount < MAX_ERROR_REPORTS;
    ++s.errorCount;
    postReport(error.what(), message, postable, s.reportHeads, s.hooks);
}

void Engine::traceLog(std::string_view text, std::string_view message) {
    auto& s = state();
    postReport(std::string(text), message, true, s.reportHeads, s.hooks);
}

bool Engine::assertWithTraceLog(bool condition, std::initializer_list<std::string_view> parts) {
    if (!condition) traceLog(std::runtime_error("Assertion failed"), joined(parts));
    return false;
}

void Engine::assertWithError(bool condition, std::initializer_list<std::string_view> parts) {
    if (!condition) throw std::runtime_error("Assertion failed: " + joined(parts));
}

// --- Scenes ---

namespace {

void setWebViewCapture(bool on) {
    const auto scene = Engine::getScene();
    auto* contract = dynamic_cast<IScene*>(scene.get());
    if (contract && contract->needServiceListWebViewCapture()) contract->setServiceListWebViewCapture(on);
}

}  // namespace

void Engine::switchScene(const Ref<DisplayObject>& scene) {
    auto* engine = instance();
    if (!engine) throw std::logic_error("the engine has not started");
    auto& s = state();
    s.switching = true;
    scene->setPosition(sceneX(), sceneY());
    auto* contract = dynamic_cast<IScene*>(scene.get());
    if (!contract) {
        hideLoading();
        engine->removeBars();
        if (engine->captureImage) engine->captureImage->removeFromParent();
        engine->removeChildren(true);
        engine->addChild(scene);
        s.baseScene = scene;
        engine->addBarsAbove(true);
        return;
    }
    // The later switch wins: a scene still preparing, and its transition, go.
    if (s.pendingScene && s.pendingScene != scene) s.pendingScene->dispose();
    if (s.covering) std::exchange(s.covering, nullptr)->dispose();
    const unsigned generation = ++s.switchGeneration;
    s.pendingScene = scene;
    s.timeScale = 1;
    showLoading(true);
    contract->setupProgress(scene->whileAlive([generation, weak = Weak<DisplayObject>(scene)](double ratio) {
        const auto ready = weak.lock();
        if (auto* engine = instance(); engine && ready && ratio == 1) engine->finishSwitch(ready, generation);
    }));
}

void Engine::finishSwitch(const Ref<DisplayObject>& scene, unsigned generation) {
    auto& s = state();
    if (generation != s.switchGeneration || s.pendingScene != scene) return;
    if (!s.currentScene) {
        hideLoading();
        removeBars();
        addChildAt(scene, 0);
        s.currentScene = scene;
        s.baseScene = scene;
        s.pendingScene = nullptr;
        // The first scene comes without a transition: its switch is over once it stands.
        s.switching = false;
        addBarsAbove(kindOf(scene) != IScene::Kind::PrizeList);
        requestSideBars();
        return;
    }
    setWebViewCapture(true);
    const auto transition = makeTransition();
    s.covering = transition.object;
    addPopUp(transition.object, true);
    const bool covers =
        playTransition(transition, SHOW_TWEEN,
                       transition.object->whileAlive([generation, weakScene = Weak<DisplayObject>(scene),
                                                      weakTransition = Weak<DisplayObject>(transition.object),
                                                      params = transition.params](DisplayObject&) {
                           auto* engine = instance();
                           const auto ready = weakScene.lock();
                           const auto cover = weakTransition.lock();
                           if (engine && ready && cover)
                               engine->swapScene(ready, {cover, params}, generation);
                       }));
    if (!covers) swapScene(scene, transition, generation);
}

Engine::Transition Engine::makeTransition() {
    Transition transition;
    const auto layout = assetManager().object(TRANSITION_LAYOUT);
    if (layout && state().builder) {
        try {
            auto built = uiBuilder().load(layout, false);
            transition.object = std::move(built.object);
            transition.params = std::make_shared<const LayoutParams>(std::move(built.params));
        } catch (const std::exception& error) {
            traceLog(error, "the scene transition could not be built");
        }
    }
    if (!transition.object) {
        // Without its layout the transition still blocks touches; the scenes swap without a picture.
        transition.object = make<Sprite>();
        transition.object->setName(TRANSITION_LAYOUT);
    }
    return transition;
}

bool Engine::playTransition(const Transition& transition, const char* tween, TweenCompletion completion) {
    if (!transition.params) return false;
    try {
        TweenAnimator::startBuiltin(transition.object, *transition.params,
                                    TweenAnimator::Paths(std::vector<std::string>{TRANSITION_PICTURE}), tween,
                                    std::move(completion));
    } catch (const std::exception& error) {
        // A transition that cannot play must not hold the switch under its cover.
        traceLog(error, "the scene transition could not play");
        return false;
    }
    return TweenAnimator::isRunning(*transition.object, TRANSITION_PICTURE);
}

void Engine::swapScene(const Ref<DisplayObject>& scene, const Transition& transition, unsigned generation) {
    auto& s = state();
    if (generation != s.switchGeneration) return;
    s.covering = nullptr;
    hideLoading();
    auto& contract = dynamic_cast<IScene&>(*scene);
    if (kindOf(s.currentScene) != IScene::Kind::PrizeList || contract.sceneKind() != IScene::Kind::PrizeList)
        call(s.hooks.releasePrizeTextures, contract.getNoDeletePrizeTextureNames());
    removeBars();
    if (captureImage && captureImage->parent() == this) {
        removeChild(captureImage.get());
        finishCaptureImage(*captureImage);
    }
    closeBalloon();
    if (balloonCloser) balloonCloser->removeFromParent();
    txtMemory->removeFromParent();
    // The old scene, then the pop-ups below the transition in their order, then its own overlay. What goes
    // may take others with it (a closing transition its overlay), so the list is taken first.
    std::vector<Ref<DisplayObject>> below(children().begin(),
                                          children().begin() + childIndex(transition.object.get()));
    for (const auto& child : below)
        if (child->parent() == this) removeChild(child.get(), true);
    addChildAt(scene, 0);
    s.currentScene = scene;
    s.baseScene = scene;
    s.pendingScene = nullptr;
    addBarsAbove(contract.sceneKind() != IScene::Kind::PrizeList);
    requestSideBars();
    if (s.hooks.isTestUser && s.hooks.isTestUser()) {
        txtMemory->setVisible(true);
        addChild(txtMemory);
        Device::trimMemory();
    }

    const auto uncovered = [generation, weakScene = Weak<DisplayObject>(scene),
                            weakTransition = Weak<DisplayObject>(transition.object)] {
        auto& s = state();
        if (const auto cover = weakTransition.lock(); cover && PopUpManager::isPopUp(cover.get()))
            PopUpManager::removePopUp(cover.get(), true);
        if (generation == s.switchGeneration) s.switching = false;
        if (const auto shown = weakScene.lock(); shown && !shown->isDisposed() && shown == s.currentScene)
            dynamic_cast<IScene&>(*shown).endSwitchSceneAnime();
    };
    if (!playTransition(transition, CLOSE_TWEEN,
                        transition.object->whileAlive([uncovered](DisplayObject&) { uncovered(); })))
        uncovered();
}

void Engine::pushScene(const Ref<DisplayObject>& scene, bool needLoading) {
    scene->setPosition(sceneX(), sceneY());
    auto* contract = dynamic_cast<IScene*>(scene.get());
    if (!contract) {
        if (needLoading) hideLoading();
        addPopUp(scene, true);
        return;
    }
    if (needLoading) showLoading(true);
    contract->setupProgress(scene->whileAlive([needLoading, weak = Weak<DisplayObject>(scene)](double ratio) {
        const auto ready = weak.lock();
        if (!ready || ratio != 1) return;
        if (needLoading) hideLoading();
        addPopUp(ready, true);
    }));
}

Ref<DisplayObject> Engine::getScene() {
    return state().currentScene;
}

bool Engine::titleNow() {
    return kindOf(state().currentScene) == IScene::Kind::Title;
}

bool Engine::isSwitching() {
    return state().switching;
}

// --- Layouts ---

namespace {

void failToTitle(const std::string& message) {
    trace(message);
    call(Engine::hooks().failToTitle, message);
}

}  // namespace

void Engine::setupLayout(const std::string& layout, LayoutCallback callback) {
    if (layout.find('{') == std::string::npos) {
        if (const auto held = assetManager().object(layout)) return setupLayout(held, std::move(callback));
        RsrcManager::getInstance().loadLayoutData(
            "rsrc/json/" + layout + ".json",
            [layout, callback = std::move(callback)](Ref<const Json> data, bool failed) {
                if (!data || failed) return failToTitle("the layout " + layout + " could not be loaded");
                setupLayout(std::shared_ptr<const Json>(data), callback);
            });
        return;
    }
    std::shared_ptr<const Json> parsed;
    try {
        parsed = std::make_shared<const Json>(Json::parse(layout));
    } catch (const Json::exception& error) {
        return failToTitle(std::string("a layout could not be read: ") + error.what());
    }
    setupLayout(parsed, std::move(callback));
}

void Engine::setupLayout(std::shared_ptr<const Json> layout, LayoutCallback callback) {
    auto build = [layout, callback = std::move(callback)] {
        LayoutResult result;
        try {
            result = uiBuilder().load(layout, false);
        } catch (const std::exception& error) {
            traceLog(error);
            return failToTitle(std::string("a layout could not be built: ") + error.what());
        }
        call(callback, result);
    };
    if (auto& preload = hooks().preloadLayout)
        preload(layout, std::move(build));
    else
        build();
}

void Engine::setupLayoutForTask(TaskQueue& queue, const std::string& layout, LayoutCallback callback) {
    queue.addTask([layout, callback, done = queue.doneCallback<>()] {
        setupLayout(layout, [callback, done](const LayoutResult& result) {
            call(callback, result);
            done();
        });
    });
}

// --- Pop-ups ---

void Engine::addPopUp(const Ref<DisplayObject>& popUp, bool modal) {
    PopUpManager::addPopUp(popUp, modal, true);
}

void Engine::removePopUp(DisplayObject* popUp) {
    Ref<DisplayObject> top;
    if (!popUp) {
        auto* engine = instance();
        if (!engine || engine->numChildren() == 0) return;
        top = engine->childAt(engine->numChildren() - 1);
        popUp = top.get();
    }
    if (PopUpManager::isPopUp(popUp)) PopUpManager::removePopUp(popUp, true);
}

void Engine::popScene(DisplayObject* scene) {
    if (scene) removePopUp(scene);
}

namespace {

void closeLoading(const Ref<DisplayObject>& loading) {
    if (!PopUpManager::isPopUp(loading.get())) return;
    if (auto* closing = dynamic_cast<ILoadingPopUp*>(loading.get()))
        closing->close();
    else
        PopUpManager::removePopUp(loading.get(), true);
}

}  // namespace

void Engine::showLoading(bool modal) {
    auto& s = state();
    if (s.loadingPopUp) {
        if (PopUpManager::isTopLevelPopUp(s.loadingPopUp.get())) return;
        closeLoading(std::exchange(s.loadingPopUp, nullptr));
    }
    setWebViewCapture(true);
    s.loadingPopUp = s.hooks.makeLoadingPopUp ? s.hooks.makeLoadingPopUp() : make<Sprite>();
    if (s.loadingPopUp->name().empty()) s.loadingPopUp->setName("loading");
    addPopUp(s.loadingPopUp, modal);
}

void Engine::hideLoading() {
    auto& s = state();
    if (s.loadingPopUp) closeLoading(std::exchange(s.loadingPopUp, nullptr));
    if (!s.switching) setWebViewCapture(false);
}

bool Engine::isLoadingDisplaying() {
    const auto& loading = state().loadingPopUp;
    return loading && loading->stage() && PopUpManager::isPopUp(loading.get());
}

void Engine::blurScene(bool on) {
    auto* engine = instance();
    if (!engine) return;
    auto& image = engine->captureImage;
    if (on) {
        setWebViewCapture(true);
        if (!image) {
            image = make<Image>(Texture::empty(EMPTY_CAPTURE_SIZE, EMPTY_CAPTURE_SIZE));
            image->setName("blurCapture");
            auto blur = make<BlurFilter>(BLUR, BLUR);
            blur->setResolution(BLUR_RESOLUTION);
            image->setFilter(blur);
        }
        engine->getCaptureImage(*image);
        engine->addChild(image);
        return;
    }
    if (!image) return;
    image->removeFromParent();
    if (!state().switching) setWebViewCapture(false);
    engine->finishCaptureImage(*image);
}

void Engine::getCaptureImage(Image& image) {
    const auto display = state().display.lock();
    if (!display) return;
    const auto bitmap = display->captureStage();
    image.setTexture(Texture::fromBitmap(bitmap));
    image.readjustSize();
    image.setScaleX(display->stage()->stageWidth() / bitmap.width());
    image.setScaleY(display->stage()->stageHeight() / bitmap.height());
}

void Engine::finishCaptureImage(Image& image) {
    image.setTexture(nullptr);
}

void Engine::setHardwareBackKeyFunction(const Object& owner, Callback function) {
    auto& s = state();
    s.backKeyOwner = owner.shared_from_this();
    s.backKey = std::move(function);
}

void Engine::removeHardwareBackKeyFunction() {
    auto& s = state();
    s.backKeyOwner.reset();
    s.backKey = nullptr;
}

bool Engine::hasHardwareBackKeyFunction() {
    auto& s = state();
    const auto owner = s.backKeyOwner.lock();
    if (owner && !owner->isDisposed()) return static_cast<bool>(s.backKey);
    removeHardwareBackKeyFunction();
    return false;
}

namespace {

int countObjects(const DisplayObject& object) {
    int count = 1;
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
        for (const auto& child : container->children()) count += countObjects(*child);
    return count;
}

}  // namespace

void Engine::onKey(const KeyEvent& event) {
    // Developer read-outs, on the release of Ctrl and a letter.
    if (!event.down && event.control && event.key == Key::Character) {
        if (event.character == 't') {
            const auto live = GpuTexture::describeLive();
            trace(fmt::format("live textures: {}", live.size()));
            for (const auto& line : live) trace(line);
        }
        if (event.character == 'n') trace(fmt::format("display objects: {}", countObjects(*this)));
        if (event.character == 'j') {
            trace(fmt::format("display juggler: {}", service<DisplayClock>().juggler().size()));
            trace(fmt::format("Engine.juggler: {}", juggler().size()));
        }
        return;
    }
    if (event.key != Key::Back || !event.down || event.repeat) return;
    if (!hasHardwareBackKeyFunction()) return;
    // The owner stays alive while its function runs, even if the function closes it.
    const auto owner = state().backKeyOwner.lock();
    call(state().backKey);
}

void Engine::lockTouchInput(const void* holder) {
    if (auto& touches = state().touches) touches->lockTouchInput(holder, currentTime());
}

void Engine::unlockTouchInput(const void* holder) {
    if (auto& touches = state().touches) touches->unlockTouchInput(holder);
}

void Engine::unlockTouchInputForce() {
    if (auto& touches = state().touches) touches->unlockTouchInputForce();
}

bool Engine::isTouchInputLocked() {
    const auto& touches = state().touches;
    return touches && touches->isTouchInputLocked();
}

void Engine::showBalloon(const std::string& message, double y, double objectHeight) {
    closeBalloon();
    const auto& makeBalloon = hooks().makeBalloon;
    if (!makeBalloon) return;
    balloon = makeBalloon(message, y, objectHeight);
    addChild(balloon);
    if (!balloonCloser) {
        // Over the whole stage, so that a tap anywhere closes the balloon.
        const auto display = state().display.lock();
        balloonCloser = make<Quad>(display->stage()->stageWidth(), display->stage()->stageHeight());
        balloonCloser->setName("balloonCloser");
        balloonCloser->setAlpha(0);
        balloonCloser->addEventListener(Event::TOUCH, this, [this](Event& event) {
            if (!static_cast<TouchEvent&>(event).touchOn(*balloonCloser, TouchPhase::Ended)) return;
            closeBalloon();
            balloonCloser->removeFromParent();
        });
    }
    addChild(balloonCloser);
}

void Engine::closeBalloon() {
    if (balloon) std::exchange(balloon, nullptr)->removeFromParent(true);
}

Ref<ChargeDialogInterface> Engine::showChargeItem(EngineHooks::ChargeSuccess success,
                                                  const std::vector<FirstChargeDataInApp>& infos) {
    auto& hook = hooks().showChargeItem;
    return hook ? hook(std::move(success), infos) : nullptr;
}

}  // namespace zubrix
