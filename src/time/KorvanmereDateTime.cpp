/*
 * Keeps a calendar date in six loose fields, converts it to and from counts of seconds and classic
 * minutes, and renders it as localized text. RaiseTime is the centre: it adds seconds and carries
 * overflow from minutes up to years, and with 0 it serves the queries as a plain normalising step.
 * Such queries can therefore change the object, which matters when it is shared. The carry moves
 * upward only, so a negative field can survive it.
 */
#include "time/KorvanmereDateTime.h"

#include "core/content/ContentServices.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace km {

namespace {

// Remainder in 0..divisor-1, also for negative values.
int64_t PositiveModulo(int64_t value, int64_t divisor)
{
    // C++ division truncates toward zero, so -1 % 7 is -1; adding the divisor gives 6.
    const int64_t remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

// Entry `index` of a localized name list of the internal text collection.
std::string NameFromList(std::string_view key, int64_t index)
{
    const ContentServices::TextList list = ContentServices::LocalizedTextList(key, true);
    // A missing list throws runtime_error but a bad index throws out_of_range, which does not
    // derive from it, so a handler for the first misses the second.
    if (!list)
        throw std::runtime_error(fmt::format("{0} array text not found", key));
    if (index < 0 || index >= static_cast<int64_t>(list->size()))
        throw std::out_of_range(fmt::format("{0} has no entry {1} (it has {2})", key, index, list->size()));
    return (*list)[static_cast<size_t>(index)];
}

// A localized composite format filled with the arguments; the format comes
// from the text tables.
template <typename... Args>
std::string FormatLocalized(std::string_view key, const Args&... args)
{
    const std::string format = ContentServices::LocalizedText(key);
    return fmt::vformat(format, fmt::make_format_args(args...));
}

constexpr KorvanmereDateTime::Seasons seasonOfMonth[12] = {
    KorvanmereDateTime::Seasons::Winter, KorvanmereDateTime::Seasons::Winter, KorvanmereDateTime::Seasons::Spring,
    KorvanmereDateTime::Seasons::Spring, KorvanmereDateTime::Seasons::Spring, KorvanmereDateTime::Seasons::Summer,
    KorvanmereDateTime::Seasons::Summer, KorvanmereDateTime::Seasons::Summer, KorvanmereDateTime::Seasons::Fall,
    KorvanmereDateTime::Seasons::Fall,   KorvanmereDateTime::Seasons::Fall,   KorvanmereDateTime::Seasons::Winter,
};

} // namespace

KorvanmereDateTime::KorvanmereDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                       float second)
    : Year(year), Month(month), Day(day), Hour(hour), Minute(minute), Second(second)
{
}

std::shared_ptr<KorvanmereDateTime> KorvanmereDateTime::Clone() const
{
    return std::make_shared<KorvanmereDateTime>(Year, Month, Day, Hour, Minute, Second);
}

// ------------------------------------------------------------------ queries

KorvanmereDateTime::Days KorvanmereDateTime::DayValue() const
{
    // Uses Day alone, so every month starts on weekday 0; Day 8 gives 1, Morvar.
    return static_cast<Days>(PositiveModulo(Day, DaysPerWeek));
}

std::string KorvanmereDateTime::DayName()
{
    // Day 31 as it stands would give weekday 3, but carried over it is Day 1 of the next month,
    // weekday 1.
    if (Day < 0 || Day >= DaysPerMonth)
        RaiseTime(0);
    return NameFromList("dayNames", static_cast<int64_t>(DayValue()));
}

void KorvanmereDateTime::NormaliseMonthIfOutOfRange()
{
    if (Month < 0 || Month >= MonthsPerYear)
        RaiseTime(0);
}

std::string KorvanmereDateTime::MonthName()
{
    NormaliseMonthIfOutOfRange();
    return NameFromList("monthNames", Month);
}

std::string KorvanmereDateTime::BirthSignName()
{
    NormaliseMonthIfOutOfRange();
    return NameFromList("birthSignNames", Month);
}

KorvanmereDateTime::Seasons KorvanmereDateTime::SeasonValue()
{
    NormaliseMonthIfOutOfRange();
    // A negative Month can get this far, since RaiseTime(0) carries only upward; without this test
    // it would index outside the array.
    if (Month < 0 || Month >= MonthsPerYear)
        return Seasons::Summer;
    return seasonOfMonth[Month];
}

std::string KorvanmereDateTime::SeasonName()
{
    // The enum's number is the list index, so the list has to run Fall, Spring, Summer, Winter.
    return NameFromList("seasonNames", static_cast<int64_t>(SeasonValue()));
}

LunarPhases KorvanmereDateTime::MassarLunarPhase() { return GetLunarPhase(true); }

