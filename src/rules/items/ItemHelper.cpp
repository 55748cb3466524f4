// The item catalogue: loading, kind enumerations, template look-ups and the
// mod registries.
#include "rules/items/ItemHelper.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/json/JsonText.h"
#include "rules/RulesServices.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/ItemTemplateJson.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/records/JsonFields.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace km {

// Holds the item catalogue, built on the first call of this accessor and handed out by reference
// from then on. Construction reads item templates, then magic items, then books, and a resource
// that fails to load is logged while the entries read before the failure stay. Look-ups work on
// two numberings: a template index, and a group index that is a position in the group's kind list;
// built-in kinds convert through lists generated from macros, while indices above LastKMTemplate
// (287) count as both. Mods add kinds, item classes and use handlers to maps keyed by template
// index or group, which the matching getters copy out.
km::ItemHelper& KorvanmereCore::ItemHelper()
{
    // The pointer is set after the constructor has returned, so code run during loading, such as
    // the mod hooks, must not call this accessor: it would still find the pointer empty and start
    // building another catalogue.
    if (!itemHelper)
        itemHelper = std::make_shared<km::ItemHelper>();
    return *static_cast<km::ItemHelper*>(itemHelper.get());
}

namespace {

using Json = nlohmann::ordered_json;
using JsonFields::Read;

// One group's kind enumeration: its values and member names in order.
struct KindList
{
    // Both spans view constexpr arrays of static lifetime, so a KindList can be copied and kept
    // freely. Entry i of one belongs to entry i of the other.
    std::span<const int32_t> values;
    std::span<const std::string_view> names;
};

#define KM_KIND_VALUE(name, value) value,
#define KM_KIND_NAME(name, value) #name,
// Expands one kind list twice, once for the numbers and once for the spelled names, so the two
// arrays have the same length and order by construction. An entry (Foo, 12) gives 12 in the first
// and "Foo" in the second.
#define KM_KIND_ARRAYS(group, list)                                                                 \
    constexpr int32_t k##group##Values[] = {KM_ITEM_KINDS_##list(KM_KIND_VALUE)};                   \
    constexpr std::string_view k##group##Names[] = {KM_ITEM_KINDS_##list(KM_KIND_NAME)};
KM_ITEM_KIND_GROUPS(KM_KIND_ARRAYS)
#undef KM_KIND_ARRAYS

KindList KindsOf(ItemGroups group)
{
    switch (group)
    {
// Builds one case per group from the same group list that declared the arrays, so a group added
// there gets its arrays and its case together. A value without a case reaches the default and
// throws.
#define KM_KIND_CASE(group, list)                                                                   \
    case ItemGroups::group: return KindList{k##group##Values, k##group##Names};
        KM_ITEM_KIND_GROUPS(KM_KIND_CASE)
#undef KM_KIND_CASE
    default: throw std::runtime_error("Error: Item group not found.");
    }
}
#undef KM_KIND_VALUE
#undef KM_KIND_NAME

// Indexed by the numeric value of ItemGroups, so the order must follow that enumeration: "Drugs"
// answers value 0 and "Weapons" value 3. With the size fixed at 29, a dropped entry still compiles
// and leaves an empty name at the end.
constexpr std::array<std::string_view, 29> kGroupNames{
    "Drugs",
    "UselessItems1",
    "Armor",
    "Weapons",
    "MagicItems",
    "Artifacts",
    "MensClothing",
    "Books",
    "Furniture",
    "UselessItems2",
    "ReligiousItems",
    "Maps",
    "WomensClothing",
    "Paintings",
    "Gems",
    "PlantIngredients1",
    "PlantIngredients2",
    "CreatureIngredients1",
    "CreatureIngredients2",
    "CreatureIngredients3",
    "MiscellaneousIngredients1",
    "MetalIngredients",
    "MiscellaneousIngredients2",
    "Transportation",
    "Deeds",
    "Jewellery",
    "QuestItems",
    "MiscItems",
    "Currency",
};

const ItemTemplate& EmptyTemplate()
{
    // Look-ups return references, so a failed one needs an object that outlives the call. This one
    // is shared by all failed look-ups and is const.
    static const ItemTemplate empty;
    return empty;
}

const MagicItemTemplate& EmptyMagicTemplate()
{
    static const MagicItemTemplate empty;
    return empty;
}

// The JSON array of a built-in resource; throws std::runtime_error when the
// resource is missing or not an array.
Json ReadResourceArray(const char* name)
{
    const std::optional<std::string> text = Resources::LoadText(name);
    if (!text)
        throw std::runtime_error(std::string("no resource ") + name);
    // A parse failure and the check below both leave by exception, which the loaders catch and
    // log; callers can therefore iterate the result as a list without checking it again.
    Json json = JsonText::ParseValue<Json>(*text);
    if (!json.is_array())
        throw std::runtime_error(std::string("the resource ") + name + " is not a list");
    return json;
}

ItemTemplate ReadItemTemplate(const Json& json)
{
    ItemTemplate t;
    ReadItemTemplateFields(json, t);
    return t;
}

MagicItemTemplate ReadMagicItemTemplate(const Json& json)
{
    JsonFields::RequireObject(json, "a magic item template");
    MagicItemTemplate t;
    Read(json, "index", t.index);
    Read(json, "name", t.name);
    Read(json, "type", t.type);
    Read(json, "group", t.group);
    Read(json, "groupIndex", t.groupIndex);
    // An absent or null list is accepted and leaves the enchantments at their defaults. The size
    // is checked before the loop because the target array is fixed: a longer list would write past
    // its end, and a shorter one leaves the remaining entries as they were.
    if (const auto found = json.find("enchantments"); found != json.end() && !found->is_null())
    {
        if (!found->is_array() || found->size() > t.enchantments.size())
            throw std::runtime_error("The member \"enchantments\" is not a list of at most 10 enchantments.");
        for (size_t i = 0; i < found->size(); ++i)
        {
            const Json& enchantment = (*found)[i];
            JsonFields::RequireObject(enchantment, "an enchantment");
            Read(enchantment, "type", t.enchantments[i].type);
            Read(enchantment, "param", t.enchantments[i].param);
        }
    }
    Read(json, "uses", t.uses);
    Read(json, "value", t.value);
    Read(json, "material", t.material);
    return t;
}

} // namespace

ItemHelper::ItemHelper()
{
    // Each loader handles its own unreadable resource, so a failed one does not keep the next from
    // running. The summary comes last because it counts what they stored.
    LoadItemTemplates();
    LoadMagicItemTemplates();
    LoadBookMapping();
    Log::Message(fmt::format("Item catalogue: {0} item templates, {1} magic items ({2} artifacts), {3} books",
                             itemTemplates.size(), allMagicItemTemplates.size(), artifactItemTemplates.size(),
                             bookIDs.size()));
}

// ------------------------------------------------------------------ loading

void ItemHelper::LoadItemTemplates()
{
    // Templates are appended one by one, so an entry that throws ends the loop but keeps those
    // before it: a bad sixth entry leaves five.
    try
    {
        const Json list = ReadResourceArray(itemTemplatesFilename);
        itemTemplates.reserve(list.size());
        for (const Json& entry : list)
            itemTemplates.push_back(ReadItemTemplate(entry));
    }
    catch (const std::exception&)
    {
        Log::Error("Could not load ItemTemplates database from Resources. Check file exists and is in correct format.");
    }
    // A built-in template off its own position would never be found by its
    // index: say where it is.
    const size_t builtIn = std::min(itemTemplates.size(), static_cast<size_t>(LastKMTemplate + 1));
    // Runs before the mods' templates are merged, so it judges the resource's own entries, at most
    // the first 288. For example, a template with index 7 at position 3 is reported, because
    // look-ups of built-in kinds go by position.
    for (size_t i = 0; i < builtIn; ++i)
        if (itemTemplates[i].index != static_cast<int32_t>(i))
            Log::Warning(fmt::format("The item template \"{0}\" at position {1} has the index {2}: look-ups of "
                                     "template {1} answer it, look-ups of template {2} do not.",
                                     itemTemplates[i].name, i, itemTemplates[i].index));
    // A separate try block, so the mods' templates are still merged when the built-in resource
    // could not be read.
    try
    {
        if (RulesServices::MergeItemTemplates)
            RulesServices::MergeItemTemplates(itemTemplates);
    }
    catch (const std::exception&)
    {
        Log::Error("Could not load ItemTemplates database from Resources. Check file exists and is in correct format.");
    }
}

void ItemHelper::LoadMagicItemTemplates()
{
    try
    {
        const Json list = ReadResourceArray(magicItemTemplatesFilename);
        allMagicItemTemplates.reserve(list.size());
        for (const Json& entry : list)
            allMagicItemTemplates.push_back(ReadMagicItemTemplate(entry));
    }
    catch (const std::exception&)
    {
        Log::Error(
            "Could not load MagicItemTemplates database from Resources. Check file exists and is in correct format.");
    }
    // Copies artifacts in resource order, and that order is their numbering: if the first two
    // artifacts stand at positions 4 and 9 of the full list, they become artifact indices 0 and 1.
    // Reordering the resource would change which artifact an index means.
    for (const MagicItemTemplate& magic : allMagicItemTemplates)
        if (magic.type == MagicItemTypes::ArtifactClass1 || magic.type == MagicItemTypes::ArtifactClass2)
            artifactItemTemplates.push_back(magic);
}

void ItemHelper::AddBook(int32_t id, std::string title, bool replace)
{
    // The id joins the ordered list only when the map did not have it yet, so the list holds each
    // id once. A repeated id with `replace` false throws, which ends the reading of the books
    // resource at that entry.
    const auto [found, added] = bookIDNameMapping.try_emplace(id, std::move(title));
    if (added)
        bookIDs.push_back(id);
    else if (!replace)
        throw std::runtime_error(fmt::format("the book id {0} is listed twice", id));
}

void ItemHelper::LoadBookMapping()
{
    try
    {
        const Json list = ReadResourceArray(bookMappingFilename);
        for (const Json& entry : list)
        {
            JsonFields::RequireObject(entry, "a book");
            BookMappingTemplate book;
            Read(entry, "id", book.id);
            Read(entry, "title", book.title);
            AddBook(book.id, std::move(book.title), false);
        }
    }
    catch (const std::exception&)
    {
        Log::Message("Could not load the BookIDName mapping from Resources. Check file exists and is in correct format.");
    }
    // Runs after the built-in titles are in the map, since the hook is given that map. It is
    // skipped when asset injection is off or no hook is set.
    if (KorvanmereCore::Settings().AssetInjection() && RulesServices::FindAdditionalBooks)
        for (auto& [id, title] : RulesServices::FindAdditionalBooks(bookIDNameMapping))
            AddBook(id, std::move(title), true);
}

// ------------------------------------------------------------------ kinds

std::span<const int32_t> ItemHelper::GetEnumArray(ItemGroups group)
{
    return KindsOf(group).values;
}

std::string_view ItemHelper::GroupName(ItemGroups group)
{
    // The range check covers negative values as well, so this answers "None" where KindsOf would
    // throw. That makes it usable in error messages for a group that may be invalid.
    const auto index = static_cast<int32_t>(group);
    return index >= 0 && index < static_cast<int32_t>(kGroupNames.size()) ? kGroupNames[static_cast<size_t>(index)]
                                                                          : "None";
}

std::string_view ItemHelper::KindName(ItemGroups group, int32_t groupIndex)
{
    // An unknown group still throws here; only a bad position inside a known group gives the empty
    // name.
    const KindList kinds = KindsOf(group);
    if (groupIndex < 0 || groupIndex >= static_cast<int32_t>(kinds.names.size()))
        return {};
    return kinds.names[static_cast<size_t>(groupIndex)];
}

std::string_view ItemHelper::ArtifactSubTypeName(int32_t subType)
{
    // The enumeration starts with None (-1).
    const std::string_view name = KindName(ItemGroups::Artifacts, subType + 1);
    return name.empty() ? std::string_view("None") : name;
}

int32_t ItemHelper::GetGroupIndex(ItemGroups group, int32_t templateIndex)
{
    // Kinds above 287 have no place in the generated lists, so their index passes through
    // unchanged and the group is not looked at. For a built-in kind the result is a position: in a
    // group with the values 10, 12 and 15, template 15 gives 2 and template 11 gives -1.
    if (templateIndex > LastKMTemplate)
        return templateIndex;
    const std::span<const int32_t> values = GetEnumArray(group);
    const auto found = std::find(values.begin(), values.end(), templateIndex);
    return found == values.end() ? -1 : static_cast<int32_t>(found - values.begin());
}

const ItemTemplate& ItemHelper::GetItemTemplate(ItemGroups group, int32_t groupIndex) const
{
    // The reverse of GetGroupIndex. This test comes first, so an index such as 300 goes straight
    // to the template look-up, and an unknown group does not throw for it.
    if (groupIndex > LastKMTemplate)
        return GetItemTemplate(groupIndex);
    const std::span<const int32_t> values = GetEnumArray(group);
    if (groupIndex < 0 || groupIndex >= static_cast<int32_t>(values.size()))
    {
        Log::Error(fmt::format("Item index out of range: Group={0} Index={1}", GroupName(group), groupIndex));
        return EmptyTemplate();
    }
    return GetItemTemplate(values[static_cast<size_t>(groupIndex)]);
}

const ItemTemplate& ItemHelper::GetItemTemplate(int32_t templateIndex) const
{
    // Mods' templates need not sit at the position of their index, so they are searched by their
    // index field, and the first match wins when two share one. The scan can start at 287 because
    // the built-in kinds fill the positions before it.
    if (templateIndex > LastKMTemplate)
        for (size_t i = LastKMTemplate; i < itemTemplates.size(); ++i)
            if (itemTemplates[i].index == templateIndex)
                return itemTemplates[i];
    if (templateIndex < 0 || templateIndex >= static_cast<int32_t>(itemTemplates.size()))
    {
        Log::Error(fmt::format("Item template index out of range: TemplateIndex={0}", templateIndex));
        return EmptyTemplate();
    }
    // Built-in kinds are read directly by position. The reference points into the vector, so it
    // would dangle if templates were added or removed while a caller held it.
    return itemTemplates[static_cast<size_t>(templateIndex)];
}

const MagicItemTemplate& ItemHelper::GetArtifactTemplate(int32_t artifactIndex) const
{
    // The index is a position in the artifact list, not in the list of all magic items.
    if (artifactIndex < 0 || artifactIndex >= static_cast<int32_t>(artifactItemTemplates.size()))
    {
        Log::Error(fmt::format("Artifact template index out of range: ArtifactIndex={0}", artifactIndex));
        return EmptyMagicTemplate();
    }
    return artifactItemTemplates[static_cast<size_t>(artifactIndex)];
}

// ------------------------------------------------------------------ mod registries

void ItemHelper::RegisterCustomItem(int32_t templateIndex, ItemGroups itemGroup,
                                    const std::optional<ItemCollection::ItemClass>& itemClass)
{
    // Index 287 is refused and 288 is the first accepted. Both argument checks run before anything
    // is stored, so a rejected call leaves the registries as they were.
    if (templateIndex <= LastKMTemplate)
        throw std::runtime_error("RegisterCustomItem: Template index must not be of an existing KM item.");
    if (itemGroup == ItemGroups::None && !itemClass)
        throw std::runtime_error("RegisterCustomItem: Nothing specified to register the item .");
    const std::string className = itemClass ? itemClass->FullName : std::string();
    const std::string line = fmt::format("RegisterCustomItem: TemplateIndex={0}, Class={1}, Group={2}",
                                         templateIndex, className, GroupName(itemGroup));
    KorvanmereCore::LogMessage(line, true);
    if (itemClass)
    {
        // The collections are asked first: when they refuse the class name, the throw comes before
        // the class map or the group list changes.
        if (!ItemCollection::RegisterCustomItem(itemClass->FullName, *itemClass))
            throw std::runtime_error("RegisterCustomItem: Unable to register the item for de-serialization.");
        customItemTypes[templateIndex] = *itemClass;
        KorvanmereCore::LogMessage(fmt::format("RegisterCustomItem: TemplateIndex={0}, Class={1}", templateIndex,
                                               className),
                                   true);
    }
    if (itemGroup != ItemGroups::None)
    {
        // Registering the same kind again leaves one entry in the group's list, whereas its class
        // in customItemTypes is overwritten by the latest.
        std::vector<int32_t>& kinds = customItemGroups[itemGroup];
        if (std::find(kinds.begin(), kinds.end(), templateIndex) == kinds.end())
            kinds.push_back(templateIndex);
        KorvanmereCore::LogMessage(line, true);
    }
}

bool ItemHelper::GetCustomItemClass(int32_t templateIndex, ItemCollection::ItemClass& itemClass) const
{
    // When nothing is registered, `itemClass` keeps whatever the caller had in it, so the result
    // must be checked before it is used.
    const auto found = customItemTypes.find(templateIndex);
    if (found == customItemTypes.end())
        return false;
    itemClass = found->second;
    return true;
}

std::vector<int32_t> ItemHelper::GetCustomItemsForGroup(ItemGroups group) const
{
    // Uses find because operator[] would insert an empty list and cannot be called in a const
    // method.
    const auto found = customItemGroups.find(group);
    return found == customItemGroups.end() ? std::vector<int32_t>() : found->second;
}

void ItemHelper::RegisterItemUseHandler(int32_t templateIndex, ItemUseHandler handler)
{
    KorvanmereCore::LogMessage(fmt::format("RegisterItemUseHandler: TemplateIndex={0}", templateIndex), true);
    itemUseHandlers[templateIndex] = std::move(handler);
}

bool ItemHelper::GetItemUseHandler(int32_t templateIndex, ItemUseHandler& handler) const
{
    const auto found = itemUseHandlers.find(templateIndex);
    if (found == itemUseHandlers.end())
        return false;
    // Hands out a copy, so a handler that registers a replacement for its own kind while running
    // does not destroy the function being executed.
    handler = found->second;
    return true;
}

// ------------------------------------------------------------------ artifacts and dyes

int32_t ItemHelper::LegacyGetArtifactSubType(const std::string& itemShortName)
{
    // Brings a display name into the spelling of the enumeration members: "Lord's Mail" becomes
    // "Lords_Mail".
    std::string name;
    name.reserve(itemShortName.size());
    for (const char c : itemShortName)
        if (c != '\'')
            name += c == ' ' ? '_' : c;
    const KindList kinds = KindsOf(ItemGroups::Artifacts);
    // Looks for the member name anywhere inside the item's name, so text before or after it does
    // no harm. The comparison is case-sensitive, and when several members fit, the one declared
    // first wins.
    for (size_t i = 0; i < kinds.names.size(); ++i)
        if (name.find(kinds.names[i]) != std::string::npos)
            return kinds.values[i];
    return -1;
}

} // namespace km
