#pragma once

#include "classic_data/character/VampireClans.h"
#include "engine/math/Rect.h"
#include "magic/effects/RacialOverrideEffect.h"
#include "save/EffectBundleSaveData_v1.h"

#include <cstdint>
#include <memory>
#include <string>

namespace km {

// The vampire's curse: a race of its own (immune to paralysis and disease,
// hurt by sunlight and holy places), +20 to every attribute but
// Intelligence (the Anthelis clan gets that too) and +30 to six skills;
// only silver or better harms him. He feeds with every weapon hit; a
// vampire who has not fed for more than a day cannot rest, and no vampire
// travels by day. Quests come by roll every 38 days, the cure's every 84.
// Main thread only.
class VampirismEffect : public EntityEffect<VampirismEffect, RacialOverrideEffect>
{
public:
    static constexpr const char* VampirismCurseKey = "Vampirism-Curse";
    static inline const std::string EffectKey = VampirismCurseKey;
    static constexpr const char* SaveDataTypeName = EffectRecordTypes::VampirismCurse;
    static constexpr int32_t paperDollWidth = 110;
    static constexpr int32_t paperDollHeight = 184;
    static constexpr const char* backgroundImage = "SCBG08I0.IMG";
    static constexpr const char* headImage = "VAMP00I0.CIF";
    static constexpr int32_t hungryRestRecord = 36;
    static constexpr uint32_t satiatedMinutes = 1441;
    static constexpr const char* cureQuestName = "$CUREVAM";
    static constexpr const char* initialQuestName = "P0A01L00";
    static constexpr const char* vampireQuestPrefix = "P0";
    static constexpr int32_t vampireGuildGroup = 23;

    // --- state ---
    VampireClans VampireClan() const { return vampireClan; }
    // The classic import sets the imported character's clan.
    void SetVampireClan(VampireClans value) { vampireClan = value; }
    uint32_t LastTimeFed() const { return lastTimeFed; }
    bool HasStartedInitialVampireQuest() const { return hasStartedInitialVampireQuest; }
    const RaceTemplate& CustomRace() const override { return compoundRace; }

    // --- lifecycle ---
    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
    void Resume(const EffectSaveData_v1& effectData, EntityEffectManager* manager,
                KorvanmereEntityBehaviour* caster) override;
    void End() override;
    void ConstantEffect() override;
    void MagicRound() override;
    nlohmann::json GetSaveData() const override;
    void RestoreSaveData(const nlohmann::json& dataIn) override;

    // --- the racial override's answers ---
    bool GetCustomPaperDollBackgroundTexture(PlayerEntity& player, std::shared_ptr<Texture2D>& texture) override;
    bool GetCustomHeadImageData(PlayerEntity& player, ImageData& imageData) override;
    bool GetCustomRaceGenderAttackSoundData(PlayerEntity& player, SoundClips& soundClip) override;
    void OnWeaponHitEntity(PlayerEntity& player, KorvanmereEntity& target) override;
    bool CheckFastTravel(PlayerEntity& player) override;
    bool CheckStartRest(PlayerEntity& player) override;
    void StartQuest(bool isCureQuest) override;

    // Fed now.
    void UpdateSatiation();
    // One day or less since feeding.
    bool IsSatiated() const;
    // Ends the curse at the next magic round: spells tagged "vampire" and
    // the vampire quests go, the clan is remembered as the previous one.
    void CureVampirism();
    // The localized name of the clan.
    std::string GetClanName() const;
    // The localized key of a clan: its name in lower case ("lyrevi"); empty for None.
    static std::string ClanKey(VampireClans clan);

protected:
    void SetProperties() override;

private:
    void CreateCompoundRace();
    void ApplyVampireAdvantages();
    void EndVampireQuests();

    RaceTemplate compoundRace;
    VampireClans vampireClan = VampireClans::Lyrevi;
    uint32_t lastTimeFed = 0;
    bool hasStartedInitialVampireQuest = false;
    Rect backgroundSubRect{8, 7, paperDollWidth, paperDollHeight};
    std::shared_ptr<Texture2D> backgroundTexture;
};

// The racial-override JSON of a race template (every field), shared by both curses.
nlohmann::json RaceTemplateToJson(const RaceTemplate& race);
RaceTemplate RaceTemplateFromJson(const nlohmann::json& json);

} // namespace km
