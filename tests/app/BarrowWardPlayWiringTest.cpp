#include "TransitionsFixture.h"

#include "app/GameScene.h"
#include "core/content/KorvanmereCore.h"
#include "engine/physics/colliders/Collider.h"
#include "player/activation/PlayerActivate.h"
#include "player/weapons/WeaponServices.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/QuestResourceBehaviour.h"
#include "quests/Task.h"
#include "quests/resources/Foe.h"
#include "quests/resources/Item.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/formulas/FormulaProvider.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "scene/loot/KorvanmereLoot.h"
#include "time/WorldTime.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/PopupText.h"
#include "ui/elements/TextLabel.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/inventory/KorvanmereInventoryWindow.h"

#include <gmock/gmock.h>

#include <string>

namespace km {
namespace {

// The Barrow Ward played as `make play` starts it: a new character in
// Harrowgate takes the work in a tavern, is carried into Blackfen Barrow,
// hurts and kills the wight with the player's own blows, picks up the seal
// with a click and is paid. The player's blows deal what `blow` says, the
// barrow's foes strike for 1 and are never talked out of the fight.
class BarrowWardPlayWiringTest : public fixtures::TransitionsFixture
{
protected:
    BarrowWardPlayWiringTest()
    {
        KorvanmereCore::Settings().SetEnhancedCombatAI(false);
        FormulaHelper::RegisterOverride(
            std::make_shared<const FormulaProvider>("Blows", 1), "CalculateAttackDamage",
            [this](KorvanmereEntity& attacker, KorvanmereEntity&, bool, int32_t, KorvanmereCoreItem*) {
                return dynamic_cast<PlayerEntity*>(&attacker) ? blow : 1;
            });
        FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("Stubborn", 1),
                                        "CalculateEnemyPacification",
                                        [](PlayerEntity&, KMCareer::Skills) { return false; });
    }
    ~BarrowWardPlayWiringTest() override { LaunchQuestOption().clear(); }

    static QuestMachine& Machine() { return *QuestMachine::Instance(); }
    // The running ward; nullptr once it has left the machine.
    Quest* Ward() const { return Machine().GetQuest(wardUID); }
    bool FindTheWard()
    {
        const std::vector<uint64_t> uids = Machine().FindQuests("HGBARROW", true);
        if (uids.size() != 1u)
            return false;
        wardUID = uids[0];
        return true;
    }
    bool IsSet(const char* task) const { return Ward() && Ward()->GetTask(std::string(task))->GetTriggerValue(); }

    // --- boxes ---
    static KorvanmereMessageBox* TopBox() { return dynamic_cast<KorvanmereMessageBox*>(Top()); }
    // Closes the box as a click would (the window stack holds its last reference).
    static void Close(KorvanmereMessageBox* box)
    {
        const std::shared_ptr<KorvanmereMessageBox> keep = box->shared_from_this();
        box->CloseWindow();
    }
    // Runs frames (at most ten seconds) until a box whose text holds
    // `words` is on top, closing the others as the player reads them;
    // nullptr when none comes.
    static KorvanmereMessageBox* BoxSaying(const std::string& words)
    {
        for (int32_t i = 0; i < 600; ++i)
        {
            if (KorvanmereMessageBox* box = TopBox())
            {
                if (BoxText(*box).find(words) != std::string::npos)
                    return box;
                Close(box);
            }
            Engine::RunFrame(FrameTime);
        }
        return nullptr;
    }
    // Frames with the boxes closed as they come.
    static void RunReading(int32_t frames)
    {
        for (int32_t i = 0; i < frames; ++i)
        {
            if (KorvanmereMessageBox* box = TopBox())
                Close(box);
            Engine::RunFrame(FrameTime);
        }
    }

