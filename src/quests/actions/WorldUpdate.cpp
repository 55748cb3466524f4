/*
 * Applies one world data variant through the hooks of QuestEngineServices and then is done.
 * Configure or Restore fills one flat set of fields for every kind of line; Update checks the
 * names and passes the fields that the kind needs to a single hook.
 */
#include "quests/actions/WorldUpdate.h"

#include "engine/Log.h"
#include "quests/QuestEngineServices.h"
#include "quests/actions/ActionLine.h"

#include <algorithm>
#include <cctype>

namespace km {

bool WorldUpdate::Configure(const std::string& source, const TextRegex& match)
{
    type = ActionLine::Group(match, source, "type");
    regionIndex = ActionLine::IntOf(match, source, "regionIndex");
    locationIndex = ActionLine::IntOf(match, source, "locationIndex");
    locationName = ActionLine::Group(match, source, "locationName");
    blockName = ActionLine::Group(match, source, "blockName");
    recordIndex = ActionLine::IntOf(match, source, "recordIndex");
    variant = ActionLine::Group(match, source, "variant");
    return true;
}

void WorldUpdate::Restore(const SaveData_v1& data)
{
    type = data.type;
    regionIndex = data.regionIndex;
    locationIndex = data.locationIndex;
    locationName = data.locationName;
    blockName = data.blockName;
    recordIndex = data.recordIndex;
    variant = data.variant;
}

// Region 17 and location 3 give 17 + 300 = 317. Regions must stay within 0 to 99 for keys to be
// distinct, as region 117 with location 2 also gives 317. The unsigned arithmetic makes large
// values wrap instead of overflowing a signed integer, which is undefined.
int32_t WorldUpdate::LocationKey(int32_t regionIndex, int32_t locationIndex)
{
    // The world data's own key: the region plus a hundred times the location.
    return static_cast<int32_t>(static_cast<uint32_t>(regionIndex) + static_cast<uint32_t>(locationIndex) * 100u);
}

bool WorldUpdate::IsSafeName(const std::string& name)
{
    const bool allowed = std::all_of(name.begin(), name.end(), [](char c) {
        // The cast matters because isalnum is undefined for negative char values other than EOF.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
    });
    // Single dots are allowed, so pairs need their own test: "v1.2" passes and "v1..2" does not.
    return allowed && name.find("..") == std::string::npos;
}

void WorldUpdate::Update(Task& /*caller*/)
{
    // Set before any return, so a refused name or an absent hook also finishes the action instead
    // of repeating each tick.
    SetComplete();
    // The "-" becomes an empty value, which passes the name check and reaches the hook as the
    // request to clear.
    const std::string value = variant == "-" ? std::string() : variant;
    if (!IsSafeName(value) || !IsSafeName(blockName))
    {
        Log::Error("worldupdate: refused the variant \"" + value + "\" of \"" + blockName +
                   "\": names keep to letters, digits, '_', '.' and '-' without \"..\".");
        return;
    }
    using S = QuestEngineServices;
    // Each branch also tests that its hook is set; if not, no later branch matches the type and
    // nothing happens. The "All" kinds differ only in passing anyLocationKey instead of a computed
    // key.
    if (type == "location" && S::SetLocationVariant)
        S::SetLocationVariant(regionIndex, locationIndex, value);
    else if (type == "locationnew" && S::SetNewLocationVariant)
        S::SetNewLocationVariant(regionIndex, locationName, value);
    else if (type == "block" && S::SetBlockVariant)
        S::SetBlockVariant(blockName, value, LocationKey(regionIndex, locationIndex));
    else if (type == "blockAll" && S::SetBlockVariant)
        S::SetBlockVariant(blockName, value, anyLocationKey);
    else if (type == "building" && S::SetBuildingVariant)
        S::SetBuildingVariant(blockName, recordIndex, value, LocationKey(regionIndex, locationIndex));
    else if (type == "buildingAll" && S::SetBuildingVariant)
        S::SetBuildingVariant(blockName, recordIndex, value, anyLocationKey);
}

} // namespace km
