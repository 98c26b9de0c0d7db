/*
 * Saves pictures of the continue panel in several states, of the ticket picker and of the
 * end-of-game dialog, once per language. Two small helpers ask the development server's catalogue
 * for the recommendations and the prizes of one service, and the test feeds them to a PanelApp
 * that is pointed at the same server. Within a block the steps build on each other: money, chosen
 * ticket and panel type stay as the last step left them, so moving or removing a step changes the
 * pictures after it.
 */
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Shots.h"
#include "crane/CraneGameExitDialog.h"
#include "crane/CranePrizeListItem.h"
#include "crane/PanelApp.h"
#include "crane/UseTicketSelectDialog.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/ServiceInfo.h"
#include "devserver/CatalogueWire.h"
#include "devserver/DevServer.h"
#include "platform/controls/PopUpManager.h"
#include "platform/runtime/Bitmap.h"
#include "support/TestServer.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {
namespace {

// The id has to exist in the server's catalogue, since prizesOfPlay dereferences the service that
// it looks up under it.
constexpr std::int32_t PLAYED_SERVICE = 101;

// The development server's own answers for a play on its first service, in the player's language: the
// services that it recommends at the end, and the play's prizes.
CraneGame2d::Services recommended(TestServer& server, std::string_view language) {
    auto& dev = *server.server;
    return WireValue(devserver::CatalogueWire::recommendations(dev.state(), dev.catalogue(), PLAYED_SERVICE,
                                                               language))
        .recordsOf<ServiceInfo>();
}

std::vector<Ref<ServicePrize>> prizesOfPlay(TestServer& server, std::string_view language) {
    auto& dev = *server.server;
    const auto service =
        devserver::CatalogueWire::service(dev.state(), *dev.catalogue().service(PLAYED_SERVICE), language);
    // Copies the list of references out, so the prizes outlive the service record made in this
    // call.
    return *service->prizes;
}

// The top bar of the play, once the strip shows its prize pictures.
void showTopBar(PanelApp& app, TestServer& server, std::string_view language) {
    // The pictures arrive some frames after the bar itself, hence the wait; the first one found
    // ends it.
    app.scene->showTopBar(as<Sprite>(app.root), prizesOfPlay(server, language));
    app.app.waitUntil([&] { return DisplayUtil::find(*app.root, CranePrizeListItem::PICTURE) != nullptr; },
                      "the prize pictures of the strip");
}

// The continue panel in its looks, the ticket picker and the end-of-game dialog, in each language, over the
// top bar of a play on the development server's catalogue.
TEST(Shots, CranePanels) {
    // One server answers for all the languages, while each block below opens its own PanelApp on
    // it.
    TestServer server;
    for (const auto language : Shots::LANGUAGES) {
        const auto options = server.pointAt(PanelApp::optionsIn(std::string(language), std::nullopt));
        const auto save = [&](PanelApp& app, const std::string& name) {
            app.settle();
            app.settle();
            Shots::save(app.app, language, name);
        };
        {
            PanelApp app{options};
            auto& panel =
                app.open({{1, PanelApp::held(2)}, {3, PanelApp::held(1)}, {4, PanelApp::held(1)}}, 0, 2);
            showTopBar(app, server, language);
            panel.setType(CraneContinuePanel::TYPE_INIT);
            panel.show();
            app.panel->updateRestTime(28, "28");
            save(app, "crane-panel-first-credit");
            PanelApp::setMoney(40);
            // setMoney does not go through the scene, so each change of the amount is followed by
            // this call before the next picture.
            app.scene->updateHasMoney();
            panel.updateSelectTicket(0);
            panel.setType(CraneContinuePanel::TYPE_CONTINUE);
            app.panel->updateRestTime(8, "@[0xFF0000]8");
            save(app, "crane-panel-short");
            PanelApp::setMoney(1000);
            app.scene->updateHasMoney();
            panel.setType(CraneContinuePanel::TYPE_FORCE_TICKET);
            save(app, "crane-panel-continue");
            PanelApp::setMoney(40);
            app.scene->updateHasMoney();
            panel.setType(CraneContinuePanel::TYPE_WAIT_CHARGE);
            app.panel->updateRestTime(167, "167");
            save(app, "crane-panel-charge-wait");
            PanelApp::setMoney(1000);
            app.scene->updateHasMoney();
            panel.procUseFreeTicketUntilGetPrize();
            panel.setType(CraneContinuePanel::TYPE_CONTINUE);
            save(app, "crane-panel-free-until-prize");
            // Raised only after the panel's own pictures are saved, so that the changed minimum
            // can show in none of them but the picker's.
            PanelApp::ticket(4).useMin = 5;
            const auto picker = make<UseTicketSelectDialog>(*app.scene, panel.ticketId(), [] {});
            app.app.waitUntil([] { return PopUpManager::popUpCount() > 0; }, "the picker");
            save(app, "crane-ticket-picker");
        }
        {
            PanelApp app{options};
            app.open({}, 1, 0, recommended(server, language));
            showTopBar(app, server, language);
            app.scene->confirmGameEnd(CraneGameExitDialog::USER_CANCEL, [](int) {});
            app.app.waitUntil([&] { return app.app.find("RecommendServicePanel") != nullptr; }, "the dialog");
            // The wait above ends as soon as the panel can be found by name; these 60 frames give
            // the dialog time before the picture.
            for (int i = 0; i < 60; ++i) app.app.frame();
            save(app, "crane-end-question");
            // Asked in the same app, with no step between the two that closes the first question.
            app.scene->confirmGameEnd(CraneGameExitDialog::TIME_OVER_PLAYING, [](int) {});
            save(app, "crane-end-time-over");
        }
    }
}

}  // namespace
}  // namespace zubrix
