/*
 * Keeps the variant chosen for each place and answers which one applies to a location, block or
 * building. The setters check the text, change one table and then drop the caches that depend on
 * it. On the reading side, GetLocationVariant also stores its key as the last location, and the
 * block and building lookups that take no location use that key before trying the any-location
 * entry. Only the tables are handed out and restored for saves; the last location key is not part
 * of them.
 */
#include "mods/replacement/WorldDataVariants.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "mods/replacement/BlockRecordKey.h"
#include "mods/replacement/WorldDataReplacement.h"
#include "scene/towns/RMBLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace km {
namespace {

struct Variants
{
    // Starts at 0, which is also the key of region 0, location 0, so block lookups work before any
    // location has been read.
    int32_t lastLocationKey = 0;
    WorldVariationData_v1 tables;
};

Variants& State()
{
    static Variants variants;
    return variants;
}

// Appended to a file name, a leading digit or '-' would name another
// place's file ("location-1-2" + "3" is location 23's).
bool Refused(const std::string& variant)
{
    // An empty text passes, since it asks for removal. The cast is needed because isdigit is
    // undefined for negative char values.
    if (variant.empty() || !(std::isdigit(static_cast<unsigned char>(variant.front())) || variant.front() == '-'))
        return false;
    Log::Error(fmt::format("Refused the world variant \"{0}\": a variant may not begin with a digit or '-'.", variant));
    return true;
}

// Has to run after the table is changed: a file once looked up in vain may now be wanted again,
// and town layouts may have been cached with the old choice.
void Changed()
{
    WorldDataReplacement::ForgetVariantMisses();
    RMBLayout::ClearLocationCache();
}

// Sets or (empty variant) removes; true when the key had an entry before.
template <typename Map, typename Key>
bool Put(Map& map, const Key& key, const std::string& variant)
{
    // Taken before the change, because afterwards the map no longer tells whether an entry
    // existed.
    const bool had = map.contains(key);
    if (variant.empty())
        map.erase(key);
    else
        map[key] = variant;
    return had;
}

// Tells a missing entry (nullopt) from a stored one, which lets callers fall back from one key to
// another.
template <typename Map, typename Key>
std::optional<std::string> Find(const Map& map, const Key& key)
{
    const auto found = map.find(key);
    if (found == map.end())
        return std::nullopt;
    return found->second;
}

} // namespace

bool WorldDataVariants::SetLocationVariant(int32_t regionIndex, int32_t locationIndex, const std::string& variant)
{
    if (Refused(variant))
        return false;
    const int32_t key = WorldDataReplacement::MakeLocationKey(regionIndex, locationIndex);
    const bool had = Put(State().tables.locationVariants, key, variant);
    Log::Message(fmt::format("Set variant \"{0}\" for the location index \"{1}\" in region {2}", variant,
                             locationIndex, regionIndex));
    Changed();
    return had;
}

bool WorldDataVariants::SetNewLocationVariant(int32_t regionIndex, const std::string& locationName,
                                              const std::string& variant)
{
    if (Refused(variant))
        return false;
    // Finds the name only after the region has been extended and cached, so setting a variant
    // earlier ends in the failure branch.
    const int32_t locationIndex = WorldDataReplacement::GetNewKMLocationIndex(regionIndex, locationName);
    if (locationIndex == -1)
    {
        KorvanmereCore::LogMessage("Failed to set a new location variant.", true);
        return true;
    }
    WorldVariationData_v1& tables = State().tables;
    const int32_t key = WorldDataReplacement::MakeLocationKey(regionIndex, locationIndex);
    const bool had = Put(tables.locationVariants, key, variant);
    // Keeps the key once in the list however often the variant is changed. Removing the variant
    // leaves the key there, without effect, because GetLocationVariant reports a new location only
    // when a variant is also set.
    if (std::find(tables.newLocationVariants.begin(), tables.newLocationVariants.end(), key) ==
        tables.newLocationVariants.end())
        tables.newLocationVariants.push_back(key);
    Log::Message(fmt::format("Set variant \"{0}\" for the new location \"{1}\" in region {2}", variant, locationName,
                             regionIndex));
    Changed();
    return !had;
}

bool WorldDataVariants::SetBlockVariant(const std::string& blockName, const std::string& variant, int32_t locationKey)
{
    if (Refused(variant))
        return false;
    // A locationKey of AnyLocationKey makes this the fallback for places without an entry of their
    // own.
    const bool had = Put(State().tables.blockVariants, VariantBlockKey(locationKey, blockName), variant);
    Log::Message(fmt::format("Set variant \"{0}\" for the block {1} at locationKey {2}", variant, blockName,
                             locationKey));
    Changed();
    return !had;
}

