/*
 * Checks the table of enemy records and what is built from it: the dictionary by id, lookups by id
 * and by name, packed corpse keys and the shared animation sets. Tests of the rows read
 * EnemyBasics::Enemies() directly or through Record and compare them with numbers written out
 * here, so a deliberate change to a checked row has to be repeated in these expectations. The name
 * service and the animation sets are global state that outlives a test, which is why the fixture
 * resets both at the end of each one.
 */
#include "creatures/enemies/EnemyBasics.h"

#include "scene/mobiles/EnemyAnimationSets.h"
#include "scene/mobiles/MobileServices.h"

#include <gtest/gtest.h>

#include <string>

namespace km {
namespace {

class EnemyBasicsTest : public ::testing::Test
{
protected:
    // Runs after a failed test too, so a name function or filled sets left by one test cannot
    // change the result of the next.
    ~EnemyBasicsTest() override
    {
        MobileServices::Reset();
        EnemyAnimationSets::Reset();
    }

    // Scans the table for the id and returns a reference into it, so the table has to outlive the
    // call. An id without a record throws, which fails the calling test at once instead of letting
    // it compare a default record.
    static const MobileEnemy& Record(MobileTypes type)
    {
        for (const MobileEnemy& e : EnemyBasics::Enemies())
            if (e.ID == static_cast<int32_t>(type))
                return e;
        throw std::logic_error("no record");
    }
};

TEST_F(EnemyBasicsTest, The62RecordsComeInTableOrderAndTheDictionaryHoldsEachOnce)
{
    const auto& enemies = EnemyBasics::Enemies();
    ASSERT_EQ(enemies.size(), 62u);
    // Ids 0 to 42 sit at the index equal to their id.
    for (int32_t i = 0; i <= 42; ++i)
        EXPECT_EQ(enemies[static_cast<size_t>(i)].ID, i);
    // The second block starts at index 43 with id 128 and ends at index 61 with id 146, which
    // makes 43 + 19 = 62 records. From 43 on, an id is therefore not an index.
    for (int32_t i = 0; i < 19; ++i)
        EXPECT_EQ(enemies[static_cast<size_t>(43 + i)].ID, 128 + i);
    const auto dict = EnemyBasics::BuildEnemyDict();
    // As many keys as records means that no two records share an id.
    EXPECT_EQ(dict.size(), 62u);
    EXPECT_EQ(dict.at(15).MaleTexture, 270);
}

TEST_F(EnemyBasicsTest, RowsCarryTheirNumbers)
{
    const MobileEnemy& warrior = Record(MobileTypes::SkeletalWarrior);
    EXPECT_EQ(warrior.Level, 9);
    EXPECT_EQ(warrior.MinHealth, 17);
    EXPECT_EQ(warrior.MaxHealth, 66);
    EXPECT_EQ(warrior.ArmorValue, 2);
    EXPECT_EQ(warrior.Affinity, static_cast<int32_t>(MobileAffinity::Undead));
    EXPECT_EQ(warrior.Team, 13);
    EXPECT_EQ(warrior.LootTableKey, "H");
    EXPECT_EQ(warrior.BloodIndex, 2);
    EXPECT_EQ(warrior.MoveSound, 160);
    EXPECT_EQ(warrior.AttackSound, 162);
    // Four flags share one expectation, so a failure here does not tell which of them is off.
    EXPECT_TRUE(warrior.HasIdle && warrior.CanOpenDoors && warrior.ParrySounds && warrior.SeesThroughInvisibility);
    EXPECT_EQ(warrior.PrimaryAttackAnimFrames, (std::vector<int32_t>{0, 1, 2, 3, -1, 4, 5}));

    const MobileEnemy& spriggan = Record(MobileTypes::Spriggan);
    EXPECT_EQ(spriggan.ArmorValue, -4);
    EXPECT_EQ(spriggan.MinDamage3, 1);
    EXPECT_EQ(spriggan.MaxDamage3, 10);
    const MobileEnemy& shaman = Record(MobileTypes::OrcShaman);
    EXPECT_EQ(shaman.ChanceForAttack5, 20);
    EXPECT_EQ(shaman.PrimaryAttackAnimFrames5, (std::vector<int32_t>{0, -1, 4, 5, -1, 4, 5, 0}));
    EXPECT_EQ(shaman.AttackSound, 138);
    const MobileEnemy& watch = Record(MobileTypes::Knight_CityWatch);
    EXPECT_EQ(watch.Behaviour, MobileEnemy::MobileBehaviour::Guard);
    EXPECT_EQ(watch.MoveSound, -1);
    EXPECT_EQ(watch.BarkSound, 456);
    EXPECT_FALSE(watch.HasRangedAttack1);
    EXPECT_EQ(Record(MobileTypes::Imp).MinMetalToHit, 1);
    EXPECT_EQ(Record(MobileTypes::Rat).MinMetalToHit, -1);
    EXPECT_EQ(Record(MobileTypes::Mage).MinMetalToHit, 0);
    EXPECT_EQ(Record(MobileTypes::VoraiSeducer).SeducerTransform2Frames.size(), 9u);
}

TEST_F(EnemyBasicsTest, OnlyTheCastingClassesCastAndOnlyTheArcherPrefersRange)
{
    for (const MobileEnemy& e : EnemyBasics::Enemies())
    {
        // The rules below are stated only for ids from 128 up; nothing is asserted here about
        // lower ids.
        if (e.ID < 128)
            continue;
        // The expected flag is worked out per id and compared for equality, so a caster missing
        // from the table fails just as an extra one does. The id streamed after each check names
        // the record, since the loop goes on after a failure.
        const bool casts = e.ID == 128 || e.ID == 129 || e.ID == 130 || e.ID == 132 || e.ID == 133;
        EXPECT_EQ(e.CastsMagic, casts) << e.ID;
        EXPECT_EQ(e.PrefersRanged, e.ID == 141) << e.ID;
        EXPECT_EQ(e.CorpseTexture, EnemyBasics::CorpseTexture(380, 1)) << e.ID;
    }
}

TEST_F(EnemyBasicsTest, OnlyTheVoraiOfFrostAndFireAndTheFireKollosGlow)
{
    for (const MobileEnemy& e : EnemyBasics::Enemies())
    {
        const bool glows = e.ID == 25 || e.ID == 26 || e.ID == 35;
        EXPECT_EQ(e.GlowColor.has_value(), glows) << e.ID;
    }
    const Color frost = *Record(MobileTypes::FrostVorai).GlowColor;
    // A green of 6.8 lies far above 1, so the colour must be stored without being clamped to the
    // range 0 to 1.
    EXPECT_FLOAT_EQ(frost.g, 6.8f);
    EXPECT_FLOAT_EQ(frost.a, 0.1f);
}

TEST_F(EnemyBasicsTest, LookupsByIdAnswerTheRecordOrAnAllZeroOne)
{
    struct Case
    {
        int32_t id;
        bool found;
    };
    // 0 and 146 are the lowest and highest ids with a record, 43 and 127 the two ends of the gap
    // between the blocks, and 65535 lies far beyond both.
    for (const Case& c : {Case{39, true}, Case{0, true}, Case{146, true}, Case{43, false}, Case{127, false},
                          Case{65535, false}})
    {
        MobileEnemy out;
        // A level set beforehand shows whether the lookup really overwrites the caller's record;
        // if a miss left it alone, 77 would remain.
        out.Level = 77;
        EXPECT_EQ(EnemyBasics::GetEnemy(static_cast<MobileTypes>(c.id), out), c.found) << c.id;
        // A miss gives id 0, which is also the id of a real record, so callers must go by the
        // returned bool and not by the id.
        EXPECT_EQ(out.ID, c.found ? c.id : 0) << c.id;
        // Id 39 is found, yet apart from its id the fields checked here are as empty as those of a
        // miss.
        if (c.id == 39 || !c.found)
        {
            EXPECT_EQ(out.Level, 0) << c.id;
            EXPECT_EQ(out.MaleTexture, 0) << c.id;
            EXPECT_EQ(out.CorpseTexture, 0) << c.id;
            EXPECT_TRUE(out.PrimaryAttackAnimFrames.empty()) << c.id;
            EXPECT_EQ(out.Team, 0) << c.id;
        }
    }
}

TEST_F(EnemyBasicsTest, LookupsByNameIgnoreCase)
{
    // Names come from this function and not from the table: id 0 is "Rat" and id 15 is "Enemy 15",
    // so "rat" and "ENEMY 15" match only if case is ignored.
    MobileServices::LocalizedEnemyName = [](int32_t id) { return id == 0 ? std::string("Rat") : "Enemy " + std::to_string(id); };
    MobileEnemy out;
    EXPECT_TRUE(EnemyBasics::GetEnemy(std::string("rat"), out));
    EXPECT_EQ(out.ID, 0);
    EXPECT_TRUE(EnemyBasics::GetEnemy(std::string("ENEMY 15"), out));
    EXPECT_EQ(out.ID, 15);
    EXPECT_FALSE(EnemyBasics::GetEnemy(std::string("Horse"), out));
    // The record still held id 15 from the lookup before, so 0 shows that a failed lookup by name
    // clears it as well.
    EXPECT_EQ(out.ID, 0);
}

TEST_F(EnemyBasicsTest, CorpseKeysPackAndUnpack)
{
    // The archive goes into the bits above the low 16 and the record into the low 16: 401 * 65536
    // + 1 = 26279937, and 96 * 65536 + 2 = 6291458.
    EXPECT_EQ(EnemyBasics::CorpseTexture(401, 1), 26279937);
    EXPECT_EQ(EnemyBasics::CorpseTexture(96, 2), 6291458);
    int32_t archive = 0, record = 0;
    EnemyBasics::ReverseCorpseTexture(6291458, archive, record);
    EXPECT_EQ(archive, 96);
    EXPECT_EQ(record, 2);
    EXPECT_EQ(Record(MobileTypes::Rat).CorpseTexture, 26279937);
}

TEST_F(EnemyBasicsTest, TheSharedAnimationSetsAreFilledFromTheTables)
{
    // Has to come first, because the cases below point at the shared sets themselves and not at
    // copies.
    EnemyBasics::FillAnimationSets();
    struct Case
    {
        const MobileAnimationSet* set;
        int32_t entry;
        int32_t record;
        bool flip;
        int32_t fps;
    };
    const Case cases[] = {
        {&EnemyAnimationSets::MoveAnims, 5, 3, true, 6},
        {&EnemyAnimationSets::PrimaryAttackAnims, 0, 5, false, 10},
        {&EnemyAnimationSets::HurtAnims, 7, 11, true, 4},
        {&EnemyAnimationSets::IdleAnims, 4, 19, false, 4},
        {&EnemyAnimationSets::RangedAttack2Anims, 1, 26, false, 10},
        {&EnemyAnimationSets::FemaleThiefIdleAnims, 1, 11, false, 4},
        {&EnemyAnimationSets::RatIdleAnims, 1, 16, true, 4},
        {&EnemyAnimationSets::GhostWraithMoveAnims, 2, 2, true, 6},
        {&EnemyAnimationSets::GhostWraithAttackAnims, 7, 6, true, 10},
        {&EnemyAnimationSets::SeducerTransform1Anims, 6, 23, false, 6},
        {&EnemyAnimationSets::SeducerAttackAnims, 0, 20, false, 6},
    };
    for (const Case& c : cases)
    {
        // Stops the test on a wrong size, since indexing a shorter set on the next line would read
        // past its end.
        ASSERT_EQ(c.set->size(), 8u);
        const MobileAnimation& a = (*c.set)[static_cast<size_t>(c.entry)];
        EXPECT_EQ(a.Record, c.record);
        EXPECT_EQ(a.FlipLeftRight, c.flip);
        EXPECT_EQ(a.FramePerSecond, c.fps);
        // The sprite fills the frame counts into its own copy.
        for (const MobileAnimation& each : *c.set)
            EXPECT_EQ(each.NumFrames, 0) << c.record;
    }
    for (const MobileAnimation& a : EnemyAnimationSets::RazorfinMoveAnims)
        EXPECT_TRUE(a.BounceAnim);
}

} // namespace
} // namespace km
