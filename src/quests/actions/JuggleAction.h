#pragma once

#include "quests/ActionTemplate.h"

#include <cstdint>
#include <string>

namespace km {

// "juggle 5 apples every 2 seconds drop 20%": an example of a custom
// action for mods (not among the built-in templates). Once per interval of
// real time it shows "Juggling {0} {1}..." on the HUD and may drop one
// thing, until none is left; it never completes.
class JuggleAction : public ActionTemplate
{
public:
    static constexpr const char* className = "JuggleAction";
    struct MySaveData
    {
        std::string thingName;
        int32_t thingsRemaining = 0;
        int32_t interval = 0;
        int32_t dropPercent = 0;
    };

    explicit JuggleAction(Quest* parentQuest) : ActionTemplate(parentQuest) {}

    const std::string& Pattern() const override;
    std::string TypeName() const override { return className; }
    std::shared_ptr<ActionTemplate> NewInstance(Quest* quest) const override
    {
        return std::make_shared<JuggleAction>(quest);
    }
    std::shared_ptr<IQuestAction> CreateNew(const std::string& source, Quest* parentQuest) override;
    void Update(Task& caller) override;
    std::any GetSaveData() override;
    // Expects its record: another throws std::bad_any_cast.
    void RestoreSaveData(const std::any& dataIn) override;

    const std::string& ThingName() const { return thingName; }
    int32_t ThingsRemaining() const { return thingsRemaining; }
    int32_t Interval() const { return interval; }
    int32_t DropPercent() const { return dropPercent; }

private:
    std::string thingName;
    int32_t thingsRemaining = 0;
    int32_t interval = 0;
    int32_t dropPercent = 0;
    // Real time of the next juggle.
    float nextTick = 0.0f;
};

} // namespace km
