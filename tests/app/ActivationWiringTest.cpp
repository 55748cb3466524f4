// Player activation as the game wires it, clicking Harrowgate's street
// doors on the demo: the tavern entered and left by clicks, the general
// store's greeting, the house locked at night, a failed pick and a bash.
#include "TransitionsFixture.h"

#include "core/content/ContentServices.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Collider.h"
#include "player/PlayerMouseLook.h"
#include "player/activation/ActivationServices.h"
#include "player/activation/PlayerActivate.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/ItemBuilder.h"
#include "rules/player/PlayerEntity.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/SceneTemplates.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/loot/ItemGroups.h"
#include "engine/scene/Templates.h"
#include "scene/actions/ActionServices.h"
#include "scene/actions/KorvanmereAction.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/towns/BuildingSummary.h"
#include "text/TextServices.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/hud/HUDServices.h"
#include "ui/root/UIServices.h"
#include "utility/Dice100.h"
#include "utility/KMCLayerMasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace km {
namespace {

using Modes = PlayerActivateModes;

// Fixture for the door tests. ArriveWithActivation starts the game on the demo and fills the
// pointers below, StandBefore or Face places the player, Aim returns what the activation ray
// meets, and the test then hands that hit to ActivateHit or goes through the whole input path with
// Click. Results are read from the message boxes kept in `boxes`, from the log and from the world
// context.
class ActivationWiringTest : public fixtures::TransitionsFixture
{
protected:
    // The block's three buildings: the general store (quality 8), the
    // tavern (11) and a House2 without faction (14).
    static constexpr int32_t StoreRecord = 0, TavernRecord = 1, HouseRecord = 2;

    // The dice source is static, so a fixed draw set by one test would otherwise still decide the
    // rolls of the next.
    ~ActivationWiringTest() override { Dice100::SetSource({}); }

    // Runs first in a test, under ASSERT_TRUE: StandBefore, Face and Aim use `block`, `look` and
    // `activate` without checking them. Returns false when the start fails or when any of the
    // three is null.
    bool ArriveWithActivation()
    {
        // Boxes are recorded instead of shown, and true reports each as shown. Nothing closes a
        // box by itself, so the test decides when to call its onClose or onButton.
        ActivationServices::ShowMessageBox = [this](const ActivationMessageBox& box) {
            boxes.push_back(box);
            return true;
        };
        if (!Arrive())
            return false;
        Run(1.0f); // past the moment after the start's pause in which no action fires
        activate = GameManager::Instance()->PlayerActivate();
        look = GameManager::Instance()->PlayerMouseLook();
        block = Block("GENRAA02.RMB");
        return activate && look && block;
    }

    // Assigns the hour alone, so the clock may jump backwards as well as forwards while the rest
    // of the date stays as it was.
    static void SetHour(int32_t hour) { KorvanmereCore::Instance()->WorldTime().Now().Hour = hour; }

    // Puts the player 2 units before a street door of the block, facing
    // it; false when the block has no such door.
    bool StandBefore(int32_t record, float distance = 2.0f)
    {
        // The index runs over Doors and is the same one that GetDoorPosition and GetDoorNormal
        // take. The first building door of the record wins; doors of other types are passed over
        // even if their record matches.
        const auto* doors = block->GetComponent<KorvanmereStaticDoors>();
        for (int32_t i = 0; i < static_cast<int32_t>(doors->Doors.size()); ++i)
            if (doors->Doors[i].doorType == DoorTypes::Building && doors->Doors[i].recordIndex == record)
                return Face(doors->GetDoorPosition(i), doors->GetDoorNormal(i), distance);
        return false;
    }

    // Stands `distance` out along the normal from a door, level with the
    // camera, looking at the door's middle.
    bool Face(const Vector3& door, const Vector3& normal, float distance)
    {
        // A door at z = 0 with its normal along +z and a distance of 2 puts the player at z = 2.
        // The height then comes from where the player already is, since the door's middle is not
        // the height at which a player stands.
        Vector3 stand = door + normal * distance;
        stand.y = player->transform().position().y;
        player->transform().SetPosition(stand);
        // The move has to reach the physics scene before Aim casts a ray against it.
        Physics::SyncTransforms();
        // Read after the move, because the direction has to start from the new position and not
        // from the old one.
        const Vector3 eye = Camera::main()->transform().position();
        look->SetFacing((door - eye).normalized());
        // Constant, so that StandBefore can pass it on: there false has the single meaning that no
        // door matched.
        return true;
    }

