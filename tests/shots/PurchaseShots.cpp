#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Shots.h"
#include "data/compati/record/FirstChargeDataInApp.h"
#include "devserver/Catalogue.h"
#include "engine/Engine.h"
#include "platform/runtime/Bitmap.h"
#include "platform/webview/WebView.h"
#include "toolkit/core/VeskGlobal.h"
#include "ui/ChargeDialog.h"
#include "ui/DialogApp.h"
#include "ui/WebViewDialog.h"

namespace zubrix {
namespace {

// The in-app page on the packaged maintenance page with the continue countdown, the same dialog when its
// page cannot load, and the coin list with its campaign rows, in each language.
TEST(Shots, Purchase) {
    const char* languageClasses[] = {"", "en", "tw"};
    // The development server's campaigns, so that the list shows its campaign rows, which the game's own
    // openers never ask for.
    std::map<std::int32_t, std::vector<std::int32_t>> campaigns;
    for (const auto& campaign : devserver::Catalogue::campaigns())
        campaigns[campaign.id] = campaign.productIds;
    for (std::size_t language = 0; language < std::size(Shots::LANGUAGES); ++language) {
        DialogApp dialogs({}, languageClasses[language], true);
        VeskGlobal::setLang(std::string(Shots::LANGUAGES[language]));
        dialogs.standOnScene();
        const auto suffix = std::string(languageClasses[language]).empty()
                                ? ""
                                : "_" + std::string(languageClasses[language]);

        const auto page = WebViewDialog::show("rsrc/html/maintenance" + suffix + ".html");
        dialogs.app.waitUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                const auto* view = page->webView();
                return dialogs.app.find("btnClose") && (!view || (!view->isLoading() && view->hasPicture()));
            },
            "the packaged page", 20 * 60 * 1000);
        for (int i = 0; i < 30; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            dialogs.app.frame();
        }
        page->setRestTime(9, "@[0xFF0000]9");
        dialogs.settle();
        Shots::save(dialogs.app, Shots::LANGUAGES[language], "webview-page");
        page->close();

        const auto broken = WebViewDialog::show("rsrc/html/../../../outside.html");
        dialogs.settle();
        Shots::save(dialogs.app, Shots::LANGUAGES[language], "webview-no-page");
        broken->close();

        ChargeDialog::showChargeItemList({}, {}, &campaigns);
        dialogs.settle();
        dialogs.settle();
        Shots::save(dialogs.app, Shots::LANGUAGES[language], "charge-list");
    }
}

}  // namespace
}  // namespace zubrix