bool WorldDataVariants::SetBuildingVariant(const std::string& blockName, int32_t recordIndex,
                                           const std::string& variant, int32_t locationKey)
{
    if (Refused(variant))
        return false;
    // The record index is part of the key, so buildings of one block can have different variants.
    const bool had =
        Put(State().tables.buildingVariants, VariantBuildingKey(locationKey, blockName, recordIndex), variant);
    Log::Message(fmt::format("Set variant \"{0}\" for building {2} of {1} at locationKey {3}", variant, blockName,
                             recordIndex, locationKey));
    Changed();
    return !had;
}

// Sets the place for later block and building lookups without asking for a location's variant.
void WorldDataVariants::SetLastLocationKeyTo(int32_t regionIndex, int32_t locationIndex)
{
    State().lastLocationKey = WorldDataReplacement::MakeLocationKey(regionIndex, locationIndex);
}

int32_t WorldDataVariants::LastLocationKey() { return State().lastLocationKey; }

std::string WorldDataVariants::GetLocationVariant(int32_t locationKey, bool& isNewLocation)
{
    Variants& state = State();
    state.lastLocationKey = locationKey;
    const std::optional<std::string> variant = Find(state.tables.locationVariants, locationKey);
    const auto& added = state.tables.newLocationVariants;
    // Both conditions are needed: the flag sends the caller to the \"locationnew-\" files, which
    // makes sense only with a variant to look for.
    isNewLocation = variant && std::find(added.begin(), added.end(), locationKey) != added.end();
    return variant.value_or(NoVariant);
}

std::string WorldDataVariants::GetBlockVariant(const std::string& blockName)
{
    const Variants& state = State();
    if (state.lastLocationKey < 0)
        return NoVariant;
    // The entry for the exact place wins over the general one. With the last key 517, an entry at
    // 517 is used even if AnyLocationKey has one for the same block.
    if (auto variant = Find(state.tables.blockVariants, VariantBlockKey(state.lastLocationKey, blockName)))
        return *variant;
    return Find(state.tables.blockVariants, VariantBlockKey(AnyLocationKey, blockName)).value_or(NoVariant);
}

std::string WorldDataVariants::GetBuildingVariant(BlockRecordKey& key, const std::string& blockName)
{
    const Variants& state = State();
    std::optional<std::string> variant =
        Find(state.tables.buildingVariants, VariantBuildingKey(state.lastLocationKey, blockName, key.recordIndex));
    if (!variant)
        variant = Find(state.tables.buildingVariants, VariantBuildingKey(AnyLocationKey, blockName, key.recordIndex));
    // The key keeps the variant it came with, so a caller that starts with an empty one goes on to
    // the plain file.
    if (!variant)
        return NoVariant;
    key.variant = *variant;
    return *variant;
}

// Unlike the lookup by name alone, this neither uses the last location nor falls back to
// AnyLocationKey, so nullopt means that this very place has no entry.
std::optional<std::string> WorldDataVariants::GetBlockVariant(int32_t regionIndex, int32_t locationIndex,
                                                              const std::string& blockName)
{
    return Find(State().tables.blockVariants,
                VariantBlockKey(WorldDataReplacement::MakeLocationKey(regionIndex, locationIndex), blockName));
}

std::optional<std::string> WorldDataVariants::GetBuildingVariant(int32_t regionIndex, int32_t locationIndex,
                                                                 const std::string& blockName, int32_t recordIndex)
{
    return Find(State().tables.buildingVariants,
                VariantBuildingKey(WorldDataReplacement::MakeLocationKey(regionIndex, locationIndex), blockName,
                                   recordIndex));
}

void WorldDataVariants::Clear()
{
    State().tables = WorldVariationData_v1{};
    WorldDataReplacement::ForgetVariantMisses();
}

// Returns a reference to the live tables, so later changes show through it; a caller that needs a
// fixed state has to copy it.
const WorldVariationData_v1& WorldDataVariants::GetWorldVariationSaveData() { return State().tables; }

void WorldDataVariants::RestoreWorldVariationData(const std::optional<WorldVariationData_v1>& data)
{
    // Without a record the current tables stay as they are; emptying them is the work of Clear.
    if (!data)
        return;
    State().tables = *data;
    WorldDataReplacement::ForgetVariantMisses();
}

// Resets the last location key as well, which Clear does not. The misses cached in
// WorldDataReplacement are left to that class's own ResetStatics.
void WorldDataVariants::ResetStatics() { State() = Variants{}; }

} // namespace km
