#pragma once

#include "magic/IncumbentEffect.h"
#include "magic/effects/DescribedEffect.h"
#include "world/streaming/PlayerGPS.h"

#include <memory>
#include <vector>

namespace km {

// A detection that lasts: at each magic round it lists the player's nearby
// objects of its kind (nearer than 14 and active), and while it runs the
// HUD compass marks them. It registers with the compass when it starts or
// resumes after a load, and leaves it when it ends.
class DetectEffect : public IncumbentEffect
{
public:
    static constexpr float detectRange = 14.0f;

    DetectEffect();
    ~DetectEffect() override;

    // The objects found at the last round; none before the first.
    const std::vector<PlayerGPS::NearbyObject>& DetectedObjects() const { return detectedObjects; }
    int32_t DetectedObjectsCount() const { return static_cast<int32_t>(detectedObjects.size()); }

    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
    void Resume(const EffectSaveData_v1& effectData, EntityEffectManager* manager,
                KorvanmereEntityBehaviour* caster) override;
    void End() override;
    void MagicRound() override;
    bool IsLikeKind(const IncumbentEffect& other) const override;
    void AddState(IncumbentEffect& incumbent) override;

protected:
    virtual PlayerGPS::NearbyObjectFlags DetectFlags() const = 0;
    void SetDetectProperties(const char* key, uint8_t subGroup, float offsetGold);

private:
    class CompassView;
    void RegisterWithCompass();

    std::vector<PlayerGPS::NearbyObject> detectedObjects;
    // What the compass holds (weakly): it dies with the effect.
    std::shared_ptr<CompassView> compassView;
};

class DetectMagic : public DescribedEffect<DetectMagic, DetectEffect>
{
public:
    static constexpr const char* EffectKey = "Detect-Magic";
    static VitalEffectTexts Texts() { return {"detect", "magic", 1596, 1296}; }

protected:
    void SetProperties() override { SetDetectProperties(EffectKey, 0, 200); }
    PlayerGPS::NearbyObjectFlags DetectFlags() const override { return PlayerGPS::NearbyObjectFlags::Magic; }
};

class DetectEnemy : public DescribedEffect<DetectEnemy, DetectEffect>
{
public:
    static constexpr const char* EffectKey = "Detect-Enemy";
    static VitalEffectTexts Texts() { return {"detect", "enemy", 1597, 1297}; }

protected:
    void SetProperties() override { SetDetectProperties(EffectKey, 1, 200); }
    PlayerGPS::NearbyObjectFlags DetectFlags() const override { return PlayerGPS::NearbyObjectFlags::Enemy; }
};

class DetectTreasure : public DescribedEffect<DetectTreasure, DetectEffect>
{
public:
    static constexpr const char* EffectKey = "Detect-Treasure";
    static VitalEffectTexts Texts() { return {"detect", "treasure", 1598, 1298}; }

protected:
    void SetProperties() override { SetDetectProperties(EffectKey, 2, 160); }
    PlayerGPS::NearbyObjectFlags DetectFlags() const override { return PlayerGPS::NearbyObjectFlags::Treasure; }
};

} // namespace km
