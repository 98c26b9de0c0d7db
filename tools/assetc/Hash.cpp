/*
 * Wraps OpenSSL's digest context so that parts go in one by one and come out as one hexadecimal
 * string.
 */
#include "assetc/Hash.h"

#include <cstdint>
#include <stdexcept>

#include <openssl/evp.h>

namespace zubrix::assetc {

struct Hash::State {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    ~State() { EVP_MD_CTX_free(context); }
};

Hash::Hash() : state(std::make_unique<State>()) {
    // When this throws, the already built state still frees its context.
    if (!state->context || EVP_DigestInit_ex(state->context, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available");
}

Hash::~Hash() = default;

Hash& Hash::add(std::string_view part) {
    // A fixed 64-bit length goes in first, so even an empty part changes the digest.
    const std::uint64_t length = part.size();
    EVP_DigestUpdate(state->context, &length, sizeof length);
    EVP_DigestUpdate(state->context, part.data(), part.size());
    return *this;
}

std::string Hash::hex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_DigestFinal_ex(state->context, digest, &size);
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: byte 0xAF becomes "af".
        text += DIGITS[digest[i] >> 4];
        text += DIGITS[digest[i] & 0xF];
    }
    return text;
}

}  // namespace zubrix::assetc
