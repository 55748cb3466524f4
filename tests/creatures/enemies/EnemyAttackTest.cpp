/*
 * Checks how blows between enemies and the player are resolved, in both directions. The start roll
 * and the pause between blows are first checked as plain calculations. The other tests build a
 * scene: Striker places an enemy with a measured target, Strike makes it resolve one blow, and the
 * effects are read from the victim or from the messages logged on the player. The player's own
 * strikes go through the WeaponServices hook instead. Damage comes from the fixture's override of
 * the formula, so a test sets blowDamage before it strikes.
 */
#include "EnemyFixture.h"

#include "creatures/enemies/EnemyAttack.h"
#include "engine/math/Quaternion.h"
#include "player/activation/ActivationServices.h"
#include "player/weapons/WeaponServices.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/records/EnchantmentSettings.h"
#include "utility/KMRandom.h"
#include "world/streaming/PlayerGPS.h"

#include <any>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace km {
namespace {

// Keeps the messages the player object is sent.
class MessageLog : public Component
{
public:
    std::vector<std::pair<std::string, int32_t>> messages;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<MessageLog>(*this); }
    bool ReceiveMessage(const std::string& message, const std::any& argument) override
    {
        // The pointer form of any_cast gives null instead of throwing when the argument is not an
        // int32_t, so a message without a number is still logged, with 0.
        const int32_t* value = std::any_cast<int32_t>(&argument);
        messages.emplace_back(message, value ? *value : 0);
        return true;
    }
    int32_t Count(const std::string& name) const
    {
        int32_t n = 0;
        for (const auto& [message, value] : messages)
            n += message == name ? 1 : 0;
        return n;
    }
};

// Blows resolved by hand: the senses see everything and are stepped once
// to measure the target, then the sprite's hit frame is raised.
class EnemyAttackTest : public fixtures::EnemyFixture
{
protected:
    EnemyAttackTest()
    {
        RegisterSourceResource("ItemTemplates.json", ItemHelper::itemTemplatesFilename);
        RegisterSourceResource("MagicItemTemplates.json", ItemHelper::magicItemTemplatesFilename);
        playerLog = player->AddComponent<MessageLog>();
        // The watch lowers the legal reputation of the player's region.
        player->AddComponent<PlayerGPS>();
        // Every blow deals a fixed 3 and remembers whether it was armed.
        FormulaHelper::RegisterOverride(
            std::make_shared<const FormulaProvider>("Blows", 1), "CalculateAttackDamage",
            [this](KorvanmereEntity&, KorvanmereEntity&, bool, int32_t, KorvanmereCoreItem* weapon) {
                // Both members are used when a blow is struck, not when the override is
                // registered, so 3 is just the default and a test can change blowDamage between
                // two strikes. A null weapon is how the formula learns of an unarmed blow.
                lastBlowArmed = weapon != nullptr;
                return blowDamage;
            });
    }

    // An enemy at the position facing the yaw (degrees), its target the
    // player or the other enemy.
    SceneObject* Striker(MobileTypes type, const Vector3& position, float yaw,
                         KorvanmereEntityBehaviour* target = nullptr)
    {
        SceneObject* enemy = MakeEnemy(type, position);
        enemy->transform().SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
        EnemySenses* senses = Senses(enemy);
        // Sight is forced, so that a blow here depends on reach, arc and damage and not on what
        // stands between the two.
        senses->CanSeeTargetHandler = [](KorvanmereEntityBehaviour*) { return true; };
        Engine::RunFrame(0.0f);
        senses->SetPlayer(playerBehaviour);
        senses->SetTarget(target ? target : playerBehaviour);
        // Must come after the enemy is turned and the target set, because it takes the
        // measurements by which the next Strike is judged.
        senses->Step();
        return enemy;
    }

    // Raising the flag by hand means that no start roll has to succeed first. FrameStep lowers the
    // flag again, so one call resolves one blow.
    static void Strike(SceneObject* enemy)
    {
        Sprite(enemy)->SetDoMeleeDamage(true);
        enemy->GetComponent<EnemyAttack>()->FrameStep();
    }

