#pragma once

#include <cstdint>
#include <string>

namespace km {

// The curses' quests through the quest hooks of magic's services. With a
// hook missing nothing starts or ends, and the first ask of each kind is
// logged once per run.
namespace CurseQuests {
void Start(const std::string& questName);
// False when the lists offer none (or cannot be asked).
bool StartGuildQuest(int32_t guildGroup, int32_t factionId, int32_t reputation, int32_t level);
bool Has(const std::string& questName);
void Tombstone(const std::string& questName);
void TombstoneActiveStartingWith(const std::string& prefix);
} // namespace CurseQuests

} // namespace km
