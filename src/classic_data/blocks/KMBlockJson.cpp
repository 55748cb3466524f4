/*
 * Turns block and building records into JSON text and back through pairs of to_json and from_json,
 * which the library finds by namespace. Serialize starts at the outermost record and each
 * converter pulls in those of its members, so one call walks the whole tree. Three of the writers
 * hand their finished object to a hook that trims it, while ground data has its own pair of
 * converters. Absent members mostly leave a default value in place, but a value of the wrong form
 * or an unknown enumeration name throws.
 */
#include "classic_data/blocks/KMBlockJson.h"

#include "engine/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string_view>
#include <utility>

namespace km {

using nlohmann::json;

namespace {

// The position of a character is its 6-bit value, so one table serves encoding by index and
// decoding by find. Its order must not change, or text written earlier would decode to other
// bytes.
constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four characters, and a tail of one or two bytes is padded with '=' to a full
// group. The byte 0x4D alone gives the values 19 and 16, which are T and Q, so the text is TQ==.
// Empty input gives an empty string.
std::string EncodeBase64(const std::vector<uint8_t>& bytes)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters, the exact final
    // length.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size() because size() - 2 would wrap to a huge unsigned number for fewer
    // than two bytes.
    for (; i + 2 < bytes.size(); i += 3)
    {
        const uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += kBase64[(n >> 6) & 63];
        out += kBase64[n & 63];
    }
    if (i < bytes.size())
    {
        // The missing low bytes stay zero. With two bytes left, the third character still carries
        // 4 data bits; with one byte left, it is padding.
        uint32_t n = uint32_t{bytes[i]} << 16;
        if (i + 1 < bytes.size())
            n |= uint32_t{bytes[i + 1]} << 8;
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Padding is skipped and not checked, so text with or without '=' decodes the same, and so does
// text broken over several lines. Groups are counted from the alphabet characters alone.
std::vector<uint8_t> DecodeBase64(std::string_view text)
{
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0;
    for (char c : text)
    {
        if (c == '=' || c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        const size_t value = kBase64.find(c);
        if (value == std::string_view::npos)
            throw std::runtime_error("Byte array text is not valid base64.");
        bits = (bits << 6) | static_cast<uint32_t>(value);
        if (++count == 4)
        {
            // bits holds 24 bits here, and each cast keeps the low 8, so the shifts by 16, 8 and 0
            // give the bytes in order.
            out.push_back(static_cast<uint8_t>(bits >> 16));
            out.push_back(static_cast<uint8_t>(bits >> 8));
            out.push_back(static_cast<uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // A single character left over carries 6 bits, less than one byte, so no complete encoding
    // ends that way.
    if (count == 1)
        throw std::runtime_error("Byte array text is not valid base64.");
    // Two characters carry 12 bits with 4 of filler, three carry 18 with 2 of filler. For TQ the
    // value is 19 * 64 + 16 = 1232, and 1232 >> 4 is 77, the byte 0x4D.
    if (count == 2)
        out.push_back(static_cast<uint8_t>(bits >> 4));
    else if (count == 3)
    {
        out.push_back(static_cast<uint8_t>(bits >> 10));
        out.push_back(static_cast<uint8_t>(bits >> 2));
    }
    return out;
}

json BytesToJson(const std::vector<uint8_t>& bytes) { return EncodeBase64(bytes); }

// Null gives an empty array, a string is taken as base64, and everything else must be an array of
// numbers or the library throws.
std::vector<uint8_t> BytesFromJson(const json& j)
{
    if (j.is_null())
        return {};
    if (j.is_string())
        return DecodeBase64(j.get_ref<const std::string&>());
    return j.get<std::vector<uint8_t>>();
}

// Reads a member when present and not null; otherwise the value keeps its default.
template <typename T>
void Get(const json& j, const char* key, T& value)
{
    // find returns end() on a value that is not an object, so such input leaves the field as it
    // was and does not throw.
    if (auto it = j.find(key); it != j.end() && !it->is_null())
        it->get_to(value);
}

// Unlike Get, this does not skip a null member: null empties the array. Only an absent member
// keeps the old value.
void GetBytes(const json& j, const char* key, std::vector<uint8_t>& value)
{
    if (auto it = j.find(key); it != j.end())
        value = BytesFromJson(*it);
}

// Enumerations are written by name; a value with no name is written as its
// number. Both forms are read.
template <typename E>
struct EnumTable
{
    // Searched from the front. If two entries shared a value, the first name would be written,
    // while both names could still be read.
    std::vector<std::pair<E, const char*>> entries;

    json Write(E value) const
    {
        for (const auto& [e, name] : entries)
            if (e == value)
                return name;
        return static_cast<int64_t>(value);
    }

    E Read(const json& j) const
    {
        // Numbers are cast without a look at the table, which lets a value that Write put out as a
        // number come back. Code that switches on the result must therefore allow for values
        // outside the named ones.
        if (j.is_number_integer())
            return static_cast<E>(j.get<int32_t>());
        // get_ref throws a type error when the value is not a string, so a fraction such as 1.5 is
        // rejected here.
        const std::string& text = j.get_ref<const std::string&>();
        for (const auto& [e, name] : entries)
            if (text == name)
                return e;
        throw std::runtime_error("Unknown enumeration name \"" + text + "\".");
    }
};

using BT = KMBlock::BlockTypes;
const EnumTable<BT> kBlockTypes{{{BT::Unknown, "Unknown"}, {BT::Rmb, "Rmb"}, {BT::Rdb, "Rdb"}, {BT::Rdi, "Rdi"}}};

using RT = KMBlock::RdbResourceTypes;
const EnumTable<RT> kResourceTypes{{{RT::Model, "Model"}, {RT::Light, "Light"}, {RT::Flat, "Flat"}}};

using BD = KMLocation::BuildingTypes;
// A building type added to the enumeration needs an entry here too. Without one it is written as a
// bare number and its name is refused on reading.
const EnumTable<BD> kBuildingTypes{{
    {BD::None, "None"},           {BD::Alchemist, "Alchemist"},
    {BD::HouseForSale, "HouseForSale"}, {BD::Armorer, "Armorer"},
    {BD::Bank, "Bank"},           {BD::Town4, "Town4"},
    {BD::Bookseller, "Bookseller"}, {BD::ClothingStore, "ClothingStore"},
    {BD::FurnitureStore, "FurnitureStore"}, {BD::GemStore, "GemStore"},
    {BD::GeneralStore, "GeneralStore"}, {BD::Library, "Library"},
    {BD::GuildHall, "GuildHall"}, {BD::PawnShop, "PawnShop"},
    {BD::WeaponSmith, "WeaponSmith"}, {BD::Temple, "Temple"},
    {BD::Tavern, "Tavern"},       {BD::Palace, "Palace"},
    {BD::House1, "House1"},       {BD::House2, "House2"},
    {BD::House3, "House3"},       {BD::House4, "House4"},
    {BD::House5, "House5"},       {BD::House6, "House6"},
    {BD::Town23, "Town23"},       {BD::Ship, "Ship"},
    {BD::Special1, "Special1"},   {BD::Special2, "Special2"},
    {BD::Special3, "Special3"},   {BD::Special4, "Special4"},
    {BD::AnyShop, "AnyShop"},     {BD::AnyHouse, "AnyHouse"},
    {BD::AllValid, "AllValid"},
}};

} // namespace

// --- serializers found by argument-dependent lookup ---

static void to_json(json& j, const KMLocation::BuildingData& b);
// Declared ahead of the macros because the converters generated there for the enclosing records
// need these before their bodies appear. They have to be in namespace km, which is where
// argument-dependent lookup searches for types nested in its classes.
static void from_json(const json& j, KMLocation::BuildingData& b);
static void to_json(json& j, const KMBlock::RmbBlock3dObjectRecord& r);
static void from_json(const json& j, KMBlock::RmbBlock3dObjectRecord& r);
static void to_json(json& j, const KMBlock::RdbObject& o);
static void from_json(const json& j, KMBlock::RdbObject& o);

// The macro stores each listed field under its own name; a field left out of the list is neither
// written nor read. On reading, an absent member takes the value of a default-constructed record,
// not the one the target already had. A null member is converted like any other value, so null for
// a number throws, where Get would skip it.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMBlock::RmbFldBlockPositions, Unknown1, Unknown2, XPos, ZPos,
                                                YRotation)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMBlock::RmbBlockHeader, Position, Num3dObjectRecords,
                                                NumFlatObjectRecords, NumSection3Records, NumPeopleRecords,
                                                NumDoorRecords, Unknown1, Unknown2, Unknown3, Unknown4, Unknown5,
                                                Unknown6)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMBlock::RmbBlockFlatObjectRecord, Position, XPos, YPos, ZPos,
                                                TextureBitfield, TextureArchive, TextureRecord, FactionID, Flags)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMBlock::RmbBlockSection3Record, XPos, YPos, ZPos, Unknown1,
                                                Unknown2, Unknown3)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMBlock::RmbBlockDoorRecord, Position, XPos, YPos, ZPos, YRotation,
                                                OpenRotation, DoorModelIndex, Unknown, NullValue1)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMBlock::RmbBlockData, Header, Block3dObjectRecords,
                                                BlockFlatObjectRecords, BlockSection3Records, BlockPeopleRecords,
                                                BlockDoorRecords)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMBlock::RdbBlockHeader, Unknown1, Width, Height, ObjectRootOffset,
                                                Unknown2)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMBlock::RdbModelReference, ModelId, ModelIdNum, Description)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMBlock::RdbModelData, Unknown1)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMBlock::RdbUnknownObject, Position, Next, Index, UnknownOffset)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMBlock::RdbActionResource, Position, Axis, Duration, Magnitude,
                                                NextObjectOffset, PreviousObjectOffset, NextObjectIndex, Flags)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMBlock::RdbModelResource, XRotation, YRotation, ZRotation,
                                                ModelIndex, TriggerFlag_StartingLock, SoundIndex, ActionOffset,
                                                ActionResource)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMBlock::RdbLightResource, Unknown1, Unknown2, Radius)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMBlock::RdbFlatResource, Position, TextureBitfield, TextureArchive,
                                                TextureRecord, Flags, Magnitude, SoundIndex, FactionOrMobileId,
                                                NextObjectOffset, Action, IsCustomData)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMBlock::RdbResources, ModelResource, LightResource, FlatResource)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMBlock::RdbObjectRoot, RootOffset, RdbObjects)