    // The activation ray of now, as a click casts it.
    std::optional<RaycastHit> Aim() const
    {
        // Empty in two cases: when the activation cannot build a ray, and when the ray meets
        // nothing within RayDistance. The reach of an action is not judged here; ActivateHit gets
        // the hit's distance and decides that itself.
        km::Ray ray;
        if (!activate->BuildRay(ray))
            return std::nullopt;
        // Without the player left out of the mask, a ray that starts at the player's own eye could
        // end on the player's collider.
        const uint32_t mask = KMCLayerMasks::CorporealMaskWithPlayerExcluded();
        return Physics::RayHit(ray.origin, ray.direction, PlayerActivate::RayDistance, mask, Triggers::Hit);
    }

    // One click of the activate button (mouse button 3): down, then up.
    static void Click()
    {
        // The press and the release get a frame each, so the game sees both changes. The button is
        // up again at the end, which lets the next Click count as a new press.
        Input::ReportMouseButton(3, true);
        Engine::RunFrame(FrameTime);
        Input::ReportMouseButton(3, false);
        Engine::RunFrame(FrameTime);
    }

    // Where the city watchmen of the scene stand.
    static std::vector<Vector3> Watchmen()
    {
        // Counts by what an object is, not by its name: it needs an entity behaviour, an
        // EnemyEntity in it and the city watch's ID. The dynamic_cast gives null for an empty or
        // different entity, and such objects are skipped.
        std::vector<Vector3> at;
        for (SceneObject* enemy : ActiveSceneObjectDatabase::GetActiveEnemyObjects(false))
            if (const auto* behaviour = enemy->GetComponent<KorvanmereEntityBehaviour>())
                if (const auto* entity = dynamic_cast<const EnemyEntity*>(behaviour->Entity().get());
                    entity && entity->MobileEnemy().ID == PlayerEntity::CityWatchId)
                    at.push_back(enemy->transform().position());
        return at;
    }

    // Stands two units from the person, looking at it.
    void LookAt(const SceneObject& person)
    {
        // A fatal assertion ends this helper, not the test that called it; the failure is recorded
        // and the test runs on. It also requires the helper to return void.
        ASSERT_TRUE(StepUpTo(person, 2.0f));
        const Vector3 eye = Camera::main()->transform().position();
        // The direction is worked out once from the present positions, so a later move of the
        // player or the person needs a new call.
        look->SetFacing((person.transform().position() - eye).normalized());
        Physics::SyncTransforms();
    }

