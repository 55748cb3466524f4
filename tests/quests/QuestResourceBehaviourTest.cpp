/*
 * Checks the component that ties a scene object to a quest's foe, item or person, and the service
 * hooks through which the rest of the game reaches it. A resource attaches itself to an object,
 * and the component's frames then carry state both ways: kills and injuries to the resource,
 * queued items, hiding and restraint to the object. Frames are run by hand, so each test fixes
 * exactly when a change may take effect. Further tests cover saving and loading, clicks,
 * individuals who have a home of their own, and collecting the placed resources.
 */
#include "MemoryQuestWorld.h"
#include "QuestFixture.h"

#include "creatures/CreatureServices.h"
#include "creatures/enemies/EnemyMotor.h"
#include "engine/Engine.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "player/activation/ActivationServices.h"
#include "quests/QuestResourceBehaviour.h"
#include "quests/QuestsRegistration.h"
#include "quests/resources/Foe.h"
#include "quests/resources/Item.h"
#include "quests/resources/Person.h"
#include "quests/resources/Place.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveServices.h"
#include "scene/QuestServices.h"
#include "scene/dungeons/DungeonServices.h"
#include "social/talk/StaticNPC.h"

#include <gmock/gmock.h>

#include <fstream>

namespace km {
namespace {

using fixtures::MemoryQuestWorld;
using fixtures::QuestFixture;
using BT = KMLocation::BuildingTypes;
using Behaviour = QuestResourceBehaviour;

// The same number stands in the last column of the factions table below and in the player's
// faction data, which is how the quest person and the NPC are recognised as one.
constexpr int32_t lordKharne = 406;

// A quest machine beside the player, in Harrowgate with two houses; the
// faction table knows Lord Kharne, whom the player's faction data knows as
// an individual. The component's hooks are registered.
class QuestResourceBehaviourTest : public QuestFixture
{
protected:
    QuestResourceBehaviourTest()
    {
        // The stream is a temporary and closes at the end of the statement, so the table is
        // complete on disk before LoadTables reads it.
        std::ofstream(Assets() / "Tables" / "Quests-Factions.txt", std::ios::trunc)
            << "- Factions of the tests.\nschema: *name,p1,p2,p3\nLordKharne,0,0,406\nQuestor,0,0,\n";
        machine->LoadTables();
        world.AddTown("Harrowgate", 100,
                      {MemoryQuestWorld::MakeBuilding(1, BT::House1, 1, 0),
                       MemoryQuestWorld::MakeBuilding(2, BT::House2, 1, 0)});
        world.currentIndex = 0;
        world.AddFaction(lordKharne, 4, "Lord Kharne");
        FactionFile::FactionData lord;
        lord.id = lordKharne;
        lord.type = static_cast<int32_t>(FactionFile::FactionTypes::Individual);
        // This entry is the only one in the player's faction data, and its type marks it as an
        // individual. Any other ID, such as 510, leaves an NPC unlinked.
        player.FactionData().SetFactionDict({{lordKharne, lord}});
        QuestsRegistration::RegisterBehaviour();
    }
    ~QuestResourceBehaviourTest() override
    {
        // The hooks are static and would outlive the test. They are reset in the destructor's
        // body, while the player and the world still exist, because members are destroyed only
        // after it.
        ActivationServices::Reset();
        CreatureServices::Reset();
        QuestServices::Reset();
        DungeonServices::Reset();
        SaveServices::Reset();
    }

    // Finds a resource by symbol and casts it to its type. A wrong type throws std::bad_cast; the
    // symbol has to be one that the quest declares.
    template <typename R>
    static R& Resource(Quest& quest, const std::string& symbol)
    {
        return dynamic_cast<R&>(*quest.GetResource(Symbol(symbol)));
    }

