#pragma once

#include "engine/math/Vector3.h"
#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>

namespace km {

struct QuestMarker;

// "teleport pc to _place_" or "transfer pc inside _place_ marker 1": the
// player respawns inside the place's dungeon, then stands on the floor at its
// quest spawn marker of that number (the first one for a number beyond them).
// A town (a place of site type Town) has no dungeon: the player respawns
// outside at one of its start markers, at its edge. Waits while the place is
// missing, its location cannot be read or the player is respawning. A
// dungeon place without spawn markers throws std::out_of_range.
class TeleportPc : public QuestAction<TeleportPc>
{
public:
    static constexpr const char* className = "TeleportPc";
    // Dungeon blocks are this many units apart.
    static constexpr float dungeonBlockSide = 51.2f;
    struct SaveData_v1
    {
        Symbol targetPlace;
        int32_t targetMarker = -1;
    };

    explicit TeleportPc(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    // Also forgets a move still waiting for its respawn.
    void RearmAction() override;
    SaveData_v1 Save() const { return {targetPlace, targetMarker}; }
    void Restore(const SaveData_v1& data)
    {
        targetPlace = data.targetPlace;
        targetMarker = data.targetMarker;
    }

    const Symbol& TargetPlace() const { return targetPlace; }
    int32_t TargetMarker() const { return targetMarker; }

    // The marker of that number among the spawn markers, else the first.
    static const QuestMarker& ChooseMarker(const std::vector<QuestMarker>& spawnMarkers, int32_t number);
    // Where a dungeon marker lies in the dungeon.
    static Vector3 DungeonPosition(const QuestMarker& marker);

private:
    Symbol targetPlace;
    int32_t targetMarker = -1;
    bool resumePending = false;
    Vector3 resumePosition;
};

} // namespace km