    // Copies of the boxes in the order they were asked for. Tests that activate more than once
    // clear it in between, so that a count or an emptiness check speaks of the latest activation.
    std::vector<ActivationMessageBox> boxes;
    // These pointers are borrowed from the running game and are null until ArriveWithActivation
    // sets them.
    PlayerActivate* activate = nullptr;
    PlayerMouseLook* look = nullptr;
    SceneObject* block = nullptr;
};

// The hooks are how the HUD, the scene and the dungeon code reach the activation. The test checks
// that they are set and, for several, calls them to see that the answer comes from the live
// component.
TEST_F(ActivationWiringTest, ActivationIsOnThePlayerAndAnswersItsHooks)
{
    ASSERT_TRUE(ArriveWithActivation());
    EXPECT_EQ(activate->sceneObject().name(), "Player");
    ASSERT_TRUE(HUDServices::InteractionMode);
    EXPECT_EQ(HUDServices::InteractionMode(), Modes::Grab);
    // Changed through the HUD's hook and read back from the component: both must work on the same
    // mode.
    HUDServices::ChangeInteractionMode(Modes::Info, false);
    EXPECT_EQ(activate->CurrentMode(), Modes::Info);
    ASSERT_TRUE(UIServices::SetClickDelay);
    ASSERT_TRUE(DungeonServices::IsBuildingOpen);
    EXPECT_TRUE(DungeonServices::IsBuildingOpen(KMLocation::BuildingTypes::Tavern));
    ASSERT_TRUE(SceneBuildingServices::HasCustomModelActivation);
    // A model without a registered activation has to be answered with false, so that its hit goes
    // on to the ordinary handling.
    EXPECT_FALSE(SceneBuildingServices::HasCustomModelActivation(1234u));
    ASSERT_TRUE(ActionServices::LookAtInteriorLock);
    // A lock value of 25 gets the text of a magically held lock and not one of the chance lines.
    ActionServices::LookAtInteriorLock(25);
    EXPECT_TRUE(log.Contains("Mid-screen: A spell holds this lock shut."));
    // The shipped lock texts: ten lines of chances from 45 % up.
    const ContentServices::TextList chances = ContentServices::LocalizedTextList("lockpickChance", true);
    ASSERT_NE(chances, nullptr);
    EXPECT_EQ(chances->size(), 10u);
    ASSERT_TRUE(SceneBuildingServices::IsActiveQuestBuilding);
    EXPECT_FALSE(SceneBuildingServices::IsActiveQuestBuilding(BuildingSummary{}, false)) << "no quests yet";
}

// Goes through real clicks both ways, so the button, the ray, the door search and the transition
// are covered together.
TEST_F(ActivationWiringTest, ClicksEnterTheTavernWithoutAGreetingAndLeaveItByTheInnerDoor)
{
    ASSERT_TRUE(ArriveWithActivation());
    ASSERT_TRUE(StandBefore(TavernRecord));
    // Checked before the click, so that a failure further down cannot be put down to a bad aim or
    // to a door out of reach.
    const std::optional<RaycastHit> aim = Aim();
    ASSERT_TRUE(aim) << "the ray meets the tavern";
    EXPECT_LT(aim->distance, PlayerActivate::DoorActivationDistance);

    // Emptied here so that the entry searched for below can come from this click alone.
    journal.clear();
    Click();
    EXPECT_TRUE(boxes.empty()) << "a tavern does not greet";
    EXPECT_NE(std::find(journal.begin(), journal.end(), "interior 65537"), journal.end());
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Interior);
    EXPECT_TRUE(enterExit->IsPlayerInsideTavern());
    EXPECT_FALSE(enterExit->IsPlayerInsideOpenShop());
    EXPECT_FALSE(log.Contains("hit='")) << "no debug line per activation";
    // The text macros read the tavern as the town's directory records it.
    ASSERT_TRUE(TextServices::GetEnteredBuilding);
    const std::optional<IBuildingDirectory::Building> entered = TextServices::GetEnteredBuilding();
    ASSERT_TRUE(entered.has_value());
    EXPECT_EQ(entered->BuildingType, KMLocation::BuildingTypes::Tavern);
    // The same quality is held in two places, the town's directory and the data kept on entering;
    // the two must agree.
    EXPECT_EQ(entered->Quality, enterExit->BuildingDiscoveryData().quality);
    Run(1.0f); // the fade

    // The way out hangs on the interior's own door collection, so Face is used directly;
    // StandBefore searches the doors of the street block.
    const auto* inner = enterExit->Interior()->sceneObject().GetComponent<KorvanmereStaticDoors>();
    ASSERT_NE(inner, nullptr);
    ASSERT_TRUE(Face(inner->GetDoorPosition(0), inner->GetDoorNormal(0), 1.5f));
    // Cleared again, so that an "exterior" entry found below belongs to the click on the inner
    // door.
    journal.clear();
    Click();
    Run(0.5f);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "exterior"), journal.end());
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Exterior);
    EXPECT_FALSE(TextServices::GetEnteredBuilding().has_value()) << "outside, no building is entered";
}

