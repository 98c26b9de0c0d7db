/*
 * Checks zone names, summer time and time shifts against a virtual clock and a made-up source of
 * offsets, so the machine's own zone plays no part. Offsets are minutes to add to local time to
 * reach UTC, hence negative in the east.
 */
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Services.h"
#include "platform/runtime/Clock.h"
#include "util/TimeZoneUtil.h"

namespace zubrix {
namespace {

// Midnight UTC of a date in milliseconds. std::tm counts years from 1900 and months from 0, so
// January 2026 is 126 and 0.
std::int64_t utc(int year, int month, int day) {
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    return static_cast<std::int64_t>(timegm(&date)) * 1000;
}

// Eight hours west, seven in summer: April to October.
int pacific(std::int64_t millis) {
    const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm date{};
    gmtime_r(&seconds, &date);
    // tm_mon 3 is April and 9 is October.
    return date.tm_mon >= 3 && date.tm_mon <= 9 ? 420 : 480;
}

// Clock and offset source outlast a single test, so both ends of each test reset the services.
class TimeZoneUtilTest : public testing::Test {
protected:
    void SetUp() override { resetServices(); }
    void TearDown() override { resetServices(); }

    void at(std::int64_t wallMillis, TimeZoneUtil::OffsetSource source) {
        Clock::useVirtual(wallMillis);
        TimeZoneUtil::setOffsetSource(std::move(source));
    }
};

TEST_F(TimeZoneUtilTest, NamesTheStandardTimeZone) {
    struct Case {
        int offset;
        std::string zone;
    };
    // The sign in an "Etc/GMT+1" name means west, which agrees with the positive offset 60;
    // "GMT+1400" for -840 counts the other way.
    for (const auto& c : {Case{-540, "JST"}, Case{-330, "PLT"}, Case{-840, "GMT+1400"}, Case{0, "UTC"},
                          Case{60, "Etc/GMT+1"}, Case{720, "Etc/GMT+12"}}) {
        at(utc(2026, 1, 15), [offset = c.offset](std::int64_t) { return offset; });
        EXPECT_EQ(TimeZoneUtil::getTimeZone(), c.zone) << c.offset;
        EXPECT_FALSE(TimeZoneUtil::isObservingDTS());
    }
}

TEST_F(TimeZoneUtilTest, SummerTimeLeadsBackToTheStandardZone) {
    // In July the offset is 420, yet the name must come from the standard offset of 480.
    at(utc(2026, 7, 1), pacific);
    EXPECT_TRUE(TimeZoneUtil::isObservingDTS());
    EXPECT_EQ(TimeZoneUtil::getTimeZone(), "PST");
    at(utc(2026, 12, 1), pacific);
    EXPECT_FALSE(TimeZoneUtil::isObservingDTS());
    EXPECT_EQ(TimeZoneUtil::getTimeZone(), "PST");
}

TEST_F(TimeZoneUtilTest, ShiftsTheTimeByAnOffset) {
    at(utc(2026, 1, 15), [](std::int64_t) { return -540; });
    EXPECT_EQ(TimeZoneUtil::getTimeZoneTimeInMillis(1000), utc(2026, 1, 15) + 1000);
    // An offset of -540 puts the result 540 * 60000 = 32400000 ms before the clock's time.
    EXPECT_EQ(TimeZoneUtil::getTimeZoneTime(0), utc(2026, 1, 15) - std::int64_t{540} * 60000);
    // Months are counted from 0, labels from 1.
    EXPECT_EQ(TimeZoneUtil::getMonthLabels(0), "1");
    EXPECT_EQ(TimeZoneUtil::getMonthLabels(11), "12");
}

}  // namespace
}  // namespace zubrix
