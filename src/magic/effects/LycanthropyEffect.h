#pragma once

#include "classic_data/character/LycanthropyTypes.h"
#include "engine/math/Rect.h"
#include "magic/effects/RacialOverrideEffect.h"
#include "save/EffectBundleSaveData_v1.h"

#include <cstdint>
#include <memory>
#include <string>

namespace km {

class KorvanmereCoreItem;

// The lycanthrope's curse: a human form and a beast form, both strong and
// fast (+40 to four attributes, +30 to seven skills) and immune to
// disease. The beast is hurt only by silver or better, has no hands, no
// inventory and no speech, commits no crimes and keeps townspeople away.
// A full moon forces the change; the spell changes to the beast at most
// once a day. Thirty days after the last innocent killed an urge rises
// that withers the beast's health by one point an hour (never below 4)
// until a townsperson or guard dies by his weapon. Zevivir's Ring frees
// the wearer from the moon, the urge and the daily limit. Main thread only.
class LycanthropyEffect : public EntityEffect<LycanthropyEffect, RacialOverrideEffect>
{
public:
    static constexpr const char* LycanthropyCurseKey = "Lycanthropy-Curse";
    static inline const std::string EffectKey = LycanthropyCurseKey;
    static constexpr const char* SaveDataTypeName = EffectRecordTypes::LycanthropyCurse;
    static constexpr const char* cureQuestName = "$CUREWER";
    static constexpr int32_t paperDollWidth = 110;
    static constexpr int32_t paperDollHeight = 184;
    static constexpr int32_t needToKillHealthLimitMinimum = 4;
    static constexpr float needToKillNotifySeconds = 120.0f;
    static constexpr uint32_t needToKillPeriod = 43200;
    static constexpr float needToKillHealthLossPerMinute = 1.0f / 60.0f;

    // --- state ---
    LycanthropyTypes InfectionType() const { return infectionType; }
    void SetInfectionType(LycanthropyTypes value) { infectionType = value; }
    bool IsTransformed() const { return isTransformed; }
    bool NeedToKill() const { return urgeToKillRising; }
    uint32_t LastKilledInnocent() const { return lastKilledInnocent; }
    uint32_t TimeSinceLastInnocentKilled() const;
    bool GetNeedToKill() const;
    bool CanCastMorphSelf() const;
    const RaceTemplate& CustomRace() const override { return compoundRace; }

    // --- lifecycle ---
    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
    void Resume(const EffectSaveData_v1& effectData, EntityEffectManager* manager,
                KorvanmereEntityBehaviour* caster) override;
    void End() override;
    void ConstantEffect() override;
    void MagicRound() override;
    nlohmann::json GetSaveData() const override;
    void RestoreSaveData(const nlohmann::json& dataIn) override;

    // --- the racial override's answers (the beast's) ---
    bool SuppressOptionalCombatVoices() const override { return isTransformed; }
    bool SuppressPaperDollBodyAndItems() const override { return isTransformed; }
    bool SuppressCrime() const override { return isTransformed; }
    bool SuppressPopulationSpawns() const override { return isTransformed; }
    bool GetCustomPaperDollBackgroundTexture(PlayerEntity& player, std::shared_ptr<Texture2D>& texture) override;
    bool GetCustomHeadImageData(PlayerEntity& player, ImageData& imageData) override;
    void OnWeaponHitEntity(PlayerEntity& player, KorvanmereEntity& target) override;
    void StartQuest(bool isCureQuest) override;
    bool SetFPSWeapon(FPSWeapon& target) override;
    bool GetSuppressInventory(std::string& message) override;
    bool GetSuppressTalk(std::string& message) override;

    // Changes to the beast or back. A change to the beast within a day of
    // the last change is refused with a message unless forced or the ring
    // is worn; changing back is always allowed.
    virtual void MorphSelf(bool forceMorph);
    // An innocent killed now: the urge subsides.
    void UpdateSatiation();
    // Ends the curse at the next magic round: back to human form, healed to
    // the raw maximum, the shape-change spell and the cure quests gone.
    void CureLycanthropy();
    // Zevivir's Ring in either ring slot.
    bool IsWearingZevivirRing() const;
    static bool IsZevivirRingItem(const KorvanmereCoreItem* item);
    void InitMoveSoundTimer(float minTime = 4.0f, float maxTime = 20.0f);

protected:
    void SetProperties() override;

private:
    void CreateCompoundRace();
    void ApplyLycanthropeAdvantages();
    void PlayLycanthropeMoveSound();
    void ForceTransformDuringFullMoon();
    void KillRequirement(float deltaTime);
    static bool KilledInnocent(KorvanmereEntity& target);
    void RefreshHead();

    RaceTemplate compoundRace;
    LycanthropyTypes infectionType = LycanthropyTypes::None;
    uint32_t lastKilledInnocent = 0;
    uint32_t lastCastMorphSelf = 0;
    bool wearingZevivirRing = false;
    bool isTransformed = false;
    bool isFullMoon = false;
    bool urgeToKillRising = false;
    Rect backgroundSubRect{8, 7, paperDollWidth, paperDollHeight};
    std::shared_ptr<Texture2D> backgroundTexture;
    float moveSoundTimer = 4.0f;
    float needToKillNotifyTimer = 0.0f;
};

} // namespace km