    // Sums the whole log, so two hits of 3 give 6. To read the damage of a single blow, clear the
    // log before it.
    int32_t Removed() const
    {
        int32_t total = 0;
        for (const auto& [message, value] : playerLog->messages)
            total += message == "RemoveHealth" ? value : 0;
        return total;
    }

    // The player's strike on the enemy's sprite, with or without a weapon
    // in hand, by hand or by arrow.
    static std::optional<WeaponStrikeResult> PlayerStrike(SceneObject* enemy, bool armed, bool arrowHit = false,
                                                          bool arrowSummoned = false)
    {
        // A strike whose weapon is left empty is one with bare hands. The weapon set here gets no
        // identity, so it does not lead to an item the player owns; a test that needs that link
        // fills in the strike itself.
        WeaponStrike strike;
        if (armed)
            strike.weapon = WeaponHandItem{};
        strike.arrowHit = arrowHit;
        strike.arrowSummoned = arrowSummoned;
        strike.hitObject = &Sprite(enemy)->sceneObject();
        strike.impactPosition = enemy->transform().position();
        return WeaponServices::WeaponDamage(strike);
    }

    // The arrows the enemy carries, counted by the stack.
    static int32_t Arrows(SceneObject* enemy)
    {
        // Arrows can lie in one stack, so counting items instead of stackCount could miss an arrow
        // added to an existing stack.
        int32_t count = 0;
        for (const ItemPtr& arrow : Entity(enemy)->Items().SearchItems(ItemGroups::Weapons,
                                                                      static_cast<int32_t>(Weapons::Arrow)))
            count += arrow->stackCount;
        return count;
    }

    MessageLog* playerLog = nullptr;
    // What the overridden formula returns for the next blow; 0 makes it a miss.
    int32_t blowDamage = 3;
    bool lastBlowArmed = false;
};

// The division is a whole-number one: at speed 40 the limit is 40 / 8 + 6 = 11, so r = 50 fails
// with remainder 10 and r = 91 passes with 11. The minimum of 8 keeps slow enemies able to strike
// at all: at speed 5 the remainders would end at 4, below the limit of 6.
TEST(EnemyAttackRules, BlowStartsOnTheClassicRollAtSpeedEightOrMore)
{
    struct Case
    {
        uint32_t r;
        int32_t speed;
        bool starts;
    };
    // s = max(speed, 8); a blow needs r mod s >= s / 8 + 6.
    const Case cases[] = {{7, 8, true},   {6, 8, false}, {15, 1, true},  {14, 0, false},
                          {11, 40, true}, {10, 40, false}, {50, 40, false}, {91, 40, true}};
    for (const Case& c : cases)
        EXPECT_EQ(EnemyAttack::BlowStarts(c.r, c.speed), c.starts) << "r " << c.r << " speed " << c.speed;
    // Slow enemies start a blow on one roll in eight.
    int32_t started = 0;
    // Speed 5 counts as 8, where 7 is the one remainder that passes. The 800 values of r hold 100
    // full rounds of 8, hence exactly 100 blows.
    for (uint32_t r = 0; r < 800; ++r)
        started += EnemyAttack::BlowStarts(r, 5) ? 1 : 0;
    EXPECT_EQ(started, 100);
}

