/*
 * Copies or deciphers everything after the first byte into the frame, so the body may go once
 * parse() returns, while data() views the frame itself. values() decodes only when asked, and may
 * throw then.
 */
#include "net/AnswerFrame.h"

#include "data/compati/ResponseMismatchError.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireReader.h"
#include "data/compati/WireValue.h"
#include "net/AESEncryptor.h"

namespace zubrix {

using Constants = VtvServletConstants;

AnswerFrame AnswerFrame::parse(ByteView body, const AESEncryptor& encryptor) {
    if (body.empty()) throw ResponseMismatchError("empty answer");
    AnswerFrame frame;
    // The sign decides: a first byte of 0xFF reads as -1, an error, and 0x7F as 127, a value.
    frame.code_ = static_cast<std::int8_t>(body[0]);
    if (frame.isError()) return frame;
    const auto rest = body.subspan(1);
    bool numbered = false;
    if (frame.code_ == Constants::RESPONSE_ENCRYPTED_WITH_SEQUENCE ||
        frame.code_ == Constants::RESPONSE_ENCRYPTED) {
        frame.payload = encryptor.decrypt(rest);
        numbered = frame.code_ == Constants::RESPONSE_ENCRYPTED_WITH_SEQUENCE;
    } else {
        frame.payload.assign(rest.begin(), rest.end());
        numbered = frame.code_ == Constants::RESPONSE_PLAIN_WITH_SEQUENCE;
    }
    if (numbered) {
        // Tested after deciphering, because an enciphered answer carries its number inside the
        // ciphertext.
        if (frame.payload.empty()) throw ResponseMismatchError("answer without its number");
        frame.sequence_ = frame.payload[0];
        // The number stays in the payload and is skipped: five bytes leave four for data().
        frame.start = 1;
    }
    return frame;
}

std::pair<WireValue, WireValue> AnswerFrame::values() const {
    WireReader reader(data());
    auto value = reader.value();
    WireValue extra;
    if (reader.remaining() > 0) {
        extra = reader.value();
        if (!extra.is(WireValue::Kind::List))
            throw ResponseMismatchError("responseObjExtra " + extra.describe());
    }
    return {std::move(value), std::move(extra)};
}

}  // namespace zubrix
