/*
 * Checks how the settings choose the login host and build resource, servlet and prize addresses
 * from it. The settings are shared by the whole process, so each case sets what it needs and
 * TearDown resets the services. Hooks passed in can supply the last connected host and replace the
 * servlet address.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/ApplicationSettings.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"

namespace zubrix {
namespace {

struct ApplicationSettingsTest : testing::Test {
    void SetUp() override {
        setTraceSink([](std::string_view) {});
    }
    void TearDown() override { resetServices(); }
};

TEST_F(ApplicationSettingsTest, TheLoginHostIsTheOtherCountrysThenTheLastConnectedThenTheDefault) {
    ApplicationSettings::setDefaultServletHost("game.test");
    EXPECT_EQ(ApplicationSettings::getDefaultServletHost(), "game.test");
    std::optional<std::string> last;
    // The hook reads the local variable by reference, so assigning it below changes the answer
    // without setting the hook again.
    ApplicationSettings::setLastConnectedServletHostHook([&] { return last; });
    EXPECT_EQ(ApplicationSettings::getDefaultServletHost(2), "game.test");
    last = "last.test:9000";
    EXPECT_EQ(ApplicationSettings::getDefaultServletHost(3), "last.test:9000");
    EXPECT_EQ(ApplicationSettings::getDefaultServletHost(0, "tw.test"), "tw.test");
}

TEST_F(ApplicationSettingsTest, TheResourceBaseComesFromTheDefaultHostUntilALoginSetsIt) {
    ApplicationSettings::setDefaultServletHost("game.test");
    EXPECT_EQ(ApplicationSettings::getResourceUrl("rsrc/a.png"),
              "http://game.test:8080/zubrix_s/static/rsrc/a.png");
    // The first getResourceUrl fixed the base, so a later default host does not move it; only the
    // explicit base below does.
    ApplicationSettings::setDefaultServletHost("other.test");
    EXPECT_EQ(ApplicationSettings::resourceUrlBase(), "http://game.test:8080/zubrix_s/static/") << "kept";
    ApplicationSettings::setResourceUrlBase("https://cdn.test/r/");
    EXPECT_EQ(ApplicationSettings::getResourceUrl("rsrc/a.png"), "https://cdn.test/r/rsrc/a.png");

    // The reset drops the fixed base, so it is built anew from the next host, whose own port 81
    // stands in place of 8080.
    resetServices();
    ApplicationSettings::setDefaultServletHost("game.test:81");
    EXPECT_EQ(ApplicationSettings::resourceUrlBase(), "http://game.test:81/zubrix_s/static/");
}

TEST_F(ApplicationSettingsTest, ServletAndPrizeAddresses) {
    ApplicationSettings::setDefaultServletHost("game.test");
    ApplicationSettings::setZubrixPrizeHosts("img.test", "secure.test");
    EXPECT_EQ(ApplicationSettings::getServletResourceUrl("setting/s.13"),
              "http://game.test:8080/zubrix_s/static/setting/s.13");
    ApplicationSettings::setServletResourceUrlHook(
        [](const std::string& path) { return "http://now.test/" + path; });
    // Once set, the hook makes the whole address, and the default host plays no part.
    EXPECT_EQ(ApplicationSettings::getServletResourceUrl("setting/s.13"), "http://now.test/setting/s.13");
    EXPECT_EQ(ApplicationSettings::getZubrixPrizeUrl("l/p.png"), "http://img.test/prizeimg/l/p.png");
    EXPECT_EQ(ApplicationSettings::getZubrixPrizeUrl("m/l/p.png"),
              "https://secure.test/zubrix/image/m/l/p.png");
}

}  // namespace
}  // namespace zubrix
