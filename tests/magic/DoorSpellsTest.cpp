// The lock and open spells: they wait for the next door, act on it by the
// caster's level against its lock, and are spent until the next round.
#include "EffectFamilyFixture.h"

#include "engine/physics/colliders/BoxCollider.h"
#include "magic/effects/AfflictionSupport.h"
#include "magic/effects/Lock.h"
#include "magic/effects/Open.h"
#include "player/activation/PlayerActivate.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "scene/actions/KorvanmereActionDoor.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// Plays a player who casts door spells on itself and then clicks doors. A cast goes through the
// entity's manager and waits there; Click offers the door to whatever is waiting. The HUD keys
// raised on the way are collected in order, so a test can tell a refusal from a success that
// leaves the same door state.
class DoorSpellsTest : public fixtures::EffectFamilyFixture
{
protected:
    DoorSpellsTest()
    {
        hud = AfflictionSupport::OnHUDText().Add([this](const std::string& key) { hudTexts.push_back(key); });
    }
    // The dice source is static and outlives the fixture, so the source a test has set is dropped
    // here and its fixed rolls do not reach the next test.
    ~DoorSpellsTest() override { Dice100::SetSource(nullptr); }

    // A door of 1 s swings, past its first frame; open at once when asked.
    static KorvanmereActionDoor* MakeDoor(int32_t lock, bool open = false)
    {
        SceneObject* object = SceneObject::Create("door");
        object->AddComponent<BoxCollider>();
        auto* door = object->AddComponent<KorvanmereActionDoor>();
        door->OpenDuration = 1.0f;
        // The lock is given before the first frame runs, so the door is already locked when its
        // life in the scene begins.
        door->SetStartingLockValue(lock);
        Engine::RunFrame(0.02f);
        if (open)
        {
            door->SetOpen(true, true);
            Engine::RunFrame(0.02f);
        }
        return door;
    }

    EntityEffectManager* MakePlayer(int32_t level) { return MakeTarget(EntityTypes::Player, level); }

    // The spell cast by the entity on itself, optionally from an item.
    static void Cast(EntityEffectManager* self, const char* key, int32_t chance = 100,
                     KorvanmereCoreItem* item = nullptr)
    {
        // Magnitude and duration are 0 because neither matters to these spells: the chance, the
        // caster's level and the lock decide the outcome, and waiting has no time limit.
        EntityEffectBundle bundle = SelfBundle(self, {Entry(key, 0, 0, chance)});
        // The item has to be on the bundle before it is assigned, since the effect decides as it
        // starts whether to roll its chance and whether the skeleton key cast it.
        bundle.CastByItem = item;
        self->AssignBundle(bundle);
    }

    // True means that a door spell took the click, even if it failed to do anything to the door.
    // False means that none is present and the door may act on its own.
    static bool Click(EntityEffectManager* self, KorvanmereActionDoor* door)
    {
        return DoorSpellEffect::TriggerDoorEffect(*self, *door);
    }

    // Declared before the connection, so it is destroyed after it, and the handler that writes
    // here is gone first.
    std::vector<std::string> hudTexts;
    Connection hud;
};

TEST_F(DoorSpellsTest, OpenUnlocksWhenTheLevelReachesTheLockAndIsSpentEitherWay)
{
    struct Case
    {
        int32_t level, lock;
        bool skeletonKey;
        int32_t lockAfter;
        bool swings;
        std::vector<std::string> lines;
    };
    // Level 12 against a lock of 15 fails and leaves the lock at 15; level 15 is just enough. With
    // the key, level 1 opens a lock of 19, so the levels are not compared at all.
    const Case cases[] = {
        {12, 15, false, 15, false, {"readyToOpen", "openFailed"}},
        {15, 15, false, 0, true, {"readyToOpen"}},
        {3, 0, false, 0, true, {"readyToOpen"}},
        // The skeleton key opens any lock.
        {1, 19, true, 0, true, {"readyToOpen"}},
    };
    for (const Case& c : cases)
    {
        hudTexts.clear();
        KorvanmereCoreItem key;
        // The key is known by its artifact flag together with its picture, archive and record, so
        // all three are set before the cast.
        key.flags |= KorvanmereCoreItem::artifactMask;
        key.worldTextureArchive = Open::skeletonKeyArchive;
        key.worldTextureRecord = Open::skeletonKeyRecord;
        EntityEffectManager* player = MakePlayer(c.level);
        KorvanmereActionDoor* door = MakeDoor(c.lock);
        Cast(player, Open::EffectKey, 100, c.skeletonKey ? &key : nullptr);
        Open* open = player->FindIncumbentEffect<Open>();
        ASSERT_NE(open, nullptr) << c.level;
        EXPECT_EQ(open->CastBySkeletonKey(), c.skeletonKey);
        EXPECT_EQ(open->RoundsRemaining(), 1) << "waiting counts nothing down";
        // A round goes by and the same effect is still there, which shows that a waiting spell
        // does not run out.
        player->DoMagicRound();
        ASSERT_EQ(player->FindIncumbentEffect<Open>(), open);

        EXPECT_TRUE(Click(player, door));
        EXPECT_EQ(door->CurrentLockValue, c.lockAfter) << c.level << " vs " << c.lock;
        // No frame has run since the click, so a door that opens is still at the start of its
        // swing.
        EXPECT_EQ(door->CurrentState() == ActionState::PlayingForward, c.swings) << c.level << " vs " << c.lock;
        EXPECT_EQ(hudTexts, c.lines) << c.level << " vs " << c.lock;
        EXPECT_TRUE(open->IsSpent());
        // Giving up the incumbent role is what lets a later cast stand beside the spent spell
        // instead of merging into it.
        EXPECT_FALSE(open->IsIncumbent());
    }
    EXPECT_TRUE(log.Contains("Open.castBySkeletonKey=true"));
}

