/*
 * Saves two pictures of the prize pager in each language, one as it opens and one on its last
 * page. The entries come from the services that the prize list scene holds, so the scene has to be
 * open before the dialog is made. Frames run before each picture until the screen has had time to
 * fill.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Shots.h"
#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "data/compati/record/ServiceInfo.h"
#include "data/compati/record/ServicePrize.h"
#include "engine/Engine.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Http.h"
#include "scene/prizelist/PrizeListScene.h"
#include "support/HomeScreen.h"
#include "support/ServerApp.h"
#include "ui/PrizeListDialog.h"
#include "ui/SceneRoutes.h"

namespace zubrix {
namespace {

using PrizePagerShots = EachLanguage;

// The prize pager over the prize list, on the development server's prizes: a prize of the running play on
// the first page, and a sold-out one further on.
TEST_P(PrizePagerShots, PrizePager) {
    const auto language = GetParam();
    Options options;
    options.lang = std::string(language);
    ServerApp app(options);
    const auto scene = HomeScreen::open(*app, 0);
    ASSERT_FALSE(scene->processNow());
    std::vector<PrizeListDialog::Entry> entries;
    // Takes at most three prizes; the first entry gets 1 and the others 0.
    for (const auto& service : scene->currentServices())
        if (service && service->prizes)
            for (const auto& prize : *service->prizes)
                if (entries.size() < 3)
                    entries.push_back(PrizeListDialog::Entry{prize, entries.empty() ? 1 : 0});
    ASSERT_FALSE(entries.empty());
    // A copy, so that emptying its stock leaves the record of the listed prize as it was.
    auto soldOut = std::make_shared<ServicePrize>(*entries.back().prize);
    soldOut->stock_num = 0;
    entries.push_back(PrizeListDialog::Entry{soldOut, 0});
    const auto dialog = make<PrizeListDialog>(entries);
    // Runs at least 60 frames, and more while a request is still under way.
    for (int frame = 0; frame < 60 || Http::isBusy(); ++frame) app->frame();
    Shots::save(*app, language, "prize-pager");
    // Pages count from zero: three prizes and the copy make this page 3.
    dialog->changePage(static_cast<int>(entries.size()) - 1);
    for (int frame = 0; frame < 60 || Http::isBusy(); ++frame) app->frame();
    Shots::save(*app, language, "prize-pager-sold-out");
}

ZUBRIX_SHOTS_IN_EACH_LANGUAGE(PrizePagerShots);

}  // namespace
}  // namespace zubrix
