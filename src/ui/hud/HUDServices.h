#pragma once

#include "classic_data/character/Genders.h"
#include "classic_data/character/Races.h"
#include "engine/Event.h"
#include "engine/math/Vector3.h"
#include "player/PlayerActivateModes.h"
#include "scene/QuestServices.h"
#include "scene/SpellIcon.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class HookLedger;
class Texture2D;

// One live effect of a bundle, as the spell icons read it.
struct HUDLiveEffect
{
    bool showSpellIcon = false;
    int32_t roundsRemaining = 0;
};

// One live effect bundle of the player (a spell, potion, disease or item
// enchantment), as the spell icons read it.
struct HUDEffectBundle
{
    std::string name;
    int32_t iconIndex = 0;
    km::SpellIcon icon;
    // Cast by the player's own entity (no caster, or another, is "other").
    bool casterIsPlayer = false;
    // It comes from an equipped item.
    bool fromEquippedItem = false;
    std::vector<HUDLiveEffect> liveEffects;
};

// The arrows the counter shows: the first arrow stack of the inventory.
struct HUDArrowStack
{
    int32_t count = 0;
    bool summoned = false;
};

// One task of a quest, as the quest overlay shows it.
struct HUDQuestTask
{
    enum class Types : int32_t
    {
        Headless = 0,
        Standard = 1,
        PersistUntil = 2,
        Variable = 3,
        GlobalVarLink = 4,
    };
    Types type = Types::Standard;
    std::string symbolName;
    // The target symbol of a persist-until task.
    std::string targetSymbolName;
    bool set = false;
};

// One clock of a quest.
struct HUDQuestClock
{
    // The clock symbol as written in the quest source.
    std::string sourceText;
    // The remaining time as days.hours:minutes.
    std::string remainingTime;
    bool enabled = false;
    bool finished = false;
};

// One quest of the quest machine.
struct HUDQuestView
{
    uint64_t uid = 0;
    std::string questName;
    std::string displayName;
    bool complete = false;
    bool success = false;
    std::vector<HUDQuestTask> tasks;
    std::vector<HUDQuestClock> clocks;
};

// An active site of a quest.
struct HUDQuestSite
{
    uint64_t questUID = 0;
    SiteTypes siteType = SiteTypes::None;
    int32_t mapId = 0;
    int32_t buildingKey = 0;
    std::string buildingName;
};

// What the HUD asks of the subsystems above the interface; each registers
// its part when it exists. With nothing registered: the interaction mode is
// Steal and cannot change; the weapons are never sheathed (and cannot be),
// no bow is in hand, there are no arrows; the large HUD has no head picture
// (no race head files, no racial override); no effect bundle, spell icon or
// detect effect shows; there are no quests, tasks, clocks, sites or global
// variables (the quest overlay says "NO QUESTS RUNNING" and no place marker
// shows), no faction faces, and no dungeon debugger markers. The events are
// raised by those subsystems; nothing raises them until they exist. The
// screen fade and the notebook come through UIServices.
struct HUDServices
{
    // --- player control (player) ---
    static std::function<PlayerActivateModes()> InteractionMode;
    // Changes the mode, announcing it when `showText` is set.
    static std::function<void(PlayerActivateModes mode, bool showText)> ChangeInteractionMode;
    static std::function<bool()> WeaponsSheathed;
    static std::function<void()> ToggleWeaponsSheathed;
    // The current dungeon's debugger marker positions; none outside dungeons
    // or for a dungeon without any.
    static std::function<std::optional<std::vector<Vector3>>()> DungeonDebuggerMarkers;

    // --- the rules ---
    // The equip slot LeftHand (or RightHand) holds a long or short bow.
    static std::function<bool(bool leftHand)> BowInHand;
    // The first arrow stack of the player's inventory (enchanted arrows
    // allowed, quest items not, conjured stacks first); none without arrows.
    static std::function<std::optional<HUDArrowStack>()> ArrowStack;
    // The paper-doll heads file of a race template for a gender.
    static std::function<std::string(Races race, Genders gender)> PaperDollHeads;
    // The face picture of the player's record of a faction; none without one.
    static std::function<std::optional<int32_t>(int32_t factionId)> FactionFace;
    // Quest global variable 0 to 63 is set.
    static std::function<bool(int32_t index)> GlobalVar;

    // --- magic ---
    // The head picture of the player's racial override effect (vampirism,
    // lycanthropy) when it supplies one.
    static std::function<std::shared_ptr<Texture2D>()> RacialOverrideHead;
    // Fills `bundles` with a copy of the player's live effect bundles
    // (reusing its storage).
    static std::function<void(std::vector<HUDEffectBundle>& bundles)> EffectBundles;

    // --- magic, service and journal windows ---
    // The texture of a spell icon; none for an index outside the pack.
    static std::function<std::shared_ptr<Texture2D>(const km::SpellIcon& icon)> GetSpellIcon;

    // --- the quest engine ---
    // The uids of all quests, and of the active ones.
    static std::function<std::vector<uint64_t>()> AllQuests;
    static std::function<std::vector<uint64_t>()> AllActiveQuests;
    static std::function<std::optional<HUDQuestView>(uint64_t uid)> GetQuest;
    // The name column of the global variables table, by variable.
    static std::function<std::vector<std::string>()> GlobalVarNames;
    static std::function<int32_t()> SiteLinkCount;
    // None when the quest machine has no active sites.
    static std::function<std::optional<std::vector<HUDQuestSite>>()> ActiveQuestSites;

    // --- events (raised by the subsystems above) ---
    // The effect broker's magic round, and the player effect manager's
    // bundle added, removed and new incumbent state.
    static Event<>& OnNewMagicRound();
    static Event<>& OnAssignBundle();
    static Event<>& OnRemoveBundle();
    static Event<>& OnAddIncumbentState();
    // The court window was set up after an arrest.
    static Event<>& OnCourtScreen();
    // A quest started or ended (its uid); the quest machine ticked.
    static Event<uint64_t>& OnQuestStarted();
    static Event<uint64_t>& OnQuestEnded();
    static Event<>& OnQuestTick();
    // A save began restoring state (the finished load is GameServices::OnLoad).
    static Event<>& OnStartLoad();

    // --- the registered answers, or the defaults above ---
    static PlayerActivateModes CurrentInteractionMode();
    static bool AreWeaponsSheathed();
    static int32_t QuestCount();

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything and clears the events (used between tests).
    static void Reset();
};

} // namespace km
