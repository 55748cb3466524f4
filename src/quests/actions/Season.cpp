/*
 * Acts as a condition that holds while the world's current season is the one named in the quest
 * line.
 */
#include "quests/actions/Season.h"

#include "core/content/KorvanmereCore.h"
#include "quests/actions/ActionLine.h"
#include "time/WorldTime.h"

#include <cctype>
#include <stdexcept>
#include <string_view>

namespace km {

namespace {

// The seasons by name, in the order of their values.
constexpr std::string_view seasonNames[] = {"fall", "spring", "summer", "winter"};

} // namespace

bool Season::Configure(const std::string& source, const TextRegex& match)
{
    std::string name = ActionLine::Group(match, source, "season");
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The index becomes the enum value, so the order of the names matters: "Winter" is lowered to
    // "winter", found at 3 and stored as value 3. An unknown name throws instead of returning
    // false.
    for (int32_t i = 0; i < 4; ++i)
        if (seasonNames[i] == name)
        {
            season = static_cast<Seasons>(i);
            return true;
        }
    throw std::runtime_error("Season: Syntax is 'season fall|summer|spring|winter'");
}

bool Season::CheckTrigger(Task& /*caller*/)
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    // Without a core the condition is false.
    return core && core->WorldTime().Now().SeasonValue() == season;
}

} // namespace km
