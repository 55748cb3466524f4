/*
 * Exercises EnemyEntity::SetEnemyCareer with hand-built MobileEnemy records and checks what the
 * entity derives from them: level, health, armour, skills, spells, equipment variant, weight and
 * language. The code under test reaches the player, spells, soul traps and equipment through
 * replaceable static hooks, so the fixture and some tests install lambdas there that record calls
 * or return chosen answers. A hook or player level has to be in place before SetEnemyCareer runs,
 * because the entity is filled in during that call.
 */
#include "fixtures/LogCapture.h"
#include "player/StandInPlayerEntity.h"
#include "rules/ItemsFixture.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/items/ItemBuilder.h"

#include <gtest/gtest.h>

#include <set>

namespace km {
namespace {

// gtest builds a new fixture object for each test, so the player and both recording vectors start
// fresh; the static hooks do not, which is why constructor and destructor both reset them.
class EnemyEntityTest : public fixtures::ItemsFixture
{
protected:
    EnemyEntityTest()
    {
        // Has to come before the AssignEnemyEquipment assignment below, since a reset puts the
        // default kit code back and would drop the recorder.
        EnemyEntity::ResetStatics();
        RegisterSourceResource("StartingEquipment.json", ItemHelper::startingEquipmentFilename);
        player.Register();
        WriteEnglish({{"trapNoneEmpty", "You have no empty soul gem."}, {"trapFail", "The soul escapes."}});
        GameServices::AddHUDText = [this](const std::string& text) { hud.push_back(text); };
        // Stands in for real equipping: only the chosen variant is noted and no item is worn, so
        // armour values in tests that keep this hook come from the record alone.
        EnemyEntity::AssignEnemyEquipment = [this](const IPlayerEntity&, EnemyEntity&, int32_t variant) {
            variants.push_back(variant);
        };
    }
    ~EnemyEntityTest() override
    {
        // The recorder captures this, while the static holding it outlives the fixture. Without
        // the reset a later call would write into a destroyed vector.
        EnemyEntity::ResetStatics();
        GameRulesServices::Reset();
    }

    // Values are picked to be recognisable after conversion: ArmorValue 3 becomes 15 in each
    // armour slot (3 * 5), and MinMetalToHit 2 becomes Silver.
    static MobileEnemy Monster(int32_t id)
    {
        MobileEnemy record;
        record.ID = id;
        record.Level = 4;
        record.MinHealth = 10;
        record.MaxHealth = 20;
        record.ArmorValue = 3;
        record.Team = 2;
        record.MinMetalToHit = 2;
        record.Weight = 900;
        return record;
    }
    // Leaves level, health, armour and weight unset, because class enemies get their level from
    // the player. Class IDs map to a career index from 128 up, so 128 gives index 0.
    static MobileEnemy ClassEnemy(int32_t id, bool castsMagic = false)
    {
        MobileEnemy record;
        record.ID = id;
        record.CastsMagic = castsMagic;
        return record;
    }

