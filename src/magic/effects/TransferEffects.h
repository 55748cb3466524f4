#pragma once

#include "magic/effects/VitalEffect.h"

namespace km {

// A vital taken from the target and given to the caster, who gains the
// whole roll.
class TransferHealth : public VitalEffect<TransferHealth, BaseEntityEffect>
{
public:
    static constexpr const char* EffectKey = "Transfer-Health";
    static VitalEffectTexts Texts() { return {"transfer", "health", 1558, 1258}; }
    void MagicRound() override;

protected:
    void SetProperties() override;
};

class TransferFatigue : public VitalEffect<TransferFatigue, BaseEntityEffect>
{
public:
    static constexpr const char* EffectKey = "Transfer-Fatigue";
    static VitalEffectTexts Texts() { return {"transfer", "fatigue", 1559, 1259}; }
    void MagicRound() override;

protected:
    void SetProperties() override;
};

} // namespace km
