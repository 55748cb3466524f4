/*
 * Stores the hooks and events through which the HUD reaches quests, effects, weapons and other
 * game state without depending on the code behind them. The hooks are static std::function members
 * that start empty, and other code assigns them. Events live in accessor functions, and the HUD
 * panels subscribe to them when they are constructed. A few helpers wrap a hook with a fallback
 * answer, and Reset empties everything again.
 */
#include "ui/hud/HUDServices.h"

#include "utility/HookLedger.h"

namespace km {

// Each hook is empty until it is assigned, and calling an empty std::function throws
// std::bad_function_call, so test a hook before using it.
std::function<PlayerActivateModes()> HUDServices::InteractionMode;
std::function<void(PlayerActivateModes, bool)> HUDServices::ChangeInteractionMode;
std::function<bool()> HUDServices::WeaponsSheathed;
std::function<void()> HUDServices::ToggleWeaponsSheathed;
std::function<std::optional<std::vector<Vector3>>()> HUDServices::DungeonDebuggerMarkers;
std::function<bool(bool)> HUDServices::BowInHand;
std::function<std::optional<HUDArrowStack>()> HUDServices::ArrowStack;
std::function<std::string(Races, Genders)> HUDServices::PaperDollHeads;
std::function<std::optional<int32_t>(int32_t)> HUDServices::FactionFace;
std::function<bool(int32_t)> HUDServices::GlobalVar;
std::function<std::shared_ptr<Texture2D>()> HUDServices::RacialOverrideHead;
std::function<void(std::vector<HUDEffectBundle>&)> HUDServices::EffectBundles;
std::function<std::shared_ptr<Texture2D>(const SpellIcon&)> HUDServices::GetSpellIcon;
std::function<std::vector<uint64_t>()> HUDServices::AllQuests;
std::function<std::vector<uint64_t>()> HUDServices::AllActiveQuests;
std::function<std::optional<HUDQuestView>(uint64_t)> HUDServices::GetQuest;
std::function<std::vector<std::string>()> HUDServices::GlobalVarNames;
std::function<int32_t()> HUDServices::SiteLinkCount;
std::function<std::optional<std::vector<HUDQuestSite>>()> HUDServices::ActiveQuestSites;

Event<>& HUDServices::OnNewMagicRound()
{
    // The event is made on the first call, so even a subscriber that runs during static
    // initialisation finds it constructed. The other accessors work the same way.
    static Event<> event;
    return event;
}

Event<>& HUDServices::OnAssignBundle()
{
    static Event<> event;
    return event;
}

Event<>& HUDServices::OnRemoveBundle()
{
    static Event<> event;
    return event;
}

Event<>& HUDServices::OnAddIncumbentState()
{
    static Event<> event;
    return event;
}

Event<>& HUDServices::OnCourtScreen()
{
    static Event<> event;
    return event;
}

Event<uint64_t>& HUDServices::OnQuestStarted()
{
    static Event<uint64_t> event;
    return event;
}

Event<uint64_t>& HUDServices::OnQuestEnded()
{
    static Event<uint64_t> event;
    return event;
}

Event<>& HUDServices::OnQuestTick()
{
    static Event<> event;
    return event;
}

Event<>& HUDServices::OnStartLoad()
{
    static Event<> event;
    return event;
}

PlayerActivateModes HUDServices::CurrentInteractionMode()
{
    // Without the hook the mode reads as Steal, so a caller cannot tell a real Steal from a
    // missing hook.
    return InteractionMode ? InteractionMode() : PlayerActivateModes::Steal;
}

// A missing hook counts as weapons drawn.
bool HUDServices::AreWeaponsSheathed() { return WeaponsSheathed && WeaponsSheathed(); }

// The whole uid list is fetched just to be counted, and the quest debugger's Update does this
// whenever it reaches its upkeep.
int32_t HUDServices::QuestCount() { return AllQuests ? static_cast<int32_t>(AllQuests().size()) : 0; }

void HUDServices::ListHooks(HookLedger& ledger)
{
    // The names are written by hand and match the members. A new hook needs a line here and
    // another in Reset; the events are not listed.
    ledger.Add("InteractionMode", InteractionMode);
    ledger.Add("ChangeInteractionMode", ChangeInteractionMode);
    ledger.Add("WeaponsSheathed", WeaponsSheathed);
    ledger.Add("ToggleWeaponsSheathed", ToggleWeaponsSheathed);
    ledger.Add("DungeonDebuggerMarkers", DungeonDebuggerMarkers);
    ledger.Add("BowInHand", BowInHand);
    ledger.Add("ArrowStack", ArrowStack);
    ledger.Add("PaperDollHeads", PaperDollHeads);
    ledger.Add("FactionFace", FactionFace);
    ledger.Add("GlobalVar", GlobalVar);
    ledger.Add("RacialOverrideHead", RacialOverrideHead);
    ledger.Add("EffectBundles", EffectBundles);
    ledger.Add("GetSpellIcon", GetSpellIcon);
    ledger.Add("AllQuests", AllQuests);
    ledger.Add("AllActiveQuests", AllActiveQuests);
    ledger.Add("GetQuest", GetQuest);
    ledger.Add("GlobalVarNames", GlobalVarNames);
    ledger.Add("SiteLinkCount", SiteLinkCount);
    ledger.Add("ActiveQuestSites", ActiveQuestSites);
}

void HUDServices::Reset()
{
    // Assigning nullptr empties a std::function, so the tests before each use fail again and the
    // fallbacks apply.
    InteractionMode = nullptr;
    ChangeInteractionMode = nullptr;
    WeaponsSheathed = nullptr;
    ToggleWeaponsSheathed = nullptr;
    DungeonDebuggerMarkers = nullptr;
    BowInHand = nullptr;
    ArrowStack = nullptr;
    PaperDollHeads = nullptr;
    FactionFace = nullptr;
    GlobalVar = nullptr;
    RacialOverrideHead = nullptr;
    EffectBundles = nullptr;
    GetSpellIcon = nullptr;
    AllQuests = nullptr;
    AllActiveQuests = nullptr;
    GetQuest = nullptr;
    GlobalVarNames = nullptr;
    SiteLinkCount = nullptr;
    ActiveQuestSites = nullptr;
    // The events outlive the reset and only their handlers go. The place marker and the quest
    // debugger subscribe in their constructors alone, so after this they must be made again to
    // hear quest events.
    OnNewMagicRound().Clear();
    OnAssignBundle().Clear();
    OnRemoveBundle().Clear();
    OnAddIncumbentState().Clear();
    OnCourtScreen().Clear();
    OnQuestStarted().Clear();
    OnQuestEnded().Clear();
    OnQuestTick().Clear();
    OnStartLoad().Clear();
}

} // namespace km
