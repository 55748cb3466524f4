/*
 * Keeps a list of the player's nearby objects while a detection runs and lets the HUD compass read
 * it through a small view object. Start and Resume register the view, each MagicRound replaces the
 * list, and End takes the view off the compass. The destructor blanks the view's pointer, so a
 * holder that still has the view reads an empty list instead of a destroyed effect.
 */
#include "magic/effects/DetectEffects.h"

#include "core/game/GameManager.h"
#include "ui/hud/HUDCompass.h"
#include "ui/hud/IDetectEffect.h"
#include "ui/hud/KorvanmereHUD.h"

#include <typeinfo>

namespace km {

// The effect as the compass reads it; once the effect is gone it counts as
// ended and lists nothing.
class DetectEffect::CompassView : public IDetectEffect
{
public:
    explicit CompassView(const DetectEffect* effect) : effect(effect) {}
    bool HasEnded() const override { return !effect || effect->HasEnded(); }
    const std::vector<PlayerGPS::NearbyObject>& DetectedObjects() const override
    {
        // Static because a reference is returned: a local vector would be gone before the caller
        // could read it.
        static const std::vector<PlayerGPS::NearbyObject> none;
        return effect ? effect->DetectedObjects() : none;
    }
    void Forget() { effect = nullptr; }

private:
    const DetectEffect* effect;
};

namespace {

HUDCompass* Compass()
{
    KorvanmereHUD* hud = KorvanmereHUD::Current();
    return hud ? hud->HUDCompass() : nullptr;
}

} // namespace

DetectEffect::DetectEffect() : compassView(std::make_shared<CompassView>(this)) {}

DetectEffect::~DetectEffect() { compassView->Forget(); }

void DetectEffect::SetDetectProperties(const char* key, uint8_t subGroup, float offsetGold)
{
    SetVitalProperties(properties, key, MakeClassicKey(39, subGroup), true, false, false, vital::casterOnly,
                       effectmasks::magicOnly, MagicCraftingStations::SpellMaker, KMCareer::MagicSkills::Thaumaturgy);
    // Only the offset differs between the kinds: 200 for magic and enemies, 160 for treasure.
    properties.DurationCosts = MakeEffectCosts(20, 8, offsetGold);
}

void DetectEffect::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    IncumbentEffect::Start(newManager, newCaster);
    RegisterWithCompass();
}

void DetectEffect::Resume(const EffectSaveData_v1& effectData, EntityEffectManager* newManager,
                          KorvanmereEntityBehaviour* newCaster)
{
    IncumbentEffect::Resume(effectData, newManager, newCaster);
    RegisterWithCompass();
}

void DetectEffect::End()
{
    IncumbentEffect::End();
    if (HUDCompass* compass = Compass())
        compass->DeregisterDetector(compassView);
}

void DetectEffect::MagicRound()
{
    IncumbentEffect::MagicRound();
    PlayerGPS* gps = GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr;
    std::optional<std::vector<PlayerGPS::NearbyObject>> found =
        gps ? gps->GetNearbyObjects(DetectFlags(), detectRange, true) : std::nullopt;
    // With no GPS or no result the list is emptied, so objects from an earlier round don't linger
    // on the compass.
    detectedObjects = found ? std::move(*found) : std::vector<PlayerGPS::NearbyObject>{};
}

void DetectEffect::RegisterWithCompass()
{
    if (HUDCompass* compass = Compass())
        compass->RegisterDetector(compassView);
}

// Compares the dynamic types, so detecting magic and detecting enemies can run side by side, while
// a second cast of the same kind counts as alike.
bool DetectEffect::IsLikeKind(const IncumbentEffect& other) const { return typeid(other) == typeid(*this); }

void DetectEffect::AddState(IncumbentEffect& incumbent)
{
    // A recast lengthens the running detection: 5 rounds left plus a new 10 gives 15.
    incumbent.SetRoundsRemaining(incumbent.RoundsRemaining() + RoundsRemaining());
}

} // namespace km
