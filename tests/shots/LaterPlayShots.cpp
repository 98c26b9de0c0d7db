#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "Shots.h"
#include "data/DataStorage.h"
#include "platform/runtime/Bitmap.h"
#include "support/HomeScreen.h"
#include "support/ListSession.h"
#include "support/ServerApp.h"

namespace zubrix {
namespace {

// The crane games after the first of a run, which draw from the atlases that the first one loaded: the
// second and the third play started from the prize list, each on the question's credit paid, and then the
// practice from the list's menu.
void shoot(std::string_view lang) {
    Options options;
    options.lang = std::string(lang);
    ServerApp app(options);
    // A player past the first run, whose practice has no guide.
    DataStorage::finishPracticeTutorial();
    ListSession session(*app, *app.server);
    const auto list = HomeScreen::open(*app);
    const auto services = session.servicesToPlay(*list, 3);
    ASSERT_EQ(services.size(), 3u);
    const char* const names[] = {nullptr, "crane-second-play", "crane-third-play"};
    for (std::size_t at = 0; at < services.size(); ++at) {
        session.startPlay(services[at]);
        session.payTheCredit();
        if (names[at]) Shots::save(*app, lang, names[at]);
        session.dropAndLeave();
        if (testing::Test::HasFatalFailure()) return;
    }
    const auto practice = session.openPracticeFromTheMenu();
    ASSERT_TRUE(practice);
    Shots::save(*app, lang, "practice-after-plays");
}

TEST(LaterPlayShots, Japanese) {
    shoot(Shots::LANGUAGES[0]);
}
TEST(LaterPlayShots, English) {
    shoot(Shots::LANGUAGES[1]);
}
TEST(LaterPlayShots, Chinese) {
    shoot(Shots::LANGUAGES[2]);
}

}  // namespace
}  // namespace zubrix
