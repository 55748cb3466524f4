#pragma once

#include "magic/IncumbentEffect.h"
#include "classic_data/tables/KMCareer.h"

namespace km {

// The player's career and race specials that hang on light, darkness,
// water and holy places: spell points lost in light or darkness each frame,
// and regeneration, sunlight and holy damage every fourth magic round. The
// player's effect manager keeps exactly one; it never runs out.
class PassiveSpecialsEffect : public EntityEffect<PassiveSpecialsEffect, IncumbentEffect>
{
public:
    static constexpr const char* EffectKey = "Passive-Specials";
    static constexpr int32_t sunDamageAmount = 12;
    static constexpr int32_t holyDamageAmount = 12;
    static constexpr int32_t regenerateAmount = 1;
    static constexpr int32_t sunDamagePerRounds = 4;
    static constexpr int32_t holyDamagePerRounds = 4;
    static constexpr int32_t regeneratePerRounds = 4;
    // The max-magicka change that leaves no spell points at all.
    static constexpr int32_t unableToCastModifier = -10000000;

    // Where the player is, as the specials read it.
    struct Surroundings
    {
        bool day = true;
        bool inside = false;
        bool inDungeon = false;
        bool inSunlight = false;
        bool inHolyPlace = false;
        bool swimming = false;
    };
    // What one slow round does to the entity there.
    struct RoundOutcome
    {
        bool regenerates = false;
        bool sunDamage = false;
        bool holyDamage = false;
    };

    static Surroundings WherePlayerIs();
    // The change of maximum magicka that the career's light- and
    // darkness-powered magery gives there.
    static int32_t MageryModifier(const KMCareer& career, int32_t rawMaxMagicka, const Surroundings& place);
    // Regeneration, sunlight and holy damage there; swimming counts only
    // on the player's own manager.
    static RoundOutcome RoundOutcomeAt(const KorvanmereEntity& entity, const Surroundings& place, bool playerManager);

    int32_t RoundsRemaining() const override { return forcedRoundsRemaining; }
    void SetRoundsRemaining(int32_t) override {}
    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
    void ConstantEffect() override;
    void MagicRound() override;
    bool IsLikeKind(const IncumbentEffect& other) const override;
    void AddState(IncumbentEffect&) override {}

protected:
    void SetProperties() override;

private:
    int32_t forcedRoundsRemaining = 1;
    KorvanmereEntityBehaviour* entityBehaviour = nullptr;
};

} // namespace km
