/*
 * Serves the site's pages in three languages and hands out the keys that open the account pages.
 * install() registers a GET handler for each page through one helper that also logs the request,
 * and the page lambdas build their HTML from header(), paragraphs() and PageHtml. A client first
 * gets its key from the webKey() servlet; the order and card pages then compare the key in their
 * address with keyOf(). Both sides share the key map under the mutex, and it lives only as long as
 * this object, so after a restart a key must be fetched again.
 */
#include "devserver/SitePages.h"

#include <charconv>
#include <functional>
#include <random>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "devserver/Catalogue.h"
#include "devserver/PageHtml.h"
#include "devserver/RequestLog.h"
#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

// The key servlet and the order, card and password pages refuse a request whose "path" field
// differs from this.
constexpr const char* CLIENT_PATH = "zubrix2d/client";
constexpr const char* HTML = "text/html; charset=utf-8";
// The account number that the client gives before it has one.
constexpr const char* NO_ACCOUNT = "-1";

using Words = Catalogue::Names;

// Accepts a positive decimal number that fills the whole text: "42" gives 42, while "42x", an
// empty text, "0", "-1" and a number beyond 64 bits give nothing.
std::optional<std::int64_t> accountIdOf(std::string_view text) {
    std::int64_t id = 0;
    const auto* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, id);
    if (error != std::errc() || at != end || id <= 0) return std::nullopt;
    return id;
}

// The generator is shared by the threads that serve requests and changes with each draw, hence the
// lock. Two draws of 64 bits, padded with zeros, always give 32 hex digits after the prefix.
std::string newKey() {
    static std::mt19937_64 random{std::random_device{}()};
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    return fmt::format("key-{:016x}{:016x}", random(), random());
}

// The heading and the lead are escaped, but the id goes into the attribute as it stands, so pass a
// literal there. Callers hand over plain text; escaping it beforehand would show the entities to
// the reader.
std::string header(const std::string& id, const std::string& heading, const std::string& lead) {
    return fmt::format("<header><h1 id='{}'>{}</h1><p>{}</p></header>", id, PageHtml::escape(heading),
                       PageHtml::escape(lead));
}

// Escapes each line, so markup in a line appears as text. An empty list gives an empty string.
std::string paragraphs(const std::vector<std::string>& lines) {
    std::string body;
    for (const auto& line : lines) body += "<p>" + PageHtml::escape(line) + "</p>";
    return body;
}

// Sets the status as well as the page. The logging wrapper in install() reads that status after
// the page function has returned, so a refusal is logged with its own code.
void refuse(httplib::Response& response, int status, const std::string& reason) {
    response.status = status;
    response.set_content(
        PageHtml::page("Not this address", header("refused", "This page cannot open", reason)), HTML);
}

}  // namespace

// Returns a copy made under the lock, so the caller can compare it while another thread adds keys.
// Nothing means that webKey() has not yet given this account a key.
std::optional<std::string> SitePages::keyOf(std::int64_t accountId) {
    std::lock_guard lock(mutex);
    const auto found = keys.find(accountId);
    if (found == keys.end()) return std::nullopt;
    return found->second;
}

// An error is a JSON body like any other answer, so the client has to look for "data" or "error"
// in it. The lambda holds this object by pointer, which must outlive the servlet.
Servlet SitePages::webKey() {
    return [this](const ServletRequest& request) {
        nlohmann::json answer;
        const auto id = accountIdOf(request.field("user_id"));
        if (request.field("path") != CLIENT_PATH) {
            // The path is checked first, and the account is looked up only when the number could
            // be read; the order of the two tests in the next condition keeps an empty id from
            // being dereferenced.
            answer["error"] = "path is not the client's";
        } else if (!id || !state.account(*id)) {
            answer["error"] = "no such account";
        } else {
            // Taken only after the account lookup, so this mutex is not held during database work.
            std::lock_guard lock(mutex);
            // An account that has a key keeps it: try_emplace() then ignores the newly drawn one
            // and returns the old entry. A page address made with an earlier answer therefore
            // still opens after the servlet is asked again.
            answer["data"] = keys.try_emplace(*id, newKey()).first->second;
        }
        const auto text = answer.dump();
        return Bytes(text.begin(), text.end());
    };
}

