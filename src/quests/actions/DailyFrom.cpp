/*
 * Turns a quest line's two clock times into seconds since midnight and compares the world clock's
 * hour and minute with them on each trigger check.
 */
#include "quests/actions/DailyFrom.h"

#include "core/content/KorvanmereCore.h"
#include "quests/actions/ActionLine.h"
#include "time/WorldTime.h"

namespace km {

bool DailyFrom::Configure(const std::string& source, const TextRegex& match)
{
    // Hours and minutes become one number, so the window test needs two comparisons: 21:05 is 21 *
    // 3600 + 5 * 60 = 75900.
    minDailySeconds = ActionLine::IntOf(match, source, "hours1") * 3600 + ActionLine::IntOf(match, source, "minutes1") * 60;
    maxDailySeconds = ActionLine::IntOf(match, source, "hours2") * 3600 + ActionLine::IntOf(match, source, "minutes2") * 60;
    return true;
}

bool DailyFrom::Holds(int32_t hour, int32_t minute) const
{
    // Seconds are left out, so with an end of 21:05 the time 21:05:59 still counts as 75900 and
    // holds.
    const int32_t t = hour * 3600 + minute * 60;
    return minDailySeconds <= t && t <= maxDailySeconds;
}

bool DailyFrom::CheckTrigger(Task& /*caller*/)
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    if (!core)
        return false;
    const KorvanmereDateTime& now = core->WorldTime().Now();
    return Holds(now.Hour, now.Minute);
}

} // namespace km