static void to_json(json& j, const KMLocation::BuildingData& b)
{
    // A list of pairs with string keys becomes an object. The library's default object type sorts
    // members by key, so the order here has no effect on the text. BuildingType goes through the
    // name table because the library by itself would write an enumeration as a number.
    j = json{{"NameSeed", b.NameSeed},   {"ServiceTimeLimit", b.ServiceTimeLimit},
             {"Unknown", b.Unknown},     {"Unknown2", b.Unknown2},
             {"Unknown3", b.Unknown3},   {"Unknown4", b.Unknown4},
             {"FactionId", b.FactionId}, {"Sector", b.Sector},
             {"LocationId", b.LocationId}, {"BuildingType", kBuildingTypes.Write(b.BuildingType)},
             {"Quality", b.Quality}};
}

static void from_json(const json& j, KMLocation::BuildingData& b)
{
    Get(j, "NameSeed", b.NameSeed);
    Get(j, "ServiceTimeLimit", b.ServiceTimeLimit);
    Get(j, "Unknown", b.Unknown);
    Get(j, "Unknown2", b.Unknown2);
    Get(j, "Unknown3", b.Unknown3);
    Get(j, "Unknown4", b.Unknown4);
    Get(j, "FactionId", b.FactionId);
    Get(j, "Sector", b.Sector);
    Get(j, "LocationId", b.LocationId);
    // Get would use the library's numeric conversion and refuse a name, so the table is called
    // directly, with the same tests for absent and null.
    if (auto it = j.find("BuildingType"); it != j.end() && !it->is_null())
        b.BuildingType = kBuildingTypes.Read(*it);
    Get(j, "Quality", b.Quality);
}

