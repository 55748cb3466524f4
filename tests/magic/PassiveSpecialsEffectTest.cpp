/*
 * Checks the passive specials of careers and races in two ways. The static functions
 * MageryModifier and RoundOutcomeAt are given the surroundings as an argument, so place and time
 * of day need no world behind them. The last test runs the effect itself: the player's first frame
 * assigns it, and the broker's clock then drives its rounds. Light and darkness do not mean the
 * same for magery as for regeneration, so both tables go through similar places.
 */
#include "EffectManagerFixture.h"

#include "magic/PassiveSpecialsEffect.h"
#include "rules/player/PlayerEntity.h"
#include "rules/races/RaceTemplate.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Place = PassiveSpecialsEffect::Surroundings;
using Regen = KMCareer::RegenerationFlags;

class PassiveSpecialsEffectTest : public fixtures::EffectManagerFixture
{
protected:
    // The defaults describe day outdoors without direct sunlight. inSunlight is a flag of its own,
    // so this place also serves as daytime shade. The other helpers change only the members they
    // name.
    static Place DayOutdoors() { return Place{}; }
    static Place Night() { return Place{.day = false}; }
    static Place InBuilding() { return Place{.inside = true}; }
    // A dungeon sets both flags, as inDungeon does not set inside by itself; a building sets
    // inside alone.
    static Place InDungeon() { return Place{.inside = true, .inDungeon = true}; }
    static Place InSunlight() { return Place{.inSunlight = true}; }
    static Place Swimming() { return Place{.swimming = true}; }
    static Place InHolyPlace() { return Place{.inHolyPlace = true}; }
};

TEST_F(PassiveSpecialsEffectTest, MageryFollowsLightAndDarkness)
{
    using Light = KMCareer::LightMageryFlags;
    using Dark = KMCareer::DarknessMageryFlags;
    constexpr int32_t none = PassiveSpecialsEffect::unableToCastModifier;
    struct Case
    {
        const char* name;
        Light light;
        Dark dark;
        Place place;
        int32_t change;
    };
    // A third of 100, truncated toward 0.
    for (const Case& c : {
             // Darkness here means night or being inside, so a building by day already bars
             // casting. Light means direct sunlight, and daytime shade changes nothing.
             Case{"unable in darkness, by day outdoors", Light::UnableToCastInDarkness, Dark::Normal, DayOutdoors(), 0},
             Case{"unable in darkness, at night", Light::UnableToCastInDarkness, Dark::Normal, Night(), none},
             Case{"unable in darkness, indoors by day",
                  Light::UnableToCastInDarkness, Dark::Normal, InBuilding(), none},
             Case{"unable in darkness, in a dungeon", Light::UnableToCastInDarkness, Dark::Normal, InDungeon(), none},
             Case{"reduced in darkness, at night", Light::ReducedPowerInDarkness, Dark::Normal, Night(), -33},
             Case{"unable in light, in sunlight", Light::Normal, Dark::UnableToCastInLight, InSunlight(), none},
             Case{"unable in light, by day in shade", Light::Normal, Dark::UnableToCastInLight, DayOutdoors(), 0},
             Case{"reduced in light, in sunlight", Light::Normal, Dark::ReducedPowerInLight, InSunlight(), -33},
             Case{"normal magery, at night", Light::Normal, Dark::Normal, Night(), 0},
         })
    {
        // Each case starts from a default career, so only the two magery flags and the place can
        // move the result.
        KMCareer career;
        career.LightPoweredMagery = c.light;
        career.DarknessPoweredMagery = c.dark;
        EXPECT_EQ(PassiveSpecialsEffect::MageryModifier(career, 100, c.place), c.change) << c.name;
    }
}

