/*
 * Serves the charge page, the list of services and the purchase rules as HTML over GET. A charge
 * request first goes through check(); any problem leads to refuse(), an empty "product" to
 * showForm(), and a product to credit(). Nothing is remembered between the form and the purchase:
 * the form carries the address's values along as hidden fields, and the second request is checked
 * again from the start. The handlers write to the request log last, when the response's status is
 * settled.
 */
#include "devserver/ChargePages.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <httplib.h>

#include "devserver/Catalogue.h"
#include "devserver/PageHtml.h"
#include "devserver/RequestLog.h"
#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

constexpr const char* CLIENT_PATH = "zubrix2d/client";
constexpr const char* PURPOSE = "purchase";
constexpr const char* IOS_WORD = "ios_2d";

// Any word other than IOS_WORD gets the second code, even an unknown one; check() reports unknown
// platforms separately.
std::string accessCodeOf(const std::string& platformWord) {
    return platformWord == IOS_WORD ? "zbx_chrg" : "zb2d.chrg5.web7pay";
}

// accountId stays 0 unless device and account match, so use it only when `problems` is empty.
struct Checked {
    std::vector<std::string> problems;
    std::int64_t accountId = 0;
};

// Every value of the address, as the client builds it.
Checked check(State& state, const httplib::Request& request) {
    Checked checked;
    const auto value = [&request](const char* name) { return PageHtml::valueOf(request, name); };
    // Text that is not Base64 is noted and then read as empty, so one bad value can give two
    // problems: a broken "kind" adds both "kind is not Base64" and "kind is not a purchase".
    const auto decoded = [&](const char* name) {
        auto text = PageHtml::fromBase64(value(name));
        if (!text) checked.problems.push_back(fmt::format("{} is not Base64", name));
        return text.value_or("");
    };
    if (value("path") != CLIENT_PATH) checked.problems.push_back("path is not the client's");
    const auto uid = decoded("uid");
    const auto uiid = decoded("uiid");
    if (decoded("kind") != PURPOSE) checked.problems.push_back("kind is not a purchase");
    const auto platform = decoded("pf");
    if (platform != IOS_WORD && platform != "android_google_2d" && platform != "android_qm_2d")
        checked.problems.push_back("pf names no platform");
    if (decoded("ver").empty()) checked.problems.push_back("ver is empty");
    // The code is compared as sent, while the platform word it depends on was decoded first.
    if (value("code") != accessCodeOf(platform)) checked.problems.push_back("code is not the platform's");
    // The account is looked up by device, and "uid" must then be exactly its id in decimal: for
    // account 42, "42" matches and "042" does not. The id kept for the purchase is the one found
    // in the state, not the one in the address.
    const auto device = state.accountOfDevice(uiid);
    if (!device || std::to_string(device->id) != uid)
        checked.problems.push_back("uid and uiid are not one account");
    else
        checked.accountId = device->id;
    return checked;
}

// Repeats the address's values in each product's form, still encoded as they came, so that check()
// can decode them again. A value that check() newly requires must be added to this list, or every
// purchase from the form is refused. "lang" is not checked; it only keeps the next page in the
// same language.
std::string hiddenFields(const httplib::Request& request) {
    std::string fields;
    for (const auto* name : {"path", "uid", "uiid", "kind", "pf", "ver", "code", "lang"})
        fields += fmt::format("<input type='hidden' name='{}' value='{}'>", name,
                              PageHtml::escape(PageHtml::valueOf(request, name)));
    return fields;
}

// The generator is shared by all requests, and the HTTP server may run handlers on several
// threads, hence the mutex. Each 64-bit number is padded to 16 hex digits, so a token is always
// "form-" and 32 digits.
std::string newFormToken() {
    static std::mt19937_64 random{std::random_device{}()};
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    return fmt::format("form-{:016x}{:016x}", random(), random());
}

// Sent in English whatever "lang" says. The status must be set here, since the log entry made
// afterwards reads it.
void refuse(httplib::Response& response, const Checked& checked) {
    std::string reasons;
    for (const auto& problem : checked.problems) reasons += "<li>" + PageHtml::escape(problem) + "</li>";
    response.status = 400;
    response.set_content(PageHtml::page("Not a charge address",
                                        "<header><h1 id='refused'>This address cannot buy coins"
                                        "</h1></header><ul>" +
                                            reasons + "</ul>"),
                         "text/html; charset=utf-8");
}

