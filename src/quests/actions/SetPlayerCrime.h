#pragma once

#include "quests/actions/QuestAction.h"
#include "rules/player/Crimes.h"

namespace km {

// "setplayercrime Theft": the player has committed that crime. The name is
// a crime's exactly; another fails the quest's parse.
class SetPlayerCrime : public QuestAction<SetPlayerCrime>
{
public:
    static constexpr const char* className = "SetPlayerCrime";
    struct SaveData_v1
    {
        Crimes crime = Crimes::None;
    };

    explicit SetPlayerCrime(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {playerCrime}; }
    void Restore(const SaveData_v1& data) { playerCrime = data.crime; }

    Crimes PlayerCrime() const { return playerCrime; }

private:
    Crimes playerCrime = Crimes::None;
};

} // namespace km
