/*
 * Takes diseases through their whole course: who can catch one, when symptoms start, what a day
 * drains, how cures and a second infection act, and what the save record keeps. A test sets the
 * clock and assigns a disease through Infect, moves time with RoundAt, then reads the effect, the
 * entity or hudTexts. Time is in minutes and a new day starts at a multiple of 1440, so the
 * distance from midnight at infection decides the timing. Values put in `fixed` replace a dice
 * draw and have to be there before the infection that rolls it.
 */
#include "AfflictionsTestFixture.h"

#include <gtest/gtest.h>

namespace km {
namespace {

constexpr uint32_t kDay = 1440;
// Day 10 of the classic clock, at midnight.
constexpr uint32_t kDay10 = 10 * kDay;

class DiseaseEffectTest : public fixtures::AfflictionsFixture
{
protected:
    // The clock is set before the bundle is assigned, because the disease counts its days from the
    // minute it is caught. Saving throws are bypassed, so a disease that fails to appear was
    // refused by the rules for level or entity type and not by a lucky save.
    void Infect(EntityEffectManager& manager, Diseases disease, uint32_t minute)
    {
        broker->minute = minute;
        manager.AssignBundle(manager.CreateDisease(disease), AssignBundleFlags::BypassSavingThrows);
    }
};

TEST_F(DiseaseEffectTest, EnemiesAndFirstLevelPlayersNeverFallIll)
{
    struct Case
    {
        const char* name;
        int32_t level;
        EntityTypes type;
        int32_t diseases;
    };
    // Level 2 is the lowest level here at which a player falls ill. The enemy's level 9 shows that
    // its type alone keeps it healthy.
    for (const Case& c : {Case{"level-1 player", 1, EntityTypes::Player, 0},
                          Case{"level-9 enemy", 9, EntityTypes::EnemyMonster, 0},
                          Case{"level-2 player", 2, EntityTypes::Player, 1}})
    {
        EntityEffectManager* manager = MakeEntity(c.level, c.type);
        Infect(*manager, Diseases::WitchesPox, kDay10);
        EXPECT_EQ(manager->DiseaseCount(), c.diseases) << c.name;
        // A refused disease never holds the incumbent role: the next
        // infection of a level-2 player is not swallowed by it.
        RoundAt(*manager, kDay10 + 1);
        EXPECT_EQ(manager->DiseaseCount(), c.diseases) << c.name;
    }
}

// Incubation ends with the change of day, not after a fixed span. Caught at minute 1439 it lasts
// 1440 - 1439 = 1 minute; caught at minute 1 it lasts 1439.
TEST_F(DiseaseEffectTest, IncubationLastsUntilTheFirstMidnight)
{
    struct Case
    {
        uint32_t infectedAt; // minute of the day
        uint32_t symptomsAfter;
    };
    for (const Case& c : {Case{1439, 1}, Case{1, 1439}})
    {
        EntityEffectManager* manager = MakeEntity(2);
        KorvanmereEntity& entity = *manager->Entity();
        // The texts are shared by both passes, so they are emptied before the second infection;
        // otherwise the one-line check below would see the first pass's line too.
        hudTexts.clear();
        Infect(*manager, Diseases::StomachRot, kDay10 + c.infectedAt);
        DiseaseEffect* disease = First<DiseaseEffect>(*manager);
        ASSERT_NE(disease, nullptr);
        uint32_t minutes = 0;
        // Plays one round per minute. The limit of two days ends the loop if incubation never
        // does, and the check on the minutes then fails with 2880 instead of the test hanging.
        while (!disease->IncubationOver() && minutes < 2 * kDay)
            RoundAt(*manager, kDay10 + c.infectedAt + ++minutes);
        EXPECT_EQ(minutes, c.symptomsAfter) << c.infectedAt;
        // Stomach Rot drains 1 to 5 health a day: the fixed dice draw 1.
        EXPECT_EQ(entity.CurrentHealth(), 999) << c.infectedAt;
        EXPECT_EQ(hudTexts, std::vector<std::string>{"youFeelSomewhatBad"}) << c.infectedAt;
    }
}

TEST_F(DiseaseEffectTest, SeveralDaysInOneRoundApplySeveralDaysAndEndAtNoDaysLeft)
{
    EntityEffectManager* manager = MakeEntity(2);
    // The entry is keyed by the dice range, 3 to 18, from which the length of the illness is
    // drawn.
    fixed[{3, 18}] = 5; // days of symptoms
    Infect(*manager, Diseases::CalvaronsCurse, kDay10 + 600);
    auto* curse = First<DiseaseEffect>(*manager);
    ASSERT_NE(curse, nullptr);
    EXPECT_EQ(curse->DaysOfSymptomsLeft(), 5);

    // Three days of sleep: three days of Strength, Agility and Speed at 5.
    RoundAt(*manager, kDay10 + 3 * kDay + 600);
    // Three days caught up in one round still show a single text, and the days left fall from 5 to
    // 2.
    EXPECT_EQ(hudTexts.size(), 1u);
    EXPECT_EQ(curse->DaysOfSymptomsLeft(), 2);
    // Three days at 5 points each give -15. Luck is not in this disease's row and stays at 0.
    EXPECT_EQ(curse->GetAttributeMod(KMCareer::Stats::Strength), -15);
    EXPECT_EQ(curse->GetAttributeMod(KMCareer::Stats::Speed), -15);
    EXPECT_EQ(curse->GetAttributeMod(KMCareer::Stats::Luck), 0);

    // Five more days with two left: it ends, its damage still in place.
    RoundAt(*manager, kDay10 + 8 * kDay + 600);
    EXPECT_EQ(hudTexts.size(), 2u);
    EXPECT_TRUE(curse->IsDiseaseCompleted());
    EXPECT_EQ(curse->RoundsRemaining(), 0);
    // The drain counts the days that went by, not the days of symptoms: 3 days and then 5 more, at
    // 5 points each, make -40.
    EXPECT_EQ(curse->GetAttributeMod(KMCareer::Stats::Agility), -40);
    // A completed disease is still counted in the round that ends it, and the next round removes
    // it.
    EXPECT_EQ(manager->DiseaseCount(), 1);
    RoundAt(*manager, kDay10 + 8 * kDay + 601);
    EXPECT_EQ(manager->DiseaseCount(), 0);
}

TEST_F(DiseaseEffectTest, ASecondInfectionMergesIntoTheFirst)
{
    EntityEffectManager* manager = MakeEntity(2);
    fixed[{3, 18}] = 12;
    Infect(*manager, Diseases::WizardFever, kDay10);
    // A length other than the first shows which infection wins: the check below still finds 12
    // days, so the newcomer neither replaces nor shortens the old disease.
    fixed[{3, 18}] = 4;
    int32_t assigned = 0;
    // Attached after the first infection, so the count covers the second alone. The event fires
    // even though that disease merges into the one already there.
    Connection counted = manager->OnAssignBundle().Add([&assigned](LiveEffectBundle*) { ++assigned; });
    Infect(*manager, Diseases::WizardFever, kDay10 + 30);
    EXPECT_EQ(assigned, 1);
    EXPECT_EQ(manager->DiseaseCount(), 1);
    EXPECT_EQ(First<DiseaseEffect>(*manager)->DaysOfSymptomsLeft(), 12);
    // Another disease is a disease of its own.
    Infect(*manager, Diseases::Plague, kDay10 + 40);
    EXPECT_EQ(manager->DiseaseCount(), 2);
}

TEST_F(DiseaseEffectTest, EachDiseaseDrainsItsTableRowByOneDailyAmount)
{
    using S = KMCareer::Stats;
    // Flags of the classic table, STR INT WIL AGI END PER SPD LUC HEA FAT SPL.
    struct Row
    {
        Diseases disease;
        // Entries 0 to 7 follow the order of the Stats enum, which the loop below relies on when
        // it casts its index; 8 is health, 9 fatigue and 10 spell points.
        std::array<int32_t, 11> flags;
        // The low end of the daily damage range, which is what the fixed dice draw.
        int32_t minDamage;
    };
    const Row rows[] = {
        {Diseases::WitchesPox, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0}, 2},
        {Diseases::Plague, {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 3},
        {Diseases::YellowFever, {0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0}, 5},
        {Diseases::StomachRot, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}, 1},
        {Diseases::Consumption, {1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}, 2},
        {Diseases::BrainFever, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0}, 1},
        {Diseases::SwampRot, {1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}, 2},
        {Diseases::CalvaronsCurse, {1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0}, 5},
        {Diseases::Cholera, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 5},
        {Diseases::Leprosy, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, 5},
        {Diseases::WoundRot, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0}, 2},
        {Diseases::RedDeath, {0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0}, 2},
        {Diseases::BloodRot, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0}, 5},
        {Diseases::TyphoidFever, {0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0}, 2},
        {Diseases::Dementia, {0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0}, 2},
        {Diseases::Chrondiasis, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 5},
        {Diseases::WizardFever, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 2},
    };
    for (const Row& row : rows)
    {
        EntityEffectManager* manager = MakeEntity(2);
        KorvanmereEntity& entity = *manager->Entity();
        // Health and spell points start at 1000, but fatigue is read from the entity so that the
        // check can work from its own starting value.
        const int32_t fatigue = entity.CurrentFatigue();
        const char* name = DiseaseName(row.disease);
        Infect(*manager, row.disease, kDay10 + 100);
        DiseaseEffect* disease = First<DiseaseEffect>(*manager);
        ASSERT_NE(disease, nullptr) << name;
        EXPECT_EQ(disease->Key(), std::string("Disease-") + name);
        // From minute 100 of one day to minute 100 of the next crosses one midnight, so one day's
        // drain applies. Plague then takes 3 from Strength, nothing from Intelligence, and leaves
        // 997 health.
        RoundAt(*manager, kDay10 + kDay + 100);
        const int32_t amount = row.minDamage;
        for (int32_t stat = 0; stat < 8; ++stat)
            EXPECT_EQ(disease->GetAttributeMod(static_cast<S>(stat)), -amount * row.flags[stat]) << name << " " << stat;
        EXPECT_EQ(entity.CurrentHealth(), 1000 - amount * row.flags[8]) << name;
        // Fatigue falls by the amount itself, not by 64ths.
        EXPECT_EQ(entity.CurrentFatigue(), fatigue - amount * row.flags[9]) << name;
        EXPECT_EQ(entity.CurrentMagicka(), 1000 - amount * row.flags[10]) << name;
    }
}

