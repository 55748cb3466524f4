#pragma once

#include "magic/IncumbentEffect.h"

#include <cstdint>

namespace km {

// The mace's strike drains the target: its magicka flows to the wielder
// (beyond the wielder's maximum when full), or, from a target without
// magicka, 1 to 6 points of strength go from the target to the wielder.
// The wielder's gains last 12 game minutes after the last draining strike.
// The held mace is the incumbent; a second one adds nothing.
class MaceOfGrathunVokEffect : public EntityEffect<MaceOfGrathunVokEffect, IncumbentEffect>
{
public:
    static constexpr const char* EffectKey = "Mace_of_Grathun_Vok";
    static constexpr int32_t maxIncreaseRounds = 12;

    uint32_t LastStrikeTime() const { return lastStrikeTime; }
    int32_t CurrentMaxMagickaIncrease() const { return currentMaxMagickaIncrease; }

    void ConstantEffect() override;
    void MagicRound() override;
    std::optional<PayloadCallbackResults> EnchantmentPayloadCallback(
        EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>& param,
        KorvanmereEntityBehaviour* sourceEntity, KorvanmereEntityBehaviour* targetEntity,
        KorvanmereCoreItem* sourceItem, int32_t sourceDamage) override;
    nlohmann::json GetSaveData() const override;
    void RestoreSaveData(const nlohmann::json& dataIn) override;
    bool IsLikeKind(const IncumbentEffect& other) const override;
    void AddState(IncumbentEffect& incumbent) override;

protected:
    void SetProperties() override;

private:
    KorvanmereEntity* Wielder() const;
    void GainStrength(int32_t amount, uint32_t now);

    uint32_t lastStrikeTime = 0;
    int32_t currentMaxMagickaIncrease = 0;
};

} // namespace km
