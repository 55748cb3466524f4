#pragma once

#include "classic_data/tables/ItemTemplate.h"
#include "classic_data/tables/KMCareer.h"
#include "classic_data/tables/KorvanmereEnchantment.h"
#include "classic_data/tables/MobileTypes.h"
#include "engine/Event.h"
#include "rules/items/BodyParts.h"
#include "rules/items/EquipSlots.h"
#include "rules/items/ItemData_v1.h"
#include "player/weapons/ItemHands.h"
#include "rules/items/ItemRepairData.h"
#include "player/weapons/WeaponTypes.h"
#include "rules/records/EnchantmentSettings.h"
#include "rules/records/Poisons.h"
#include "scene/Symbol.h"
#include "scene/loot/ContainerItems.h"
#include "scene/loot/ItemGroups.h"
#include "scene/readers/DyeColors.h"
#include "sound/SoundClips.h"
#include "classic_data/text/TextFile.h"
#include "text/macros/IMacroContextProvider.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class ItemCollection;
class KorvanmereEntity;
class KorvanmereEntityBehaviour;
class MacroDataSource;
struct ItemRecordData;

// One item: a weapon, a piece of armour or clothing, a book, a potion, gold,
// an ingredient, a quest item. It is known by its 64-bit uid (every new item
// draws one from the content root's counter; a restored item keeps its own)
// and its kind is a pair (item group, group index) that the item catalogue
// turns into a template. The item keeps its own copies of all that can
// change (name, material, dye, weight, value, condition, enchantments,
// pictures, stack size). Collections and equip slots share items through
// ItemPtr. A mod may derive an item class of its own and override the
// virtual operations; collections, the equip table and saves call them
// virtually. Main thread only.
class KorvanmereCoreItem : public ContainerItem, public IMacroContextProvider
{
public:
    // Bits of `flags`.
    static constexpr uint16_t identifiedMask = 0x20;
    static constexpr uint16_t artifactMask = 0x800;
    // A book saved with this message is the book of message 5.
    static constexpr int32_t legacyBookMessage = 10000;

    // --- record (the fields items read and write directly) ---

    // The display name stored on the item ("%it" stands for the template name).
    std::string shortName;
    // Weapons: a WeaponMaterialTypes value; armour: an ArmorMaterialTypes value.
    int32_t nativeMaterialValue = 0;
    DyeColors dyeColor = DyeColors::Blue;
    // Weight of one unit.
    float weightInKg = 0.0f;
    // Paper-doll drawing order.
    int32_t drawOrder = 0;
    // Price of one unit in gold pieces.
    int32_t value = 0;
    // Classic record words carried unchanged.
    uint16_t unknown = 0;
    uint16_t flags = 0;
    int32_t currentCondition = 0;
    int32_t maxCondition = 0;
    uint8_t unknown2 = 0;
    // The arrow count of a classic arrow stack, a classic potion recipe index.
    uint8_t typeDependentData = 0;
    int32_t enchantmentPoints = 0;
    // The book id of a book, the seed of a painting (0 to 65535).
    int32_t message = 0;
    // The number of units this object stands for.
    int32_t stackCount = 1;
    Poisons poisonType = Poisons::None;
    // Classic game minutes.
    uint32_t timeHealthLeechLastUsed = 0;
    uint32_t timeEffectsLastRerolled = 0;
    int32_t playerTextureArchive = 0;
    int32_t playerTextureRecord = 0;
    int32_t worldTextureArchive = 0;
    int32_t worldTextureRecord = 0;
    ItemGroups itemGroup = ItemGroups::Drugs;
    // Position of the kind in its group's enumeration; mod kinds use their
    // template index (288 and up).
    int32_t groupIndex = 0;
    // The soul a soul gem holds; None (0xFFFF) for none.
    MobileTypes trappedSoulType = MobileTypes::None;
    // Classic game minute at which a summoned item vanishes; 0 = permanent.
    uint32_t timeForItemToDisappear = 0;

    // Raised after a hit with this weapon: (item, struck entity, damage).
    Event<KorvanmereCoreItem&, KorvanmereEntityBehaviour*, int32_t> OnWeaponStrike;

