#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "devserver/Fault.h"
#include "platform/core/Bytes.h"

namespace zubrix::devserver {

// One form post to a servlet, as its handler sees it.
struct ServletRequest {
    std::string servlet;
    bool secure = false;
    std::map<std::string, std::string, std::less<>> fields;
    // The scripted fault of this request; handlers read what shapes their answer, such as a redirect.
    Fault fault;
    // Set by the session servlet when the request repeated an earlier one and got its stored answer.
    mutable bool repeated = false;

    // The field's value; empty when it is absent.
    std::string field(std::string_view name) const {
        const auto it = fields.find(name);
        return it == fields.end() ? std::string() : it->second;
    }
    bool has(std::string_view name) const { return fields.find(name) != fields.end(); }
};

// Answers a request with the body to send. May throw: the client then gets an internal error.
using Servlet = std::function<Bytes(const ServletRequest&)>;

}  // namespace zubrix::devserver