// Level and reflexes shift the draw before it is divided by 980. The novice row gains 1350 on its
// draw of 1500, which gives 2850 / 980, about 2.91 seconds. In the last row the shift eats up the
// whole 1500, and the result is cut off at 0. Both rows change level and reflexes together, so
// they check the joint effect and not the share of each.
TEST(EnemyAttackRules, MeleePauseFollowsPlayerLevelAndReflexes)
{
    struct Case
    {
        int32_t draw, level, reflexes;
        float seconds;
    };
    const Case cases[] = {
        {1500, 10, 2, 1500.0f / 980.0f}, // average level 10: 1.53 ..
        {3000, 10, 2, 3000.0f / 980.0f}, // .. 3.06 seconds
        {1500, 1, 4, 2850.0f / 980.0f},  // a slow novice gets longer pauses
        {1500, 40, 0, 0.0f},             // never below 0
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(EnemyAttack::MeleePause(c.draw, c.level, c.reflexes), c.seconds)
            << "draw " << c.draw << " level " << c.level << " reflexes " << c.reflexes;
}

TEST_F(EnemyAttackTest, KnockbackOfARatAndItsFloor)
{
    SceneObject* rat = MakeEnemy(MobileTypes::Rat, Vector3(0.0f, 1.0f, 5.0f));
    const int32_t weight = Entity(rat)->GetWeightInClassicUnits();
    // The expected speed rests on the rat's weight as well as on the formula, so changing what a
    // rat weighs also breaks this line.
    EXPECT_NEAR(EnemyAttack::KnockbackSpeedFor(10, weight), 9.928f, 0.001f);
    // A light blow on a heavy victim would fall to the floor or below it, and the floor is what
    // comes back.
    EXPECT_FLOAT_EQ(EnemyAttack::KnockbackSpeedFor(1, 400), EnemyAttack::knockbackFloor);
}

// The rows bracket the limits: reach ends somewhere between 2 and 2.4, and the arc between 30 and
// 40 degrees to a side. Yaw 150 is 30 degrees off because 180 faces the player squarely.
TEST_F(EnemyAttackTest, ABlowSendsRemoveHealthToThePlayerWithinReachAndArc)
{
    struct Case
    {
        const char* name;
        Vector3 position;
        float yaw;
        bool hits;
    };
    // The player stands at the origin; the enemy faces -z (yaw 180) toward it.
    const Case cases[] = {
        {"in front at 2", Vector3(0.0f, 0.95f, 2.0f), 180.0f, true},
        {"beyond reach at 2.4", Vector3(0.0f, 0.95f, 2.4f), 180.0f, false},
        {"30 degrees off", Vector3(0.0f, 0.95f, 2.0f), 150.0f, true},
        {"40 degrees off", Vector3(0.0f, 0.95f, 2.0f), 140.0f, false},
    };
    for (const Case& c : cases)
    {
        playerLog->messages.clear();
        SceneObject* warrior = Striker(MobileTypes::SkeletalWarrior, c.position, c.yaw);
        Strike(warrior);
        EXPECT_EQ(Removed(), c.hits ? 3 : 0) << c.name;
        // A hit plays one sound and a miss none. The two counts are added because this test leaves
        // open whether the warrior is armed.
        EXPECT_EQ(playerLog->Count("PlayWeaponlessHitSound") + playerLog->Count("PlayWeaponHitSound"),
                  c.hits ? 1 : 0)
            << c.name;
        // The flag has to drop after a miss too, or the same swing could be resolved again on a
        // later frame.
        EXPECT_FALSE(Sprite(warrior)->DoMeleeDamage()) << c.name;
        SceneObject::Destroy(warrior);
        Engine::RunFrame(0.0f);
    }
}

TEST_F(EnemyAttackTest, AMissDealsNothingAndABlowBelowOneIsAMiss)
{
    blowDamage = 0;
    SceneObject* warrior = Striker(MobileTypes::SkeletalWarrior, Vector3(0.0f, 0.95f, 1.5f), 180.0f);
    Strike(warrior);
    // The log must be empty altogether: a miss sends neither RemoveHealth nor a hit sound.
    EXPECT_EQ(playerLog->messages.size(), 0u);
    EXPECT_EQ(warrior->GetComponent<EnemyAttack>()->Damage(), 0);
}

TEST_F(EnemyAttackTest, EnemyAgainstEnemyHurtsKnocksBackAndTurnsTheVictim)
{
    blowDamage = 10;
    SceneObject* rat = MakeEnemy(MobileTypes::Rat, Vector3(0.0f, 1.0f, 5.0f), 0.8f);
    Engine::RunFrame(0.0f);
    const int32_t ratHealth = Entity(rat)->CurrentHealth();
    SceneObject* orc = Striker(MobileTypes::Orc, Vector3(0.0f, 1.0f, 3.5f), 0.0f,
                               rat->GetComponent<KorvanmereEntityBehaviour>());
    // The rat is made peaceful before the blow, yet it must still take the orc as its target once
    // struck.
    Motor(rat)->SetIsHostile(false);
    Strike(orc);
    // Health stops at 0, so the expected value does too if the rat has fewer than 10 points.
    EXPECT_EQ(Entity(rat)->CurrentHealth(), std::max(0, ratHealth - 10));
    EXPECT_NEAR(Motor(rat)->KnockbackSpeed(), EnemyAttack::KnockbackSpeedFor(10, Entity(rat)->GetWeightInClassicUnits()),
                1e-4f);
    // The orc stands at z 3.5 and the rat at z 5, so away from the attacker is +z.
    EXPECT_NEAR(Motor(rat)->KnockbackDirection().z, 1.0f, 1e-4f);
    EXPECT_EQ(Senses(rat)->Target(), orc->GetComponent<KorvanmereEntityBehaviour>());
    EXPECT_EQ(playerLog->messages.size(), 0u);

    // A victim already flying back gets no new push.
    Motor(rat)->SetKnockbackSpeed(2.0f);
    Strike(orc);
    // A fresh push of 10 damage moves a rat at about 9.9, so a speed still at 2 shows that the
    // second blow left it alone.
    EXPECT_FLOAT_EQ(Motor(rat)->KnockbackSpeed(), 2.0f);
}

TEST_F(EnemyAttackTest, IronCountsAsUnarmedAgainstAnEnemyThatNeedsSilverButNotAgainstThePlayer)
{
    SceneObject* ghost = MakeEnemy(MobileTypes::Ghost, Vector3(0.0f, 1.0f, 5.0f));
    Engine::RunFrame(0.0f);
    SceneObject* orc = Striker(MobileTypes::Orc, Vector3(0.0f, 1.0f, 3.5f), 0.0f,
                               ghost->GetComponent<KorvanmereEntityBehaviour>());
    ItemPtr iron = ItemBuilder::CreateWeapon(Weapons::Longsword, WeaponMaterialTypes::Iron);
    Entity(orc)->Items().AddItem(iron);
    Entity(orc)->ItemEquipTable().EquipItem(iron, true, false);
    // These two checks guard the meaning of the test. With no sword in hand the blow would be
    // unarmed anyway, and if iron were good enough for a ghost the rule would not come into play.
    ASSERT_NE(Entity(orc)->ItemEquipTable().GetItem(EquipSlots::RightHand), nullptr);
    ASSERT_GT(Entity(ghost)->MobileEnemy().MinMetalToHit, iron->NativeMaterialValue());

    Strike(orc);
    EXPECT_FALSE(lastBlowArmed);

    // Stands on the other side of the player, at z -1.5, so yaw 0 faces it. The sword is again
    // iron, but against the player the metal makes no difference and the blow stays armed.
    SceneObject* knight = Striker(MobileTypes::Orc, Vector3(0.0f, 0.95f, -1.5f), 0.0f);
    ItemPtr ironToo = ItemBuilder::CreateWeapon(Weapons::Longsword, WeaponMaterialTypes::Iron);
    Entity(knight)->Items().AddItem(ironToo);
    Entity(knight)->ItemEquipTable().EquipItem(ironToo, true, false);
    Strike(knight);
    EXPECT_TRUE(lastBlowArmed);
    EXPECT_EQ(playerLog->Count("PlayWeaponHitSound"), 1);
}

TEST_F(EnemyAttackTest, TheWatchAsksOnceThenHeldBlowLandsOnNo)
{
    auto* playerEntity = dynamic_cast<PlayerEntity*>(playerBehaviour->Entity().get());
    ASSERT_NE(playerEntity, nullptr);
    playerEntity->SetCrimeCommittedQuietly(Crimes::Assault);
    std::vector<ActivationMessageBox> boxes;
    // The box is copied out, so that its onButton can be pressed after Strike has returned.
    // Returning true reports that the question was shown.
    ActivationServices::ShowMessageBox = [&boxes](const ActivationMessageBox& box) {
        boxes.push_back(box);
        return true;
    };
    SceneObject* watchman = Striker(MobileTypes::Knight_CityWatch, Vector3(0.0f, 0.95f, 1.5f), 180.0f);

    Strike(watchman);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].yesNo);
    // The question holds the blow back, so nothing is removed yet. Answering No, which is false,
    // releases that same blow for 3 without another Strike.
    EXPECT_EQ(Removed(), 0);
    EXPECT_TRUE(playerEntity->HaveShownSurrenderToGuardsDialogue());
    boxes[0].onButton(false);
    EXPECT_EQ(Removed(), 3);

    // Later blows land without a question.
    Strike(watchman);
    // The question has been marked as shown, so the next blow goes straight through and the total
    // rises from 3 to 6.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Removed(), 6);
}