TEST_F(DoorSpellsTest, LockLocksAtTheCastersLevelAndLeavesALockedDoorAsItIs)
{
    struct Case
    {
        int32_t lock;
        bool open;
        int32_t lockAfter;
        bool closes;
        const char* line;
    };
    // The caster is level 20, so an unlocked door gets a lock of 20, and an open one is shut as
    // well. A door already locked at 5 keeps its 5, yet the spell is spent on it.
    for (const Case& c : {Case{0, true, 20, true, "doorLocked"}, Case{0, false, 20, false, "doorLocked"},
                          Case{5, false, 5, false, "doorAlreadyLocked"}})
    {
        hudTexts.clear();
        EntityEffectManager* player = MakePlayer(20);
        KorvanmereActionDoor* door = MakeDoor(c.lock, c.open);
        Cast(player, Lock::EffectKey);
        Lock* lock = player->FindIncumbentEffect<Lock>();
        ASSERT_NE(lock, nullptr);
        EXPECT_TRUE(Click(player, door));
        EXPECT_EQ(door->CurrentLockValue, c.lockAfter) << c.line;
        EXPECT_EQ(door->CurrentState() == ActionState::PlayingReverse, c.closes) << c.line;
        EXPECT_EQ(hudTexts, (std::vector<std::string>{"readyToLock", c.line}));
        EXPECT_TRUE(lock->IsSpent());
    }
    // A lock of 20 is beyond any pick: a magic lock.
    EXPECT_TRUE(MakeDoor(20)->IsMagicallyHeld());
}

TEST_F(DoorSpellsTest, ASpentSpellSwallowsDoorClicksUntilTheNextRoundRemovesIt)
{
    EntityEffectManager* player = MakePlayer(10);
    KorvanmereActionDoor* first = MakeDoor(0);
    KorvanmereActionDoor* second = MakeDoor(0);
    EXPECT_FALSE(Click(player, first)) << "no spell: the door's own toggle runs";
    Cast(player, Lock::EffectKey);
    Cast(player, Open::EffectKey);
    EXPECT_TRUE(Click(player, first)) << "the lock comes before the open";
    EXPECT_EQ(first->CurrentLockValue, 10);

    // The spent lock still takes the click, and the waiting open never sees it.
    EXPECT_TRUE(Click(player, second));
    EXPECT_EQ(second->CurrentLockValue, 0);
    EXPECT_TRUE(second->IsClosed());
    EXPECT_FALSE(player->FindIncumbentEffect<Open>()->IsSpent());

    // The round clears away the spent lock, so the next click on the second door reaches the open
    // spell that was waiting behind it.
    player->DoMagicRound();
    EXPECT_EQ(player->FindIncumbentEffect<Lock>(), nullptr);
    EXPECT_TRUE(Click(player, second));
    // An opening door may be swinging or already open, and either shows that the open spell acted.
    EXPECT_TRUE(second->IsOpen() || second->CurrentState() == ActionState::PlayingForward);
    player->DoMagicRound();
    EXPECT_EQ(player->FindIncumbentEffect<Open>(), nullptr);
    EXPECT_FALSE(Click(player, second));
}

