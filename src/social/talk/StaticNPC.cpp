/*
 * Builds the record of a placed person from one of several sources and derives a name from it.
 * Each layout overload fills in a position hash, flags, faction and name seed, then works out
 * gender and race from the flags and the faction. Start later adds what depends on where the
 * player is, namely location, building key and name bank, and then offers the person to the
 * quests. The display name is not stored but worked out on each request, so it follows the record
 * as it stands.
 */
#include "social/talk/StaticNPC.h"

#include "social/talk/ITalkQuests.h"
#include "social/talk/TalkServices.h"
#include "classic_data/world/FlatsFile.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/scene/SceneObject.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/player/PlayerEntity.h"
#include "rules/races/RaceTemplate.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/readers/TextureReader.h"
#include "utility/KMRandom.h"
#include "world/streaming/PlayerGPS.h"

namespace km {

namespace {

PlayerGPS* GPS() { return GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr; }

int32_t CurrentMapId()
{
    const PlayerGPS* gps = GPS();
    return gps ? gps->CurrentMapID() : 0;
}

int32_t CurrentLocationIndex()
{
    const PlayerGPS* gps = GPS();
    return gps ? gps->CurrentLocationIndex() : 0;
}

// False also when there is no player, since the faction data is read from the player entity.
// Callers must not use data after a false result.
bool FactionRecord(int32_t factionId, FactionFile::FactionData& data)
{
    PlayerEntity* player = PlayerEntity::Current();
    return player && player->FactionData().GetFactionData(factionId, data);
}

// Keeps the lower half of a 64-bit position: 0x100000005 gives 5.
int32_t Low32(int64_t value) { return static_cast<int32_t>(static_cast<uint64_t>(value) & 0xFFFFFFFFu); }

} // namespace

StaticNPC::StaticNPC() = default;

void StaticNPC::Awake() { ActiveSceneObjectDatabase::RegisterStaticNPC(&sceneObject()); }

void StaticNPC::Start()
{
    // The runtime data comes first so that the quests are handed a person whose location and
    // building key are already set.
    SetRuntimeData();
    if (ITalkQuests* quests = TalkServices::QuestsOrNone())
        quests->AssignQuestResourceBehaviour(*this);
}

// Mixes the three coordinates into one number: for 10, 3, 8 it is 10 ^ 12 ^ 2 = 4. The lowest two
// bits of z drop out, so z of 8 and 11 hash alike. Quests recognise people by this value, so
// another formula would give every person another identity.
int32_t StaticNPC::GetPositionHash(int32_t x, int32_t y, int32_t z)
{
    const uint32_t shiftedY = static_cast<uint32_t>(y) << 2;
    return x ^ static_cast<int32_t>(shiftedY) ^ (z >> 2);
}

bool StaticNPC::IsChildNPCData(const NPCData& data)
{
    return data.factionID == ChildFactionId ||
           TextureReader::IsChildNPCTexture(data.billboardArchiveIndex, data.billboardRecordIndex);
}

// The faction's own race wins. Faction 0, an unknown faction or one without a usable race falls
// back to the race of the current region, and without a GPS to Zizaru.
Races StaticNPC::GetRaceFromFaction(int32_t factionId)
{
    FactionFile::FactionData faction;
    if (factionId != 0 && FactionRecord(factionId, faction))
    {
        const Races race = RaceTemplate::GetRaceFromFactionRace(faction.race);
        if (race != Races::None)
            return race;
    }
    const PlayerGPS* gps = GPS();
    return gps ? gps->GetRaceOfCurrentRegion() : Races::Zizaru;
}

void StaticNPC::FixGender(KMBlock::RmbBlockFlatObjectRecord& obj)
{
    // Without a ready content reader, or for a flat the table does not hold, the record keeps the
    // gender bit it came with.
    if (!KorvanmereCore::HasInstance() || !KorvanmereCore::Instance()->ContentReader() ||
        !KorvanmereCore::Instance()->ContentReader()->IsReady())
        return;
    FlatsFile::FlatData flat;
    const FlatsFile& flats = KorvanmereCore::Instance()->ContentReader()->FlatsFileReader();
    if (!flats.GetFlatData(FlatsFile::GetFlatID(obj.TextureArchive, obj.TextureRecord), flat))
        return;
    // The bit is cleared as well as set, so the table overrides the record: flags of 1 become 33
    // for a female flat, and 33 becomes 1 for another.
    if (flat.gender.find('2') != std::string::npos)
        obj.Flags = static_cast<uint8_t>(obj.Flags | FemaleFlag);
    else
        obj.Flags = static_cast<uint8_t>(obj.Flags & ~FemaleFlag);
}

// Reads the flags and the faction, so both must be in the record before this is called.
void StaticNPC::SetGenderAndRace()
{
    npcData.gender = (npcData.flags & FemaleFlag) != 0 ? Genders::Female : Genders::Male;
    npcData.race = GetRaceFromFaction(npcData.factionID);
}

void StaticNPC::SetLayoutData(const KMBlock::RdbObject& obj)
{
    const KMBlock::RdbFlatResource& flat = obj.Resources.FlatResource;
    npcData.hash = GetPositionHash(obj.XPos, obj.YPos, obj.ZPos);
    npcData.flags = flat.Flags;
    npcData.factionID = flat.FactionOrMobileId;
    npcData.billboardArchiveIndex = flat.TextureArchive;
    npcData.billboardRecordIndex = flat.TextureRecord;
    // The location index in the seed gives people at the same block position different names in
    // different locations.
    npcData.nameSeed = Low32(flat.Position) ^ CurrentLocationIndex();
    npcData.buildingKey = 0;
    npcData.context = Context::Dungeon;
    npcData.mapID = CurrentMapId();
    SetGenderAndRace();
}

void StaticNPC::SetLayoutData(const KMBlock::RmbBlockPeopleRecord& obj, int32_t buildingKey)
{
    npcData.hash = GetPositionHash(obj.XPos, obj.YPos, obj.ZPos);
    npcData.flags = obj.Flags;
    npcData.factionID = obj.FactionID;
    npcData.billboardArchiveIndex = obj.TextureArchive;
    npcData.billboardRecordIndex = obj.TextureRecord;
    // The building key is added to the location index before the xor: position 100, key 5 and
    // location 2 give 100 ^ 7 = 99.
    npcData.nameSeed = Low32(obj.Position) ^ (buildingKey + CurrentLocationIndex());
    npcData.buildingKey = buildingKey;
    npcData.context = Context::Building;
    npcData.mapID = CurrentMapId();
    SetGenderAndRace();
}

void StaticNPC::SetLayoutData(KMBlock::RmbBlockFlatObjectRecord& obj, int32_t mapId, int32_t locationIndex)
{
    // Must run before the flags are copied below, or the record would carry the uncorrected
    // gender.
    FixGender(obj);
    npcData.hash = GetPositionHash(obj.XPos, obj.YPos, obj.ZPos);
    npcData.flags = obj.Flags;
    npcData.factionID = obj.FactionID;
    npcData.billboardArchiveIndex = obj.TextureArchive;
    npcData.billboardRecordIndex = obj.TextureRecord;
    npcData.nameSeed = locationIndex ^ Low32(obj.Position);
    npcData.buildingKey = 0;
    npcData.context = Context::Custom;
    npcData.mapID = mapId;
    SetGenderAndRace();
}

void StaticNPC::SetLayoutData(NPCData& data, int32_t x, int32_t y, int32_t z, int32_t flags, int32_t factionId,
                              int32_t archive, int32_t record, int64_t position, int32_t mapId,
                              int32_t locationIndex, int32_t buildingKey)
{
    // Uses the same hash and seed formulas as the building overload, so equal inputs give an equal
    // identity. Context, location ID and name bank keep what data already holds.
    data.hash = GetPositionHash(x, y, z);
    data.flags = flags;
    data.factionID = factionId;
    data.billboardArchiveIndex = archive;
    data.billboardRecordIndex = record;
    data.nameSeed = (locationIndex + buildingKey) ^ Low32(position);
    data.buildingKey = buildingKey;
    data.mapID = mapId;
    data.gender = (flags & FemaleFlag) != 0 ? Genders::Female : Genders::Male;
    data.race = GetRaceFromFaction(factionId);
}

void StaticNPC::SetLayoutData(int32_t x, int32_t y, int32_t z, Genders gender, int32_t factionId, int32_t nameSeed)
{
    SetLayoutData(GetPositionHash(x, y, z), gender, factionId, nameSeed);
}

void StaticNPC::SetLayoutData(int32_t hash, Genders gender, int32_t factionId, int32_t nameSeed)
{
    npcData.hash = hash;
    npcData.flags = gender == Genders::Female ? FemaleFlag : 0;
    npcData.factionID = factionId;
    // A seed of -1 means the hash serves as seed, so the name then depends on the position alone.
    // Map, building key and billboard are left as they were.
    npcData.nameSeed = nameSeed == -1 ? hash : nameSeed;
    npcData.context = Context::Custom;
    SetGenderAndRace();
}

void StaticNPC::SetRuntimeData()
{
    const PlayerGPS* gps = GPS();
    npcData.locationID = gps ? static_cast<int32_t>(gps->CurrentLocation().Exterior.ExteriorData.LocationId) : 0;
    // Replaces any key set by a layout overload. It stays 0 unless the player is inside a building
    // with at least one exterior door, and then the first door's key is taken.
    npcData.buildingKey = 0;
    if (PlayerEnterExit* enterExit = GameManager::HasInstance() ? GameManager::Instance()->PlayerEnterExit() : nullptr)
    {
        const std::vector<StaticDoor> doors = enterExit->ExteriorDoors();
        if (enterExit->IsPlayerInsideBuilding() && !doors.empty())
            npcData.buildingKey = doors.front().buildingKey;
    }
    if (gps)
        npcData.nameBank = gps->GetNameBankOfCurrentRegion();
}

std::string StaticNPC::GetDisplayName() const
{
    return DisplayNameOf(npcData);
}

std::string StaticNPC::DisplayNameOf(const NPCData& data)
{
    FactionFile::FactionData faction;
    // A faction of type 4 lends the person its own name; for others the name is generated.
    if (FactionRecord(data.factionID, faction) && faction.type == 4)
        return faction.name;
    if (!KorvanmereCore::HasInstance())
        return {};
    // Seeding right before the draw makes the name repeatable: the same seed, bank and gender give
    // the same name. Another random draw between these two lines would change it.
    KMRandom::srand(data.nameSeed);
    return KorvanmereCore::Instance()->NameHelper().FullName(data.nameBank, data.gender);
}

} // namespace km
