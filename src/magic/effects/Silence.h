#pragma once

#include "magic/effects/HoldingEffect.h"

namespace km {

// Keeps the entity from readying or casting spells for its rounds; the
// player is told once. A target the player silences reacts as to the
// player's attack, every frame, as a paralysed one does.
class Silence : public HoldingEffect<Silence>
{
public:
    static constexpr const char* EffectKey = "Silence";
    static VitalEffectTexts Texts() { return {"silence", nullptr, 1567, 1267}; }
    static void SetHeld(KorvanmereEntity& entity, bool held) { entity.SetIsSilenced(held); }
    static void ShowHeldLine();

protected:
    void SetProperties() override;
};

} // namespace km
