// Houses and ships: their records, prices, purchase and sale.
#include "social/bank/KorvanmereBankManager.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "save/SerializableStateManager.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "scene/readers/MeshReader.h"
#include "scene/readers/ModelData.h"
#include "scene/towns/BuildingSummary.h"
#include "text/TextManager.h"
#include "world/buildings/BuildingDirectory.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

#include <array>

namespace km {

namespace {

// The fixed data of one ship. `dock` is the map position that names its exterior scene, and
// interiorMapId together with shipInteriorKey names its interior scene. cameraDistance is the z
// position of the purchase popup's camera.
struct ShipRow
{
    int32_t price;
    int32_t sellPrice;
    uint32_t modelId;
    float cameraDistance;
    KMPosition dock;
    int32_t interiorMapId;
};

// Indexed by ShipType. Both ships' interiors use the key of record 0 at layout (0, 0).
constexpr std::array<ShipRow, 2> shipTable{{
    {100000, 85000, 910, -30.0f, KMPosition(2, 2), 1050578},
    {200000, 170000, 909, -50.0f, KMPosition(5, 5), 2102157},
}};
constexpr int32_t shipInteriorKey = 16777216;

// The one range check for ship types: None or a number outside the table gives null. The ship
// functions below rely on it and turn null into 0, an empty list or no action.
const ShipRow* Row(ShipType ship)
{
    const auto index = static_cast<int32_t>(ship);
    return index >= 0 && index < static_cast<int32_t>(shipTable.size()) ? &shipTable[static_cast<size_t>(index)]
                                                                          : nullptr;
}

// Empty until first use or SetupHouses(), as with the accounts. There is one record per region, so
// a region holds at most one house.
std::optional<std::vector<HouseData_v1>>& HousesStore()
{
    static std::optional<std::vector<HouseData_v1>> houses;
    return houses;
}

// The player owns one ship at a time, kept for the whole game and not per region.
ShipType& OwnedShipStore()
{
    static ShipType ship = ShipType::None;
    return ship;
}

// Null before the game manager exists, so callers must test it.
PlayerGPS* GPS()
{
    return GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr;
}

// The directory of the place that is loaded now. SellHouse needs it to find the house's model and
// so its price.
BuildingDirectory* CurrentDirectory()
{
    StreamingWorld* world = GameManager::HasInstance() ? GameManager::Instance()->StreamingWorld() : nullptr;
    return world ? world->GetCurrentBuildingDirectory() : nullptr;
}

// The region of the player's current location; -1 without one.
int32_t CurrentLocationRegion()
{
    const PlayerGPS* gps = GPS();
    return gps && gps->HasCurrentLocation() ? gps->CurrentLocation().RegionIndex : -1;
}

std::string InternalText(const char* key)
{
    return TextManager::HasInstance() ? TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false)
                                      : std::string();
}

// The search goes on behind the inserted text, so a replacement that contains the pattern itself,
// such as a player's name with "%s" in it, is not replaced again. `from` must not be empty: an
// empty pattern is found everywhere and the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Does nothing when there is no state manager.
void AddPermanentScene(const std::string& name)
{
    if (SerializableStateManager* state = SaveLoadManager::StateManager())
        state->AddPermanentScene(name);
}

void RemovePermanentScene(const std::string& name)
{
    if (SerializableStateManager* state = SaveLoadManager::StateManager())
        state->RemovePermanentScene(name);
}

} // namespace

// Sets up empty house records on first access. The vector is live: SetHouses and SetupHouses
// replace its contents, so references to its records don't outlast them.
std::vector<HouseData_v1>& KorvanmereBankManager::Houses()
{
    if (!HousesStore())
        SetupHouses();
    return *HousesStore();
}

void KorvanmereBankManager::SetHouses(std::vector<HouseData_v1> houses)
{
    if (!HousesStore())
        SetupHouses();
    HousesStore() = std::move(houses);
}

void KorvanmereBankManager::SetupHouses()
{
    std::vector<HouseData_v1> houses(PlayerEntity::RegionCount);
    for (int32_t region = 0; region < PlayerEntity::RegionCount; ++region)
        houses[static_cast<size_t>(region)].regionIndex = region;
    HousesStore() = std::move(houses);
}

// The key of the house in the region of the player's present location, so the answer changes as
// the player travels. It is 0 when there is no location or the region lies outside the records.
int32_t KorvanmereBankManager::OwnedHouseKey()
{
    const int32_t region = CurrentLocationRegion();
    std::vector<HouseData_v1>& houses = Houses();
    return region >= 0 && static_cast<size_t>(region) < houses.size() ? houses[static_cast<size_t>(region)].buildingKey
                                                                      : 0;
}

