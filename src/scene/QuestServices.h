#pragma once

#include <cstdint>
#include <functional>

namespace km {

// What scene code asks of the quest machine above it. With nothing
// registered every quest counts as running (so quest foes' corpses stay).
struct QuestServices
{
    // The quest exists in the quest machine and is not tombstoned.
    static std::function<bool(uint64_t questUID)> IsQuestActive;

    static bool QuestActive(uint64_t questUID) { return !IsQuestActive || IsQuestActive(questUID); }

    // Unregisters everything (used between tests).
    static void Reset() { IsQuestActive = {}; }
};

} // namespace km
