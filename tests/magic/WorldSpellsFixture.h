#pragma once

#include "EffectFamilyFixture.h"

#include "core/game/GameManager.h"
#include "engine/Connection.h"
#include "magic/effects/AfflictionSupport.h"

#include <string>
#include <vector>

namespace km::fixtures {

// The effect families' fixture with a game manager, a player tagged as the
// game finds him, and the keys of the HUD lines the effects show.
class WorldSpellsFixture : public EffectFamilyFixture
{
protected:
    WorldSpellsFixture()
    {
        SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
        hud = AfflictionSupport::OnHUDText().Add([this](const std::string& key) { hudTexts.push_back(key); });
    }

    // The player's manager, on the object tagged "Player".
    EntityEffectManager* MakePlayer()
    {
        EntityEffectManager* player = MakeTarget(EntityTypes::Player);
        player->sceneObject().SetTag("Player");
        return player;
    }

    // One frame of the entity's constant effects.
    static void Frame(EntityEffectManager* manager) { manager->DoConstantEffects(); }

    // A save and a load of the entity's bundles, as a loaded game restores them.
    static void SaveAndLoad(EntityEffectManager* manager)
    {
        const auto saved = manager->GetInstancedBundlesSaveData();
        manager->RestoreInstancedBundleSaveData(saved);
    }

    int32_t Lines(const std::string& key) const
    {
        return static_cast<int32_t>(std::count(hudTexts.begin(), hudTexts.end(), key));
    }

    std::vector<std::string> hudTexts;
    Connection hud;
};

} // namespace km::fixtures
