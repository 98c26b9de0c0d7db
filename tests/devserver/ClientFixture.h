#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Packet.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/record/FirstLoginInfo.h"
#include "net/AESEncryptor.h"

namespace zubrix::devserver {

// The client's side of the conversation, written with the client's own codec and cipher.
class ClientFixture : public ServerFixture {
protected:
    using Constants = VtvServletConstants;

    static Bytes bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

    // A login-time answer: the plain code, then one value.
    WireValue loginTime(const std::string& servlet, const httplib::Params& fields) {
        const auto result = secure()->Post("/zubrix_s/" + servlet, fields);
        EXPECT_TRUE(result) << servlet;
        const auto body = result ? bytesOf(result->body) : Bytes();
        EXPECT_FALSE(body.empty());
        if (body.empty()) return {};
        EXPECT_EQ(static_cast<std::int8_t>(body[0]), Constants::RESPONSE_PLAIN);
        return CompatibleDataIO::read(ByteView(body).subspan(1));
    }

    WireValue entrance(httplib::Params extra = {}) {
        extra.emplace("u", uiid);
        extra.emplace("c", "13");
        extra.emplace("p", "3");
        return loginTime("entrance", extra);
    }

    void logIn() {
        uiid = loginTime("uiid", {{"p", "3"}, {"d", "desktop"}}).text();
        openSession();
    }

    // The entrance login of a client that starts again on the same device: a new session and key.
    void openSession() {
        const auto answer = entrance();
        session = answer.element(1).text();
        cipher.setKeyBytes(answer.element(2).bytes());
        sequence = FIRST_SEQUENCE - 1;
    }

    // Sends the packet on the session; the raw answer.
    Bytes send(const Ref<Packet>& packet) {
        packet->sequence = ++sequence;
        Bytes plainPacket;
        CompatibleDataIO::write(plainPacket, WireValue(packet));
        lastSent = cipher.encryptForBase64(plainPacket);
        return bytesOf(post("main", {{"s", session}, {"e", lastSent}}));
    }

    // The value of a numbered, enciphered answer.
    WireValue request(const Ref<Packet>& packet) { return decipher(send(packet)); }

    // Sends the last request again byte for byte, as the client's resend does.
    WireValue resend() { return decipher(bytesOf(post("main", {{"s", session}, {"e", lastSent}}))); }

    WireValue decipher(const Bytes& answer) {
        EXPECT_FALSE(answer.empty());
        if (answer.empty()) return {};
        EXPECT_EQ(static_cast<std::int8_t>(answer[0]), Constants::RESPONSE_ENCRYPTED_WITH_SEQUENCE);
        const auto plain = cipher.decrypt(ByteView(answer).subspan(1));
        EXPECT_EQ(plain.at(0), sequence);
        return CompatibleDataIO::read(ByteView(plain).subspan(1));
    }

    WireValue createUser(const std::string& nickname, std::int8_t country) {
        auto info = std::make_shared<FirstLoginInfo>();
        info->prof = std::make_shared<UserProfData>();
        info->prof->nickname = nickname;
        info->prof->country_id = country;
        info->locale = "en";
        return request(PacketUtil::createWithObject(Constants::GENERAL_CREATE_USER, WireValue(info)));
    }

    std::string uiid;
    std::string session;
    AESEncryptor cipher;
    static constexpr std::uint8_t FIRST_SEQUENCE = 181;

    std::string lastSent;
    std::uint8_t sequence = FIRST_SEQUENCE - 1;
};

}  // namespace zubrix::devserver