TEST_F(EnemyAttackTest, WithoutAMessageBoxTheWatchsBlowLandsAndIsLogged)
{
    auto* playerEntity = dynamic_cast<PlayerEntity*>(playerBehaviour->Entity().get());
    playerEntity->SetCrimeCommittedQuietly(Crimes::Assault);
    SceneObject* watchman = Striker(MobileTypes::Knight_CityWatch, Vector3(0.0f, 0.95f, 1.5f), 180.0f);
    Strike(watchman);
    // With no way to ask, the blow is dealt at once instead of being held for an answer that
    // cannot come.
    EXPECT_EQ(Removed(), 3);
    // log comes from the base fixture; it is not playerLog, which holds the messages sent to the
    // player.
    EXPECT_TRUE(log.Contains("surrender question"));
}

TEST_F(EnemyAttackTest, TheMeleeTimerStartsOnlyWhenABlowStarts)
{
    auto* playerEntity = dynamic_cast<PlayerEntity*>(playerBehaviour->Entity().get());
    // At level 10 with average reflexes the draw is not shifted, so the bounds below are the bare
    // range of 1500 to 3000 divided by 980. Another level or reflex setting would move them.
    playerEntity->SetLevel(10);
    playerEntity->SetReflexes(PlayerReflexes::Average);
    SceneObject* warrior = Striker(MobileTypes::SkeletalWarrior, Vector3(0.0f, 0.95f, 1.5f), 180.0f);
    auto* attack = warrior->GetComponent<EnemyAttack>();
    for (int32_t i = 0; i < 50; ++i)
    {
        // Each reset makes a new random draw, hence the 50 rounds. The margin of 1e-5 absorbs
        // float rounding at the two ends.
        attack->ResetMeleeTimer();
        EXPECT_GE(attack->MeleeTimer, 1500.0f / 980.0f - 1e-5f);
        EXPECT_LE(attack->MeleeTimer, 3000.0f / 980.0f + 1e-5f);
    }
    // Far from the player no blow starts, so the timer runs down and stays 0.
    SceneObject* far = Striker(MobileTypes::SkeletalWarrior, Vector3(0.0f, 0.95f, 30.0f), 180.0f);
    KMRandom::srand(7);
    Run(3.0f);
    EXPECT_EQ(far->GetComponent<EnemyAttack>()->MeleeTimer, 0.0f);
    EXPECT_NE(Sprite(far)->EnemyState(), MobileStates::PrimaryAttack);
}

