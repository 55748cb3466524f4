#pragma once

#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace km {

// Compares the player's health, fatigue and magicka with the previous
// frame's and reports the change: the amount lost (a gain is a negative
// loss) and the fraction of the maximum lost, with one event per vital
// that changed, raised in the order health, fatigue, magicka. A change of
// any maximum (a level-up, an effect) resets the baselines instead, so it
// is never reported as a loss or gain. The baselines are also reset at
// start, at each world initialisation, completed load, court screen and
// large-HUD switch (OnReset says so). Frames in which the game is paused
// are skipped: a change made while paused is reported on the first frame
// after. Without a player entity nothing is reported. A maximum of 0 makes
// a fraction of 0. On the player's object; its subscriptions end with it.
// Main thread only.
class VitalsChangeDetector : public Component
{
public:
    // --- the latest frame's change (a gain is negative) ---
    int32_t HealthLost() const { return healthLost; }
    void SetHealthLost(int32_t value) { healthLost = value; }
    int32_t FatigueLost() const { return fatigueLost; }
    void SetFatigueLost(int32_t value) { fatigueLost = value; }
    int32_t MagickaLost() const { return magickaLost; }
    void SetMagickaLost(int32_t value) { magickaLost = value; }
    float HealthLostPercent() const { return healthLostPercent; }
    void SetHealthLostPercent(float value) { healthLostPercent = value; }
    float FatigueLostPercent() const { return fatigueLostPercent; }
    void SetFatigueLostPercent(float value) { fatigueLostPercent = value; }
    float MagickaLostPercent() const { return magickaLostPercent; }
    void SetMagickaLostPercent(float value) { magickaLostPercent = value; }
    int32_t HealthGain() const { return -healthLost; }
    int32_t FatigueGain() const { return -fatigueLost; }
    int32_t MagickaGain() const { return -magickaLost; }
    float HealthGainPercent() const { return -healthLostPercent; }
    float FatigueGainPercent() const { return -fatigueLostPercent; }
    float MagickaGainPercent() const { return -magickaLostPercent; }

    // --- events (the sender is this detector) ---
    Event<VitalsChangeDetector*>& HealthChanged() { return healthChanged; }
    Event<VitalsChangeDetector*>& FatigueChanged() { return fatigueChanged; }
    Event<VitalsChangeDetector*>& MagickaChanged() { return magickaChanged; }
    // Raised whenever the baselines are reset.
    static Event<>& OnReset();

    // Baselines := the player's current maxima and values; all losses 0
    // (nothing raised but OnReset). Nothing without a player entity.
    void ResetVitals();

protected:
    void Start() override;
    void Update() override;

private:
    void DeltaPass();

    int32_t previousMaxHealth = 0, previousMaxFatigue = 0, previousMaxMagicka = 0;
    int32_t previousHealth = 0, previousFatigue = 0, previousMagicka = 0;
    bool hasBaselines = false;
    int32_t healthLost = 0, fatigueLost = 0, magickaLost = 0;
    float healthLostPercent = 0.0f, fatigueLostPercent = 0.0f, magickaLostPercent = 0.0f;
    Event<VitalsChangeDetector*> healthChanged, fatigueChanged, magickaChanged;
    Connection onInitWorld, onLoad, onCourtScreen, onLargeHUDToggle;
};

} // namespace km