    StandInPlayerEntity player;
    std::vector<std::string> hud;
    std::vector<int32_t> variants;
};

TEST_F(EnemyEntityTest, MonstersTakeTheirRecordsNumbers)
{
    std::set<int32_t> healths;
    // Health is rolled per enemy, so both ends of the range must turn up. With a uniform roll over
    // the 11 values, 200 tries miss an end about once in a hundred million runs.
    for (int32_t i = 0; i < 200; ++i)
    {
        EnemyEntity enemy(nullptr);
        enemy.SetEnemyCareer(Monster(3), EntityTypes::EnemyMonster);
        ASSERT_GE(enemy.MaxHealth(), 10);
        ASSERT_LE(enemy.MaxHealth(), 20);
        ASSERT_EQ(enemy.CurrentHealth(), enemy.MaxHealth());
        healths.insert(enemy.MaxHealth());
    }
    EXPECT_TRUE(healths.contains(10) && healths.contains(20));

    EnemyEntity bat(nullptr);
    bat.SetEnemyCareer(Monster(3), EntityTypes::EnemyMonster);
    EXPECT_EQ(bat.CareerIndex(), 3);
    EXPECT_EQ(bat.Level(), 4);
    // Skills follow 5 * level + 30, so level 4 gives 50.
    EXPECT_EQ(bat.Skills().GetPermanentSkillValue(KMCareer::Skills::Stealth), 50);
    for (const int8_t value : bat.ArmorValues())
        EXPECT_EQ(value, 15);
    EXPECT_EQ(bat.MinMetalToHit(), WeaponMaterialTypes::Silver);
    EXPECT_EQ(static_cast<int32_t>(bat.Team()), 2);
    EXPECT_TRUE(variants.empty()) << "a plain monster gets no equipment";
    EXPECT_EQ(bat.GetWeightInClassicUnits(), 900);
}

TEST_F(EnemyEntityTest, ClassEnemiesFollowThePlayersLevel)
{
    struct Case
    {
        int32_t playerLevel;
        int16_t skill;
        size_t band;
    };
    // Skill is 5 * level + 30 capped at 100: level 12 gives 90, level 20 would give 130 and stops
    // at 100. The spell band is level / 3 in whole numbers, so 14 gives 4; level 25 would give 8
    // but is held at 6.
    const Case cases[] = {{12, 90, 4}, {14, 100, 4}, {2, 40, 0}, {20, 100, 6}, {25, 100, 6}};
    // Names each bundle after its spell id, so the finished spellbook can be compared with the id
    // table by content, order and length.
    RulesServices::GetStandardSpell = [](int32_t id) -> std::optional<RulesServices::StandardSpell> {
        EffectBundleSettings bundle;
        bundle.Name = std::to_string(id);
        return RulesServices::StandardSpell{bundle.Name, bundle};
    };
    for (const Case& c : cases)
    {
        player.level = c.playerLevel;
        EnemyEntity mage(nullptr);
        mage.SetEnemyCareer(ClassEnemy(128, true), EntityTypes::EnemyClass);
        EXPECT_EQ(mage.CareerIndex(), 0);
        EXPECT_EQ(mage.Level(), c.playerLevel);
        EXPECT_EQ(mage.Skills().GetPermanentSkillValue(KMCareer::Skills::Stealth), c.skill) << c.playerLevel;
        EXPECT_EQ(mage.Skills().GetPermanentSkillValue(KMCareer::Skills::Destruction), 80);
        // For example, level 12 gives 220.
        EXPECT_EQ(mage.MaxMagicka(), 10 * c.playerLevel + 100);
        std::vector<std::string> names;
        for (const EffectBundleSettings& spell : mage.GetSpells())
            names.push_back(spell.Name);
        std::vector<std::string> expected;
        const size_t band = c.playerLevel < 21 ? static_cast<size_t>(c.playerLevel / 3) : 6;
        ASSERT_EQ(band, c.band);
        for (const uint8_t id : *EnemyEntity::EnemyClassSpells[band])
            expected.push_back(std::to_string(id));
        EXPECT_EQ(names, expected) << c.playerLevel;
    }
    EXPECT_EQ(EnemyEntity::EnemyClassSpells[4], &EnemyEntity::VoraiLordSpells);
}

TEST_F(EnemyEntityTest, TheWatchOutranksThePlayerAndVariantsAreFixedByCareer)
{
    player.level = 10;
    // The watch gets the player's level plus 3 to 6, so level 10 must produce exactly these four
    // values over the 100 tries.
    std::set<int32_t> levels;
    for (int32_t i = 0; i < 100; ++i)
    {
        EnemyEntity watch(nullptr);
        watch.SetEnemyCareer(ClassEnemy(146), EntityTypes::EnemyClass);
        levels.insert(watch.Level());
    }
    EXPECT_EQ(levels, (std::set<int32_t>{13, 14, 15, 16}));

    struct Case
    {
        MobileEnemy record;
        EntityTypes type;
        int32_t variant;
    };
    const Case cases[] = {{Monster(24), EntityTypes::EnemyMonster, 2}, {Monster(21), EntityTypes::EnemyMonster, 0},
                          {Monster(8), EntityTypes::EnemyMonster, 1},  {ClassEnemy(135), EntityTypes::EnemyClass, 0},
                          {ClassEnemy(136), EntityTypes::EnemyClass, 1}, {ClassEnemy(140), EntityTypes::EnemyClass, 1}};
    for (const Case& c : cases)
    {
        variants.clear();
        EnemyEntity enemy(nullptr);
        enemy.SetEnemyCareer(c.record, c.type);
        // Comparing with a one-element vector also fails when the hook is not called or is called
        // twice.
        ASSERT_EQ(variants, std::vector<int32_t>{c.variant}) << c.record.ID;
    }
    // Any other class gets 0 or 1 at random.
    std::set<int32_t> seen;
    for (int32_t i = 0; i < 100; ++i)
    {
        variants.clear();
        EnemyEntity knight(nullptr);
        knight.SetEnemyCareer(ClassEnemy(145), EntityTypes::EnemyClass);
        seen.insert(variants.at(0));
    }
    EXPECT_EQ(seen, (std::set<int32_t>{0, 1}));
}

TEST_F(EnemyEntityTest, ArmourIsCappedAfterTheKit)
{
    // Removes the fixture's recorder, so real equipment is assigned in this test.
    EnemyEntity::ResetStatics(); // the catalogue's own kits
    player.level = 30;
    // Every Dice100 roll returns its lower bound, which keeps those rolls repeatable.
    Dice100::SetSource([](int32_t min, int32_t) { return min; });
    EnemyEntity orc(nullptr);
    orc.SetEnemyCareer(Monster(7), EntityTypes::EnemyMonster);
    // Equipment may lower a slot, but none may end above 15 for this monster; class enemies have a
    // ceiling of 60 instead.
    for (const int8_t value : orc.ArmorValues())
        EXPECT_LE(value, 15);
    EnemyEntity knight(nullptr);
    knight.SetEnemyCareer(ClassEnemy(145), EntityTypes::EnemyClass);
    for (const int8_t value : knight.ArmorValues())
        EXPECT_LE(value, 60);
    // Boots leave the Feet value (the last slot is not read).
    EXPECT_EQ(knight.ArmorValues()[6], 60);
}

TEST_F(EnemyEntityTest, OtherEntityTypesLeaveAnEmptyCareer)
{
    for (const EntityTypes type : {EntityTypes::None, EntityTypes::Player})
    {
        EnemyEntity nobody(nullptr);
        // The record is one that works as a monster, so the entity type alone causes the
        // rejection. Even when Player is passed, the stored type stays None.
        nobody.SetEnemyCareer(Monster(3), type);
        EXPECT_EQ(nobody.CareerIndex(), -1);
        EXPECT_EQ(nobody.MaxHealth(), 0);
        EXPECT_EQ(nobody.EntityType(), EntityTypes::None);
        EXPECT_TRUE(variants.empty());
    }
}

TEST_F(EnemyEntityTest, SpellsTheEffectsDoNotKnowAreLoggedAndSkipped)
{
    fixtures::LogCapture log;
    EnemyEntity imp(nullptr);
    imp.SetEnemyCareer(Monster(1), EntityTypes::EnemyMonster);
    EXPECT_EQ(imp.SpellbookCount(), 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "Failed to locate enemy spell in standard spells list."));
    RulesServices::GetStandardSpell = [](int32_t id) -> std::optional<RulesServices::StandardSpell> {
        // Covers the second failure path: the spell is found but has no effect bundle. Only that
        // spell is dropped, and the other three still reach the book.
        if (id == 7)
            return RulesServices::StandardSpell{"Frostbite", std::nullopt};
        EffectBundleSettings bundle;
        return RulesServices::StandardSpell{"Other", bundle};
    };
    EnemyEntity second(nullptr);
    second.SetEnemyCareer(Monster(1), EntityTypes::EnemyMonster);
    EXPECT_EQ(second.SpellbookCount(), 3);
    EXPECT_TRUE(log.Contains(LogType::Error, "Failed to create effect bundle for enemy spell: Frostbite"));
}

TEST_F(EnemyEntityTest, ASoulTrapWithoutAnEmptyGemKeepsTheEnemyAlive)
{
    EnemyEntity ghost(nullptr);
    ghost.SetEnemyCareer(Monster(18), EntityTypes::EnemyMonster);
    int32_t attempts = 0;
    RulesServices::TrapSoul = [&](KorvanmereEntity&, int32_t id) {
        ++attempts;
        EXPECT_EQ(id, 18);
        return RulesServices::SoulTrapResult::NoEmptyGem;
    };
    ghost.SetSoulTrapActive(true);
    // With no empty gem the trap holds health at 1 and stays active, so the second lethal call
    // tries again and repeats the message.
    EXPECT_EQ(ghost.SetHealth(0), 1);
    EXPECT_EQ(ghost.SetHealth(-5), 1);
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(hud, (std::vector<std::string>{"You have no empty soul gem.", "You have no empty soul gem."}));

    // A failed roll lets the enemy die and uses up the trap, so it has to be switched on again
    // before ClearConstantEffects can be checked.
    RulesServices::TrapSoul = [](KorvanmereEntity&, int32_t) { return RulesServices::SoulTrapResult::RollFailed; };
    EXPECT_EQ(ghost.SetHealth(0), 0);
    EXPECT_FALSE(ghost.SoulTrapActive());
    ghost.SetSoulTrapActive(true);
    ghost.ClearConstantEffects();
    EXPECT_FALSE(ghost.SoulTrapActive());
}

TEST_F(EnemyEntityTest, TraitsFollowTheCareerIndex)
{
    struct Case
    {
        MobileEnemy record;
        EntityTypes type;
        KMCareer::EnemyGroups group;
        KMCareer::Skills language;
    };
    MobileEnemy woman = ClassEnemy(130);
    woman.Gender = MobileEnemy::MobileGender::Female;
    // The group depends on the career index, so class 128 and monster 0, both index 0, share
    // Animals. The language also depends on the entity type: the same two give Etiquette and None.
    const Case cases[] = {
        {ClassEnemy(128), EntityTypes::EnemyClass, KMCareer::EnemyGroups::Animals, KMCareer::Skills::Etiquette},
        {ClassEnemy(135), EntityTypes::EnemyClass, KMCareer::EnemyGroups::Humanoid, KMCareer::Skills::Streetwise},
        {Monster(0), EntityTypes::EnemyMonster, KMCareer::EnemyGroups::Animals, KMCareer::Skills::None},
        {Monster(1), EntityTypes::EnemyMonster, KMCareer::EnemyGroups::Humanoid, KMCareer::Skills::Impish},
        {Monster(25), EntityTypes::EnemyMonster, KMCareer::EnemyGroups::Vorai, KMCareer::Skills::Voraic},
        {Monster(32), EntityTypes::EnemyMonster, KMCareer::EnemyGroups::Undead, KMCareer::Skills::Etiquette},
        {Monster(36), EntityTypes::EnemyMonster, KMCareer::EnemyGroups::None, KMCareer::Skills::None},
        {woman, EntityTypes::EnemyClass, KMCareer::EnemyGroups::Humanoid, KMCareer::Skills::Etiquette},
    };
    for (const Case& c : cases)
    {
        EnemyEntity enemy(nullptr);
        enemy.SetEnemyCareer(c.record, c.type);
        EXPECT_EQ(enemy.GetEnemyGroup(), c.group) << c.record.ID;
        EXPECT_EQ(enemy.GetLanguageSkill(), c.language) << c.record.ID;
    }
    EnemyEntity female(nullptr);
    female.SetEnemyCareer(woman, EntityTypes::EnemyClass);
    // Class weight comes from gender, not from the record's Weight, which ClassEnemy never sets;
    // both enemies here use ID 130.
    EXPECT_EQ(female.GetWeightInClassicUnits(), 240);
    EnemyEntity male(nullptr);
    male.SetEnemyCareer(ClassEnemy(130), EntityTypes::EnemyClass);
    EXPECT_EQ(male.GetWeightInClassicUnits(), 350);
}

} // namespace
} // namespace km