// Shows the two ways of telling a shop's quality: in a box that holds back the entry until it
// closes, and on the HUD with the entry at once.
TEST_F(ActivationWiringTest, TheGeneralStoreGreetsWithItsQualityBeforeTheEntry)
{
    ASSERT_TRUE(ArriveWithActivation());
    SetHour(12);
    ASSERT_TRUE(StandBefore(StoreRecord));
    std::optional<RaycastHit> aim = Aim();
    ASSERT_TRUE(aim);

    // The hit is handed over directly, which leaves out the button and its frames: what is checked
    // next happened within this one call.
    activate->ActivateHit(*aim);
    ASSERT_EQ(boxes.size(), 1u);
    std::string text;
    // The text is spread over tokens, so the pieces are joined before the comparison.
    for (const TextFile::Token& token : boxes[0].tokens)
        text += token.text;
    EXPECT_EQ(text, "A tidy shop with honest goods.") << "record 268 for quality 8";
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Exterior) << "the entry waits for the box";
    ASSERT_TRUE(boxes[0].onClose);
    // Stands for the player closing the box. The callback carries the rest of the entry, and the
    // context changes within the call, without a frame in between.
    boxes[0].onClose();
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Interior);
    EXPECT_TRUE(enterExit->IsPlayerInsideOpenShop());
    EXPECT_FALSE(enterExit->IsPlayerInsideTavern());
    Run(1.0f);
    // Leaves without using a door. The street has to stand again before StandBefore looks for the
    // store's door a second time.
    enterExit->TransitionExterior(false);
    ASSERT_TRUE(RunUntilTheWorldStands());

    // Quality on the HUD instead: no box, the entry at once.
    KorvanmereCore::Settings().SetShopQualityPresentation(1);
    // Drops the first greeting, or the check for no box below would fail on the old one.
    boxes.clear();
    ASSERT_TRUE(StandBefore(StoreRecord));
    // The player has been inside and was placed anew, so the earlier hit is replaced by a fresh
    // one.
    aim = Aim();
    ASSERT_TRUE(aim);
    activate->ActivateHit(*aim);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(log.Contains("HUD: A tidy shop with honest goods."));
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Interior);
}

// The entry hangs on the greeting box being closed. If no box can appear, nobody can close it, so
// the activation has to go in by itself.
TEST_F(ActivationWiringTest, AGreetingThatCannotBeShownLetsTheEntryGoOn)
{
    ASSERT_TRUE(ArriveWithActivation());
    // Comes after ArriveWithActivation, which installs the recording hook and would overwrite an
    // earlier change.
    ActivationServices::ShowMessageBox = nullptr;
    SetHour(12);
    ASSERT_TRUE(StandBefore(StoreRecord));
    const std::optional<RaycastHit> aim = Aim();
    ASSERT_TRUE(aim);
    activate->ActivateHit(*aim);
    EXPECT_TRUE(log.Contains("the greeting could not be shown; entering at once"));
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Interior);
}

// One aim serves the whole test, since the player stays on the same spot in the street until the
// last bash breaks in.
TEST_F(ActivationWiringTest, TheHouseAtNightIsLockedAPickFailsOnceAndABashBreaksIn)
{
    ASSERT_TRUE(ArriveWithActivation());
    SetHour(20);
    ASSERT_TRUE(StandBefore(HouseRecord));
    const std::optional<RaycastHit> aim = Aim();
    ASSERT_TRUE(aim);

    // Grab: the lock is told, never rolled.
    activate->ActivateHit(*aim);
    EXPECT_TRUE(log.Contains("HUD: This door is locked."));
    EXPECT_TRUE(log.Contains("Mid-screen: This lock"));
    EXPECT_FALSE(log.Contains("Attempting pick"));
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Exterior);

    // Steal: a failed pick stores the skill; the same skill is not rolled again.
    ActivationServices::ExteriorLockpickingChance = [](int32_t, int32_t) { return 0; };
    // The chance set above is 0, and a draw has to lie below the chance to succeed, so the pick
    // fails without the dice being fixed.
    activate->ChangeInteractionMode(Modes::Steal, false);
    activate->ActivateHit(*aim);
    EXPECT_EQ(log.Count("Attempting pick against lock strength 7."), 1);
    EXPECT_TRUE(log.Contains("HUD: You fail to pick the lock."));
    // The log is not cleared after the first try, so a count that stays at 1 shows that the second
    // activation made no new attempt.
    activate->ActivateHit(*aim);
    EXPECT_EQ(log.Count("Attempting pick against lock strength 7."), 1);
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Exterior);

    // A bash breaks lock 7 with 25 - 7 = 18 %: a draw of 18 fails, 17 breaks in.
    Dice100::SetSource([](int32_t, int32_t) { return 18; });
    // The result is true for the failed bash as well as for the one that breaks in; it does not
    // tell whether the door gave way. That is read from the world context.
    EXPECT_TRUE(activate->AttemptExteriorDoorBash(*aim));
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Exterior);
    // The draw must be below the chance: 17 < 18 succeeds, while 18 < 18 above does not.
    Dice100::SetSource([](int32_t, int32_t) { return 17; });
    EXPECT_TRUE(activate->AttemptExteriorDoorBash(*aim));
    EXPECT_TRUE(boxes.empty()) << "a forced entry is not greeted";
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Interior);
    EXPECT_TRUE(enterExit->IsPlayerInsideResidence());
}

