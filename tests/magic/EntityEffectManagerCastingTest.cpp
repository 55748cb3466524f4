#include "EffectManagerFixture.h"

#include "magic/effects/VitalEffects.h"
#include "player/weapons/FPSSpellCasting.h"
#include "rules/player/PlayerEntity.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// Silences its entity while it lasts (set again every frame, as the
// entity clears its constant-effect state first).
class SilencingEffect : public EntityEffect<SilencingEffect>
{
public:
    static constexpr const char* EffectKey = "Test-Silence";
    void ConstantEffect() override
    {
        if (KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager))
            target->Entity()->SetIsSilenced(true);
    }

protected:
    void SetProperties() override
    {
        properties.Key = EffectKey;
        properties.SupportDuration = true;
    }
};

// The player's manager without hands: a cast leaves at once, as at the
// release frame of the hands' animation.
class EntityEffectManagerCastingTest : public fixtures::EffectManagerFixture
{
protected:
    EntityEffectManagerCastingTest() : EffectManagerFixture({&BaseEntityEffect::Create<SilencingEffect>}) {}

    static EntityEffectBundle SelfHeal(const std::string& name, KorvanmereEntityBehaviour* caster)
    {
        EntityEffectBundle spell = Spell({Entry(HealHealth::EffectKey, 10)}, caster, TargetTypes::CasterOnly);
        spell.Settings.Name = name;
        return spell;
    }
};

TEST_F(EntityEffectManagerCastingTest, GodModeReadiesAnySpellWhateverTheSpellPoints)
{
    EntityEffectManager* manager = MakeTarget(EntityTypes::Player);
    auto& player = dynamic_cast<PlayerEntity&>(*manager->Entity());
    player.SetMagicka(2);
    const EntityEffectBundle dear = Spell({Entry(DamageHealth::EffectKey, 50)}, manager->EntityBehaviour());
    EXPECT_FALSE(manager->SetReadySpell(dear, false));
    player.SetGodMode(true);
    EXPECT_TRUE(manager->SetReadySpell(dear, false));
    EXPECT_GT(manager->ReadySpellCastingCost(), 2);
}

// What one self-cast leaves behind after an earlier paid cast: a free cast
// keeps the earlier spell as the one to recast, a cast without animations
// leaves none and trains nothing, and silence drops what it finds, except
// a spell without animations, which is cast unchecked.
TEST_F(EntityEffectManagerCastingTest, CastsPayTrainAndRememberByKind)
{
    struct Case
    {
        const char* name;
        bool free, noAnims, silenced;
        bool cast, paid, trained;
        const char* lastSpell; // nullptr: none
        int32_t lastCost;      // -1: the cost of this cast
    };
    for (const Case& c : {
             Case{"paid", false, false, false, true, true, true, "Now", -1},
             Case{"free", true, false, false, true, false, true, "Earlier", 0},
             Case{"without animations", false, true, false, true, true, false, nullptr, 0},
             Case{"free, silenced", true, false, true, false, false, false, "Earlier", 0},
             Case{"free without animations, silenced", true, true, true, true, false, false, nullptr, 0},
         })
    {
        EntityEffectManager* manager = MakeTarget(EntityTypes::Player);
        KorvanmereEntityBehaviour* self = manager->EntityBehaviour();
        auto& player = dynamic_cast<PlayerEntity&>(*manager->Entity());
        ASSERT_TRUE(manager->SetReadySpell(SelfHeal("Earlier", self), false)) << c.name;
        manager->FrameStep(0.01f);
        ASSERT_TRUE(manager->LastSpell()) << c.name;
        const int32_t earlierCost = manager->LastReadySpellCastingCost();
        if (c.silenced)
            manager->AssignBundle(Spell({Entry(SilencingEffect::EffectKey, 0, 10)}, self));
        manager->FrameStep(0.01f);
        EXPECT_EQ(player.IsSilenced(), c.silenced) << c.name;

        player.SetHealth(50);
        player.SetMagicka(50);
        const int16_t uses = player.SkillUses()[static_cast<size_t>(KMCareer::Skills::Restoration)];
        EntityEffectBundle now = SelfHeal("Now", self);
        now.Settings.NoCastingAnims = c.noAnims;
        ASSERT_TRUE(manager->SetReadySpell(now, c.free)) << c.name;
        const int32_t cost = manager->ReadySpellCastingCost();
        manager->FrameStep(0.01f);

        EXPECT_FALSE(manager->HasReadySpell()) << c.name;
        EXPECT_EQ(player.CurrentHealth(), c.cast ? 60 : 50) << c.name;
        EXPECT_EQ(player.CurrentMagicka(), c.paid ? 50 - cost : 50) << c.name;
        EXPECT_EQ(player.SkillUses()[static_cast<size_t>(KMCareer::Skills::Restoration)], uses + (c.trained ? 1 : 0))
            << c.name;
        if (c.lastSpell)
        {
            ASSERT_TRUE(manager->LastSpell()) << c.name;
            EXPECT_EQ(manager->LastSpell()->Settings.Name, c.lastSpell) << c.name;
            EXPECT_EQ(manager->LastReadySpellCastingCost(), c.lastCost < 0 ? cost : earlierCost) << c.name;
        }
        else
        {
            EXPECT_FALSE(manager->LastSpell()) << c.name;
        }
    }
}

// Hands whose animation file can not be read let the paid spell leave at
// once, paid once, instead of keeping it ready and charging every frame.
TEST_F(EntityEffectManagerCastingTest, HandsWithoutTheirAnimationCastAtOnce)
{
    SceneObject::Create("Hands")->AddComponent<FPSSpellCasting>();
    ASSERT_NE(FPSSpellCasting::Current(), nullptr);
    EntityEffectManager* manager = MakeTarget(EntityTypes::Player);
    KorvanmereEntity& player = *manager->Entity();
    player.SetHealth(50);
    ASSERT_TRUE(manager->SetReadySpell(SelfHeal("Now", manager->EntityBehaviour()), false));
    const int32_t cost = manager->ReadySpellCastingCost();
    manager->FrameStep(0.01f);
    manager->FrameStep(0.01f);
    EXPECT_FALSE(manager->HasReadySpell());
    EXPECT_FALSE(manager->CastInProgress());
    EXPECT_EQ(player.CurrentHealth(), 60);
    EXPECT_EQ(player.CurrentMagicka(), 50 - cost);
    EXPECT_TRUE(log.Contains("Could not load spell anims file"));
}

} // namespace
} // namespace km
