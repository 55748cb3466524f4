#pragma once

#include "engine/Event.h"
#include "scene/GameRulesServices.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace km {

// Stands in for the player's entity until the rules model has one: every
// attribute and skill at 50, health, fatigue and magicka 100 of 100, full
// breath (Endurance / 2), face 0, no effects, no career advantages,
// nothing carried (until tests add items). Health reaching 0 raises the death event
// once; raising health above 0 again arms it anew. Tests and the console
// may change any field.
class StandInPlayerEntity : public IPlayerEntity
{
public:
    static constexpr int16_t StandInValue = 50;
    static constexpr int32_t StandInMaxHealth = 100;

    std::string name = "Aldric Vane";
    std::array<int32_t, 8> stats;     // by KMCareer::Stats
    std::array<int16_t, 35> skills;   // by KMCareer::Skills
    int32_t level = 1;
    Genders gender = Genders::Male;
    Races race = Races::Vardan;
    int32_t maxHealth = StandInMaxHealth;
    int32_t fatigue = StandInMaxHealth;
    int32_t maxFatigue = StandInMaxHealth;
    int32_t magicka = StandInMaxHealth;
    int32_t maxMagicka = StandInMaxHealth;
    // Breath left; -1: full.
    int32_t breath = -1;
    int32_t faceIndex = 0;
    bool paralyzed = false;
    bool waterWalking = false;
    bool slowFalling = false;
    bool enhancedJumping = false;
    bool enhancedClimbing = false;
    bool improvedAthleticism = false;
    bool athleticism = false;
    float carriedWeight = 0.0f;
    bool godMode = false;
    bool noClipMode = false;
    // Carried items, as (group, template index).
    std::vector<std::pair<ItemGroups, int32_t>> items;
    // The pain sounds (-1: none) and the voices' silence of a racial form.
    int32_t painSound = -1;
    int32_t heavyPainSound = -1;
    bool suppressesCombatVoices = false;
    // Uses of each skill tallied, by KMCareer::Skills.
    std::array<int32_t, 35> skillTallies{};

    StandInPlayerEntity();

    // Raised when health falls to 0.
    Event<>& OnDeath() { return onDeath; }

    // Makes this entity the player's (until GameRulesServices::Reset or
    // another registration).
    void Register();

    int32_t Level() const override { return level; }
    Genders Gender() const override { return gender; }
    Races Race() const override { return race; }
    int16_t GetLiveSkillValue(KMCareer::Skills skill) const override;
    void TallySkill(KMCareer::Skills skill, int16_t amount) override;
    void DecreaseMagicka(int32_t) override {}
    void SetGlobalVar(int32_t, bool) override {}
    bool AcuteHearing() const override { return false; }
    bool ImprovedAcuteHearing() const override { return false; }

    int32_t LiveSpeed() const override;
    int32_t CurrentHealth() const override { return health; }
    int32_t MaxHealth() const override { return maxHealth; }
    int32_t DecreaseHealth(int32_t amount) override;
    int32_t SetHealth(int32_t amount, bool restoreMode = false) override;
    bool IsParalyzed() const override { return paralyzed; }
    bool IsWaterWalking() const override { return waterWalking; }
    bool IsSlowFalling() const override { return slowFalling; }
    bool IsEnhancedJumping() const override { return enhancedJumping; }
    bool IsEnhancedClimbing() const override { return enhancedClimbing; }
    bool ImprovedAthleticism() const override { return improvedAthleticism; }
    bool Athleticism() const override { return athleticism; }
    float CarriedWeight() const override { return carriedWeight; }
    bool GodMode() const override { return godMode; }
    bool NoClipMode() const override { return noClipMode; }
    bool HasItem(ItemGroups group, int32_t templateIndex) const override;
    int32_t PainSound(bool heavyDamage) const override { return heavyDamage ? heavyPainSound : painSound; }
    bool SuppressesCombatVoices() const override { return suppressesCombatVoices; }

    int32_t CurrentFatigue() const override { return fatigue; }
    int32_t MaxFatigue() const override { return maxFatigue; }
    int32_t CurrentMagicka() const override { return magicka; }
    int32_t MaxMagicka() const override { return maxMagicka; }
    int32_t CurrentBreath() const override { return breath < 0 ? MaxBreath() : breath; }
    int32_t MaxBreath() const override { return LiveEndurance() / 2; }
    int32_t LiveEndurance() const override;
    int32_t FaceIndex() const override { return faceIndex; }

private:
    int32_t health = StandInMaxHealth;
    Event<> onDeath;
};

} // namespace km
