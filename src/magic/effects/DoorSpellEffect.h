#pragma once

#include "magic/IncumbentEffect.h"

#include <cstdint>
#include <optional>

namespace km {

class KorvanmereActionDoor;

// What the lock and open spells share: cast on oneself, they wait without
// counting down until the player next activates a door. The effect then
// acts on the door and is spent (no rounds left, no longer the incumbent),
// so the next magic round removes it; until then the door hook still finds
// it and it ignores every door. One waiting effect of a kind per entity: a
// second cast adds nothing. Main thread only.
class DoorSpellEffect : public IncumbentEffect
{
public:
    // 1 while waiting, 0 once spent.
    int32_t RoundsRemaining() const override { return forcedRoundsRemaining; }
    void SetRoundsRemaining(int32_t value) override { forcedRoundsRemaining = value; }
    // Counts nothing down: the effect lasts until it is spent.
    void MagicRound() override {}
    void Resume(const EffectSaveData_v1& effectData, EntityEffectManager* manager,
                KorvanmereEntityBehaviour* caster) override;
    // A second cast while one waits adds nothing.
    void AddState(IncumbentEffect& /*incumbent*/) override {}
    // Spent: no rounds left and no longer the incumbent.
    void CancelEffect();
    bool IsSpent() const { return forcedRoundsRemaining == 0; }

    // The door hooks of player activation. An action door goes to the
    // entity's first live Lock, spent or not, else to its first live Open:
    // false when it has neither (the door then toggles or is picked).
    static bool TriggerDoorEffect(EntityEffectManager& manager, KorvanmereActionDoor& door);
    // A town building's locked front door: none without a live Open, else
    // whether it opened.
    static std::optional<bool> TriggerExteriorOpenEffect(EntityEffectManager& manager, int32_t buildingLockValue);

protected:
    // A cast spent while it started (a failed roll) never takes the
    // incumbent role, so the assignment drops it.
    void BecomeIncumbent() override;
    // The key's Internal text on the HUD for the seconds (the player only).
    void ShowText(const char* key, float delay = 1.5f) const;
    // Shows the ready line once per start or load, for the player only.
    void AlertReady(const char* key);
    bool ActivatedByPlayer() const;
    // The level of the entity the effect runs on (1 without one).
    int32_t EntityLevel() const;

    int32_t forcedRoundsRemaining = 1;
    // Not saved: the ready line shows again after a load.
    bool awakeAlert = true;
};

} // namespace km
