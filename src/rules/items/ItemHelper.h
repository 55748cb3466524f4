#pragma once

#include "classic_data/tables/ItemTemplate.h"
#include "classic_data/tables/MagicItemTemplate.h"
#include "classic_data/text/TextFile.h"
#include "rules/items/ItemCollection.h"
#include "scene/loot/ItemGroups.h"
#include "scene/readers/DyeColors.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace km {

class ITextProvider;
class KorvanmereCoreItem;

// The item catalogue: every item kind's template, the magic-item and
// artifact templates and the book titles, loaded from the built-in
// resources "ItemTemplates", "MagicItemTemplates" and "books" (item
// templates merged with the mods' own); the item kind enumerations and the
// conversions between template and group indices; the names of items; the
// books' files and titles and random books; the registries through which
// mods add item kinds, item classes and use handlers. There is one for the
// whole run (KorvanmereCore::ItemHelper(), GameManager::ItemHelper()).
// Loading never stops the game: a resource that fails logs and leaves what
// was read; look-ups out of range log and answer an empty template. Main
// thread only.
class ItemHelper
{
public:
    using Tokens = std::vector<TextFile::Token>;

    static constexpr const char* itemTemplatesFilename = "ItemTemplates";
    static constexpr const char* magicItemTemplatesFilename = "MagicItemTemplates";
    static constexpr const char* containerIconsFilename = "INVE16I0.CIF";
    static constexpr const char* bookMappingFilename = "books";
    static constexpr int32_t artifactMaleTextureArchive = 432;
    static constexpr int32_t artifactFemaleTextureArchive = 433;
    // The highest template index of the game's own kinds; mods use 288 and up.
    static constexpr int32_t LastKMTemplate = 287;
    // The wagon's carrying limit in kilograms.
    static constexpr int32_t WagonKgLimit = 750;

    // A mod's handler of using an item of its kind: true when it was used.
    using ItemUseHandler = std::function<bool(KorvanmereCoreItem& item, ItemCollection& collection)>;

    // One record of the "books" resource.
    struct BookMappingTemplate
    {
        int32_t id = 0;
        std::string title;
    };

    // Loads the three resources, logging one line with what it holds.
    ItemHelper();

    // --- templates ---

    // Copies of the lists, in resource order.
    std::vector<km::ItemTemplate> ItemTemplates() const { return itemTemplates; }
    std::vector<MagicItemTemplate> MagicItemTemplates() const { return allMagicItemTemplates; }
    std::vector<MagicItemTemplate> ArtifactItemTemplates() const { return artifactItemTemplates; }
    size_t ItemTemplateCount() const { return itemTemplates.size(); }
    size_t MagicItemTemplateCount() const { return allMagicItemTemplates.size(); }
    size_t ArtifactTemplateCount() const { return artifactItemTemplates.size(); }

    // The template of a kind: a group index above 287 is a template index;
    // an index outside the group logs "Item index out of range: ..." and
    // answers an empty template. An unknown group throws std::runtime_error.
    const km::ItemTemplate& GetItemTemplate(ItemGroups group, int32_t groupIndex) const;
    // The template at a template index (a mod's kind found by its index);
    // outside the list logs and answers an empty template.
    const km::ItemTemplate& GetItemTemplate(int32_t templateIndex) const;
    // The artifact template of a sub-type; outside the list logs and
    // answers an empty template.
    const MagicItemTemplate& GetArtifactTemplate(int32_t artifactIndex) const;

    // The position of a template index in its group's enumeration (-1 when
    // absent); a mod's template index (above 287) is its own group index.
    static int32_t GetGroupIndex(ItemGroups group, int32_t templateIndex);
    // The values of a group's kind enumeration in declaration order; an
    // unknown group throws std::runtime_error("Error: Item group not found.").
    static std::span<const int32_t> GetEnumArray(ItemGroups group);
    // The group's name ("Weapons"); "None" for an unknown value.
    static std::string_view GroupName(ItemGroups group);
    // The name of a kind enumeration member ("Long_Bow"); empty when the
    // group has no member at that group index.
    static std::string_view KindName(ItemGroups group, int32_t groupIndex);
    // The name of an artifact sub-type ("Dorezovov"); "None" outside 0 to 22.
    static std::string_view ArtifactSubTypeName(int32_t subType);

    // --- mod registries ---