static void to_json(json& j, const KMBlock::RmbBlock3dObjectRecord& r)
{
    j = json{{"ModelId", r.ModelId},       {"ModelIdNum", r.ModelIdNum}, {"ObjectId1", r.ObjectId1},
             {"ObjectId2", r.ObjectId2},   {"ObjectType", r.ObjectType}, {"Unknown1", r.Unknown1},
             {"Unknown2", r.Unknown2},     {"Unknown3", r.Unknown3},     {"NullValue1", r.NullValue1},
             {"XPos1", r.XPos1},           {"YPos1", r.YPos1},           {"ZPos1", r.ZPos1},
             {"XPos", r.XPos},             {"YPos", r.YPos},             {"ZPos", r.ZPos},
             {"XScale", r.XScale},         {"YScale", r.YScale},         {"ZScale", r.ZScale},
             {"NullValue2", r.NullValue2}, {"XRotation", r.XRotation},   {"YRotation", r.YRotation},
             {"ZRotation", r.ZRotation},   {"Unknown4", r.Unknown4},     {"NullValue3", r.NullValue3},
             {"Unknown5", r.Unknown5},     {"NullValue4", r.NullValue4}};
    // Has to follow the assignment, since the hook looks up the scale members by key in the
    // finished object.
    KMBlockJson::RmbBlock3dObjectRecordProcessor(j);
}

