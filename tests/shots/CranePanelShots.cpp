#include <string>

#include <gtest/gtest.h>

#include "Shots.h"
#include "crane/CraneGameExitDialog.h"
#include "crane/PanelApp.h"
#include "crane/UseTicketSelectDialog.h"
#include "data/compati/record/ServiceInfo.h"
#include "platform/controls/PopUpManager.h"
#include "platform/runtime/Bitmap.h"

namespace zubrix {
namespace {

CraneGame2d::Services recommended() {
    CraneGame2d::Services services;
    const struct {
        std::int32_t id;
        const char* name;
        std::int32_t price;
    } lines[] = {{102, "Robot Pilot", 200}, {103, "Strawberry Cake Box", 150}, {104, "Star Mug", 120}};
    for (const auto& line : lines) {
        auto service = std::make_shared<ServiceInfo>();
        service->id = line.id;
        service->name = line.name;
        service->softwareService = std::make_shared<SoftwareService>();
        service->softwareService->z2d_service_id = line.id;
        service->softwareService->price = line.price;
        service->softwareService->crane_game_def_id = 1;
        services.push_back(service);
    }
    return services;
}

// The continue panel in its looks, the ticket picker and the end-of-game dialog, in each language.
TEST(Shots, CranePanels) {
    for (const auto language : Shots::LANGUAGES) {
        const auto save = [&](PanelApp& app, const std::string& name) {
            app.settle();
            app.settle();
            Shots::save(app.app, language, name);
        };
        {
            PanelApp app{std::string(language)};
            auto& panel =
                app.open({{1, PanelApp::held(2)}, {3, PanelApp::held(1)}, {4, PanelApp::held(1)}}, 0, 2);
            panel.setType(CraneContinuePanel::TYPE_INIT);
            panel.show();
            app.panel->updateRestTime(28, "28");
            save(app, "crane-panel-first-credit");
            PanelApp::setMoney(40);
            panel.updateSelectTicket(0);
            panel.setType(CraneContinuePanel::TYPE_CONTINUE);
            app.panel->updateRestTime(8, "@[0xFF0000]8");
            save(app, "crane-panel-short");
            PanelApp::setMoney(1000);
            panel.setType(CraneContinuePanel::TYPE_FORCE_TICKET);
            save(app, "crane-panel-continue");
            PanelApp::setMoney(40);
            panel.setType(CraneContinuePanel::TYPE_WAIT_CHARGE);
            app.panel->updateRestTime(167, "167");
            save(app, "crane-panel-charge-wait");
            PanelApp::setMoney(1000);
            panel.procUseFreeTicketUntilGetPrize();
            panel.setType(CraneContinuePanel::TYPE_CONTINUE);
            save(app, "crane-panel-free-until-prize");
            PanelApp::ticket(4).useMin = 5;
            const auto picker = make<UseTicketSelectDialog>(*app.scene, panel.ticketId(), [] {});
            app.app.waitUntil([] { return PopUpManager::popUpCount() > 0; }, "the picker");
            save(app, "crane-ticket-picker");
        }
        {
            PanelApp app{std::string(language)};
            app.open({}, 1, 0, recommended());
            app.scene->confirmGameEnd(CraneGameExitDialog::USER_CANCEL, [](int) {});
            app.app.waitUntil([&] { return app.app.find("RecommendServicePanel") != nullptr; }, "the dialog");
            for (int i = 0; i < 60; ++i) app.app.frame();
            save(app, "crane-end-question");
            app.scene->confirmGameEnd(CraneGameExitDialog::TIME_OVER_PLAYING, [](int) {});
            save(app, "crane-end-time-over");
        }
    }
}

}  // namespace
}  // namespace zubrix
