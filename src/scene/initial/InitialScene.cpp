/*
 * Runs the boot as a chain of callbacks: the setting file, the stores, the local data, the old
 * image folder, then the switch in finish(). Damaged stores make a detour through
 * offerFreshStart(), which runs the last two steps itself once the player answers.
 * showStorageFailure() is the dead end: finish() is not reached, isBooted() stays false and the
 * shared State goes on holding the scene.
 */
#include "scene/initial/InitialScene.h"

#include <memory>
#include <string>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/StorageError.h"
#include "data/compati/def/DictDef.h"
#include "data/compati/def/GameDef.h"
#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "engine/RsrcManager.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/display/Quad.h"
#include "platform/runtime/Files.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/text/ColorTextField.h"
#include "ui/MessageDialog.h"

namespace zubrix {
namespace {

constexpr double MESSAGE_MARGIN = 40;
constexpr double MESSAGE_HEIGHT = 240;
constexpr double MESSAGE_FONT_SIZE = 26;
constexpr std::uint32_t MESSAGE_COLOR = 0xFFFFFF;
constexpr std::uint32_t MESSAGE_BACKDROP = 0x3E2723;
constexpr double MESSAGE_BACKDROP_ALPHA = 0.9;

// By the toolkit's language class, since the setting file's texts may be all that the boot could read.
std::string storageFailureText() {
    // An empty language class selects the Japanese text and "tw" the Chinese one; any other value
    // falls through to English.
    const auto lang = VeskGlobal::getConstLang();
    if (lang.empty())
        return "ゲームのデータを開けません。\nデータフォルダに書き込めるか確かめてから、\nもう一度起動してく"
               "ださい。";
    if (lang == "tw") return "無法開啟遊戲的資料。\n請確認資料夾可以寫入，\n然後重新啟動遊戲。";
    return "The game's saved data cannot be opened.\nCheck that its data folder can be written,\nthen start "
           "the game again.";
}

struct State {
    InitialScene::NextScene next;
    // The scene while it boots: the engine does not hold a scene that never reports.
    Ref<InitialScene> booting;
};

State& state() {
    return service<State>();
}

}  // namespace

void InitialScene::setNextScene(NextScene factory) {
    state().next = std::move(factory);
}

const InitialScene::NextScene& InitialScene::nextScene() {
    return state().next;
}

// The reference in State keeps the scene alive between callbacks; finish() gives it up.
Ref<InitialScene> InitialScene::start() {
    auto scene = make<InitialScene>();
    state().booting = scene;
    return scene;
}

void InitialScene::setupProgress(Progress) {}

void InitialScene::init() {
    Sprite::init();
    setName("InitialScene");
    // The callback's flag is not looked at: the stores are opened whatever it says. They are
    // opened from a delayed call, not inside the callback itself.
    GameSetting::setup(whileAlive(
        [this](bool) { Engine::juggler().delayCall(*this, STORAGE_STEP_DELAY, [this] { openStorage(); }); }));
}

void InitialScene::openStorage() {
    try {
        DataStorage::init(whileAlive([this] { loadLocalData(); }));
    } catch (const StorageError& error) {
        trace(error.what());
        showStorageFailure(error.what());
    }
}

// Loads at most twice. A first IoError erases the local data and tries again; a second one ends
// the boot with the failure panel.
void InitialScene::loadLocalData() {
    try {
        DataStorage::loadLocalData();
    } catch (const IoError& error) {
        trace(std::string("data broken: ") + error.what());
        DataStorage::resetLocalData();
        try {
            DataStorage::loadLocalData();
        } catch (const IoError& again) {
            // The broken copy could not be erased: the store is as good as closed.
            return showStorageFailure(again.what());
        }
    }
    // Returns without finishing, since the remaining steps wait for the player's answer.
    if (!DataStorage::setAside().files.empty()) return offerFreshStart();
    deleteOldImageFolder();
    finish();
}

void InitialScene::offerFreshStart() {
    const auto& setAside = DataStorage::setAside();
    // The text depends on whether the player's id was lost along with the damaged files.
    const std::string says =
        GameSetting::getUIText(setAside.uiidLost ? DAMAGED_NEW_PLAYER_KEY : DAMAGED_KEPT_KEY);
    // The loading pop-up makes way for the message box and comes back before the remaining steps.
    // The button's number is ignored, so every answer goes on.
    Engine::hideLoading();
    MessageDialog::show(MessageDialog::TYPE_ERROR, says, whileAlive([this](int) {
                            Engine::showLoading();
                            deleteOldImageFolder();
                            finish();
                        }),
                        std::nullopt, GameSetting::getUIText(FRESH_START_KEY));
}

void InitialScene::deleteOldImageFolder() {
    const auto folder = RsrcManager::getCacheFile(OLD_IMAGE_FOLDER);
    // No cache path, or no such folder, means there is nothing to delete.
    if (!folder || !Files::isFolder(*folder)) return;
    trace("delete old image folder");
    try {
        Files::remove(*folder);
    } catch (const IoError& error) {
        // Only space is lost: nothing reads the old folder any more.
        trace(std::string("the old image folder stays: ") + error.what());
    }
}

void InitialScene::finish() {
    booted = true;
    // Takes the reference out of State but holds it until the function returns, so the scene still
    // exists when dispose() runs after the switch.
    const auto self = std::move(state().booting);
    if (const auto& next = state().next) Engine::switchScene(next());
    dispose();
}

// The reason goes to the trace only; the player reads the fixed text of storageFailureText().
void InitialScene::showStorageFailure(const std::string& reason) {
    Engine::hideLoading();
    const auto panel = make<Sprite>();
    panel->setName("storageFailure");
    const auto backdrop = make<Quad>(Engine::sceneWidth(), Engine::sceneHeight(), MESSAGE_BACKDROP);
    backdrop->setAlpha(MESSAGE_BACKDROP_ALPHA);
    panel->addChild(backdrop);
    // The margin is taken off both sides: a scene 640 wide leaves 560 for the text, which starts
    // at 40.
    const auto message = make<ColorTextField>(Engine::sceneWidth() - 2 * MESSAGE_MARGIN, MESSAGE_HEIGHT,
                                              storageFailureText(), "std", MESSAGE_FONT_SIZE, MESSAGE_COLOR);
    message->setName("storageFailureText");
    // Centres the text's box vertically: in a scene 960 high it starts at (960 - 240) / 2 = 360.
    message->setPosition(MESSAGE_MARGIN, (Engine::sceneHeight() - MESSAGE_HEIGHT) / 2);
    panel->addChild(message);
    panel->setPosition(Engine::sceneX(), Engine::sceneY());
    Engine::addPopUp(panel, true);
    trace("the boot stops: " + reason);
}

}  // namespace zubrix
