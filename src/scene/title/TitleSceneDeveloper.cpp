// The title's developer members: aids that no shipped control reaches. With `DebugConfig::DEBUG_MODE` on,
// the title shows buttons for them at the head of its screen.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "crane/CraneGame2d.h"
#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "engine/ApplicationSettings.h"
#include "engine/DebugConfig.h"
#include "engine/Engine.h"
#include "platform/controls/PushButton.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Event.h"
#include "playlog/ReplayListDialog.h"
#include "scene/initial/InitialScene.h"
#include "scene/prizelist/PrizeListScene.h"
#include "scene/title/TitleScene.h"
#include "scene/title/UserTakeoverDialog.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MessageDialog.h"

namespace zubrix {
namespace {

constexpr const char* TAKEOVER_BUTTON = "btnTakeover";
constexpr const char* WEB_PLATFORM_BUTTON = "btnWebPagePlatform";
constexpr const char* LANG_BUTTON = "btnChangeLang";
constexpr const char* NO_DEBUG_BUTTON = "btnNoDebug";
constexpr const char* SERVER_TEXT = "txtServer";
constexpr std::array DEVELOPER_CONTROLS = {TAKEOVER_BUTTON, WEB_PLATFORM_BUTTON, LANG_BUTTON, NO_DEBUG_BUTTON,
                                           SERVER_TEXT};

// Clear of the start text, which pulses at the foot of the screen.
constexpr double TOP_GAP = 40;
constexpr double ROW_HEIGHT = 84;
constexpr double BUTTON_HEIGHT = 72;
constexpr double WIDE_BUTTON = 240;
constexpr double NARROW_BUTTON = 180;
constexpr double LABEL_FONT_SIZE = 26;
constexpr std::uint32_t LABEL_COLOR = 0xffffff;
constexpr double SERVER_FONT_SIZE = 22;
constexpr std::uint32_t SERVER_COLOR = 0xffffff;
constexpr std::uint32_t SERVER_OUTLINE = 0x333333;

// The web pages' platform codes in the order the button cycles them, with the button's words.
struct WebPlatform {
    int code;
    const char* label;
};
constexpr std::array WEB_PLATFORMS = {WebPlatform{Engine::PLATFORM_IOS, "ios"},
                                      WebPlatform{Engine::PLATFORM_ANDROID, "google"},
                                      WebPlatform{Engine::PLATFORM_ANDROID_QM, "nora"}};

std::size_t webPlatformIndex(int code) {
    const auto found = std::find_if(WEB_PLATFORMS.begin(), WEB_PLATFORMS.end(),
                                    [code](const WebPlatform& platform) { return platform.code == code; });
    return found == WEB_PLATFORMS.end() ? 0 : static_cast<std::size_t>(found - WEB_PLATFORMS.begin());
}

// The setting "langs" names the traditional Chinese texts "tw"; the rest of the client speaks of "zh-TW".
std::string languageCode(const std::string& settingLang) {
    return settingLang == "tw" ? "zh-TW" : settingLang;
}

// The current language's place in the setting "langs"; the end when it has none.
std::vector<std::string>::const_iterator currentLanguage(const std::vector<std::string>& langs) {
    const auto current = GameSetting::languageClass(GameSetting::language());
    return std::find_if(langs.begin(), langs.end(),
                        [&](const std::string& lang) { return GameSetting::languageClass(lang) == current; });
}

// The language button's word: the current language as "langs" names it.
std::string currentLanguageLabel() {
    const auto langs = GameSetting::getLangs();
    const auto found = currentLanguage(langs);
    return found == langs.end() ? GameSetting::language() : *found;
}

// The language after the current one in the setting "langs", round to the first.
std::string nextLanguage() {
    const auto langs = GameSetting::getLangs();
    const auto found = currentLanguage(langs);
    if (found == langs.end() || std::next(found) == langs.end()) return languageCode(langs.front());
    return languageCode(*std::next(found));
}

}  // namespace

void TitleScene::showReplayList() {
    make<ReplayListDialog>();
}

void TitleScene::start(std::int32_t craneGameSettingID) {
    Engine::switchScene(make<CraneGame2d>(nullptr, CraneGame2d::TicketMap{}, CraneGame2d::Services{},
                                          CraneGame2d::MoneyMap{}, false, craneGameSettingID));
}

void TitleScene::showDeveloperControls() {
    createTakeoverButton();
    const double rowY = TOP_GAP + ROW_HEIGHT;
    const double gap = (Engine::sceneWidth() - 3 * NARROW_BUTTON) / 4;
    addDeveloperButton(WEB_PLATFORM_BUTTON, "", gap, rowY, NARROW_BUTTON,
                       [this] { procChangeWebPagePlatform(); });
    updateWebPagePlatformText();
    addDeveloperButton(LANG_BUTTON, currentLanguageLabel(), 2 * gap + NARROW_BUTTON, rowY, NARROW_BUTTON,
                       [this] { procChangeLang(); });
    addDeveloperButton(NO_DEBUG_BUTTON, GameSetting::getUIText("title.dev.nodebug"),
                       3 * gap + 2 * NARROW_BUTTON, rowY, NARROW_BUTTON, [this] { procNoDebug(); });
    updateServerText();
}

void TitleScene::addDeveloperButton(const char* name, const std::string& label, double x, double y,
                                    double width, Callback action) {
    if (const auto old = childByName(name)) old->removeFromParent(true);
    const auto button = make<PushButton>();
    button->setName(name);
    // The default label is black, unreadable on the default dark skin.
    button->setLabelFactory([] {
        auto field = make<ColorTextField>(0, 0, "", "std_bold", LABEL_FONT_SIZE, LABEL_COLOR);
        field->setAutoSize(TextAutoSize::Both);
        return Ref<DisplayObject>(field);
    });
    button->setLabel(label);
    button->setSize(width, BUTTON_HEIGHT);
    button->setPosition(x, y);
    button->addEventListener(Event::TRIGGERED, this, [action = std::move(action)](Event&) { action(); });
    addChild(button);
}

void TitleScene::createTakeoverButton() {
    addDeveloperButton(TAKEOVER_BUTTON, GameSetting::getUIText("title.dev.takeover"),
                       (Engine::sceneWidth() - WIDE_BUTTON) / 2, TOP_GAP, WIDE_BUTTON,
                       [this] { procTakeover(); });
}

void TitleScene::procTakeover() {
    make<UserTakeoverDialog>(whileAlive([this] { entranceLogin(); }));
}

void TitleScene::procNewAccount() {
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_YESNO, GameSetting::getUIText("title.dev.new.account"),
                        [](int answer) {
                            if (answer != MessageDialog::ANSWER_YES) return;
                            // An identifier of zeros is no identifier: the next login asks for a new one.
                            DataStorage::setUiidForDebug("");
                            DataStorage::resetLocalData();
                            DataStorage::setLastConnectedServletHost(std::nullopt);
                        });
}

