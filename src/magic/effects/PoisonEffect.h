#pragma once

#include "magic/IncumbentEffect.h"
#include "save/EffectBundleSaveData_v1.h"
#include "rules/records/Poisons.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>

namespace km {

// One of the twelve classic poisons (eight poisons and four drugs), one
// variant each: after a delay it acts once per game minute for a while;
// the attribute damage it leaves stays until healed, and the poison stays
// with it. A drug's bonuses go when it completes. One incumbent per poison:
// a second dose adds nothing. Main thread only.
class PoisonEffect : public EntityEffect<PoisonEffect, IncumbentEffect>
{
public:
    enum class PoisonStates : int32_t
    {
        Waiting = 0,
        Active = 1,
        Complete = 2,
    };

    struct VariantProperties
    {
        Poisons poisonType = Poisons::None;
        EffectProperties effectProperties;
    };

    static constexpr int32_t startValue = 128;
    static constexpr int32_t totalVariants = 12;
    static constexpr const char* youFeelSomewhatBadKey = "youFeelSomewhatBad";
    // The stable name of this effect's save record (GetSaveData).
    static constexpr const char* SaveDataTypeName = EffectRecordTypes::Poison;

    PoisonEffect();

    // --- state ---
    const EffectProperties& Properties() const override;
    Poisons PoisonType() const;
    bool IsDrug() const { return IsDrugType(); }
    PoisonStates CurrentState() const { return currentState; }
    int32_t MinutesToStart() const { return minutesToStart; }
    int32_t MinutesRemaining() const { return minutesRemaining; }

    // --- lifecycle ---
    int32_t RoundsRemaining() const override { return forcedRoundsRemaining; }
    void SetRoundsRemaining(int32_t value) override { forcedRoundsRemaining = value; }
    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
    void MagicRound() override;
    // Jumps to Complete with no rounds left; the manager removes it.
    void CurePoison();

    // --- incumbency: one effect per poison, the first dose's timing ---
    bool IsLikeKind(const IncumbentEffect& other) const override { return other.Key() == Key(); }
    void AddState(IncumbentEffect& /*incumbent*/) override {}

    // --- save record: minute, delay, minutes left, state, rounds, drug bonuses ---
    nlohmann::json GetSaveData() const override;
    void RestoreSaveData(const nlohmann::json& dataIn) override;

    // "Poison-" and the poison's member name.
    static std::string GetClassicPoisonEffectKey(Poisons poisonType);
    // The member name ("Nux_Vomica"); "None" for None.
    static const char* PoisonName(Poisons poisonType);

protected:
    void SetProperties() override;

private:
    void SetVariantProperties(Poisons poisonType);
    void UpdatePoison();
    void CompletePoison();
    void IncrementPoisonEffects();
    // One minute of the poison's table row on its entity.
    void ApplyMinute();
    void RemovePositiveStats();
    bool IsDrugType() const;

    std::array<VariantProperties, totalVariants> variantProperties;
    uint32_t lastMinute = 0;
    int32_t minutesToStart = 0;
    int32_t minutesRemaining = 0;
    PoisonStates currentState = PoisonStates::Waiting;
    int32_t forcedRoundsRemaining = 1;
    bool positiveStatsRemoved = false;
};

} // namespace km
