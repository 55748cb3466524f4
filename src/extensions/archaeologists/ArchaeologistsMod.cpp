/*
 * Starts the extension: Init stores the mod and creates a scene object whose component, on waking,
 * runs InitMod. That reads the settings, registers factions, guild, quest list, services and the
 * locator item, and adds the pacification formula and the teleport potion when the settings ask
 * for them. Init must come first, because Awake and InitMod read the static mod pointer it stores.
 * A clash over faction ids, guild group or quest list name stops the start-up with an exception.
 */
#include "extensions/archaeologists/ArchaeologistsMod.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/scene/SceneObject.h"
#include "extensions/archaeologists/ArchaeologistsGuild.h"
#include "extensions/archaeologists/LocatorDevice.h"
#include "extensions/archaeologists/LocatorItem.h"
#include "extensions/archaeologists/TeleportPotion.h"
#include "magic/EntityEffectBroker.h"
#include "magic/MagicRegistration.h"
#include "mods/core/InitParams.h"
#include "mods/core/Mod.h"
#include "mods/core/ModManager.h"
#include "mods/settings/ModSettings.h"
#include "quests/lists/QuestListsManager.h"
#include "rules/formulas/CombatServices.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/ItemHelper.h"
#include "rules/player/PlayerEntity.h"
#include "social/guilds/GuildManager.h"
#include "social/guilds/Services.h"
#include "ui/hud/HUDServices.h"

#include <fmt/format.h>
#include <stdexcept>