LunarPhases KorvanmereDateTime::ZivevuzLunarPhase() { return GetLunarPhase(false); }

LunarPhases KorvanmereDateTime::GetLunarPhase(bool isRideda)
{
    if (Year < 0)
    {
        Log::Error("GetLunarPhase: Year < 0 not supported.");
        return LunarPhases::None;
    }
    // Carrying days and months would not change the sum below, but an Hour of 24 or more adds a
    // day only once carried.
    RaiseTime(0);
    // Each moon runs a 32-day cycle over the continuous day count, Rideda
    // four days ahead of Zivevuz.
    const int64_t offset = isRideda ? 4 : 0;
    // Year 405, month 0, day 3 counts 145803 days, remainder 11, so OneWane; with the offset of 4
    // it is 15, still OneWane.
    const int64_t days = static_cast<int64_t>(Day) + offset + static_cast<int64_t>(Month) * DaysPerMonth +
                         static_cast<int64_t>(Year) * DaysPerYear;
    const int64_t v = PositiveModulo(days, 32);
    // Full and New last one day each, at 0 and 16; the moon wanes through 1-15 and waxes through
    // 17-31. The tests ascend, so each needs only its upper bound.
    if (v == 0)
        return LunarPhases::Full;
    if (v <= 5)
        return LunarPhases::ThreeWane;
    if (v <= 10)
        return LunarPhases::HalfWane;
    if (v <= 15)
        return LunarPhases::OneWane;
    if (v == 16)
        return LunarPhases::New;
    if (v <= 22)
        return LunarPhases::OneWax;
    if (v <= 28)
        return LunarPhases::HalfWax;
    return LunarPhases::ThreeWax;
}

int32_t KorvanmereDateTime::MinuteOfDay()
{
    RaiseTime(0);
    return Hour * MinutesPerHour + Minute;
}

int32_t KorvanmereDateTime::DayOfMonth()
{
    RaiseTime(0);
    return Day + 1;
}

std::string KorvanmereDateTime::DayOfMonthWithSuffix()
{
    RaiseTime(0);
    return fmt::format("{0}{1}", Day + 1, GetSuffix(Day + 1));
}

int32_t KorvanmereDateTime::DayOfYear()
{
    RaiseTime(0);
    return Month * DaysPerMonth + Day + 1;
}

int32_t KorvanmereDateTime::MonthOfYear()
{
    RaiseTime(0);
    return Month + 1;
}

// Takes the day counted from 1, so callers pass Day + 1. 11, 12 and 13 fall to "th", and 31 needs
// no case because a normalised month ends at 30.
const char* KorvanmereDateTime::GetSuffix(int32_t day)
{
    switch (day)
    {
    case 1:
    case 21:
        return "st";
    case 2:
    case 22:
        return "nd";
    case 3:
    case 23:
        return "rd";
    default:
        return "th";
    }
}

// ------------------------------------------------------------------ operations

void KorvanmereDateTime::RaiseTime(float seconds)
{
    // Written as a negated comparison because NaN fails every ordered comparison and so lands here
    // as well.
    if (!(seconds >= 0.0f) || std::isinf(seconds))
        throw std::runtime_error(fmt::format("Time increases should always be positive. Got {0}", seconds));

    // The carries run in 64 bits on copies, so nothing wraps and nothing
    // changes when the year would leave its range.
    float second = Second + seconds;
    int64_t minute = Minute;
    if (second >= 60.0f)
    {
        // In double, where the whole minutes and the remainder of a float are exact.
        const double whole = std::trunc(static_cast<double>(second) / 60.0);
        // Checked before the cast, which is undefined for a double beyond the range of int64_t.
        // The bound also leaves ample room for the additions that follow.
        if (whole > 1e15)
            throw std::out_of_range(fmt::format("Time increase of {0} seconds is out of range", seconds));
        second = static_cast<float>(static_cast<double>(second) - whole * 60.0);
        minute += static_cast<int64_t>(whole);
    }
    int64_t hour = Hour;
    int64_t day = Day;
    int64_t month = Month;
    int64_t year = Year;
    // Each carry feeds the next, so the order from minutes to years matters. Adding 15 seconds to
    // month 11, day 29, 23:59:50 gives second 5 and minute 60, then hour 24, day 30, month 12, and
    // finally month 0, day 0, 00:00:05 of the next year.
    if (minute > 59)
    {
        hour += minute / MinutesPerHour;
        minute %= MinutesPerHour;
    }
    if (hour > 23)
    {
        day += hour / HoursPerDay;
        hour %= HoursPerDay;
    }
    if (day > 29)
    {
        month += day / DaysPerMonth;
        day %= DaysPerMonth;
    }
    if (month > 11)
    {
        year += month / MonthsPerYear;
        month %= MonthsPerYear;
    }
    // Only the upper limit is tested because the carries never lower the year.
    if (year > std::numeric_limits<int32_t>::max())
        throw std::out_of_range(fmt::format("Time increase of {0} seconds is out of range", seconds));

    Second = second;
    Minute = static_cast<int32_t>(minute);
    Hour = static_cast<int32_t>(hour);
    Day = static_cast<int32_t>(day);
    Month = static_cast<int32_t>(month);
    Year = static_cast<int32_t>(year);
}

