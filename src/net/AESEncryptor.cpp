/*
 * Enciphers and deciphers session data with OpenSSL, keeping the vector as the last 16 bytes of
 * each message. The short overloads create or split off that vector and hand over to the
 * two-argument ones, which check the key and the lengths before run() does the cipher work. The
 * Base64 methods wrap the same path. A key must be set before either direction is used, while the
 * random generators are static and need none.
 */
#include "net/AESEncryptor.h"

#include <memory>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "data/compati/ResponseMismatchError.h"

namespace zubrix {
namespace {

// Byte value that generateRandomBytes throws away and draws again.
constexpr std::uint8_t NEVER_DRAWN = 255;

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// One pass of AES-128-CBC with PKCS#5 padding; false when the padding of a ciphertext is wrong.
bool run(bool encrypting, const unsigned char* key, ByteView vector, ByteView input, Bytes& output) {
    // Owned by a smart pointer so that each early return and throw below frees the context.
    const std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context) throw std::bad_alloc();
    // OpenSSL takes bare pointers here and reads 16 bytes from the key and from the vector, so
    // callers must have checked the vector's length.
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key, vector.data(),
                          encrypting ? 1 : 0) != 1)
        throw std::runtime_error("the cipher could not start");
    // Padding adds 1 to 16 bytes, so one spare block is always enough: 20 bytes become 32, and 32
    // become 48. The final resize cuts the buffer to what was written.
    output.resize(input.size() + AESEncryptor::BLOCK_LENGTH);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1)
        return false;
    int last = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) return false;
    output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
    return true;
}

}  // namespace

AESEncryptor::~AESEncryptor() {
    // OPENSSL_cleanse is used because a plain memset just before destruction may be optimised
    // away.
    OPENSSL_cleanse(key, sizeof key);
}

void AESEncryptor::setKeyBytes(ByteView bytes) {
    // Checked before anything is copied, so a refused key changes neither the stored bytes nor the
    // flag.
    if (bytes.size() != KEY_LENGTH)
        throw ResponseMismatchError(fmt::format("key length must be {} : {}", KEY_LENGTH, bytes.size()));
    std::copy(bytes.begin(), bytes.end(), key);
    keyed = true;
}

void AESEncryptor::requireKey() const {
    // A logic_error, unlike the mismatch errors, since calling without a key is the caller's
    // mistake and not a fault in the data.
    if (!keyed) throw std::logic_error("the session has no key yet");
}

std::string AESEncryptor::encryptForBase64(ByteView plain) const {
    const Bytes data = encrypt(plain);
    // Base64 turns each started group of 3 bytes into 4 characters. A plain text of 10 bytes gives
    // 16 of ciphertext plus 16 of vector, and 32 bytes give 44 characters. EVP_EncodeBlock also
    // writes a closing zero, which lands on the string's own terminator.
    std::string text(4 * ((data.size() + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data.data(),
                    static_cast<int>(data.size()));
    return text;
}

Bytes AESEncryptor::encrypt(ByteView plain) const {
    return encrypt(plain, generateRandomBytes(BLOCK_LENGTH));
}

Bytes AESEncryptor::encrypt(ByteView plain, ByteView vector) const {
    requireKey();
    if (vector.size() != BLOCK_LENGTH) throw std::invalid_argument("the vector must be one block long");
    Bytes data;
    run(true, key, vector, plain, data);
    data.insert(data.end(), vector.begin(), vector.end());
    return data;
}

Bytes AESEncryptor::decrypt(ByteView data) const {
    if (data.size() < BLOCK_LENGTH)
        throw ResponseMismatchError(
            fmt::format("an enciphered answer of {} bytes has no vector", data.size()));
    // 48 bytes split into 32 of ciphertext and 16 of vector. Exactly 16 bytes leave an empty
    // ciphertext, which the other overload refuses.
    return decrypt(data.first(data.size() - BLOCK_LENGTH), data.last(BLOCK_LENGTH));
}

Bytes AESEncryptor::decrypt(ByteView ciphertext, ByteView vector) const {
    requireKey();
    if (vector.size() != BLOCK_LENGTH) throw ResponseMismatchError("the vector must be one block long");
    // Padding makes even an empty plain text one full block, so a valid ciphertext is never empty.
    if (ciphertext.empty() || ciphertext.size() % BLOCK_LENGTH != 0)
        throw ResponseMismatchError(fmt::format("{} bytes are not whole cipher blocks", ciphertext.size()));
    Bytes plain;
    if (!run(false, key, vector, ciphertext, plain))
        throw ResponseMismatchError("the cipher padding is wrong");
    return plain;
}

Bytes AESEncryptor::decryptFromBase64(std::string_view text) const {
    if (text.size() % 4 != 0) throw ResponseMismatchError("the text is not Base64");
    Bytes data(text.size() / 4 * 3);
    const int length = EVP_DecodeBlock(data.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0) throw ResponseMismatchError("the text is not Base64");
    // The decoder counts the padding as zero bytes.
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    // For 44 characters ending in one "=", the decoder reports 33 bytes; taking off one leaves the
    // 32 that were encoded. Without this the vector would be cut from the wrong place.
    data.resize(static_cast<std::size_t>(length) - padding);
    return decrypt(data);
}

std::string AESEncryptor::decryptStringFromBase64(std::string_view text) const {
    const auto plain = decryptFromBase64(text);
    return std::string(plain.begin(), plain.end());
}

std::string AESEncryptor::generateRandomString(std::size_t count) {
    static constexpr std::string_view CHARACTERS =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // 61 characters are drawn, so LIMIT is 255 / 61 * 61 = 244 and four byte values lead to each
    // character. Byte 200 gives index 17, an "r"; bytes from 244 up are skipped, since they would
    // favour the first characters.
    constexpr std::uint8_t DRAWN = CHARACTERS.size() - 1;
    // Bytes below the largest multiple of the count drawn keep every character equally likely.
    constexpr std::uint8_t LIMIT = 255 / DRAWN * DRAWN;
    std::string text;
    text.reserve(count);
    // Each round asks only for the characters still missing, so the text ends at exactly the
    // requested length.
    while (text.size() < count) {
        for (const auto byte : generateRandomBytes(count - text.size()))
            if (byte < LIMIT) text.push_back(CHARACTERS[byte % DRAWN]);
    }
    return text;
}

Bytes AESEncryptor::generateRandomBytes(std::size_t count) {
    Bytes bytes;
    bytes.reserve(count);
    std::uint8_t drawn[64];
    while (bytes.size() < count) {
        // A failing source raises, so no caller receives a short or predictable result.
        if (RAND_bytes(drawn, sizeof drawn) != 1) throw std::runtime_error("the secure random source failed");
        // Drawing again for 255 keeps the other values equally likely.
        for (const auto byte : drawn)
            if (byte != NEVER_DRAWN && bytes.size() < count) bytes.push_back(byte);
    }
    return bytes;
}

}  // namespace zubrix