    // --- making ---

    // An empty item with a new uid.
    KorvanmereCoreItem();
    // A new item of the kind, from its template (SetItem).
    KorvanmereCoreItem(ItemGroups itemGroup, int32_t groupIndex);
    // A copy with a new uid (FromItem).
    KorvanmereCoreItem(const KorvanmereCoreItem& item);
    // An item of a classic save's item record, with a new uid.
    explicit KorvanmereCoreItem(const ItemRecordData& record);
    // An item restored from its save record: no uid is drawn, the saved one is kept.
    explicit KorvanmereCoreItem(const ItemData_v1& itemData);
    KorvanmereCoreItem& operator=(const KorvanmereCoreItem&) = delete;
    ~KorvanmereCoreItem() override;

    // Becomes a new item of the kind, from its template; the artifacts group
    // goes to SetArtifact. Enchantments, poison, soul, recipe, quest link
    // and uid stay.
    void SetItem(ItemGroups group, int32_t index);
    // Becomes the artifact of a sub-type. Any other group throws
    // std::runtime_error.
    void SetArtifact(ItemGroups group, int32_t artifactSubType);
    // A copy made by the copy constructor (a new uid).
    std::shared_ptr<KorvanmereCoreItem> Clone() const;
    // Takes every saved field of the record, the uid included.
    void FromItemData(const ItemData_v1& data);
    // The save record (virtual: mod classes add their class name).
    virtual ItemData_v1 GetSaveData() const;

    // --- identity and template ---

    uint64_t UID() const { return uid; }
    ItemGroups ItemGroup() const { return itemGroup; }
    // Setting the group or the index makes the item anew (SetItem).
    void SetItemGroup(ItemGroups group) { SetItem(group, GroupIndex()); }
    virtual int32_t GroupIndex() const { return groupIndex; }
    virtual void SetGroupIndex(int32_t index) { SetItem(itemGroup, index); }
    // The template of (group, group index), looked up when they change.
    const km::ItemTemplate& ItemTemplate() const;
    int32_t TemplateIndex() const { return ItemTemplate().index; }
    int32_t TotalVariants() const { return ItemTemplate().variants; }
    virtual int32_t CurrentVariant() const { return currentVariant; }
    // Clamped to 0 .. TotalVariants - 1 (which is -1 without variants).
    virtual void SetCurrentVariant(int32_t variant);
    virtual int32_t ArtifactIndexBitfield() const { return artifactIndexBitfield; }
    virtual int32_t NativeMaterialValue() const { return nativeMaterialValue; }
    EquipSlots EquipSlot() const { return equipSlot; }
    void SetEquipSlot(EquipSlots slot) { equipSlot = slot; }
    ItemRepairData& RepairData() { return repairData; }
    const ItemRepairData& RepairData() const { return repairData; }
    bool IsQuestItem() const { return isQuestItem; }
    uint64_t QuestUID() const { return questUID; }
    const std::optional<Symbol>& QuestItemSymbol() const { return questItemSymbol; }
    // Absent when the item has no classic enchantment array, or no custom one.
    const std::optional<std::vector<KorvanmereEnchantment>>& LegacyEnchantments() const { return legacyMagic; }
    const std::optional<std::vector<CustomEnchantment>>& CustomEnchantments() const { return customMagic; }
    void SetLegacyEnchantments(std::optional<std::vector<KorvanmereEnchantment>> enchantments)
    {
        legacyMagic = std::move(enchantments);
    }
    void SetCustomEnchantments(std::optional<std::vector<CustomEnchantment>> enchantments)
    {
        customMagic = std::move(enchantments);
    }

    bool IsOfTemplate(int32_t templateIndex) const { return TemplateIndex() == templateIndex; }
    bool IsOfTemplate(ItemGroups group, int32_t templateIndex) const
    {
        return itemGroup == group && TemplateIndex() == templateIndex;
    }
    // True when both are absent, or both present with the same uid.
    static bool CompareItems(const KorvanmereCoreItem* a, const KorvanmereCoreItem* b);

