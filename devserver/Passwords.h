#pragma once

#include <string>
#include <string_view>

namespace zubrix::devserver {

// Salted PBKDF2-HMAC-SHA256. A stored hash names its method and iteration count, so that either can change
// without making older hashes unreadable.
class Passwords {
public:
    static std::string hash(std::string_view password);
    // False also for a stored text that is not a hash of ours. Takes the same time for any wrong password.
    static bool verify(std::string_view password, std::string_view stored);
};

}  // namespace zubrix::devserver
