/*
 * Holds the callbacks through which dungeon and interior code reaches the rest of the game, such
 * as player state, loot, books, NPC setup and guild rules. Every hook starts empty and is assigned
 * from outside. Some have a wrapper that supplies a fallback when the hook is empty; the others
 * are called directly. The hooks are static and unsynchronised, so an assignment takes effect for
 * all callers at once.
 */
#include "scene/dungeons/DungeonServices.h"

#include "utility/HookLedger.h"

namespace km {

// Calling an empty std::function throws std::bad_function_call, so a caller that uses a hook
// without its wrapper has to test it first. A new hook needs its definition here, a line in
// Reset() and a line in ListHooks().
std::function<void(bool)> DungeonServices::SetCreatingDungeonObjects;
std::function<bool()> DungeonServices::IsPlayerInsideBuilding;
std::function<bool()> DungeonServices::IsPlayerInsideOpenShop;
std::function<KMLocation::BuildingTypes()> DungeonServices::CurrentBuildingType;
std::function<bool(KMLocation::BuildingTypes)> DungeonServices::IsBuildingOpen;
std::function<int32_t()> DungeonServices::PlayerLevel;
std::function<int32_t()> DungeonServices::CurrentBuildingFaction;
std::function<void(float, float)> DungeonServices::FixStanding;
std::function<void(const std::string&)> DungeonServices::ShowMessage;
// The second argument is itself a callback, taking an integer and a string, through which the
// picker can report a choice.
std::function<void(const std::vector<std::string>&, std::function<void(int32_t, const std::string&)>)>
    DungeonServices::ShowListPicker;
std::function<void(int32_t)> DungeonServices::OpenBook;
std::function<bool(SceneObject&, KMRegion::DungeonTypes)> DungeonServices::GenerateDungeonLoot;
std::function<bool(SceneObject&, KMRegion::LocationTypes)> DungeonServices::GenerateInteriorLoot;
std::function<int32_t()> DungeonServices::GetRandomBookID;
std::function<std::string(int32_t)> DungeonServices::GetBookTitle;
std::function<std::optional<DungeonServices::EncounterTable>(int32_t)> DungeonServices::GetEncounterTable;
std::function<void(SceneObject&, const KMBlock::RdbObject&)> DungeonServices::SetupDungeonNPC;
std::function<void(SceneObject&, const KMBlock::RmbBlockPeopleRecord&, int32_t)> DungeonServices::SetupInteriorNPC;
std::function<void(SceneObject&, int32_t)> DungeonServices::SetupIndividualStaticNPC;
std::function<bool(int32_t)> DungeonServices::IsGuildMember;
std::function<bool(int32_t)> DungeonServices::GuildAllowsHallAccess;
std::function<bool(int32_t)> DungeonServices::CanAccessLibrary;
std::function<bool(int32_t)> DungeonServices::IsHouseOwned;

// Does nothing while the hook is empty, so building code can call it unconditionally.
void DungeonServices::SetCreating(bool creating)
{
    if (SetCreatingDungeonObjects)
        SetCreatingDungeonObjects(creating);
}

// The && tests the hook before calling it; with no hook installed the answer is false.
bool DungeonServices::PlayerInsideBuilding() { return IsPlayerInsideBuilding && IsPlayerInsideBuilding(); }
bool DungeonServices::PlayerInsideOpenShop() { return IsPlayerInsideOpenShop && IsPlayerInsideOpenShop(); }

// The fallback is AllValid, not a particular kind of building, so callers must be ready for that
// value.
KMLocation::BuildingTypes DungeonServices::BuildingType()
{
    return CurrentBuildingType ? CurrentBuildingType() : KMLocation::BuildingTypes::AllValid;
}

// The fallback is the reverse of the other yes/no wrappers: with no hook a building of whatever
// type counts as open, because !IsBuildingOpen short-circuits to true.
bool DungeonServices::BuildingOpen(KMLocation::BuildingTypes type) { return !IsBuildingOpen || IsBuildingOpen(type); }
// Without a hook the player counts as level 1, not 0.
int32_t DungeonServices::Level() { return PlayerLevel ? PlayerLevel() : 1; }

// An empty result can mean either that no hook is installed or that the hook returned no table for
// this index; callers cannot tell the two apart.
std::optional<DungeonServices::EncounterTable> DungeonServices::Encounters(int32_t index)
{
    return GetEncounterTable ? GetEncounterTable(index) : std::nullopt;
}

// The three faction checks below and the house check deny by default: no hook means no membership,
// no hall or library access and no owned house. The house check takes a building key, not a
// faction ID.
bool DungeonServices::GuildMember(int32_t factionID) { return IsGuildMember && IsGuildMember(factionID); }
bool DungeonServices::HallAccess(int32_t factionID) { return GuildAllowsHallAccess && GuildAllowsHallAccess(factionID); }
bool DungeonServices::LibraryAccess(int32_t factionID) { return CanAccessLibrary && CanAccessLibrary(factionID); }
bool DungeonServices::HouseOwned(int32_t buildingKey) { return IsHouseOwned && IsHouseOwned(buildingKey); }

// Returns every hook to its starting state and destroys the stored callables along with whatever
// they captured. A hook left out here would carry over into the next setup and might refer to
// objects that no longer exist.
void DungeonServices::Reset()
{
    SetCreatingDungeonObjects = nullptr;
    IsPlayerInsideBuilding = nullptr;
    IsPlayerInsideOpenShop = nullptr;
    CurrentBuildingType = nullptr;
    IsBuildingOpen = nullptr;
    PlayerLevel = nullptr;
    CurrentBuildingFaction = nullptr;
    FixStanding = nullptr;
    ShowMessage = nullptr;
    ShowListPicker = nullptr;
    OpenBook = nullptr;
    GenerateDungeonLoot = nullptr;
    GenerateInteriorLoot = nullptr;
    GetRandomBookID = nullptr;
    GetBookTitle = nullptr;
    GetEncounterTable = nullptr;
    SetupDungeonNPC = nullptr;
    SetupInteriorNPC = nullptr;
    SetupIndividualStaticNPC = nullptr;
    IsGuildMember = nullptr;
    GuildAllowsHallAccess = nullptr;
    CanAccessLibrary = nullptr;
    IsHouseOwned = nullptr;
}

// Hands each hook to the ledger under its own name. The names are typed by hand, so a renamed hook
// needs its string changed too.
void DungeonServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("SetCreatingDungeonObjects", SetCreatingDungeonObjects);
    ledger.Add("IsPlayerInsideBuilding", IsPlayerInsideBuilding);
    ledger.Add("IsPlayerInsideOpenShop", IsPlayerInsideOpenShop);
    ledger.Add("CurrentBuildingType", CurrentBuildingType);
    ledger.Add("IsBuildingOpen", IsBuildingOpen);
    ledger.Add("PlayerLevel", PlayerLevel);
    ledger.Add("CurrentBuildingFaction", CurrentBuildingFaction);
    ledger.Add("FixStanding", FixStanding);
    ledger.Add("GenerateDungeonLoot", GenerateDungeonLoot);
    ledger.Add("GenerateInteriorLoot", GenerateInteriorLoot);
    ledger.Add("GetRandomBookID", GetRandomBookID);
    ledger.Add("GetBookTitle", GetBookTitle);
    ledger.Add("GetEncounterTable", GetEncounterTable);
    ledger.Add("SetupDungeonNPC", SetupDungeonNPC);
    ledger.Add("SetupInteriorNPC", SetupInteriorNPC);
    ledger.Add("SetupIndividualStaticNPC", SetupIndividualStaticNPC);
    ledger.Add("ShowMessage", ShowMessage);
    ledger.Add("ShowListPicker", ShowListPicker);
    ledger.Add("OpenBook", OpenBook);
    ledger.Add("IsGuildMember", IsGuildMember);
    ledger.Add("GuildAllowsHallAccess", GuildAllowsHallAccess);
    ledger.Add("CanAccessLibrary", CanAccessLibrary);
    ledger.Add("IsHouseOwned", IsHouseOwned);
}

} // namespace km
