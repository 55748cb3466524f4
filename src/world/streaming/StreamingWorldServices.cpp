#include "world/streaming/StreamingWorldServices.h"

#include <chrono>

namespace km {

std::function<std::vector<FactionFile::FactionData>(int32_t, int32_t, int32_t, int32_t)>
    StreamingWorldServices::FindFactions;
std::function<bool(int32_t, FactionFile::FactionData&, bool)> StreamingWorldServices::GetRegionFaction;
std::function<std::optional<KMPosition>()> StreamingWorldServices::GetShipCoords;
std::function<bool(int32_t, int32_t, StreamingWorldServices::QuestBuilding&)> StreamingWorldServices::IsBuildingQuestResource;
std::function<void(bool)> StreamingWorldServices::ClearSceneCache;
std::function<bool()> StreamingWorldServices::ModsInitStarted;
std::function<IBuildingDirectory*()> StreamingWorldServices::GetCurrentBuildingDirectory;
std::function<std::string(uint16_t, KMLocation::BuildingTypes, int32_t, const std::string&, const std::string&)>
    StreamingWorldServices::GetBuildingName;
std::function<std::optional<StreamingWorldServices::EntityDescription>(SceneObject&)> StreamingWorldServices::DescribeEntity;
std::function<std::optional<int32_t>(SceneObject&)> StreamingWorldServices::LootItemCount;
std::function<int32_t()> StreamingWorldServices::WallClockMilliseconds;

Event<>& StreamingWorldServices::OnStartLoad()
{
    static Event<> event;
    return event;
}

Event<>& StreamingWorldServices::OnPostFastTravel()
{
    static Event<> event;
    return event;
}

Event<>& StreamingWorldServices::OnInitWorld()
{
    static Event<> event;
    return event;
}

int32_t StreamingWorldServices::CurrentWallClockMilliseconds()
{
    if (WallClockMilliseconds)
        return WallClockMilliseconds();
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000);
}

IBuildingDirectory* StreamingWorldServices::CurrentBuildingDirectory()
{
    return GetCurrentBuildingDirectory ? GetCurrentBuildingDirectory() : nullptr;
}

void StreamingWorldServices::Reset()
{
    FindFactions = nullptr;
    GetRegionFaction = nullptr;
    GetShipCoords = nullptr;
    IsBuildingQuestResource = nullptr;
    ClearSceneCache = nullptr;
    OnStartLoad().Clear();
    OnPostFastTravel().Clear();
    OnInitWorld().Clear();
    ModsInitStarted = nullptr;
    GetCurrentBuildingDirectory = nullptr;
    GetBuildingName = nullptr;
    DescribeEntity = nullptr;
    LootItemCount = nullptr;
    WallClockMilliseconds = nullptr;
}

} // namespace km