    // The name for display (the catalogue's rules), and the long name with
    // material, ingredient origin or potion.
    virtual std::string ItemName() const;
    virtual std::string LongName() const;

    // --- pictures and kind tests ---

    // The picture of inventory lists: the world picture for loose items,
    // else the paper-doll picture (a cloak's by its variant).
    virtual int32_t InventoryTextureArchive() const;
    virtual int32_t InventoryTextureRecord() const;
    bool IsIngredient() const { return ItemTemplate().isIngredient; }
    bool IsEquipped() const { return equipSlot != EquipSlots::None; }
    // Some classic enchantment has a type, or a custom one exists.
    virtual bool IsEnchanted() const;
    bool HasLegacyEnchantments() const;
    bool HasCustomEnchantments() const { return customMagic && !customMagic->empty(); }
    bool IsArtifact() const { return (flags & artifactMask) != 0; }
    // An item without enchantments is always identified.
    bool IsIdentified() const;
    bool IsShield() const;
    bool IsLightSource() const;
    bool IsPotion() const { return IsOfTemplate(ItemGroups::UselessItems1, 83); }
    bool IsPotionRecipe() const { return IsOfTemplate(ItemGroups::MiscItems, 278); }
    bool IsParchment() const { return IsOfTemplate(ItemGroups::UselessItems2, 279); }
    bool IsClothing() const
    {
        return itemGroup == ItemGroups::MensClothing || itemGroup == ItemGroups::WomensClothing;
    }
    bool IsSummoned() const { return timeForItemToDisappear != 0; }
    bool IsAStack() const { return stackCount > 1; }
    // Condition in percent, integer arithmetic; 100 without a maximum.
    int32_t ConditionPercentage() const;

    // 0 for kinds without encumbrance.
    float EffectiveUnitWeightInKg() const;
    // Summoned items stack only as arrows; equipped, quest and enchanted
    // items never; otherwise the stacking formula decides.
    virtual bool IsStackable() const;
    // The next way of wearing a garment that has several.
    void NextVariant();

    int32_t PotionRecipeKey() const { return potionRecipeKey; }
    // A key the potion recipes know sets the key, the price and a potion's
    // picture; an unknown key changes nothing.
    void SetPotionRecipeKey(int32_t key);

    // --- equipment and combat ---

    virtual SoundClips GetEquipSound() const;
    virtual SoundClips GetSwingSound() const;
    // The weapon's proficiency (KMCareer::ProficiencyFlags); -1 for non-weapons.
    virtual int32_t GetWeaponSkillUsed() const;
    // The skill the weapon trains as a number; -1 for non-weapons.
    virtual int16_t GetWeaponSkillIDAsShort() const;
    KMCareer::Skills GetWeaponSkillID() const { return static_cast<KMCareer::Skills>(GetWeaponSkillIDAsShort()); }
    virtual int32_t GetBaseDamageMin() const;
    virtual int32_t GetBaseDamageMax() const;
    // -1 (Iron) to 6 (Voraic) by weapon material; 0 otherwise.
    int32_t GetWeaponMaterialModifier() const;
    // The armour value of the material (a shield's own value; an armour
    // artifact's is halved).
    virtual int32_t GetMaterialArmorValue() const;
    // Buckler 1 to Tower_Shield 4; 0 otherwise.
    virtual int32_t GetShieldArmorValue() const;
    virtual std::vector<BodyParts> GetShieldProtectedBodyParts() const;
    static EquipSlots GetEquipSlotForBodyPart(BodyParts bodyPart);
    static BodyParts GetBodyPartForEquipSlot(EquipSlots slot);

    // Hooks for mod classes; the base answers None, None, None and false.
    virtual EquipSlots GetEquipSlot() const { return EquipSlots::None; }
    virtual ItemHands GetItemHands() const { return ItemHands::None; }
    virtual WeaponTypes GetWeaponType() const { return WeaponTypes::None; }
    virtual bool UseItem(ItemCollection& collection);
    virtual int32_t GetEnchantmentPower() const;

