/*
 * Connects the game's service hooks to the rules: RegisterWithGame() stores functions in static
 * slots, and the rest of the game calls them later without including the rules itself. Formulas
 * with a matching signature are stored directly, while the others go through small adapters that
 * find the player, an entity or a loot component first and supply an answer when it is missing.
 * RegisterPlayer() and RegisterActivationAndHUD() are run at the end to set the hooks that depend
 * on the player's entity.
 */
#include "rules/RulesRegistration.h"

#include "rules/console/RulesConsoleCommands.h"
#include "core/console/DefaultCommands.h"
#include "core//content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "player/activation/ActivationServices.h"
#include "player/activation/IActivatedPerson.h"
#include "player/motor/MotionServices.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/entity/KorvanmereSkills.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/LootTables.h"
#include "rules/items/RulesItemServices.h"
#include "rules/player/PlayerEntity.h"
#include "scene/GameRulesServices.h"
#include "scene/loot/KorvanmereLoot.h"
#include "engine/scene/SceneObject.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/factory/SceneBuildingServices.h"
#include "text/TextServices.h"

namespace km {

namespace {

// The pickpocketing chance against a clicked person: an enemy's entity
// counts with its level, a townsperson (no enemy entity) does not.
int32_t PickpocketingChance(const IActivatedPerson* target)
{
    PlayerEntity* player = PlayerEntity::Current();
    // Without a player there is no skill: the lowest chance.
    if (!player)
        return 5;
    EnemyEntity* enemy = nullptr;
    // The interface gives no way to its scene object, so the cast goes across to the Component
    // that the same object may also be. A null target, a person that is not a component, or an
    // entity that is not an enemy leaves enemy null, and the formula is then called without one.
    if (const auto* component = dynamic_cast<const Component*>(target))
        if (const auto* behaviour = component->sceneObject().GetComponent<KorvanmereEntityBehaviour>())
            enemy = dynamic_cast<EnemyEntity*>(behaviour->Entity().get());
    return FormulaHelper::CalculatePickpocketingChance(*player, enemy);
}

// The climbing chance of the player's wall checks; without a player entity
// the check keeps its base chance.
int32_t ClimbingChance(int32_t basePercentSuccess)
{
    PlayerEntity* player = PlayerEntity::Current();
    // The base chance goes into the formula as its starting point and comes back unchanged when
    // there is no player.
    return player ? FormulaHelper::CalculateClimbingChance(*player, basePercentSuccess) : basePercentSuccess;
}

} // namespace

void RulesRegistration::RegisterWithGame()
{
    // The function is handed over, not called here.
    DefaultCommands::AddCommandSet(&RulesConsoleCommands::Register);
    SceneBuildingServices::GenerateBuildingName = &FormulaHelper::GenerateBuildingName;
    // Doors and pockets ask the formulas, so a mod's replacement reaches them.
    GameRulesServices::InteriorLockpickingChanceOverride = &FormulaHelper::CalculateInteriorLockpickingChance;
    ActivationServices::ExteriorLockpickingChance = &FormulaHelper::CalculateExteriorLockpickingChance;
    ActivationServices::PickpocketingChance = &PickpocketingChance;
    MotionServices::ClimbingChance = &ClimbingChance;
    TextServices::GetPrimaryStat = [](KMCareer::Skills skill) { return KorvanmereSkills::GetPrimaryStat(skill); };
    // The title is copied into the returned optional, since the career is a local that ends with
    // the call. An enemy id without a custom career gives nullopt, so the caller can tell it from
    // a career with a name.
    TextServices::GetCustomCareerName = [](int32_t enemyId) -> std::optional<std::string> {
        const std::optional<KMCareer> career = KorvanmereEntity::GetCustomCareerTemplate(enemyId);
        return career ? std::optional(career->Name) : std::nullopt;
    };
    DungeonServices::GetRandomBookID = [] { return KorvanmereCore::ItemHelper().GetRandomBookID(); };
    DungeonServices::GetBookTitle = [](int32_t bookID) {
        return KorvanmereCore::ItemHelper().GetBookTitle(bookID, std::string());
    };
    // Items, and the treasure of dungeons and interiors, from the loot tables.
    GameRulesServices::ItemServicesSource = [] { return static_cast<IItemServices*>(&RulesItemServices::Instance()); };
    // Fills the container's loot and reports whether that worked; a container without a loot
    // component gives false. The dungeon type goes to the tables as its number, so renumbering the
    // enum would change which loot a dungeon gets.
    DungeonServices::GenerateDungeonLoot = [](SceneObject& container, KMRegion::DungeonTypes dungeonType) {
        KorvanmereLoot* loot = container.GetComponent<KorvanmereLoot>();
        return loot && LootTables::GenerateLoot(*loot, static_cast<int32_t>(dungeonType));
    };
    // Works like the dungeon hook, but with the number of the location type. Both enums reach
    // GenerateLoot as plain integers, so the compiler would not notice if the two were mixed up.
    DungeonServices::GenerateInteriorLoot = [](SceneObject& container, KMRegion::LocationTypes locationType) {
        KorvanmereLoot* loot = container.GetComponent<KorvanmereLoot>();
        return loot && LootTables::GenerateLoot(*loot, static_cast<int32_t>(locationType));
    };
    // The readers use the manager they are given and do not ask for the global instance, so they
    // can be registered here before one exists.
    GameManager::RegisterPropertyReader(GameManager::Property::ItemHelper,
                                        [](GameManager& manager) { return manager.ItemHelper(); });
    GameManager::RegisterPropertyReader(GameManager::Property::PlayerEntityBehaviour,
                                        [](GameManager& manager) { return manager.PlayerEntityBehaviour(); });
    RegisterPlayer();
    RegisterActivationAndHUD();
}

void RulesRegistration::LoadCatalogue()
{
    // The returned helper is dropped on purpose: asking for it here means that whatever its first
    // access has to load is done now, and not in the middle of play when a hook such as
    // GetRandomBookID first needs it.
    KorvanmereCore::ItemHelper();
}

} // namespace km
