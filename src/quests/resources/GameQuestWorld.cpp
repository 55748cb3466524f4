#include "quests/resources/GameQuestWorld.h"

#include "classic_data/world/MapsFile.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "maps/travel/TravelTimeCalculator.h"
#include "rules/player/PlayerEntity.h"
#include "world/streaming/PlayerGPS.h"

namespace km {

namespace {

IQuestWorld*& SetWorld()
{
    static IQuestWorld* world = nullptr;
    return world;
}

} // namespace

IQuestWorld& IQuestWorld::Current()
{
    static GameQuestWorld game;
    IQuestWorld* world = SetWorld();
    return world ? *world : game;
}

void IQuestWorld::SetCurrent(IQuestWorld* world)
{
    SetWorld() = world;
}

bool GameQuestWorld::LocationMapPixel(const std::string& regionName, const std::string& locationName,
                                      KMPosition& pixel)
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    IContentReader* reader = core ? core->ContentReader() : nullptr;
    KMLocation location;
    if (!reader || !reader->GetLocation(regionName, locationName, location) || !location.Loaded)
        return false;
    const KMLocation::LocationRecordElementHeader& header = location.Exterior.RecordElement.Header;
    pixel = MapsFile::WorldCoordToMapPixel(header.X, header.Y);
    return true;
}

int32_t GameQuestWorld::TravelMinutes(KMPosition pixel)
{
    TravelTimeCalculator calculator;
    return calculator.CalculateTravelTime(pixel, true, false, false, false, true);
}

int32_t GameQuestWorld::CurrentRegionPriceAdjustment()
{
    PlayerEntity* player = PlayerEntity::Current();
    if (!player || !player->HasCurrentLocation())
        return 1000;
    const int32_t region = player->CurrentRegionIndex();
    if (region < 0 || region >= PlayerEntity::RegionCount)
        return 1000;
    return player->RegionData()[static_cast<size_t>(region)].PriceAdjustment;
}

NameHelper::BankTypes GameQuestWorld::CurrentNameBank()
{
    GameManager* manager = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    if (const PlayerGPS* gps = manager ? manager->PlayerGPS() : nullptr)
        return gps->GetNameBankOfCurrentRegion();
    return NameHelper::BankTypes::Imperial;
}

} // namespace km
