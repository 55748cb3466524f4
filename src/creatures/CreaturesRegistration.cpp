/*
 * Plugs the creature code into the hooks that the rules, scene and streaming layers expose, so
 * those layers can use townspeople without knowing their classes. The town part covers both
 * directions: streaming calls in to build navigation and population on a location, and the rules
 * ask for plain Townsperson records. The hooks hold no state of their own; they look up components
 * or the current PopulationManager on each call.
 */
#include "creatures/CreaturesRegistration.h"

#include "core/console/DefaultCommands.h"
#include "creatures/console/CreatureConsoleCommands.h"
#include "creatures/enemies/EnemyBlood.h"
#include "creatures/towns/CityNavigation.h"
#include "creatures/towns/MobilePersonMotor.h"
#include "creatures/towns/MobilePersonNPC.h"
#include "creatures/towns/PopulationManager.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "rules/RulesServices.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "scene/SceneTemplates.h"
#include "world/streaming/StreamingWorldServices.h"

#include <fmt/format.h>

namespace km {

namespace {

// Takes a snapshot: position, facing and flags are those at the time of the call. The caller
// supplies active because the two users of this function get it from different places.
RulesServices::Townsperson Describe(const MobilePersonNPC& npc, bool active)
{
    RulesServices::Townsperson person;
    SceneObject& object = npc.sceneObject();
    person.object = &object;
    person.active = active;
    person.position = object.transform().position();
    person.forward = object.transform().forward();
    person.isGuard = npc.IsGuard();
    person.pickpocketByPlayerAttempted = npc.PickpocketByPlayerAttempted();
    return person;
}

} // namespace

void CreaturesRegistration::RegisterWithGame()
{
    DefaultCommands::AddCommandSet(&CreatureConsoleCommands::Register);
    RegisterTowns();
    RegisterEnemies();
    RegisterMissiles();
    RegisterEncounters();
}

void CreaturesRegistration::AddTownspersonComponents(SceneObject& root)
{
    auto* behaviour = root.AddComponent<KorvanmereEntityBehaviour>();
    behaviour->EntityType = EntityTypes::CivilianNPC;
    // The component woke before its type was given.
    behaviour->SetEntityType(EntityTypes::CivilianNPC);
    root.AddComponent<MobilePersonMotor>();
    root.AddComponent<MobilePersonNPC>();
    // A struck townsperson bleeds.
    root.AddComponent<EnemyBlood>();
}

void CreaturesRegistration::RegisterTowns()
{
    Templates::Append(SceneTemplates::MobileNPC, &AddTownspersonComponents);

    StreamingWorldServices::AddCityNavigation = [](SceneObject& location, const std::string& regionName,
                                                   const std::string& locationName, int32_t width, int32_t height) {
        // An existing component is reused, so a second call for the same location formats its
        // navigation again instead of adding another one.
        CityNavigation* navigation = location.GetComponent<CityNavigation>();
        if (!navigation)
            navigation = location.AddComponent<CityNavigation>();
        navigation->FormatNavigation(regionName, locationName, width, height);
    };
    StreamingWorldServices::SetCityNavigationBlock = [](SceneObject& location, const KMBlock& block, int32_t x,
                                                        int32_t y) {
        CityNavigation* navigation = location.GetComponent<CityNavigation>();
        // Blocks are ignored until AddCityNavigation has run for this location.
        if (!navigation)
            return;
        try
        {
            navigation->SetRMBData(block, x, y);
        }
        catch (const CityNavigation::NavigationError& error)
        {
            // A navigation error is logged with the block's coordinates and goes no further, so
            // the caller carries on as after a successful block. Exceptions of other types still
            // pass through.
            Log::Error(fmt::format("{0}: block ({1}, {2}): {3}", navigation->LocationName(), x, y, error.what()));
        }
    };
    StreamingWorldServices::AddPopulationManager = [](SceneObject& location) {
        // The check keeps a repeated call from adding a second manager to the location.
        if (!location.GetComponent<PopulationManager>())
            location.AddComponent<PopulationManager>();
    };

    RulesServices::TownCrowd = []() -> std::optional<std::vector<RulesServices::Townsperson>> {
        const PopulationManager* crowd = PopulationManager::Current();
        // No current manager gives no list at all, which callers can tell apart from a manager
        // whose crowd is empty.
        if (!crowd)
            return std::nullopt;
        std::vector<RulesServices::Townsperson> people;
        // Pool entries without a person are skipped. Inactive people stay in the list with active
        // set to false, so a caller that wants only those on the street must filter.
        for (const PopulationManager::PoolItem& item : crowd->PopulationPool())
            if (const MobilePersonNPC* npc = item.npc.Get())
                people.push_back(Describe(*npc, item.active));
        return people;
    };
    RulesServices::TownspersonOf = [](SceneObject& object) -> std::optional<RulesServices::Townsperson> {
        const MobilePersonNPC* npc = object.GetComponent<MobilePersonNPC>();
        if (!npc)
            return std::nullopt;
        // Here active comes from the object's state in the scene hierarchy, while TownCrowd
        // reports the flag of the pool entry.
        return Describe(*npc, object.activeInHierarchy());
    };
    RulesServices::DeactivateTownsperson = &PopulationManager::TakeOffTheStreet;
}

} // namespace km
