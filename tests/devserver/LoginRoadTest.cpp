/*
 * Walks a client through the dev server's login servlets and account packets and checks each
 * answer by position in its list. A device first asks for an identifier, then enters to get a
 * session and a key, then creates or loads its account. The fixture's uiid, session and cipher
 * carry that progress from call to call, so the order of these steps matters. Where a client could
 * not bring about a situation itself, such as bought coins, a redirect or a disabled account, the
 * tests set it directly through the server's state or script.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ClientFixture.h"
#include "data/compati/CompatibleDataIO.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/record/FirstLoginInfo.h"
#include "data/compati/record/UserData.h"
#include "devserver/Script.h"
#include "devserver/State.h"
#include "net/AESEncryptor.h"

namespace zubrix::devserver {
namespace {

using Constants = VtvServletConstants;

using LoginRoadTest = ClientFixture;

TEST_F(LoginRoadTest, ANewDeviceGetsAnIdentifierASessionAndAnAccount) {
    // Set before the entrance, because the first element of its answer carries this number: it is
    // the 5 in the bytes compared below.
    server->state().setSettingVersion(5);
    uiid = loginTime("uiid", {{"p", "3"}, {"d", "desktop"}}).text();
    EXPECT_EQ(uiid.size(), 36u);

    // Posted by hand rather than through entrance(), since this test needs the raw body with its
    // leading code byte.
    const auto raw =
        secure()->Post("/zubrix_s/entrance", httplib::Params{{"u", uiid}, {"c", "13"}, {"p", "3"}});
    // ASSERT stops the test here, as raw is dereferenced next and a failed request holds no
    // response. The explicit length 17 in the comparison keeps the zero bytes: without it the
    // expected string would end after \x7D.
    ASSERT_TRUE(raw);
    // The plain code, a list of seven, and first the integer list [1, 5].
    EXPECT_EQ(raw->body.substr(0, 17), std::string("\x7D\x00\x01\x00\x07\x00\x02\x00\x02\x00\x00\x00\x01"
                                                   "\x00\x00\x00\x05",
                                                   17));
    // Byte 0 is the code that was just compared, so the value itself starts at offset 1.
    const auto answer = CompatibleDataIO::read(ByteView(bytesOf(raw->body)).subspan(1));
    EXPECT_EQ(answer.element(1).text().size(), 32u);
    EXPECT_EQ(answer.element(2).bytes().size(), AESEncryptor::KEY_LENGTH);
    EXPECT_EQ(answer.element(3).text(), "http://" + server->address().text() + "/zubrix_s/static/");
    EXPECT_EQ(answer.element(4).integer(), 0);
    EXPECT_EQ(answer.element(5).size(), 3u);
    EXPECT_EQ(answer.element(6).integer(), 1);
    // The hand-made entrance leaves the session and key to be stored here. The packets that follow
    // need both, so this has to come before createUser.
    session = answer.element(1).text();
    cipher.setKeyBytes(answer.element(2).bytes());

    const auto created = createUser("Tester", 2);
    const auto user = created.element(0).recordOf<UserData>();
    EXPECT_EQ(user->playerName, "Tester");
    EXPECT_EQ(user->prof->country_id, 2);
    EXPECT_EQ(user->moneyData->free_coin, 1000);
    EXPECT_EQ(created.element(1).size(), 0u);

    const auto loggedIn = request(PacketUtil::create(Constants::GENERAL_LOGIN_USER));
    EXPECT_EQ(loggedIn.element(0).recordOf<UserData>()->z_uid, user->z_uid);
    // The same element was 0 at the first entrance and is 1 now that the device has an account.
    EXPECT_EQ(entrance().element(4).integer(), 1);
}

TEST_F(LoginRoadTest, AccountPacketsRefuseWhatTheyCannotDo) {
    logIn();
    // logIn opens a session but creates no account, so there is no user to load yet.
    EXPECT_EQ(request(PacketUtil::create(Constants::GENERAL_LOGIN_USER)).element(0).integer(),
              Constants::RESPONSE_LOGIN_USER_NOT_FOUND);
    // The refused names have one character, eleven characters, only spaces, and a line break. They
    // are tried before any account exists, so the "already created" refusal cannot hide the reason
    // being tested.
    EXPECT_EQ(createUser("X", 1).element(0).integer(), Constants::RESPONSE_CREATE_USER_INVALID);
    EXPECT_EQ(createUser("Elevenchars", 1).element(0).integer(), Constants::RESPONSE_CREATE_USER_INVALID);
    EXPECT_EQ(createUser("   ", 1).element(0).integer(), Constants::RESPONSE_CREATE_USER_INVALID);
    EXPECT_EQ(createUser("Mo\nchi", 1).element(0).integer(), Constants::RESPONSE_CREATE_USER_INVALID);

    // A country that is not offered waits for the country registration.
    ASSERT_TRUE(createUser("Tester", 99).element(0).recordAs<UserData>());
    EXPECT_EQ(createUser("Tester", 1).element(0).integer(), Constants::RESPONSE_CREATE_USER_ALREADY);
    // The account was created with country 99, so a login answers with a code in place of the user
    // record. Registering 99 again yields 0 and leaves the login blocked; registering 3 yields 1,
    // and the next login returns the record.
    const auto needCountry = request(PacketUtil::create(Constants::GENERAL_LOGIN_USER));
    EXPECT_EQ(needCountry.element(0).integer(), Constants::RESPONSE_LOGIN_NEED_REGIST_COUNTRY);
    EXPECT_EQ(needCountry.element(2).integer(), 1);
    EXPECT_EQ(request(PacketUtil::createWithInt(Constants::PACKET_SELECT_COUNTRY, 99)).integer(), 0);
    EXPECT_EQ(request(PacketUtil::createWithInt(Constants::PACKET_SELECT_COUNTRY, 3)).integer(), 1);
    EXPECT_TRUE(request(PacketUtil::create(Constants::GENERAL_LOGIN_USER)).element(0).recordAs<UserData>());

    constexpr std::int32_t NO_SUCH_PACKET = 99;
    // send gives the raw answer where request decodes it. An unknown packet number and a body that
    // holds no packet both come back as the single byte 0xFA, unlike the 0xFF that a known packet
    // gives when the account is missing.
    EXPECT_EQ(send(PacketUtil::create(NO_SUCH_PACKET)), Bytes{0xFA});
    EXPECT_EQ(bytesOf(post("main", {{"s", session}, {"e", "not a packet"}})), Bytes{0xFA});
}

TEST_F(LoginRoadTest, TheAccountsBalancesAndSwitches) {
    logIn();
    // Before the account exists these have nothing to answer from.
    EXPECT_EQ(send(PacketUtil::create(Constants::PACKET_HAS_MONEY)), Bytes{0xFF});
    const auto user = createUser("Tester", 1).element(0).recordOf<UserData>();

    EXPECT_TRUE(request(PacketUtil::createWithObject(Constants::PACKET_APPSFLYER_UID, "id"))
                    .is(WireValue::Kind::List));
    EXPECT_TRUE(request(PacketUtil::createWithObject(Constants::PACKET_PUSH_TOKEN, "token"))
                    .is(WireValue::Kind::List));

    // The two integers are echoed in the answer, and the login after it shows that they were also
    // stored: 1 in bitPushEnable and 6 in bitPushServiceCategory.
    const auto push = request(PacketUtil::createWithInt(Constants::PACKET_CHANGE_PUSH_ENABLE, {1, 6}));
    EXPECT_EQ(push.element(0).integer(), 1);
    EXPECT_EQ(push.element(1).integer(), 6);
    const auto again =
        request(PacketUtil::create(Constants::GENERAL_LOGIN_USER)).element(0).recordOf<UserData>();
    EXPECT_EQ(again->bitPushEnable, 1);
    EXPECT_EQ(again->bitPushServiceCategory, 6);

    // Bought and free coins are separate balances. The 120 added here show up in element 0, while
    // element 1 keeps the 1000 free coins of a new account.
    server->state().addPaidCoins(user->z_uid, 120);
    const auto money = request(PacketUtil::create(Constants::PACKET_HAS_MONEY));
    EXPECT_EQ(money.element(0).integer(), 120);
    EXPECT_EQ(money.element(1).integer(), 1000);
    EXPECT_TRUE(money.element(2).isNull());
    const auto merge = request(PacketUtil::create(Constants::PACKET_CHECK_MERGE_USER));
    EXPECT_EQ(merge.element(0).integer(), user->z_uid);
    EXPECT_EQ(merge.element(1).recordOf<UserProfData>()->nickname, "Tester");
    EXPECT_EQ(merge.element(4).integer(), -1);
}

TEST_F(LoginRoadTest, EntranceFollowsTheScriptAndTakeoverMovesTheAccount) {
    logIn();
    // The fault applies to the servlet it names. No host for another country is set, which is why
    // element 2 of the redirect is null.
    Fault redirect;
    redirect.servlet = "entrance";
    redirect.redirectHost = "127.0.0.2:9000";
    server->script().add(redirect);
    const auto redirected = entrance();
    EXPECT_EQ(redirected.element(0).element(0).integer(), Constants::ENTRANCE_RESPONSE_REDIRECT);
    EXPECT_EQ(redirected.element(1).text(), "127.0.0.2:9000");
    EXPECT_TRUE(redirected.element(2).isNull());
    EXPECT_EQ(entrance({{"c", "12"}}).element(0).element(0).integer(),
              Constants::ENTRANCE_RESPONSE_NEED_UPDATE);

    auto& state = server->state();
    const auto account = state.createAccount(uiid, "Tester", 1);
    state.setCredentials(account, "a@example.com", "secret");
    // With a play on the account, the takeover below succeeds although n is "0". LoginTest shows
    // the same request on an account without a play being answered with NoPlayHere.
    state.startPlay(account, 1, 1);
    const auto newDevice = loginTime("uiid", {{"p", "3"}, {"d", "desktop"}}).text();
    const auto takeover = [&](const std::string& password) {
        return loginTime("takeover",
                         {{"u", newDevice}, {"em", "a@example.com"}, {"pw", password}, {"n", "0"}});
    };
    EXPECT_EQ(takeover("wrong").element(0).integer(), Constants::TAKEOVER_RESPONSE_INVALID_PASSWORD);
    const auto moved = takeover("secret");
    EXPECT_EQ(moved.element(0).integer(), Constants::TAKEOVER_RESPONSE_SUCCESS);
    EXPECT_EQ(state.accountOfDevice(moved.element(1).text())->id, account);

    state.setDisabled(account, true);
    // The account now belongs to the identifier returned by the takeover. Entering with the old
    // one would not reach the disabled account, so the fixture has to switch first.
    uiid = moved.element(1).text();
    EXPECT_EQ(entrance().element(0).element(0).integer(), Constants::ENTRANCE_RESPONSE_USER_DISABLE);
}

}  // namespace
}  // namespace zubrix::devserver
