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

std::string accessCodeOf(const std::string& platformWord) {
    return platformWord == IOS_WORD ? "zbx_chrg" : "zb2d.chrg5.web7pay";
}

struct Checked {
    std::vector<std::string> problems;
    std::int64_t accountId = 0;
};

// Every value of the address, as the client builds it.
Checked check(State& state, const httplib::Request& request) {
    Checked checked;
    const auto value = [&request](const char* name) { return PageHtml::valueOf(request, name); };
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
    if (value("code") != accessCodeOf(platform)) checked.problems.push_back("code is not the platform's");
    const auto device = state.accountOfDevice(uiid);
    if (!device || std::to_string(device->id) != uid)
        checked.problems.push_back("uid and uiid are not one account");
    else
        checked.accountId = device->id;
    return checked;
}

std::string hiddenFields(const httplib::Request& request) {
    std::string fields;
    for (const auto* name : {"path", "uid", "uiid", "kind", "pf", "ver", "code"})
        fields += fmt::format("<input type='hidden' name='{}' value='{}'>", name,
                              PageHtml::escape(PageHtml::valueOf(request, name)));
    return fields;
}

std::string newFormToken() {
    static std::mt19937_64 random{std::random_device{}()};
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    return fmt::format("form-{:016x}{:016x}", random(), random());
}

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

void showForm(const httplib::Request& request, httplib::Response& response, const Catalogue& catalogue) {
    const auto token = newFormToken();
    std::string offers;
    for (const auto& product : catalogue.products()) {
        offers += fmt::format(
            "<form method='get' action='{}'>{}<input type='hidden' name='product' value='{}'>"
            "<input type='hidden' name='token' value='{}'><button id='buy{}'>{} &mdash; {} (+{} "
            "free)</button>"
            "</form>",
            ChargePages::CHARGE_PATH, hiddenFields(request), product.id, token, product.id,
            PageHtml::escape(product.name), product.price, product.freeCoins);
    }
    response.set_content(
        PageHtml::page(
            "Coins", fmt::format("<header><a id='rules' href='{}'>Rules</a><h1>Buy coins</h1><p>Development "
                                 "server: no money moves. A tap credits the coins at once.</p></header>{}",
                                 ChargePages::RULES_PATH, offers)),
        "text/html; charset=utf-8");
}

void credit(State& state, const Catalogue& catalogue, const Checked& checked, const httplib::Request& request,
            httplib::Response& response) {
    const auto* product = catalogue.product(std::atoi(PageHtml::valueOf(request, "product").c_str()));
    const auto token = PageHtml::valueOf(request, "token");
    if (!product || token.empty()) {
        response.status = 400;
        response.set_content(
            PageHtml::page("Unknown product", "<header><h1 id='refused'>No such product</h1></header>"),
            "text/html; charset=utf-8");
        return;
    }
    const bool credited = state.creditPurchase(checked.accountId, "page:" + token, product->productId,
                                               product->paidCoins, product->freeCoins);
    const auto heading = credited
                             ? fmt::format("<h1 id='done'>{} credited</h1>", PageHtml::escape(product->name))
                             : std::string("<h1 id='again'>This form was used already</h1>");
    response.set_content(
        PageHtml::page("Coins", "<header>" + heading +
                                    "<p>No money moved. Close this page to go back to the game.</p>"
                                    "</header>"),
        "text/html; charset=utf-8");
}

}  // namespace

void ChargePages::install(httplib::Server& server, bool isSecure, State& state, const Catalogue& catalogue,
                          RequestLog& log) {
    const auto logged = [&log, isSecure](const httplib::Request& request, const httplib::Response& response) {
        LoggedRequest entry{"page", isSecure, {{"path", request.path}}};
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
    server.Get(RULES_PATH, [logged](const httplib::Request& request, httplib::Response& response) {
        response.set_content(PageHtml::page("Purchase rules",
                                            "<header><h1 id='rules'>Purchase rules</h1></header>"
                                            "<p>Coins bought here are for play on this server only. "
                                            "No money moves.</p>"),
                             "text/html; charset=utf-8");
        logged(request, response);
    });
}

}  // namespace zubrix::devserver