    // An enemy of the foe at the health out of 10, its component attached
    // as the scene builder attaches it.
    static SceneObject* Enemy(Foe& foe, int32_t health)
    {
        SceneObject* object = SceneObject::Create("Quest Foe");
        auto* entityBehaviour = object->AddComponent<KorvanmereEntityBehaviour>();
        entityBehaviour->SetEntity(std::make_shared<EnemyEntity>(entityBehaviour));
        entityBehaviour->Entity()->SetMaxHealth(10);
        entityBehaviour->Entity()->SetHealth(health, true);
        // Attaching puts the component on the object, which is why Of can be used on whatever this
        // returns.
        foe.AttachTo(*object);
        return object;
    }
    // Dereferences without a check, so it is meant for objects known to carry the component. Tests
    // that expect none call GetComponent themselves.
    static Behaviour& Of(SceneObject* object) { return *object->GetComponent<Behaviour>(); }
    static KorvanmereEntity& EntityOf(SceneObject* object)
    {
        return *object->GetComponent<KorvanmereEntityBehaviour>()->Entity();
    }

    PlayerEntity player{nullptr};
    MemoryQuestWorld world;
};

TEST_F(QuestResourceBehaviourTest, AFoesDeathIsCountedOnceWhetherTheScriptOrTheFightKillsIt)
{
    Quest& quest = Start("FOES", {"Foe _scripted_ is rat", "Foe _fought_ is rat"});
    auto& scripted = Resource<Foe>(quest, "_scripted_");
    auto& fought = Resource<Foe>(quest, "_fought_");
    // Each enemy belongs to its own foe resource, so the two kill counts cannot mix.
    SceneObject* healthy = Enemy(scripted, 10);
    SceneObject* hurt = Enemy(fought, 10);
    EXPECT_EQ(scripted.QuestResourceBehaviour(), &Of(healthy)) << "attaching links the resource back";

    // Killed by the script at full health: dead and counted in its next frame, once.
    scripted.Kill();
    Of(healthy).RunFrame();
    EXPECT_EQ(EntityOf(healthy).CurrentHealth(), 0);
    EXPECT_TRUE(Of(healthy).IsFoeDead());
    // The object is still there with its health at 0, so without the dead flag this frame would
    // count the kill a second time.
    Of(healthy).RunFrame();
    EXPECT_EQ(scripted.KillCount(), 1);

    // Hurt by the player: marked injured first, the death counted a frame later.
    EntityOf(hurt).SetHealth(0);
    // The first frame after the blow only raises the injured trigger, which gives a script the
    // chance to react before the kill counts.
    Of(hurt).RunFrame();
    EXPECT_TRUE(fought.InjuredTrigger());
    EXPECT_EQ(fought.KillCount(), 0);
    EXPECT_FALSE(Of(hurt).IsFoeDead());
    // Of these two frames the first counts the death and the second has to leave the count at 1.
    Of(hurt).RunFrame();
    Of(hurt).RunFrame();
    EXPECT_EQ(fought.KillCount(), 1);
    EXPECT_TRUE(Of(hurt).IsFoeDead());

    // The enemies see the count through their hook: a foe not yet counted holds its death back.
    SceneObject* fresh = Enemy(fought, 10);
    const std::optional<CreatureServices::QuestFoe> seen = CreatureServices::QuestFoeOf(*fresh);
    ASSERT_TRUE(seen);
    EXPECT_FALSE(seen->isFoeDead);
    EXPECT_EQ(seen->questUID, quest.UID());
    // An object without the component yields an empty answer, so ordinary creatures are told apart
    // from a quest's foes.
    EXPECT_FALSE(CreatureServices::QuestFoeOf(*SceneObject::Create("Rat")));
}

TEST_F(QuestResourceBehaviourTest, QueuedItemsReachEachEnemyOnceAndAHiddenFoeLeavesTheScene)
{
    // One resource stands for two rats, so both enemies below draw on the same item queue.
    Quest& quest = Start("GIFTS", {"Foe _pair_ is 2 rat", "Item _lamp_ lantern", "Item _note_ letter"});
    auto& foe = Resource<Foe>(quest, "_pair_");
    SceneObject* first = Enemy(foe, 10);
    SceneObject* second = Enemy(foe, 10);
    // What an enemy already carries is counted first, so the check further down covers only the
    // two queued items.
    const int32_t own = EntityOf(first).Items().Count();

    const auto& lamp = Resource<Item>(quest, "_lamp_").KorvanmereCoreItem();
    const auto& note = Resource<Item>(quest, "_note_").KorvanmereCoreItem();
    foe.QueueItem(lamp);
    Of(first).RunFrame();
    Of(second).RunFrame();
    // Queued after both enemies already have the lamp. Each must go on from its own place in the
    // queue, not start over from the front.
    foe.QueueItem(note);
    // The second round has nothing new to hand out and would show up as extra items if the
    // position were not moved on.
    for (int frame = 0; frame < 2; ++frame)
    {
        Of(first).RunFrame();
        Of(second).RunFrame();
    }
    for (SceneObject* enemy : {first, second})
    {
        EXPECT_EQ(EntityOf(enemy).Items().Count(), own + 2);
        EXPECT_TRUE(EntityOf(enemy).Items().Contains(quest.UID(), Symbol("_lamp_")));
        EXPECT_TRUE(EntityOf(enemy).Items().Contains(quest.UID(), Symbol("_note_")));
        // The lookup by quest and symbol finds the copy, while the lookup by pointer fails because
        // the queued object itself stays out of the enemies' hands.
        EXPECT_FALSE(EntityOf(enemy).Items().Contains(lamp.get())) << "each enemy gets its own copy";
    }

    foe.SetHidden(true);
    // The handle can still be asked after the object is gone, which the plain pointer cannot.
    const Handle<SceneObject> gone(first);
    Of(first).RunFrame();
    Engine::RunFrame(0.0f);
    EXPECT_EQ(gone.Get(), nullptr);
}

TEST_F(QuestResourceBehaviourTest, TheRecordGoesWithTheEnemyAndRestraintIsAppliedAgainAfterALoad)
{
    Quest& quest = Start("CALM", {"Foe _calm_ is rat"});
    auto& foe = Resource<Foe>(quest, "_calm_");
    SceneObject* enemy = Enemy(foe, 10);
    auto* motor = enemy->AddComponent<EnemyMotor>();
    foe.SetRestrained();
    Of(enemy).SetIsAttackableByAI(false);
    Of(enemy).RunFrame();
    EXPECT_FALSE(motor->IsHostile());
    // The first frame has calmed the motor, so it is made hostile by hand. Only then can the next
    // frame show whether it gets calmed once more.
    motor->SetIsHostile(true);
    foe.ClearRestrained();
    Of(enemy).RunFrame();
    EXPECT_TRUE(motor->IsHostile()) << "releasing the restraint never calms it again";

    // Set again before saving because the record has no field for it: the loaded enemy has to
    // learn of the restraint from the quest's foe.
    foe.SetRestrained();
    const JsonText::Json saved = SaveServices::GetQuestResourceSaveData(*enemy);
    EXPECT_EQ(saved["$type"], "Korvanmere.Quests.QuestResourceBehaviour");
    std::vector<std::string> keys;
    for (const auto& [key, value] : saved.items())
        keys.push_back(key);
    // ElementsAre also compares the order, so adding, renaming or moving a field of the saved
    // record fails here.
    EXPECT_THAT(keys, testing::ElementsAre("$type", "questUID", "targetSymbol", "isFoeDead", "foeSpellQueuePosition",
                                           "foeItemQueuePosition", "isAttackableByAI"));

    // The loaded enemy: a new object with the saved record; its first frame calms it.
    SceneObject* loaded = SceneObject::Create("Loaded Foe");
    auto* entityBehaviour = loaded->AddComponent<KorvanmereEntityBehaviour>();
    entityBehaviour->SetEntity(std::make_shared<EnemyEntity>(entityBehaviour));
    entityBehaviour->Entity()->SetMaxHealth(10);
    entityBehaviour->Entity()->SetHealth(10, true);
    auto* loadedMotor = loaded->AddComponent<EnemyMotor>();
    // Made hostile beforehand, otherwise the check after the first frame would prove nothing.
    loadedMotor->SetIsHostile(true);
    // Restoring adds the component itself; AttachTo is never called on this object. The test stops
    // here on failure because Of would have nothing to return.
    ASSERT_TRUE(SaveServices::RestoreQuestResourceSaveData(*loaded, saved));
    EXPECT_EQ(Of(loaded).GetSaveData(), Of(enemy).GetSaveData());
    EXPECT_FALSE(Of(loaded).IsAttackableByAI());
    Of(loaded).RunFrame();
    EXPECT_FALSE(loadedMotor->IsHostile());

    // A record naming no quest or no symbol, or of a type not on the list, leaves no component.
    JsonText::Json noQuest = saved;
    // A UID of 0 counts as no quest, just as a null symbol counts as no target.
    noQuest["questUID"] = 0;
    JsonText::Json noSymbol = saved;
    noSymbol["targetSymbol"] = nullptr;
    for (const JsonText::Json& bad : {noQuest, noSymbol})
    {
        SceneObject* object = SceneObject::Create("Stray");
        EXPECT_FALSE(SaveServices::RestoreQuestResourceSaveData(*object, bad));
        // A refused record must leave the object as it was, without a half-filled component that
        // later frames would run.
        EXPECT_EQ(object->GetComponent<Behaviour>(), nullptr);
    }
    JsonText::Json foreign = saved;
    foreign["$type"] = "Korvanmere.Quests.Summoner";
    SceneObject* stray = SceneObject::Create("Stray");
    EXPECT_FALSE(SaveServices::RestoreQuestResourceSaveData(*stray, foreign));
    EXPECT_EQ(stray->GetComponent<Behaviour>(), nullptr);
    // An object without the component has a null record, so there is nothing to write for it.
    EXPECT_TRUE(SaveServices::GetQuestResourceSaveData(*stray).is_null());
}

TEST_F(QuestResourceBehaviourTest, ClickingAQuestItemPutsItInThePlayersHandsAndHidesIt)
{
    Quest& quest = Start("FIND", {"Item _lamp_ lantern", "Person _lord_ named LordKharne"});
    auto& lamp = Resource<Item>(quest, "_lamp_");
    SceneObject* sprite = SceneObject::Create("Quest Item [_lamp_ | Lantern]");
    lamp.AttachTo(*sprite);
    // Compared with the count after the click, so it does not matter what the player starts out
    // with.
    const int32_t before = player.Items().Count();

    EXPECT_TRUE(ActivationServices::IsQuestObject(*sprite));
    EXPECT_TRUE(ActivationServices::ClickQuestObject(*sprite));
    EXPECT_TRUE(lamp.HasPlayerClicked());
    EXPECT_TRUE(lamp.IsHidden());
    EXPECT_EQ(player.Items().Count(), before + 1);
    // Found by pointer, so the player holds the quest's own item and not a copy, unlike the
    // enemies given queued items.
    EXPECT_TRUE(player.Items().Contains(lamp.KorvanmereCoreItem().get()));

    // A quest person is clicked as a person; an object without a component is no quest object.
    SceneObject* personSprite = SceneObject::Create("Quest NPC [Lord Kharne]");
    Resource<Person>(quest, "_lord_").AttachTo(*personSprite);
    // The component is there, but it targets a person, and clicks on people go through
    // QuestClickStaticNPC instead.
    EXPECT_FALSE(ActivationServices::IsQuestObject(*personSprite));
    EXPECT_FALSE(ActivationServices::IsQuestObject(*SceneObject::Create("Chair")));

    // A component whose quest is gone answers with false.
    const uint64_t uid = quest.UID();
    // Clearing the machine ends the use of the quest and lamp references. The sprite keeps its
    // component, whose quest can no longer be found.
    machine->ClearState();
    EXPECT_EQ(machine->GetQuest(uid), nullptr);
    EXPECT_FALSE(ActivationServices::ClickQuestObject(*sprite));
}

TEST_F(QuestResourceBehaviourTest, AnIndividualIsLinkedWhereHeLivesAndHiddenWhileAQuestHasHimElsewhere)
{
    Quest& quest = Start("LORD", {"Person _lord_ named LordKharne", "Place _hall_ local house"});
    auto& lord = Resource<Person>(quest, "_lord_");

    // Not an individual: the NPC stays as it is.
    SceneObject* clerk = SceneObject::Create("Clerk");
    DungeonServices::SetupIndividualStaticNPC(*clerk, 510);
    EXPECT_EQ(clerk->GetComponent<Behaviour>(), nullptr);

    // At home: the NPC stands for the quest's person, and a click on it clicks him.
    SceneObject* npcObject = SceneObject::Create("Lord Kharne");
    auto* npc = npcObject->AddComponent<StaticNPC>();
    // The faction in the layout data is what the machine reports back as the last NPC clicked.
    npc->SetLayoutData(1, 2, 3, Genders::Male, lordKharne, 7);
    DungeonServices::SetupIndividualStaticNPC(*npcObject, lordKharne);
    ASSERT_NE(npcObject->GetComponent<Behaviour>(), nullptr);
    EXPECT_EQ(lord.QuestResourceBehaviour(), npcObject->GetComponent<Behaviour>());
    EXPECT_TRUE(npcObject->activeSelf());
    EXPECT_TRUE(ActivationServices::QuestClickStaticNPC(*npc));
    EXPECT_TRUE(lord.HasPlayerClicked());
    ASSERT_TRUE(machine->LastNPCClicked());
    EXPECT_EQ(machine->LastNPCClicked()->factionID, lordKharne);

    // Placed in the hall by the quest: the NPC at home is hidden.
    auto& hall = Resource<Place>(quest, "_hall_");
    // A copy of the details is changed, so the new marker counts only once it is handed back with
    // SetSiteDetails.
    SiteDetails site = hall.GetSiteDetails();
    // The target is the bare name "lord", without the underscores that the symbol has in the
    // script.
    site.selectedMarker.targetResources = {"lord"};
    hall.SetSiteDetails(site);
    // The link makes the hall's marker count. The query below finds the lord through it, and
    // removing the links later brings him back home.
    QuestMachine::CreateSiteLink(quest, Symbol("_hall_"));
    EXPECT_TRUE(machine->IsIndividualQuestNPCAtSiteLink(lordKharne));
    // A fresh object for each setup, because the decision to link or hide is made when the NPC is
    // set up.
    SceneObject* atHome = SceneObject::Create("Lord Kharne at home");
    DungeonServices::SetupIndividualStaticNPC(*atHome, lordKharne);
    EXPECT_FALSE(atHome->activeSelf());
    EXPECT_EQ(atHome->GetComponent<Behaviour>(), nullptr);

    // Once the links go he is shown again.
    machine->RemoveAllQuestSiteLinks(quest.UID());
    SceneObject* back = SceneObject::Create("Lord Kharne again");
    DungeonServices::SetupIndividualStaticNPC(*back, lordKharne);
    EXPECT_TRUE(back->activeSelf());
    EXPECT_NE(back->GetComponent<Behaviour>(), nullptr);
}

TEST_F(QuestResourceBehaviourTest, PlacedResourcesAreCollectedOnceInactiveOnesToo)
{
    Quest& quest = Start("PLACED", {"Item _lamp_ lantern", "Foe _rat_ is rat", "Clock _c_ 1:00"});
    EXPECT_EQ(quest.GetPlacedResource("_c_"), nullptr) << "a clock is never placed";
    SceneObject* sprite = SceneObject::Create("Quest Item");
    quest.GetPlacedResource("_lamp_")->AttachTo(*sprite);
    SceneObject* enemy = Enemy(Resource<Foe>(quest, "_rat_"), 10);
    enemy->SetActive(false);
    // This component was never given a resource; it must add neither an entry nor a null to the
    // result.
    SceneObject::Create("Empty")->AddComponent<Behaviour>();
    // The matcher accepts exactly these two in any order, so the inactive rat has to be found and
    // nothing may be listed twice.
    EXPECT_THAT(QuestServices::CollectPlacedResources(),
                testing::UnorderedElementsAre(quest.GetPlacedResource("_lamp_"), quest.GetPlacedResource("_rat_")));
}

} // namespace
} // namespace km
