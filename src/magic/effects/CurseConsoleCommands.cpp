/*
 * Registers four console commands that sate or cure the player's vampirism or lycanthropy. Each
 * callback captures nothing and looks up the player's effect manager when it runs, so a command
 * registered early still finds the current player. It then checks for the curse and returns a line
 * of text, either a refusal or a confirmation.
 */
#include "magic/effects/CurseConsoleCommands.h"

#include "core/console/ConsoleCommandsDatabase.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/LycanthropyEffect.h"
#include "magic/effects/VampirismEffect.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"

#include <exception>

namespace km {

namespace {

// A standard exception from the registration is logged and swallowed, so one command that fails
// does not keep the later ones from being registered. The name is passed twice, the second time as
// the third argument of RegisterCommand.
void RegisterOne(const char* name, const char* description, ConsoleCommandCallback callback)
{
    try
    {
        ConsoleCommandsDatabase::RegisterCommand(name, description, name, std::move(callback));
    }
    catch (const std::exception& error)
    {
        Log::Message(error.what());
    }
}

} // namespace

void CurseConsoleCommands::Register()
{
    RegisterOne("vamp_feedme", "Vampire thirst becomes sated.", [](const std::vector<std::string>&) -> std::string {
        EntityEffectManager* manager = EntityEffectManager::OfPlayer();
        // The racial override may be absent or belong to the other curse. The cast gives null in
        // both cases, so a werewolf gets the same refusal as a player with no curse.
        auto* vampirism = manager ? dynamic_cast<VampirismEffect*>(manager->GetRacialOverrideEffect()) : nullptr;
        if (!vampirism)
            return "Player is not a vampire.";
        vampirism->UpdateSatiation();
        return "Your thirst has been sated.";
    });
    RegisterOne("vamp_cureme",
             "Player is cured of vampirism effect at start of next magic round (1 game minute).",
             [](const std::vector<std::string>&) -> std::string {
                 EntityEffectManager* manager = EntityEffectManager::OfPlayer();
                 // Curing needs no access to the effect object, so the manager is asked directly
                 // instead of casting the override as the sating commands do.
                 if (!manager || !manager->HasVampirism())
                     return "Player is not a vampire.";
                 manager->EndVampirism();
                 return "You have been cured of vampirism.";
             });
    RegisterOne("were_sateme", "Lycanthrope urge to kill becomes sated.",
                [](const std::vector<std::string>&) -> std::string {
                    EntityEffectManager* manager = EntityEffectManager::OfPlayer();
                    auto* lycanthropy =
                        manager ? dynamic_cast<LycanthropyEffect*>(manager->GetRacialOverrideEffect()) : nullptr;
                    if (!lycanthropy)
                        return "Player is not a werewolf/wereboar.";
                    // Sating changes only the urge; the curse stays in place, unlike with
                    // were_cureme.
                    lycanthropy->UpdateSatiation();
                    return "Your urge to kill has been sated.";
                });
    RegisterOne("were_cureme",
                "Player is cured of lycanthropy effect at start of next magic round (1 game minute).",
                [](const std::vector<std::string>&) -> std::string {
                    EntityEffectManager* manager = EntityEffectManager::OfPlayer();
                    if (!manager || !manager->HasLycanthropy())
                        return "Player is not a werewolf/wereboar.";
                    manager->EndLycanthropy();
                    return "You have been cured of lycanthropy.";
                });
}

} // namespace km
