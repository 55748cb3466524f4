#pragma once

#include "classic_data/world/KMLocation.h"
#include "classic_data/world/KMRegion.h"
#include "classic_data/world/MapsFile.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "scene/readers/ClimateSwaps.h"
#include "scene/readers/WindowStyle.h"
#include "time/KorvanmereDateTime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace km {

class KorvanmereBillboardBatch;
class KorvanmereCore;
class KorvanmereStaticDoors;
class SceneObject;

// A laid-out town (any exterior location) on one scene object, its blocks
// as children. It keeps the location's summary and world rectangle, finds
// its start markers and door collections, and keeps the town's look in step
// with the calendar: when the season turns to or from winter, or the city
// lights go on or off, it swaps the climate, season and window materials of
// every model, ground plane and nature sprite below it.
class KorvanmereLocation : public Component
{
public:
    enum class LocationClimateUse : int32_t
    {
        Disabled = 0,
        UseLocation = 1,
        Custom = 2,
    };

    struct LocationSummary
    {
        int32_t MapID = 0;
        int32_t Longitude = 0;
        int32_t Latitude = 0;
        int32_t MapPixelX = 0;
        int32_t MapPixelY = 0;
        // Classic world units of the map pixel's corner.
        int32_t WorldCoordX = 0;
        int32_t WorldCoordZ = 0;
        std::string RegionName;
        std::string LocationName;
        MapsFile::Climates WorldClimate = MapsFile::Climates::Ocean;
        KMRegion::LocationTypes LocationType = KMRegion::LocationTypes::TownCity;
        KMRegion::DungeonTypes DungeonType = KMRegion::DungeonTypes::Crypt;
        bool HasDungeon = false;
        ClimateBases Climate = ClimateBases::Temperate;
        ClimateNatureSets Nature = ClimateNatureSets::TemperateWoodland;
        int32_t SkyBase = 0;
        // The town's nature sprite batch, or none.
        Handle<KorvanmereBillboardBatch> NatureBillboardBatch;
        int32_t BlockWidth = 0;
        int32_t BlockHeight = 0;
        KMLocation LegacyLocation;
    };

    // The town's rectangle in classic world units.
    struct WorldRect
    {
        int32_t left = 0;   // min x
        int32_t right = 0;  // max x
        int32_t top = 0;    // min z
        int32_t bottom = 0; // max z
        bool operator==(const WorldRect&) const = default;
    };

    static constexpr const char* notReadyMessage =
        "KorvanmereLocation: KorvanmereCore component is not ready. Have you set your Vessa2 path?";

    LocationClimateUse ClimateUse = LocationClimateUse::UseLocation;
    ClimateBases CurrentClimate = ClimateBases::Temperate;
    ClimateSeason CurrentSeason = ClimateSeason::Summer;
    ClimateNatureSets CurrentNatureSet = ClimateNatureSets::TemperateWoodland;
    km::WindowStyle WindowTextureStyle = km::WindowStyle::Day;

    // Fills the summary from the location and, with performLayout, lays the
    // town out and applies its climate. Throws std::runtime_error when a
    // location is set already or the record is not loaded.
    void SetLocation(const KMLocation& location, bool performLayout = true);
    bool IsSet() const { return isSet; }

    LocationSummary Summary() const { return summary; }
    // The start-marker sprites below the location (enumerated when none are known).
    std::vector<SceneObject*> StartMarkers();
    // Every door collection on the location's active objects.
    std::vector<KorvanmereStaticDoors*> StaticDoorCollections() const;
    WorldRect LocationRect() const;

    // Swaps the materials below the location for its climate, season and
    // window style (nothing while the content root is not ready).
    void ApplyClimateSettings();
    // Takes the season (winter or summer) and the window style (night while
    // the city lights are on) from the world clock, then applies them.
    void ApplyTimeAndSpace();
    bool ReadyCheck();
    // The nature archive for the climate use, nature set and season.
    int32_t GetNatureArchive() const;

    // The town's rectangle: x = min x, y = min z, width and height, in
    // classic world units.
    static Rect GetLocationRect(const KMLocation& location);

protected:
    void Update() override;

private:
    void LayoutLocation();
    void SetLocationRect();
    void EnumerateStartMarkers();
    void ApplyClimateToSprites(int32_t natureArchive);

    bool isSet = false;
    Handle<KorvanmereCore> kmCore;
    LocationSummary summary;
    KorvanmereDateTime::Seasons lastSeason = KorvanmereDateTime::Seasons::Fall;
    bool lastCityLightsFlag = false;
    std::vector<Handle<SceneObject>> startMarkers;
    WorldRect rect;
};

} // namespace km
