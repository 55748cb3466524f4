#pragma once

#include "classic_data/images/KMPosition.h"

#include <array>
#include <cstdint>
#include <functional>

namespace km {

// How many game minutes a fast-travel journey takes from the player's
// travel position to a map pixel, and what it costs in inn rooms and ship
// fares. The journey walks the straight line of map pixels from the start
// (not charged) toward the destination, charging each pixel by its climate
// and the means of travel. A plain object: the travel popup owns one, quest
// clocks make one; the travel extension derives its own. Main thread only.
class TravelTimeCalculator
{
public:
    // The climate value (223 ocean to 232) of a map pixel.
    using ClimateLookup = std::function<int32_t(int32_t mapPixelX, int32_t mapPixelY)>;

    // Reads climates from the content root's world map.
    TravelTimeCalculator();
    explicit TravelTimeCalculator(ClimateLookup climateLookup);
    virtual ~TravelTimeCalculator();

    // The player's map pixel, or the pixel where the player boarded while
    // aboard the owned ship; (0, 0) before the world stands.
    static KMPosition GetPlayerTravelPosition();

    // --- virtual operations, in slot order ---
    // Minutes from the player's travel position to endPos; sets OceanPixels.
    virtual int32_t CalculateTravelTime(KMPosition endPos, bool speedCautious, bool sleepModeInn, bool travelShip,
                                        bool hasHorse, bool hasCart);
    // Inn cost (PiecesCost) and inn cost plus fare (TotalCost) of a journey
    // of the given minutes over the last calculation's ocean pixels.
    virtual void CalculateTripCost(int32_t travelTimeInMinutes, bool sleepModeInn, bool hasShip, bool travelShip);
    virtual int32_t PiecesCost() const { return piecesCost; }
    virtual int32_t TotalCost() const { return totalCost; }
    virtual int32_t OceanPixels() const { return pixelsTraveledOnOcean; }

    // The same walk from a given start pixel.
    int32_t CalculateTravelTime(KMPosition startPos, KMPosition endPos, bool speedCautious, bool sleepModeInn,
                                bool travelShip, bool hasHorse, bool hasCart);

    // --- costs ---
    static constexpr int32_t oceanClimate = 223;
    static constexpr int32_t lastClimate = 232;
    static constexpr int32_t footFactor = 102;
    static constexpr int32_t cartFactor = 76;
    static constexpr int32_t horseFactor = 51;
    static constexpr int32_t shipOceanMinutes = 51;
    static constexpr int32_t landOceanMinutes = 255;
    // Group 5: mountain woods, woodlands and haunted woodlands; also any
    // climate value outside 223-232.
    static constexpr int32_t woodlandsGroup = 5;

    // Climate group of world climate 223 + k.
    static constexpr std::array<uint8_t, 10> climateIndices{0, 0, 0, 1, 2, 3, 4, 5, 5, 5};

protected:
    // By climate group: desert, mountain, rainforest, swamp, subtropical, woods.
    std::array<uint8_t, 6> terrainMovementModifiers{240, 220, 200, 200, 230, 250};
    int32_t piecesCost = 0;
    int32_t totalCost = 0;
    int32_t pixelsTraveledOnOcean = 0;
    ClimateLookup climateLookup;

    // The minutes of one land pixel of climate c (outside 223-232: woodlands, logged once).
    int32_t LandPixelMinutes(int32_t climate, int32_t landFactor) const;
};

} // namespace km
