#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>

#include "devserver/DevServer.h"

namespace zubrix::devserver {

// A server on an ephemeral loopback port, with a state folder and a static folder of its own that holds a
// copy of the build's setting files.
class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("devserver-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "static");
        std::filesystem::copy(std::filesystem::path(SERVED_DIR) / "setting", root / "static" / "setting");
        startServer();
    }

    void TearDown() override {
        server.reset();
        std::filesystem::remove_all(root);
    }

    // Before each start: the place to add servlets.
    virtual void configure(DevServer&) {}

    void startServer() {
        server = std::make_unique<DevServer>(DevServerConfig{{}, root / "state", root / "static"});
        configure(*server);
        server->start();
    }

    void restartServer() {
        server.reset();
        startServer();
    }

    std::unique_ptr<httplib::Client> plain() const {
        return std::make_unique<httplib::Client>(server->address().host, server->address().port);
    }

    // Trusts the server's certificate authority, and nothing else.
    std::unique_ptr<httplib::SSLClient> secure() const {
        auto client = std::make_unique<httplib::SSLClient>(server->address().host, server->address().port);
        client->set_ca_cert_path(server->caFile().c_str());
        client->enable_server_certificate_verification(true);
        return client;
    }

    // The answer's body to a form post; the test fails when no answer came.
    std::string post(const std::string& servlet, const httplib::Params& fields) const {
        const auto result = plain()->Post("/zubrix_s/" + servlet, fields);
        EXPECT_TRUE(result) << servlet << ": " << httplib::to_string(result.error());
        return result ? result->body : std::string();
    }

    std::filesystem::path root;
    std::unique_ptr<DevServer> server;
};

}  // namespace zubrix::devserver
