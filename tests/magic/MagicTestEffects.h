#pragma once

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "magic/BaseEntityEffect.h"
#include "magic/EffectClassList.h"
#include "magic/EntityEffectBroker.h"
#include "magic/MagicServices.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "utility/Dice100.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace km::fixtures {

// An entity of a chosen level.
class LevelledEntity : public KorvanmereEntity
{
public:
    explicit LevelledEntity(KorvanmereEntityBehaviour* behaviour, int32_t entityLevel) : KorvanmereEntity(behaviour)
    {
        level = entityLevel;
    }
    void SetEntityDefaults() override {}
};

// A duration, chance and magnitude effect with a classic key, offered at the
// spell and potion makers, with one recipe.
class TimedTestEffect : public EntityEffect<TimedTestEffect>
{
public:
    static constexpr const char* EffectKey = "Heal-Health";
    std::string GroupName() const override { return "Heal"; }
    std::string SubGroupName() const override { return "Health"; }

protected:
    void SetProperties() override
    {
        properties.Key = EffectKey;
        properties.ClassicKey = MakeClassicKey(10, 8);
        properties.SupportDuration = properties.SupportChance = properties.SupportMagnitude = true;
        properties.AllowedCraftingStations = MagicCraftingStations::SpellMaker | MagicCraftingStations::PotionMaker;
    }
    void SetPotionProperties() override
    {
        std::vector<int32_t> ids{62, 16, 65, 42};
        PotionRecipe healing("healing", 50, SetEffectMagnitude(DefaultEffectSettings(), 5, 5, 9, 9, 1), ids);
        healing.TextureRecord = 15;
        AssignPotionRecipes({healing});
    }
};

// A plain effect of a chosen key, classic key, group and subgroup.
template <int N>
class PlainTestEffect : public EntityEffect<PlainTestEffect<N>>
{
public:
    static inline std::string key, group, subGroup;
    static inline int32_t classicKey = 0;
    static inline MagicCraftingStations stations = MagicCraftingStations::SpellMaker;
    std::string GroupName() const override { return group; }
    std::string SubGroupName() const override { return subGroup; }

protected:
    void SetProperties() override
    {
        this->properties.Key = key;
        this->properties.ClassicKey = classicKey;
        this->properties.AllowedCraftingStations = stations;
    }
};

// Five variants "Resist-0" to "Resist-4", classic keys (8, variant), each
// with its own recipe. The variant is set before the properties are read.
class VariantTestEffect : public EntityEffect<VariantTestEffect>
{
public:
    const EffectProperties& Properties() const override { return variants[static_cast<size_t>(currentVariant)]; }
    const km::PotionProperties& PotionProperties() const override
    {
        return variantRecipes[static_cast<size_t>(currentVariant)];
    }

protected:
    void SetProperties() override
    {
        variantCount = 5;
        for (int32_t i = 0; i < 5; ++i)
        {
            EffectProperties& p = variants[static_cast<size_t>(i)];
            p = properties;
            p.Key = "Resist-" + std::to_string(i);
            p.ClassicKey = MakeClassicKey(8, static_cast<uint8_t>(i));
            p.SupportChance = true;
            p.AllowedCraftingStations = MagicCraftingStations::PotionMaker;
        }
    }
    void SetPotionProperties() override
    {
        for (int32_t i = 0; i < 5; ++i)
        {
            std::vector<int32_t> ids{64, 10 + i};
            variantRecipes[static_cast<size_t>(i)].Recipes = {PotionRecipe("resist", 75, DefaultEffectSettings(), ids)};
        }
    }

private:
    std::array<EffectProperties, 5> variants;
    std::array<km::PotionProperties, 5> variantRecipes;
};

// Each test starts with an empty scene, no added effect classes, no mods,
// no formula overrides and fair dice.
class MagicFixture : public ::testing::Test
{
protected:
    // A broker whose classic clock is set by the test.
    class SteppedBroker : public EntityEffectBroker
    {
    public:
        uint32_t minute = 1000;

    protected:
        uint32_t CurrentClassicMinute() const override { return minute; }
    };

    MagicFixture() { Clean(); }
    ~MagicFixture() override { Clean(); }

    static void Clean()
    {
        Engine::Reset();
        EffectClassList::Reset();
        EntityEffectBroker::ResetStatics();
        MagicServices::Reset();
        FormulaHelper::Reset();
        Dice100::SetSource(nullptr);
    }

    SteppedBroker* MakeBroker()
    {
        return SceneObject::Create(EntityEffectBroker::objectName)->AddComponent<SteppedBroker>();
    }

    // A caster of the level, on a scene object of its own: a player entity
    // for the player type, else a plain entity. The type goes through the
    // behaviour's own set-up, as the game's does, so that its first frame
    // keeps the entity rather than making a fresh one of the type.
    KorvanmereEntityBehaviour* MakeCaster(int32_t level, EntityTypes type = EntityTypes::EnemyClass)
    {
        auto* behaviour = SceneObject::Create("Caster")->AddComponent<KorvanmereEntityBehaviour>();
        behaviour->EntityType = type;
        behaviour->SetEntityType(type);
        if (type != EntityTypes::Player)
            behaviour->SetEntity(std::make_shared<LevelledEntity>(behaviour, level));
        behaviour->Entity()->SetLevel(level);
        return behaviour;
    }
};

} // namespace km::fixtures