using Words = Catalogue::Names;

// Words are listed in the order Japanese, English, Chinese throughout. The text is returned by
// value, so it outlives the temporary Words that callers pass.
std::string in(const httplib::Request& request, const Words& words) {
    return words.in(PageHtml::valueOf(request, "lang"));
}

std::string coins(const httplib::Request& request, std::int32_t count) {
    // English alone counts one coin apart.
    const Words words{"コイン{}枚", count == 1 ? "{} coin" : "{} coins", "{}代幣"};
    // The pattern is picked at run time, so fmt cannot check it while compiling. Each translation
    // may use no more than the one argument, or format throws. A count of 5 gives "5 coins" or
    // "コイン5枚", and 1 gives "1 coin".
    return fmt::format(fmt::runtime(in(request, words)), count);
}

void showForm(const httplib::Request& request, httplib::Response& response, const Catalogue& catalogue) {
    // One token serves every product on the page, so all its forms lead to the same purchase key
    // in credit(). Loading the page again makes a new token.
    const auto token = newFormToken();
    const auto language = PageHtml::valueOf(request, "lang");
    std::string offers;
    for (const auto& product : catalogue.products()) {
        const auto bonus = fmt::format(
            fmt::runtime(in(request, {"（おまけ{}枚）", "(+{} free)", "（加贈{}）"})), product.freeCoins);
        // Each product is a form of its own. With method='get' the browser builds the new query
        // from the hidden fields alone, and the "product" among them is what sends the request to
        // credit().
        offers += fmt::format(
            "<form method='get' action='{}'>{}<input type='hidden' name='product' value='{}'>"
            "<input type='hidden' name='token' value='{}'><button id='buy{}'>{} &mdash; {} {}</button>"
            "</form>",
            ChargePages::CHARGE_PATH, hiddenFields(request), product.id, token, product.id,
            PageHtml::escape(coins(request, product.paidCoins)), product.price, PageHtml::escape(bonus));
    }
    const auto rules = fmt::format("{}?lang={}", ChargePages::RULES_PATH, language);
    // in() returns a new string; binding it to a const reference keeps it alive to the end of the
    // function.
    const auto& title = in(request, {"コインを買う", "Buy coins", "購買代幣"});
    response.set_content(
        PageHtml::page(
            title,
            fmt::format(
                "<header class='linked'><a id='rulesLink' class='corner' href='{}'>{}</a><h1>{}</h1>"
                "<p>{}</p></header>{}",
                PageHtml::escape(rules), PageHtml::escape(in(request, {"ルール", "Rules", "規則"})),
                PageHtml::escape(title),
                PageHtml::escape(in(request, {"開発用サーバー：お金は動きません。タップするとすぐにコイン"
                                              "が入ります。",
                                              "Development server: no money moves. A tap credits the "
                                              "coins at once.",
                                              "開發用伺服器：不會有金錢往來。點一下就會立即入帳。"})),
                offers),
            language),
        "text/html; charset=utf-8");
}

// Expects a request that check() passed, because it uses checked.accountId as it is. The numbers
// of coins come from the catalogue; the request only chooses the product.
void credit(State& state, const Catalogue& catalogue, const Checked& checked, const httplib::Request& request,
            httplib::Response& response) {
    // atoi turns text that does not start with a number into 0, so such a "product" is looked up
    // as id 0.
    const auto* product = catalogue.product(std::atoi(PageHtml::valueOf(request, "product").c_str()));
    const auto token = PageHtml::valueOf(request, "token");
    const auto language = PageHtml::valueOf(request, "lang");
    // A purchase without a token is refused, because the token is what tells one form from
    // another.
    if (!product || token.empty()) {
        response.status = 400;
        response.set_content(
            PageHtml::page("Unknown product", "<header><h1 id='refused'>No such product</h1></header>"),
            "text/html; charset=utf-8");
        return;
    }
    // The token makes the purchase's key. Reloading the result page sends the same token again,
    // and a false result is shown as a form already used, not as an error.
    const bool credited = state.creditPurchase(checked.accountId, "page:" + token, product->productId,
                                               product->paidCoins, product->freeCoins);
    // The heading's id tells the outcomes apart, "done" or "again"; the HTTP status is the same
    // for both.
    const auto heading =
        credited ? fmt::format("<h1 id='done'>{}</h1>",
                               PageHtml::escape(fmt::format(
                                   fmt::runtime(in(request, {"{}が入りました", "{} credited", "{}已入帳"})),
                                   coins(request, product->paidCoins))))
                 : fmt::format(
                       "<h1 id='again'>{}</h1>",
                       PageHtml::escape(in(request, {"このフォームはもう使われました",
                                                     "This form was used already", "此表單已經使用過了"})));
    response.set_content(
        PageHtml::page(
            in(request, {"コイン", "Coins", "代幣"}),
            "<header>" + heading + "<p>" +
                PageHtml::escape(in(request, {"お金は動いていません。このページを閉じてゲームに戻って"
                                              "ください。",
                                              "No money moved. Close this page to go back to the "
                                              "game.",
                                              "沒有任何金錢往來。關閉此頁面即可回到遊戲。"})) +
                "</p></header>",
            language),
        "text/html; charset=utf-8");
}

}  // namespace