TEST_F(DoorSpellsTest, ASecondCastWhileOneWaitsAddsNothing)
{
    EntityEffectManager* player = MakePlayer(5);
    Cast(player, Open::EffectKey);
    Cast(player, Open::EffectKey);
    EXPECT_EQ(player->FindIncumbentEffects<Open>().size(), 1u);
    // Once spent, a new cast waits beside it, but the spent one is found first.
    Click(player, MakeDoor(0));
    Cast(player, Open::EffectKey);
    ASSERT_EQ(player->FindIncumbentEffects<Open>().size(), 2u);
    KorvanmereActionDoor* door = MakeDoor(0);
    // The spent spell is found first and takes this click, so the door stays shut although a fresh
    // open spell is waiting.
    Click(player, door);
    EXPECT_TRUE(door->IsClosed());
}

TEST_F(DoorSpellsTest, OpenRollsAsItStartsWaitingUnlessCastFromAnItem)
{
    Dice100::SetSource([](int32_t, int32_t) { return 90; }); // fails a chance of 50
    EntityEffectManager* player = MakePlayer(5);
    Cast(player, Open::EffectKey, 50);
    // The roll is made during the assignment itself: 90 against a chance of 50 fails, and the
    // effect is gone before any door is clicked.
    EXPECT_EQ(player->EffectCount(), 0) << "a failed roll leaves nothing behind";
    EXPECT_EQ(hudTexts, std::vector<std::string>{"spellEffectFailed"});

    KorvanmereCoreItem wand;
    // The dice still give 90, so a wait that starts here shows that a cast from an item is not
    // rolled.
    Cast(player, Open::EffectKey, 50, &wand);
    Open* open = player->FindIncumbentEffect<Open>();
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->CastByItem());
    EXPECT_FALSE(open->CastBySkeletonKey()) << "only an artifact of the key's picture";
}

TEST_F(DoorSpellsTest, AWaitingSpellSurvivesALoadAndSaysItIsReadyAgain)
{
    EntityEffectManager* player = MakePlayer(12);
    Cast(player, Lock::EffectKey);
    Cast(player, Open::EffectKey);
    const auto saved = player->GetInstancedBundlesSaveData();
    // Drops the lines of the two casts, so what follows comes from the load alone.
    hudTexts.clear();
    player->RestoreInstancedBundleSaveData(saved);
    EXPECT_EQ(hudTexts, (std::vector<std::string>{"readyToLock", "readyToOpen"}));
    Lock* lock = player->FindIncumbentEffect<Lock>();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->RoundsRemaining(), 1);
    EXPECT_TRUE(lock->IsIncumbent());

    // The open spell rolls again as it comes back.
    Dice100::SetSource([](int32_t, int32_t) { return 100; });
    hudTexts.clear();
    player->RestoreInstancedBundleSaveData(saved);
    ASSERT_NE(player->FindIncumbentEffect<Open>(), nullptr);
    // A failed roll at the cast leaves nothing, but after a load the effect stays, already spent.
    // A roll of 100 fails even a chance of 100, and the lock spell is not touched by it.
    EXPECT_TRUE(player->FindIncumbentEffect<Open>()->IsSpent());
    EXPECT_EQ(hudTexts, (std::vector<std::string>{"readyToLock", "spellEffectFailed"}));
}

TEST_F(DoorSpellsTest, FrontDoorsOpenFromTheLevelOfHalfTheirQuality)
{
    struct Case
    {
        int32_t quality, level;
        bool opens;
    };
    // Half of 17 is rounded down to 8, so level 7 is refused and level 8 gets in; quality 20 needs
    // level 10.
    for (const Case& c : {Case{17, 7, false}, Case{17, 8, true}, Case{20, 10, true}})
    {
        EntityEffectManager* player = MakePlayer(c.level);
        const int32_t lockValue = PlayerActivate::GetBuildingLockValue(c.quality);
        // The answer has three states: empty when no open spell is there, otherwise whether the
        // door opens. An empty optional does not compare equal to false, so the checks below tell
        // a refusal from a missing spell.
        EXPECT_EQ(DoorSpellEffect::TriggerExteriorOpenEffect(*player, lockValue), std::nullopt);
        Cast(player, Open::EffectKey);
        // The cast has just said that it is ready; that line is dropped so that only a refusal
        // counts below.
        hudTexts.clear();
        EXPECT_EQ(DoorSpellEffect::TriggerExteriorOpenEffect(*player, lockValue), c.opens) << c.quality << c.level;
        EXPECT_EQ(hudTexts.size(), c.opens ? 0u : 1u);
        // Spent, it still answers front doors until the next round.
        EXPECT_TRUE(player->FindIncumbentEffect<Open>()->IsSpent());
        EXPECT_EQ(DoorSpellEffect::TriggerExteriorOpenEffect(*player, lockValue), c.opens);
        player->DoMagicRound();
        EXPECT_EQ(DoorSpellEffect::TriggerExteriorOpenEffect(*player, lockValue), std::nullopt);
    }
}

} // namespace
} // namespace km