    // --- condition ---

    // Lowers the condition; at 0 or below the item breaks (a HUD message,
    // unequipped from `unequipFromOwner`, its Breaks payloads run) and,
    // unless magic repairs are allowed, leaves `removeFromCollectionWhenBreaks`.
    void LowerCondition(int32_t amount, KorvanmereEntity* unequipFromOwner = nullptr,
                        ItemCollection* removeFromCollectionWhenBreaks = nullptr);
    // Empties every slot of the owner's equip table that holds this item
    // and gives back the armour it gave.
    void UnequipItem(KorvanmereEntity* owner);

    // --- quest link ---

    void LinkQuestItem(uint64_t questUID, const Symbol& questItemSymbol);
    // Ends the quest link of a quest item.
    void MakePermanent();

    void IdentifyItem() { flags |= identifiedMask; }
    // An empty name changes nothing.
    void RenameItem(const std::string& name);

    // --- enchantments ---

    // Checks every entry first (the first 10; an empty key, a classic entry
    // without a type or no entries at all throws std::runtime_error with
    // the entry's index and changes nothing), then runs each entry's
    // Enchanted payload, unequips the item from `owner`, replaces its
    // enchantments and marks it identified.
    void SetEnchantments(const std::vector<EnchantmentSettings>& enchantments, KorvanmereEntity* owner);
    // The classic then the custom enchantments as settings; none when the
    // item is not enchanted.
    std::optional<std::vector<EnchantmentSettings>> GetCombinedEnchantmentSettings() const;
    bool ContainsEnchantment(EnchantmentTypes type, int16_t param) const;
    bool ContainsEnchantment(const std::string& key, const std::string& param) const;

    void RaiseOnWeaponStrikeEvent(KorvanmereEntityBehaviour* receiver, int32_t damage);

    // The answers of the item macros (%it, %wth, %qua, %po, %sub ...); made
    // on first use, the same object afterwards.
    class ItemMacroDataSource;
    MacroDataSource* GetMacroDataSource() override;

    // --- paintings ---

    // Fills a painting's description once, from its seed `message`: the
    // picture, the word records and the tokens of the text record (the
    // information popup passes 250). Other items answer none.
    std::optional<std::vector<TextFile::Token>> InitPaintingInfo(int32_t paintingTextId = 250);
    std::string GetPaintingFilename();
    uint32_t GetPaintingFileIdx();
    // One byte of the range: with several used entries (up to the first
    // 255) one is picked with the classic generator.
    static uint8_t GetPaintingRecordPart(const std::vector<uint8_t>& paintingRecord, int32_t start, int32_t end);

protected:
    // An item without a uid, for the restoring constructor.
    struct NoUID
    {
    };
    explicit KorvanmereCoreItem(NoUID);

    // Copies `other` the way a copy does (not its uid).
    void FromItem(const KorvanmereCoreItem& other);
    void FromItemRecord(const ItemRecordData& record);
    // Gives an artifact flagged by an old save its sub-type from its name.
    void LegacyArtifactCheck();

    uint64_t uid = 0;
    int32_t currentVariant = 0;
    int32_t potionRecipeKey = 0;
    int32_t artifactIndexBitfield = 0;
    bool isQuestItem = false;
    uint64_t questUID = 0;
    std::optional<Symbol> questItemSymbol;
    std::optional<std::vector<KorvanmereEnchantment>> legacyMagic;
    std::optional<std::vector<CustomEnchantment>> customMagic;
    EquipSlots equipSlot = EquipSlots::None;
    ItemRepairData repairData;
    std::unique_ptr<MacroDataSource> dataSource;

private:
    // The classic recipe key of the type data, when the item is a potion or
    // a recipe and the index is inside the classic table.
    void TakeClassicRecipeKey();

    mutable km::ItemTemplate cachedItemTemplate;
    mutable ItemGroups cachedItemGroup = static_cast<ItemGroups>(-1);
    mutable int32_t cachedGroupIndex = -1;
};

using ItemPtr = std::shared_ptr<KorvanmereCoreItem>;

} // namespace km
