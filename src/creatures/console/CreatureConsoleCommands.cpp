/*
 * Three console commands over enemies: one flips the game manager's AI switch, one kills the
 * enemies in the scene, and one creates a single foe in front of the player. Each command is a
 * struct of static members, its name, description, usage and Execute, which Register hands to the
 * console as a template argument. The commands keep no state of their own; they act on the game
 * manager, the scene's object database and the foe factory. Bad input or a missing player is
 * answered with a message as the command's result.
 */
#include "creatures/console/CreatureConsoleCommands.h"

#include "core/console/ConsoleArgs.h"
#include "core/game/GameManager.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "rules/entity/MobileTeams.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/mobiles/MobileTypeName.h"

#include <fmt/format.h>

#include <array>
#include <optional>

namespace km {

namespace {

struct Tai
{
    static constexpr const char* name = "tai";
    static constexpr const char* description = "Toggles AI on or off";
    static constexpr const char* usage = "tai";

    static std::string Execute(const std::vector<std::string>&)
    {
        if (!GameManager::HasInstance())
            return "Failed to toggle AI";
        GameManager& manager = *GameManager::Instance();
        // The flag is flipped before the answer is built, so the text reports the new state.
        manager.DisableAI = !manager.DisableAI;
        return "AI disabled: " + ConsoleArgs::BoolText(manager.DisableAI);
    }
};

struct KillAll
{
    static constexpr const char* name = "killall";
    static constexpr const char* description = "Kills any enemies currently in scene";
    static constexpr const char* usage = "killall";

    static std::string Execute(const std::vector<std::string>&)
    {
        int32_t killed = 0;
        for (KorvanmereEntityBehaviour* behaviour : ActiveSceneObjectDatabase::GetActiveEnemyBehaviours(false))
        {
            if (!behaviour || !behaviour->Entity())
                continue;
            // The behaviour's own type decides, so an entity of another kind in the list is
            // neither harmed nor counted.
            if (behaviour->EntityType != EntityTypes::EnemyMonster && behaviour->EntityType != EntityTypes::EnemyClass)
                continue;
            // The kill goes through the entity's health; the scene object is not destroyed here.
            behaviour->Entity()->SetHealth(0);
            ++killed;
        }
        return fmt::format("Finished.  Killed: {0} enemies.", killed);
    }
};

struct Cm
{
    static constexpr const char* name = "cm";
    static constexpr const char* description =
        "Creates a mobile of type [n] on [team]. Omit team argument for default team.";
    static constexpr const char* usage = "cm [n] [team]";

    static std::string TeamName(MobileTeams team)
    {
        // A value beyond the name table prints as its number. A negative one turns into a huge
        // index here and takes the same way out.
        const auto index = static_cast<size_t>(team);
        return index < mobileTeamNames.size() ? std::string(mobileTeamNames[index])
                                              : std::to_string(static_cast<int32_t>(team));
    }

    static std::string Execute(const std::vector<std::string>& args)
    {
        if (args.empty())
            return "See usage.";
        SceneObject* player = GameManager::Instance()->PlayerObject();
        if (!player)
            return "Failed to create mobile";
        const std::optional<int32_t> id = ConsoleArgs::ParseInt(args[0]);
        // The 0 is a filler that lets the type be formed before the check below; an argument that
        // is not a number is refused there, before the type is used.
        const auto type = static_cast<MobileTypes>(id.value_or(0));
        // An id counts as named when its name differs from its own digits. An unnamed id is still
        // accepted if a custom career template exists for it.
        const bool named = id && MobileTypeName(type) != std::to_string(*id);
        if (!id || (!named && !KorvanmereEntity::GetCustomCareerTemplate(*id)))
            return "Invalid mobile ID.";
        std::optional<MobileTeams> team;
        if (args.size() > 1)
        {
            const std::optional<int32_t> number = ConsoleArgs::ParseInt(args[1]);
            // CityWatch is the highest number accepted, and it is itself allowed; 0 is the lowest.
            if (!number || *number < 0 || *number > static_cast<int32_t>(MobileTeams::CityWatch))
                return "Invalid team.";
            team = static_cast<MobileTeams>(*number);
        }
        const Vector3 at = player->transform().position() + player->transform().forward() * 2.0f;
        const std::vector<SceneObject*> foes = SceneObjectHelper::CreateFoeSceneObjects(at, type, 1);
        if (foes.empty() || !foes.front())
            return "Failed to create mobile";
        SceneObject* foe = foes.front();
        auto* behaviour = foe->GetComponent<KorvanmereEntityBehaviour>();
        if (behaviour && behaviour->Entity())
        {
            // A team given by the user replaces the foe's own; otherwise the foe's own team is
            // read back, so that the answer can name it.
            if (team)
                behaviour->Entity()->SetTeam(*team);
            else
                team = behaviour->Entity()->Team();
        }
        const Vector3 position = foe->transform().position();
        // The target is the player's position mirrored through the foe: with the player at z 0 and
        // the foe at z 2 it is z 4, so the foe looks away from the player.
        foe->transform().LookAt(position + (position - player->transform().position()));
        // Activation comes after the team and the facing are set, so the foe does not start with
        // the wrong ones.
        foe->SetActive(true);
        return fmt::format("Created {0} on team {1}", MobileTypeName(type), TeamName(team.value_or(MobileTeams::PlayerEnemy)));
    }
};

} // namespace

void CreatureConsoleCommands::Register()
{
    ConsoleArgs::Register<Tai>();
    ConsoleArgs::Register<KillAll>();
    ConsoleArgs::Register<Cm>();
}

} // namespace km
