#pragma once

#include "MagicTestEffects.h"

#include "fixtures/LogCapture.h"
#include "magic/EntityEffectManager.h"
#include "rules/formulas/FormulaProvider.h"

#include <string>
#include <vector>

namespace km::fixtures {

// Entities of 100 health, 100 maximum and 50 current spell points, each with
// its own manager, beside a started broker whose clock the test sets and
// which knows the test's own effect classes; saving throws always let the
// effect in. A player has every attribute at 50.
class EffectManagerFixture : public MagicFixture
{
protected:
    explicit EffectManagerFixture(std::initializer_list<EffectClassList::Factory> testEffects = {})
    {
        for (const EffectClassList::Factory& factory : testEffects)
            EffectClassList::Add(factory);
        broker = MakeBroker();
        broker->StartUp();
        FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("NoSaves", 1), "SavingThrow",
                                        [](KMCareer::Elements, KMCareer::EffectFlags, KorvanmereEntity&, int32_t) {
                                            return 100;
                                        });
    }

    EntityEffectManager* MakeTarget(EntityTypes type = EntityTypes::EnemyMonster)
    {
        KorvanmereEntityBehaviour* behaviour = MakeCaster(1, type);
        KorvanmereEntity& entity = *behaviour->Entity();
        if (type == EntityTypes::Player)
        {
            // The player's spell points follow from its intelligence: 50 x 2.
            for (int32_t i = 0; i < BaseEntityEffect::statCount; ++i)
                entity.Stats().SetPermanentStatValue(i, 50);
            entity.Career().SpellPointMultiplierValue = 2.0f;
        }
        entity.SetMaxHealth(100);
        entity.SetMaxMagicka(100);
        entity.SetHealth(100);
        entity.SetMagicka(50);
        return behaviour->sceneObject().AddComponent<EntityEffectManager>();
    }

    static EntityEffectBundle Spell(std::vector<EffectEntry> effects, KorvanmereEntityBehaviour* caster,
                                    TargetTypes target = TargetTypes::SingleTargetAtRange)
    {
        EffectBundleSettings settings;
        settings.Version = 1;
        settings.BundleType = BundleTypes::Spell;
        settings.TargetType = target;
        settings.ElementType = ElementTypes::Fire;
        settings.Name = "Test";
        settings.Effects = std::move(effects);
        return EntityEffectBundle(settings, caster);
    }

    static EffectEntry Entry(const std::string& key, int32_t magnitude, int32_t duration = 1, int32_t chance = 100)
    {
        EffectSettings settings = BaseEntityEffect::SetEffectMagnitude(EffectSettings{}, magnitude, magnitude, 0, 0, 1);
        settings = BaseEntityEffect::SetEffectDuration(settings, duration, 0, 1);
        settings = BaseEntityEffect::SetEffectChance(settings, chance, 0, 1);
        return EffectEntry{key, settings, std::nullopt};
    }

    SteppedBroker* broker = nullptr;
    LogCapture log;
};

} // namespace km::fixtures