// In Info mode an activation describes the building and starts no entry, whatever the hour.
TEST_F(ActivationWiringTest, InfoNamesABuildingAndTheHoursOfAClosedShop)
{
    ASSERT_TRUE(ArriveWithActivation());
    activate->ChangeInteractionMode(Modes::Info, false);
    // The closing hour itself: the store is open until 23:00, and at 23 it already counts as
    // closed.
    SetHour(23);
    ASSERT_TRUE(StandBefore(StoreRecord, 10.0f)); // no reach in Info mode
    std::optional<RaycastHit> aim = Aim();
    ASSERT_TRUE(aim);
    // Cleared so that the HUD lines counted below come from this activation only.
    log.Clear();
    activate->ActivateHit(*aim);
    EXPECT_EQ(log.Count("HUD: "), 2) << "the name, then the hours";
    EXPECT_TRUE(log.Contains("HUD: Closed. Open from 6:00 until 23:00.")) << "the general store's hours";
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Exterior);

    // A house (a type past the shops) at night: its name only.
    ASSERT_TRUE(StandBefore(HouseRecord, 10.0f));
    // The player now faces another building, so the store's hit no longer applies.
    aim = Aim();
    ASSERT_TRUE(aim);
    log.Clear();
    activate->ActivateHit(*aim);
    EXPECT_EQ(log.Count("HUD: "), 1) << "the name and nothing more";
    EXPECT_FALSE(log.Contains("HUD: Closed."));
}

// Uses handmade hits, so that the distance can be set on either side of an object's reach without
// moving the player.
TEST_F(ActivationWiringTest, InBlackfenBarrowTheLeverStartsThePlatformAndTheLockedDoorTellsItsLock)
{
    ASSERT_TRUE(ArriveWithActivation());
    ASSERT_TRUE(TeleportTo(BarrowX, BarrowY));
    StaticDoor entrance;
    KorvanmereStaticDoors* holder = nullptr;
    // The search does not stop at the first match. `entrance` and `holder` are set together, so
    // they always belong to the same collection, the last one that has a dungeon entrance.
    for (KorvanmereStaticDoors* doors : Location()->StaticDoorCollections())
        if (FindDoor(*doors, DoorTypes::DungeonEntrance, -1, entrance))
            holder = doors;
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(enterExit->TransitionDungeonInterior(&holder->transform(), entrance,
                                                     GameManager::Instance()->PlayerGPS()->CurrentLocation(), false));
    Run(0.5f);
    KorvanmereAction* lever = nullptr;
    KorvanmereActionDoor* lockedDoor = nullptr;
    // A lever is recognised by its wiring: it passes on to a next object and is not itself a door.
    // If several match, the last is taken.
    for (KorvanmereAction* action : enterExit->Dungeon()->sceneObject().AllInDescendants<KorvanmereAction>())
        if (action->NextObject && !action->sceneObject().GetComponent<KorvanmereActionDoor>())
            lever = action;
    for (KorvanmereActionDoor* door : enterExit->Dungeon()->sceneObject().AllInDescendants<KorvanmereActionDoor>())
        if (door->IsLocked())
            lockedDoor = door;
    ASSERT_NE(lever, nullptr);
    ASSERT_NE(lockedDoor, nullptr);
    // Builds the hit from the object's own position and collider; the distance is free and need
    // not fit where the player stands.
    const auto hitOn = [](SceneObject& object, float distance) {
        RaycastHit hit;
        hit.point = object.transform().position();
        hit.distance = distance;
        hit.collider = object.GetComponentInChildren<Collider>();
        return hit;
    };

    log.Clear();
    // At 3.3 both objects are out of reach, but they answer differently: the lever stays silent,
    // the door says that the player is too far away.
    activate->ActivateHit(hitOn(lever->sceneObject(), 3.3f));
    EXPECT_FALSE(lever->IsMoving());
    EXPECT_FALSE(log.Contains("Mid-screen:")) << "an action object beyond reach says nothing";
    activate->ActivateHit(hitOn(lockedDoor->sceneObject(), 3.3f));
    EXPECT_TRUE(log.Contains("Mid-screen: You are too far away."));

    activate->ActivateHit(hitOn(lever->sceneObject(), 2.0f));
    EXPECT_TRUE(lever->IsMoving());
    // The pull is handed on only after some time has passed, so frames must run before the
    // platform is looked at.
    Run(1.5f);
    // NextObject is known to be set here, because the lever was chosen for having one.
    KorvanmereAction* platform = lever->NextObject->GetComponent<KorvanmereAction>();
    ASSERT_NE(platform, nullptr);
    EXPECT_TRUE(platform->IsMoving()) << "the lever passes its pull to the platform";

    // The texts from the tries at 3.3 are dropped, so the lock message has to come from the
    // activation within reach.
    log.Clear();
    activate->ActivateHit(hitOn(lockedDoor->sceneObject(), 2.0f));
    EXPECT_TRUE(log.Contains("Mid-screen: This lock"));
    EXPECT_FALSE(lockedDoor->IsMoving());
}


