/*
 * Turns a save's tick count into an English long date by reducing it to a day number counted from
 * 1970-01-01, from which the standard calendar types give the weekday, month, day and year.
 */
#include "windows/save/SaveDates.h"

#include <array>
#include <chrono>

namespace km::SaveDates {

std::string LongDate(int64_t ticks)
{
    using namespace std::chrono;
    static constexpr int64_t ticksPerDay = 864'000'000'000;
    // Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
    static constexpr int64_t daysToUnixEpoch = 719'162;
    static constexpr std::array<const char*, 7> weekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                         "Thursday", "Friday", "Saturday"};
    static constexpr std::array<const char*, 12> months{"January", "February", "March",     "April",
                                                        "May",     "June",     "July",      "August",
                                                        "September", "October", "November", "December"};
    // Negative ticks count as 0, so the earliest result is "Monday, January 1, 1": 0 - 719162 days
    // lands on the first day of year 1. The division drops the time of day.
    const int64_t days = (ticks < 0 ? 0 : ticks / ticksPerDay) - daysToUnixEpoch;
    const sys_days day{std::chrono::days(days)};
    const year_month_day date{day};
    const weekday dayOfWeek{day};
    // Weekdays count from Sunday as 0, months from 1, hence the -1.
    return std::string(weekdays[dayOfWeek.c_encoding()]) + ", " + months[static_cast<unsigned>(date.month()) - 1] +
           " " + std::to_string(static_cast<unsigned>(date.day())) + ", " +
           std::to_string(static_cast<int>(date.year()));
}

} // namespace km::SaveDates
