#pragma once

#include "classic_data/character/VampireClans.h"
#include "magic/effects/CurseSupport.h"
#include "magic/effects/DiseaseEffect.h"

#include <cstdint>
#include <optional>

namespace km {

// The infection a vampire's bite passes on to the player: from the first
// day after the bite a warning dream ("ANIM0004.VID"); from the fourth day,
// once the dream has been closed, the death movie ("ANIM0012.VID"), at
// whose close the player wakes fourteen days later at 19:00 in a cemetery
// of his region, a vampire of the clan of the region where he was bitten.
// It never drains anything and never ends by counting days. A player who
// already carries a curse, or a second infection, ends at once.
// Main thread only.
class VampirismInfection : public EntityEffect<VampirismInfection, DiseaseEffect>
{
public:
    static constexpr const char* VampirismInfectionKey = "Vampirism-Infection";
    static inline const std::string EffectKey = VampirismInfectionKey;
    static constexpr const char* spellsFilename = "SPELLS.STD";
    static constexpr const char* warningDreamVideo = "ANIM0004.VID";
    static constexpr const char* fakeDeathVideo = "ANIM0012.VID";
    static constexpr int32_t deployedMessageRecord = 401;
    // Fourteen days and 19 hours: the deployment lands at 19:00 fourteen
    // days on once the hour of the day is taken off.
    static constexpr int32_t deploymentSeconds = 1278000;

    // --- state ---
    uint32_t StartingDay() const { return startingDay; }
    bool WarningDreamVideoScheduled() const { return warningDreamVideoScheduled; }
    bool WarningDreamVideoPlayed() const { return warningDreamVideoPlayed; }
    bool FakeDeathVideoPlayed() const { return fakeDeathVideoPlayed; }
    int32_t InfectionRegionIndex() const { return infectionRegionIndex; }
    // The clan of the infection region (Lyrevi when it names none).
    VampireClans InfectionVampireClan() const;
    std::vector<TextFile::Token> ContractedMessageTokens() const override { return {}; }

    // --- lifecycle ---
    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
    void AddState(IncumbentEffect& incumbent) override;

    // The movies' close events.
    void WarningDreamVideoCompleted() { warningDreamVideoPlayed = true; }
    // Closes the rest window, moves the clock on, puts the player in a
    // cemetery of the region (where he stands when it has none), gives the
    // clan's spells and the curse, and ends the infection.
    void DeployFullBlownVampirism();
    // A random cemetery of the player's current region; none without one.
    std::optional<CurseSupport::Cemetery> GetRandomCemetery() const;

protected:
    void SetProperties() override;
    void BecomeIncumbent() override;
    void UpdateDisease() override { ProgressDisease(); }
    nlohmann::json GetCustomDiseaseSaveData() const override;
    void RestoreCustomDiseaseSaveData(const nlohmann::json& dataIn) override;

private:
    void ProgressDisease();

    uint32_t startingDay = 0;
    bool warningDreamVideoScheduled = false;
    bool warningDreamVideoPlayed = false;
    bool fakeDeathVideoPlayed = false;
    int32_t infectionRegionIndex = -1;
};

} // namespace km
