#pragma once

#include "core/game/StartGameBehaviour.h"

#include <optional>
#include <string>

namespace km {

// The start method a `--start` value asks for: "new", "title",
// "classic:N" (N a classic save slot, 0 to 5) or "load:N" (N the number of
// a save folder); nullopt for anything else.
struct StartChoice
{
    StartGameBehaviour::StartMethods method = StartGameBehaviour::StartMethods::NewCharacter;
    int32_t saveIndex = -1;
};
std::optional<StartChoice> ParseStartChoice(const std::string& text);

// Fills the start of a game's hooks (StartServices) that the world clock,
// the scene's readers, the player, the streaming world, the weather and the
// interface answer, and the classic save folder (the data folder's parent);
// the rules fill their own (RulesRegistration::RegisterStart).
void RegisterGameStart();

} // namespace km
