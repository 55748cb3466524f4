#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace km {

// Phases of the two moons over their 32-day cycle.
enum class LunarPhases : int32_t
{
    None = -1,
    New = 0,
    OneWax = 1,
    HalfWax = 2,
    ThreeWax = 3,
    Full = 4,
    ThreeWane = 5,
    HalfWane = 6,
    OneWane = 7,
};

// The calendar value of the game world: 12 months of 30 days, 24-hour days
// and a seconds field with fractions. It is shared by reference (the world
// clock's current date is one object that everybody reads): a copy is made
// only on purpose, by Clone or the explicit copy constructor.
//
// The fields may be set out of range; RaiseTime(0) carries them upward into
// normal form. The queries marked "normalises" do that on the value itself.
class KorvanmereDateTime
{
public:
    enum class Days : int32_t
    {
        Sunvar = 0,
        Morvar = 1,
        Tirvar = 2,
        Midvar = 3,
        Turvar = 4,
        Frevar = 5,
        Lorvar = 6,
    };

    enum class Months : int32_t
    {
        MorningStar = 0,
        SunsDawn = 1,
        FirstSeed = 2,
        RainsHand = 3,
        SecondSeed = 4,
        Midyear = 5,
        SunsHeight = 6,
        LastSeed = 7,
        Hearthfire = 8,
        Frostfall = 9,
        SunsDusk = 10,
        EveningStar = 11,
    };

    enum class BirthSigns : int32_t
    {
        TheRitual = 0,
        TheLover = 1,
        TheLord = 2,
        TheMage = 3,
        TheShadow = 4,
        TheSteed = 5,
        TheApprentice = 6,
        TheWarrior = 7,
        TheLady = 8,
        TheTower = 9,
        TheKollos = 10,
        TheThief = 11,
    };

    enum class Seasons : int32_t
    {
        Fall = 0,
        Spring = 1,
        Summer = 2,
        Winter = 3,
    };

    static constexpr int32_t SecondsPerMinute = 60;
    static constexpr int32_t MinutesPerHour = 60;
    static constexpr int32_t MinutesPerDay = 1440;
    static constexpr int32_t HoursPerDay = 24;
    static constexpr int32_t DaysPerWeek = 7;
    static constexpr int32_t DaysPerMonth = 30;
    static constexpr int32_t MonthsPerYear = 12;
    static constexpr int32_t DaysPerYear = 360;
    static constexpr int32_t SecondsPerHour = 3600;
    static constexpr int32_t SecondsPerDay = 86400;
    static constexpr int32_t SecondsPerWeek = 604800;
    static constexpr int32_t SecondsPerMonth = 2592000;
    static constexpr int32_t SecondsPerYear = 31104000;
    static constexpr int32_t DawnHour = 6;
    static constexpr int32_t DuskHour = 18;
    static constexpr int32_t LightsOffHour = 8;
    static constexpr int32_t LightsOnHour = 17;
    static constexpr int32_t MiddayHour = 12;
    static constexpr int32_t MidnightHour = 0;
    static constexpr int32_t MidMorningHour = 10;
    static constexpr int32_t MidAfternoonHour = 15;
    // The start of year 404, where classic minutes count from.
    static constexpr uint64_t classicEpochInSeconds = 12566016000ull;
    // Year 405, month 0, day 3, 13:30: the moment a new classic game begins.
    static constexpr uint32_t classicGameStartTime = 523530;

    int32_t Year = 405;
    int32_t Month = 5;
    int32_t Day = 0;
    int32_t Hour = 12;
    int32_t Minute = 0;
    float Second = 0.0f;

    // Year 405, month 5, day 0, 12:00:00.
    KorvanmereDateTime() = default;
    // Stores the fields as given, without normalising.
    KorvanmereDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, float second);
    // Explicit, so that `auto now = clock.Now()` cannot copy the live date by accident.
    explicit KorvanmereDateTime(const KorvanmereDateTime& other) = default;
    KorvanmereDateTime& operator=(const KorvanmereDateTime&) = delete;

    // A new value with the same six fields.
    std::shared_ptr<KorvanmereDateTime> Clone() const;

    // --- queries ---

    // The weekday: Day modulo 7 (a negative Day counts back from the end of the week).
    Days DayValue() const;
    // Entry DayValue of the localized list "dayNames" (normalises when Day is outside 0-29).
    std::string DayName();
    Months MonthValue() const { return static_cast<Months>(Month); }
    // Entry Month of "monthNames" (normalises when Month is outside 0-11).
    std::string MonthName();
    BirthSigns BirthSignValue() const { return static_cast<BirthSigns>(Month); }
    // Entry Month of "birthSignNames" (normalises when Month is outside 0-11).
    std::string BirthSignName();
    // The season of the month; a month still outside 0-11 after normalising is Summer.
    Seasons SeasonValue();
    // Entry SeasonValue of "seasonNames".
    std::string SeasonName();
    // Normalise; None (with an error logged) for a negative year.
    LunarPhases MassarLunarPhase();
    LunarPhases ZivevuzLunarPhase();

    bool IsCityLightsOn() const { return Hour < LightsOffHour || Hour >= LightsOnHour; }
    bool IsDay() const { return Hour >= DawnHour && Hour < DuskHour; }
    bool IsNight() const { return Hour < DawnHour || Hour >= DuskHour; }

    // These normalise first.
    int32_t MinuteOfDay();
    int32_t DayOfMonth();
    std::string DayOfMonthWithSuffix();
    int32_t DayOfYear();
    int32_t MonthOfYear();

    // --- operations ---

    // Advances the value by a number of seconds (zero or more) and brings it
    // into normal form, carrying upward. A negative, NaN or infinite amount
    // throws and changes nothing; so does an amount that would carry the
    // year past its range.
    void RaiseTime(float seconds);

    // "hh:mm".
    std::string MinTimeString() const;
    // "hh:mm:ss", the seconds rounded to a whole number.
    std::string ShortTimeString() const;
    // The localized formats "midDateTimeFormatString", "longDateTimeFormatString",
    // "dateTimeFormatString" and "dateFormatString".
    std::string MidDateTimeString();
    std::string LongDateTimeString();
    std::string DateTimeString();
    std::string DateString();

    // Total seconds; an unnormalised value totals like its normal form.
    uint64_t ToSeconds() const;
    // Sets every field from a total; the result is in normal form.
    void FromSeconds(uint64_t time);
    // Game minutes since the start of year 404, in 32 bits.
    uint32_t ToClassicKorvanmereTime() const;
    void FromClassicKorvanmereTime(uint32_t time);
    void SetClassicGameStartTime();

    // Compare the ToSeconds totals (fractions of a second do not count).
    bool Equals(const KorvanmereDateTime& other) const { return ToSeconds() == other.ToSeconds(); }
    bool LessThan(const KorvanmereDateTime& other) const { return ToSeconds() < other.ToSeconds(); }
    bool GreaterThan(const KorvanmereDateTime& other) const { return ToSeconds() > other.ToSeconds(); }

    // The ordinal suffix of a day number: "st", "nd", "rd" or "th".
    static const char* GetSuffix(int32_t day);

private:
    LunarPhases GetLunarPhase(bool isRideda);
    void NormaliseMonthIfOutOfRange();
};

} // namespace km