bool KorvanmereBankManager::OwnsHouse() { return OwnedHouseKey() > 0; }

// Keys start at 1. Without the first test, asking for key 0 would match the 0 that OwnedHouseKey()
// answers for "no house".
bool KorvanmereBankManager::IsHouseOwned(int32_t buildingKey)
{
    return buildingKey >= 1 && buildingKey == OwnedHouseKey();
}

// Price grows with the size of the model and is cut to whole gold: a radius of 10.5 gives 13440.
int32_t KorvanmereBankManager::HousePriceOfRadius(float radius)
{
    return static_cast<int32_t>(radius * static_cast<float>(housePriceMult));
}

// A sale brings 85 percent of the price, cut to whole gold: 11424 for a house of 13440.
int32_t KorvanmereBankManager::HouseSellPriceOfPrice(int32_t price)
{
    return static_cast<int32_t>(static_cast<float>(price) * deedSellMult);
}

// Derives the price from the radius of the house's mesh. It is 0 when there is no core or the
// model data can't be read.
int32_t KorvanmereBankManager::GetHousePrice(const BuildingSummary& house)
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    ModelData model;
    if (!core || !core->MeshReader().GetModelData(house.ModelID, model))
        return 0;
    return HousePriceOfRadius(model.KMMesh.Radius);
}

int32_t KorvanmereBankManager::GetHouseSellPrice(const BuildingSummary& house)
{
    return HouseSellPriceOfPrice(GetHousePrice(house));
}

// Shared by house and ship purchases. With a price of 1000, 300 gold on the player and 900 in the
// account, the player pays 300 and the account drops by 700 to 200. If both together don't cover
// the price, neither is touched.
TransactionResult KorvanmereBankManager::PayFromPlayerAndAccount(int32_t price, int32_t regionIndex)
{
    PlayerEntity* player = PlayerEntity::Current();
    BankRecordData_v1& account = Account(regionIndex);
    const int64_t available = static_cast<int64_t>(player ? player->GetGoldAmount() : 0) + account.accountGold;
    if (available < price)
        return TransactionResult::NOT_ENOUGH_GOLD;
    // DeductGoldAmount answers the part it did not cover. Without a player the whole price falls
    // to the account.
    const int32_t unpaid = player ? player->DeductGoldAmount(price) : price;
    account.accountGold -= unpaid;
    return TransactionResult::NONE;
}

// Charges first and hands over the house after, so a refused payment leaves the house records
// alone. A building key below 1 is no house and costs nothing.
TransactionResult KorvanmereBankManager::PurchaseHouse(const BuildingSummary& house, int32_t regionIndex)
{
    if (house.buildingKey < 1)
        return TransactionResult::NONE;
    if (PayFromPlayerAndAccount(GetHousePrice(house), regionIndex) != TransactionResult::NONE)
        return TransactionResult::NOT_ENOUGH_GOLD;
    AllocateHouseToPlayer(house, regionIndex);
    return TransactionResult::PURCHASED_HOUSE;
}

// Records the house without taking payment; PurchaseHouse pays before it calls this. The town name
// and map id come from the player's present location, so the player must be in the house's town.
void KorvanmereBankManager::AllocateHouseToPlayer(const BuildingSummary& house, int32_t regionIndex)
{
    std::vector<HouseData_v1>& houses = Houses();
    if (regionIndex < 0 || static_cast<size_t>(regionIndex) >= houses.size())
        return;
    PlayerGPS* gps = GPS();
    const KMLocation location = gps ? gps->CurrentLocation() : KMLocation{};
    HouseData_v1& record = houses[static_cast<size_t>(regionIndex)];
    record.location = location.Name;
    record.mapID = location.MapTableData.MapId;
    record.buildingKey = house.buildingKey;
    record.regionIndex = regionIndex;

    PlayerEntity* player = PlayerEntity::Current();
    // The building is marked as discovered under a name that includes the player's.
    std::string residence = InternalText("playerResidence");
    ReplaceAll(residence, "%s", player ? player->Name() : std::string());
    if (gps)
        gps->DiscoverBuilding(house.buildingKey, residence);
    // The scene name is built from the map id and key stored above, so the record has to be filled
    // first. SellHouse builds the same name from the record to remove it.
    AddPermanentScene(KorvanmereInterior::GetSceneName(record.mapID, record.buildingKey));

    if (player)
    {
        std::string deed = InternalText("houseDeed");
        ReplaceAll(deed, "%town", location.Name);
        ReplaceAll(deed, "%region",
                   TextManager::HasInstance() ? TextManager::Instance()->GetLocalizedRegionName(regionIndex)
                                              : location.RegionName);
        player->Notebook().AddNote(deed);
    }
}

