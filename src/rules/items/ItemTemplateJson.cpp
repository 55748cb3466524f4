/*
 * Copies an item template's JSON members into a record, one read per field, under keys spelled
 * like the fields. A new template field needs its own line here to be loaded.
 */
#include "rules/items/ItemTemplateJson.h"

#include "rules/records/JsonFields.h"

namespace km {

void ReadItemTemplateFields(const nlohmann::ordered_json& json, ItemTemplate& t)
{
    using JsonFields::Read;
    // Checked before the first read, so a value that is no object leaves the record untouched. A
    // wrong member further down throws after earlier fields have already been written.
    JsonFields::RequireObject(json, "an item template");
    Read(json, "index", t.index);
    Read(json, "name", t.name);
    Read(json, "baseWeight", t.baseWeight);
    Read(json, "hitPoints", t.hitPoints);
    Read(json, "capacityOrTarget", t.capacityOrTarget);
    Read(json, "basePrice", t.basePrice);
    Read(json, "enchantmentPoints", t.enchantmentPoints);
    Read(json, "rarity", t.rarity);
    Read(json, "variants", t.variants);
    Read(json, "drawOrderOrEffect", t.drawOrderOrEffect);
    Read(json, "isBluntWeapon", t.isBluntWeapon);
    Read(json, "isLiquid", t.isLiquid);
    Read(json, "isOneHanded", t.isOneHanded);
    Read(json, "isIngredient", t.isIngredient);
    Read(json, "worldTextureArchive", t.worldTextureArchive);
    Read(json, "worldTextureRecord", t.worldTextureRecord);
    Read(json, "playerTextureArchive", t.playerTextureArchive);
    Read(json, "playerTextureRecord", t.playerTextureRecord);
    Read(json, "isNotRepairable", t.isNotRepairable);
    Read(json, "hasNoEncumbrance", t.hasNoEncumbrance);
}

} // namespace km