// The two cures differ in timing: curing one kind ends the disease but leaves it counted until the
// next round, while curing everything empties the count at once.
TEST_F(DiseaseEffectTest, CuresEndOneKindOrRemoveEveryDisease)
{
    EntityEffectManager* manager = MakeEntity(2);
    Infect(*manager, Diseases::Plague, kDay10);
    Infect(*manager, Diseases::Dementia, kDay10);
    manager->CureDisease(Diseases::Plague);
    EXPECT_TRUE(log.Contains("Cured disease Plague"));
    EXPECT_EQ(manager->DiseaseCount(), 2);
    RoundAt(*manager, kDay10 + 1);
    ASSERT_EQ(manager->DiseaseCount(), 1);
    EXPECT_EQ(First<DiseaseEffect>(*manager)->ClassicDiseaseType(), Diseases::Dementia);
    manager->CureAllDiseases();
    EXPECT_EQ(manager->DiseaseCount(), 0);
}

TEST_F(DiseaseEffectTest, TheSaveRecordRoundTripsTheDiseaseState)
{
    EntityEffectManager* manager = MakeEntity(2);
    fixed[{3, 18}] = 9;
    Infect(*manager, Diseases::BloodRot, kDay10 + 5);
    // Minute 5 of day 10 to midnight of day 12 crosses two midnights, so 9 days of symptoms become
    // 7 and the last day handled is 12.
    RoundAt(*manager, kDay10 + 2 * kDay);
    const DiseaseEffect* saved = First<DiseaseEffect>(*manager);
    const nlohmann::json record = saved->GetSaveData();
    EXPECT_EQ(record["daysOfSymptomsLeft"], 7);
    EXPECT_EQ(record["lastDay"], 12);
    EXPECT_EQ(record["incubationOver"], true);
    EXPECT_EQ(record["forcedRoundsRemaining"], 1);
    EXPECT_TRUE(record["customDiseaseData"].is_null());

    // The key picks the class and the record then fills in its state, so the restore has to follow
    // the creation. The settings can be left at their defaults.
    std::unique_ptr<BaseEntityEffect> restored = broker->InstantiateEffect(saved->Key(), EffectSettings{});
    restored->RestoreSaveData(record);
    auto* disease = dynamic_cast<DiseaseEffect*>(restored.get());
    ASSERT_NE(disease, nullptr);
    EXPECT_TRUE(disease->IncubationOver());
    EXPECT_EQ(disease->DaysOfSymptomsLeft(), 7);
    EXPECT_EQ(disease->LastDay(), 12u);
    EXPECT_EQ(disease->RoundsRemaining(), 1);
    // The table row comes with the class, not the record.
    EXPECT_EQ(disease->Data(), DiseaseEffect::GetClassicDiseaseData(Diseases::BloodRot));
    EXPECT_STREQ(DiseaseEffect::SaveDataTypeName, "DiseaseSaveData_v1");
}

} // namespace
} // namespace km