namespace km {
namespace {

// Fills what the guild's factions have in common; the -1 fields and the group numbers are the same
// for all nine. Enemies and children are left for FactionRecords to add.
FactionFile::FactionData GuildFaction(int32_t id, int32_t parent, const char* name, int32_t power, int32_t flat1,
                                      int32_t flat2)
{
    FactionFile::FactionData data;
    data.id = id;
    data.parent = parent;
    data.type = 2; // a group
    data.name = name;
    data.power = power;
    data.flat1 = flat1;
    data.flat2 = flat2;
    data.summon = -1;
    data.region = -1;
    data.face = -1;
    data.race = -1;
    data.sgroup = 2; // scholars
    data.ggroup = 0; // GGroup0
    return data;
}

// The mod as the formula registry holds it: the manager's own pointer.
std::shared_ptr<const FormulaProvider> ProviderOf(Mod* mod)
{
    if (ModManager* manager = ModManager::Instance())
        for (const std::shared_ptr<Mod>& each : manager->Mods())
            if (each.get() == mod)
                return each;
    // A mod outside the manager (not expected in the game): a pointer that
    // does not own it.
    return std::shared_ptr<const FormulaProvider>(std::shared_ptr<void>(), mod);
}

// These values apply when the package carries no settings: no rank restriction, but both the
// formula and the potions switched on.
struct StartSettings
{
    bool restrict = false;
    bool pacification = true;
    bool potions = true;
};

StartSettings ReadSettings(Mod* mod)
{
    StartSettings values;
    // A missing mod is handled like a mod without settings, so the start-up goes on with the
    // defaults instead of stopping.
    if (!mod || !mod->HasSettings())
    {
        Log::Error("Archaeologists: the extension's package has no settings; their defaults apply.");
        return values;
    }
    const ModSettings settings = mod->GetSettings();
    values.restrict = settings.GetBool(ArchaeologistsMod::SettingsSection, ArchaeologistsMod::RestrictKey);
    values.pacification = settings.GetBool(ArchaeologistsMod::SettingsSection, ArchaeologistsMod::PacificationKey);
    values.potions = settings.GetBool(ArchaeologistsMod::SettingsSection, ArchaeologistsMod::PotionsKey);
    return values;
}

} // namespace

void ArchaeologistsMod::Init(const InitParams& initParams)
{
    // The faction ids would be taken by the first start: a second one in the
    // same run registers nothing.
    if (started)
    {
        Log::Message("Archaeologists: already started, init skipped.");
        return;
    }
    started = true;
    // Has to be set before the component is added, since Awake goes on to use it.
    mod = initParams.mod;
    SceneObject* object = SceneObject::Create(initParams.ModTitle);
    object->AddComponent<ArchaeologistsMod>();
}

void ArchaeologistsMod::ResetStatics()
{
    mod = nullptr;
    started = false;
    restrictGuildRankMagesGuild = false;
    // What a start registered goes too, so that the next run starts afresh
    // (only this extension fills these registries).
    for (int32_t id = FirstFactionId; id <= LastFactionId; ++id)
        FactionFile::CustomFactions().erase(id);
    Services::Reset();
    ItemCollection::ResetCustomItems();
}

void ArchaeologistsMod::Awake()
{
    InitMod();
    // Reached only when InitMod returns; an exception from it leaves IsReady untouched.
    if (mod)
        mod->IsReady = true;
}

// Ids run from FirstFactionId to LastFactionId without a gap. ResetStatics erases by that range,
// so a record added here needs the constants moved with it.
std::array<FactionFile::FactionData, 9> ArchaeologistsMod::FactionRecords()
{
    std::array<FactionFile::FactionData, 9> records{
        GuildFaction(1000, 0, "The Archaeologists Guild", 40, 23299, 23585),
        GuildFaction(1001, 1000, "Archaeologist Locators", 30, 23552, 0),
        GuildFaction(1002, 1000, "Archaeologist Summoners", 25, 23318, 0),
        GuildFaction(1003, 1000, "Archaeologist Repairers", 25, 0, 23561),
        GuildFaction(1004, 1000, "Archaeologist Trainers", 25, 0, 23564),
        GuildFaction(1005, 1000, "Archaeologist Indentifiers", 25, 0, 0),
        GuildFaction(1006, 1000, "Archaeologist Apothecaries", 25, 0, 23305),
        GuildFaction(1007, 1000, "Archaeologist Mixers", 25, 0, 0),
        GuildFaction(1008, 1000, "Archaeologist Enchanters", 25, 0, 0),
    };
    records[0].enemy1 = 40; // the Mages Guild
    records[0].children = std::vector<int32_t>{1001, 1002, 1003};
    return records;
}

bool ArchaeologistsMod::RegisterFactionIds()
{
    bool allNew = true;
    // The call stands to the left of &&, so every record is tried even after one has failed. With
    // the operands swapped, the first clash would skip all the remaining ids.
    for (const FactionFile::FactionData& record : FactionRecords())
        allNew = FactionFile::RegisterCustomFaction(record.id, record) && allNew;
    return allNew;
}

// The three steps that can throw come before the services, the item and the overrides, so a clash
// leaves those unregistered. Steps finished before the exception are not rolled back: a quest list
// clash, for example, leaves the factions and the guild in place.
void ArchaeologistsMod::InitMod()
{
    Log::Message("Begin mod init: Archaeologists");
    const StartSettings settings = ReadSettings(mod);
    restrictGuildRankMagesGuild = settings.restrict;

    if (!RegisterFactionIds())
        throw std::runtime_error(
            "Faction id's are already in use, unable to register factions for Archaeologists Guild.");
    // The factory ignores its argument and makes a fresh guild object. LocatorService later asks
    // for this same group and casts the result to ArchaeologistsGuild, so the group and class here
    // must match what it expects.
    if (!GuildManager::RegisterCustomGuild(
            GuildManager::GuildGroups::GGroup0, [](int32_t) { return std::make_shared<ArchaeologistsGuild>(); },
            ArchaeologistsGuild::FactionId))
        throw std::runtime_error("GuildGroup GGroup0 is already in use, unable to register Archaeologists Guild.");
    if (!QuestListsManager::RegisterQuestList(QuestListName))
        throw std::runtime_error("Quest list name is already in use, unable to register Archaeologists quest list.");

    using Buttons = Services::Buttons;
    // Services the game already has are named by their enum value, while the guild's own two pass
    // a handler function and a label. The ids are those of the faction records above.
    Services::RegisterGuildService(1000, GuildServices::Quests);
    Services::RegisterGuildService(ArchaeologistsGuild::LocatorServiceId, &ArchaeologistsGuild::LocatorService,
                                   "Locator Devices", Buttons::None);

    // Ties the template index to a class name and a factory, so that an item can be made as a
    // LocatorItem from either of them.
    KorvanmereCore::ItemHelper().RegisterCustomItem(
        LocatorItem::templateIndex, ItemGroups::MiscItems,
        ItemCollection::ItemClass{LocatorItem::ClassName, [] { return std::make_shared<LocatorItem>(); }});

    Services::RegisterGuildService(1002, GuildServices::VoraiSummoning);
    Services::RegisterGuildService(ArchaeologistsGuild::RepairServiceId, &ArchaeologistsGuild::RepairMarkService,
                                   "Repair Recall Mark", Buttons::None);
    Services::RegisterGuildService(1004, GuildServices::Training);
    Services::RegisterGuildService(1005, GuildServices::Identify);
    Services::RegisterGuildService(1006, GuildServices::BuyPotions);
    Services::RegisterGuildService(1007, GuildServices::MakePotions);
    Services::RegisterGuildService(1008, GuildServices::MakeMagicItems);

    // The setting is read once during start-up, so switching it later does not add or remove the
    // override.
    if (settings.pacification)
        FormulaHelper::RegisterOverride(ProviderOf(mod), "CalculateEnemyPacification",
                                        &ArchaeologistsMod::CalculateEnemyPacification);
    if (settings.potions)
    {
        // The broker can be absent, in which case only the potion is lost and the start-up carries
        // on.
        if (EntityEffectBroker* broker = MagicRegistration::Broker())
            broker->RegisterEffectTemplate(BaseEntityEffect::Create<TeleportPotion>(), true);
        else
            Log::Warning("Archaeologists: no effect broker, the teleport potion is not registered.");
    }

    SceneObject* locator = SceneObject::Create(LocatorDevice::ObjectName);
    locator->AddComponent<LocatorDevice>();

    Log::Message("Finished mod init: Archaeologists");
}

// Adds up whole-number parts into a chance that is neither capped nor floored. Etiquette 40 with
// personality 70, intelligence 61, luck 50 and the weapon put away gives 25 + 2 + 10 + 0 = 37.
float ArchaeologistsMod::PacificationChance(PlayerEntity& player, KMCareer::Skills languageSkill)
{
    using S = KMCareer::Skills;
    const int32_t skill = player.Skills().GetLiveSkillValue(languageSkill);
    const int32_t personality = player.Stats().LivePersonality();
    int32_t base = 0;
    int32_t bonus = 0;
    if (languageSkill == S::Etiquette || languageSkill == S::Streetwise)
    {
        // The two social skills lean on personality and lose a flat 20: with personality 70 and
        // skill 40 this is 15 / 3 + 40 - 20 = 25. Intelligence takes the bonus place that
        // personality has for the languages.
        base = (personality - 55) / 3 + skill - 20;
        bonus = (player.Stats().LiveIntelligence() - 55) / 3;
    }
    else
    {
        // A language counts at its full value, with personality only as a small bonus: skill 40
        // and personality 60 give 40 + 2.
        base = skill;
        bonus = (personality - 50) / 5;
    }
    // Until the weapons register it, the weapon is put away.
    const bool sheathed = HUDServices::WeaponsSheathed ? HUDServices::WeaponsSheathed() : true;
    // Drawing the weapon costs 35 points in all, from +10 to -25.
    const int32_t weapon = sheathed ? 10 : -25;
    const int32_t luck = (player.Stats().LiveLuck() - 50) / 5;
    float chance = static_cast<float>(base + bonus + weapon + luck);
    // Both the hook and its result are optional; the chance stays as it is when either is missing.
    if (CombatServices::ComprehendLanguagesChance)
        if (const std::optional<int32_t> comprehend = CombatServices::ComprehendLanguagesChance(player))
            chance += static_cast<float>(*comprehend);
    return chance;
}

bool ArchaeologistsMod::CalculateEnemyPacification(PlayerEntity& player, KMCareer::Skills languageSkill)
{
    const float chance = PacificationChance(player, languageSkill);
    const int32_t roll = Random::Range(0, 130);
    // The comparison is strict, so a chance of 37 wins on rolls 0 to 36, which is 37 cases in 130.
    // A chance of 0 or less fails on any roll, and 130 or more succeeds on any.
    const bool success = chance > static_cast<float>(roll);
    Log::Message(fmt::format("Archaeologists pacification: chance= {0}  roll= {1}  {2}", chance, roll,
                             success ? "success" : "failure"));
    return success;
}

} // namespace km
