#pragma once

#include "classic_data/character/Genders.h"
#include "classic_data/character/Races.h"
#include "classic_data/tables/KMCareer.h"
#include "classic_data/world/FactionFile.h"
#include "world/streaming/IBuildingDirectory.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace km {

class HookLedger;

// What the text library asks of the subsystems above it: the rules (the
// player's skills and records, factions, custom careers, book files), magic
// (standard spell names, the vampire clan), the conversation (talk state,
// quest talk topics), the court window's sentence, the player's place (the
// building entered) and mods (text assets, replacement books). Each
// registers its part; with nothing registered: no spell names, no custom
// careers, skill value 0, no governing attribute, no recent rise, no mod
// text assets or replacement books, and every macro that needs one of the
// others shows its marker ("[nullMCP]") for want of a value.
struct TextServices
{
    // What the player macros read of the player's entity and records.
    struct PlayerRecords
    {
        std::string name{};
        Genders gender = Genders::Male;
        // The name of the birth race (the race template, not an override).
        std::string raceName{};
        int32_t damageModifier = 0;
        int32_t toHitModifier = 0;
        int32_t hitPointsModifier = 0;
        int32_t healingRateModifier = 0;
        int32_t maxEncumbrance = 0;
        int32_t maxMagicka = 0;
        int32_t currentMagicka = 0;
        int32_t magicResistance = 0;
        // The primary skills in order, each with its permanent value.
        std::vector<std::pair<KMCareer::Skills, int16_t>> primarySkills{};
        int32_t goldPieces = 0;
        // The crime last committed (0 none, 1 to 15 the classic crimes).
        int32_t crimeCommitted = 0;
        // The legal reputation by region index; 0 for a region not listed.
        std::vector<int16_t> regionLegalReputation{};
    };

    // What the talk manager knows of the conversation under way.
    struct TalkState
    {
        // The talk manager's key subject types.
        enum class KeySubjectTypes : int32_t
        {
            Unset = 0,
            Building = 1,
            Person = 2,
            Thing = 3,
            Work = 4,
            QuestTopic = 5,
            Organization = 6,
        };

        std::string honorific{};
        // The player's greeting or follow-up line.
        std::string playerGreeting{};
        std::string allyFaction{};
        std::string enemyFaction{};
        std::string playerFaction{};
        std::string speakerFaction{};
        std::string conversationFaction{};
        KeySubjectTypes keySubjectType = KeySubjectTypes::Unset;
        std::string currentKeySubject;
        // The caption of the current question list item, when there is one.
        std::optional<std::string> questionListItemCaption;
        // A random text asking for work.
        std::string workRequestText;
        // The talk manager asks that the key subject's place be marked.
        bool markLocationOnMap = false;
        // The location of the regional building the talk manager found.
        std::string regionalBuildingLocation;
        // The five old-leader fate texts.
        std::vector<std::string> oldLeaderFates;
    };

    // The sentence of the court window.
    struct CourtSentence
    {
        // 1 execution, 2 regular punishment, otherwise banishment.
        int32_t punishmentType = 0;
        int32_t fine = 0;
        int32_t daysInPrison = 0;
    };

    // --- the player (rules) ---
    // The player's records; none without a player entity.
    static std::function<std::optional<PlayerRecords>()> GetPlayerRecords;
    // A faction's record from the player's faction data; false without one.
    static std::function<bool(int32_t factionId, FactionFile::FactionData& data)> GetFactionData;
    // The race of a faction's race value.
    static std::function<Races(int32_t factionRace)> GetRaceFromFactionRace;
    // The file name of a book id (the item rules); none for no book.
    static std::function<std::optional<std::string>(int32_t id)> GetBookFileName;

    // --- the building entered (player) ---
    // The record of the building the player is inside; none outside.
    static std::function<std::optional<IBuildingDirectory::Building>()> GetEnteredBuilding;

    // --- the conversation (social) ---
    static std::function<std::optional<TalkState>()> GetTalkState;
    // Marks the current key subject's location on the map.
    static std::function<void()> MarkKeySubjectLocationOnMap;
    // Offers a quest resource as a talk topic (type 1 place, 2 person, 3 thing).
    static std::function<void(uint64_t questUID, const std::string& symbol, int32_t type, bool show)>
        AddDialogForQuestInfoResource;

    // --- the court window (windows) ---
    static std::function<std::optional<CourtSentence>()> GetCourtSentence;

    // --- magic ---
    // The clan's name while the player's racial override is vampirism; none otherwise.
    static std::function<std::optional<std::string>()> GetVampireClanName;

    // --- mods ---
    // The bytes of a replacement book of that file name from mods or loose files.
    static std::function<std::optional<std::vector<uint8_t>>(const std::string& name)> TryImportReplacementBook;

    // The name of the standard spell with a classic id (magic).
    static std::function<std::optional<std::string>(int32_t id)> GetStandardSpellName;
    // The display name of the career a mod registered for an enemy id (rules).
    static std::function<std::optional<std::string>(int32_t enemyId)> GetCustomCareerName;
    // The player's live value of a skill (rules).
    static std::function<int16_t(KMCareer::Skills skill)> GetLiveSkillValue;
    // The attribute that governs a skill (rules).
    static std::function<KMCareer::Stats(KMCareer::Skills skill)> GetPrimaryStat;
    // True when the player's skill rose recently (rules).
    static std::function<bool(KMCareer::Skills skill)> GetSkillRecentlyIncreased;
    // The text of a text asset of that exact name in the enabled mods, the
    // last loaded first (mods).
    static std::function<std::optional<std::string>(std::string_view name)> TryGetModTextAsset;

    static std::string StandardSpellName(int32_t id);
    static std::optional<std::string> CustomCareerName(int32_t enemyId);
    static int16_t LiveSkillValue(KMCareer::Skills skill);
    static KMCareer::Stats PrimaryStat(KMCareer::Skills skill);
    static bool SkillRecentlyIncreased(KMCareer::Skills skill);
    static std::optional<std::string> ModTextAsset(std::string_view name);

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
