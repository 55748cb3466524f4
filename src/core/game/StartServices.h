#pragma once

#include "classic_data/character/CharacterDocumentValues.h"
#include "classic_data/world/KMLocation.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace km {

class HookLedger;
class SaveGames;
class SettingsManager;

// What the start of a game and the player's death ask of the libraries above
// the core, beside GameServices. Each library registers its part at start-up:
// the player library the world parents, the dungeon start, input and look;
// the world library the streaming world's teleports, the weather and the
// tracker's discoveries; the rules the player entity (character, records,
// the classic import steps, starting gear); the interface the windows, the
// fade, the crosshair, videos and its sound source; the game the classic save
// folder. A hook nothing registered is logged once by the start (Call) and
// skipped.
struct StartServices
{
    // What adding a starting spell came to.
    enum class SpellResult
    {
        Added,
        NotInStandardSpells, // the effect broker has no classic record of the id
        BundleFailed,        // the record gave no spell bundle
    };

    // What the rules read of a classic save for the start (steps of the
    // import that the core itself carries out).
    struct ClassicImport
    {
        int32_t lycanthropyType = 0; // None 0, Werewolf 1, Wereboar 2
        // The character's document as the player took it; its career is the
        // one the old class's specials are restored into.
        std::shared_ptr<CharacterDocumentValues> document;
    };

    // --- the world clock (time) ---
    // The clock at the classic start time; answers it in classic game minutes.
    static std::function<uint32_t()> SetClassicGameStartTime;
    static std::function<void(uint32_t classicMinutes)> SetClassicGameTime;

    // --- the content root's material reader (scene) ---
    static std::function<void(int32_t mainFilterMode, bool compressModdedTextures)> SetTextureOptions;
    // The scene's retro renderer (when there is one) takes its settings again.
    static std::function<void()> UpdateRetroRenderer;

    // --- the player's enter/exit component (player) ---
    static std::function<void()> DisableAllParents;
    static std::function<void()> EnableExteriorParent;
    static std::function<void()> EnableDungeonParent;
    // Builds the location's dungeon and puts the player in it; false when it has no marker.
    static std::function<bool(const KMLocation& location, bool preferEnterMarker, bool importEnemies)>
        StartDungeonInterior;

    // --- the streaming world (world) ---
    // Each throws "Could not find StreamingWorld." without one.
    // To the map pixel with reposition method Origin. Outdoors also sets
    // automatic repositioning to Origin with no offset and clears
    // suppressWorld; for a dungeon start the world is suppressed.
    static std::function<void(int32_t mapPixelX, int32_t mapPixelY, bool suppressWorld)> TeleportToMapPixel;
    // To world coordinates (the offset in the map pixel kept), suppressWorld cleared.
    static std::function<void(int32_t worldX, int32_t worldZ)> TeleportToWorldCoordinates;
    // The weather manager rolls the day's weather of every climate.
    static std::function<void()> RollClimateWeathers;
    // The player weather's climate weathers become these.
    static std::function<void(const std::vector<uint8_t>& weathers)> SetClimateWeathers;
    static std::function<void(int32_t terrainDistance)> SetTerrainDistance;
    // The player's tracker forgets its discoveries.
    static std::function<void()> ClearDiscoveryData;

    // --- input and look (player) ---
    // The mouse look and the input manager take the control settings.
    static std::function<void(const SettingsManager& settings)> ApplyControlSettings;
    static std::function<void(float pitchDegrees, float yawDegrees)> SetLookAngles;
    // The player motor cancels this frame's movement.
    static std::function<void()> CancelPlayerMovement;

    // --- weapons (player: the weapon manager) ---
    static std::function<void()> ResetWeapons;
    // The attack threshold; `flipHorizontal` only ever sets the flip.
    static std::function<void(float attackThreshold, bool flipHorizontal)> ApplyWeaponSettings;
    static std::function<void(bool sheathed, bool usingRightHand)> SetWeaponState;

    // --- the player entity (rules) ---
    // A new character: the document (an empty one made when it is null)
    // assigned at level 1 with full vitals.
    static std::function<void(std::shared_ptr<CharacterDocumentValues>& document)> AssignNewCharacter;
    static std::function<void(uint32_t classicMinutes)> SetLastGameMinutes;
    // The item catalogue's starting gear for the document.
    static std::function<void(const CharacterDocumentValues& document)> AssignStartingGear;
    // The level-up skill sums taken (current and starting) and the region data initialised.
    static std::function<void()> FinishNewCharacter;
    static std::function<void(bool godMode)> SetGodMode;
    // The player entity imports the open save's character, records, money,
    // region data, crimes, biography and spellbook check.
    static std::function<ClassicImport(SaveGames& saves)> ImportClassicCharacter;
    // The player's career takes the document's career (after the old class's specials).
    static std::function<void(const KMCareer& career)> SetPlayerCareer;

    // --- magic ---
    static std::function<SpellResult(int32_t classicSpellId)> AddStartingSpell;
    // Vampirism (vampire clan) or lycanthropy restored on an imported character.
    static std::function<void(bool vampire, int32_t vampireClan, int32_t lycanthropyType)> RestoreClassicCurses;

    // --- quests ---
    static std::function<void()> ClearQuestState;
    static std::function<void(const std::string& name)> StartQuest;
    // The quest lists' start-of-game quests.
    static std::function<void()> InitAtGameStartQuests;

    // --- guilds, bank, biography ---
    static std::function<void()> ClearGuildMemberships;
    static std::function<void()> ResetShip;
    // One empty account and house record per region.
    static std::function<void()> SetupBankAccounts;
    static std::function<void(SaveGames& saves)> ImportClassicBank;
    static std::function<void(const CharacterDocumentValues& document)> ApplyBiographyEffects;

    // --- the interface ---
    static std::function<void()> PopToHUD;
    static std::function<void(float seconds)> FadeHUDFromBlack;
    static std::function<void(float seconds)> FadeHUDToBlack;
    static std::function<void()> ClearFade;
    static std::function<void(bool shown)> SetCrosshair;
    static std::function<void(bool enabled)> SetVideosEnabled;
    // A classic sound clip once through the interface's sound source.
    static std::function<void(int32_t soundClip)> PlayUISound;

    // --- the save/load manager ---
    static std::function<void()> ClearSceneCache;
    // The folder of the classic saves.
    static std::function<std::string()> ClassicSavesPath;
    // Enumerates the saves and loads the one of this key.
    static std::function<void(int32_t key)> LoadSave;

    // Runs the hook with the arguments when it is registered; otherwise logs,
    // once per hook, that the start goes on without it.
    template <typename Signature, typename... Args>
    static bool Call(const char* name, const std::function<Signature>& hook, Args&&... args)
    {
        if (!hook)
        {
            LogMissing(name);
            return false;
        }
        hook(std::forward<Args>(args)...);
        return true;
    }
    static void LogMissing(const char* name);

    static void ListHooks(HookLedger& ledger);
    // Unregisters everything and forgets what was logged (used between tests).
    static void Reset();
};

} // namespace km
