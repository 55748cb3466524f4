/*
 * Builds a juggling action straight from its source line and then runs it on a real-time timer.
 * CreateNew fills the fields that Update works on; Update lowers thingsRemaining by chance and
 * sets the time of the next juggle.
 */
#include "quests/actions/JuggleAction.h"

#include "engine/time/Time.h"
#include "quests/actions/ActionLine.h"
#include "text/TextRegex.h"
#include "ui/root/KorvanmereUI.h"
#include "utility/Dice100.h"

#include <fmt/format.h>

namespace km {

const std::string& JuggleAction::Pattern() const
{
    static const std::string pattern =
        R"~(juggle (?<numberOfThings>\d+) (?<thingName>\w+) every (?<interval>\d+) seconds drop (?<dropPercent>\d+)%)~";
    return pattern;
}

std::shared_ptr<IQuestAction> JuggleAction::CreateNew(const std::string& source, Quest* quest)
{
    const TextRegex& match = Regex();
    // A line that does not match yields no action, so the groups are read only after a successful
    // search.
    if (!match.Search(source))
        return nullptr;
    auto action = std::make_shared<JuggleAction>(quest);
    action->thingName = ActionLine::Group(match, source, "thingName");
    action->thingsRemaining = ActionLine::IntOf(match, source, "numberOfThings");
    action->interval = ActionLine::IntOf(match, source, "interval");
    action->dropPercent = ActionLine::IntOf(match, source, "dropPercent");
    return action;
}

void JuggleAction::Update(Task& /*caller*/)
{
    const float now = Time::realtimeSinceStartup();
    // nextTick starts at 0, so a new action juggles on its first update.
    if (now < nextTick)
        return;
    if (thingsRemaining > 0)
    {
        KorvanmereUI::AddHUDText(fmt::format("Juggling {0} {1}...", thingsRemaining, thingName));
        if (Dice100::SuccessRoll(dropPercent))
        {
            --thingsRemaining;
            KorvanmereUI::AddHUDText("Oops, I dropped one!");
        }
        // Reached only when something was left before the roll, so the closing text appears once,
        // with the last drop.
        if (thingsRemaining == 0)
            KorvanmereUI::AddHUDText(fmt::format("Dropped all the {0}. I give up!", thingName));
    }
    // Counted from now, not from the old nextTick, so a late update causes no burst: with interval
    // 2, an update at 10.3 sets 12.3.
    nextTick = now + static_cast<float>(interval);
}

std::any JuggleAction::GetSaveData()
{
    // nextTick is left out of the record.
    return MySaveData{thingName, thingsRemaining, interval, dropPercent};
}

void JuggleAction::RestoreSaveData(const std::any& dataIn)
{
    const auto& data = std::any_cast<const MySaveData&>(dataIn);
    thingName = data.thingName;
    thingsRemaining = data.thingsRemaining;
    interval = data.interval;
    dropPercent = data.dropPercent;
}

} // namespace km
