#pragma once

#include "classic_data/world/KMLocation.h"
#include "quests/QuestResource.h"
#include "quests/SiteDetails.h"
#include "quests/resources/IQuestWorld.h"
#include "quests/resources/MarkerPreference.h"
#include "scene/IQuestPlaceItemMarkers.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace km {

// A location a quest uses ("Place _sym_ local|remote|permanent name",
// "Place _sym_ randompermanent a,b,c"): a building of the player's town, a
// building, dungeon or town elsewhere in the region, or one fixed location.
// The site is chosen once, when the line is parsed, among the candidates no
// running quest uses, and the quest's people, foes and items are then put at
// its markers. Main thread only.
class Place : public QuestResource, public IQuestSite, public IQuestPlace, public IQuestPlaceItemMarkers
{
public:
    enum class Scopes : int32_t
    {
        None = 0,
        Fixed = 1,
        Remote = 2,
        Local = 3,
    };
    using BuildingTypes = KMLocation::BuildingTypes;

    static constexpr int32_t editorFlatArchive = 199;
    static constexpr int32_t spawnMarkerFlatIndex = 11;
    static constexpr int32_t itemMarkerFlatIndex = 18;
    // Draws of a remote town search, and the draw after which a house search takes any house.
    static constexpr int32_t remoteTownAttempts = 500;
    static constexpr int32_t remoteHouseFallbackAttempt = 249;
    static constexpr const char* className = "Place";

    struct SaveData_v1
    {
        Scopes scope = Scopes::None;
        std::string name;
        int32_t p1 = 0;
        int32_t p2 = 0;
        int32_t p3 = 0;
        SiteDetails siteDetails;
    };

    explicit Place(Quest* quest);
    // Throws the declaration's and the search's errors.
    Place(Quest* quest, const std::string& line);

    Scopes Scope() const { return scope; }
    const std::string& Name() const { return name; }
    int32_t Param1() const { return p1; }
    int32_t Param2() const { return p2; }
    int32_t Param3() const { return p3; }
    SiteDetails& GetSiteDetails() override { return siteDetails; }
    const SiteDetails& Site() const { return siteDetails; }
    void SetSiteDetails(SiteDetails value) { siteDetails = std::move(value); }

    // --- the scene's view ---
    const QuestMarker& SelectedMarker() const override { return siteDetails.selectedMarker; }
    const std::vector<QuestMarker>& QuestSpawnMarkers() const override { return siteDetails.questSpawnMarkers; }
    const std::vector<QuestMarker>& QuestItemMarkers() const override { return siteDetails.questItemMarkers; }

    // Hexadecimal after "0x" (any case), else decimal.
    static int32_t CustomParseInt(std::string_view text);
    static const std::vector<BuildingTypes>& validBuildingTypes();
    static const std::vector<BuildingTypes>& validHouseTypes();
    static const std::vector<BuildingTypes>& validShopTypes();
    static bool IsHouseType(int32_t type) { return type >= 17 && type <= 22; }

    // The player's present site under a new symbol; false without a location.
    bool ConfigureFromPlayerLocation(const std::string& symbolName);
    // Puts a resource of the quest at one of the site's markers. Throws
    // without markers, for a symbol the quest lacks, and for a marker index
    // past the markers of its kind.
    void AssignQuestResource(const Symbol& targetSymbol, int32_t markerIndex = -1,
                             MarkerPreference preference = MarkerPreference::Default, bool cullExisting = true);
    bool IsPlayerHere() const;
    static bool IsPlayerAtBuildingType(int32_t p2, int32_t p3);
    // Puts the resources of an older save's marker indexes at the markers again.
    void ReassignSiteDetailsLegacyMarkers();

    void SetResource(const std::string& line) override;
    Kinds Kind() const override { return Kinds::Place; }
    bool ExpandMacro(QuestMacroHelper::MacroTypes type, std::string& text) override;
    std::any GetSaveData() override;
    void RestoreSaveData(const std::any& dataIn) override;
    std::string TypeName() const override { return className; }

private:
    void SetupLocalSite(const std::string& line);
    void SetupRemoteSite(const std::string& line);
    void SetupFixedLocation();
    bool SelectRemoteTownSite(BuildingTypes requiredBuildingType);
    bool SelectRemoteDungeonSite(int32_t dungeonTypeIndex);
    bool SelectRemoteLocationExteriorSite(int32_t locationTypeIndex);
    std::vector<SiteDetails> CollectQuestSitesOfBuildingType(const IQuestWorld::Location& location,
                                                             BuildingTypes buildingType, int32_t guildHallFaction);
    // A site of another place of this quest (with `ownQuest`) or of any active quest is the same.
    bool IsSiteUsed(const std::function<bool(const SiteDetails&)>& same, bool ownQuest) const;
    bool IsBuildingUsed(int32_t mapId, int32_t buildingKey, bool guildHall) const;
    bool IsDungeonUsed(int32_t mapId) const;
    // The indexes of the player's region's locations whose map entry fits.
    static std::vector<int32_t> RegionIndexesWhere(const std::function<bool(const IQuestWorld::MapEntry&)>& fits);
    SiteDetails SiteOf(const IQuestWorld::Location& location, SiteTypes type) const;
    void SetMarkers(SiteDetails& site, const std::vector<QuestMarker>& markers) const;
    bool GetSiteMarker(QuestResource* resource, int32_t markerIndex, MarkerPreference preference);
    std::string SymbolText() const { return symbol ? symbol->Original() : std::string(); }

    Scopes scope = Scopes::None;
    std::string name;
    int32_t p1 = 0;
    int32_t p2 = 0;
    int32_t p3 = 0;
    SiteDetails siteDetails;
};

} // namespace km
