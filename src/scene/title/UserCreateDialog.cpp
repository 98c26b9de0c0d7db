#include "scene/title/UserCreateDialog.h"

#include <utility>

#include "data/GameSetting.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/CountryInfo.h"
#include "data/compati/record/FirstLoginInfo.h"
#include "data/compati/record/UserProfData.h"
#include "engine/Engine.h"
#include "net/HttpConnector.h"
#include "platform/controls/TextInput.h"
#include "platform/core/Services.h"
#include "platform/core/Utf.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/layout/LayoutResult.h"
#include "platform/runtime/Device.h"
#include "scene/title/LoginNotices.h"
#include "scene/title/TitleScene.h"
#include "toolkit/text/PartialBitmapFont.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MessageDialog.h"
#include "util/StringUtil.h"

namespace zubrix {
namespace {

using Constants = VtvServletConstants;

// The nickname is typed in the dialogs' body font.
constexpr const char* INPUT_FONT = "std_thin";
constexpr double INPUT_FONT_SIZE = 28;

struct Hooks {
    UserCreateDialog::TakeoverOpener takeover;
};

Hooks& hooks() {
    return service<Hooks>();
}

void showNotice(const std::string& text) {
    // Over the dialog, whose blur stays.
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, text, {}, std::nullopt, std::nullopt, std::nullopt,
                        false, false);
}

}  // namespace

void UserCreateDialog::setTakeoverOpener(TakeoverOpener opener) {
    hooks().takeover = std::move(opener);
}

UserCreateDialog::UserCreateDialog(const Ref<TitleScene>& scene, Callback successCallback,
                                   std::vector<Ref<CountryInfo>> countryInfos, std::int32_t defaultCountryId)
    : CountryChoiceDialog(std::move(countryInfos), defaultCountryId),
      scene(scene),
      successCallback(std::move(successCallback)) {}

void UserCreateDialog::init() {
    CountryChoiceDialog::init();
    // Closed without an account, the title offers its start button again.
    closeCallback = [weak = scene] {
        if (const auto title = weak.lock()) title->enableStartButton();
    };
    // Until its layout arrives the request holds the dialog; from its show on, the pop-up layer does.
    Engine::setupLayout(countryInfos.empty() ? LAYOUT : LAYOUT_WITH_COUNTRY,
                        [self = refOf(this)](const LayoutResult& result) { self->build(result); });
}

void UserCreateDialog::build(const LayoutResult& result) {
    const auto title = scene.lock();
    // A dialog whose title has gone, or that the title no longer shows, has nobody to serve.
    if (isDisposed() || !title || title->isDisposed() || Engine::getScene() != title) {
        if (result.object) result.object->dispose();
        return;
    }
    sprite = as<Sprite>(result.object);
    if (!sprite) return;
    setPartText("txtDesc", GameSetting::getUIText("login.desc"));
    setPartText("txtName", GameSetting::getUIText("login.name"));
    setPartText("txtLogin", GameSetting::getUIText("login.btn.new"));
    setPartText("txtTakeover", GameSetting::getUIText("takeover.btn"));
    if (!countryInfos.empty()) {
        setPartText("titleCountry", GameSetting::getUIText("common.country"));
        setPartText("txtCountry",
                    countryInfo ? countryInfo->name : GameSetting::getUIText("please.select.country"));
    }
    inputName = as<TextInput>(DisplayUtil::find(*sprite, "inputName"));
    if (inputName) {
        useInputText(*inputName, INPUT_FONT, INPUT_FONT_SIZE);
    }
    const auto wire = [this](std::string_view name, void (UserCreateDialog::*handler)()) {
        const auto button = DisplayUtil::find(*sprite, name);
        if (button)
            button->addEventListener(Event::TRIGGERED, this, [this, handler](Event&) { (this->*handler)(); });
        return button;
    };
    wire("btnLogin", &UserCreateDialog::procLogin);
    wire("btnCountry", &UserCreateDialog::procCountry);
    const auto login = DisplayUtil::find(*sprite, "btnLogin");
    const auto takeover = wire("btnTakeover", &UserCreateDialog::procTakeover);
    if (takeover && !hooks().takeover) {
        takeover->setVisible(false);
        // Alone, the login button stands in the middle.
        if (const auto panel = DisplayUtil::find(*sprite, "imgBG"); panel && login)
            login->setX(panel->x() + (panel->width() - login->width()) / 2);
    }
    // The words beside the terms' key are read as a link, so they open the terms too.
    for (const char* name : {"btnRule", "btnRuleWords"})
        if (const auto rule = DisplayUtil::find(*sprite, name))
            rule->addEventListener(Event::TRIGGERED, this,
                                   [](Event&) { HttpConnector::main().showTOSPage(); });
    show(true);
}

