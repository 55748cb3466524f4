#pragma once

#include "classic_data/tables/KMCareer.h"
#include "quests/actions/QuestAction.h"

namespace km {

class PlayerEntity;

// "train pc Archery": the quest succeeds and shows its message 1004; when
// the player closes that box, three hours pass in training: the time of
// the last training is noted, fatigue drops by 1980 and the skill is
// tallied by 10 to 20 times its advancement multiplier. Once per quest.
// The box does nothing once its quest is gone.
class TrainPc : public QuestAction<TrainPc>
{
public:
    static constexpr const char* className = "TrainPc";
    static constexpr int32_t messageId = 1004;
    static constexpr float trainingSeconds = 10800.0f;
    static constexpr int32_t trainingFatigue = 1980;
    struct SaveData_v1
    {
        int32_t skill = -1;
    };

    explicit TrainPc(Quest* parentQuest) : QuestAction(parentQuest) { allowRearm = false; }

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {static_cast<int32_t>(skill)}; }
    void Restore(const SaveData_v1& data) { skill = static_cast<KMCareer::Skills>(data.skill); }

    KMCareer::Skills Skill() const { return skill; }
    // The training itself, as the closed box runs it.
    static void Train(PlayerEntity& player, KMCareer::Skills skill);

private:
    KMCareer::Skills skill = KMCareer::Skills::None;
};

} // namespace km
