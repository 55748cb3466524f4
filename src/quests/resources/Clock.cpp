/*
 * Turns a quest's clock declaration into a duration in seconds and counts it down in game time.
 * Parsing takes the duration from the written values, a random range or the travel time to the
 * quest's places, and leaves the clock idle until it is started. Starting samples the world time;
 * each tick of a running clock subtracts what has passed since the last sample and replaces it.
 * When nothing is left, the task sharing the clock's symbol is started and the clock is marked
 * finished.
 */
#include "quests/resources/Clock.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Random.h"
#include "engine/Log.h"
#include "quests/resources/IQuestWorld.h"
#include "quests/Parser.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/SiteDetails.h"
#include "text/TextRegex.h"
#include "time/WorldTime.h"

#include <algorithm>
#include <any>
#include <fmt/format.h>
#include <limits>
#include <stdexcept>

namespace km {

namespace {

// Seconds of a "d.h:m", "h:m" or "m" time value.
int32_t TimeValueSeconds(std::string_view text)
{
    // The longest form is tried first, so "1.2:30" gives 1 day, 2 hours and 30 minutes: 86400 +
    // 7200 + 1800 = 95400 seconds.
    static const TextRegex parts(R"((?<days>\d+).(?<hours>\d+):(?<minutes>\d+)|(?<hours>\d+):(?<minutes>\d+)|)"
                                 R"((?<minutes>\d+))");
    if (!parts.Search(text))
        return 0;
    return Clock::GetTimeInSeconds(Parser::ParseInt(parts.Group(text, "days")),
                                   Parser::ParseInt(parts.Group(text, "hours")),
                                   Parser::ParseInt(parts.Group(text, "minutes")));
}

std::shared_ptr<KorvanmereDateTime> WorldNow()
{
    // The clone is a snapshot: a stored sample must not move on with the running world time, or
    // Tick would find no difference.
    if (KorvanmereCore* core = KorvanmereCore::Instance())
        return core->WorldTime().Now().Clone();
    return std::make_shared<KorvanmereDateTime>();
}

int32_t Clamp32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// A duration times the return-trip multiplier, in single precision, truncated.
int32_t ReturnTrip(int32_t value)
{
    return static_cast<int32_t>(static_cast<float>(value) * Clock::returnTripMultiplier);
}

} // namespace

Clock::Clock(Quest* quest) : QuestResource(quest) {}

Clock::Clock(Quest* quest, const std::string& line) : QuestResource(quest)
{
    SetResource(line);
}

int32_t Clock::GetTimeInSeconds(int32_t days, int32_t hours, int32_t minutes)
{
    return Clamp32(int64_t{days} * 86400 + int64_t{hours} * 3600 + int64_t{minutes} * 60);
}

int32_t Clock::FromRange(int32_t minSeconds, int32_t maxSeconds)
{
    if (maxSeconds <= minSeconds)
        return minSeconds;
    // maxSeconds + 1 would overflow here, so the bound is passed as it is. Otherwise 1 is added
    // because Range leaves out its upper bound.
    if (maxSeconds == std::numeric_limits<int32_t>::max())
        return Random::Range(minSeconds, maxSeconds);
    return Random::Range(minSeconds, maxSeconds + 1);
}

void Clock::SetResource(const std::string& line)
{
    QuestResource::SetResource(line);
    static const TextRegex declaration(R"((Clock|clock) (?<symbol>[a-zA-Z0-9_.-]+))");
    if (!declaration.Search(line))
        return;
    symbol = Symbol(std::string(declaration.Group(line, "symbol")));
    // Only the text after the symbol is scanned, since a symbol such as _2inn_ holds a digit that
    // would count as a time value.
    const std::string rest = line.substr(declaration.MatchEnd());

    // A flag or range match takes its own numbers with it, so in "1.0:0 flag 17 range 0 2" only
    // the first part reaches the time-value branch.
    static const TextRegex options(R"((?<ddhhmm>)\d+.\d+:\d+|(?<hhmm>)\d+:\d+|(?<mm>)\d+|flag (?<flag>\d+)|)"
                                   R"(range (?<minRange>\d+) (?<maxRange>\d+))");
    int32_t values = 0;
    int32_t first = 0;
    int32_t second = 0;
    options.ForEachMatch(rest, [&] {
        if (options.Participated("flag"))
            flag = Parser::ParseInt(options.Group(rest, "flag"));
        else if (options.Participated("minRange"))
        {
            minRange = Parser::ParseInt(options.Group(rest, "minRange"));
            maxRange = Parser::ParseInt(options.Group(rest, "maxRange"));
        }
        else
        {
            const int32_t seconds = TimeValueSeconds(options.Group(rest, 0));
            if (++values > 2)
                throw std::runtime_error("Clock cannot specify more than 2 time values.");
            (values == 1 ? first : second) = seconds;
        }
    });

    // No value means a random time from one minute to seven days. Two values are limits: "1.0:0
    // 3.0:0" draws from 86400 to 259200 seconds, while a second value not above the first is
    // ignored.
    int32_t duration = 0;
    if (values == 0)
        duration = FromRange(60, 604800);
    else if (values == 1)
        duration = first;
    else
        duration = first < second ? FromRange(first, second) : first;
    // Bit 16 replaces whatever was written with the return journey to the quest's places. Bit 1
    // does so only for a zero duration and a maxRange of at least 1.
    if (flag & 16)
        duration = GetTravelTimeInSeconds(true);
    if ((flag & 1) && duration == 0 && maxRange >= 1)
        duration = GetTravelTimeInSeconds(true);
    InitialiseTimer(duration);
    clockEnabled = false;
}

void Clock::InitialiseTimer(int32_t seconds)
{
    startingTimeInSeconds = seconds;
    remainingTimeInSeconds = seconds;
}

// Each place is measured one way, with its one-day minimum, and the multiplier is applied once to
// the sum: two places of a day each give 172800 seconds, or 432000 with the return.
int32_t Clock::GetTravelTimeInSeconds(bool returnTrip)
{
    int64_t total = 0;
    if (parentQuest)
        for (QuestResource* resource : parentQuest->GetAllResources())
            if (auto* place = dynamic_cast<IQuestSite*>(resource))
                total += GetTravelTimeInSeconds(place, false);
    const int32_t sum = Clamp32(total);
    return returnTrip ? ReturnTrip(sum) : sum;
}

int32_t Clock::GetTravelTimeInSeconds(IQuestSite* place, bool returnTrip)
{
    if (!place && parentQuest)
        for (QuestResource* resource : parentQuest->GetAllResources())
            if ((place = dynamic_cast<IQuestSite*>(resource)))
                break;
    if (!place)
    {
        Log::Error("Clock wants a travel time but quest has no Place resources.");
        return 0;
    }
    const SiteDetails& site = place->GetSiteDetails();
    KMPosition pixel;
    IQuestWorld& world = IQuestWorld::Current();
    if (!world.LocationMapPixel(site.regionName, site.locationName, pixel))
    {
        Log::Error(fmt::format("Could not find Quest Place {0}/{1}", site.regionName, site.locationName));
        return 0;
    }
    int32_t minutes = world.TravelMinutes(pixel);
    // The multiplier comes before the one-day minimum here: 500 minutes become 1250 and are raised
    // to 1440, which is 86400 seconds. The overload above multiplies after the minimum and gives
    // 216000 for the same single place.
    if (returnTrip)
        minutes = ReturnTrip(minutes);
    return Clamp32(int64_t{std::max(minutes, 1440)} * 60);
}

// Left-over seconds are dropped: 95400 gives "1.2:30" and 3661 gives "0.1:1".
std::string Clock::GetTimeString(int32_t seconds)
{
    const int32_t days = seconds / 86400;
    const int32_t hours = seconds % 86400 / 3600;
    const int32_t minutes = seconds % 3600 / 60;
    return fmt::format("{0}.{1}:{2}", days, hours, minutes);
}

void Clock::StartTimer()
{
    if (clockEnabled)
        return;
    const std::string& text = symbol ? symbol->Original() : std::string();
    if (startingTimeInSeconds == 0 && text.size() > 3 && text.rfind("_2", 0) == 0 && text.back() == '_' &&
        parentQuest)
    {
        // Cuts off the leading "_2" and the closing underscore: "_2inn_" has 6 characters, so 3
        // are taken from position 2, giving "inn". The length test above ensures at least one.
        const Symbol placeSymbol(text.substr(2, text.size() - 3));
        if (auto* place = dynamic_cast<IQuestSite*>(parentQuest->GetResource(placeSymbol)))
            InitialiseTimer(GetTravelTimeInSeconds(place, false));
    }
    if (clockFinished)
        return;
    clockEnabled = true;
    // A fresh sample at each start keeps the time spent paused from being charged to the clock.
    lastWorldTimeSample = WorldNow();
}

void Clock::StopTimer()
{
    if (!clockFinished)
        clockEnabled = false;
}

void Clock::Tick(Quest& caller)
{
    QuestResource::Tick(caller);
    if (!clockEnabled || clockFinished)
        return;
    std::shared_ptr<KorvanmereDateTime> now = WorldNow();
    const uint64_t last = lastWorldTimeSample ? lastWorldTimeSample->ToSeconds() : now->ToSeconds();
    // A signed difference in 64 bits: the remaining time neither wraps nor
    // grows past what it can hold.
    const int64_t passed = static_cast<int64_t>(now->ToSeconds() - last);
    remainingTimeInSeconds = Clamp32(int64_t{remainingTimeInSeconds} - passed);
    if (remainingTimeInSeconds <= 0)
    {
        // The task is started before the flags change, so during Start() the clock still reads as
        // enabled and not finished.
        if (symbol && caller.GetTask(*symbol))
            caller.GetTask(*symbol)->Start();
        else
            Log::Message(fmt::format("Clock timer {0} completed but could not find a task with same name.",
                                     symbol ? symbol->Name() : std::string()));
        clockEnabled = false;
        clockFinished = true;
        remainingTimeInSeconds = 0;
    }
    lastWorldTimeSample = std::move(now);
}

// Days are rounded up: 86400 seconds give 1, 86401 give 2, and zero or less gives 0. The 64-bit
// type leaves room for adding 86399. Other macro types get an empty text and false.
bool Clock::ExpandMacro(QuestMacroHelper::MacroTypes type, std::string& text)
{
    text.clear();
    if (type != QuestMacroHelper::MacroTypes::DetailsMacro)
        return false;
    const int64_t seconds = KorvanmereCore::Settings().ShowQuestJournalClocksAsCountdown() ? remainingTimeInSeconds
                                                                                              : startingTimeInSeconds;
    text = std::to_string(seconds <= 0 ? 0 : (seconds + 86399) / 86400);
    return true;
}

std::any Clock::GetSaveData()
{
    SaveData_v1 data;
    data.lastWorldTimeSample = lastWorldTimeSample ? lastWorldTimeSample->Clone() : nullptr;
    data.startingTimeInSeconds = startingTimeInSeconds;
    data.remainingTimeInSeconds = remainingTimeInSeconds;
    data.flag = flag;
    data.minRange = minRange;
    data.maxRange = maxRange;
    data.clockEnabled = clockEnabled;
    data.clockFinished = clockFinished;
    return data;
}

void Clock::RestoreSaveData(const std::any& dataIn)
{
    const auto* data = std::any_cast<SaveData_v1>(&dataIn);
    if (!data)
        return;
    // Cloned when saving and again here, so that the record and the clock do not share one time
    // object.
    lastWorldTimeSample = data->lastWorldTimeSample ? data->lastWorldTimeSample->Clone() : nullptr;
    startingTimeInSeconds = data->startingTimeInSeconds;
    remainingTimeInSeconds = data->remainingTimeInSeconds;
    flag = data->flag;
    minRange = data->minRange;
    maxRange = data->maxRange;
    clockEnabled = data->clockEnabled;
    clockFinished = data->clockFinished;
}

} // namespace km
