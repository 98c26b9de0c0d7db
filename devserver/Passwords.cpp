/*
 * Turns a password into a text that can be stored, and checks a password against such a text. The
 * text has four parts joined by "$": method, iteration count, salt and hash, the last two in hex.
 * Checking derives a key again from the stored salt and count and compares it with the stored
 * hash.
 */
#include "devserver/Passwords.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace zubrix::devserver {
namespace {

constexpr std::string_view METHOD = "pbkdf2-sha256";
// Used for new hashes only; verify takes the count from the stored text, so a change here leaves
// older hashes valid.
constexpr int ITERATIONS = 100000;
constexpr std::size_t SALT_BYTES = 16;
constexpr std::size_t HASH_BYTES = 32;

std::string hex(const std::vector<unsigned char>& bytes) {
    std::string text;
    for (const auto byte : bytes) text += fmt::format("{:02x}", byte);
    return text;
}

bool unhex(std::string_view text, std::vector<unsigned char>& bytes) {
    if (text.size() % 2 != 0) return false;
    bytes.resize(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto [end, error] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, bytes[i], 16);
        // Both digits of a pair must be read: "4g" stops after the "4" and is refused.
        if (error != std::errc() || end != text.data() + 2 * i + 2) return false;
    }
    return true;
}

std::vector<unsigned char> derive(std::string_view password, const std::vector<unsigned char>& salt,
                                  int iterations, std::size_t length) {
    std::vector<unsigned char> key(length);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(),
                          static_cast<int>(key.size()), key.data()) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return key;
}

}  // namespace

std::string Passwords::hash(std::string_view password) {
    std::vector<unsigned char> salt(SALT_BYTES);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
        throw std::runtime_error("no random salt");
    return fmt::format("{}${}${}${}", METHOD, ITERATIONS, hex(salt),
                       hex(derive(password, salt, ITERATIONS, HASH_BYTES)));
}

bool Passwords::verify(std::string_view password, std::string_view stored) {
    // METHOD$ITERATIONS$SALT$HASH
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto end = stored.find('$', start);
        // At the last part end is npos, and substr cuts the oversized length down to what is left.
        parts.push_back(stored.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    int iterations = 0;
    std::vector<unsigned char> salt, expected;
    // The count of parts is tested first, because the later tests index them. An empty hash is
    // refused since a comparison of zero bytes would match any password.
    if (parts.size() != 4 || parts[0] != METHOD ||
        std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations).ec != std::errc() ||
        iterations <= 0 || !unhex(parts[2], salt) || !unhex(parts[3], expected) || expected.empty())
        return false;
    // The key is derived at the stored hash's length, so the comparison below stays within both
    // buffers.
    const auto actual = derive(password, salt, iterations, expected.size());
    // Unlike memcmp, this does not stop at the first byte that differs.
    return CRYPTO_memcmp(actual.data(), expected.data(), expected.size()) == 0;
}

}  // namespace zubrix::devserver
