#pragma once

#include "MagicTestEffects.h"

#include "fixtures/LogCapture.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/AfflictionEffects.h"
#include "magic/effects/AfflictionSupport.h"
#include "rules/formulas/FormulaProvider.h"

#include <map>
#include <utility>

namespace km::fixtures {

// A player (or enemy) of a chosen level with 1000 health, 6400 fatigue
// (stats of 50) and 1000 spell points, its own manager, a broker whose
// classic minute the test steps, and fixed dice: each uniform draw gives
// its lower bound unless the test names the draw's range in `fixed`.
// Saving throws always let effects in; chance rolls follow `percentile`.
class AfflictionsFixture : public MagicFixture
{
protected:
    AfflictionsFixture()
    {
        broker = MakeBroker();
        broker->StartUp();
        AfflictionSupport::SetSource([this](int32_t low, int32_t high) {
            const auto found = fixed.find({low, high});
            return found != fixed.end() ? found->second : low;
        });
        Dice100::SetSource([this](int32_t, int32_t) { return percentile; });
        hud = AfflictionSupport::OnHUDText().Add([this](const std::string& key) { hudTexts.push_back(key); });
    }
    ~AfflictionsFixture() override { AfflictionSupport::SetSource(nullptr); }

    EntityEffectManager* MakeEntity(int32_t level, EntityTypes type = EntityTypes::Player)
    {
        KorvanmereEntityBehaviour* behaviour = MakeCaster(level, type);
        KorvanmereEntity& entity = *behaviour->Entity();
        for (int32_t stat = 0; stat < 8; ++stat)
            entity.Stats().SetPermanentStatValue(stat, 50);
        // A player's spell points follow from its intelligence: 50 x 20.
        if (type == EntityTypes::Player)
            entity.Career().SpellPointMultiplierValue = 20.0f;
        entity.SetMaxHealth(1000);
        entity.SetMaxMagicka(1000);
        entity.SetHealth(1000);
        entity.SetFatigue(entity.MaxFatigue());
        entity.SetMagicka(1000);
        return behaviour->sceneObject().AddComponent<EntityEffectManager>();
    }

    // Sets the clock and runs one magic round.
    void RoundAt(EntityEffectManager& manager, uint32_t minute)
    {
        broker->minute = minute;
        manager.DoMagicRound();
    }

    template <class T>
    static T* First(EntityEffectManager& manager)
    {
        return manager.FindIncumbentEffect<T>();
    }

    SteppedBroker* broker = nullptr;
    std::map<std::pair<int32_t, int32_t>, int32_t> fixed;
    int32_t percentile = 0;
    std::vector<std::string> hudTexts;
    Connection hud;
    LogCapture log;
};

} // namespace km::fixtures