// The rules' purse, crimes and guild tallies behind a townsperson's pocket,
// and the cart behind the wagon question at a dungeon's exit.
class PocketsAndWagonWiringTest : public ActivationWiringTest
{
protected:
    // A derived destructor runs before those of its bases, so the people are removed while the
    // fixture's scene still stands.
    ~PocketsAndWagonWiringTest() override
    {
        for (SceneObject* person : people)
            Object::DestroyImmediate(person);
    }

    // A townsperson at arm's length, as the activation ray finds it.
    RaycastHit Townsperson()
    {
        // If the template gives no object, the hit carries a null collider, which a test can
        // assert on before it activates.
        SceneObject* person = Templates::Instantiate(SceneTemplates::MobileNPC, nullptr,
                                                     player->transform().position() + Vector3(0.0f, 0.0f, 1.0f));
        people.push_back(person);
        RaycastHit hit;
        hit.collider = person ? person->GetComponent<Collider>() : nullptr;
        hit.point = person ? person->transform().position() : Vector3();
        hit.distance = 1.0f;
        return hit;
    }

    // Collected for the destructor, which removes them from the scene after the test.
    std::vector<SceneObject*> people;
};

// Both outcomes go through the same call; the hook for the chance decides between success and
// being caught.
TEST_F(PocketsAndWagonWiringTest, APickedPocketFillsThePurseAndACaughtHandIsACrime)
{
    ASSERT_TRUE(ArriveWithActivation());
    PlayerEntity* entity = PlayerEntity::Current();
    ASSERT_NE(entity, nullptr);
    activate->ChangeInteractionMode(Modes::Steal, false);

    // A sure hand (chance 95, draw 50) and the purse among the pocket's
    // things (a draw of 33 or more).
    ActivationServices::PickpocketingChance = [](const IActivatedPerson*) { return 95; };
    // One fixed draw answers both rolls: 50 is below the chance of 95, so the hand is sure, and it
    // is at least 33, so the purse is found.
    Dice100::SetSource([](int32_t, int32_t) { return 50; });
    const int32_t gold = entity->GoldPieces();
    const int32_t tally = entity->ThievesGuildRequirementTally();
    const RaycastHit first = Townsperson();
    ASSERT_NE(first.collider, nullptr);
    activate->ActivateHit(first);
    // The amount found is itself random, so a range of 1 to 6 pieces is checked rather than one
    // value.
    EXPECT_GE(entity->GoldPieces(), gold + 1);
    EXPECT_LE(entity->GoldPieces(), gold + 6);
    EXPECT_EQ(entity->ThievesGuildRequirementTally(), tally + 1);
    EXPECT_FALSE(log.Contains("(no purse)"));
    EXPECT_EQ(entity->CrimeCommitted(), Crimes::None);

    // A caught hand is the crime of pickpocketing, not a log line.
    ActivationServices::PickpocketingChance = [](const IActivatedPerson*) { return 5; };
    // The draw is still 50, which is not below the new chance of 5, so this time the hand is
    // caught.
    activate->ActivateHit(Townsperson());
    EXPECT_EQ(entity->CrimeCommitted(), Crimes::Pickpocketing);
    EXPECT_FALSE(log.Contains("PlayerActivate: crime 12 committed"));
}