// Call this before the server starts to serve. The handlers keep a reference to the log and a
// pointer to this object, so both must live as long as the server can call them.
void SitePages::install(httplib::Server& server, bool isSecure, RequestLog& log) {
    using Page = std::function<void(const httplib::Request&, httplib::Response&)>;
    const auto add = [&server, &log, isSecure](const std::string& name, Page serve) {
        server.Get(PREFIX + name,
                   [&log, isSecure, serve](const httplib::Request& request, httplib::Response& response) {
                       // The page runs before the entry is made, because its status is known only
                       // afterwards. If it throws, no entry is added here.
                       serve(request, response);
                       // The path comes without the query string, so the account number and the
                       // key in an address stay out of the log.
                       LoggedRequest entry{"page", isSecure, {{"path", request.path}}};
                       // A page that sets no status still has the library's unset, negative value
                       // here; the library sends 200 for it later, so 200 is logged. A refused
                       // page logs its 400 or 403.
                       entry.httpStatus = response.status > 0 ? response.status : 200;
                       log.add(std::move(entry));
                   });
    };
    const auto value = [](const httplib::Request& request, const char* name) {
        return PageHtml::valueOf(request, name);
    };

    // Each page in the language that its address names.
    const auto words = [value](const httplib::Request& request, const Words& text) {
        // The deduced return type makes this a copy even if in() gives a reference. Callers can
        // thus keep the result although the Words they passed was a temporary.
        return text.in(value(request, "lang"));
    };
    // Makes a handler for a page of fixed texts. The texts are chosen at each request, not at
    // registration, since the language comes with the address.
    const auto plainPage = [value, words](const std::string& id, const Words& heading, const Words& lead,
                                          std::vector<Words> lines) {
        // Captures by value, because the handler runs long after the arguments of plainPage() are
        // gone.
        return [value, words, id, heading, lead, lines](const httplib::Request& request,
                                                        httplib::Response& response) {
            std::vector<std::string> shown;
            for (const auto& line : lines) shown.push_back(words(request, line));
            const auto& title = words(request, heading);
            response.set_content(
                PageHtml::page(title, header(id, title, words(request, lead)) + paragraphs(shown),
                               value(request, "lang")),
                HTML);
        };
    };

    add("info", [value, words](const httplib::Request& request, httplib::Response& response) {
        // Only the exact value "own" selects the line about buying on the web page; an absent or
        // different value gives the line about buying in the app.
        const bool ownEdition = value(request, "edition") == "own";
        const auto& title = words(request, {"お知らせ", "News", "最新消息"});
        response.set_content(
            PageHtml::page(
                title,
                header("news", title,
                       words(request,
                             {"開発用サーバーから", "From the development server", "來自開發用伺服器"})) +
                    paragraphs({words(request, {"ぬいぐるみとおかしのコーナーに新しい台が入りました。",
                                                "New machines stand in the Plush and Sweets corners.",
                                                "玩偶區和零食區來了新機台。"}),
                                ownEdition ? words(request, {"この版ではコインをウェブページで買います。",
                                                             "This edition buys coins on the web page.",
                                                             "此版本在網頁上購買代幣。"})
                                           : words(request, {"コインはアプリの中で買います。",
                                                             "Coins are bought in the app.",
                                                             "代幣在應用程式內購買。"}),
                                words(request, {"ここにあるのは本物の売り出しではありません。",
                                                "Nothing here is a real offer.", "這裡沒有真正的優惠。"})}),
                value(request, "lang")),
            HTML);
    });
    // A player who has no account yet, as on a new device before a transfer, writes in as well: the client
    // then names the account -1.
    add("contact", [value, words](const httplib::Request& request, httplib::Response& response) {
        const auto uid = PageHtml::fromBase64(value(request, "uid"));
        // An undecodable uid is an empty optional and compares unequal to the text, so it is
        // refused below. The value -1 needs this test of its own, because accountIdOf() rejects it
        // like other numbers below 1.
        const bool noAccount = uid == NO_ACCOUNT;
        const auto id = uid ? accountIdOf(*uid) : std::nullopt;
        if (!id && !noAccount) return refuse(response, 400, "uid is not an account number in Base64");
        const auto& title = words(request, {"お問い合わせ", "Contact us", "聯絡我們"});
        // The id is dereferenced only in the second branch: past the refusal above, a request that
        // is not from a player without an account has a valid id. The format string depends on the
        // language, hence fmt::runtime(), and each translation must keep its one placeholder.
        const auto lead =
            noAccount
                ? words(request, {"アカウントはまだありません", "No account yet", "尚未建立帳號"})
                : fmt::format(fmt::runtime(words(request, {"アカウント {}", "Account {}", "帳號 {}"})), *id);
        response.set_content(
            PageHtml::page(title,
                           header("contact", title, lead) +
                               paragraphs({words(request, {"何がいつ起きたかをお書きください。開発用サーバー"
                                                           "はメッセージを残しません。",
                                                           "Tell us what happened and when. The development "
                                                           "server keeps no messages.",
                                                           "請寫下發生了什麼事以及時間。開發用伺服器不會保留"
                                                           "訊息。"})}),
                           value(request, "lang")),
            HTML);
    });
    add("guide", plainPage("guide", {"遊び方", "How to play", "玩法"},
                           {"景品をつかんで、取り出し口に落とそう",
                            "Catch a prize, and it drops into the chute", "抓住獎品，讓它掉進出口"},
                           {{"1. リストから景品を選び、その台をタップします。",
                             "1. Pick a prize on the list and tap its machine.",
                             "1. 從清單選一個獎品，點一下它的機台。"},
                            {"2. 矢印でクレーンを動かし、ボタンをタップして下ろします。",
                             "2. Move the crane with the arrows, then tap the button to lower it.",
                             "2. 用箭頭移動夾子，再點按鈕放下它。"},
                            {"3. 取り出し口に落ちたものはあなたのものです。",
                             "3. Whatever falls into the chute is yours.", "3. 掉進出口的東西就是你的。"}}));
    add("terms",
        plainPage("terms", {"利用規約", "Terms of use", "使用條款"},
                  {"このサーバーでの遊びについて", "For play on this server", "關於在此伺服器上的遊戲"},
                  {{"ここで取った景品は発送されません。お金は動きません。",
                    "Prizes won here are not shipped. No money moves.",
                    "在這裡獲得的獎品不會寄送。不會有金錢往來。"},
                   {"アカウントはいつでも消えることがあります。", "Accounts may be reset at any time.",
                    "帳號隨時可能被重設。"}}));
    // The pages of the account, which need the account's key.
    const auto accountPage = [this, value, words](const Words& heading, const Words& line) {
        // The checks run from form to right: a wrong path or an unreadable uid gives 400, a wrong
        // key 403. The id must be tested before keyOf() uses it.
        return [this, value, words, heading, line](const httplib::Request& request,
                                                   httplib::Response& response) {
            const auto id = accountIdOf(value(request, "uid"));
            if (value(request, "path") != CLIENT_PATH)
                return refuse(response, 400, "path is not the client's");
            if (!id) return refuse(response, 400, "uid names no account");
            // An account that never asked the servlet for a key is refused just like one with a
            // wrong key, so the answer does not tell the two apart. The account itself is not
            // looked up again.
            const auto key = keyOf(*id);
            if (!key || *key != value(request, "key"))
                return refuse(response, 403, "the key is not this account's");
            const auto& title = words(request, heading);
            const auto lead =
                fmt::format(fmt::runtime(words(request, {"アカウント {}", "Account {}", "帳號 {}"})), *id);
            response.set_content(
                PageHtml::page(title, header("account", title, lead) + paragraphs({words(request, line)}),
                               value(request, "lang")),
                HTML);
        };
    };
    // The order and card pages differ only in heading and line; they share the checks and show
    // nothing from the account but its number.
    add("order", accountPage({"景品の発送", "Ship my prizes", "寄送我的獎品"},
                             {"発送を待つ景品はありません。開発用サーバーは何も発送しません。",
                              "Nothing waits to be shipped: the development server ships nothing.",
                              "沒有等待寄送的獎品：開發用伺服器不寄送任何東西。"}));
    add("card", accountPage({"カードの登録", "Register a card", "登錄信用卡"},
                            {"開発用サーバーはカードを保存しません。お金は動きません。",
                             "The development server stores no card. No money moves.",
                             "開發用伺服器不保存信用卡。不會有金錢往來。"}));
    add("password", [value, words](const httplib::Request& request, httplib::Response& response) {
        // Needs no account and no key, only the right path, and changes nothing: the page sends
        // the player back to the app.
        if (value(request, "path") != CLIENT_PATH) return refuse(response, 400, "path is not the client's");
        const auto& title =
            words(request, {"パスワードをお忘れですか？", "Forgot your password?", "忘記密碼了嗎？"});
        response.set_content(
            PageHtml::page(title,
                           header("password", title,
                                  words(request, {"アプリの引き継ぎ画面で新しく設定してください。",
                                                  "Set a new one in the app's transfer page.",
                                                  "請在應用程式的移轉頁面設定新密碼。"})),
                           value(request, "lang")),
            HTML);
    });
    // Reads no field but the language, so the page opens without an account, a key or a path.
    add("update", [value, words](const httplib::Request& request, httplib::Response& response) {
        const auto& title = words(request, {"新しい版が出ています", "A newer version is out", "有新版本了"});
        response.set_content(
            PageHtml::page(title,
                           header("update", title,
                                  words(request, {"リポジトリからクライアントをもう一度ビルドしてください。",
                                                  "Build the client again from the repository to get it.",
                                                  "請從儲存庫重新建置用戶端。"})),
                           value(request, "lang")),
            HTML);
    });
}

}  // namespace zubrix::devserver