TEST_F(EnemyAttackTest, AWarriorNextToThePlayerStartsABlowWithinSeconds)
{
    // Whether a blow starts hangs on a roll, so the seed fixes the sequence and the 500 frames put
    // a bound on the wait.
    KMRandom::srand(12345);
    SceneObject* warrior = Striker(MobileTypes::SkeletalWarrior, Vector3(0.0f, 0.95f, 1.5f), 180.0f);
    bool started = false;
    for (int32_t i = 0; i < 500 && !started; ++i)
    {
        Engine::RunFrame(Step);
        started = Sprite(warrior)->EnemyState() == MobileStates::PrimaryAttack;
    }
    EXPECT_TRUE(started);
    // The loop ends with the frame in which the blow began, so the timer is read before it has
    // time to run down to 0 again.
    EXPECT_GT(warrior->GetComponent<EnemyAttack>()->MeleeTimer, 0.0f);
}

TEST_F(EnemyAttackTest, ThePlayersStrikeHurtsTheEnemyAndBleedsItsRecordsBlood)
{
    blowDamage = 4;
    SceneObject* warrior = MakeEnemy(MobileTypes::SkeletalWarrior, Vector3(0.0f, 1.0f, 2.0f));
    Engine::RunFrame(0.0f);
    const int32_t health = Entity(warrior)->CurrentHealth();
    // The hook has to be filled before it can be called; asserting it here gives a clear failure
    // instead of a call on an empty function.
    ASSERT_TRUE(WeaponServices::WeaponDamage);
    WeaponStrike strike;
    // The sprite child is what the ray hits.
    strike.hitObject = &Sprite(warrior)->sceneObject();
    strike.impactPosition = Vector3(0.0f, 1.0f, 1.6f);
    const std::optional<WeaponStrikeResult> result = WeaponServices::WeaponDamage(strike);
    ASSERT_TRUE(result);
    // The strike named the sprite child, but the result leads back to the enemy that owns it.
    EXPECT_EQ(result->enemy, warrior);
    EXPECT_EQ(result->damage, 4);
    EXPECT_EQ(result->weight, Entity(warrior)->GetWeightInClassicUnits());
    EXPECT_EQ(Entity(warrior)->CurrentHealth(), health - 4);
    EXPECT_TRUE(Motor(warrior)->IsHostile());
    SceneObject* splash = SceneObject::Find("BloodSplash");
    ASSERT_NE(splash, nullptr);
    // Checks the distance alone: the splash lies 0.02 from the impact point, and the direction is
    // left open.
    EXPECT_NEAR(Vector3::Distance(splash->transform().position(), strike.impactPosition), 0.02f, 1e-4f);

    // Nothing that can be struck: no answer.
    strike.hitObject = player;
    EXPECT_FALSE(WeaponServices::WeaponDamage(strike));
}