std::string KorvanmereDateTime::MinTimeString() const { return fmt::format("{0:02}:{1:02}", Hour, Minute); }

std::string KorvanmereDateTime::ShortTimeString() const
{
    return fmt::format("{0:02}:{1:02}:{2:02.0f}", Hour, Minute, Second);
}

// The arguments are read in the order the formats number them, as the name
// queries may normalise the value on the way.

std::string KorvanmereDateTime::MidDateTimeString()
{
    const int32_t hour = Hour, minute = Minute, day = Day + 1;
    const float second = Second;
    const std::string monthName = MonthName();
    // Year is read after MonthName: with Month 12 that call has already moved to month 0 of the
    // next year.
    return FormatLocalized("midDateTimeFormatString", hour, minute, second, day, monthName, Year);
}

std::string KorvanmereDateTime::LongDateTimeString()
{
    const int32_t hour = Hour, minute = Minute;
    const float second = Second;
    const std::string dayName = DayName();
    // Read after DayName, which may carry it: a stored Day of 30 prints as 1, matching the
    // weekday.
    const int32_t day = Day + 1;
    const std::string suffix = GetSuffix(day);
    const std::string monthName = MonthName();
    return FormatLocalized("longDateTimeFormatString", hour, minute, second, dayName, day, suffix, monthName, Year);
}

std::string KorvanmereDateTime::DateTimeString()
{
    const int32_t hour = Hour, minute = Minute, day = Day + 1;
    const float second = Second;
    const std::string suffix = GetSuffix(day);
    const std::string monthName = MonthName();
    return FormatLocalized("dateTimeFormatString", hour, minute, second, day, suffix, monthName, Year);
}

std::string KorvanmereDateTime::DateString()
{
    const std::string dayName = DayName();
    const int32_t day = Day + 1;
    const std::string suffix = GetSuffix(day);
    const std::string monthName = MonthName();
    return FormatLocalized("dateFormatString", dayName, day, suffix, monthName);
}

uint64_t KorvanmereDateTime::ToSeconds() const
{
    // Widened before multiplying, as 405 * 31104000 already exceeds 32 bits. The fraction of
    // Second is dropped.
    const int64_t total = static_cast<int64_t>(Year) * SecondsPerYear + static_cast<int64_t>(Month) * SecondsPerMonth +
                          static_cast<int64_t>(Day) * SecondsPerDay + static_cast<int64_t>(Hour) * SecondsPerHour +
                          static_cast<int64_t>(Minute) * SecondsPerMinute + static_cast<int64_t>(Second);
    return static_cast<uint64_t>(total);
}

void KorvanmereDateTime::FromSeconds(uint64_t time)
{
    const uint64_t days = time / SecondsPerDay;
    const uint64_t secs = time % SecondsPerDay;
    Year = static_cast<int32_t>(days / DaysPerYear);
    Month = static_cast<int32_t>((days % DaysPerYear) / DaysPerMonth);
    // The days of whole years need not be taken off first, because 360 is a multiple of 30.
    Day = static_cast<int32_t>(days % DaysPerMonth);
    Hour = static_cast<int32_t>(secs / SecondsPerHour);
    Minute = static_cast<int32_t>((secs % SecondsPerHour) / SecondsPerMinute);
    Second = static_cast<float>(secs % SecondsPerMinute);
}

uint32_t KorvanmereDateTime::ToClassicKorvanmereTime() const
{
    // Year 405, month 0, day 3, 13:30 is 31411800 seconds past the epoch, so 523530 minutes.
    // Seconds are lost: 13:30:45 comes back from FromClassicKorvanmereTime as 13:30:00.
    return static_cast<uint32_t>((ToSeconds() - classicEpochInSeconds) / SecondsPerMinute);
}

void KorvanmereDateTime::FromClassicKorvanmereTime(uint32_t time)
{
    // In 64 bits: exact for every 32-bit count.
    FromSeconds(static_cast<uint64_t>(time) * SecondsPerMinute + classicEpochInSeconds);
}

void KorvanmereDateTime::SetClassicGameStartTime()
{
    // Writes into the existing object, so holders of a shared date see the change.
    Year = 405;
    Month = 0;
    Day = 3;
    Hour = 13;
    Minute = 30;
    Second = 0.0f;
}

} // namespace km
