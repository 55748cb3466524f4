#include "TransitionsFixture.h"

#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/Shield.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "save/SaveRegistration.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The player's running effects in a quick save and a quick load of the demo game.
class EffectSaveWiringTest : public fixtures::TransitionsFixture
{
protected:
    EffectSaveWiringTest() { SaveRegistration::RegisterWithGame(); }

    static SaveLoadManager* Manager() { return SaveLoadManager::Instance(); }

    void QuickSave()
    {
        int32_t saves = 0;
        const Connection onSave = SaveLoadManager::OnSave().Add([&saves](const SaveData_v1&) { ++saves; });
        GameServices::QuickSave(false);
        for (int32_t frame = 0; frame < 300 && saves == 0; ++frame)
            Engine::RunFrame(FrameTime);
        ASSERT_EQ(saves, 1);
    }

    bool QuickLoad()
    {
        GameServices::QuickLoad();
        for (int32_t i = 0; i < 300 && Manager()->LoadInProgress(); ++i)
            Engine::RunFrame(FrameTime);
        return !Manager()->LoadInProgress();
    }

    // A shield of `points` that the player casts on itself.
    static EntityEffectBundle ShieldSpell(EntityEffectManager& caster, int32_t points)
    {
        EffectBundleSettings settings;
        settings.Version = 1;
        settings.BundleType = BundleTypes::Spell;
        settings.TargetType = TargetTypes::CasterOnly;
        settings.ElementType = ElementTypes::Magic;
        settings.Name = "Ward";
        EffectSettings shield = BaseEntityEffect::SetEffectMagnitude(EffectSettings{}, points, points, 0, 0, 1);
        shield = BaseEntityEffect::SetEffectDuration(shield, 600, 0, 1);
        settings.Effects = {EffectEntry{Shield::EffectKey, shield, std::nullopt}};
        return EntityEffectBundle(settings, caster.EntityBehaviour());
    }
};

TEST_F(EffectSaveWiringTest, AShieldKeepsItsPointsThroughASaveAndALoad)
{
    ASSERT_TRUE(Arrive());
    EntityEffectManager* effects = GameManager::Instance()->PlayerEffectManager();
    ASSERT_NE(effects, nullptr);
    PlayerEntity* entity = PlayerEntity::Current();
    effects->AssignBundle(ShieldSpell(*effects, 30));
    ASSERT_NE(effects->FindIncumbentEffect<Shield>(), nullptr);

    // The health decrease goes through the shield first.
    const int32_t health = entity->CurrentHealth();
    entity->DecreaseHealth(12);
    EXPECT_EQ(entity->CurrentHealth(), health);
    QuickSave();

    // The game moves on: the shield is dispelled.
    effects->ClearSpellBundles();
    ASSERT_EQ(effects->FindIncumbentEffect<Shield>(), nullptr);

    ASSERT_TRUE(QuickLoad());
    effects = GameManager::Instance()->PlayerEffectManager();
    Shield* shield = effects->FindIncumbentEffect<Shield>();
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->StartingShield(), 30);
    EXPECT_EQ(shield->ShieldRemaining(), 18);
    entity = PlayerEntity::Current();
    const int32_t loadedHealth = entity->CurrentHealth();
    entity->DecreaseHealth(20);
    EXPECT_EQ(entity->CurrentHealth(), loadedHealth - 2);
}

} // namespace
} // namespace km
