#pragma once

#include "quests/actions/QuestAction.h"
#include "time/KorvanmereDateTime.h"

namespace km {

// "season winter": an always-on condition that holds while the world clock
// is in that season, so its task ends with the season.
class Season : public QuestAction<Season>
{
public:
    static constexpr const char* className = "Season";
    using Seasons = KorvanmereDateTime::Seasons;
    struct SaveData_v1
    {
        Seasons season = Seasons::Fall;
    };

    explicit Season(Quest* parentQuest) : QuestAction(parentQuest)
    {
        isTriggerCondition = true;
        isAlwaysOnTriggerCondition = true;
    }

    bool Configure(const std::string& source, const TextRegex& match);
    // False without a world clock.
    bool CheckTrigger(Task& caller) override;
    SaveData_v1 Save() const { return {season}; }
    void Restore(const SaveData_v1& data) { season = data.season; }

    Seasons Value() const { return season; }

private:
    Seasons season = Seasons::Fall;
};

} // namespace km
