#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Bytes.h"

namespace zubrix {

// The cipher of the session: AES-128 in CBC mode with PKCS#5 padding and a fresh vector for each request,
// carried after the ciphertext. Requests travel as standard Base64 (with padding, no line breaks);
// enciphered answers are the raw bytes.
//
// The key and the enciphered answers come from the server, so their faults raise ResponseMismatchError.
// The key lives in memory only, and no message ever shows it.
class AESEncryptor {
public:
    static constexpr std::size_t KEY_LENGTH = 16;
    static constexpr std::size_t BLOCK_LENGTH = 16;

    AESEncryptor() = default;
    AESEncryptor(const AESEncryptor&) = delete;
    AESEncryptor& operator=(const AESEncryptor&) = delete;
    ~AESEncryptor();

    // Replaces the key. A key of another length raises, naming only its length, and the earlier key stays.
    void setKeyBytes(ByteView key);
    bool hasKey() const { return keyed; }
    // The key as the UTF-8 bytes of a text.
    void setKey(std::string_view text) { setKeyBytes(asBytes(text)); }

    // The Base64 text of the ciphertext followed by a fresh vector.
    std::string encryptForBase64(ByteView plain) const;
    std::string encryptStringForBase64(std::string_view text) const {
        return encryptForBase64(asBytes(text));
    }
    // The ciphertext followed by the vector: a fresh one, or the one given.
    Bytes encrypt(ByteView plain) const;
    Bytes encrypt(ByteView plain, ByteView vector) const;

    // The plain text of a ciphertext followed by its vector, or of a ciphertext and a separate vector.
    // A length that is not a whole number of blocks, or a wrong padding, raises.
    Bytes decrypt(ByteView data) const;
    Bytes decrypt(ByteView ciphertext, ByteView vector) const;
    // The same, for a request as the server receives it; a text that is not Base64 raises as well.
    Bytes decryptFromBase64(std::string_view text) const;
    std::string decryptStringFromBase64(std::string_view text) const;

    // Bytes from the system's secure source, each from 0 to 254: the vector never holds 255.
    static Bytes generateRandomBytes(std::size_t count);
    // Letters and digits from the secure source. Only the first 61 of the 62 are drawn: never a "9".
    static std::string generateRandomString(std::size_t count);

private:
    static ByteView asBytes(std::string_view text) {
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }
    void requireKey() const;

    unsigned char key[KEY_LENGTH] = {};
    bool keyed = false;
};

}  // namespace zubrix
