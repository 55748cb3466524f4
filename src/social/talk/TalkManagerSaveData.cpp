// The JSON text of the conversation save record ("ConversationData.txt"):
// members by name in the record's order; dictionaries with number keys as
// arrays of {"Key", "Value"}; a quest resource as its symbol's name.
#include "social/talk/TalkManager.h"

#include "engine/json/JsonRecord.h"

namespace km {

namespace {

using Json = JsonText::Json;
using TM = TalkManager;

// A resource known only by its symbol until the load relinks it.
class StoredQuestResource : public ITalkQuestResource
{
public:
    explicit StoredQuestResource(std::string symbol) : symbol(std::move(symbol)) {}
    // The record stores only the name, so the kind is not known here. Other also lies outside the
    // three kinds that the restore links.
    Kind ResourceKind() const override { return Kind::Other; }
    std::string SymbolName() const override { return symbol; }

private:
    std::string symbol;
};

// The path starts out empty; the enclosing readers put their own names in front as the error
// passes up through them.
[[noreturn]] void Fail(const std::string& problem) { throw JsonRecord::MemberError("", problem); }

// Reads member `name` with `read` when present; a fault names the member.
template <typename Read>
void Member(const Json& json, const char* name, Read read)
{
    const auto it = json.find(name);
    // Absent and null are treated alike: read is not called and the target keeps the value it had.
    if (it == json.end() || it->is_null())
        return;
    try
    {
        read(*it);
    }
    catch (const JsonRecord::MemberError& error)
    {
        // Each level adds its name in front, so the final path leads from the top of the record to
        // the fault. A bad resourceType in the entry named "x" of the first quest grows from
        // "resourceType" to "x.resourceType", then "resourceInfo.x.resourceType", and ends as
        // "dictQuestInfo.[0].resourceInfo.x.resourceType".
        throw JsonRecord::MemberError(error.path.empty() ? std::string(name) : std::string(name) + "." + error.path,
                                      error.problem);
    }
}

// Hands back the very reference it was given, so the check can stand inside a larger expression.
const Json& Object(const Json& json)
{
    if (!json.is_object())
        Fail("is not an object.");
    return json;
}

const Json& Array(const Json& json)
{
    if (!json.is_array())
        Fail("is not an array.");
    return json;
}

Json TokensToJson(const TM::TokenArray& tokens) { return JsonRecord::ToJson(tokens); }

TM::TokenArray TokensFromJson(const Json& json)
{
    TM::TokenArray tokens;
    JsonRecord::FromJson(Array(json), tokens);
    return tokens;
}

// Unset answers become null, while a set but empty list becomes []. Reading keeps the two apart,
// since Member skips null and leaves the optional unset.
Json AnswersToJson(const TM::Answers& answers)
{
    if (!answers)
        return Json(nullptr);
    Json array = Json::array();
    for (const TM::TokenArray& variant : *answers)
        array.push_back(TokensToJson(variant));
    return array;
}

TM::Answers AnswersFromJson(const Json& json)
{
    std::vector<TM::TokenArray> answers;
    for (const Json& variant : Array(json))
        answers.push_back(TokensFromJson(variant));
    return answers;
}

Json InfoToJson(const TM::QuestResourceInfo& info)
{
    Json json = Json::object();
    // Enums are stored as plain numbers, so reordering the enumerators would change the meaning of
    // existing saves.
    json["resourceType"] = static_cast<int32_t>(info.resourceType);
    json["anyInfoAnswers"] = AnswersToJson(info.anyInfoAnswers);
    json["rumorsAnswers"] = AnswersToJson(info.rumorsAnswers);
    json["availableForDialog"] = info.availableForDialog;
    json["hasEntryInTellMeAbout"] = info.hasEntryInTellMeAbout;
    json["hasEntryInWhereIs"] = info.hasEntryInWhereIs;
    json["questPlaceResourceHintTypeReceived"] = static_cast<int32_t>(info.questPlaceResourceHintTypeReceived);
    JsonRecord::Put(json, "dialogLinkedLocations", info.dialogLinkedLocations);
    JsonRecord::Put(json, "dialogLinkedPersons", info.dialogLinkedPersons);
    JsonRecord::Put(json, "dialogLinkedThings", info.dialogLinkedThings);
    json["questResource"] = info.questResource ? Json(info.questResource->SymbolName()) : Json(nullptr);
    return json;
}

// Reads an enum whose valid numbers run from 0 to last. With last = 3, a stored 3 is accepted and
// 4 or -1 is refused with an error naming the member. The number starts from the value already in
// the target. An enumerator added at the end needs a higher last at the call, or saves that use it
// will not load.
template <typename E>
void EnumMember(const Json& json, const char* name, E& value, int32_t last)
{
    int32_t number = static_cast<int32_t>(value);
    JsonRecord::Get(json, name, number);
    if (number < 0 || number > last)
        throw JsonRecord::MemberError(name, "is out of range.");
    value = static_cast<E>(number);
}

TM::QuestResourceInfo InfoFromJson(const Json& json)
{
    Object(json);
    TM::QuestResourceInfo info;
    EnumMember(json, "resourceType", info.resourceType, 3);
    Member(json, "anyInfoAnswers", [&](const Json& j) { info.anyInfoAnswers = AnswersFromJson(j); });
    Member(json, "rumorsAnswers", [&](const Json& j) { info.rumorsAnswers = AnswersFromJson(j); });
    JsonRecord::Get(json, "availableForDialog", info.availableForDialog);
    JsonRecord::Get(json, "hasEntryInTellMeAbout", info.hasEntryInTellMeAbout);
    JsonRecord::Get(json, "hasEntryInWhereIs", info.hasEntryInWhereIs);
    EnumMember(json, "questPlaceResourceHintTypeReceived", info.questPlaceResourceHintTypeReceived, 2);
    JsonRecord::Get(json, "dialogLinkedLocations", info.dialogLinkedLocations);
    JsonRecord::Get(json, "dialogLinkedPersons", info.dialogLinkedPersons);
    JsonRecord::Get(json, "dialogLinkedThings", info.dialogLinkedThings);
    std::string symbol;
    JsonRecord::Get(json, "questResource", symbol);
    // With no name the pointer stays unset, the counterpart of the null that InfoToJson writes for
    // an entry without a resource.
    if (!symbol.empty())
        info.questResource = std::make_shared<StoredQuestResource>(symbol);
    return info;
}

Json NpcToJson(const StaticNPC::NPCData& npc)
{
    // The member names must match those in NpcFromJson; a change on one side alone would lose that
    // value on loading.
    return Json{{"hash", npc.hash},
                {"flags", npc.flags},
                {"factionID", npc.factionID},
                {"nameSeed", npc.nameSeed},
                {"gender", static_cast<int32_t>(npc.gender)},
                {"race", static_cast<int32_t>(npc.race)},
                {"context", static_cast<int32_t>(npc.context)},
                {"mapID", npc.mapID},
                {"locationID", npc.locationID},
                {"buildingKey", npc.buildingKey},
                {"nameBank", static_cast<int32_t>(npc.nameBank)},
                {"billboardArchiveIndex", npc.billboardArchiveIndex},
                {"billboardRecordIndex", npc.billboardRecordIndex}};
}

// Goes through the enum's own underlying type and applies no limits, so a number outside a simple
// 0 to last run is kept as stored, where EnumMember would throw.
template <typename E>
void RawEnum(const Json& json, const char* name, E& value)
{
    auto number = static_cast<std::underlying_type_t<E>>(value);
    JsonRecord::Get(json, name, number);
    value = static_cast<E>(number);
}

StaticNPC::NPCData NpcFromJson(const Json& json)
{
    Object(json);
    StaticNPC::NPCData npc;
    JsonRecord::Get(json, "hash", npc.hash);
    JsonRecord::Get(json, "flags", npc.flags);
    JsonRecord::Get(json, "factionID", npc.factionID);
    JsonRecord::Get(json, "nameSeed", npc.nameSeed);
    EnumMember(json, "gender", npc.gender, 1);
    RawEnum(json, "race", npc.race);
    EnumMember(json, "context", npc.context, 2);
    JsonRecord::Get(json, "mapID", npc.mapID);
    JsonRecord::Get(json, "locationID", npc.locationID);
    JsonRecord::Get(json, "buildingKey", npc.buildingKey);
    RawEnum(json, "nameBank", npc.nameBank);
    JsonRecord::Get(json, "billboardArchiveIndex", npc.billboardArchiveIndex);
    JsonRecord::Get(json, "billboardRecordIndex", npc.billboardRecordIndex);
    return npc;
}

// A dictionary with number keys: [{"Key": k, "Value": v}, ...].
template <typename K, typename V, typename Write>
Json KeyedToJson(const OrderedTable<K, V>& dictionary, Write write)
{
    // JSON object names have to be strings, so number keys are kept as values inside an array,
    // which also preserves the order of the table.
    Json array = Json::array();
    for (const auto& [key, value] : dictionary)
        array.push_back(Json{{"Key", key}, {"Value", write(value)}});
    return array;
}

template <typename K, typename V, typename Read>
OrderedTable<K, V> KeyedFromJson(const Json& json, Read read)
{
    OrderedTable<K, V> dictionary;
    size_t index = 0;
    for (const Json& pair : Array(json))
    {
        try
        {
            // An entry without "Key" fails the load, since there would be nothing to file its
            // value under.
            if (!pair.is_object() || !pair.contains("Key"))
                Fail("holds an entry without \"Key\".");
            K key{};
            JsonRecord::FromJson(pair["Key"], key);
            const auto value = pair.find("Value");
            // A missing or null "Value" is no fault: the key is kept with a default-made value.
            dictionary.Set(key, value == pair.end() || value->is_null() ? V{} : read(*value));
        }
        catch (const JsonRecord::MemberError& error)
        {
            // The index counts entries from 0 and moves on only after one is read, so it names the
            // entry that failed: a fault in the third gives "[2]".
            const std::string at = "[" + std::to_string(index) + "]";
            throw JsonRecord::MemberError(error.path.empty() ? at : at + "." + error.path, error.problem);
        }
        ++index;
    }
    return dictionary;
}

Json QuestResourcesToJson(const TM::QuestResources& resources)
{
    // The table's names are distinct, so each member goes at the end.
    Json info = Json::object();
    for (const auto& [name, entry] : resources.resourceInfo)
        JsonText::AppendNewMember(info, name, InfoToJson(entry));
    return Json{{"resourceInfo", info}};
}

TM::QuestResources QuestResourcesFromJson(const Json& json)
{
    Object(json);
    TM::QuestResources resources;
    Member(json, "resourceInfo", [&](const Json& info) {
        // Comparing with info.end() works because Object returns info itself, not a copy;
        // iterators from two different objects must not be compared.
        for (auto it = Object(info).begin(); it != info.end(); ++it)
        {
            try
            {
                resources.resourceInfo.Set(it.key(), InfoFromJson(it.value()));
            }
            catch (const JsonRecord::MemberError& error)
            {
                // Adds the entry's own name to the path; the Member call around this loop then
                // puts "resourceInfo" before it.
                throw JsonRecord::MemberError(error.path.empty() ? it.key() : it.key() + "." + error.path,
                                              error.problem);
            }
        }
    });
    return resources;
}

Json WorkEntryToJson(const TM::NpcWorkEntry& entry)
{
    return Json{{"npc", NpcToJson(entry.npc)},
                {"socialGroup", static_cast<int32_t>(entry.socialGroup)},
                {"buildingName", entry.buildingName}};
}

TM::NpcWorkEntry WorkEntryFromJson(const Json& json)
{
    Object(json);
    TM::NpcWorkEntry entry;
    Member(json, "npc", [&](const Json& npc) { entry.npc = NpcFromJson(npc); });
    RawEnum(json, "socialGroup", entry.socialGroup);
    JsonRecord::Get(json, "buildingName", entry.buildingName);
    return entry;
}

} // namespace

// Writes the five members in a fixed order and gives null for an unset one, which FromJsonText
// skips, so unset stays unset over a save and load.
std::string TalkManager::SaveDataConversation::ToJsonText() const
{
    Json json = Json::object();
    json["dictQuestInfo"] = dictQuestInfo ? KeyedToJson(*dictQuestInfo, QuestResourcesToJson) : Json(nullptr);
    json["listRumorMill"] = listRumorMill ? JsonRecord::ToJson(*listRumorMill) : Json(nullptr);
    json["dictQuestorPostQuestMessage"] =
        dictQuestorPostQuestMessage ? KeyedToJson(*dictQuestorPostQuestMessage, TokensToJson) : Json(nullptr);
    json["npcsWithWork"] = npcsWithWork ? KeyedToJson(*npcsWithWork, WorkEntryToJson) : Json(nullptr);
    json["castleNPCsSpokenTo"] = castleNPCsSpokenTo ? JsonRecord::ToJson(*castleNPCsSpokenTo) : Json(nullptr);
    return JsonText::Write(json, true);
}

TalkManager::SaveDataConversation TalkManager::SaveDataConversation::FromJsonText(const std::string& text)
{
    const Json json = JsonText::Parse(text);
    // A fault at the top has no member to name, so it is a plain JsonError; faults further in are
    // thrown as MemberError with their path.
    if (!json.is_object())
        throw JsonError("The file holds no conversation record");
    SaveDataConversation data;
    // A new record starts with its castle list set. Clearing it lets a text without that member
    // load as unset, and RestoreConversationData then leaves the current list alone instead of
    // emptying it.
    data.castleNPCsSpokenTo.reset();
    Member(json, "dictQuestInfo", [&](const Json& j) {
        data.dictQuestInfo = KeyedFromJson<uint64_t, QuestResources>(j, QuestResourcesFromJson);
    });
    Member(json, "listRumorMill", [&](const Json& j) {
        std::vector<RumorMillEntry> rumors;
        // Array rejects any other shape before the entries are read, and Member adds
        // "listRumorMill" to the error.
        JsonRecord::FromJson(Array(j), rumors);
        data.listRumorMill = std::move(rumors);
    });
    Member(json, "dictQuestorPostQuestMessage", [&](const Json& j) {
        data.dictQuestorPostQuestMessage = KeyedFromJson<uint64_t, TokenArray>(j, TokensFromJson);
    });
    Member(json, "npcsWithWork",
           [&](const Json& j) { data.npcsWithWork = KeyedFromJson<int32_t, NpcWorkEntry>(j, WorkEntryFromJson); });
    Member(json, "castleNPCsSpokenTo", [&](const Json& j) {
        std::map<int32_t, bool> castle;
        // The castle list is a map, so its JSON shape is left to JsonRecord and is not checked
        // with Array as the rumours are.
        JsonRecord::FromJson(j, castle);
        data.castleNPCsSpokenTo = std::move(castle);
    });
    return data;
}

} // namespace km
