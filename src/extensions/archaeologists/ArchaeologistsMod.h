#pragma once

#include "classic_data/tables/KMCareer.h"
#include "classic_data/world/FactionFile.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>
#include <string>

namespace km {

class Mod;
class PlayerEntity;
struct InitParams;

// The archaeologists extension's start-up: from its package ("Archaeologists")
// it registers the guild's nine factions, the guild class on GGroup0, the
// quest list, the guild's services, the locator device item (template 512)
// and the scene's LocatorDevice; by the package's settings also the milder
// pacification formula and the teleport potion. Its state is static; the
// component only runs the start-up when it wakes. Main thread only.
class ArchaeologistsMod : public Component
{
public:
    static constexpr const char* SettingsSection = "General";
    static constexpr const char* RestrictKey = "RestrictGuildRankMagesGuild";
    static constexpr const char* PacificationKey = "OverridePacification";
    static constexpr const char* PotionsKey = "TeleportationPotions";
    static constexpr const char* QuestListName = "Archaeologists";
    static constexpr int32_t FirstFactionId = 1000;
    static constexpr int32_t LastFactionId = 1008;

    // --- start-up ---
    // The mod entry point. Once per run: a second call logs one line and
    // registers nothing.
    static void Init(const InitParams& initParams);
    // The start-up registrations; throws std::runtime_error with the message
    // of the first of the faction, guild and quest-list steps that fails.
    static void InitMod();
    // Registers factions 1000 to 1008; true only when every one was new.
    static bool RegisterFactionIds();
    // The nine faction records, in id order.
    static std::array<FactionFile::FactionData, 9> FactionRecords();

    // The replacement pacification formula: chance against a roll of 0 to 129.
    static bool CalculateEnemyPacification(PlayerEntity& player, KMCareer::Skills languageSkill);
    // Its chance, without the roll (integer divisions truncate toward zero).
    static float PacificationChance(PlayerEntity& player, KMCareer::Skills languageSkill);

    static Mod* GetMod() { return mod; }
    static bool RestrictGuildRankMagesGuild() { return restrictGuildRankMagesGuild; }
    static void SetRestrictGuildRankMagesGuild(bool value) { restrictGuildRankMagesGuild = value; }
    // Clears the statics and what a start registered (between tests).
    static void ResetStatics();

    void Awake() override;

private:
    static inline Mod* mod = nullptr;
    static inline bool started = false;
    static inline bool restrictGuildRankMagesGuild = false;
};

} // namespace km