static void from_json(const json& j, KMBlock::RmbBlock3dObjectRecord& r)
{
    Get(j, "ModelId", r.ModelId);
    Get(j, "ModelIdNum", r.ModelIdNum);
    Get(j, "ObjectId1", r.ObjectId1);
    Get(j, "ObjectId2", r.ObjectId2);
    Get(j, "ObjectType", r.ObjectType);
    Get(j, "Unknown1", r.Unknown1);
    Get(j, "Unknown2", r.Unknown2);
    Get(j, "Unknown3", r.Unknown3);
    Get(j, "NullValue1", r.NullValue1);
    Get(j, "XPos1", r.XPos1);
    Get(j, "YPos1", r.YPos1);
    Get(j, "ZPos1", r.ZPos1);
    Get(j, "XPos", r.XPos);
    Get(j, "YPos", r.YPos);
    Get(j, "ZPos", r.ZPos);
    // A scale that the hook dropped on writing is absent here and keeps the value the record was
    // constructed with.
    Get(j, "XScale", r.XScale);
    Get(j, "YScale", r.YScale);
    Get(j, "ZScale", r.ZScale);
    Get(j, "NullValue2", r.NullValue2);
    Get(j, "XRotation", r.XRotation);
    Get(j, "YRotation", r.YRotation);
    Get(j, "ZRotation", r.ZRotation);
    Get(j, "Unknown4", r.Unknown4);
    Get(j, "NullValue3", r.NullValue3);
    Get(j, "Unknown5", r.Unknown5);
    Get(j, "NullValue4", r.NullValue4);
}

static void to_json(json& j, const KMBlock::RdbObject& o)
{
    j = json{{"Position", o.Position},   {"Next", o.Next},
             {"Previous", o.Previous},   {"Index", o.Index},
             {"XPos", o.XPos},           {"YPos", o.YPos},
             {"ZPos", o.ZPos},           {"Type", kResourceTypes.Write(o.Type)},
             {"ResourceOffset", o.ResourceOffset}, {"Resources", o.Resources}};
    // All resource kinds were written above, and this cuts them down to the one that Type names.
    // The hook reads Type back from the object, so it must be in place by now.
    KMBlockJson::RdbObjectProcessor(j);
}

