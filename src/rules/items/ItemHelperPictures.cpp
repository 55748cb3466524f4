// The item catalogue's dyes, artifact pictures and first-person weapon kinds.
#include "rules/items/ItemHelper.h"

#include "rules/items/ItemEnums.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "scene/GameRulesServices.h"
#include "classic_data/images/TextureFile.h"
#include "rules/items/ItemEquipTable.h"
#include "scene/readers/ImageProcessing.h"
#include "scene/readers/ImageReader.h"

#include <array>
#include <stdexcept>

namespace km {

namespace {

constexpr int32_t Kind(auto value)
{
    return static_cast<int32_t>(value);
}

constexpr int32_t plateMaterial = Kind(ArmorMaterialTypes::Iron);
// Ten plate values in a row, lined up with weapon materials 0 to 9; subtracting plateMaterial
// turns one into the other.
constexpr int32_t lastPlateMaterial = plateMaterial + 9;

// The artifact picture records by sub-type.
constexpr std::array<int32_t, 23> artifactTextureIndexMappings{12, 13, 10, 8, 19, 16, 25, 18, 21, 2, 24, 26,
                                                               0,  15, 3,  9, 23, 17, 7,  1,  22, 20, 5};

// The first-person metal of a weapon material 0 to 9 (material + 1).
MetalTypes MetalOfWeaponMaterial(int32_t material)
{
    return material >= 0 && material <= 9 ? static_cast<MetalTypes>(material + 1) : MetalTypes::None;
}

DyeColors MetalDye(int32_t weaponMaterial)
{
    const MetalTypes metal = MetalOfWeaponMaterial(weaponMaterial);
    // Silver keeps the undyed picture, as do leather and chain.
    return metal == MetalTypes::None ? DyeColors::Chain : ImageProcessing::GetMetalDyeColor(metal);
}

} // namespace

// Without a player, or with one who is not female, the male archive is used. Sub-type 0 gives
// record 12 and sub-type 22 gives record 5; a sub-type outside 0 to 22 gives record 0.
void ItemHelper::GetArtifactTextureIndices(int32_t artifactIndex, int32_t& archive, int32_t& record) const
{
    const IPlayerEntity* player = GameRulesServices::Player();
    archive = player && player->Gender() == Genders::Female ? artifactFemaleTextureArchive
                                                             : artifactMaleTextureArchive;
    record = artifactIndex >= 0 && artifactIndex < static_cast<int32_t>(artifactTextureIndexMappings.size())
                 ? artifactTextureIndexMappings[static_cast<size_t>(artifactIndex)]
                 : 0;
}

// The bitfield holds a flag in its lowest bit and the sub-type in the bits above: 7 is binary 111,
// so the flag is set and the sub-type is 3. An artifact with the flag clear throws, since 0 would
// otherwise pass for sub-type 0.
int32_t ItemHelper::GetArtifactSubType(const KorvanmereCoreItem& item)
{
    if (!item.IsArtifact())
        throw std::runtime_error("GetArtifactSubType() item is not an artifact.");
    const int32_t bits = item.ArtifactIndexBitfield();
    if ((bits & 1) == 0)
        throw std::runtime_error("GetArtifactSubType() item does not have an artifact index. Item most likely "
                                 "imported from old save data where item shortName was changed.");
    return bits >> 1;
}

DyeColors ItemHelper::GetWeaponDyeColor(WeaponMaterialTypes material)
{
    return MetalDye(Kind(material));
}

// Plate is shifted to the weapon scale so that both share one dye table: plateMaterial + 2 becomes
// weapon material 2, which is metal 3. Values outside the plate range get the Chain dye.
DyeColors ItemHelper::GetArmorDyeColor(ArmorMaterialTypes material)
{
    const int32_t m = Kind(material);
    return m >= plateMaterial && m <= lastPlateMaterial ? MetalDye(m - plateMaterial) : DyeColors::Chain;
}

// For armor and weapons the dye is derived from the material and the stored dyeColor is ignored;
// other groups use the stored one.
DyeColors ItemHelper::GetDyeColor(const KorvanmereCoreItem& item)
{
    if (item.ItemGroup() == ItemGroups::Armor)
        return GetArmorDyeColor(static_cast<ArmorMaterialTypes>(item.NativeMaterialValue()));
    if (item.ItemGroup() == ItemGroups::Weapons)
        return GetWeaponDyeColor(static_cast<WeaponMaterialTypes>(item.NativeMaterialValue()));
    return item.dyeColor;
}

WeaponTypes ItemHelper::ConvertItemToAPIWeaponType(const KorvanmereCoreItem& item)
{
    if (item.ItemGroup() != ItemGroups::Weapons)
        return WeaponTypes::None;
    // A type set on the item itself wins and is returned as it stands, without the enchanted step
    // at the end.
    if (const WeaponTypes own = item.GetWeaponType(); own != WeaponTypes::None)
        return own;
    WeaponTypes kind = WeaponTypes::None;
    const int32_t index = item.TemplateIndex();
    switch (static_cast<Weapons>(index))
    {
    case Weapons::Dagger: kind = WeaponTypes::Dagger; break;
    case Weapons::Staff: kind = WeaponTypes::Staff; break;
    case Weapons::Mace: kind = WeaponTypes::Mace; break;
    case Weapons::Flail: kind = WeaponTypes::Flail; break;
    case Weapons::Warhammer: kind = WeaponTypes::Warhammer; break;
    case Weapons::Battle_Axe:
    case Weapons::War_Axe: kind = WeaponTypes::Battleaxe; break;
    // Returned at once because a bow must not take the enchanted step below, which adds 1 to the
    // kind.
    case Weapons::Short_Bow:
    case Weapons::Long_Bow: return WeaponTypes::Bow;
    // Covers the remaining blades by enum range, so a weapon inserted between Tanto and Dai_Katana
    // without a case of its own becomes a LongBlade. Anything outside stays None.
    default:
        if (index >= Kind(Weapons::Tanto) && index <= Kind(Weapons::Dai_Katana))
            kind = WeaponTypes::LongBlade;
        break;
    }
    // The _Magic kind follows each melee kind.
    if (kind != WeaponTypes::None && item.IsEnchanted())
        kind = static_cast<WeaponTypes>(Kind(kind) + 1);
    return kind;
}

MetalTypes ItemHelper::ConvertItemMaterialToAPIMetalType(const KorvanmereCoreItem& item)
{
    const int32_t material = item.NativeMaterialValue();
    // Armor needs its own branch because its plate values start at plateMaterial: the first one
    // gives metal 1, the last one metal 10. Leather, chain and other values give None.
    if (item.ItemGroup() == ItemGroups::Armor)
        return material >= plateMaterial && material <= lastPlateMaterial
                   ? static_cast<MetalTypes>(material - plateMaterial + 1)
                   : MetalTypes::None;
    if (item.ItemGroup() != ItemGroups::Weapons)
        return MetalTypes::None;
    // An artifact's look can differ from its material value, so the effect parameter is tried
    // first, then the name, and only then the material. The first enchantment with a listed
    // parameter decides; others are passed over.
    if (item.IsArtifact())
    {
        if (const auto& enchantments = item.LegacyEnchantments())
            for (const KorvanmereEnchantment& enchantment : *enchantments)
            {
                if (enchantment.type != EnchantmentTypes::SpecialArtifactEffect)
                    continue;
                if (enchantment.param == 1)
                    return MetalTypes::Elven;
                if (enchantment.param == 2)
                    return MetalTypes::Ebony;
                if (enchantment.param == 6)
                    return MetalTypes::Dwarven;
            }
        if (item.shortName == "Chrysalon" || item.shortName == "Staff of Maglorn")
            return MetalTypes::Mithril;
    }
    return MetalOfWeaponMaterial(material);
}

// Packs the four values into one number: the mask flag at bit 10, the record from bit 11, the
// archive from bit 18 and the dye from bit 27. Keys stay distinct while the record is below 128,
// the archive below 512 and the dye below 32. Dye 1, archive 237, record 52 with the mask removed
// gives 134217728 + 62128128 + 106496 + 1024 = 196453376.
uint32_t ItemHelper::MakeImageKey(DyeColors color, int32_t archive, int32_t record, bool removeMask)
{
    return static_cast<uint32_t>(color) * 134217728u + static_cast<uint32_t>(archive) * 262144u +
           static_cast<uint32_t>(record) * 2048u + (removeMask ? 1024u : 0u);
}

ImageData ItemHelper::GetInventoryImage(const KorvanmereCoreItem& item)
{
    // The cart is drawn with the wagon container picture and so bypasses the item image cache.
    if (item.IsOfTemplate(ItemGroups::Transportation, Kind(Transportation::Small_cart)))
        return GetContainerImage(InventoryContainerImages::Wagon);
    return GetItemImage(item, true, false, true);
}

ImageData ItemHelper::GetItemImage(const KorvanmereCoreItem& item, bool removeMask, bool forPaperDoll,
                                   bool allowAnimation)
{
    const DyeColors dye = item.dyeColor;
    int32_t archive = item.InventoryTextureArchive();
    int32_t record = item.InventoryTextureRecord();
    // The next record holds another view of the same weapon. Outside the paper doll only the
    // katana uses it; on the paper doll it is used for a weapon that fits either hand and is worn
    // in the right one.
    if (!forPaperDoll)
    {
        if (item.IsOfTemplate(ItemGroups::Weapons, Kind(Weapons::Katana)))
            ++record;
    }
    else if (item.EquipSlot() == EquipSlots::RightHand && ItemEquipTable::GetItemHands(item) == ItemHands::Either)
        ++record;
    // An item with no inventory picture falls back to its world picture. This has to happen before
    // the key is built, so that the picture is cached under the archive and record really loaded.
    if (archive == 0 && record == 0)
    {
        archive = item.ItemTemplate().worldTextureArchive;
        record = item.ItemTemplate().worldTextureRecord;
    }

    const uint32_t key = MakeImageKey(dye, archive, record, removeMask);
    if (const auto found = itemImages.find(key); found != itemImages.end())
        return found->second;

    ImageData data = ImageReader::GetImageData(TextureFile::IndexToFileName(archive), record, 0, true, false,
                                               allowAnimation);
    // Throws before anything is stored, so a failed load leaves no entry in the cache and is tried
    // again on the next call.
    if (data.type == ImageTypes::None)
        throw std::runtime_error("GetItemImage() could not load image data.");
    // These two records get a fixed offset here, before caching, so later hits carry it too.
    if (archive == 237 && (record == 52 || record == 54))
        data.offset = KMPosition(237, 43);
    // The mask texture is made from the bitmap as loaded; ChangeMask replaces that bitmap
    // afterwards, so swapping the two would build the mask from altered pixels.
    ImageReader::UpdateMaskTexture(data);
    if (removeMask)
        data.kmBitmap = ImageProcessing::ChangeMask(data.kmBitmap, 0);
    // Each branch ends by rebuilding the texture, ChangeDye doing it for the first two. Artifacts
    // skip the weapon and armor dye and keep the colors of their picture.
    if ((item.ItemGroup() == ItemGroups::Armor || item.ItemGroup() == ItemGroups::Weapons) && !item.IsArtifact())
        data = ChangeDye(std::move(data), dye, DyeTargets::WeaponsAndArmor);
    else if (item.IsClothing())
        data = ChangeDye(std::move(data), dye, DyeTargets::Clothing);
    else
        ImageReader::UpdateTexture(data);
    itemImages[key] = data;
    return data;
}

// Goes through the cached image with its mask left in and then rebuilds the texture with the
// caller's color. The colored result is not put in the cache, whose key has no room for a mask
// color.
ImageData ItemHelper::GetItemImage(const KorvanmereCoreItem& item, const Color& maskColor, bool forPaperDoll)
{
    ImageData data = GetItemImage(item, false, forPaperDoll, false);
    ImageReader::UpdateTexture(data, maskColor);
    return data;
}

// The bitmap is dyed first and the texture rebuilt from it; without the second step the image
// would still show the old colors.
ImageData ItemHelper::ChangeDye(ImageData imageData, DyeColors dye, DyeTargets target)
{
    imageData.kmBitmap = ImageProcessing::ChangeDye(imageData.kmBitmap, dye, target);
    ImageReader::UpdateTexture(imageData);
    return imageData;
}

ImageData ItemHelper::GetContainerImage(InventoryContainerImages type)
{
    if (const auto found = containerImages.find(type); found != containerImages.end())
        return found->second;
    ImageData data = ImageReader::GetImageData(containerIconsFilename, Kind(type), 0, true, true);
    containerImages[type] = data;
    return data;
}

// Takes the archive from the item but the record from its template's player texture. The result is
// not cached, so each call loads and dyes it again; anything but a cloak gives an empty image.
ImageData ItemHelper::GetCloakInteriorImage(const KorvanmereCoreItem& item)
{
    if (!IsCloak(item))
        return {};
    ImageData data = ImageReader::GetImageData(TextureFile::IndexToFileName(item.InventoryTextureArchive()),
                                               item.ItemTemplate().playerTextureRecord, 0, true, false);
    if (data.type == ImageTypes::None)
        throw std::runtime_error("GetCloakBackImage() could not load image data.");
    return ChangeDye(std::move(data), item.dyeColor, DyeTargets::Clothing);
}

bool ItemHelper::IsCloak(const KorvanmereCoreItem& item)
{
    const int32_t index = item.TemplateIndex();
    return index == Kind(MensClothing::Casual_cloak) || index == Kind(MensClothing::Formal_cloak) ||
           index == Kind(WomensClothing::Casual_cloak) || index == Kind(WomensClothing::Formal_cloak);
}

} // namespace km
