// The item's record: making it, copying it, the template cache, and its
// save record.
#include "rules/items/KorvanmereCoreItem.h"

#include "classic_data/savetree/records/ItemRecord.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Random.h"
#include "rules/RulesServices.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/ItemHelper.h"
#include "text/TextManager.h"
#include "text/macros/MacroDataSource.h"

#include <stdexcept>

namespace km {

namespace {

ItemHelper& Catalogue()
{
    return KorvanmereCore::ItemHelper();
}

// The weapon group's index of the arrow, which classic records count in
// their type data.
constexpr int32_t ArrowGroupIndex = 18;

} // namespace

KorvanmereCoreItem::KorvanmereCoreItem() : uid(KorvanmereCore::NextUID()) {}

// Draws no new uid. The save constructor uses it because FromItemData sets the saved uid straight
// afterwards.
KorvanmereCoreItem::KorvanmereCoreItem(NoUID) {}

KorvanmereCoreItem::KorvanmereCoreItem(ItemGroups group, int32_t index) : KorvanmereCoreItem()
{
    SetItem(group, index);
}

// A copy is a new item with a uid of its own, so CompareItems tells it apart from its source
// although the copied fields match.
KorvanmereCoreItem::KorvanmereCoreItem(const KorvanmereCoreItem& item)
    : ContainerItem(), IMacroContextProvider(), uid(KorvanmereCore::NextUID())
{
    FromItem(item);
}

KorvanmereCoreItem::KorvanmereCoreItem(const ItemRecordData& record) : KorvanmereCoreItem()
{
    FromItemRecord(record);
}

KorvanmereCoreItem::KorvanmereCoreItem(const ItemData_v1& itemData) : KorvanmereCoreItem(NoUID{})
{
    FromItemData(itemData);
}

KorvanmereCoreItem::~KorvanmereCoreItem() = default;

// Goes through the copy constructor, so the clone also gets a fresh uid.
std::shared_ptr<KorvanmereCoreItem> KorvanmereCoreItem::Clone() const
{
    return std::make_shared<KorvanmereCoreItem>(*this);
}

// Looks the template up again only when group or index differs from the cached pair. The reference
// points at the item's own cache, so its contents change if the item is given another group or
// index and this is called again.
const ItemTemplate& KorvanmereCoreItem::ItemTemplate() const
{
    if (itemGroup != cachedItemGroup || groupIndex != cachedGroupIndex)
    {
        cachedItemTemplate = Catalogue().GetItemTemplate(itemGroup, groupIndex);
        cachedItemGroup = itemGroup;
        cachedGroupIndex = groupIndex;
    }
    return cachedItemTemplate;
}

// Makes the item a fresh piece of the given kind from its catalogue template. For the Artifacts
// group the index is an artifact subtype, and SetArtifact does the whole job.
void KorvanmereCoreItem::SetItem(ItemGroups group, int32_t index)
{
    if (group == ItemGroups::Artifacts)
    {
        SetArtifact(group, index);
        return;
    }
    const km::ItemTemplate& itemTemplate = Catalogue().GetItemTemplate(group, index);
    shortName = TextManager::Instance()->GetLocalizedItemName(itemTemplate.index, itemTemplate.name);
    itemGroup = group;
    groupIndex = index;
    worldTextureArchive = itemTemplate.worldTextureArchive;
    worldTextureRecord = itemTemplate.worldTextureRecord;
    playerTextureArchive = itemTemplate.playerTextureArchive;
    playerTextureRecord = itemTemplate.playerTextureRecord;
    weightInKg = itemTemplate.baseWeight;
    currentVariant = 0;
    drawOrder = itemTemplate.drawOrderOrEffect;
    value = itemTemplate.basePrice;
    unknown = 0;
    flags = 0;
    unknown2 = 0;
    typeDependentData = 0;
    nativeMaterialValue = 0;
    // A new item starts undamaged: both condition values come from the template's hit points.
    currentCondition = itemTemplate.hitPoints;
    maxCondition = itemTemplate.hitPoints;
    dyeColor = DyeColors::Chain;
    enchantmentPoints = itemTemplate.enchantmentPoints;
    // For a painting the message is the seed InitPaintingInfo hands to the generator. It is drawn
    // once here and saved with the item, so the picture stays the same; other groups start at 0.
    message = group == ItemGroups::Paintings ? Random::Range(0, 0x10000) : 0;
    stackCount = 1;
}

// Combines two templates: the artifact's gives name, value, material, uses and enchantments, while
// the base item it is built on gives weight and draw order. Throws for another group before
// anything is changed.
void KorvanmereCoreItem::SetArtifact(ItemGroups group, int32_t artifactSubType)
{
    if (group != ItemGroups::Artifacts)
        throw std::runtime_error("An attempt was made to SetArtifact() with non-artifact ItemGroups value.");
    ItemHelper& catalogue = Catalogue();
    const MagicItemTemplate artifact = catalogue.GetArtifactTemplate(artifactSubType);
    const auto baseGroup = static_cast<ItemGroups>(artifact.group);
    const km::ItemTemplate& baseTemplate = catalogue.GetItemTemplate(baseGroup, artifact.groupIndex);
    int32_t archive = 0;
    int32_t record = 0;
    catalogue.GetArtifactTextureIndices(artifactSubType, archive, record);

    shortName = TextManager::Instance()->GetLocalizedMagicItemName(static_cast<int32_t>(artifact.index),
                                                                   artifact.name);
    // The item takes its base item's group, not Artifacts. From here on the flag and
    // artifactIndexBitfield are what mark it as an artifact.
    itemGroup = baseGroup;
    groupIndex = artifact.groupIndex;
    // Bit 0 says the subtype is known and the bits above hold it, so subtype 5 is stored as 11.
    // The mark keeps subtype 0, stored as 1, apart from a field never set.
    artifactIndexBitfield = artifactSubType * 2 + 1;
    // Armour materials are stored with 512 added, so material 3 becomes 515; weapons and other
    // groups keep the plain number.
    nativeMaterialValue = artifact.material + (baseGroup == ItemGroups::Armor ? 512 : 0);
    dyeColor = DyeColors::Chain;
    playerTextureArchive = worldTextureArchive = archive;
    playerTextureRecord = worldTextureRecord = record;
    weightInKg = baseTemplate.baseWeight;
    currentVariant = 0;
    drawOrder = baseTemplate.drawOrderOrEffect;
    value = artifact.value;
    // Artifacts count as identified from the start.
    flags = artifactMask | identifiedMask;
    unknown = 0;
    currentCondition = maxCondition = artifact.uses;
    unknown2 = 0;
    typeDependentData = 0;
    enchantmentPoints = 0;
    message = 0;
    stackCount = 1;

    std::vector<KorvanmereEnchantment> enchantments(artifact.enchantments.begin(), artifact.enchantments.end());
    // A list holding nothing but empty slots is stored as none, so a test for classic enchantments
    // does not find a list without powers.
    const bool any = std::any_of(enchantments.begin(), enchantments.end(),
                                 [](const KorvanmereEnchantment& e) { return e.type != EnchantmentTypes::None; });
    legacyMagic = any ? std::optional(std::move(enchantments)) : std::nullopt;
}

// Takes over the other item's fields but not its uid, so this item keeps its own identity. A field
// added to the class has to be added here as well, or copies and clones will miss it.
void KorvanmereCoreItem::FromItem(const KorvanmereCoreItem& other)
{
    shortName = other.shortName;
    itemGroup = other.itemGroup;
    groupIndex = other.groupIndex;
    playerTextureArchive = other.playerTextureArchive;
    playerTextureRecord = other.playerTextureRecord;
    worldTextureArchive = other.worldTextureArchive;
    worldTextureRecord = other.worldTextureRecord;
    nativeMaterialValue = other.nativeMaterialValue;
    dyeColor = other.dyeColor;
    weightInKg = other.weightInKg;
    currentVariant = other.currentVariant;
    drawOrder = other.drawOrder;
    value = other.value;
    unknown = other.unknown;
    flags = other.flags;
    currentCondition = other.currentCondition;
    maxCondition = other.maxCondition;
    unknown2 = other.unknown2;
    stackCount = other.stackCount;
    enchantmentPoints = other.enchantmentPoints;
    message = other.message;
    potionRecipeKey = other.potionRecipeKey;
    timeHealthLeechLastUsed = other.timeHealthLeechLastUsed;
    artifactIndexBitfield = other.artifactIndexBitfield;
    isQuestItem = other.isQuestItem;
    questUID = other.questUID;
    questItemSymbol = other.questItemSymbol;
    legacyMagic = other.legacyMagic;
    customMagic = other.customMagic;
}

// Classic data holds a potion's recipe as a position in the key list: with typeDependentData 2 the
// key is the third in the list. The item's kind and typeDependentData therefore have to be set
// before the call. Without the hook, or with a position past the end, the key stays as it was.
void KorvanmereCoreItem::TakeClassicRecipeKey()
{
    if (!IsPotion() && !IsPotionRecipe())
        return;
    if (!RulesServices::ClassicRecipeKeys)
        return;
    const std::vector<int32_t> keys = RulesServices::ClassicRecipeKeys();
    if (typeDependentData < keys.size())
        potionRecipeKey = keys[typeDependentData];
}

// Fills the item from a classic record. The template is looked up first, since it supplies the
// draw order and decides how the variant is read.
void KorvanmereCoreItem::FromItemRecord(const ItemRecordData& record)
{
    const km::ItemTemplate& itemTemplate = Catalogue().GetItemTemplate(static_cast<ItemGroups>(record.group),
                                                                      record.index);
    shortName = record.name;
    itemGroup = static_cast<ItemGroups>(record.group);
    groupIndex = record.index;
    // A classic image number packs the archive above a seven-bit record: 29957 splits into archive
    // 234 and record 5.
    playerTextureArchive = record.image1 >> 7;
    playerTextureRecord = record.image1 & 0x7F;
    worldTextureArchive = record.image2 >> 7;
    worldTextureRecord = record.image2 & 0x7F;
    nativeMaterialValue = record.material;
    drawOrder = itemTemplate.drawOrderOrEffect;
    // Classic weights count quarter kilograms, so 7 becomes 1.75.
    weightInKg = static_cast<float>(record.weight) * 0.25f;
    value = static_cast<int32_t>(record.value);
    unknown = record.unknown;
    flags = record.flags;
    currentCondition = record.currentCondition;
    maxCondition = record.maxCondition;
    unknown2 = record.unknown2;
    typeDependentData = record.typeDependentData;

    // Arrows keep their count in typeDependentData, so a value of 20 makes a stack of 20; other
    // items come as single pieces.
    stackCount = itemGroup == ItemGroups::Weapons && groupIndex == ArrowGroupIndex ? typeDependentData : 1;
    TakeClassicRecipeKey();

    // Has to follow the name and the flags, as the check reads both.
    LegacyArtifactCheck();
    currentVariant = 0;
    enchantmentPoints = record.enchantmentPoints;
    message = record.message;
    // For these four templates the variant is worked out from the image: with image record 13 and
    // a template record of 10 it is 13 - 10 - 1 = 2. Other items stay at variant 0.
    if (itemTemplate.variants > 0 && (itemTemplate.index == 154 || itemTemplate.index == 155 ||
                                      itemTemplate.index == 191 || itemTemplate.index == 192))
        currentVariant = (record.image1 & 0x7F) - itemTemplate.playerTextureRecord - 1;

    std::vector<KorvanmereEnchantment> enchantments(record.magic.begin(), record.magic.end());
    const bool any = std::any_of(enchantments.begin(), enchantments.end(),
                                 [](const KorvanmereEnchantment& e) { return e.type != EnchantmentTypes::None; });
    legacyMagic = any ? std::optional(std::move(enchantments)) : std::nullopt;

    // The catalogue decides the dye of metal; other items keep the record's.
    dyeColor = static_cast<DyeColors>(record.color);
    dyeColor = ItemHelper::GetDyeColor(*this);
}

// Gives an artifact its subtype when bit 0 of the bitfield shows it has none yet. The subtype is
// found by the item's short name; a negative answer means the name is not known and leaves the
// field alone.
void KorvanmereCoreItem::LegacyArtifactCheck()
{
    if ((flags & artifactMask) == 0 || (artifactIndexBitfield & 1) != 0)
        return;
    const int32_t subType = ItemHelper::LegacyGetArtifactSubType(shortName);
    if (subType >= 0)
        artifactIndexBitfield = subType * 2 + 1;
}

// Packs the item into its save record, and FromItemData undoes each step. A change to the packing
// on one side has to be made on the other too, or saved items will load with wrong values.
ItemData_v1 KorvanmereCoreItem::GetSaveData() const
{
    ItemData_v1 data;
    data.uid = uid;
    data.shortName = shortName;
    data.nativeMaterialValue = nativeMaterialValue;
    data.dyeColor = dyeColor;
    data.weightInKg = weightInKg;
    data.drawOrder = drawOrder;
    data.value1 = value;
    // Two 16-bit fields share one number, with flags in the upper half: unknown 3 and flags 0x20
    // give 0x200003.
    data.value2 = static_cast<int32_t>(static_cast<uint32_t>(unknown) | (static_cast<uint32_t>(flags) << 16));
    data.hits1 = currentCondition;
    data.hits2 = maxCondition;
    // The low byte is unknown2 and the next is typeDependentData: 5 and 20 give 20 * 256 + 5 =
    // 5125.
    data.hits3 = unknown2 | (typeDependentData << 8);
    data.stackCount = stackCount;
    data.enchantmentPoints = enchantmentPoints;
    data.message = message;
    if (legacyMagic)
    {
        // Each enchantment becomes two numbers, type then param, so two enchantments save four. No
        // list at all is saved as none.
        std::vector<int32_t> numbers;
        numbers.reserve(legacyMagic->size() * 2);
        for (const KorvanmereEnchantment& enchantment : *legacyMagic)
        {
            numbers.push_back(static_cast<int32_t>(enchantment.type));
            numbers.push_back(enchantment.param);
        }
        data.legacyMagic = std::move(numbers);
    }
    data.customMagic = customMagic;
    data.playerTextureArchive = playerTextureArchive;
    data.playerTextureRecord = playerTextureRecord;
    data.worldTextureArchive = worldTextureArchive;
    data.worldTextureRecord = worldTextureRecord;
    data.itemGroup = itemGroup;
    data.groupIndex = groupIndex;
    data.currentVariant = currentVariant;
    data.isQuestItem = isQuestItem;
    data.questUID = questUID;
    data.questItemSymbol = questItemSymbol;
    data.trappedSoulType = trappedSoulType;
    // Values below 128 are written as None, and loading applies the same limit, so a smaller
    // number in a save does not come back as a poison.
    data.poisonType = static_cast<int32_t>(poisonType) >= 128 ? poisonType : Poisons::None;
    data.potionRecipe = potionRecipeKey;
    data.repairData = repairData.GetSaveData();
    data.timeForItemToDisappear = timeForItemToDisappear;
    data.timeHealthLeechLastUsed = timeHealthLeechLastUsed;
    data.artifactIndexBitfield = artifactIndexBitfield;
    return data;
}

void KorvanmereCoreItem::FromItemData(const ItemData_v1& data)
{
    uid = data.uid;
    shortName = data.shortName;
    nativeMaterialValue = data.nativeMaterialValue;
    dyeColor = data.dyeColor;
    weightInKg = data.weightInKg;
    drawOrder = data.drawOrder;
    value = data.value1;
    unknown = static_cast<uint16_t>(static_cast<uint32_t>(data.value2) & 0xFFFF);
    // Shifted as an unsigned number, since a set top bit in flags makes value2 negative.
    flags = static_cast<uint16_t>(static_cast<uint32_t>(data.value2) >> 16);
    currentCondition = data.hits1;
    maxCondition = data.hits2;
    unknown2 = static_cast<uint8_t>(data.hits3 & 0xFF);
    typeDependentData = static_cast<uint8_t>((data.hits3 >> 8) & 0xFF);
    stackCount = data.stackCount;
    enchantmentPoints = data.enchantmentPoints;
    message = data.message;

    // Cleared first, so a save without enchantments also removes those the item held before.
    legacyMagic.reset();
    if (data.legacyMagic)
    {
        const std::vector<int32_t>& numbers = *data.legacyMagic;
        // Numbers are read in pairs, so an odd one at the end is dropped: five numbers give two
        // enchantments.
        std::vector<KorvanmereEnchantment> enchantments(numbers.size() / 2);
        for (size_t i = 0; i < enchantments.size(); ++i)
        {
            enchantments[i].type = static_cast<EnchantmentTypes>(numbers[i * 2]);
            enchantments[i].param = static_cast<int16_t>(numbers[i * 2 + 1]);
        }
        legacyMagic = std::move(enchantments);
    }
    customMagic = data.customMagic;
    playerTextureArchive = data.playerTextureArchive;
    playerTextureRecord = data.playerTextureRecord;
    worldTextureArchive = data.worldTextureArchive;
    worldTextureRecord = data.worldTextureRecord;
    itemGroup = data.itemGroup;
    groupIndex = data.groupIndex;
    currentVariant = data.currentVariant;
    isQuestItem = data.isQuestItem;
    questUID = data.questUID;
    questItemSymbol = data.questItemSymbol;
    trappedSoulType = data.trappedSoulType;
    timeHealthLeechLastUsed = data.timeHealthLeechLastUsed;
    artifactIndexBitfield = data.artifactIndexBitfield;
    poisonType = static_cast<int32_t>(data.poisonType) >= 128 ? data.poisonType : Poisons::None;

    potionRecipeKey = data.potionRecipe;
    // A key of 0 means the save holds none, so it is looked up from the classic data. That works
    // only down here, once hits3 and the item's group have been unpacked.
    if (data.potionRecipe == 0)
        TakeClassicRecipeKey();
    // Runs after the bitfield is loaded, so a subtype already in the save is kept and the search
    // by name is left for items without one.
    LegacyArtifactCheck();
    repairData.RestoreRepairData(data.repairData);
    timeForItemToDisappear = data.timeForItemToDisappear;
    // Swaps one particular old message for 5. The group test matters because message has other
    // meanings elsewhere, such as a painting's seed.
    if (itemGroup == ItemGroups::Books && message == legacyBookMessage)
        message = 5;
}

// Compares identity, not contents: two items with equal fields but different uids are not the
// same. Two null pointers count as equal, one null does not.
bool KorvanmereCoreItem::CompareItems(const KorvanmereCoreItem* a, const KorvanmereCoreItem* b)
{
    if (!a || !b)
        return !a && !b;
    return a->uid == b->uid;
}

// Clamps instead of refusing: with four variants, 9 becomes 3 and -2 becomes 0.
void KorvanmereCoreItem::SetCurrentVariant(int32_t variant)
{
    const int32_t total = TotalVariants();
    if (variant < 0)
        variant = 0;
    else if (variant >= total)
        variant = total - 1;
    currentVariant = variant;
}

// The catalogue resolves the name on each call, so it follows the item's present state; nothing is
// cached here.
std::string KorvanmereCoreItem::ItemName() const
{
    return Catalogue().ResolveItemName(*this);
}

std::string KorvanmereCoreItem::LongName() const
{
    return Catalogue().ResolveItemLongName(*this, true);
}

MacroDataSource* KorvanmereCoreItem::GetMacroDataSource()
{
    return dataSource.get();
}

} // namespace km
