// Any byte string as an answer either frames a value or raises ResponseMismatchError or DecodeError. An
// input whose first byte is an enciphered code and whose second is odd is enciphered first, so that the
// fuzzer reaches the value behind the cipher as well as the cipher's own checks.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/compati/DecodeError.h"
#include "data/compati/ResponseMismatchError.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "net/AESEncryptor.h"
#include "net/AnswerFrame.h"
#include "platform/core/Trace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zubrix;
    using Constants = VtvServletConstants;
    static const AESEncryptor& cipher = []() -> const AESEncryptor& {
        setTraceSink([](std::string_view) {});
        static AESEncryptor instance;
        instance.setKeyBytes(Bytes(AESEncryptor::KEY_LENGTH, 7));
        return instance;
    }();
    const ByteView input(data, size);
    Bytes body(input.begin(), input.end());
    const bool enciphered =
        size >= 2 && (static_cast<std::int8_t>(data[0]) == Constants::RESPONSE_ENCRYPTED ||
                      static_cast<std::int8_t>(data[0]) == Constants::RESPONSE_ENCRYPTED_WITH_SEQUENCE);
    if (enciphered && data[1] % 2 == 1) {
        body = {data[0]};
        const auto sealed = cipher.encrypt(input.subspan(2), Bytes(AESEncryptor::BLOCK_LENGTH, 3));
        body.insert(body.end(), sealed.begin(), sealed.end());
    }
    try {
        const auto frame = AnswerFrame::parse(body, cipher);
        if (!frame.isError()) frame.values();
    } catch (const ResponseMismatchError&) {
    } catch (const DecodeError&) {
    }
    return 0;
}
