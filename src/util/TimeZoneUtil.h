#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zubrix {

// The device's time zone. Offsets are in whole minutes, UTC minus local time: positive west of Greenwich,
// -540 for a zone nine hours east.
class TimeZoneUtil {
public:
    using OffsetSource = std::function<int(std::int64_t epochMillis)>;

    // "1" to "12" for 0 to 11.
    static std::string getMonthLabels(int monthIndex);
    // The abbreviation of the device's standard-time zone, such as "JST", or its designation, such as
    // "GMT+1400", where none is known.
    static std::string getTimeZone();
    static bool isObservingDTS();
    // Now in milliseconds since the epoch, moved so that local fields read the time of a zone that is
    // `offsetMillis` ahead of UTC.
    static std::int64_t getTimeZoneTime(std::int64_t offsetMillis);
    // Now in milliseconds since the epoch plus `offsetMillis`.
    static std::int64_t getTimeZoneTimeInMillis(std::int64_t offsetMillis);

    // The device zone's offset at an instant. By default the system's; tests set another until the services
    // are reset.
    static int zoneOffsetAt(std::int64_t epochMillis);
    static void setOffsetSource(OffsetSource source);
};

}  // namespace zubrix
