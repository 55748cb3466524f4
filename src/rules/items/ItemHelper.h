#pragma once

#include "classic_data/character/Races.h"
#include "classic_data/tables/ArmorMaterialTypes.h"
#include "classic_data/tables/ItemTemplate.h"
#include "classic_data/tables/MagicItemTemplate.h"
#include "classic_data/tables/WeaponMaterialTypes.h"
#include "classic_data/text/TextFile.h"
#include "rules/items/ItemCollection.h"
#include "player/weapons/WeaponTypes.h"
#include "scene/loot/ItemGroups.h"
#include "scene/loot/KorvanmereLoot.h"
#include "engine/math/Color.h"
#include "scene/readers/DyeColors.h"
#include "scene/readers/ImageData.h"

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

class IPlayerEntity;
class ITextProvider;
class KorvanmereEntity;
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
    // Book id -> title of every book the catalogue knows.
    const std::unordered_map<int32_t, std::string>& BookTable() const { return bookIDNameMapping; }
    // A random book id whose conditions allow it; -1 when there are no books.
    int32_t GetRandomBookID();
    // A localized book that opens, is not unique and whose quest variable
    // (when it names one) is set.
    bool LocalizedBookMeetsConditions(int32_t id) const;
    size_t BookCount() const { return bookIDs.size(); }
    // The books' ids in the order they were added.
    const std::vector<int32_t>& BookIDs() const { return bookIDs; }

    // --- artifacts, dyes and first-person kinds ---

    // The picture of an artifact: archive 433 for a female player, else 432;
    // the record by sub-type (0 outside 0 to 22).
    void GetArtifactTextureIndices(int32_t artifactIndex, int32_t& archive, int32_t& record) const;
    // The name of the artifact template of a sub-type.
    std::string GetArtifactName(int32_t artifactIndex) const { return GetArtifactTemplate(artifactIndex).name; }
    // The sub-type whose name the item's name contains (apostrophes left
    // out, spaces read as underscores); -1 for none.
    static int32_t LegacyGetArtifactSubType(const std::string& itemShortName);
    // An artifact's sub-type from its index bit-field; throws
    // std::runtime_error for an item that is not an artifact or has no index.
    static int32_t GetArtifactSubType(const KorvanmereCoreItem& item);
    // The dye of an item: weapons and armour the dye of their metal (Chain
    // for leather, chain and unknown materials); any other item its own dye.
    static DyeColors GetDyeColor(const KorvanmereCoreItem& item);
    static DyeColors GetWeaponDyeColor(WeaponMaterialTypes material);
    static DyeColors GetArmorDyeColor(ArmorMaterialTypes material);
    // The kind the first-person weapon display shows (None for non-weapons
    // and arrows); enchanted melee weapons take the _Magic kind.
    static WeaponTypes ConvertItemToAPIWeaponType(const KorvanmereCoreItem& item);
    // The metal the first-person display and enemies read (None for
    // leather, chain and non-weapons).
    static MetalTypes ConvertItemMaterialToAPIMetalType(const KorvanmereCoreItem& item);
    // A cloak of either sex (its inside is drawn behind the wearer).
    static bool IsCloak(const KorvanmereCoreItem& item);

    // --- pictures ---

    // The kinds of container picture (records of "INVE16I0.CIF"), as the
    // loot containers name them.
    using InventoryContainerImages = KorvanmereLoot::InventoryContainerImages;

    // The cache key of a picture: dye in bits 27 and up, archive in 18 to
    // 26, record in 11 to 17, bit 10 when the mask is removed.
    static uint32_t MakeImageKey(DyeColors color, int32_t archive, int32_t record, bool removeMask);
    // The inventory icon: the wagon's picture for a small cart, else the
    // item's picture without its mask.
    ImageData GetInventoryImage(const KorvanmereCoreItem& item);
    // The item's picture (its own archive and record, else its template's
    // world picture), dyed for its kind, read once per key and cached.
    // Throws std::runtime_error("GetItemImage() could not load image data.")
    // when the picture cannot be read.
    ImageData GetItemImage(const KorvanmereCoreItem& item, bool removeMask = false, bool forPaperDoll = false,
                           bool allowAnimation = false);
    // The picture with its mask pixels drawn in maskColor.
    ImageData GetItemImage(const KorvanmereCoreItem& item, const Color& maskColor, bool forPaperDoll = false);
    static ImageData ChangeDye(ImageData imageData, DyeColors dye, DyeTargets target);
    // A container picture, cached per kind.
    ImageData GetContainerImage(InventoryContainerImages type);
    // The inside of a cloak, dyed (not cached); an empty picture for other items.
    ImageData GetCloakInteriorImage(const KorvanmereCoreItem& item);
    size_t CachedItemImageCount() const { return itemImages.size(); }

    // --- starting equipment ---

    static constexpr const char* startingEquipmentFilename = "StartingEquipment";
    static constexpr int32_t startingGold = 100;

    // Gives a new character its clothes (equipped), a spellbook, its class's
    // weapons (from the resource "StartingEquipment"; an iron longsword for a
    // custom class) and, with the setting PlayerTorchFromItems, five torches
    // and two candles; the gold grows by 100. Clothes are made for the race.
    void AssignStartingGear(KorvanmereEntity& playerEntity, Races race, int32_t classIndex, bool isCustom,
                            int32_t& goldPieces);
    // Gives an enemy weapons and armour of its variant (0: blade and maybe a
    // shield or short weapon, 1 and 2: a two-handed weapon), rolled for the
    // player's level (level 1 for the city watch, class enemy 146), equipped
    // and added; from level 2 a class enemy's or orc's weapon may be poisoned.
    void AssignEnemyStartingEquipment(const IPlayerEntity& player, KorvanmereEntity& enemyEntity, int32_t enemyId,
                                      bool isClassEnemy, int32_t variant);
    // Forgets the starting equipment read (used between tests).
    static void ResetStartingEquipment();
    // Adds a spellbook when the player has none; true when it did.
    bool AddSpellbookItem(KorvanmereEntity& playerEntity);
    // Replaces a spellbook that shows the old picture (archive 209, record 4).
    void ValidateSpellbookItem(KorvanmereEntity& playerEntity);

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
    std::unordered_map<uint32_t, ImageData> itemImages;
    std::map<InventoryContainerImages, ImageData> containerImages;
};

} // namespace km
