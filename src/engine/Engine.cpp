/*
 * Starts the application and serves what its scenes share: the design fit, platform facts, assets,
 * layout builder, side bars and error reports. init(EngineStart) fills the shared State, creates
 * the display with an Engine as its root, connects the frame, window and input signals, and then
 * calls boot(). boot() loads the packaged assets, after which sound is set up and the first scene
 * is placed beneath the bars. The static accessors read the State, while work on the display tree
 * goes through the living instance, which can be null. Reports pass through traceLog(), which
 * traces them all but sends on only those whose beginning is new.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/AppTouchProcessor.h"
#include "engine/BarShade.h"
#include "engine/ControlStyles.h"
#include "engine/DesignFit.h"
#include "engine/EngineState.h"
#include "engine/IScene.h"
#include "engine/RsrcManager.h"
#include "engine/SoundManager.h"
#include "platform/controls/PopUpManager.h"
#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Texture.h"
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

constexpr double READOUT_HEIGHT = 64;
constexpr double READOUT_Y = 500;
constexpr double READOUT_FONT_SIZE = 24;
constexpr std::uint32_t READOUT_COLOR = 0xFF00FF;

// The text between the first "=" and the next one, or the line's end.
std::string propertyValue(const std::string& line) {
    const auto begin = line.find('=');
    if (begin == std::string::npos) return {};
    // A second "=" ends the value: "key=a=b" gives "a".
    const auto end = line.find('=', begin + 1);
    return line.substr(begin + 1, end == std::string::npos ? std::string::npos : end - begin - 1);
}

void readBuildProperties(const std::string& path, Engine::PlatformInfo& info) {
    std::string text;
    try {
        text = Files::readText(path);
    } catch (const std::exception&) {
        // An unreadable file leaves the version and the device name as they were.
        trace("openerror");
        return;
    }
    std::string line;
    const auto take = [&] {
        // Keys are matched by their beginning, and a later matching line replaces the value of an
        // earlier one.
        if (line.starts_with("ro.product.model")) info.deviceName = propertyValue(line);
        if (line.starts_with("ro.build.version.sdk")) info.osVer = propertyValue(line);
        line.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // A CR followed by LF is one line end, so the LF is skipped.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            take();
        } else {
            line += text[i];
        }
    }
    // The last line may have no line end, so it is taken here.
    take();
}

}  // namespace

Engine::State& Engine::state() {
    return service<State>();
}

// --- Start-up ---

Ref<Display> Engine::init(EngineStart start) {
    auto& s = state();
    s.start = std::move(start);
    const auto& facts = Device::facts();
    s.platform = detectPlatform(facts);
    // Only the platform code is overridden; the version and device name stay as detected.
    if (s.start.platform) s.platform.platform = *s.start.platform;
    s.applicationVersion = facts.applicationVersion;
    FrameLoop::setFrameRate(FRAME_RATE);

    const auto size = Window::size();
    s.fit = DesignFit::of(size.width, size.height);
    auto display = Display::create(s.fit.stageWidth, s.fit.stageHeight, [] { return make<Engine>(); });
    const auto engine = as<Engine>(display->root());
    // The state refers to the display and the engine weakly. The caller must keep the returned
    // display, or stage2D() and instance() come to give null.
    s.display = display;
    s.engine = engine;
    s.touches = make<AppTouchProcessor>(display->stage());
    display->setTouchProcessor(s.touches);

    // The signal handlers capture plain pointers, so that a connection does not keep the display
    // or the engine alive.
    Display* shown = display.get();
    Engine* root = engine.get();
    Window::exposed().connect(root, [shown] { shown->requireRedraw(); });
    FrameLoop::frame().connect(root, [shown, root] {
        auto& clock = service<DisplayClock>();
        // The stage advances by what the display clock made of this frame, which is why its time
        // is read before and after, and not by the raw seconds.
        const auto before = clock.elapsedTime();
        // A call that the display clock's tweens and calls delay on game time counts from the next frame:
        // one delayed from a tween's end never runs in the frame that shows that end.
        const auto game = state().juggler;
        game->holdArrivingCalls(true);
        clock.frame(Clock::seconds());
        game->holdArrivingCalls(false);
        shown->advanceTime(clock.elapsedTime() - before);
        guarded([root] { root->onFrame(); });
        game->releaseHeld();
    });
    FrameLoop::render().connect(root, [shown] { shown->render(); });
    Window::deactivated().connect(root, [root] { root->onDeactivate(); });
    Window::activated().connect(root, [root] { root->onActivate(); });
    Input::key().connect(root, [root](const KeyEvent& event) { root->onKey(event); });
    addErrorReporter([](const std::exception& error) { traceLog(error); });
    s.active = Window::isActive();
    // Both times start equal, so no time counts as passed before the first frame.
    s.currentTime = s.lastTime = Clock::millis();
    // Without assets no builder is made, and uiBuilder() throws until setUiBuilder() supplies one.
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
    if (captureBase) captureBase->dispose();
    // A scene still preparing is no child yet, so the end of the tree would not reach it.
    if (const auto pending = std::exchange(state().pendingScene, nullptr)) pending->dispose();
    Sprite::onDispose();
}

// A borrowed pointer, null before init() and after the engine has gone. Test it at each use and do
// not store it, since the reference taken here ends on return.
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
    // The readout lies over the scene, so it must let touches through.
    txtMemory->setTouchable(false);
    txtMemory->setVisible(false);
    // Styles reach a control as it initialises, so they have to be installed before the first
    // screen is built.
    ControlStyles::install();
    requestSideBars();
    showLoading(true);
    auto& assets = *state().assets;
    const auto folder = Folders::package() + "/assets";
    if (Files::isFolder(folder)) assets.enqueue(folder);
    assets.loadQueue(whileAlive([this](double ratio) {
        // The callback also reports partial progress; only a ratio of 1 means that the assets are
        // there.
        if (ratio != 1) return;
        // Sound takes the loaded assets, and is set up before a scene can ask for an effect.
        SoundManager::init(state().assets);
        showInitialScene();
    }));
}

// A scene that implements IScene is placed when its progress reaches 1; any other object is placed
// at once.
void Engine::showInitialScene() {
    auto& s = state();
    if (!s.start.initialScene) return;
    const auto scene = s.start.initialScene();
    scene->setPosition(sceneX(), sceneY());
    const auto place = [](const Ref<DisplayObject>& shown) {
        // Looked up again, since the engine may have gone while the scene was preparing.
        auto* engine = instance();
        if (!engine) return;
        hideLoading();
        // Index 0 puts the scene below everything already on the engine; addBarsAbove() then
        // relies on finding it there.
        engine->addChildAt(shown, 0);
        state().baseScene = shown;
        engine->addBarsAbove(true);
    };
    if (auto* contract = dynamic_cast<IScene*>(scene.get())) {
        // The scene may store this callback, so it refers to the scene weakly; a strong reference
        // would make the scene hold itself.
        contract->setupProgress(scene->whileAlive([place, weak = Weak<DisplayObject>(scene)](double ratio) {
            if (const auto shown = weak.lock(); shown && ratio == 1) place(shown);
        }));
    } else {
        place(scene);
    }
}

Engine::PlatformInfo Engine::detectPlatform(const DeviceFacts& facts) {
    PlatformInfo info;
    // The system name outranks the runtime version: on Windows even an "IOS" or "AND" runtime
    // counts as Windows.
    const bool windows = facts.os.starts_with("Windows");
    if (facts.runtimeVersion.starts_with("IOS") && !windows) {
        info.platform = PLATFORM_IOS;
        std::vector<std::string> words;
        std::size_t begin = 0;
        for (std::size_t end; (end = facts.os.find(' ', begin)) != std::string::npos; begin = end + 1)
            words.push_back(facts.os.substr(begin, end - begin));
        words.push_back(facts.os.substr(begin));
        // For "iPhone OS 9.3.5 iPhone7,2" the version is "9.3.5" and the device "iPhone7,2". A
        // shorter text leaves the absent fields at their defaults.
        if (words.size() > 2) info.osVer = words[2];
        if (words.size() > 3) info.deviceName = words[3];
    } else if (facts.runtimeVersion.starts_with("AND") && !windows) {
        // Detection does not tell the two Android codes apart and always picks this one; the other
        // can come from the platform given to init().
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
    // The web pages get a mobile code even on a desktop, where this one stands in.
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
    // Borrowed, and null when the start brought no assets.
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
    // Copies the animation entries of a layout element onto the object built from it, so that
    // later code can read them from userData() without the layout.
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
    // Stage coordinates become design coordinates: with sceneX 0 and sceneY 72, the stage point
    // (100, 172) gives (100, 100).
    return object.localToGlobal({x, y}) - Point{static_cast<double>(sceneX()), static_cast<double>(sceneY())};
}

// --- Side bars ---

void Engine::requestSideBars() {
    auto& s = state();
    // Nothing to do when the bars exist or their picture is already loading, so this can be called
    // for every scene.
    if (imgSideBar_ || s.sideBarRequested) return;
    // Once the boot has loaded the packaged assets, their texture of the picture serves without a load.
    if (const auto loaded = assetManager().texture(AssetManager::nameOf(SIDE_BAR_PATH)))
        return makeSideBars(loaded);
    // A packaged picture: without one there are no bars, and no server is asked for it.
    const auto packaged = Files::resolve(Folders::package(), SIDE_BAR_PATH);
    if (!packaged || !Files::isFile(*packaged)) return;
    s.sideBarRequested = true;
    RsrcManager::getInstance().loadBitmapData(
        SIDE_BAR_PATH, false, whileAlive([this](Ref<const Bitmap> bitmap, bool failed) {
            state().sideBarRequested = false;
            // Nothing at all: the load was cancelled, and the next
            // scene asks again. A dummy is no side bar.
            if (!bitmap || failed) return;
            // The boot loads the same picture with the packaged
            // assets; one texture of it is enough.
            const auto loaded = assetManager().texture(AssetManager::nameOf(SIDE_BAR_PATH));
            makeSideBars(loaded ? loaded : Texture::fromBitmap(*bitmap));
        }));
}

void Engine::makeSideBars(const Ref<Texture>& picture) {
    const double width = picture->width();
    // Centres the picture on the design area. With a width of 1136 and sceneX 0, x is -248.
    const double x = sceneX() - (width - SCENE_WIDTH) / 2;
    imgSideBar_ = make<Sprite>();
    imgSideBar_->setPosition(x, 0);
    // Only the two outer strips are drawn, leaving the design area uncovered. At a width of 1136
    // each is 248 wide, the right one beginning at 888, which is 640 on the stage. A picture no
    // wider than the scene gives no strips.
    if (const double strip = (width - SCENE_WIDTH) / 2; strip > 0) {
        for (const double left : {0.0, width - strip}) {
            const auto part = make<Image>(Texture::region(picture, {left, 0, strip, picture->height()}));
            part->setX(left);
            imgSideBar_->addChild(part);
        }
    }
    // A screen taller than the bars would show the scene beyond its design area (the crane's cable above
    // the machine) at its edges: there they reach to the edge.
    const auto& fit = state().fit;
    const double top = std::max(BAR_HEIGHT, double(fit.sceneY));
    // Computed from what is left below the scene, because halving rounds down: a stage height of
    // 1139 has 1 point above and 2 below.
    const double bottom = std::max(BAR_HEIGHT, double(fit.stageHeight - fit.sceneY - SCENE_HEIGHT));
    quadTopBar_ = make<Quad>(width, top, BAR_COLOR);
    // The bar hangs upward from the design area's top edge, so extra height grows away from the
    // scene.
    quadTopBar_->setPosition(x, sceneY() - top);
    quadBottomBar_ = make<Quad>(width, bottom, BAR_COLOR);
    quadBottomBar_->setPosition(x, sceneY() + SCENE_HEIGHT);
    imgSideBar_->setName("sideBar");
    quadTopBar_->setName("topBar");
    quadBottomBar_->setName("bottomBar");
    for (const auto& bar : bars()) bar->setTouchable(false);
    // The picture can arrive when a scene is already showing; over a prize list the bars are added
    // but stay hidden.
    addBarsAbove(kindOf(state().currentScene) != IScene::Kind::PrizeList);
}

void Engine::shadeBars(const Ref<Quad>& shade) {
    auto* engine = instance();
    if (!engine || !shade || !engine->imgSideBar_ || engine->imgSideBar_->parent() != engine) return;
    // One past the highest bar, so with bars at 1, 2 and 3 the shade goes in at 4: over the bars,
    // but under whatever already lay above them.
    int above = 0;
    for (const auto& bar : engine->bars())
        if (bar && bar->parent() == engine) above = std::max(above, engine->childIndex(bar.get()) + 1);
    engine->addChildAt(make<BarShade>(shade, shade->color()), above);
}

std::array<Ref<DisplayObject>, 3> Engine::bars() const {
    return {imgSideBar_, quadTopBar_, quadBottomBar_};
}

void Engine::addBarsAbove(bool visible) {
    // The bars come off first, so that the index of the base scene is counted without them.
    removeBars();
    const auto base = state().baseScene.lock();
    // Directly above the base scene when it is the lowest child, otherwise at the very bottom.
    int index = base && childIndex(base.get()) == 0 ? 1 : 0;
    for (const auto& bar : bars()) {
        // The bars are null until their picture has been loaded.
        if (!bar) continue;
        bar->setVisible(visible);
        addChildAt(bar, index++);
    }
}

void Engine::removeBars() {
    for (const auto& bar : bars())
        if (bar && bar->parent() == this) removeChild(bar.get());
}

// --- Error reports ---

namespace {

void postReport(std::string text, std::string_view message, bool postable, std::set<std::string>& heads,
                const EngineHooks& hooks) {
    // The message is joined before the beginning is compared, so it can tell two reports with the
    // same short text apart.
    if (!message.empty()) text += "\n" + std::string(message);
    trace(text);
    // Leaves before the beginning is recorded, so a report that is only traced does not block a
    // later one that may be sent.
    if (!postable) return;
    if (!heads.insert(text.substr(0, Engine::REPORT_HEAD_LENGTH)).second) return;
    call(hooks.sendTraceLog, text);
}

std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    // Each part is followed by a space, the last one too: "a" and "b" give "a b ".
    for (const auto part : parts) (text += part) += ' ';
    return text;
}

}  // namespace

void Engine::traceLog(const std::exception& error, std::string_view message) {
    auto& s = state();
    // Every error counts, repeats included, so a recurring error uses up the allowance although it
    // is sent once. Plain text reports have no such limit.
    const bool postable = s.errorCount < MAX_ERROR_REPORTS;
    ++s.errorCount;
    postReport(error.what(), message, postable, s.reportHeads, s.hooks);
}

void Engine::traceLog(std::string_view text, std::string_view message) {
    auto& s = state();
    postReport(std::string(text), message, true, s.reportHeads, s.hooks);
}

bool Engine::assertWithTraceLog(bool condition, std::initializer_list<std::string_view> parts) {
    // Reports the failure and lets the caller go on, where assertWithError() throws.
    if (!condition) traceLog(std::runtime_error("Assertion failed"), joined(parts));
    return false;
}

void Engine::assertWithError(bool condition, std::initializer_list<std::string_view> parts) {
    if (!condition) throw std::runtime_error("Assertion failed: " + joined(parts));
}

}  // namespace zubrix
