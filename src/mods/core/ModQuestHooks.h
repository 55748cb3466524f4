#pragma once

namespace km {

// Registers what the quest engine asks of the mods: the quest lists they
// contribute, their loose quests and their text assets.
namespace ModQuestHooks {

void RegisterWithGame();

} // namespace ModQuestHooks

} // namespace km