// The handlers keep references to the state, the catalogue and the log, so these must outlive the
// server's use of them.
void ChargePages::install(httplib::Server& server, bool isSecure, State& state, const Catalogue& catalogue,
                          RequestLog& log) {
    // Copied into each handler, so it stays valid after install() returns. Only the path is
    // logged, not the query with the account and device.
    const auto logged = [&log, isSecure](const httplib::Request& request, const httplib::Response& response) {
        LoggedRequest entry{"page", isSecure, {{"path", request.path}}};
        // httplib leaves the status negative until something sets it and answers 200 in the end,
        // so an unset status is logged as 200, while a refusal keeps its 400.
        entry.httpStatus = response.status > 0 ? response.status : 200;
        log.add(std::move(entry));
    };
    server.Get(CHARGE_PATH,
               [&state, &catalogue, logged](const httplib::Request& request, httplib::Response& response) {
                   const auto checked = check(state, request);
                   if (!checked.problems.empty())
                       refuse(response, checked);
                   else if (PageHtml::valueOf(request, "product").empty())
                       showForm(request, response, catalogue);
                   else
                       credit(state, catalogue, checked, request, response);
                   logged(request, response);
               });
    // Open to any request: nothing here calls check(). No account is known either, so the price
    // shown is the catalogue's own.
    server.Get(SERVICES_PATH, [&catalogue, logged](const httplib::Request& request,
                                                   httplib::Response& response) {
        const auto language = PageHtml::valueOf(request, "lang");
        std::string tiles;
        for (const auto& service : catalogue.services())
            tiles += fmt::format(
                "<div class='tile'><img src='/zubrix_s/static/{}' alt=''><b>{}</b><span>{}</span></div>",
                PageHtml::escape(service.image), PageHtml::escape(service.name.in(language)), service.price);
        // Two tiles fill a row: each is half the width less 8px, which leaves room for the 16px
        // gap. In 368px a tile takes 176px, and 2 * 176 + 16 = 368. Padding and border must count
        // as part of the width (border-box), or the second tile would wrap.
        response.set_content(
            PageHtml::page(
                "Services",
                "<style>main{display:flex;flex-wrap:wrap;gap:16px;padding:16px}"
                ".tile{width:calc(50% - 8px);box-sizing:border-box;background:#fff;border:4px solid "
                "#6C2813;border-radius:24px;padding:12px;text-align:center}.tile img{width:100%}"
                ".tile b{display:block;margin:8px 0 4px}.tile span{color:#FF5722;font-weight:bold}"
                "</style><main>" +
                    tiles + "</main>",
                language),
            "text/html; charset=utf-8");
        logged(request, response);
    });
    // Needs nothing but "lang"; the charge form links here with that value alone.
    server.Get(RULES_PATH, [logged](const httplib::Request& request, httplib::Response& response) {
        const auto& title = in(request, {"購入のルール", "Purchase rules", "購買規則"});
        response.set_content(
            PageHtml::page(title,
                           "<header><h1 id='rules'>" + PageHtml::escape(title) + "</h1></header><p>" +
                               PageHtml::escape(in(request, {"ここで買ったコインはこのサーバーでの遊びにだけ"
                                                             "使えます。お金は動きません。",
                                                             "Coins bought here are for play on this server "
                                                             "only. No money moves.",
                                                             "在這裡購買的代幣只能用於此伺服器上的遊戲。不會"
                                                             "有金錢往來。"})) +
                               "</p>",
                           PageHtml::valueOf(request, "lang")),
            "text/html; charset=utf-8");
        logged(request, response);
    });
}

}  // namespace zubrix::devserver
