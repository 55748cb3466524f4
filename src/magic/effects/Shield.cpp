/*
 * Gives an entity a pool of points that absorbs damage. Start sizes the pool, AddState lets a new
 * casting refill and lengthen the running shield, and DamageShield spends points and returns what
 * gets through. The starting size is kept beside the remaining points because it caps refills, so
 * both are saved.
 */
#include "magic/effects/Shield.h"

#include "magic/EntityEffectManager.h"
#include "magic/effects/EffectRecords.h"
#include "save/EffectBundleSaveData_v1.h"
#include "ui/hud/HUDServices.h"

#include <algorithm>

namespace km {

using namespace effectmasks;

void Shield::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(35, 255), true, false, true, allTargets, magicOnly,
                       MagicCraftingStations::SpellMaker, KMCareer::MagicSkills::Alteration);
    properties.DurationCosts = MakeEffectCosts(28, 8);
    properties.MagnitudeCosts = MakeEffectCosts(80, 60);
}

void Shield::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    IncumbentEffect::Start(newManager, newCaster);
    // The shielded entity stands in as the caster: its level sets the size.
    KorvanmereEntityBehaviour* self = GetPeeredEntityBehaviour(manager);
    startingShield = shieldRemaining = self ? GetMagnitude(self) : 0;
}

bool Shield::IsLikeKind(const IncumbentEffect& other) const { return dynamic_cast<const Shield*>(&other) != nullptr; }

// The cast relies on IsLikeKind having matched a Shield. A refill never exceeds the running
// shield's first size: with 5 of 20 left, a newcomer worth 30 brings it to 20, not 35.
void Shield::AddState(IncumbentEffect& incumbent)
{
    auto& live = static_cast<Shield&>(incumbent);
    live.SetRoundsRemaining(live.RoundsRemaining() + RoundsRemaining());
    // The newcomer's own roll at its start is what it brings.
    live.shieldRemaining = std::min(live.startingShield, live.shieldRemaining + startingShield);
}

// Returns the damage left for the entity. With 30 points, a hit of 12 returns 0 and leaves 18; a
// hit of 25 then leaves -7 and returns 7. A hit that exactly empties the pool also ends the
// shield, and a spent shield passes later damage through whole.
int32_t Shield::DamageShield(int32_t amount)
{
    if (shieldRemaining < 1)
        return amount;
    shieldRemaining -= amount;
    if (shieldRemaining > 0)
        return 0;
    ResignAsIncumbent();
    SetRoundsRemaining(0);
    if (manager && manager->IsPlayerEntity())
        HUDServices::OnAddIncumbentState().Raise();
    return -shieldRemaining;
}

nlohmann::json Shield::GetSaveData() const
{
    return nlohmann::json{{"$type", EffectRecordTypes::Shield},
                          {"startingShield", startingShield},
                          {"shieldRemaining", shieldRemaining}};
}

void Shield::RestoreSaveData(const nlohmann::json& dataIn)
{
    if (!dataIn.is_object())
        return;
    effectrecords::Read(dataIn, "startingShield", startingShield);
    effectrecords::Read(dataIn, "shieldRemaining", shieldRemaining);
}

} // namespace km
