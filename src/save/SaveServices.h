#pragma once

#include "engine/json/JsonText.h"
#include "save/EffectBundleSaveData_v1.h"
#include "save/SaveData_v1.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace km {

class HookLedger;
class SceneObject;

// What saving and loading ask of the libraries above the save store: the
// bank's tables, guild memberships, the travel map's options and the mods.
// The files those libraries own beside "SaveData.txt" (quests and their
// stored exceptions, dialogue, automap, world variants, each mod's data) are
// registered with SaveFileOwners instead. With nothing registered a save
// writes null for the bank, the deeds, the travel map and the mods, and a
// load leaves them as a new game has them; no mods means the load prompt
// never finds a mismatch.
struct SaveServices
{
    // --- bank and houses (social) ---
    // The bank's accounts in region order, each with its regionIndex.
    static std::function<std::vector<BankRecordData_v1>()> BankAccounts;
    // Replaces every region's account: one record per region, index = region.
    static std::function<void(std::vector<BankRecordData_v1> perRegion)> SetBankAccounts;
    // The owned houses in region order, each with its regionIndex.
    static std::function<std::vector<HouseData_v1>()> Houses;
    // Replaces every region's house: one record per region, index = region.
    static std::function<void(std::vector<HouseData_v1> perRegion)> SetHouses;
    // The owned ship's index, -1 for none.
    static std::function<int32_t()> OwnedShip;
    static std::function<void(int32_t shipType)> SetOwnedShip;

    // --- guilds (social) ---
    static std::function<std::map<int32_t, GuildMembership_v1>(bool vampire)> GetMembershipData;
    static std::function<void(const std::map<int32_t, GuildMembership_v1>& memberships, bool vampire)>
        RestoreMembershipData;

    // --- quest lists (quests) ---
    // The one-time quests the player has accepted; none before the lists were first asked.
    static std::function<std::optional<std::vector<std::string>>()> GetOneTimeQuestsAccepted;
    static std::function<void(const std::vector<std::string>& names)> RestoreOneTimeQuestsAccepted;

    // --- travel map (maps) ---
    static std::function<TravelMapSaveData()> GetTravelMapSaveData;
    static std::function<void(const TravelMapSaveData& data)> SetTravelMapFromSaveData;

    // --- mods (mods) ---
    // The enabled mods in load order; registered only while a mod manager exists.
    static std::function<std::vector<ModInfo_v1>()> EnabledMods;
    // Every known mod, enabled or not (title, guid, manifest version).
    static std::function<std::vector<ModInfo_v1>()> KnownMods;
    // Whether the first version is lower than or equal to the second; none
    // when they cannot be compared.
    static std::function<std::optional<bool>(const std::string& first, const std::string& second)>
        IsVersionLowerOrEqual;

    // --- effects (magic) ---
    // The live effect bundles of the player or enemy on the object, in order.
    static std::function<std::vector<EffectBundleSaveData_v1>(SceneObject& entityObject)> GetInstancedBundlesSaveData;
    // Replaces that entity's live bundles with the saved ones.
    static std::function<void(SceneObject& entityObject, const std::vector<EffectBundleSaveData_v1>& data)>
        RestoreInstancedBundleSaveData;

    // --- quest foes (quests) ---
    // The quest link of the enemy object as its typed JSON record; null
    // when the object has none.
    static std::function<JsonText::Json(SceneObject& enemy)> GetQuestResourceSaveData;
    // Gives the enemy object a quest link restored from the record; false
    // (and no link stays) when the record names no quest or no symbol.
    static std::function<bool(SceneObject& enemy, const JsonText::Json& data)> RestoreQuestResourceSaveData;

    static void ListHooks(HookLedger& ledger);
    static void Reset();
};

} // namespace km
