/*
 * Adds messages, presents and login bonuses to the login answer, and books the gifts once the
 * client has closed their dialog. The login handlers already on the router are wrapped, so they
 * must be installed first. At a login, handOut stores new gifts and sets the marks that prevent
 * repeats, then forLogin lists what waits in the state. Gifts stay listed from login to login
 * until receive takes them in, whereas a message is sent once.
 */
#include "devserver/Notices.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>

#include "data/compati/Packet.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/ZubrixConstants.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/def/LoginBonusDef.h"
#include "data/compati/def/LoginBonusPrizeTableDef.h"
#include "data/compati/record/ItemParam.h"
#include "data/compati/record/MessageInfo.h"
#include "data/compati/record/PresentInfo.h"
#include "data/compati/record/PresentInfo4LoginBonus.h"
#include "data/compati/record/UserData.h"
#include "data/compati/record/UserMoneyData.h"
#include "devserver/Catalogue.h"
#include "devserver/PacketRouter.h"
#include "devserver/Script.h"
#include "devserver/Sessions.h"
#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

using Constants = VtvServletConstants;

constexpr std::int64_t DAY_MS = 24LL * 60 * 60 * 1000;
// The epoch's first day was a Thursday; Sunday is 0.
constexpr std::int64_t EPOCH_WEEKDAY = 4;
constexpr int WEEK = 7;

// A text in the client's three languages, chosen by the language that the entrance named.
struct Wording {
    const char* ja;
    const char* en;
    const char* tw;
    std::string in(std::string_view language) const { return Catalogue::Names{ja, en, tw}.in(language); }
};

// The notice is the key of the account's mark, so it has to differ from message to message.
struct SampleMessage {
    const char* notice;
    std::int32_t id;  // of the setting file's administrator message forms
    Wording text;
};

const SampleMessage MESSAGES[] = {
    {"message.welcome",
     1,
     {"Zubrixへようこそ！\nつかまえた景品はおうちに届きます。",
      "Welcome to Zubrix!\nPrizes you catch come to your home.", "歡迎來到Zubrix！\n抓到的獎品會寄到您家。"}},
    {"message.guide",
     2,
     {"はじめての方へ：遊び方をご覧ください。", "New here? Have a look at how to play.",
      "初次遊玩？請看看遊玩方式。"}},
};

struct SamplePresent {
    int kind;
    int itemId;
    int count;
    Wording message;
};

// One mark covers all the presents below; an account that has it will not get a present added
// later.
const char* const WELCOME_PRESENTS = "present.welcome";
const SamplePresent PRESENTS[] = {
    {Gift::FREE_COINS, 0, 300, {"はじめてのプレゼント", "A welcome present", "新手禮物"}},
    {Gift::TICKETS, 1, 1, {"まずは1回、無料で遊んでね", "Your first play is on us", "第一次免費玩"}},
};

// Gives each bonus its own mark, for example "bonus.7", so that bonuses run independently.
std::string bonusNotice(std::int32_t id) {
    return "bonus." + std::to_string(id);
}

// The prize that a bonus gives on this day, for the days it has given before; none when it has ended.
std::optional<int> bonusIndex(int loopType, std::int64_t day, int given, int count) {
    // The count must be above 0, which handOut ensures by skipping empty prize lists.
    switch (loopType) {
        case ZubrixConstants::LOGIN_BONUS_LOOP_DAY: {
            // Goes by the weekday and ignores what was given: day 3 is a Sunday, (3 + 4) % 7 = 0.
            // With five prizes, Friday (5) and Saturday (6) have none.
            const int weekday = static_cast<int>((day + EPOCH_WEEKDAY) % WEEK);
            return weekday < count ? std::optional<int>(weekday) : std::nullopt;
        }
        // Stays on the last prize: with 3 prizes and 5 given the index is 2.
        case ZubrixConstants::LOGIN_BONUS_LOOP_LAST: return std::min(given, count - 1);
        // Starts over: with 3 prizes and 4 given the index is 1.
        case ZubrixConstants::LOGIN_BONUS_LOOP_ALL: return given % count;
        default: return given < count ? std::optional<int>(given) : std::nullopt;
    }
}

Account accountOf(State& state, const Session& session) {
    auto account = state.accountOfDevice(session.uiid);
    if (!account) throw std::invalid_argument("the session's device has no account");
    return *account;
}

}  // namespace

Notices::Notices(State& state, Script& script, Ref<const GameDef> definitions)
    : state(state), script(script), definitions(std::move(definitions)) {}

void Notices::install(PacketRouter& router) {
    for (const auto type : {Constants::GENERAL_LOGIN_USER, Constants::GENERAL_CREATE_USER}) {
        // Fetched before the new handler is added under the same type, since the new one calls it.
        auto login = router.handlerOf(type);
        if (!login) throw std::logic_error("the login packets must be installed before the notices");
        router.add(type, [this, login](const Session& session, const Packet& packet) {
            auto answer = login(session, packet);
            // Only the plain login form carries notices: not a refusal, nor the resume of a play.
            if (!answer.is(WireValue::Kind::List) || answer.size() != 4 ||
                !answer.element(0).recordAs<UserData>())
                return answer;
            auto list = answer.list();
            // The account is looked up after the login handler has run, so one created by that
            // very packet can be found.
            auto notices = forLogin(accountOf(state, session), session.language);
            // The three lists take places 1 to 3, and the user data in place 0 stays. The size
            // test above guarantees the room.
            std::move(notices.begin(), notices.end(), list.begin() + 1);
            return WireValue(std::move(list));
        });
    }
    router.add(Constants::PACKET_PRESENT_DIALOG_CLOSE,
               [this](const Session& session, const Packet&) { return receive(accountOf(state, session)); });
}

