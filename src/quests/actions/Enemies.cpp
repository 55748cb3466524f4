/*
 * Passes one of two commands about enemies to the game manager and then completes.
 */
#include "quests/actions/Enemies.h"

#include "core/game/GameManager.h"
#include "quests/actions/ActionLine.h"

namespace km {

bool Enemies::Configure(const std::string& source, const TextRegex& match)
{
    // Any action word other than "clear" selects the hostile branch in Update.
    clear = ActionLine::Group(match, source, "action") == "clear";
    return true;
}

void Enemies::Update(Task& /*caller*/)
{
    if (GameManager::HasInstance())
    {
        if (clear)
            GameManager::Instance()->ClearEnemies();
        else
            GameManager::Instance()->MakeEnemiesHostile();
    }
    // Completes without a game manager too.
    SetComplete();
}

} // namespace km
