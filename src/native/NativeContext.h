#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace zubrix {

// A native extension's context as the device offers it: named calls with their arguments in, one result
// each, and status events (a code and a text) out, on a later frame.
class NativeContext {
public:
    using Argument = std::variant<int, std::string, std::vector<std::string>>;
    using Result = std::variant<std::monostate, bool, int, std::string>;
    using Status = std::function<void(const std::string& code, const std::string& text)>;

    virtual ~NativeContext() = default;
    virtual Result call(const std::string& function, const std::vector<Argument>& arguments) = 0;
    // Lets go of the native side; no call or status follows.
    virtual void dispose() = 0;
    void setStatusListener(Status listener) { status = std::move(listener); }

protected:
    Status status;
};

}  // namespace zubrix