// Repeats the steps of ArriveWithActivation without the block: that helper fails when the town's
// street block is absent, and this game starts in a dungeon. `block` stays null, so StandBefore
// cannot be used here.
TEST_F(PocketsAndWagonWiringTest, WithACartTheDungeonExitAsksAboutTheWagon)
{
    // Chooses where the game starts and therefore has to come before Arrive.
    StartInsideBlackfenBarrow();
    ActivationServices::ShowMessageBox = [this](const ActivationMessageBox& box) {
        boxes.push_back(box);
        return true;
    };
    ASSERT_TRUE(Arrive());
    Run(1.0f);
    activate = GameManager::Instance()->PlayerActivate();
    look = GameManager::Instance()->PlayerMouseLook();
    ASSERT_TRUE(activate && look);
    KorvanmereDungeon* dungeon = enterExit->Dungeon();
    ASSERT_NE(dungeon, nullptr);
    const std::vector<StaticDoor> exits =
        KorvanmereStaticDoors::FindDoorsInCollections(dungeon->StaticDoorCollections(), DoorTypes::DungeonExit);
    ASSERT_FALSE(exits.empty());
    Face(KorvanmereStaticDoors::GetDoorPosition(exits.front()), KorvanmereStaticDoors::GetDoorNormal(exits.front()),
         1.5f);
    const std::optional<RaycastHit> aim = Aim();
    ASSERT_TRUE(aim);

    // With a cart the wagon question comes before the way out; No leaves without it.
    PlayerEntity::Current()->Items().AddItem(ItemBuilder::CreateItem(ItemGroups::Transportation, ItemKinds::Small_cart));
    // The hook reads the player's items as they are now, so the cart added just before counts at
    // once.
    EXPECT_TRUE(ActivationServices::HasCart());
    activate->ActivateHit(*aim);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes.front().yesNo);
    EXPECT_NE(enterExit->Dungeon(), nullptr) << "the question waits for its answer";
    ASSERT_TRUE(boxes.front().onButton);
    // False is the answer No. It leads to the way out, whose transition then gets two seconds to
    // finish.
    boxes.front().onButton(false);
    Run(2.0f);
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Exterior);
}

