/*
 * Defines the static function slots through which saving and loading reach the bank, guild, quest,
 * travel map, mod and effect code, with two operations over the whole set. Each slot starts empty
 * and works once other code has assigned a function to it; calling an empty std::function throws
 * std::bad_function_call, so a caller has to test the slot first. ListHooks reports the slots by
 * name and Reset empties them, so a new slot needs its definition here and a line in both.
 */
#include "save/SaveServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<std::vector<BankRecordData_v1>()> SaveServices::BankAccounts;
std::function<void(std::vector<BankRecordData_v1>)> SaveServices::SetBankAccounts;
std::function<std::vector<HouseData_v1>()> SaveServices::Houses;
std::function<void(std::vector<HouseData_v1>)> SaveServices::SetHouses;
// An empty slot and an answer of -1 are different things: the first means that nobody can say, the
// second that no ship is owned.
std::function<int32_t()> SaveServices::OwnedShip;
std::function<void(int32_t)> SaveServices::SetOwnedShip;
std::function<std::map<int32_t, GuildMembership_v1>(bool)> SaveServices::GetMembershipData;
std::function<void(const std::map<int32_t, GuildMembership_v1>&, bool)> SaveServices::RestoreMembershipData;
// The inner vector may be empty while the optional is set, so a reader must keep "no lists yet"
// apart from "lists with nothing accepted".
std::function<std::optional<std::vector<std::string>>()> SaveServices::GetOneTimeQuestsAccepted;
std::function<void(const std::vector<std::string>&)> SaveServices::RestoreOneTimeQuestsAccepted;
std::function<TravelMapSaveData()> SaveServices::GetTravelMapSaveData;
std::function<void(const TravelMapSaveData&)> SaveServices::SetTravelMapFromSaveData;
std::function<std::vector<ModInfo_v1>()> SaveServices::EnabledMods;
std::function<std::vector<ModInfo_v1>()> SaveServices::KnownMods;
std::function<std::optional<bool>(const std::string&, const std::string&)> SaveServices::IsVersionLowerOrEqual;
std::function<std::vector<EffectBundleSaveData_v1>(SceneObject&)> SaveServices::GetInstancedBundlesSaveData;
std::function<void(SceneObject&, const std::vector<EffectBundleSaveData_v1>&)>
    SaveServices::RestoreInstancedBundleSaveData;
std::function<JsonText::Json(SceneObject&)> SaveServices::GetQuestResourceSaveData;
std::function<bool(SceneObject&, const JsonText::Json&)> SaveServices::RestoreQuestResourceSaveData;

// Hands over each slot whether or not it is filled. The names are plain strings that the compiler
// does not compare with the members, so renaming a slot means changing its string by hand.
void SaveServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("BankAccounts", BankAccounts);
    ledger.Add("SetBankAccounts", SetBankAccounts);
    ledger.Add("Houses", Houses);
    ledger.Add("SetHouses", SetHouses);
    ledger.Add("OwnedShip", OwnedShip);
    ledger.Add("SetOwnedShip", SetOwnedShip);
    ledger.Add("GetMembershipData", GetMembershipData);
    ledger.Add("RestoreMembershipData", RestoreMembershipData);
    ledger.Add("GetOneTimeQuestsAccepted", GetOneTimeQuestsAccepted);
    ledger.Add("RestoreOneTimeQuestsAccepted", RestoreOneTimeQuestsAccepted);
    ledger.Add("GetTravelMapSaveData", GetTravelMapSaveData);
    ledger.Add("SetTravelMapFromSaveData", SetTravelMapFromSaveData);
    ledger.Add("EnabledMods", EnabledMods);
    ledger.Add("KnownMods", KnownMods);
    ledger.Add("IsVersionLowerOrEqual", IsVersionLowerOrEqual);
    ledger.Add("GetInstancedBundlesSaveData", GetInstancedBundlesSaveData);
    ledger.Add("RestoreInstancedBundleSaveData", RestoreInstancedBundleSaveData);
    ledger.Add("GetQuestResourceSaveData", GetQuestResourceSaveData);
    ledger.Add("RestoreQuestResourceSaveData", RestoreQuestResourceSaveData);
}

// Assigning null also destroys the stored callable and with it whatever it captured. Afterwards
// each slot has to be assigned again before use.
void SaveServices::Reset()
{
    BankAccounts = nullptr;
    SetBankAccounts = nullptr;
    Houses = nullptr;
    SetHouses = nullptr;
    OwnedShip = nullptr;
    SetOwnedShip = nullptr;
    GetMembershipData = nullptr;
    RestoreMembershipData = nullptr;
    GetOneTimeQuestsAccepted = nullptr;
    RestoreOneTimeQuestsAccepted = nullptr;
    GetTravelMapSaveData = nullptr;
    SetTravelMapFromSaveData = nullptr;
    EnabledMods = nullptr;
    KnownMods = nullptr;
    IsVersionLowerOrEqual = nullptr;
    GetInstancedBundlesSaveData = nullptr;
    RestoreInstancedBundleSaveData = nullptr;
    GetQuestResourceSaveData = nullptr;
    RestoreQuestResourceSaveData = nullptr;
}

} // namespace km