TEST_F(EnemyAttackTest, ThePlayersArrowStaysWithTheEnemyHitOrMissUnlessItWasConjured)
{
    SceneObject* warrior = MakeEnemy(MobileTypes::SkeletalWarrior, Vector3(0.0f, 1.0f, 2.0f));
    Engine::RunFrame(0.0f);
    const struct
    {
        const char* name;
        bool arrowHit, summoned;
        int32_t damage, arrowsKept;
    } cases[] = {
        {"a melee blow", false, false, 4, 0},
        {"an arrow that hurts", true, false, 4, 1},
        {"an arrow that misses", true, false, 0, 1},
        {"a conjured arrow", true, true, 4, 0},
    };
    for (const auto& c : cases)
    {
        blowDamage = c.damage;
        // One warrior goes through all the rows and keeps its arrows, so each row compares with
        // the count taken just before its strike.
        const int32_t before = Arrows(warrior);
        // A miss must still give a result. An empty one means that there was nothing to strike,
        // which is not the same as a blow of 0.
        ASSERT_TRUE(PlayerStrike(warrior, true, c.arrowHit, c.summoned)) << c.name;
        EXPECT_EQ(Arrows(warrior) - before, c.arrowsKept) << c.name;
    }
}

TEST_F(EnemyAttackTest, ABlowThatDealsNothingIsParriedByAParryingEnemyOrSwishesUnlessItIsAnArrow)
{
    SceneObject* warrior = MakeEnemy(MobileTypes::SkeletalWarrior, Vector3(0.0f, 1.0f, 2.0f));
    SceneObject* rat = MakeEnemy(MobileTypes::Rat, Vector3(2.0f, 1.0f, 2.0f));
    Engine::RunFrame(0.0f);
    // The rows below mean something only while these two enemies differ in parrying, so a change
    // to either record stops the test here.
    ASSERT_TRUE(Entity(warrior)->MobileEnemy().ParrySounds);
    ASSERT_FALSE(Entity(rat)->MobileEnemy().ParrySounds);
    const struct
    {
        const char* name;
        SceneObject* enemy;
        bool armed, arrowHit;
        int32_t damage;
        // True for a blow of 0 that is neither parried nor an arrow from a held weapon. Parrying
        // takes a weapon to parry, so bare hands swish even on the warrior, and an arrow strike
        // with no weapon set swishes in the same way.
        bool swish;
    } cases[] = {
        {"bare hands on a parrier", warrior, false, false, 0, true},
        {"a weapon on a parrier", warrior, true, false, 0, false},
        {"a weapon on a rat", rat, true, false, 0, true},
        {"an arrow on a rat", rat, true, true, 0, false},
        {"an arrow on a parrier", warrior, true, true, 0, false},
        {"an arrow without a bow", rat, false, true, 0, true},
        {"a blow that hurts", rat, false, false, 2, false},
    };
    for (const auto& c : cases)
    {
        blowDamage = c.damage;
        const std::optional<WeaponStrikeResult> result = PlayerStrike(c.enemy, c.armed, c.arrowHit);
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->enemy, c.enemy) << c.name;
        EXPECT_EQ(result->swingSound, c.swish) << c.name;
    }
}

