/*
 * Gives effect tests a started broker, saving throws that return 100, and builders for entities
 * and spell bundles. The usual path is MakeTarget for an entity with its manager, Entry for an
 * effect with exact numbers, Bundle or SelfBundle around it, and then the manager's AssignBundle.
 * Tests steer time and read messages through the shared broker and log.
 */
#pragma once

#include "MagicTestEffects.h"

#include "fixtures/LogCapture.h"
#include "magic/EntityEffectManager.h"
#include "rules/formulas/FormulaProvider.h"

#include <memory>
#include <string>
#include <vector>

namespace km::fixtures {

// Entities with their own managers, the built-in effects registered and
// saving throws that always let an effect in whole.
class EffectFamilyFixture : public MagicFixture
{
protected:
    // `extra`: test effect classes the broker registers beside the built-in ones.
    explicit EffectFamilyFixture(std::vector<EffectClassList::Factory> extra = {})
    {
        // The extra classes have to be in the list before the broker is made and started, because
        // that is when it registers what it finds there.
        for (EffectClassList::Factory& factory : extra)
            EffectClassList::Add(std::move(factory));
        broker = MakeBroker();
        broker->StartUp();
        // The override ignores element, flags, target and modifier, so an effect arrives at its
        // full 100 percent whoever it hits.
        FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("NoSaves", 1), "SavingThrow",
                                        [](KMCareer::Elements, KMCareer::EffectFlags, KorvanmereEntity&, int32_t) {
                                            return 100;
                                        });
    }

    // An entity of 100 health and spell points (50 of them left), every
    // attribute 50.
    EntityEffectManager* MakeTarget(EntityTypes type = EntityTypes::EnemyMonster, int32_t level = 1)
    {
        KorvanmereEntityBehaviour* behaviour = MakeCaster(level, type);
        KorvanmereEntity& entity = *behaviour->Entity();
        for (int32_t i = 0; i < 8; ++i)
            entity.Stats().SetPermanentStatValue(i, 50);
        entity.SetMaxHealth(100);
        entity.SetMaxMagicka(100);
        entity.SetHealth(100);
        // Half of the maximum leaves room to see a change of spell points in either direction.
        entity.SetMagicka(50);
        return behaviour->sceneObject().AddComponent<EntityEffectManager>();
    }

    static EntityEffectBundle Bundle(std::vector<EffectEntry> effects, KorvanmereEntityBehaviour* caster,
                                     TargetTypes target = TargetTypes::SingleTargetAtRange,
                                     BundleTypes type = BundleTypes::Spell)
    {
        EffectBundleSettings settings;
        settings.Version = 1;
        settings.BundleType = type;
        settings.TargetType = target;
        settings.ElementType = ElementTypes::Magic;
        settings.Name = "Test";
        settings.Effects = std::move(effects);
        return EntityEffectBundle(settings, caster);
    }

    // The bundle cast by the entity on itself.
    static EntityEffectBundle SelfBundle(EntityEffectManager* self, std::vector<EffectEntry> effects,
                                         BundleTypes type = BundleTypes::Spell)
    {
        // Caster and target are the same entity here, taken from the manager, so the caster's
        // level is that of the entity carrying the effect.
        return Bundle(std::move(effects), self->EntityBehaviour(), TargetTypes::CasterOnly, type);
    }

    static EffectEntry Entry(const std::string& key, int32_t magnitude, int32_t duration = 1, int32_t chance = 100)
    {
        // Lowest and highest magnitude are equal and the growth per level is 0, so nothing is left
        // to dice or level: Entry(key, 20, 6) means magnitude 20 for 6 rounds at any level. Each
        // setter returns changed settings, so the three calls have to be chained.
        EffectSettings settings = BaseEntityEffect::SetEffectMagnitude(EffectSettings{}, magnitude, magnitude, 0, 0, 1);
        settings = BaseEntityEffect::SetEffectDuration(settings, duration, 0, 1);
        settings = BaseEntityEffect::SetEffectChance(settings, chance, 0, 1);
        return EffectEntry{key, settings, std::nullopt};
    }

    SteppedBroker* broker = nullptr;
    LogCapture log;
};

} // namespace km::fixtures