// Pays the sale price into the region's account and clears its house record. It does nothing when
// no directory is loaded or the directory has no building for the owned key, and it answers NONE
// in that case as well.
TransactionResult KorvanmereBankManager::SellHouse(int32_t regionIndex)
{
    BuildingDirectory* directory = CurrentDirectory();
    BuildingSummary summary;
    if (!directory || !directory->GetBuildingSummary(OwnedHouseKey(), summary))
        return TransactionResult::NONE;
    std::vector<HouseData_v1>& houses = Houses();
    if (regionIndex < 0 || static_cast<size_t>(regionIndex) >= houses.size())
        return TransactionResult::NONE;
    Account(regionIndex).accountGold += GetHouseSellPrice(summary);
    HouseData_v1& record = houses[static_cast<size_t>(regionIndex)];
    // Must come before the record is cleared, since the scene name is made from its map id and
    // key.
    RemovePermanentScene(KorvanmereInterior::GetSceneName(record.mapID, record.buildingKey));
    if (PlayerGPS* gps = GPS())
        gps->UndiscoverBuilding(summary.buildingKey);
    // Assigning a default record wipes the region number with the rest, so it is written back.
    record = HouseData_v1{};
    record.regionIndex = regionIndex;
    return TransactionResult::NONE;
}

bool KorvanmereBankManager::OwnsShip() { return OwnedShipStore() != ShipType::None; }

ShipType KorvanmereBankManager::OwnedShip() { return OwnedShipStore(); }

// A value without a row in the table is stored as None, so the stored ship can be looked up
// without further checks.
void KorvanmereBankManager::SetOwnedShip(ShipType ship) { OwnedShipStore() = Row(ship) ? ship : ShipType::None; }

int32_t KorvanmereBankManager::GetShipPrice(ShipType ship) { return Row(ship) ? Row(ship)->price : 0; }

int32_t KorvanmereBankManager::GetShipSellPrice(ShipType ship) { return Row(ship) ? Row(ship)->sellPrice : 0; }

uint32_t KorvanmereBankManager::GetShipModelId(ShipType ship) { return Row(ship) ? Row(ship)->modelId : 0; }

float KorvanmereBankManager::GetShipCameraDist(ShipType ship) { return Row(ship) ? Row(ship)->cameraDistance : 0.0f; }

std::optional<KMPosition> KorvanmereBankManager::GetShipCoords()
{
    const ShipRow* row = Row(OwnedShip());
    return row ? std::optional<KMPosition>(row->dock) : std::nullopt;
}

// Buying and selling both go through this list, so the scenes made permanent on purchase are the
// ones released on sale.
std::vector<std::string> KorvanmereBankManager::GetShipSceneNames(ShipType ship)
{
    const ShipRow* row = Row(ship);
    if (!row)
        return {};
    return {StreamingWorld::GetSceneName(row->dock.X, row->dock.Y),
            KorvanmereInterior::GetSceneName(row->interiorMapId, shipInteriorKey)};
}

// A type without a row answers NONE and costs nothing. The ship is assigned after the payment has
// gone through.
TransactionResult KorvanmereBankManager::PurchaseShip(ShipType ship, int32_t regionIndex)
{
    if (!Row(ship))
        return TransactionResult::NONE;
    if (PayFromPlayerAndAccount(GetShipPrice(ship), regionIndex) != TransactionResult::NONE)
        return TransactionResult::NOT_ENOUGH_GOLD;
    AssignShipToPlayer(ship);
    return TransactionResult::PURCHASED_SHIP;
}

// Takes no payment. The scenes are looked up through OwnedShip() after storing, so an invalid
// type, stored as None, adds no scenes.
void KorvanmereBankManager::AssignShipToPlayer(ShipType ship)
{
    SetOwnedShip(ship);
    for (const std::string& scene : GetShipSceneNames(OwnedShip()))
        AddPermanentScene(scene);
}

TransactionResult KorvanmereBankManager::SellShip(int32_t regionIndex)
{
    // The ship table has no row for None: selling without a ship does nothing.
    const ShipType ship = OwnedShip();
    if (!Row(ship))
        return TransactionResult::NONE;
    // Comes first because Account() throws for a bad region; the ship and its scenes are then
    // still as they were.
    Account(regionIndex).accountGold += GetShipSellPrice(ship);
    for (const std::string& scene : GetShipSceneNames(ship))
        RemovePermanentScene(scene);
    SetOwnedShip(ShipType::None);
    return TransactionResult::NONE;
}

// Clears the ownership alone; unlike SellShip it pays nothing and leaves the permanent scenes as
// they are.
void KorvanmereBankManager::ResetShip() { OwnedShipStore() = ShipType::None; }

} // namespace km