    // --- the tavern and the barrow ---
    // Enters Harrowgate's tavern of block (1, 0) by its street door.
    bool EnterTheTavern()
    {
        for (KorvanmereStaticDoors* doors : SceneObject::FindObjectsOfType<KorvanmereStaticDoors>())
            for (const StaticDoor& door : doors->Doors)
                if (door.doorType == DoorTypes::Building && door.buildingKey == 65537)
                    return enterExit->TransitionInterior(&doors->transform(), door, true, false) &&
                           enterExit->BuildingType() == KMLocation::BuildingTypes::Tavern;
        return false;
    }
    // Takes the work: the offer in the tavern, then Yes; the texts of the
    // offer in `offer`. False when no offer comes.
    bool TakeTheWork(std::string& offer)
    {
        if (!EnterTheTavern())
            return false;
        KorvanmereMessageBox* box = BoxSaying("The Barrow Ward");
        if (!box || box->Buttons().size() != 2u)
            return false;
        offer = BoxText(*box);
        box->OnButtonClick().Raise(box, MessageBoxButtons::Yes);
        return true;
    }
    // Runs frames, reading the boxes, until the accepted task's transfer has
    // put the player in the barrow and the wight stands there (at most ten
    // seconds).
    bool CarriedIntoTheBarrow()
    {
        IQuestAction* transfer = nullptr;
        for (const auto& action : Ward()->GetTask(std::string("accept"))->Actions())
            if (action->DebugSource() == "transfer pc inside _barrow_ marker 1")
                transfer = action.get();
        if (!transfer)
            return false;
        const auto there = [&] {
            return transfer->IsComplete() && enterExit->IsPlayerInsideDungeon() && QuestObject("wight");
        };
        return fixtures::WaitUntil(there, [] { RunReading(1); });
    }
    // The player walks up to the object; a foe far off stays culled until the
    // player comes near, so this waits (at most five seconds) for it to wake.
    static bool WalkUpTo(SceneObject& object)
    {
        if (!StepUpTo(object, 1.5f))
            return false;
        for (int32_t i = 0; i < 300 && !object.activeInHierarchy(); ++i)
            RunReading(1);
        return object.activeInHierarchy();
    }
    // The ward's spawned object of the resource, also while culled; nullptr
    // without one.
    SceneObject* QuestObject(const char* symbol) const
    {
        for (QuestResourceBehaviour* component : SceneObject::FindObjectsOfType<QuestResourceBehaviour>(true))
            if (component->QuestUID() == wardUID && component->TargetSymbol().Name() == symbol)
                return &component->sceneObject();
        return nullptr;
    }
    // Where the object stands in the barrow's way-in block.
    static Vector3 InWayIn(const SceneObject& object)
    {
        const SceneObject* block = SceneObject::Find("KorvanmereBlock [N0000001.RDB]");
        if (!block)
            return Vector3(-1e6f, 0.0f, -1e6f);
        return block->transform().InverseTransformPoint(object.transform().position());
    }
    Foe& Wight() const { return dynamic_cast<Foe&>(*Ward()->GetResource(Symbol("_wight_"))); }
    Item& Seal() const { return dynamic_cast<Item&>(*Ward()->GetResource(Symbol("_seal_"))); }

    // --- the player's deeds ---
    // One blow of `damage` at the object, as a swing that connects deals it.
    bool Strike(SceneObject& foe, int32_t damage)
    {
        blow = damage;
        WeaponStrike strike;
        strike.hitObject = &foe;
        strike.impactPosition = foe.transform().position();
        const std::optional<WeaponStrikeResult> result = WeaponServices::WeaponDamage(strike);
        return result && result->damage == damage;
    }
    // A click on the object within reach, as the activation ray meets it.
    static void ClickOn(SceneObject& object)
    {
        RaycastHit hit;
        hit.point = object.transform().position();
        hit.distance = 1.0f;
        hit.collider = object.GetComponentInChildren<Collider>();
        GameManager::Instance()->PlayerActivate()->ActivateHit(hit);
    }
    static bool Carries(const Quest& quest, const char* symbol)
    {
        return PlayerEntity::Current()->Items().Contains(quest.UID(), Symbol(symbol));
    }
    // Every line the HUD's popup shows.
    static std::string PopupLines()
    {
        std::string lines;
        if (const KorvanmereHUD* hud = KorvanmereHUD::Current(); hud && hud->PopupText())
            for (const auto& row : hud->PopupText()->TextRows())
                lines += row->Text() + "\n";
        return lines;
    }