void TitleScene::procNoDebug() {
    DebugConfig::DEBUG_MODE = false;
    for (const char* name : DEVELOPER_CONTROLS)
        if (const auto control = childByName(name)) control->removeFromParent(true);
}

void TitleScene::updateServerText() {
    auto text = as<ColorTextField>(childByName(SERVER_TEXT));
    if (!text) {
        text = make<ColorTextField>(Engine::sceneWidth(), SERVER_FONT_SIZE * 2, "", "std_bold",
                                    SERVER_FONT_SIZE, SERVER_COLOR);
        text->setName(SERVER_TEXT);
        text->setOutline(true);
        text->setOutlineColor(SERVER_OUTLINE);
        text->setTouchable(false);
        text->setPosition(0, TOP_GAP + 2 * ROW_HEIGHT);
        addChild(text);
    }
    text->setText(ApplicationSettings::getDefaultServletHost());
}

void TitleScene::procChangeWebPagePlatform() {
    const auto next = (webPlatformIndex(DebugConfig::WEB_PLATFORM) + 1) % WEB_PLATFORMS.size();
    DebugConfig::WEB_PLATFORM = WEB_PLATFORMS[next].code;
    updateWebPagePlatformText();
}

void TitleScene::updateWebPagePlatformText() {
    if (const auto button = as<PushButton>(childByName(WEB_PLATFORM_BUTTON)))
        button->setLabel(WEB_PLATFORMS[webPlatformIndex(DebugConfig::WEB_PLATFORM)].label);
}

void TitleScene::procChangeLang() {
    const auto lang = nextLanguage();
    // The setting file of the language hands its texts to the toolkit as it installs.
    GameSetting::setup(whileAlive([](bool) {
                           // The prize list's atlas holds the words of the language it was loaded in.
                           Engine::assetManager().removeAtlas(PrizeListScene::ATLAS);
                           if (const auto& title = InitialScene::nextScene()) Engine::switchScene(title());
                       }),
                       lang);
}

}  // namespace zubrix
