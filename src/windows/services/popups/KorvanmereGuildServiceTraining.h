#pragma once

#include "classic_data/tables/KMCareer.h"
#include "social/guilds/GuildNpcServices.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <memory>
#include <vector>

namespace km {

class IGuild;
class PlayerEntity;

// A guild's skill training: an offer (record 8) at most once every 720 game
// minutes, then the list of the guild's (or the temple deity's) skills;
// training one costs the guild's price, takes three hours and 1980 fatigue
// and tallies uses of the skill. Does its work in its constructor and its
// boxes; it is never pushed itself. Window type GuildServiceTraining.
// Main thread only.
class KorvanmereGuildServiceTraining : public KorvanmerePopupWindow
{
public:
    static constexpr int32_t TrainingOfferId = 8;
    static constexpr int32_t TrainingTooSkilledId = 4022;
    static constexpr int32_t TrainingToSoonId = 4023;
    static constexpr int32_t TrainSkillId = 5221;
    static constexpr int32_t NotEnoughGoldId = 454;
    static constexpr uint32_t minutesBetweenTrainings = 720;
    static constexpr float trainingSeconds = 10800.0f;
    static constexpr int32_t trainingFatigue = 1980;

    KorvanmereGuildServiceTraining(IUserInterfaceManager* uiManager, GuildNpcServices npcService, IGuild* guild);

    GuildNpcServices NpcService() const { return context.npcService; }
    IGuild* Guild() const { return context.guild; }

    virtual void TrainingService();
    virtual void ConfirmTraining_OnButtonClick(bool yes);
    virtual void TrainingSkill_OnItemPicked(int32_t index);
    virtual std::vector<KMCareer::Skills> GetTrainingSkills();

    // What the boxes of a training need after the window itself is gone
    // (it is never on the window stack).
    struct Context
    {
        IUserInterfaceManager* manager = nullptr;
        GuildNpcServices npcService{};
        IGuild* guild = nullptr;
        PlayerEntity* playerEntity = nullptr;
    };
    static void Confirm(const Context& context, bool yes);
    static void Picked(const Context& context, int32_t index);
    static std::vector<KMCareer::Skills> SkillsOf(const Context& context);
    static void TrainSkill(const Context& context, KMCareer::Skills skill);

private:
    Context context;
};

} // namespace km