    uint64_t wardUID = 0;
    int32_t blow = 1;
};

TEST_F(BarrowWardPlayWiringTest, TakenInATavernTheWightFallsTheSealIsFoundAndThePurseIsPaid)
{
    LaunchQuestOption() = "HGBARROW";
    ASSERT_TRUE(Arrive());
    Frames(12);
    ASSERT_TRUE(FindTheWard()) << "the quest parses on the demo";
    EXPECT_FALSE(IsSet("intavern")) << "not offered in the street";
    const int32_t gold = PlayerEntity::Current()->GoldPieces();

    std::string offer;
    ASSERT_TRUE(TakeTheWork(offer));
    EXPECT_THAT(offer, testing::HasSubstr("Blackfen Barrow"));
    EXPECT_THAT(offer, testing::HasSubstr("Skeletal Warrior"));
    ASSERT_TRUE(CarriedIntoTheBarrow());
    EXPECT_EQ(PlayerEntity::Current()->GoldPieces(), gold + 20);
    EXPECT_THAT(PopupLines(), testing::HasSubstr("20 gold pieces are yours now."));
    EXPECT_TRUE(log.Contains("Created Dungeon SiteLink to Korvanmere/Blackfen Barrow"));
    EXPECT_TRUE(log.Contains("Assigned Foe _wight_ to Dungeon Blackfen Barrow, index 0"));
    const std::optional<std::vector<Quest::LogEntry>> steps = Ward()->GetLogMessages();
    ASSERT_TRUE(steps && steps->size() == 1u);
    EXPECT_EQ((*steps)[0].messageID, 1010);
    EXPECT_EQ((*steps)[0].stepID, 0);

    // The wight at its spawn marker, the seal at the item marker of the way in.
    SceneObject* wight = QuestObject("wight");
    SceneObject* seal = QuestObject("seal");
    ASSERT_TRUE(wight && seal);
    EXPECT_NEAR(InWayIn(*wight).x, 37.5f, 0.1f);
    EXPECT_NEAR(InWayIn(*wight).z, 10.0f, 0.1f);
    EXPECT_NEAR(InWayIn(*seal).x, 15.0f, 0.01f);
    EXPECT_NEAR(InWayIn(*seal).z, 37.5f, 0.01f);

    ASSERT_TRUE(WalkUpTo(*wight));
    ASSERT_TRUE(Strike(*wight, 1));
    RunReading(12);
    EXPECT_TRUE(IsSet("hurt")) << "a hit";
    EXPECT_FALSE(IsSet("slain"));

    ASSERT_TRUE(WalkUpTo(*seal));
    ClickOn(*seal);
    EXPECT_TRUE(Carries(*Ward(), "_seal_")) << "picked up";
    KorvanmereMessageBox* taken = BoxSaying("cold as river ice");
    ASSERT_NE(taken, nullptr) << "the seal's message";
    Close(taken);
    Frames(12);
    EXPECT_TRUE(IsSet("found"));
    EXPECT_FALSE(IsSet("reward")) << "the wight still walks";

    for (int32_t i = 0; i < 10 && wight->activeSelf(); ++i)
    {
        ASSERT_TRUE(Strike(*wight, 1000));
        RunReading(1);
    }
    EXPECT_FALSE(wight->activeSelf());
    EXPECT_EQ(Wight().KillCount(), 1);
    KorvanmereMessageBox* paid = BoxSaying("The ward holds.");
    ASSERT_NE(paid, nullptr) << "the quest-complete message";
    EXPECT_TRUE(IsSet("slain"));
    EXPECT_TRUE(Ward()->QuestSuccess());
    Close(paid);
    Frames(3);
    const auto inventory = TopAs<KorvanmereInventoryWindow>();
    ASSERT_TRUE(inventory) << "opened on the purse";
    KorvanmereLoot* purse = inventory->LootTarget();
    ASSERT_NE(purse, nullptr);
    ASSERT_EQ(purse->Items().Count(), 1);
    const auto* coins = dynamic_cast<const KorvanmereCoreItem*>(purse->Items().Items()[0].get());
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->stackCount, 150);
    EXPECT_TRUE(coins->IsOfTemplate(ItemGroups::Currency, static_cast<int32_t>(Currency::Gold_pieces)));

