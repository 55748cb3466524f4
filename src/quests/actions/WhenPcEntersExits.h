#pragma once

#include "classic_data/world/KMRegion.h"
#include "engine/Connection.h"
#include "quests/actions/QuestAction.h"

#include <cstdint>
#include <string>

namespace km {

struct KMLocation;

// "when pc enters townCity" / "when pc exits townCity": holds while the
// player is in an exterior location of the "Quests-Places" row's type (p2;
// -1 any), or from leaving one until the next location change. Follows the
// position tracker's location events through connections it holds from
// creation (or restore) until it is disposed or a load or new game begins.
class WhenPcEntersExits : public QuestAction<WhenPcEntersExits>
{
public:
    static constexpr const char* className = "WhenPcEntersExits";
    using LocationTypes = KMRegion::LocationTypes;
    struct SaveData_v1
    {
        bool onEnter = true;
        std::string sourceExteriorType;
        int32_t indexExteriorType = -1;
        LocationTypes currentLocationType = LocationTypes::None;
        LocationTypes previousLocationType = LocationTypes::None;
    };

    explicit WhenPcEntersExits(Quest* parentQuest) : QuestAction(parentQuest) { isTriggerCondition = true; }

    // Throws for a type whose row's p1 is not 2.
    bool Configure(const std::string& source, const TextRegex& match);
    bool CheckTrigger(Task& caller) override;
    void Dispose() override;
    SaveData_v1 Save() const
    {
        return {onEnter, sourceExteriorType, indexExteriorType, currentLocationType, previousLocationType};
    }
    void Restore(const SaveData_v1& data);

    void RegisterEvents();
    void UnregisterEvents();
    void PlayerGPS_OnEnterLocationRect(const KMLocation& location);
    void PlayerGPS_OnExitLocationRect();
    void SaveLoadManager_OnStartLoad() { UnregisterEvents(); }
    void StartGameBehaviour_OnNewGame() { UnregisterEvents(); }
    bool HasEnteredTarget() const { return onEnter && Matches(currentLocationType); }
    bool HasExitedTarget() const { return !onEnter && Matches(previousLocationType); }

    bool OnEnter() const { return onEnter; }
    int32_t IndexExteriorType() const { return indexExteriorType; }
    bool Listening() const { return entered.Connected(); }

private:
    bool Matches(LocationTypes type) const
    {
        return type != LocationTypes::None &&
               (indexExteriorType == -1 || static_cast<int32_t>(type) == indexExteriorType);
    }

    bool onEnter = true;
    std::string sourceExteriorType;
    int32_t indexExteriorType = -1;
    LocationTypes currentLocationType = LocationTypes::None;
    LocationTypes previousLocationType = LocationTypes::None;
    Connection entered;
    Connection exited;
    Connection loadStarts;
    Connection newGame;
};

} // namespace km
