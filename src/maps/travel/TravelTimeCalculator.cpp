/*
 * Works out how long a journey over the world map takes and what it costs. A walk over map pixels
 * asks the climate lookup about each pixel it enters and adds up the minutes; without a given
 * start it begins at the player's travel position. The walk also leaves its count of ocean pixels
 * in the object, where the cost calculation reads it, so the time has to be calculated first, for
 * the same journey.
 */
#include "maps/travel/TravelTimeCalculator.h"

#include "classic_data/world/MapsFile.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "maps/MapsServices.h"
#include "player/transport/TransportManager.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>

#include <cstdlib>

namespace km {

namespace {

int32_t ClimateOfWorldMap(int32_t x, int32_t y)
{
    // Without a ready content reader a pixel counts as climate 223 + 8 = 231, so a time can still
    // be worked out.
    if (!KorvanmereCore::HasInstance())
        return TravelTimeCalculator::oceanClimate + 8; // woodlands
    IContentReader* reader = KorvanmereCore::Instance()->ContentReader();
    if (!reader || !reader->IsReady())
        return TravelTimeCalculator::oceanClimate + 8;
    return reader->MapFileReader().GetClimateIndex(x, y);
}

} // namespace

TravelTimeCalculator::TravelTimeCalculator() : climateLookup(&ClimateOfWorldMap) {}

// An empty lookup is replaced by the world map's, since calling an empty std::function during the
// walk would throw.
TravelTimeCalculator::TravelTimeCalculator(ClimateLookup lookup)
    : climateLookup(lookup ? std::move(lookup) : ClimateLookup(&ClimateOfWorldMap))
{
}

TravelTimeCalculator::~TravelTimeCalculator() = default;

KMPosition TravelTimeCalculator::GetPlayerTravelPosition()
{
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    if (!game)
        return {};
    TransportManager* transport = game->TransportManager();
    PlayerGPS* gps = game->PlayerGPS();
    if (gps && !(transport && transport->IsOnShip()))
        return gps->CurrentMapPixel();
    // Reached aboard the ship or without a GPS: the recorded boarding place comes first, and the
    // GPS pixel is the fallback.
    if (transport && transport->BoardShipPosition())
    {
        const auto& board = *transport->BoardShipPosition();
        return MapsFile::WorldCoordToMapPixel(static_cast<int32_t>(board.worldPosX),
                                              static_cast<int32_t>(board.worldPosZ));
    }
    return gps ? gps->CurrentMapPixel() : KMPosition{};
}

int32_t TravelTimeCalculator::CalculateTravelTime(KMPosition endPos, bool speedCautious, bool sleepModeInn,
                                                  bool travelShip, bool hasHorse, bool hasCart)
{
    return CalculateTravelTime(GetPlayerTravelPosition(), endPos, speedCautious, sleepModeInn, travelShip, hasHorse,
                               hasCart);
}

int32_t TravelTimeCalculator::LandPixelMinutes(int32_t climate, int32_t landFactor) const
{
    int32_t group = woodlandsGroup;
    // Ocean is left out because the walk charges it separately, so the index runs from 1 to 9;
    // climate 231 gives index 8, group 5.
    if (climate > oceanClimate && climate <= lastClimate)
    {
        group = climateIndices[static_cast<size_t>(climate - oceanClimate)];
    }
    else
    {
        static bool logged = false;
        if (!logged)
        {
            logged = true;
            Log::Warning(fmt::format("Travel time: climate value {0} is not a world climate; charged as woodlands",
                                     climate));
        }
    }
    // A higher modifier means fewer minutes. Woodlands (250) on foot: (512 - 250) * 102 = 26724,
    // and >> 8 gives 104; with a horse (51) it is 52.
    return ((512 - terrainMovementModifiers[static_cast<size_t>(group)]) * landFactor) >> 8;
}

int32_t TravelTimeCalculator::CalculateTravelTime(KMPosition startPos, KMPosition endPos, bool speedCautious,
                                                  bool sleepModeInn, bool travelShip, bool hasHorse, bool hasCart)
{
    int32_t x = startPos.X;
    int32_t y = startPos.Y;
    const int32_t dx = endPos.X - x;
    const int32_t dy = endPos.Y - y;
    const int32_t stepX = dx < 0 ? -1 : 1;
    const int32_t stepY = dy < 0 ? -1 : 1;
    const int32_t adx = std::abs(dx);
    const int32_t ady = std::abs(dy);
    const int32_t steps = std::max(adx, ady);
    pixelsTraveledOnOcean = 0;
    int32_t total = 0;
    int32_t error = 0;

    const int32_t landFactor = hasHorse ? horseFactor : hasCart ? cartFactor : footFactor;
    const int32_t oceanMinutes = travelShip ? shipOceanMinutes : landOceanMinutes;

    // Each step moves one pixel along the longer axis; the shorter one follows once the error
    // exceeds the longer length. For dx 4, dy 2 the error runs 2, 4, 6, so y first moves on the
    // third step. Equal start and end give 0 minutes.
    for (int32_t i = 0; i < steps; ++i)
    {
        if (adx < ady)
        {
            y += stepY;
            error += adx;
            if (error > ady)
            {
                x += stepX;
                error -= ady;
            }
        }
        else
        {
            x += stepX;
            error += ady;
            if (error > adx)
            {
                y += stepY;
                error -= adx;
            }
        }
        const int32_t climate = climateLookup(x, y);
        int32_t cost = 0;
        if (climate == oceanClimate)
        {
            ++pixelsTraveledOnOcean;
            cost = oceanMinutes;
        }
        else
        {
            cost = LandPixelMinutes(climate, landFactor);
        }
        // Camping lengthens each pixel by 300/256, rounded down per pixel: 104 becomes 121.
        if (!sleepModeInn)
            cost = (cost * 300) >> 8;
        total += cost;
    }
    return speedCautious ? total : total >> 1;
}

void TravelTimeCalculator::CalculateTripCost(int32_t travelTimeInMinutes, bool sleepModeInn, bool hasShip,
                                             bool travelShip)
{
    piecesCost = 0;
    if (sleepModeInn && !(MapsServices::FreeTavernRooms && MapsServices::FreeTavernRooms()))
    {
        // Started hours count as whole ones, and each ocean pixel takes one hour off the paid
        // time. 3000 minutes with 10 ocean pixels: 50 - 10 = 40 hours, 40 / 24 = 1, cost 10. The
        // -24 test keeps the minimum at 5 when the ocean count outweighs the hours.
        const int32_t hours = (travelTimeInMinutes + 59) / 60;
        const int32_t landHours = hours - pixelsTraveledOnOcean;
        piecesCost = landHours <= -24 ? 5 : (landHours / 24) * 5 + 5;
    }
    totalCost = piecesCost;
    if (pixelsTraveledOnOcean > 0 && !hasShip && travelShip)
        totalCost += (pixelsTraveledOnOcean / 24) * 25 + 25;
}

} // namespace km