static void from_json(const json& j, KMBlock::RdbObject& o)
{
    Get(j, "Position", o.Position);
    Get(j, "Next", o.Next);
    Get(j, "Previous", o.Previous);
    Get(j, "Index", o.Index);
    Get(j, "XPos", o.XPos);
    Get(j, "YPos", o.YPos);
    Get(j, "ZPos", o.ZPos);
    if (auto it = j.find("Type"); it != j.end() && !it->is_null())
        o.Type = kResourceTypes.Read(*it);
    Get(j, "ResourceOffset", o.ResourceOffset);
    // Kinds that were cut on writing are absent from the text, and the generated converter resets
    // them to their defaults.
    Get(j, "Resources", o.Resources);
}

static void to_json(json& j, const KMBlock::RmbBlockFld& f)
{
    j = json::object();
    j["NumBlockDataRecords"] = f.NumBlockDataRecords;
    j["NumMisc3dObjectRecords"] = f.NumMisc3dObjectRecords;
    j["NumMiscFlatObjectRecords"] = f.NumMiscFlatObjectRecords;
    j["BlockPositions"] = f.BlockPositions;
    j["BuildingDataList"] = f.BuildingDataList;
    j["Section2UnknownData"] = f.Section2UnknownData;
    j["BlockDataSizes"] = f.BlockDataSizes;
    json ground;
    // A block without ground data gets no GroundData member at all, not a null or empty one, and
    // the read side takes its absence as nothing to do.
    if (KMBlockJson::RmbGroundDataConverterWrite(f.GroundData, ground))
        j["GroundData"] = std::move(ground);
    j["AutoMapData"] = BytesToJson(f.AutoMapData);
    j["Name"] = f.Name;
    j["OtherNames"] = f.OtherNames;
}

static void from_json(const json& j, KMBlock::RmbBlockFld& f)
{
    Get(j, "NumBlockDataRecords", f.NumBlockDataRecords);
    Get(j, "NumMisc3dObjectRecords", f.NumMisc3dObjectRecords);
    Get(j, "NumMiscFlatObjectRecords", f.NumMiscFlatObjectRecords);
    Get(j, "BlockPositions", f.BlockPositions);
    Get(j, "BuildingDataList", f.BuildingDataList);
    Get(j, "Section2UnknownData", f.Section2UnknownData);
    Get(j, "BlockDataSizes", f.BlockDataSizes);
    // Null needs no test of its own, since the converter ignores whatever is not an object with
    // three members.
    if (auto it = j.find("GroundData"); it != j.end())
        KMBlockJson::RmbGroundDataConverterRead(*it, f.GroundData);
    GetBytes(j, "AutoMapData", f.AutoMapData);
    Get(j, "Name", f.Name);
    Get(j, "OtherNames", f.OtherNames);
}

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMBlock::RmbBlockDesc, FldHeader, SubRecords, Misc3dObjectRecords,
                                                MiscFlatObjectRecords)

static void to_json(json& j, const KMBlock::RdbObjectHeader& h)
{
    // Unknown4 and Unknown5 need BytesToJson because the library would write byte vectors as lists
    // of numbers. The 32 and 456 bytes that RdbBlockReader stores in them become 44 and 608
    // characters.
    j = json{{"UnknownOffset", h.UnknownOffset}, {"Unknown1", h.Unknown1},
             {"Unknown2", h.Unknown2},           {"Unknown3", h.Unknown3},
             {"Length", h.Length},               {"Unknown4", BytesToJson(h.Unknown4)},
             {"Kovr", h.Kovr},                   {"Unknown5", BytesToJson(h.Unknown5)}};
}