TEST_F(EnemyAttackTest, AnEnchantedWeaponsPayloadsChangeWhatTheEnemyTakesButNotTheKnockback)
{
    SceneObject* warrior = MakeEnemy(MobileTypes::SkeletalWarrior, Vector3(0.0f, 1.0f, 2.0f));
    Engine::RunFrame(0.0f);
    // Hides the fixture's member of the same name, which is the scene object; this one is the
    // entity that carries the items.
    auto* player = dynamic_cast<PlayerEntity*>(playerBehaviour->Entity().get());
    ASSERT_NE(player, nullptr);
    ItemPtr sword = ItemBuilder::CreateWeapon(Weapons::Longsword, WeaponMaterialTypes::Iron);
    ASSERT_NE(sword, nullptr);
    sword->SetCustomEnchantments(std::vector<CustomEnchantment>{{"Burning", ""}});
    player->Items().AddItem(sword);
    player->ItemEquipTable().EquipItem(sword);
    // A fixed +5 takes the place of the enchantment's own effect, so its share is easy to pick out
    // in the numbers below.
    RulesServices::DoStrikePayloads = [](KorvanmereEntity&, KorvanmereCoreItem&, KorvanmereEntity&, int32_t damage) {
        return damage + 5;
    };
    KorvanmereEntityBehaviour* victim = warrior->GetComponent<KorvanmereEntityBehaviour>();
    std::vector<int32_t> told;
    const Connection heard = sword->OnWeaponStrike.Add(
        [&told, victim](KorvanmereCoreItem&, KorvanmereEntityBehaviour* receiver, int32_t damage) {
            EXPECT_EQ(receiver, victim);
            told.push_back(damage);
        });
    WeaponStrike strike;
    strike.weapon = WeaponHandItem{};
    // Ties the strike to the equipped sword, so that the payloads and the sword's own event come
    // into play. The pointer does not own the sword, which has to outlive the strike.
    strike.weapon->identity = sword.get();
    // The enemy itself is named here rather than its sprite child; both lead to the same victim.
    strike.hitObject = warrior;
    // A hit, and a parried blow that the payloads make hurt all the same.
    for (const int32_t blow : {4, 0})
    {
        blowDamage = blow;
        // Read anew on each pass, because the first blow has already taken 9 points.
        const int32_t health = Entity(warrior)->CurrentHealth();
        const std::optional<WeaponStrikeResult> result = WeaponServices::WeaponDamage(strike);
        ASSERT_TRUE(result) << blow;
        // Two numbers part here: the result keeps the formula's 4 or 0, while health drops by 9 or
        // 5. Putting the payload into the result would push the victim harder than the blow
        // itself.
        EXPECT_EQ(result->damage, blow) << "the blow's own damage knocks back";
        EXPECT_EQ(health - Entity(warrior)->CurrentHealth(), blow + 5) << blow;
    }
    // Listeners on the sword hear the total with the payload added, 4 + 5 and then 0 + 5, so a
    // blow that dealt nothing by itself is still reported.
    EXPECT_EQ(told, (std::vector<int32_t>{9, 5}));
}

} // namespace
} // namespace km