TEST_F(PassiveSpecialsEffectTest, RegenerationSunAndHolyDamageByPlace)
{
    struct Case
    {
        const char* name;
        Regen regen;
        bool sunCareer, holyCareer;
        // A race can bring sun or holy damage by itself, with both career flags off.
        KMCareer::SpecialAbilityFlags race;
        Place place;
        // Tells whether the manager is the player's own. Regeneration in water needs it: the two
        // swimming cases with that flag differ in nothing else.
        bool playerManager;
        bool regenerates, sun, holy;
    };
    const auto noRace = KMCareer::SpecialAbilityFlags::None;
    for (const Case& c : {
             // For regeneration a building by day counts as light, where for magery it counts as
             // darkness; a dungeon is dark for both. Sun damage needs direct sunlight and holy
             // damage a holy place, whether the career or the race brings the weakness.
             Case{"in light, by day outdoors",
                  Regen::InLight, false, false, noRace, DayOutdoors(), true, true, false, false},
             Case{"in light, in a building",
                  Regen::InLight, false, false, noRace, InBuilding(), true, true, false, false},
             Case{"in light, in a dungeon",
                  Regen::InLight, false, false, noRace, InDungeon(), true, false, false, false},
             Case{"in light, at night", Regen::InLight, false, false, noRace, Night(), true, false, false, false},
             Case{"in darkness, at night", Regen::InDarkness, false, false, noRace, Night(), true, true, false, false},
             Case{"in darkness, in a dungeon",
                  Regen::InDarkness, false, false, noRace, InDungeon(), true, true, false, false},
             Case{"in darkness, by day",
                  Regen::InDarkness, false, false, noRace, DayOutdoors(), true, false, false, false},
             Case{"in water, swimming", Regen::InWater, false, false, noRace, Swimming(), true, true, false, false},
             Case{"in water, another's manager",
                  Regen::InWater, false, false, noRace, Swimming(), false, false, false, false},
             Case{"in water, dry", Regen::InWater, false, false, noRace, DayOutdoors(), true, false, false, false},
             Case{"always, in a dungeon", Regen::Always, false, false, noRace, InDungeon(), true, true, false, false},
             // Combined flags regenerate nothing, even where each part holds.
             Case{"light and darkness",
                  static_cast<Regen>(3), false, false, noRace, DayOutdoors(), true, false, false, false},
             Case{"light and water",
                  static_cast<Regen>(5), false, false, noRace, Swimming(), true, false, false, false},
             Case{"sun-hurt career in sunlight",
                  Regen::None, true, false, noRace, InSunlight(), true, false, true, false},
             Case{"sun-hurt career in shade",
                  Regen::None, true, false, noRace, DayOutdoors(), true, false, false, false},
             Case{"sun-hurt race in sunlight", Regen::None, false, false, KMCareer::SpecialAbilityFlags::SunDamage,
                  InSunlight(), true, false, true, false},
             Case{"holy-hurt career in a holy place",
                  Regen::None, false, true, noRace, InHolyPlace(), true, false, false,
                  true},
             Case{"holy-hurt race in a holy place",
                  Regen::None, false, false, KMCareer::SpecialAbilityFlags::HolyDamage,
                  InHolyPlace(), true, false, false, true},
             Case{"holy-hurt race in sunlight", Regen::None, false, false, KMCareer::SpecialAbilityFlags::HolyDamage,
                  InSunlight(), true, false, false, false},
         })
    {
        // A new player for each case keeps the career and race of one row out of the next.
        KorvanmereEntity& entity = *MakeCaster(1, EntityTypes::Player)->Entity();
        entity.Career().Regeneration = c.regen;
        entity.Career().DamageFromSunlight = c.sunCareer;
        entity.Career().DamageFromHolyPlaces = c.holyCareer;
        RaceTemplate race;
        race.SpecialAbilities = c.race;
        // The race reaches the entity as its birth race. The reference cast throws unless the
        // entity is a PlayerEntity, which is why the caster is made with the player type.
        dynamic_cast<PlayerEntity&>(entity).SetBirthRaceTemplate(race);
        const PassiveSpecialsEffect::RoundOutcome outcome =
            PassiveSpecialsEffect::RoundOutcomeAt(entity, c.place, c.playerManager);
        EXPECT_EQ(outcome.regenerates, c.regenerates) << c.name;
        EXPECT_EQ(outcome.sunDamage, c.sun) << c.name;
        EXPECT_EQ(outcome.holyDamage, c.holy) << c.name;
    }
}

// The effect acts in the rounds whose count since the clock started is a
// multiple of four: of the round at assignment (count 0) and eight more
// (counts 0 to 7), three regenerate.
TEST_F(PassiveSpecialsEffectTest, ItActsEveryFourthRoundOfTheBrokersClock)
{
    // Starts the round count before the player exists, so that the round at assignment has count 0
    // and acts.
    broker->InitMagicRoundTimer();
    EntityEffectManager* player = MakeTarget(EntityTypes::Player);
    // Set before the first frame, because the effect is assigned and already acts in that frame.
    player->Entity()->Career().Regeneration = Regen::Always;
    player->Entity()->SetHealth(50);
    player->FrameStep(0.01f);
    ASSERT_NE(player->FindIncumbentEffect<PassiveSpecialsEffect>(), nullptr);
    EXPECT_EQ(player->Entity()->CurrentHealth(), 51);
    std::vector<int32_t> health;
    for (int32_t round = 0; round < 8; ++round)
    {
        // One minute and one clock update make one round, so the eight values belong to counts 0
        // to 7.
        broker->minute += 1;
        broker->UpdateMagicRoundClock();
        health.push_back(player->Entity()->CurrentHealth());
    }
    // Counts 0 and 4 act. From 51 after the assignment, count 0 gives 52, counts 1 to 3 leave it
    // alone, and count 4 gives 53.
    EXPECT_EQ(health, (std::vector<int32_t>{52, 52, 52, 52, 53, 53, 53, 53}));
    // It never runs out.
    EXPECT_EQ(player->EffectCount(), 1);
}

} // namespace
} // namespace km
