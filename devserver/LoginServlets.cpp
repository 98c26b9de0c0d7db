/*
 * Wraps the login decisions into servlets that turn each outcome into bytes. Two of the answers go
 * through the general writer, while the entrance answer is assembled element by element because
 * its first element needs a fixed type. The servlets hold the login object by reference, so it
 * must outlive them.
 */
#include "devserver/LoginServlets.h"

#include <memory>
#include <utility>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireWriter.h"
#include "devserver/Catalogue.h"
#include "devserver/Login.h"

namespace zubrix::devserver {
namespace {

using IO = CompatibleDataIO;

// The plain answer code, then the value.
Bytes plainAnswer(const WireValue& value) {
    Bytes answer{static_cast<std::uint8_t>(VtvServletConstants::RESPONSE_PLAIN)};
    IO::write(answer, value, -1, WireSide::Server);
    return answer;
}

// A list whose first element is an integer list (identifier 2), as the entrance answer has it.
Bytes entranceAnswer(WireValue::List head, const WireValue::List& rest) {
    // The outer list is written by hand, as this is what lets the head be given its integer-list
    // identifier explicitly.
    WireWriter writer(WireSide::Server);
    writer.i8(VtvServletConstants::RESPONSE_PLAIN);
    writer.i16(IO::ID_OBJECT_ARRAY);
    // The head counts as one element however many integers it holds: a full login has 1 + 6 = 7
    // elements, a demand to update has 1.
    writer.count(1 + rest.size());
    writer.value(std::move(head), IO::ID_INT_ARRAY);
    for (const auto& element : rest) writer.value(element);
    return writer.take();
}

}  // namespace

Servlet LoginServlets::uiid(Login& login) {
    return [&login](const ServletRequest& request) { return plainAnswer(login.newDevice(request)); };
}

Servlet LoginServlets::entrance(Login& login, std::string resourceBase) {
    // The closure owns its copy of the resource base, so the caller's string may go away.
    return [&login, resourceBase = std::move(resourceBase)](const ServletRequest& request) {
        const auto outcome = login.entrance(request);
        const auto code = static_cast<std::int32_t>(outcome.code);
        switch (outcome.code) {
            case Login::EntranceCode::Redirect:
                // A missing second host is sent as null, which keeps the list at three elements.
                return entranceAnswer(
                    {code},
                    {outcome.redirectHost,
                     outcome.otherCountryHost.empty() ? WireValue() : WireValue(outcome.otherCountryHost)});
            case Login::EntranceCode::NeedUpdate: return entranceAnswer({code}, {});
            case Login::EntranceCode::UserDisabled: return entranceAnswer({code}, {outcome.message});
            // Leaves the switch for the long answer below; the other cases return from within it.
            case Login::EntranceCode::Ok: break;
        }
        return entranceAnswer(
            {code, outcome.settingVersion},
            {outcome.session.id, outcome.session.key, resourceBase, outcome.accountExists ? 1 : 0,
             Catalogue::countryList(outcome.session.language),
             static_cast<std::int32_t>(Catalogue::DEFAULT_COUNTRY)});
    };
}

Servlet LoginServlets::takeover(Login& login) {
    return [&login](const ServletRequest& request) {
        const auto outcome = login.takeover(request);
        WireValue::List answer{static_cast<std::int32_t>(outcome.code)};
        // The other codes go out as a list of one element.
        if (outcome.code == Login::TakeoverCode::Success) answer.emplace_back(outcome.uiid);
        return plainAnswer(answer);
    };
}

}  // namespace zubrix::devserver
