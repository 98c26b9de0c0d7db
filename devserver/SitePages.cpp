#include "devserver/SitePages.h"

#include <charconv>
#include <functional>
#include <random>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "devserver/PageHtml.h"
#include "devserver/RequestLog.h"
#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

constexpr const char* CLIENT_PATH = "zubrix2d/client";
constexpr const char* HTML = "text/html; charset=utf-8";

std::optional<std::int64_t> accountIdOf(std::string_view text) {
    std::int64_t id = 0;
    const auto* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, id);
    if (error != std::errc() || at != end || id <= 0) return std::nullopt;
    return id;
}

std::string newKey() {
    static std::mt19937_64 random{std::random_device{}()};
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    return fmt::format("key-{:016x}{:016x}", random(), random());
}

std::string header(const std::string& id, const std::string& heading, const std::string& lead) {
    return fmt::format("<header><h1 id='{}'>{}</h1><p>{}</p></header>", id, PageHtml::escape(heading),
                       PageHtml::escape(lead));
}

std::string paragraphs(const std::vector<std::string>& lines) {
    std::string body;
    for (const auto& line : lines) body += "<p>" + PageHtml::escape(line) + "</p>";
    return body;
}

void refuse(httplib::Response& response, int status, const std::string& reason) {
    response.status = status;
    response.set_content(
        PageHtml::page("Not this address", header("refused", "This page cannot open", reason)), HTML);
}

}  // namespace

std::optional<std::string> SitePages::keyOf(std::int64_t accountId) {
    std::lock_guard lock(mutex);
    const auto found = keys.find(accountId);
    if (found == keys.end()) return std::nullopt;
    return found->second;
}

Servlet SitePages::webKey() {
    return [this](const ServletRequest& request) {
        nlohmann::json answer;
        const auto id = accountIdOf(request.field("user_id"));
        if (request.field("path") != CLIENT_PATH) {
            answer["error"] = "path is not the client's";
        } else if (!id || !state.account(*id)) {
            answer["error"] = "no such account";
        } else {
            std::lock_guard lock(mutex);
            answer["data"] = keys.try_emplace(*id, newKey()).first->second;
        }
        const auto text = answer.dump();
        return Bytes(text.begin(), text.end());
    };
}

void SitePages::install(httplib::Server& server, bool isSecure, RequestLog& log) {
    using Page = std::function<void(const httplib::Request&, httplib::Response&)>;
    const auto add = [&server, &log, isSecure](const std::string& name, Page serve) {
        server.Get(PREFIX + name,
                   [&log, isSecure, serve](const httplib::Request& request, httplib::Response& response) {
                       serve(request, response);
                       LoggedRequest entry{"page", isSecure, {{"path", request.path}}};
                       entry.httpStatus = response.status > 0 ? response.status : 200;
                       log.add(std::move(entry));
                   });
    };
    const auto value = [](const httplib::Request& request, const char* name) {
        return PageHtml::valueOf(request, name);
    };

    add("info", [value](const httplib::Request& request, httplib::Response& response) {
        const bool ownEdition = value(request, "edition") == "own";
        response.set_content(
            PageHtml::page("News", header("news", "News", "From the development server") +
                                       paragraphs({"New machines stand in the Plush and Sweets corners.",
                                                   ownEdition ? "This edition buys coins on the web page."
                                                              : "Coins are bought in the app.",
                                                   "Nothing here is a real offer."})),
            HTML);
    });
    add("contact", [value](const httplib::Request& request, httplib::Response& response) {
        const auto uid = PageHtml::fromBase64(value(request, "uid"));
        const auto id = uid ? accountIdOf(*uid) : std::nullopt;
        if (!id) return refuse(response, 400, "uid is not an account number in Base64");
        response.set_content(
            PageHtml::page("Contact",
                           header("contact", "Contact us", fmt::format("Account {}", *id)) +
                               paragraphs({"Tell us what happened and when. The development server "
                                           "keeps no messages."})),
            HTML);
    });
    add("terms", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(
            PageHtml::page("Terms", header("terms", "Terms of use", "For play on this server") +
                                        paragraphs({"Prizes won here are not shipped. No money moves.",
                                                    "Accounts may be reset at any time."})),
            HTML);
    });
    // The pages of the account, which need the account's key.
    const auto accountPage = [this, value](const std::string& heading,
                                           const std::vector<std::string>& lines) {
        return [this, value, heading, lines](const httplib::Request& request, httplib::Response& response) {
            const auto id = accountIdOf(value(request, "uid"));
            if (value(request, "path") != CLIENT_PATH)
                return refuse(response, 400, "path is not the client's");
            if (!id) return refuse(response, 400, "uid names no account");
            const auto key = keyOf(*id);
            if (!key || *key != value(request, "key"))
                return refuse(response, 403, "the key is not this account's");
            response.set_content(
                PageHtml::page(
                    heading, header("account", heading, fmt::format("Account {}", *id)) + paragraphs(lines)),
                HTML);
        };
    };
    add("order", accountPage("Ship my prizes", {"Nothing waits to be shipped: the development server ships "
                                                "nothing."}));
    add("card", accountPage("Register a card", {"The development server stores no card. No money moves."}));
    add("password", [value](const httplib::Request& request, httplib::Response& response) {
        if (value(request, "path") != CLIENT_PATH) return refuse(response, 400, "path is not the client's");
        response.set_content(PageHtml::page("Password", header("password", "Forgot your password?",
                                                               "Set a new one in the app's transfer page.")),
                             HTML);
    });
    add("update", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(
            PageHtml::page("Update", header("update", "A newer version is out",
                                            "Build the client again from the repository to get it.")),
            HTML);
    });
}

}  // namespace zubrix::devserver
