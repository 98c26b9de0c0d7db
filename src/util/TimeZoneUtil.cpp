/*
 * Works out the device's offset from UTC, whether daylight saving is on, and a name for its
 * standard zone. Each reading of the offset passes through zoneOffsetAt, which asks a source kept
 * in the services, so replacing that source changes every result built on it. getTimeZone takes
 * the current offset, undoes daylight saving with isObservingDTS, builds a "GMT+0900" style
 * designation and looks it up in ZONES.
 */
#include "util/TimeZoneUtil.h"

#include <array>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <utility>

#include "platform/core/Services.h"
#include "platform/runtime/Clock.h"

namespace zubrix {
namespace {

constexpr int MINUTES_PER_HOUR = 60;
constexpr std::int64_t MILLIS_PER_MINUTE = 60000;
constexpr int MONTHS = 12;

// Searched by the second column, which must match getTimeZone's spelling exactly. "Etc/GMT+12"
// stands beside "GMT-1200" because the Etc names count hours west as positive.
constexpr std::array<std::pair<std::string_view, std::string_view>, 26> ZONES = {{
    {"Etc/GMT+12", "GMT-1200"}, {"Etc/GMT+11", "GMT-1100"}, {"HST", "GMT-1000"},
    {"AST", "GMT-0900"},        {"PST", "GMT-0800"},        {"MST", "GMT-0700"},
    {"CST", "GMT-0600"},        {"EST", "GMT-0500"},        {"PRT", "GMT-0400"},
    {"AGT", "GMT-0300"},        {"Etc/GMT+2", "GMT-0200"},  {"Etc/GMT+1", "GMT-0100"},
    {"UTC", "GMT+0000"},        {"CET", "GMT+0100"},        {"EET", "GMT+0200"},
    {"EAT", "GMT+0300"},        {"NET", "GMT+0400"},        {"PLT", "GMT+0500"},
    {"BST", "GMT+0600"},        {"VST", "GMT+0700"},        {"CTT", "GMT+0800"},
    {"JST", "GMT+0900"},        {"AET", "GMT+1000"},        {"SST", "GMT+1100"},
    {"NST", "GMT+1200"},        {"MIT", "GMT+1300"},
}};

int systemOffset(std::int64_t epochMillis) {
    const std::time_t seconds = static_cast<std::time_t>(epochMillis / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is in seconds east of UTC, hence the minus sign: 32400 becomes -540.
    return static_cast<int>(-local.tm_gmtoff / MINUTES_PER_HOUR);
}

struct Zone {
    TimeZoneUtil::OffsetSource source = systemOffset;
};

// Midnight UTC of the first of a month of 2015.
std::int64_t firstOfMonth2015(int month) {
    std::tm date{};
    date.tm_year = 2015 - 1900;
    date.tm_mon = month;
    date.tm_mday = 1;
    // timegm reads the fields as UTC whatever the device's zone is.
    return static_cast<std::int64_t>(timegm(&date)) * 1000;
}

}  // namespace

std::string TimeZoneUtil::getMonthLabels(int monthIndex) {
    return std::to_string(monthIndex + 1);
}

int TimeZoneUtil::zoneOffsetAt(std::int64_t epochMillis) {
    return service<Zone>().source(epochMillis);
}

void TimeZoneUtil::setOffsetSource(OffsetSource source) {
    // An empty function brings the system's offset back, so the source can be called at any time.
    service<Zone>().source = source ? std::move(source) : systemOffset;
}

bool TimeZoneUtil::isObservingDTS() {
    const int now = zoneOffsetAt(Clock::wallMillis());
    int smallest = 0;
    int largest = 0;
    for (int month = 0; month < MONTHS; ++month) {
        const std::int64_t midnight = firstOfMonth2015(month);
        // Adding the offset moves midnight UTC to local midnight: at -540 the sample is taken nine
        // hours earlier.
        const int sample = zoneOffsetAt(midnight + zoneOffsetAt(midnight) * MILLIS_PER_MINUTE);
        if (month == 0) {
            // January sets both ends; starting from 0 would widen the range for zones away from
            // Greenwich.
            smallest = largest = sample;
        } else if (sample < smallest) {
            smallest = sample;
        } else if (sample > largest) {
            largest = sample;
        }
    }
    // Offsets shrink when clocks go forward, so the smallest is the daylight one: with 300 in
    // January and 240 in July, a current 240 gives true. Without a change during 2015 both ends
    // are equal and the result is false.
    return now == smallest && now != largest;
}

std::string TimeZoneUtil::getTimeZone() {
    const int offset = zoneOffsetAt(Clock::wallMillis());
    int hours = std::abs(offset) / MINUTES_PER_HOUR;
    if (offset < 0) hours = -hours;
    // Takes the daylight hour back out, on either side of Greenwich: 240 gives 4, then 5 and
    // "GMT-0500"; -120 gives -2, then -1 and "GMT+0100".
    if (isObservingDTS()) ++hours;
    std::string designation = "GMT";
    if (hours == 0) {
        designation += "+00";
    } else {
        // hours is positive to the west, while the designation is negative there.
        designation += hours > 0 ? "-" : "+";
        if (std::abs(hours) < 10) designation += "0";
        designation += std::to_string(std::abs(hours));
    }
    designation += "00";
    for (const auto& [abbreviation, zone] : ZONES)
        if (zone == designation) return std::string(abbreviation);
    return designation;
}

std::int64_t TimeZoneUtil::getTimeZoneTime(std::int64_t offsetMillis) {
    const std::int64_t now = Clock::wallMillis();
    // Reading local fields subtracts the device's offset again, which leaves UTC plus
    // offsetMillis. On a device at -540 with 32400000 the two terms cancel and the result is now.
    return now + zoneOffsetAt(now) * MILLIS_PER_MINUTE + offsetMillis;
}

std::int64_t TimeZoneUtil::getTimeZoneTimeInMillis(std::int64_t offsetMillis) {
    return Clock::wallMillis() + offsetMillis;
}

}  // namespace zubrix
