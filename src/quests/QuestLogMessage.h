#pragma once

#include "classic_data/text/TextFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace km {

class Message;
class Quest;

// Where a quest place lies on the world map, as the journal hands it to
// the travel map.
struct QuestPlaceSite
{
    int32_t mapId = 0;
    std::string locationName;
    int32_t regionIndex = -1;
    std::string regionName;
    int32_t buildingKey = 0;
    std::string buildingName;
};

// A quest resource that stands for a place of the world map answers its
// site through this view (the quest's place resource implements it).
class IQuestPlaceSite
{
public:
    virtual ~IQuestPlaceSite() = default;
    virtual QuestPlaceSite PlaceSite() const = 0;
};

// One log message of a running quest as the journal shows it: the quest,
// its message and the log step that named it. The pointers live as long as
// the quest does; the journal takes the list afresh at each opening.
struct QuestLogMessage
{
    Quest* quest = nullptr;
    Message* message = nullptr;
    int32_t stepID = 0;

    // A variant drawn anew at random with the quest's macros expanded (the
    // quest's log date is this message's).
    std::vector<TextFile::Token> DrawTokens() const;
    // The site of the last place resource the message's macros name; none
    // when it names no place.
    std::optional<QuestPlaceSite> LastPlace() const;
};

} // namespace km