WireValue::List Notices::forLogin(const Account& account, std::string_view language) {
    WireValue::List messages, presents, bonuses;
    // Runs before the gifts are read, so that what it gives today is already in this answer. With
    // notices off, gifts given earlier are still listed.
    if (script.notices()) handOut(account, language, messages);
    for (const auto& gift : state.gifts(account.id)) {
        // Mission prizes wait for the missions' own look.
        if (gift.isMissionPrize()) continue;
        // A bonus id of 0 marks a plain present; another value names the login bonus that the gift
        // came from.
        if (gift.bonusId == 0) {
            auto present = std::make_shared<PresentInfo>();
            present->item_type = static_cast<std::int8_t>(gift.kind);
            present->item_id = gift.itemId;
            present->item_num = gift.count;
            present->message = gift.message;
            presents.emplace_back(present);
        } else {
            auto bonus = std::make_shared<PresentInfo4LoginBonus>();
            bonus->loginBonusId = gift.bonusId;
            bonus->prizeIdx = static_cast<std::int8_t>(gift.prizeIndex);
            bonus->item_type = static_cast<std::int8_t>(gift.kind);
            bonus->item_id = gift.itemId;
            bonus->item_num = gift.count;
            bonuses.emplace_back(bonus);
        }
    }
    return {std::move(messages), std::move(presents), std::move(bonuses)};
}

void Notices::handOut(const Account& account, std::string_view language, WireValue::List& messages) {
    const auto day = script.nowMs() / DAY_MS;
    for (const auto& sample : MESSAGES) {
        if (state.noticeMark(account.id, sample.notice)) continue;
        auto message = std::make_shared<MessageInfo>();
        message->messageId = sample.id;
        message->message = sample.text.in(language);
        messages.emplace_back(message);
        // Set as soon as the message is in the answer, without waiting for the client to confirm
        // it.
        state.setNoticeMark(account.id, sample.notice, {day, 1});
    }
    if (!state.noticeMark(account.id, WELCOME_PRESENTS)) {
        for (const auto& present : PRESENTS)
            state.addGift(account.id,
                          {present.kind, present.itemId, present.count, present.message.in(language)});
        state.setNoticeMark(account.id, WELCOME_PRESENTS, {day, 1});
    }
    if (!definitions) return;
    for (const auto& [id, bonus] : definitions->loginBonusMap) {
        // A null bonus is mapped to the end of the table, so one test below covers it and an
        // unknown table.
        const auto table = bonus ? definitions->loginBonusPrizeTableMap.find(bonus->prizeTableId)
                                 : definitions->loginBonusPrizeTableMap.end();
        if (table == definitions->loginBonusPrizeTableMap.end() || !table->second || !table->second->prizes ||
            table->second->prizes->empty())
            continue;
        const auto& prizes = *table->second->prizes;
        const auto mark = state.noticeMark(account.id, bonusNotice(id));
        // At most one prize a day from a bonus, however often the account logs in.
        if (mark && mark->day == day) continue;
        const int given = mark ? mark->count : 0;
        const auto index = bonusIndex(bonus->loopType, day, given, static_cast<int>(prizes.size()));
        // A day without a prize leaves the mark as it was, so the count covers just the days that
        // gave one.
        if (!index || !prizes[*index]) continue;
        const auto& prize = *prizes[*index];
        // The bonus id and prize index go with the gift, and forLogin later sends them back to the
        // client.
        state.addGift(account.id, {prize.kind, prize.id, prize.num, {}, id, *index});
        state.setNoticeMark(account.id, bonusNotice(id), {day, given + 1});
    }
}

WireValue Notices::receive(const Account& account, bool missionPrizes) {
    state.receiveGifts(account.id, missionPrizes);
    // Read again after the gifts are booked, because the account passed in is a copy from before
    // and would show the old coins.
    const auto now = *state.account(account.id);
    auto money = std::make_shared<UserMoneyData>();
    money->coin = static_cast<std::int32_t>(now.paidCoins);
    money->free_coin = static_cast<std::int32_t>(now.freeCoins);
    const auto tickets = state.tickets(account.id);
    // Adds up the tickets of all kinds: 2 of one and 1 of another give 3.
    const auto ticketCount = std::accumulate(tickets.begin(), tickets.end(), 0,
                                             [](int sum, const auto& entry) { return sum + entry.second; });
    WireValue::IntMap items;
    for (const auto& [item, count] : state.craneItems(account.id)) items[item] = count;
    return WireValue::List{money, ticketCount, std::move(items)};
}

}  // namespace zubrix::devserver
