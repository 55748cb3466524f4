#pragma once

#include "magic/IncumbentEffect.h"

#include <array>

namespace km {

// Moves points of an attribute from the target to the player who cast it,
// while the player stays within 25 units; the link breaks for good when the
// caster is gone or farther away. A base for effects that mods add: a
// subclass sets fortifyStat and its properties.
class VampiricFortifyEffect : public IncumbentEffect
{
public:
    static constexpr float maxLinkDistance = 25.0f;

    KMCareer::Stats FortifyStat() const { return fortifyStat; }
    std::span<const int32_t> CasterStatMods() const { return casterStatMods; }

    int32_t RoundsRemaining() const override { return forcedRoundsRemaining; }
    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
    void MagicRound() override;
    nlohmann::json GetSaveData() const override;
    void RestoreSaveData(const nlohmann::json& dataIn) override;
    bool IsLikeKind(const IncumbentEffect& other) const override;
    void AddState(IncumbentEffect& incumbent) override;

protected:
    void BecomeIncumbent() override;

    KMCareer::Stats fortifyStat = KMCareer::Stats::None;
    std::array<int32_t, statCount> casterStatMods{};
    int32_t forcedRoundsRemaining = 1;

private:
    bool CheckCasterDistance() const;
    void BreakLink();
};

} // namespace km
