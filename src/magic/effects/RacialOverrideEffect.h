#pragma once

#include "magic/IncumbentEffect.h"
#include "rules/races/RaceTemplate.h"
#include "scene/readers/ImageData.h"
#include "sound/SoundClips.h"

#include <cstdint>
#include <memory>
#include <string>

namespace km {

class FPSWeapon;
class KorvanmereEntity;
class PlayerEntity;
class Texture2D;

// The base of the two lifelong curses (vampirism, lycanthropy): an effect
// that never counts down, replaces the player's race with its own copy and
// answers what other subsystems ask before they act (rest, travel, windows,
// head picture, paper doll, attack sound, first-person weapon, crimes,
// townspeople). Every racial override is like every other, so an entity
// holds at most one: a second curse merges into the first and adds nothing.
// The answers here are the neutral ones; each curse overrides its own.
// Main thread only.
class RacialOverrideEffect : public IncumbentEffect
{
public:
    int32_t RoundsRemaining() const override { return forcedRoundsRemaining; }
    void SetRoundsRemaining(int32_t value) override { forcedRoundsRemaining = value; }
    void MagicRound() override {}

    bool IsLikeKind(const IncumbentEffect& other) const override
    {
        return dynamic_cast<const RacialOverrideEffect*>(&other) != nullptr;
    }
    void AddState(IncumbentEffect& /*incumbent*/) override {}

    // --- what other subsystems ask ---
    virtual bool SuppressOptionalCombatVoices() const { return false; }
    virtual bool SuppressPaperDollBodyAndItems() const { return false; }
    virtual bool SuppressCrime() const { return false; }
    virtual bool SuppressPopulationSpawns() const { return false; }
    // False (and no texture) unless the curse draws its own background.
    virtual bool GetCustomPaperDollBackgroundTexture(PlayerEntity& /*player*/, std::shared_ptr<Texture2D>& texture)
    {
        texture.reset();
        return false;
    }
    // False (and an empty record) unless the curse shows its own head.
    virtual bool GetCustomHeadImageData(PlayerEntity& /*player*/, ImageData& imageData)
    {
        imageData = ImageData();
        return false;
    }
    virtual bool GetCustomRaceGenderAttackSoundData(PlayerEntity& /*player*/, SoundClips& soundClip)
    {
        soundClip = SoundClips::None;
        return false;
    }
    // After a weapon hit of the player on an entity, once its damage is dealt.
    virtual void OnWeaponHitEntity(PlayerEntity& /*player*/, KorvanmereEntity& /*target*/) {}
    // True: allowed.
    virtual bool CheckFastTravel(PlayerEntity& /*player*/) { return true; }
    virtual bool CheckStartRest(PlayerEntity& /*player*/) { return true; }
    // Asked every 38 days (false) and every 84 days (true, the cure quest).
    virtual void StartQuest(bool /*isCureQuest*/) {}
    // True when the weapon was changed and is to be used instead of the equipped one.
    virtual bool SetFPSWeapon(FPSWeapon& /*target*/) { return false; }
    virtual bool GetSuppressInventory(std::string& message)
    {
        message.clear();
        return false;
    }
    virtual bool GetSuppressTalk(std::string& message)
    {
        message.clear();
        return false;
    }
    // The player's live race while the curse lasts.
    virtual const RaceTemplate& CustomRace() const = 0;

protected:
    RacialOverrideEffect() = default;
    // The base start, then attach to a like incumbent or become the incumbent.
    void StartOverride(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster);
    // The manager's player entity; nullptr for anyone else.
    PlayerEntity* Player() const;

    int32_t forcedRoundsRemaining = 1;
};

} // namespace km
