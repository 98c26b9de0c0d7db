// The web pages of the connector and the web authentication key.
#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "engine/Engine.h"
#include "net/HttpConnector.h"
#include "net/PageAddress.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Http.h"
#include "toolkit/core/VeskGlobal.h"

namespace zubrix {

namespace {

std::string accountId() {
    return std::to_string(UserDataWrapper::getZubrix_Uid());
}

// A device without a stored id yields an empty text, which still fills its place in an address.
std::string uiid() {
    return DataStorage::getUiid().value_or("");
}

}  // namespace

// Fetches the key that openBrowserPage puts into its addresses. The callback runs after success
// and failure alike, so it must not take a key for granted.
void HttpConnector::loginWebPage(Callback callback) {
    const auto platform = Engine::getPlatform4Web();
    auto request = Http::formPost(
        pageUrl(PageAddress::fill(GameSetting::getOtherText("url.get.authkey"), {PageAddress::CLIENT_PATH})),
        {{"user_id", accountId()}});
    request.userAgent = PageAddress::userAgent(platform);
    // Puts a limit on the size of the answer, which is parsed in memory as a whole.
    request.maxAnswerBytes = MAX_PAGE_ANSWER_BYTES;
    if (shell.showLoading) shell.showLoading();
    Http::send(std::move(request), whileAlive([this, callback](const HttpResponse& response) {
                   // Hidden before anything else, so that the loading display is gone in every
                   // outcome, also when the error message below opens.
                   if (shell.hideLoading) shell.hideLoading();
                   // A failed transfer is only traced, and a key from an earlier call stays in
                   // use.
                   if (!response.ok()) {
                       trace("loginWebPage failed: " + response.error);
                   } else {
                       try {
                           const auto json =
                               nlohmann::json::parse(response.body.begin(), response.body.end());
                           // An answer that is no object gets the end iterator, so it takes the
                           // same path as an object without "data": the old key is dropped.
                           const auto data = json.is_object() ? json.find("data") : json.end();
                           if (data != json.end() && data->is_string()) {
                               authKey = data->get<std::string>();
                           } else {
                               authKey.reset();
                           }
                       } catch (const std::exception& error) {
                           // Reached when the body is not valid JSON. The parser throws before
                           // authKey is touched, so the earlier key remains, and the player sees a
                           // message.
                           trace(std::string("loginWebPage failed: ") + error.what());
                           if (shell.traceLog)
                               shell.traceLog(std::string("loginWebPage failed: ") + error.what());
                           showMessage(ConnectorShell::TYPE_ERROR,
                                       GameSetting::getUIText("message.error.response_mismatch"));
                       }
                   }
                   if (callback) callback();
               }));
}

// Fills %1$s with the client path, %2$s with the account id and %3$s with the key. Without a key
// the page gets the word "null", so the address keeps its shape.
void HttpConnector::openBrowserPage(std::string_view key) {
    const auto address = PageAddress::fill(GameSetting::getOtherText(key),
                                           {PageAddress::CLIENT_PATH, accountId(), authKey.value_or("null")});
    if (shell.openUrl) shell.openUrl(pageUrl(address));
}

// Expands the address through pageUrl, so callers pass it unexpanded. Where the shell offers no
// web view the result is null and closed is dropped without being called.
Ref<ChargeDialogInterface> HttpConnector::showWebView(const std::string& address, Callback closed) {
    return shell.showWebView ? shell.showWebView(pageUrl(address), std::move(closed)) : nullptr;
}

// The order of the values is fixed by the numbers in the template: the client path is %1$s and the
// access code %7$s, both unencoded, and the five between them are Base64. A value added in the
// middle would shift all later ones.
std::string HttpConnector::chargePageUrl() const {
    const auto platform = Engine::getPlatform4Web();
    return PageAddress::fill(
        GameSetting::getOtherText("url.charge.both"),
        {PageAddress::CLIENT_PATH, PageAddress::base64(accountId()), PageAddress::base64(uiid()),
         PageAddress::base64("purchase"), PageAddress::base64(PageAddress::userAgentWord(platform)),
         PageAddress::base64(Engine::applicationVersion()), PageAddress::chargeAccessCode(platform)});
}

Ref<ChargeDialogInterface> HttpConnector::showChargePage(Callback closeCallback) {
    return showWebView(chargePageUrl(), std::move(closeCallback));
}

// This template numbers its values differently from chargePageUrl: there is no client path, so
// %1$s is the account id, and the platform word is fixed instead of taken from the running
// platform.
Ref<ChargeDialogInterface> HttpConnector::showIosChargePage(Callback closeCallback) {
    const auto address = PageAddress::fill(
        GameSetting::getOtherText("url.ios.charge"),
        {PageAddress::base64(accountId()), PageAddress::base64(uiid()), PageAddress::base64("purchase"),
         PageAddress::base64("ios_2d"), PageAddress::base64(Engine::applicationVersion())});
    return showWebView(address, std::move(closeCallback));
}

void HttpConnector::showOrderPage() {
    openBrowserPage("url.order");
}
void HttpConnector::showCreditCardRegisterPage() {
    openBrowserPage("url.credit.card.register");
}
void HttpConnector::showCreditCardRegisterCampaignPage() {
    openBrowserPage("url.credit.card.register.campaign");
}
void HttpConnector::showForgetPasswordPage() {
    openBrowserPage("url.forget.password");
}
void HttpConnector::showInquiryPage() {
    showWebView(
        PageAddress::fill(GameSetting::getOtherText("url.contact"), {PageAddress::base64(accountId())}));
}
void HttpConnector::showTOSPage() {
    showWebView(GameSetting::getOtherText("url.rule"));
}
void HttpConnector::showChargeRulePage() {
    showWebView(GameSetting::getOtherText("url.zcpurchase"));
}
void HttpConnector::showInfoPage() {
    const bool qm = Engine::getPlatform4Web() == Engine::PLATFORM_ANDROID_QM;
    showWebView(GameSetting::getOtherText(qm ? "url.info.qm" : "url.info"));
}

void HttpConnector::showMaintenancePage() {
    // An empty language gives "maintenance.html"; "en" would give "maintenance_en.html".
    const auto lang = VeskGlobal::getConstLang();
    // Its close leads to the title: whoever waited on the server cannot go on. Where no view opens there
    // is no close to wait for, and the title comes at once.
    const auto view = showWebView("rsrc/html/maintenance" + (lang.empty() ? "" : "_" + lang) + ".html",
                                  whileAlive([this] { goTitleByConnectError(); }));
    if (!view) goTitleByConnectError();
}

// Runs the page method of exactly this name, upper and lower case included, and returns false
// without opening anything when the table has none.
bool HttpConnector::openPageByName(std::string_view name) {
    using Opener = void (HttpConnector::*)();
    // The size must match the rows. Raised to 10 without a new row, the table would end in an
    // empty name with a null method pointer, and an empty name would then call it. The charge
    // pages return a dialog and take a callback, so they do not fit Opener.
    static constexpr std::array<std::pair<std::string_view, Opener>, 9> openers{{
        {"showOrderPage", &HttpConnector::showOrderPage},
        {"showCreditCardRegisterPage", &HttpConnector::showCreditCardRegisterPage},
        {"showCreditCardRegisterCampaignPage", &HttpConnector::showCreditCardRegisterCampaignPage},
        {"showForgetPasswordPage", &HttpConnector::showForgetPasswordPage},
        {"showMaintenancePage", &HttpConnector::showMaintenancePage},
        {"showInquiryPage", &HttpConnector::showInquiryPage},
        {"showTOSPage", &HttpConnector::showTOSPage},
        {"showChargeRulePage", &HttpConnector::showChargeRulePage},
        {"showInfoPage", &HttpConnector::showInfoPage},
    }};
    for (const auto& [opener, run] : openers) {
        if (opener == name) {
            (this->*run)();
            return true;
        }
    }
    return false;
}

}  // namespace zubrix