    // Back in the game, two ticks end the ward; its entry is in the notebook.
    Windows().PopWindow();
    RunReading(30);
    ASSERT_NE(Ward(), nullptr);
    EXPECT_TRUE(Ward()->QuestTombstoned());
    const std::vector<PlayerNotebook::Tokens> finished = PlayerEntity::Current()->Notebook().GetFinishedQuests();
    ASSERT_FALSE(finished.empty());
    std::string entry;
    for (const TextFile::Token& token : finished.back())
        entry += token.text + " ";
    EXPECT_THAT(entry, testing::HasSubstr("The Barrow Ward"));
    EXPECT_THAT(entry, testing::HasSubstr("I agreed to lay the Skeletal Warrior of Blackfen Barrow to rest"));
    EXPECT_THAT(entry, testing::HasSubstr("I laid the Skeletal Warrior of Blackfen Barrow to rest."));
}

TEST_F(BarrowWardPlayWiringTest, WithoutTheKillThreeDaysLaterTheWightIsGoneAndTheWardFailed)
{
    LaunchQuestOption() = "HGBARROW";
    ASSERT_TRUE(Arrive());
    Frames(12);
    ASSERT_TRUE(FindTheWard());
    std::string offer;
    ASSERT_TRUE(TakeTheWork(offer));
    ASSERT_TRUE(CarriedIntoTheBarrow());
    // The player finds the wight and leaves it be for three days.
    SceneObject* wight = QuestObject("wight");
    ASSERT_TRUE(WalkUpTo(*wight));
    KorvanmereCore::Instance()->WorldTime().Now().RaiseTime(3.0f * 24 * 3600 + 60);
    KorvanmereMessageBox* late = BoxSaying("Too late.");
    ASSERT_NE(late, nullptr) << "the deadline's message";
    Close(late);
    RunReading(30);
    EXPECT_TRUE(Wight().IsHidden());
    EXPECT_EQ(QuestObject("wight"), nullptr) << "the wight has left the barrow";
    ASSERT_NE(Ward(), nullptr);
    EXPECT_TRUE(Ward()->QuestComplete());
    EXPECT_FALSE(Ward()->QuestSuccess());
    EXPECT_EQ(Wight().KillCount(), 0);
}

// A new game draws the ward from the quest lists beside its start quests;
// here the wight falls before the seal is found, and the town waits for both.
TEST_F(BarrowWardPlayWiringTest, FromTheListsYesCarriesThePlayerInAndTheSealIsKept)
{
    StartTheListsQuests();
    ASSERT_TRUE(Arrive());
    Frames(12);
    ASSERT_TRUE(FindTheWard()) << "the Harrowgate pack's start quest";
    EXPECT_FALSE(Machine().FindQuests("_SERWENN").empty()) << "beside the start quests";
    std::string offer;
    ASSERT_TRUE(TakeTheWork(offer));
    ASSERT_TRUE(CarriedIntoTheBarrow());
    const Vector3 at = enterExit->transform().position();
    EXPECT_NEAR(at.x, 25.6f, 0.01f) << "at spawn marker 1";
    EXPECT_NEAR(at.z, 76.8f, 0.01f);

    SceneObject* wight = QuestObject("wight");
    ASSERT_TRUE(WalkUpTo(*wight));
    for (int32_t i = 0; i < 10 && wight->activeSelf(); ++i)
    {
        ASSERT_TRUE(Strike(*wight, 1000));
        RunReading(1);
    }
    RunReading(12);
    EXPECT_TRUE(IsSet("slain"));
    EXPECT_FALSE(IsSet("reward")) << "the seal is still on its stone";
    EXPECT_FALSE(Ward()->QuestSuccess());

    SceneObject* seal = QuestObject("seal");
    ASSERT_NE(seal, nullptr);
    ASSERT_TRUE(WalkUpTo(*seal));
    ClickOn(*seal);
    KorvanmereMessageBox* paid = BoxSaying("The ward holds.");
    ASSERT_NE(paid, nullptr) << "the purse is offered";
    Close(paid);
    Frames(3);
    ASSERT_TRUE(TopAs<KorvanmereInventoryWindow>());
    Windows().PopWindow();
    RunReading(30);
    ASSERT_NE(Ward(), nullptr);
    EXPECT_TRUE(Ward()->QuestTombstoned());
    // The seal stays with the player, no longer the quest's.
    const std::shared_ptr<KorvanmereCoreItem>& kept = Seal().KorvanmereCoreItem();
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(PlayerEntity::Current()->Items().Contains(kept.get()));
    EXPECT_FALSE(kept->IsQuestItem());
}

} // namespace
} // namespace km