static void from_json(const json& j, KMBlock::RdbObjectHeader& h)
{
    Get(j, "UnknownOffset", h.UnknownOffset);
    Get(j, "Unknown1", h.Unknown1);
    Get(j, "Unknown2", h.Unknown2);
    Get(j, "Unknown3", h.Unknown3);
    Get(j, "Length", h.Length);
    GetBytes(j, "Unknown4", h.Unknown4);
    Get(j, "Kovr", h.Kovr);
    GetBytes(j, "Unknown5", h.Unknown5);
}

static void to_json(json& j, const KMBlock::RdbBlockDesc& d)
{
    j = json{{"Position", d.Position},
             {"Header", d.Header},
             {"ModelReferenceList", d.ModelReferenceList},
             {"ModelDataList", d.ModelDataList},
             {"ObjectHeader", d.ObjectHeader},
             {"ObjectRootList", d.ObjectRootList},
             {"UnknownObjectList", d.UnknownObjectList}};
    // Cuts only the model reference list. ModelDataList keeps its full length, so the two lists
    // can differ in the text although RdbBlockReader fills both with 750 entries.
    KMBlockJson::RdbBlockDescProcessor(j);
}

static void from_json(const json& j, KMBlock::RdbBlockDesc& d)
{
    Get(j, "Position", d.Position);
    Get(j, "Header", d.Header);
    // The list gets as many entries as the text holds, so it can be shorter than 750 after a round
    // trip and must be indexed by its own size.
    Get(j, "ModelReferenceList", d.ModelReferenceList);
    Get(j, "ModelDataList", d.ModelDataList);
    Get(j, "ObjectHeader", d.ObjectHeader);
    Get(j, "ObjectRootList", d.ObjectRootList);
    Get(j, "UnknownObjectList", d.UnknownObjectList);
}

static void to_json(json& j, const KMBlock::RdiBlockDesc& d) { j = json{{"Data", BytesToJson(d.Data)}}; }
static void from_json(const json& j, KMBlock::RdiBlockDesc& d) { GetBytes(j, "Data", d.Data); }

// The header declares this pair, so the converter generated for RmbBlockDesc above can already use
// it. Replacement buildings contain a sub-record as well, so renaming a member here changes both
// kinds of text.
void to_json(json& j, const KMBlock::RmbSubRecord& r)
{
    j = json{{"XPos", r.XPos},
             {"ZPos", r.ZPos},
             {"YRotation", r.YRotation},
             {"Exterior", r.Exterior},
             {"Interior", r.Interior}};
}

void from_json(const json& j, KMBlock::RmbSubRecord& r)
{
    Get(j, "XPos", r.XPos);
    Get(j, "ZPos", r.ZPos);
    Get(j, "YRotation", r.YRotation);
    Get(j, "Exterior", r.Exterior);
    Get(j, "Interior", r.Interior);
}

void to_json(json& j, const KMBlock& b)
{
    // The three payloads are written whatever Type says. Reading follows the same rule: Type does
    // not select which of them is looked for.
    j = json{{"Position", b.Position}, {"Index", b.Index},         {"Name", b.Name},
             {"Type", kBlockTypes.Write(b.Type)}, {"RmbBlock", b.RmbBlock}, {"RdbBlock", b.RdbBlock},
             {"RdiBlock", b.RdiBlock}};
}

void from_json(const json& j, KMBlock& b)
{
    Get(j, "Position", b.Position);
    Get(j, "Index", b.Index);
    Get(j, "Name", b.Name);
    if (auto it = j.find("Type"); it != j.end() && !it->is_null())
        b.Type = kBlockTypes.Read(*it);
    Get(j, "RmbBlock", b.RmbBlock);
    Get(j, "RdbBlock", b.RdbBlock);
    Get(j, "RdiBlock", b.RdiBlock);
}

