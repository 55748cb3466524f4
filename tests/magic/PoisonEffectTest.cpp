/*
 * The tests take a poison through its life: assigned at a set minute, it waits, acts minute by
 * minute, completes, and then leaves the manager or stays because of the attribute damage it did.
 * They drive the clock themselves, through the helper below for the dose and through RoundAt for
 * the rounds after it, so minutes are offsets from one start. Draws come from the fixture, and a
 * test that needs a certain value puts it into `fixed` before the dose. The last two tests cover
 * the save record and the cure spells.
 */
#include "AfflictionsTestFixture.h"

#include "save/EffectBundleSaveData_v1.h"

#include <gtest/gtest.h>

namespace km {
namespace {

constexpr uint32_t kStart = 50000;

class PoisonEffectTest : public fixtures::AfflictionsFixture
{
protected:
    // The returned pointer is the first poison found on the manager, which may be an earlier one
    // than the poison just given.
    PoisonEffect* Poison(EntityEffectManager& manager, Poisons poison, uint32_t minute = kStart)
    {
        // The clock must be set before the bundle is assigned, since the poison counts its delay
        // from the minute it takes hold.
        broker->minute = minute;
        manager.AssignBundle(manager.CreatePoison(poison), AssignBundleFlags::BypassSavingThrows);
        return First<PoisonEffect>(manager);
    }
};

TEST_F(PoisonEffectTest, APoisonWaitsItsDelayThenActsForItsDuration)
{
    struct Case
    {
        Poisons poison;
        // Counted from 1, because the first round comes one minute after the dose. Delays of 0 and
        // 1 therefore both give 1, as Moonseed and Sursum show, while Nux Vomica's delay of 4
        // gives 4.
        int32_t firstActiveMinute;
        int32_t activeMinutes;
        int32_t healthLost; // over the whole course, with the lowest draws
    };
    // The lowest draws: Nux Vomica waits 4 and lasts 3, Moonseed 0 and 1,
    // Sursum 1 and 2, Pyrrhic Acid 0 and 1.
    for (const Case& c : {Case{Poisons::Nux_Vomica, 4, 3, 6}, Case{Poisons::Moonseed, 1, 1, 1},
                          Case{Poisons::Sursum, 1, 2, 0}, Case{Poisons::Pyrrhic_Acid, 1, 1, 1}})
    {
        // A new entity for each case, so health starts at 1000 again and the helper can't return
        // the poison of the case before.
        EntityEffectManager* manager = MakeEntity(5, EntityTypes::EnemyClass);
        KorvanmereEntity& entity = *manager->Entity();
        PoisonEffect* poison = Poison(*manager, c.poison);
        const char* name = PoisonEffect::PoisonName(c.poison);
        ASSERT_NE(poison, nullptr) << name;
        EXPECT_EQ(poison->Key(), std::string("Poison-") + name);
        EXPECT_TRUE(log.Contains(std::string(" afflicted with ") + name));
        int32_t first = 0, active = 0;
        // Stops at completion: the completed poison cures itself and leaves.
        for (int32_t minute = 1; minute <= 20 && poison->CurrentState() != PoisonEffect::PoisonStates::Complete;
             ++minute)
        {
            // A fall in the minutes remaining is the sign that the poison acted. Rounds are one
            // minute apart here, so each fall is one active minute: Nux Vomica falls at minutes 4,
            // 5 and 6, which makes first 4 and active 3.
            const int32_t before = poison->MinutesRemaining();
            RoundAt(*manager, kStart + static_cast<uint32_t>(minute));
            if (poison->MinutesRemaining() < before)
            {
                // Zero means "has not acted yet", which works because the minutes start at 1.
                first = first ? first : minute;
                ++active;
            }
        }
        EXPECT_EQ(first, c.firstActiveMinute) << name;
        EXPECT_EQ(active, c.activeMinutes) << name;
        EXPECT_EQ(entity.CurrentHealth(), 1000 - c.healthLost) << name;
        EXPECT_EQ(poison->CurrentState(), PoisonEffect::PoisonStates::Complete) << name;
    }
}

TEST_F(PoisonEffectTest, ALongRestRunsManyMinutesInOneRoundAndStopsAtTheEnd)
{
    EntityEffectManager* manager = MakeEntity(5);
    fixed[{1, 4}] = 4; // Moonseed's duration
    fixed[{1, 9}] = 9; // its damage each minute
    Poison(*manager, Poisons::Moonseed);
    // Drops the texts shown when the poison took hold, so that the count below covers the active
    // minutes alone.
    hudTexts.clear();
    // One round catches up on 60 minutes, but the poison acts in only 4 of them: 4 * 9 = 36
    // health. The other 56 add nothing.
    RoundAt(*manager, kStart + 60);
    EXPECT_EQ(manager->Entity()->CurrentHealth(), 1000 - 36);
    // The player is told each minute it acts.
    EXPECT_EQ(hudTexts.size(), 4u);
    // No attribute damage: the completed poison cures itself and goes.
    RoundAt(*manager, kStart + 61);
    RoundAt(*manager, kStart + 62);
    EXPECT_EQ(manager->PoisonCount(), 0);
}

TEST_F(PoisonEffectTest, ADrugLosesItsBonusesWhenItCompletes)
{
    EntityEffectManager* manager = MakeEntity(5);
    KorvanmereEntity& entity = *manager->Entity();
    const int32_t fatigue = entity.CurrentFatigue();
    PoisonEffect* drug = Poison(*manager, Poisons::Indulcet); // waits 2, lasts 2
    ASSERT_TRUE(drug->IsDrug());
    // With a delay of 2 and a duration of 2 the drug acts in minutes 2 and 3, so this round
    // completes it. Its bonus is still there at completion and goes in the round after, while the
    // fatigue it cost isn't given back.
    RoundAt(*manager, kStart + 3);
    EXPECT_EQ(drug->CurrentState(), PoisonEffect::PoisonStates::Complete);
    EXPECT_EQ(drug->GetAttributeMod(KMCareer::Stats::Luck), 8);
    EXPECT_EQ(entity.CurrentFatigue(), fatigue - 20 * KorvanmereEntity::FatigueMultiplier);
    RoundAt(*manager, kStart + 4);
    EXPECT_EQ(drug->GetAttributeMod(KMCareer::Stats::Luck), 0);
    EXPECT_EQ(entity.CurrentFatigue(), fatigue - 20 * KorvanmereEntity::FatigueMultiplier);
    RoundAt(*manager, kStart + 5);
    EXPECT_EQ(manager->PoisonCount(), 0);

    // Sursum's Strength goes, its Intelligence damage stays.
    PoisonEffect* sursum = Poison(*manager, Poisons::Sursum, kStart + 10); // waits 1, lasts 2
    // Minutes 11 and 12 are the active ones, so the poison completes here and the next round takes
    // the Strength away. The Intelligence damage that remains is what keeps it on the manager.
    RoundAt(*manager, kStart + 12);
    RoundAt(*manager, kStart + 13);
    EXPECT_EQ(sursum->GetAttributeMod(KMCareer::Stats::Strength), 0);
    EXPECT_EQ(sursum->GetAttributeMod(KMCareer::Stats::Intelligence), -20);
    EXPECT_EQ(manager->PoisonCount(), 1);
}

TEST_F(PoisonEffectTest, ArsenicStaysUntilItsEnduranceDamageIsHealed)
{
    EntityEffectManager* manager = MakeEntity(5);
    PoisonEffect* arsenic = Poison(*manager, Poisons::Arsenic); // waits 10, lasts 20
    // The round spans the delay of 10 and all 20 active minutes. The totals come to 1 Endurance
    // and 2 health a minute: 20 Endurance, and 1000 - 40 = 960.
    RoundAt(*manager, kStart + 100);
    EXPECT_EQ(arsenic->GetAttributeMod(KMCareer::Stats::Endurance), -20);
    EXPECT_EQ(manager->Entity()->CurrentHealth(), 960);
    for (uint32_t minute = 101; minute < 110; ++minute)
        RoundAt(*manager, kStart + minute);
    EXPECT_EQ(manager->PoisonCount(), 1);
    EXPECT_TRUE(manager->HasDamagedAttributes());

    // Healing 15 of 20 leaves 5 points of damage, and any remainder keeps the poison. Only the
    // further 5 bring it to zero and let the following rounds remove it.
    manager->HealAttribute(KMCareer::Stats::Endurance, 15);
    RoundAt(*manager, kStart + 110);
    EXPECT_EQ(manager->PoisonCount(), 1);
    manager->HealAttribute(KMCareer::Stats::Endurance, 5);
    RoundAt(*manager, kStart + 111);
    RoundAt(*manager, kStart + 112);
    EXPECT_EQ(manager->PoisonCount(), 0);
}

TEST_F(PoisonEffectTest, ASecondDoseKeepsOneEffectWithTheFirstTiming)
{
    EntityEffectManager* manager = MakeEntity(5);
    fixed[{5, 10}] = 5;
    PoisonEffect* first = Poison(*manager, Poisons::Drothweed);
    // The second dose would draw a delay of 10. Since the first dose drew 5, a start still at 5
    // shows that the running poison wasn't restarted.
    fixed[{5, 10}] = 10;
    Poison(*manager, Poisons::Drothweed, kStart + 2);
    EXPECT_EQ(manager->PoisonCount(), 1);
    EXPECT_EQ(First<PoisonEffect>(*manager), first);
    EXPECT_EQ(first->MinutesToStart(), 5);
    // A different poison runs beside it.
    Poison(*manager, Poisons::Magebane, kStart + 2);
    EXPECT_EQ(manager->PoisonCount(), 2);
}

TEST_F(PoisonEffectTest, TheSaveRecordRoundTripsThePoisonState)
{
    EntityEffectManager* manager = MakeEntity(5);
    PoisonEffect* poison = Poison(*manager, Poisons::Aegrotat); // waits 0, lasts 5
    RoundAt(*manager, kStart + 2);
    const nlohmann::json record = poison->GetSaveData();
    EXPECT_EQ(record["lastMinute"], kStart + 2);
    EXPECT_EQ(record["minutesRemaining"], 3);
    EXPECT_EQ(record["currentState"], 1);

    // The copy is built from the key with default settings and is never assigned to a manager, so
    // its state can come only from the record.
    std::unique_ptr<BaseEntityEffect> restored = broker->InstantiateEffect(poison->Key(), EffectSettings{});
    restored->RestoreSaveData(record);
    auto* copy = dynamic_cast<PoisonEffect*>(restored.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->PoisonType(), Poisons::Aegrotat);
    EXPECT_EQ(copy->CurrentState(), PoisonEffect::PoisonStates::Active);
    EXPECT_EQ(copy->MinutesRemaining(), 3);
    EXPECT_EQ(copy->GetSaveData(), record);
    EXPECT_STREQ(PoisonEffect::SaveDataTypeName, "PoisonSaveData_v1");
    // The record names its type, so the save's reader takes it back.
    EXPECT_EQ(record.value("$type", ""), "PoisonSaveData_v1");
    EffectSaveData_v1 saved = EntityEffectManager::GetEffectSaveData(*poison);
    JsonText::Json text;
    WriteJson(text, saved);
    EffectSaveData_v1 read;
    EXPECT_NO_THROW(ReadJson(text, read));
}

TEST_F(PoisonEffectTest, CureSpellsRemoveEveryDiseaseOrPoisonOnlyWhenTheirChanceHolds)
{
    struct Case
    {
        const char* key;
        int32_t chance;
        int32_t diseasesLeft, poisonsLeft;
    };
    for (const Case& c : {Case{CureDisease::EffectKey, 100, 0, 1}, Case{CurePoison::EffectKey, 100, 1, 0},
                          Case{CureDisease::EffectKey, 0, 1, 1}, Case{CurePoison::EffectKey, 0, 1, 1}})
    {
        EntityEffectManager* manager = MakeEntity(3);
        // Each entity carries both a disease and a poison, so a case shows that a cure removes its
        // own kind and also that it leaves the other alone.
        manager->AssignBundle(manager->CreateDisease(Diseases::Leprosy), AssignBundleFlags::BypassSavingThrows);
        Poison(*manager, Poisons::Thyrwort);
        // Chances of 100 and 0 fix the outcome whatever the roll is.
        EffectSettings settings = BaseEntityEffect::SetEffectChance(EffectSettings{}, c.chance, 0, 1);
        EntityEffectBundle spell = manager->CreateSpellBundle(c.key, ElementTypes::Magic, settings);
        spell.Settings.TargetType = TargetTypes::CasterOnly;
        manager->AssignBundle(spell);
        EXPECT_EQ(manager->DiseaseCount(), c.diseasesLeft) << c.key << " " << c.chance;
        EXPECT_EQ(manager->PoisonCount(), c.poisonsLeft) << c.key << " " << c.chance;
    }
}

} // namespace
} // namespace km
