// The player's surroundings, kept each frame (the dungeon block and its
// water, sunlight, swimming) or each magic round (a holy place), and the
// notices on arrival at a location: its name, the rooms rented there and a
// holiday.
#include "player/transitions/PlayerEnterExit.h"

#include "core/content/ContentServices.h"
#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "player/PlayerText.h"
#include "player/motor/LevitateMotor.h"
#include "player/motor/MotorContext.h"
#include "player/transitions/EnterExitServices.h"
#include "scene/GameRulesServices.h"
#include "scene/actions/ActionServices.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "scene/towns/KorvanmereLocation.h"
#include "time/WorldTime.h"
#include "world/environment/UnderwaterFog.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

#include <fmt/format.h>

namespace km {

namespace {

using LocationTypes = KMRegion::LocationTypes;

// Both offsets are added to the player's height: 0.3 for swimming, 0.95 for the head. As the
// second is larger, a submerged player is always a swimming one too.
constexpr float swimHeightOffset = 1.25f - 0.95f;
constexpr float headHeightOffset = 1.9f - 0.95f;
// Carried weight (kg) x 4 above which the player cannot stay afloat.
constexpr float floatingWeightLimit = 250.0f;
constexpr float cannotFloatDelay = 1.75f;
constexpr float dungeonLinesDelay = 3.0f;
constexpr float enteringDelay = 2.0f;
constexpr float rentedRoomDelay = 6.0f;
constexpr float holidayPrimeDelay = 2.5f;
constexpr float holidayRepeatDelay = 10.0f;
// Holiday notices are the classic text records from this number on.
constexpr int32_t holidayTextBase = 8349;
// The dungeon type is added to each base, so type 3 uses records 503 and 523. The bases lie 20
// apart, which keeps the two groups separate for types 0 to 19.
constexpr int32_t dungeonTextFirst = 500;
constexpr int32_t dungeonTextSecond = 520;

// The sign flips: a larger water level means a lower surface. Level 400 puts it at -10.
float WaterSurface(int16_t waterLevel) { return static_cast<float>(-waterLevel) * 0.025f; }

// Flattens tokens to one line for the log. A line break becomes a space unless nothing has been
// written yet, and other tokens without text are dropped.
std::string TokensText(const std::vector<TextFile::Token>& tokens)
{
    std::string text;
    for (const TextFile::Token& token : tokens)
    {
        if (!token.text.empty())
            text += token.text;
        else if (token.formatting == TextFile::Formatting::NewLine && !text.empty())
            text += ' ';
    }
    return text;
}

} // namespace

// The check for noWaterLevel comes first, as that marker would otherwise be turned into a surface
// height. With the surface at -10, a player at -10.5 swims, since -10.2 is below it.
bool PlayerEnterExit::SwimsAt(float y, int16_t waterLevel)
{
    return waterLevel != noWaterLevel && y + swimHeightOffset < WaterSurface(waterLevel);
}

// Same test at head height. With the surface at -10, a player at -10.5 has the head at -9.55,
// above water; at -11 it is at -10.05 and under.
bool PlayerEnterExit::SubmergedAt(float y, int16_t waterLevel)
{
    return waterLevel != noWaterLevel && y + headHeightOffset < WaterSurface(waterLevel);
}

void PlayerEnterExit::ShowHUDText(const std::string& text, float delay)
{
    ShowHUDTokens({TextFile::Token(TextFile::Formatting::Text, text, 0, 0)}, delay);
}

void PlayerEnterExit::ShowHUDTokens(const std::vector<TextFile::Token>& tokens, float delay)
{
    // The log keeps what the player was told, HUD or not.
    Log::Message("HUD: " + TokensText(tokens));
    if (ActionServices::AddHUDTokens && GameServices::HasHUD && GameServices::HasHUD())
        ActionServices::AddHUDTokens(tokens, delay);
}

// Keeps the data of the block the player is in. The data is read on a change of block, while the
// fog is updated on each call inside one. UpdateSwimming works from the water level left here.
void PlayerEnterExit::UpdateDungeonBlock()
{
    const KorvanmereDungeon* current = dungeon.Get();
    if (!current || !isPlayerInsideDungeon)
        return;
    const int32_t index = current->GetPlayerBlockIndex(transform().position());
    if (index == lastPlayerDungeonBlockIndex)
    {
        if (index != -1 && underwaterFog)
            underwaterFog->UpdateFog(blockWaterLevel);
        return;
    }
    lastPlayerDungeonBlockIndex = index;
    // Between blocks there is no water to swim in and neither a castle nor a special area, so
    // nothing of the last block may linger.
    if (index == -1)
    {
        blockWaterLevel = noWaterLevel;
        isPlayerInsideDungeonCastle = false;
        isPlayerInsideSpecialArea = false;
        return;
    }
    current->GetBlockData(index, playerDungeonBlockData);
    blockWaterLevel = playerDungeonBlockData.WaterLevel;
    isPlayerInsideDungeonCastle = playerDungeonBlockData.CastleBlock;
    isPlayerInsideSpecialArea = isPlayerInsideDungeon && playerDungeonBlockData.BlockName == specialAreaBlockName;
    if (underwaterFog)
        underwaterFog->UpdateFog(blockWaterLevel);
}

// Sets the swimming and submerged flags and tells the levitate motor. In a dungeon they follow
// from the player's height and the block's water; elsewhere this can end swimming but not begin
// it.
void PlayerEnterExit::UpdateSwimming()
{
    LevitateMotor* levitate = levitateMotor.Get();
    if (!isPlayerInsideDungeon)
    {
        // Outdoors the height changer sets the flag when the player sinks
        // into deep water; it ends on dry tiles.
        const StreamingWorld* world = World();
        // Tile index 0 is the one on which an outdoor swimmer goes on swimming; any other, or
        // having no world, ends it.
        if (!world || world->PlayerTileMapIndex() != 0)
            isPlayerSwimming = false;
        isPlayerSubmerged = false;
        if (levitate)
            levitate->SetSwimming(false);
        return;
    }

    const float y = transform().position().y;
    const bool swimming = SwimsAt(y, blockWaterLevel);
    // Compares with the flag of the previous call, so it must stand before the assignment below.
    // The splash then sounds once on entering the water, not on each frame in it.
    if (swimming && !isPlayerSwimming)
        sceneObject().SendMessage("PlayLargeSplash");
    isPlayerSwimming = swimming;
    if (levitate)
        levitate->SetSwimming(swimming);

    const IPlayerEntity* entity = MotorContext::Entity();
    const float weight = entity ? entity->CarriedWeight() : 0.0f;
    // The limit works out at 62.5 kg, and exactly that much still floats.
    if (weight * 4.0f > floatingWeightLimit && isPlayerSwimming)
    {
        // The flag means the message has been shown, so it appears once per spell of swimming
        // overloaded. Getting out or dropping weight arms it again. Water walking holds the
        // message back without setting the flag, so it still comes if that ends in the water.
        if (!displayAfloatMessage && !(entity && entity->IsWaterWalking()))
        {
            ShowHUDText(ContentServices::LocalizedText("cannotFloat"), cannotFloatDelay);
            displayAfloatMessage = true;
        }
    }
    else
    {
        displayAfloatMessage = false;
    }
    isPlayerSubmerged = SubmergedAt(y, blockWaterLevel);
}

// One timer serves two ends: while primed it counts down to the notice, afterwards it blocks a new
// one. Arriving at 0, the player sees the notice at 2.5, and arrivals before 12.5 prime nothing.
void PlayerEnterExit::UpdateHolidayNotice()
{
    const StreamingWorld* world = World();
    const KorvanmereLocation* here = world ? world->CurrentPlayerLocationObject() : nullptr;
    // The player left before the notice was due. Clearing the timer too lets the next arrival
    // prime its own at once.
    if (holidayTextPrimed && here != holidayTextLocation.Get())
    {
        holidayTextTimer = 0.0f;
        holidayTextPrimed = false;
    }
    if (holidayTextTimer > 0.0f)
        holidayTextTimer -= Time::deltaTime();
    // Off the HUD the notice stays primed and waits, so an open window delays it and doesn't lose
    // it.
    if (holidayTextTimer <= 0.0f && holidayTextPrimed && GameManager::HasInstance() &&
        GameManager::Instance()->IsPlayerOnHUD())
    {
        holidayTextPrimed = false;
        ShowHolidayText();
    }
}

void PlayerEnterExit::ShowHolidayText()
{
    const PlayerGPS* gps = GPS();
    if (gps && KorvanmereCore::HasInstance())
    {
        const uint32_t minutes = KorvanmereCore::Instance()->WorldTime().Now().ToClassicKorvanmereTime();
        // An id of 0 means no holiday today in this region; id 1 gives text record 8350.
        if (const int32_t holiday = EnterExitServices::HolidayId(minutes, gps->CurrentRegionIndex()); holiday != 0)
        {
            if (ActionServices::ShowTextBox)
                ActionServices::ShowTextBox(holiday + holidayTextBase);
            else
                Log::Message(fmt::format("Holiday notice: text record {0}", holiday + holidayTextBase));
        }
    }
    // Set even when there was no holiday, so the lookup isn't repeated for a player stepping in
    // and out.
    holidayTextTimer = holidayRepeatDelay;
}

// Dungeons and graveyards give their two flavour texts and nothing more, covens and the player's
// ships stay silent, and other places get the name, the rented rooms and perhaps a holiday notice.
void PlayerEnterExit::OnEnterLocationRect(const KMLocation& location)
{
    PlayerGPS* gps = GPS();
    if (!gps || isPlayerInside)
        return;
    switch (location.MapTableData.LocationType)
    {
    case LocationTypes::DungeonLabyrinth:
    case LocationTypes::DungeonKeep:
    case LocationTypes::DungeonRuin:
    case LocationTypes::Graveyard:
    {
        const std::shared_ptr<ITextProvider> provider =
            KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->TextProvider() : nullptr;
        if (!provider)
            return;
        const auto type = static_cast<int32_t>(location.MapTableData.DungeonType);
        // A record without text is skipped, so one line may appear without the other.
        for (const int32_t record : {dungeonTextFirst + type, dungeonTextSecond + type})
            if (const std::optional<ITextProvider::Tokens> tokens = provider->GetRandomTokens(record, false))
                ShowHUDTokens(*tokens, dungeonLinesDelay);
        return;
    }
    case LocationTypes::Coven:
    case LocationTypes::HomeYourShips:
        return;
    default:
        break;
    }

    const std::string name = ContentServices::LocalizedLocationName(location.MapTableData.MapId, location.Name);
    ShowHUDText(ReplaceFirst(ContentServices::LocalizedText("youAreEntering"), "%s", name), enteringDelay);
    // Done before the list is read, so a room whose time has run out isn't announced.
    EnterExitServices::DropExpiredRentals();
    for (const EnterExitServices::RentedRoom& room : EnterExitServices::RentedRooms(gps->CurrentMapID()))
    {
        const std::string line = ReplaceFirst(ContentServices::LocalizedText("youHaveRentedRoom"), "%s", room.name);
        ShowHUDText(ReplaceFirst(line, "%d", std::to_string(room.remainingHours)), rentedRoomDelay);
    }
    if (holidayTextTimer <= 0.0f && !holidayTextPrimed)
    {
        holidayTextTimer = holidayPrimeDelay;
        holidayTextPrimed = true;
    }
    const StreamingWorld* world = World();
    // UpdateHolidayNotice compares the player's location with this one. If an earlier location
    // were still stored, the notice just primed would be dropped on its next call.
    holidayTextLocation = world ? world->CurrentPlayerLocationObject() : nullptr;
}

void PlayerEnterExit::OnNewMagicRound()
{
    // Cleared first, so having left a holy place shows at the next round, not at the door. A
    // building counts as holy by being a temple or by its faction.
    isPlayerInHolyPlace = false;
    const KorvanmereInterior* current = interior.Get();
    if (!IsPlayerInsideBuilding() || !current)
        return;
    const KMLocation::BuildingData building = current->BuildingData();
    isPlayerInHolyPlace =
        building.BuildingType == KMLocation::BuildingTypes::Temple || building.FactionId == holyFactionID;
}

} // namespace km
