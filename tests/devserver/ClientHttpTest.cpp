/*
 * Sends login requests through the client's own HTTP stack to the test server and checks how
 * ordinary answers and scripted faults arrive there. Sending is asynchronous, so the helper drives
 * the stack by hand until the callback has stored a response or the rounds run out.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "devserver/Script.h"
#include "platform/core/Services.h"
#include "platform/runtime/Http.h"

namespace zubrix::devserver {
namespace {

constexpr int WAIT_MS = 5000;
constexpr int ROUNDS = 100;

// The server as the client's own HTTP stack meets it: verified HTTPS, and the faults that tests script.
class ClientHttpTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        // Needs the running server, so it comes after the base SetUp.
        Http::setCaFile(server->caFile().string());
    }
    void TearDown() override {
        resetServices();
        ServerFixture::TearDown();
    }

    HttpResponse postUiid() {
        std::optional<HttpResponse> response;
        Http::send(Http::formPost("https://" + server->address().text() + "/zubrix_s/uiid",
                                  {{"p", "3"}, {"d", "pc"}}),
                   [&](const HttpResponse& r) { response = r; });
        // The callback arrives through poll(). Each round waits at most 5000 / 100 = 50 ms, so a
        // lost answer ends the loop after about five seconds.
        for (int round = 0; !response && round < ROUNDS; ++round) {
            Http::waitForActivity(WAIT_MS / ROUNDS);
            Http::poll();
        }
        return response.value_or(HttpResponse{-1, {}, "no answer"});
    }
};

TEST_F(ClientHttpTest, TrustsTheServerAndSeesItsScriptedFaults) {
    const auto fresh = postUiid();
    ASSERT_TRUE(fresh.ok()) << fresh.error;
    ASSERT_FALSE(fresh.body.empty());
    EXPECT_EQ(fresh.body[0], 125);

    Fault maintenance;
    maintenance.servlet = "uiid";
    maintenance.errorCode = -3;
    server->script().add(maintenance);
    // The error code travels as one signed byte: -3 is 256 - 3 = 253, or FD.
    EXPECT_EQ(postUiid().body, Bytes{0xFD});

    // The fault before it was used up by one request, so this one meets the drop alone.
    Fault drop;
    drop.servlet = "uiid";
    drop.answer = Fault::Answer::Drop;
    server->script().add(drop);
    EXPECT_FALSE(postUiid().ok());

    Fault refused;
    refused.servlet = "uiid";
    refused.httpStatus = 503;
    server->script().add(refused);
    const auto unavailable = postUiid();
    EXPECT_FALSE(unavailable.ok());
    EXPECT_EQ(unavailable.status, 503);
}

}  // namespace
}  // namespace zubrix::devserver