void UserCreateDialog::procLogin() {
    if (processNow || isClosing()) return;
    processNow = true;
    // Sent as typed, untrimmed; only its length and its letters are checked here.
    const auto nickname = inputName ? inputName->text() : std::string();
    const auto length = static_cast<int>(utf16Length(nickname));
    if (length < PLAYERNAME_LENGTH_MIN || length > PLAYERNAME_LENGTH_MAX) {
        auto text = GameSetting::getUIText("login.err.name.length");
        text = StringUtil::replaceFirst(text, "%1$d", std::to_string(PLAYERNAME_LENGTH_MIN));
        text = StringUtil::replaceFirst(text, "%2$d", std::to_string(PLAYERNAME_LENGTH_MAX));
        return refused(text);
    }
    // What the field cannot show, the player cannot see being sent, and the name cannot be changed later.
    if (!PartialBitmapFont::canDraw(nickname, INPUT_FONT))
        return refused(GameSetting::getUIText("login.err.name.letters"));
    if (!countryInfos.empty() && !countryInfo)
        return refused(GameSetting::getUIText("please.select.country"));

    auto info = std::make_shared<FirstLoginInfo>();
    info->prof = std::make_shared<UserProfData>();
    info->prof->nickname = nickname;
    info->prof->gender = 0;
    // The wire carries the country in a byte.
    info->prof->country_id = countryInfo ? static_cast<std::int8_t>(countryInfo->id) : std::int8_t{0};
    info->locale = Device::facts().language;
    HttpConnector::main().createUser(
        info,
        whileAlive([this](std::int32_t code, const WireValue& messages, const WireValue& presents,
                          const WireValue& bonuses) { onCreated(code, messages, presents, bonuses); }),
        // Ended without its answer: the player may try again.
        whileAlive([this] { processNow = false; }));
}

void UserCreateDialog::onCreated(std::int32_t code, const WireValue& messages, const WireValue& presents,
                                 const WireValue& bonuses) {
    if (code == Constants::RESPONSE_LOGIN_SUCCESS) {
        // Read before anything shows, so that lists of the wrong kind stop here as a mismatch.
        auto messageList = LoginNotices::messagesOf(messages);
        auto presentList = LoginNotices::presentsOf(presents);
        auto bonusList = LoginNotices::bonusesOf(bonuses);
        closeCallback = nullptr;
        TitleScene::showLoginMessage(messageList, presentList, bonusList, true, successCallback);
        procClose(true, true);
        return;
    }
    if (code == Constants::RESPONSE_CREATE_USER_ALREADY) {
        // The device has its account already: the entrance login finds it.
        closeCallback = [weak = scene] {
            if (const auto title = weak.lock()) title->entranceLogin();
        };
        procClose(true, true);
        return;
    }
    if (code == Constants::RESPONSE_CREATE_USER_INVALID)
        return refused(GameSetting::getUIText("login.err.name.invalid"));
    refused(GameSetting::getUIText("message.error.response_mismatch"));
}

void UserCreateDialog::refused(const std::string& text) {
    showNotice(text);
    processNow = false;
}

void UserCreateDialog::procCountry() {
    // Without countries the layout has no country button.
    if (!countryInfos.empty()) selectCountry();
}

void UserCreateDialog::procTakeover() {
    if (processNow || isClosing() || !hooks().takeover) return;
    hooks().takeover(whileAlive([this] {
        // Under the new identifier the entrance login starts over; the takeover dialog takes the blur.
        closeCallback = [weak = scene] {
            if (const auto title = weak.lock()) title->entranceLogin();
        };
        procClose(false, true);
    }));
}

}  // namespace zubrix