void to_json(json& j, const BuildingReplacementData& b)
{
    // BuildingType is passed straight to the library and not through kBuildingTypes, as the one in
    // BuildingData is.
    j = json{{"FactionId", b.FactionId},       {"BuildingType", b.BuildingType},
             {"Quality", b.Quality},           {"NameSeed", b.NameSeed},
             {"RmbSubRecord", b.RmbSubRecord}, {"AutoMapData", BytesToJson(b.AutoMapData)}};
}

void from_json(const json& j, BuildingReplacementData& b)
{
    Get(j, "FactionId", b.FactionId);
    Get(j, "BuildingType", b.BuildingType);
    Get(j, "Quality", b.Quality);
    Get(j, "NameSeed", b.NameSeed);
    Get(j, "RmbSubRecord", b.RmbSubRecord);
    GetBytes(j, "AutoMapData", b.AutoMapData);
}

// --- hooks ---

bool KMBlockJson::RmbGroundDataConverterWrite(const KMBlock::RmbFldGroundData& ground, json& out)
{
    // An empty header is the sign for no ground data. out is left untouched in that case, so the
    // caller must test the result before using it.
    if (ground.Header.empty())
        return false;
    json tiles = json::array();
    json scenery = json::array();
    // k runs along the rows: k % 16 is the column and k / 16 the row, so k = 35 is column 3 of row
    // 2. The read side uses the same formula and the two must stay in step.
    for (int32_t k = 0; k < 256; ++k)
    {
        // These defaults are written when a grid is not 16 by 16, so the output still has 256
        // records of each kind, the fewest the read side accepts.
        KMBlock::RmbGroundTiles tile;
        KMBlock::RmbGroundScenery scene;
        if (ground.GroundTiles.Width == 16 && ground.GroundTiles.Height == 16)
            tile = ground.GroundTiles(k % 16, k / 16);
        if (ground.GroundScenery.Width == 16 && ground.GroundScenery.Height == 16)
            scene = ground.GroundScenery(k % 16, k / 16);
        tiles.push_back({{"TileBitfield", tile.TileBitfield},
                         {"TextureRecord", tile.TextureRecord},
                         {"IsRotated", tile.IsRotated},
                         {"IsFlipped", tile.IsFlipped}});
        scenery.push_back({{"TileBitfield", scene.TileBitfield},
                           {"Unknown1", scene.Unknown1},
                           {"TextureRecord", scene.TextureRecord}});
    }
    // The member count matters: the read side ignores an object with more or fewer than three, so
    // a fourth member here would make it skip the ground data altogether.
    out = json{{"Header", BytesToJson(ground.Header)},
               {"GroundTiles", std::move(tiles)},
               {"GroundScenery", std::move(scenery)}};
    return true;
}

void KMBlockJson::RmbGroundDataConverterRead(const json& in, KMBlock::RmbFldGroundData& ground)
{
    // Input of another shape is skipped silently, while a three-member object that lacks tiles or
    // scenery is an error. Only the count is tested here, so if some other third member stands in
    // for Header, the header ends up empty.
    if (!in.is_object() || in.size() != 3)
        return;
    // Everything is read into a local value and moved over at the end, so an exception on the way
    // leaves ground as it was.
    KMBlock::RmbFldGroundData result;
    GetBytes(in, "Header", result.Header);
    auto tiles = in.find("GroundTiles");
    auto scenery = in.find("GroundScenery");
    if (tiles == in.end() || scenery == in.end())
        throw std::runtime_error("Ground data needs \"GroundTiles\" and \"GroundScenery\".");
    // More than 256 records are accepted and the surplus is not read. Fewer must be refused
    // because the array index in the loop below is unchecked.
    if (!tiles->is_array() || tiles->size() < 256 || !scenery->is_array() || scenery->size() < 256)
        throw std::runtime_error("Ground data needs 256 ground tiles and 256 scenery records.");

    // Both grids need their size before the loop, which writes through references into them.
    result.GroundTiles = Array2D<KMBlock::RmbGroundTiles>(16, 16);
    result.GroundScenery = Array2D<KMBlock::RmbGroundScenery>(16, 16);
    for (int32_t k = 0; k < 256; ++k)
    {
        const json& t = (*tiles)[static_cast<size_t>(k)];
        KMBlock::RmbGroundTiles& tile = result.GroundTiles(k % 16, k / 16);
        Get(t, "TextureRecord", tile.TextureRecord);
        Get(t, "TileBitfield", tile.TileBitfield);
        Get(t, "IsRotated", tile.IsRotated);
        Get(t, "IsFlipped", tile.IsFlipped);
        const json& s = (*scenery)[static_cast<size_t>(k)];
        Get(s, "TextureRecord", result.GroundScenery(k % 16, k / 16).TextureRecord);
    }
    ground = std::move(result);
}