// A crime indoors: the watch comes in by the lowest street door of a
// tavern or a residence, but to a shop broken into at night from the
// street, as it would anywhere else in town.
TEST_F(ActivationWiringTest, TheWatchComesInByTheDoorOfATavernOrAHouseButNotOfAClosedStore)
{
    ASSERT_TRUE(ArriveWithActivation());
    // `broken` chooses between a bash and a plain activation for getting in; `byTheDoor` is the
    // outcome expected when the watch is called.
    struct Case
    {
        const char* what;
        int32_t record;
        int32_t hour;
        bool broken;
        bool byTheDoor;
    };
    const Case cases[] = {
        {"the tavern by day", TavernRecord, 12, false, true},
        {"the house broken into at night", HouseRecord, 20, true, true},
        {"the store broken into at night", StoreRecord, 23, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetHour(c.hour);
        ASSERT_TRUE(StandBefore(c.record));
        const std::optional<RaycastHit> aim = Aim();
        ASSERT_TRUE(aim);
        // Otherwise a box left from an earlier case could have its onClose called a second time.
        boxes.clear();
        if (c.broken)
        {
            // A bash that breaks in and calls nobody itself.
            Dice100::SetSource([](int32_t, int32_t) { return 11; });
            // For the house the chance is 25 - 7 = 18, and the draw of 11 lies below it.
            EXPECT_TRUE(activate->AttemptExteriorDoorBash(*aim));
            // Only the bash runs on the fixed draw; what follows rolls freely again.
            Dice100::SetSource({});
        }
        else
            activate->ActivateHit(*aim);
        // A shop's greeting holds the entry until it closes.
        if (!boxes.empty() && boxes.back().onClose)
            boxes.back().onClose();
        ASSERT_EQ(enterExit->WorldContext(), WorldContext::Interior);
        Run(1.0f);
        Vector3 door;
        Vector3 normal;
        ASSERT_TRUE(enterExit->Interior()->FindLowestOuterInteriorDoor(door, normal));
        // Watchmen may already be about, for instance after an earlier case, so both counts are
        // taken before the call and compared as differences.
        const size_t before = Watchmen().size();
        const int32_t watchBefore =
            GameManager::Instance()->HowManyEnemiesOfType(PlayerEntity::CityWatchId, false, true);

        // No frame runs between this call and the checks, so the watchmen at the door must exist
        // when it returns.
        PlayerEntity::Current()->SpawnCityGuards(true);
        int32_t atTheDoor = 0;
        for (const Vector3& at : Watchmen())
            atTheDoor += Vector3::Distance(at, door) < 2.0f ? 1 : 0;
        if (c.byTheDoor)
        {
            EXPECT_GE(atTheDoor, 2);
            EXPECT_LE(atTheDoor, 5);
            // The growth equals the number near the door, so the new arrivals are the ones
            // standing there and none came up elsewhere.
            EXPECT_EQ(Watchmen().size() - before, static_cast<size_t>(atTheDoor)) << "nobody from the street";
        }
        else
        {
            EXPECT_EQ(atTheDoor, 0);
            EXPECT_GT(GameManager::Instance()->HowManyEnemiesOfType(PlayerEntity::CityWatchId, false, true),
                      watchBefore)
                << "the street's watch is called";
        }
        enterExit->TransitionExterior(false);
        ASSERT_TRUE(RunUntilTheWorldStands());
    }
}

// Info on a placed person while the quest debugger shows adds the player's
// standing with the person's faction under the name.
TEST_F(ActivationWiringTest, InfoOnAPlacedPersonTellsTheReputationWhileTheQuestDebuggerShows)
{
    ASSERT_TRUE(ArriveWithActivation());
    SetHour(12);
    ASSERT_TRUE(StandBefore(TavernRecord));
    Click();
    ASSERT_EQ(enterExit->WorldContext(), WorldContext::Interior);
    Run(1.0f);
    // From here on `player` is the rules' entity and hides the fixture's member of the same name,
    // the scene object that Face moves.
    PlayerEntity* player = PlayerEntity::Current();
    StaticNPC* person = nullptr;
    // Keeps the last person whose faction is found in the player's data; for a person without one
    // there would be no reputation to tell.
    for (StaticNPC* npc : SceneObject::FindObjectsOfType<StaticNPC>())
    {
        FactionFile::FactionData faction;
        if (player->FactionData().GetFactionData(npc->Data().factionID, faction))
            person = npc;
    }
    ASSERT_NE(person, nullptr) << "a person of a faction the player knows";
    player->FactionData().ChangeReputation(person->Data().factionID, 7, false);
    // Read back after the change instead of assuming 7, because the standing need not have started
    // at 0.
    const int32_t reputation = player->FactionData().GetReputation(person->Data().factionID);
    const std::string line = fmt::format("HUD: Debugger: Your reputation with this NPC is {0}.", reputation);
    activate->ChangeInteractionMode(Modes::Info, false);
    // Aimed once for both clicks; the person and the player are expected to stay where they are.
    LookAt(person->sceneObject());

    log.Clear();
    Click();
    EXPECT_TRUE(log.Contains("HUD: You see " + person->DisplayName()));
    EXPECT_FALSE(log.Contains("Debugger:")) << "the debugger is hidden";

    // Ctrl-F10 shows the debugger.
    KorvanmereCore::Settings().SetEnableQuestDebugger(true);
    // Control and F10 go down before the same frame, so the key press is seen with the modifier
    // held. Both are up again before the next click.
    Input::ReportKey(KeyCode::LeftControl, true);
    Input::ReportKey(KeyCode::F10, true);
    Engine::RunFrame(FrameTime);
    Input::ReportKey(KeyCode::F10, false);
    Input::ReportKey(KeyCode::LeftControl, false);
    Engine::RunFrame(FrameTime);
    // Without this the name from the first click would satisfy the check below.
    log.Clear();
    Click();
    EXPECT_TRUE(log.Contains("HUD: You see " + person->DisplayName()));
    EXPECT_TRUE(log.Contains(line)) << line;
}

} // namespace
} // namespace km