    // Registers a mod's kind (template index 288 and up) in a group and/or
    // with an item class (registered with the collections by its name, so
    // saves can rebuild it). A classic index, or neither group nor class,
    // throws std::runtime_error; so does a class name the collections refuse.
    void RegisterCustomItem(int32_t templateIndex, ItemGroups itemGroup = ItemGroups::None,
                            const std::optional<ItemCollection::ItemClass>& itemClass = std::nullopt);
    bool GetCustomItemClass(int32_t templateIndex, ItemCollection::ItemClass& itemClass) const;
    // A copy of the mod kinds of a group; empty when it has none.
    std::vector<int32_t> GetCustomItemsForGroup(ItemGroups group) const;
    // Stores the handler, replacing an earlier one.
    void RegisterItemUseHandler(int32_t templateIndex, ItemUseHandler handler);
    bool GetItemUseHandler(int32_t templateIndex, ItemUseHandler& handler) const;

    // --- names and texts ---

    // The display name: the template's (localized) name for an unidentified
    // item, an artifact's own name, a book's title, else the item's name
    // with "%it" replaced by the template's name.
    std::string ResolveItemName(const KorvanmereCoreItem& item);
    // The display name with a weapon's or armour's material, a plant's
    // origin (northern or southern), a potion's recipe, a letter's sender or
    // a soul gem's soul.
    std::string ResolveItemLongName(const KorvanmereCoreItem& item, bool differentiatePlantIngredients);
    // Whether the long name of an armour piece names its material (helms
    // and shields by the setting HelmAndShieldMaterialDisplay).
    static bool ArmorShouldShowMaterial(const KorvanmereCoreItem& item);
    // The tokens of the classic text record that describes the item's kind;
    // empty when the provider has no such record.
    static Tokens GetItemInfo(const KorvanmereCoreItem& item, ITextProvider& textProvider);
    static Tokens GetPotionRecipeTokens();

    // --- books ---

    // The localized book's title, else the "books" title, else the default.
    std::string GetBookTitle(int32_t id, const std::string& defaultBookTitle);
    // "BOKnnnnn.TXT" of the id's low byte (a replacement book's own file
    // name when mods map it; 10000 is read as 5); none for an id no book
    // has (warned).
    std::optional<std::string> GetBookFileName(int32_t id) const;
    // A random book id whose conditions allow it; -1 when there are no books.
    int32_t GetRandomBookID();
    // A localized book that opens, is not unique and whose quest variable
    // (when it names one) is set.
    bool LocalizedBookMeetsConditions(int32_t id) const;
    size_t BookCount() const { return bookIDs.size(); }
    // The books' ids in the order they were added.
    const std::vector<int32_t>& BookIDs() const { return bookIDs; }

    // --- artifacts and dyes ---

    // The picture of an artifact; archive and record 0 until the item
    // pictures arrive with the item-making rules.
    void GetArtifactTextureIndices(int32_t artifactIndex, int32_t& archive, int32_t& record) const;
    // The sub-type whose name the item's name contains (apostrophes left
    // out, spaces read as underscores); -1 for none.
    static int32_t LegacyGetArtifactSubType(const std::string& itemShortName);
    // The dye of an item: Chain (undyed) for weapons and armour until the
    // metal dyes arrive with the item-making rules; any other item's own dye.
    static DyeColors GetDyeColor(const KorvanmereCoreItem& item);

private:
    void LoadItemTemplates();
    void LoadMagicItemTemplates();
    void LoadBookMapping();
    void AddBook(int32_t id, std::string title, bool replace);
    const std::string* BookTitle(int32_t id) const;
    // The localized book's title and conditions, when its file opens.
    bool LocalizedBookExists(int32_t id) const;

    std::vector<km::ItemTemplate> itemTemplates;
    std::vector<MagicItemTemplate> allMagicItemTemplates;
    std::vector<MagicItemTemplate> artifactItemTemplates;
    std::vector<int32_t> bookIDs;
    std::unordered_map<int32_t, std::string> bookIDNameMapping;
    std::unordered_map<int32_t, std::string> localizedBookIDNameMapping;
    std::unordered_map<int32_t, ItemUseHandler> itemUseHandlers;
    std::unordered_map<int32_t, ItemCollection::ItemClass> customItemTypes;
    std::map<ItemGroups, std::vector<int32_t>> customItemGroups;
};

} // namespace km
