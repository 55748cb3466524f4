/*
 * Converts item records and their repair records to and from JSON for saves. A single field list,
 * VisitFields, drives both directions for an item: the writer appends a key per visited field, and
 * the reader walks the same fields in the same sequence. The much smaller repair record spells out
 * its three keys by hand in both functions.
 */
#include "rules/items/ItemData_v1.h"

#include "rules/records/JsonFields.h"
#include "rules/records/RecordsJson.h"

namespace km {

namespace {

using Json = nlohmann::ordered_json;
using JsonFields::Read;
using JsonFields::Write;

// Applies `visit(name, field)` to every field of the record, in order.
template <typename Data, typename Visit>
void VisitFields(Data& data, Visit&& visit)
{
    // The quoted names are the keys in saved JSON. After renaming one, the value stored under the
    // old key is no longer picked up and the field keeps its default.
    visit("uid", data.uid);
    visit("shortName", data.shortName);
    visit("nativeMaterialValue", data.nativeMaterialValue);
    visit("dyeColor", data.dyeColor);
    visit("weightInKg", data.weightInKg);
    visit("drawOrder", data.drawOrder);
    visit("value1", data.value1);
    visit("value2", data.value2);
    visit("hits1", data.hits1);
    visit("hits2", data.hits2);
    visit("hits3", data.hits3);
    visit("stackCount", data.stackCount);
    visit("enchantmentPoints", data.enchantmentPoints);
    visit("message", data.message);
    visit("legacyMagic", data.legacyMagic);
    visit("customMagic", data.customMagic);
    visit("playerTextureArchive", data.playerTextureArchive);
    visit("playerTextureRecord", data.playerTextureRecord);
    visit("worldTextureArchive", data.worldTextureArchive);
    visit("worldTextureRecord", data.worldTextureRecord);
    visit("itemGroup", data.itemGroup);
    visit("groupIndex", data.groupIndex);
    visit("currentVariant", data.currentVariant);
    visit("isQuestItem", data.isQuestItem);
    visit("questUID", data.questUID);
    visit("questItemSymbol", data.questItemSymbol);
    visit("trappedSoulType", data.trappedSoulType);
    visit("className", data.className);
    visit("poisonType", data.poisonType);
    visit("potionRecipe", data.potionRecipe);
    visit("repairData", data.repairData);
    visit("timeForItemToDisappear", data.timeForItemToDisappear);
    visit("timeHealthLeechLastUsed", data.timeHealthLeechLastUsed);
    visit("artifactIndexBitfield", data.artifactIndexBitfield);
}

} // namespace

void to_json(Json& json, const ItemData_v1& data)
{
    // Starting from an empty object discards whatever the target held. Each json[name] below then
    // appends a new key, because ordered_json keeps insertion order.
    json = Json::object();
    VisitFields(data, [&json](const char* name, const auto& field) { json[name] = Write(field); });
}

void from_json(const Json& json, ItemData_v1& data)
{
    JsonFields::RequireObject(json, "an item");
    // One iterator is captured by reference and shared by the calls for the successive fields, so
    // it must be created once, outside the lambda.
    Json::const_iterator hint = json.begin();
    VisitFields(data, [&](const char* name, auto& field) { JsonFields::ReadInOrder(json, hint, name, field); });
}

void to_json(Json& json, const ItemRepairData_v1& data)
{
    // nlohmann turns a braced list of pairs that each begin with a string into an object, so this
    // gives three members, not nested arrays.
    json = Json{{"sceneName", data.sceneName}, {"timeStarted", data.timeStarted}, {"repairTime", data.repairTime}};
}

void from_json(const Json& json, ItemRepairData_v1& data)
{
    JsonFields::RequireObject(json, "a repair");
    Read(json, "sceneName", data.sceneName);
    Read(json, "timeStarted", data.timeStarted);
    Read(json, "repairTime", data.repairTime);
}

} // namespace km
