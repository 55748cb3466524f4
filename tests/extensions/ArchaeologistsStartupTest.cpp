/*
 * Starts the extension from a package written to disk and checks what the game's registries hold
 * afterwards: factions, services, the guild class, a quest list, an item class, the locator object
 * and the optional changes. A test writes the package first and then starts, because the manager
 * reads the folder as it is at that moment. The registries are static, so the fixture clears them
 * before and after each test, and a test that starts several times asks for a fresh run in
 * between. Two tests need no package: one calls the registration directly and one examines the
 * potion effect by itself.
 */
#include "ArchaeologistsFixture.h"

#include "engine/scene/SceneObject.h"
#include "extensions/archaeologists/ArchaeologistsGuild.h"
#include "extensions/archaeologists/LocatorDevice.h"
#include "extensions/archaeologists/LocatorItem.h"
#include "extensions/archaeologists/TeleportPotion.h"
#include "extensions/animated_people/AnimatedPeopleBillboard.h"
#include "magic/EntityEffectBroker.h"
#include "mods/core/ModCodeProviders.h"
#include "quests/lists/QuestListsManager.h"
#include "rules/items/ItemHelper.h"
#include "core/content/KorvanmereCore.h"
#include "social/guilds/GuildManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace km {
namespace {

using fixtures::ArchaeologistsFixture;

class ArchaeologistsStartupTest : public ArchaeologistsFixture
{
protected:
    // Looks only for an entry under the formula's name; whether the replacement computes the right
    // chance is a matter for the guild tests.
    static bool PacificationReplaced() { return FormulaHelper::Overrides().count("CalculateEnemyPacification") != 0; }
    static bool PotionRegistered()
    {
        // Without a broker the answer is false, so a failed check can mean that the broker is
        // absent as well as that the potion is.
        EntityEffectBroker* broker = MagicRegistration::Broker();
        return broker && broker->HasEffectTemplate(TeleportPotion::EffectKey);
    }
};

TEST_F(ArchaeologistsStartupTest, OurPackageRegistersTheGuildWithItsDefaultsAndOnlyOncePerRun)
{
    WritePackage();
    Start();
    EXPECT_TRUE(log.Contains("Begin mod init: Archaeologists"));
    EXPECT_TRUE(log.Contains("Finished mod init: Archaeologists"));
    EXPECT_TRUE(mod->IsReady);
    // These three defaults come from the settings file in the sources, so changing a default there
    // makes this test fail.
    EXPECT_FALSE(ArchaeologistsMod::RestrictGuildRankMagesGuild()) << "rank cap off by default";
    EXPECT_TRUE(PacificationReplaced()) << "pacification on by default";
    EXPECT_TRUE(PotionRegistered()) << "potions on by default";
    EXPECT_EQ(GuildManager::GetGuildFactionId(GuildManager::GuildGroups::GGroup0), 1000);
    const auto& lists = QuestListsManager::RegisteredQuestLists();
    EXPECT_NE(std::find(lists.begin(), lists.end(), "Archaeologists"), lists.end());
    ItemCollection::ItemClass itemClass;
    // The item class is an out parameter and has a meaning only when the lookup succeeds, hence
    // the ASSERT before its name is read.
    ASSERT_TRUE(KorvanmereCore::ItemHelper().GetCustomItemClass(LocatorItem::templateIndex, itemClass));
    EXPECT_EQ(itemClass.FullName, "Archaeologists.LocatorItem");
    EXPECT_NE(SceneObject::Find(LocatorDevice::ObjectName), nullptr);
    EXPECT_NE(LocatorDevice::Find(), nullptr);

    // A second start in the same run registers nothing.
    ArchaeologistsMod::Init(InitParams(*mod, 0, 1));
    // The second call logs that it skipped and the begin message stays at one, so the check for an
    // earlier start comes before anything else is announced. The single LocatorDevice shows that
    // no second one was made.
    EXPECT_EQ(log.Count("Archaeologists: already started, init skipped."), 1);
    EXPECT_EQ(log.Count("Begin mod init: Archaeologists"), 1);
    EXPECT_EQ(SceneObject::FindObjectsOfType<LocatorDevice>(true).size(), 1u);
}

// The game's registration enters both packages' code and points the
// extensions' hooks at the game.
TEST_F(ArchaeologistsStartupTest, TheRegistrationWiresBothExtensions)
{
    // No package is written and no mod is started here: registering alone must make the code of
    // both extensions available by GUID.
    ExtensionsRegistration::RegisterWithGame();
    for (const char* guid : {ExtensionsRegistration::ArchaeologistsGUID, ExtensionsRegistration::AnimatedPeopleGUID})
    {
        const std::shared_ptr<IModCodeProvider> provider = ModCodeProviders::Find(guid);
        ASSERT_NE(provider, nullptr) << guid;
        const std::vector<ModEntryPoint> entries = provider->EntryPoints(StateManager::StateTypes::Start);
        // There must be exactly one entry point for the Start state; the ASSERT also protects the
        // index 0 used next.
        ASSERT_EQ(entries.size(), 1u) << guid;
        EXPECT_EQ(entries[0].priority, 0) << guid;
    }
    const auto type = ModCodeProviders::Find(ExtensionsRegistration::AnimatedPeopleGUID)
                          ->GetCompiledType("AnimatedPeople.AnimatedPeopleBillboard");
    ASSERT_TRUE(type.has_value());
    SceneObject* object = SceneObject::Create("182_0");
    // The provider works with the base class: addTo makes the component and returns it as a
    // Component, and readFields then fills it from JSON. The dynamic_cast proves the real type,
    // which is what allows the static_cast further down.
    Component* added = type->addTo(*object);
    ASSERT_NE(dynamic_cast<AnimatedPeopleBillboard*>(added), nullptr);
    type->readFields(*added, nlohmann::json{{"Archive", 182}, {"Record", 5}});
    EXPECT_EQ(static_cast<AnimatedPeopleBillboard*>(added)->Record, 5);
    // The hooks are only tested for being set. They are not called, since they now lead to the
    // game and not to a recorder.
    EXPECT_TRUE(ArchaeologistsUI::ShowRows && ArchaeologistsUI::AskYesNo && ArchaeologistsUI::ShowTextRecord &&
                ArchaeologistsUI::HudText);
    EXPECT_TRUE(LocatorDevice::world.InsideDungeon && LocatorDevice::world.QuestMarkerHere);
}

TEST_F(ArchaeologistsStartupTest, TheNineFactionsAndTheServicesTable)
{
    WritePackage();
    Start();
    struct Row
    {
        // The order matters when reading the rows: in the first one the first 40 is the power and
        // the second is the enemy, faction 40, the Mages Guild. A 0 in the enemy or flat columns
        // means the row expects none.
        int32_t id, parent, power, enemy1, flat1, flat2;
        const char* name;
    };
    const Row rows[] = {
        {1000, 0, 40, 40, 23299, 23585, "The Archaeologists Guild"}, {1001, 1000, 30, 0, 23552, 0, "Archaeologist Locators"},
        {1002, 1000, 25, 0, 23318, 0, "Archaeologist Summoners"},    {1003, 1000, 25, 0, 0, 23561, "Archaeologist Repairers"},
        {1004, 1000, 25, 0, 0, 23564, "Archaeologist Trainers"},     {1005, 1000, 25, 0, 0, 0, "Archaeologist Indentifiers"},
        {1006, 1000, 25, 0, 0, 23305, "Archaeologist Apothecaries"}, {1007, 1000, 25, 0, 0, 0, "Archaeologist Mixers"},
        {1008, 1000, 25, 0, 0, 0, "Archaeologist Enchanters"},
    };
    for (const Row& row : rows)
    {
        const auto found = FactionFile::CustomFactions().find(row.id);
        // Ends the test when an id is missing, because the iterator is dereferenced on the next
        // line.
        ASSERT_NE(found, FactionFile::CustomFactions().end()) << row.id;
        const FactionFile::FactionData& f = found->second;
        EXPECT_EQ(f.parent, row.parent) << row.id;
        EXPECT_EQ(f.type, 2) << row.id;
        EXPECT_EQ(f.name, row.name) << row.id;
        EXPECT_EQ(f.power, row.power) << row.id;
        EXPECT_EQ(f.enemy1, row.enemy1) << row.id;
        EXPECT_EQ(f.flat1, row.flat1) << row.id;
        EXPECT_EQ(f.flat2, row.flat2) << row.id;
        EXPECT_EQ(f.summon, -1) << row.id;
        EXPECT_EQ(f.region, -1) << row.id;
        EXPECT_EQ(f.face, -1) << row.id;
        EXPECT_EQ(f.race, -1) << row.id;
        EXPECT_EQ(f.sgroup, 2) << row.id;
        EXPECT_EQ(f.ggroup, 0) << row.id;
    }
    EXPECT_EQ(FactionFile::CustomFactions().at(1000).children, (std::vector<int32_t>{1001, 1002, 1003}));

    // Pairs a faction id with the built-in service its members offer. 1001 and 1003 are left out
    // because they offer services of the guild's own, which are checked separately below.
    struct ServiceRow
    {
        int32_t npc;
        GuildServices service;
    };
    for (const ServiceRow& s : {ServiceRow{1000, GuildServices::Quests}, ServiceRow{1002, GuildServices::VoraiSummoning},
                                ServiceRow{1004, GuildServices::Training}, ServiceRow{1005, GuildServices::Identify},
                                ServiceRow{1006, GuildServices::BuyPotions}, ServiceRow{1007, GuildServices::MakePotions},
                                ServiceRow{1008, GuildServices::MakeMagicItems}})
        EXPECT_EQ(Services::GetService(s.npc), s.service) << s.npc;
    for (const auto& [id, label] : {std::pair{1001, "Locator Devices"}, std::pair{1003, "Repair Recall Mark"}})
    {
        // For the guild's own services the faction id doubles as the service number: 1001 is
        // looked up as it is for the handler and cast to GuildServices for the label and the
        // button.
        Services::CustomGuildService handler;
        EXPECT_TRUE(Services::GetCustomGuildService(id, handler)) << id;
        EXPECT_EQ(Services::GetServiceLabelText(static_cast<GuildServices>(id)), label);
        EXPECT_EQ(Services::GetServiceShortcutButton(static_cast<GuildServices>(id)), Services::Buttons::None);
    }
}

TEST_F(ArchaeologistsStartupTest, TheOptionalChangesFollowTheirSettings)
{
    struct Case
    {
        // The same order as the parameters of Settings, which the call below relies on.
        bool restrict, pacification, potions;
    };
    for (const Case c : {Case{false, false, false}, Case{true, true, false}, Case{false, false, true}})
    {
        // Needed for each case: the extension starts once per run, so without it the second start
        // would be skipped and the registries would still show the first case. It also deletes the
        // mod folder, so the package has to be written after it.
        FreshRun();
        WritePackage(Settings(c.restrict, c.pacification, c.potions));
        Start();
        // A bool turns into 0 or 1, so a failure labelled 110 means the cap and the pacification
        // were on and the potions off.
        const std::string name = std::to_string(c.restrict) + std::to_string(c.pacification) + std::to_string(c.potions);
        EXPECT_TRUE(mod->IsReady) << name;
        EXPECT_EQ(ArchaeologistsMod::RestrictGuildRankMagesGuild(), c.restrict) << name;
        EXPECT_EQ(PacificationReplaced(), c.pacification) << name;
        EXPECT_EQ(PotionRegistered(), c.potions) << name;
        // The rest comes whatever the settings say.
        EXPECT_EQ(FactionFile::CustomFactions().size(), 9u) << name;
        EXPECT_NE(LocatorDevice::Find(), nullptr) << name;
    }
}

TEST_F(ArchaeologistsStartupTest, ATakenFactionIdEndsTheStartUpWithItsMessage)
{
    WritePackage();
    // One occupied id among the nine is enough to stop the whole start. It has to be registered
    // before Start, which is when the extension claims its ids.
    FactionFile::FactionData taken;
    taken.id = 1004;
    FactionFile::RegisterCustomFaction(1004, taken);
    // The engine logs what a component's wake throws.
    Start();
    EXPECT_TRUE(log.Contains(LogType::Exception,
                             "Faction id's are already in use, unable to register factions for Archaeologists Guild."));
    // The mod is marked ready only by a start that runs through, so a failure halfway leaves it
    // not ready. The 0 below shows that the guild class is registered after the factions and was
    // not reached.
    EXPECT_FALSE(mod->IsReady);
    EXPECT_FALSE(log.Contains("Finished mod init: Archaeologists"));
    EXPECT_EQ(GuildManager::GetGuildFactionId(GuildManager::GuildGroups::GGroup0), 0) << "no guild class after step 3";
}

TEST_F(ArchaeologistsStartupTest, TheTeleportPotionKeepsTheTeleportAndHasItsOwnRecipe)
{
    // The effect is created directly, without a package or a broker, so the properties seen here
    // are its own and owe nothing to the settings.
    auto potion = BaseEntityEffect::Create<TeleportPotion>();
    const EffectProperties& p = potion->Properties();
    EXPECT_EQ(p.Key, "Teleport-Potion");
    EXPECT_EQ(p.ClassicKey, 0);
    EXPECT_FALSE(p.ShowSpellIcon);
    // The flags are compared as numbers, so an additional target or element would change the value
    // and fail the test.
    EXPECT_EQ(static_cast<int32_t>(p.AllowedTargets), 1) << "caster only";
    EXPECT_EQ(static_cast<int32_t>(p.AllowedElements), 16) << "magic";
    EXPECT_EQ(p.AllowedCraftingStations, MagicCraftingStations::PotionMaker);
    EXPECT_FALSE(p.SupportDuration || p.SupportChance || p.SupportMagnitude);
    EXPECT_EQ(p.ChanceFunction, ChanceFunction::OnCast);
    EXPECT_EQ(static_cast<int32_t>(p.MagicSkill), 0);
    EXPECT_TRUE(p.DisableReflectiveEnumeration);
    // Deriving from Teleport is what keeps the behaviour of the spell; the potion differs in its
    // key, its crafting station and its recipe.
    EXPECT_NE(dynamic_cast<Teleport*>(potion.get()), nullptr);

    // The count is checked before recipe 0 is fetched, and the pointer before it is used.
    ASSERT_EQ(EntityEffectBroker::GetEffectPotionRecipeCount(potion.get()), 1);
    const PotionRecipe* recipe = EntityEffectBroker::GetEffectPotionRecipe(potion.get(), 0);
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->DisplayNameKey, "teleport");
    EXPECT_EQ(recipe->Price, 150);
    EXPECT_EQ(recipe->TextureRecord, 2);
    // The ids are gathered in recipe order and compared as a list, so a changed order fails as
    // well as a changed ingredient.
    std::vector<int32_t> ids;
    for (const PotionRecipe::Ingredient& ingredient : recipe->Ingredients)
        ids.push_back(ingredient.id);
    EXPECT_EQ(ids, (std::vector<int32_t>{18, 38, 57, 66})) << "clover, wraith essence, medium tooth, tin";
}

} // namespace
} // namespace km