void KMBlockJson::RdbBlockDescProcessor(json& rdbBlockDesc)
{
    auto list = rdbBlockDesc.find("ModelReferenceList");
    if (list == rdbBlockDesc.end() || !list->is_array())
        return;
    // Three replacement characters take nine bytes in UTF-8. The whole string is compared, so a
    // description that merely contains them is kept.
    static const std::string unused = "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD";
    for (size_t i = 0; i < list->size(); ++i)
    {
        const json& entry = (*list)[i];
        auto description = entry.find("Description");
        if (description != entry.end() && description->is_string() && *description == unused)
        {
            // Everything from i on goes, whatever it holds: with a match at entry 120, entries 0
            // to 119 remain. The return has to follow, as entry and description now refer to
            // erased elements.
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i), list->end());
            return;
        }
    }
}

void KMBlockJson::RdbObjectProcessor(json& rdbObject)
{
    auto type = rdbObject.find("Type");
    auto resources = rdbObject.find("Resources");
    if (type == rdbObject.end() || resources == rdbObject.end() || !resources->is_object())
        return;
    // Stays null when Type is a number without a named value, while a name missing from the table
    // throws. Both cases leave the resources untouched.
    const char* keep = nullptr;
    try
    {
        switch (kResourceTypes.Read(*type))
        {
        case RT::Model: keep = "ModelResource"; break;
        case RT::Light: keep = "LightResource"; break;
        case RT::Flat: keep = "FlatResource"; break;
        }
    }
    catch (const std::exception&)
    {
        return;
    }
    if (!keep)
        return;
    // The wanted part is copied out before the assignment replaces the object it lives in. If that
    // part is absent, Resources becomes an empty object.
    json kept = json::object();
    if (auto it = resources->find(keep); it != resources->end())
        kept[keep] = *it;
    *resources = std::move(kept);
}

void KMBlockJson::RmbBlock3dObjectRecordProcessor(json& record)
{
    for (const char* key : {"XScale", "YScale", "ZScale"})
    {
        // Each scale is judged by itself, so a record can lose one and keep another. Integers and
        // fractions both pass is_number, hence the conversion to double before comparing.
        auto it = record.find(key);
        if (it != record.end() && it->is_number() && it->get<double>() == 0.0)
            record.erase(it);
    }
}

// The conversion to json runs the converters and hooks above, and dump indents by 2. dump throws
// if a string is not valid UTF-8, so names and descriptions must already be in that encoding.
std::string KMBlockJson::Serialize(const KMBlock& block) { return json(block).dump(2); }

std::string KMBlockJson::Serialize(const BuildingReplacementData& building) { return json(building).dump(2); }

// get constructs a default KMBlock and fills it through from_json, so members absent from the text
// have the values of a new block.
KMBlock KMBlockJson::DeserializeBlock(const std::string& text) { return JsonText::ParseValue<json>(text).get<KMBlock>(); }

BuildingReplacementData KMBlockJson::DeserializeBuilding(const std::string& text)
{
    return JsonText::ParseValue<json>(text).get<BuildingReplacementData>();
}

} // namespace km
