/*
 * Checks AESEncryptor from two sides: against the openssl command, which gives an independent
 * answer for a fixed key and vector, and against itself by enciphering and deciphering again. Each
 * test gets its own encryptor that already holds KEY. The tests pin the layout of a sealed
 * message, which is the ciphertext followed by the vector it was made with, as well as the
 * alphabets of the random helpers. They also pin how bad keys and damaged messages are refused.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "data/compati/ResponseMismatchError.h"
#include "net/AESEncryptor.h"

namespace zubrix {
namespace {

// Sixteen bytes, the one key length that setKeyBytes takes. Key and vector are constants so that
// both programs can be given the same input.
const Bytes KEY = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                   0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};
const Bytes VECTOR = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7,
                      0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF};

std::string hexOf(ByteView bytes) {
    std::string text;
    // Two digits and the terminating zero that snprintf writes.
    char digits[3];
    for (const auto byte : bytes) {
        // The padding to two digits matters: 0x0A must give "0a", or every later digit of the key
        // would shift.
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

// What the openssl command makes of a file holding `input`.
Bytes openssl(const Bytes& input, const std::string& options) {
    // The process id keeps test processes that run at the same time from overwriting each other's
    // input.
    const auto path = std::filesystem::temp_directory_path() / ("zubrix-cipher-" + std::to_string(getpid()));
    // The stream is a temporary, closed at the end of this statement, so the bytes are on file
    // before the command reads them.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    const std::string command = "openssl enc -aes-128-cbc -nosalt -K " + hexOf(KEY) + " -iv " +
                                hexOf(VECTOR) + " " + options + " -in " + path.string();
    Bytes output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        // The character stays an int until EOF is ruled out; as a byte, 0xFF could not be told
        // from the end.
        for (int c; (c = std::fgetc(pipe)) != EOF;) output.push_back(static_cast<std::uint8_t>(c));
        EXPECT_EQ(pclose(pipe), 0) << command;
    }
    std::filesystem::remove(path);
    return output;
}

class AESEncryptorTest : public testing::Test {
protected:
    void SetUp() override { encryptor.setKeyBytes(KEY); }

    AESEncryptor encryptor;
};

TEST_F(AESEncryptorTest, AgreesWithTheOpensslCommand) {
    const Bytes plain = toBytes("the crane goes down; packet 17");
    const Bytes ours = encryptor.encrypt(plain, VECTOR);
    // The last block is the vector, which openssl neither writes nor expects, so it is cut off
    // before comparing.
    Bytes ciphertext(ours.begin(), ours.end() - AESEncryptor::BLOCK_LENGTH);
    EXPECT_EQ(Bytes(ours.end() - AESEncryptor::BLOCK_LENGTH, ours.end()), VECTOR);
    EXPECT_EQ(ciphertext, openssl(plain, ""));
    EXPECT_EQ(openssl(ciphertext, "-d"), plain);
    EXPECT_EQ(encryptor.decrypt(ours), plain);
}

TEST_F(AESEncryptorTest, PadsToWholeBlocksAndAppendsTheVector) {
    // Padding always adds at least one byte: 15 bytes fill one block, 16 need a second. With the
    // vector that makes 32 and 48.
    for (const auto& [length, enciphered] : {std::pair{0U, 32U}, {15U, 32U}, {16U, 48U}}) {
        SCOPED_TRACE(length);
        const Bytes plain(length, 'x');
        EXPECT_EQ(encryptor.encrypt(plain).size(), enciphered);
        const std::string text = encryptor.encryptForBase64(plain);
        // Base64 turns each started group of three bytes into four characters: 32 bytes give 44,
        // 48 give 64.
        EXPECT_EQ(text.size(), (enciphered + 2) / 3 * 4);
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        EXPECT_EQ(encryptor.decryptFromBase64(text), plain);
    }
}

TEST_F(AESEncryptorTest, EveryRequestHasAFreshVector) {
    const Bytes plain = toBytes("same packet");
    EXPECT_NE(encryptor.encrypt(plain), encryptor.encrypt(plain));
    const Bytes drawn = AESEncryptor::generateRandomBytes(4096);
    EXPECT_EQ(drawn.size(), 4096U);
    // The value 255 is never drawn, while 254 is. Among 4096 even draws each value is expected
    // about 16 times, so a missing 254 would be no accident.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 255), 0);
    EXPECT_GT(std::count(drawn.begin(), drawn.end(), 254), 0);

    const std::string text = AESEncryptor::generateRandomString(2000);
    EXPECT_EQ(text.size(), 2000U);
    EXPECT_EQ(text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ012345678"),
              std::string::npos);
    // The alphabet ends at '8': '9' is not in it.
    EXPECT_NE(text.find('8'), std::string::npos);
}

TEST_F(AESEncryptorTest, TextsTravelAsTheirUtf8Bytes) {
    AESEncryptor other;
    other.setKey("0123456789abcdef");
    EXPECT_EQ(other.decryptStringFromBase64(other.encryptStringForBase64("こんにちは")), "こんにちは");
    EXPECT_THROW(other.setKey("short"), std::exception);
}

TEST_F(AESEncryptorTest, RefusesAKeyOfAnotherLengthAndKeepsTheOldOne) {
    const Bytes sealed = encryptor.encrypt(toBytes("kept"));
    for (const std::size_t length : {15U, 17U}) {
        const Bytes key(length, 0x41);
        try {
            encryptor.setKeyBytes(key);
            ADD_FAILURE() << "a key of " << length << " bytes was taken";
        } catch (const ResponseMismatchError& error) {
            EXPECT_EQ(error.what(), "key length must be 16 : " + std::to_string(length));
        }
    }
    // A refused key must leave the earlier one working.
    EXPECT_EQ(encryptor.decrypt(sealed), toBytes("kept"));
}

TEST_F(AESEncryptorTest, ABrokenAnswerIsAMismatch) {
    AESEncryptor other;
    other.setKeyBytes(Bytes(16, 0x55));
    const Bytes sealed = encryptor.encrypt(toBytes("answer"), VECTOR);
    Bytes uneven = sealed;
    // One byte in front makes 33: the vector at the end is intact, but 17 bytes of ciphertext
    // remain.
    uneven.insert(uneven.begin(), 0);
    for (const auto& [name, answer] : {std::pair<const char*, Bytes>{"shorter than a vector", Bytes(15, 1)},
                                       {"only a vector", VECTOR},
                                       {"not whole blocks", uneven}}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(encryptor.decrypt(answer), ResponseMismatchError);
    }
    // CBC itself does not notice a wrong key; the garbled padding does. Fixed keys, vector and
    // text give the same outcome in every run.
    EXPECT_THROW(other.decrypt(sealed), ResponseMismatchError);
    EXPECT_THROW(encryptor.decryptFromBase64("not base64!"), ResponseMismatchError);
}

}  // namespace
}  // namespace zubrix
