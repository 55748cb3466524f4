// Mask and dye changes of palette bitmaps, and the dye and metal tables of ImageProcessing.
#include "scene/readers/ImageProcessing.h"

namespace km {

namespace {

// The two runs adjoin: clothing is 96 to 111 and metal 112 to 127. Some dye tables map one run
// into the other, so dyeing a bitmap for both targets in turn can recolour pixels twice. White
// clothing becomes 112 to 127, which a later metal dye changes again.
constexpr int32_t clothingFirstIndex = 96;
constexpr int32_t metalFirstIndex = 112;
constexpr int32_t tableLength = 16;

// Sixteen consecutive indices from `first`. Run(239) ends at 254, so it does not produce 255, the
// index ChangeMask replaces.
constexpr ImageProcessing::ColorTable Run(uint8_t first)
{
    ImageProcessing::ColorTable table{};
    for (int32_t i = 0; i < tableLength; ++i)
        table[i] = static_cast<uint8_t>(first + i);
    return table;
}

// Dyes without a metal of their own give None, for which GetMetalColorTable returns a table that
// changes nothing.
MetalTypes MetalOfDye(DyeColors dye)
{
    switch (dye)
    {
    case DyeColors::Iron:
        return MetalTypes::Iron;
    case DyeColors::Steel:
        return MetalTypes::Steel;
    case DyeColors::Silver:
        return MetalTypes::Silver;
    case DyeColors::Elven:
        return MetalTypes::Elven;
    case DyeColors::Dwarven:
        return MetalTypes::Dwarven;
    case DyeColors::Mithril:
        return MetalTypes::Mithril;
    case DyeColors::Adamantium:
        return MetalTypes::Adamantium;
    case DyeColors::Ebony:
        return MetalTypes::Ebony;
    case DyeColors::Orcish:
        return MetalTypes::Orcish;
    case DyeColors::Voraic:
        return MetalTypes::Voraic;
    default:
        return MetalTypes::None;
    }
}

// The first palette index of a clothing dye's run of sixteen.
uint8_t ClothingDyeBase(DyeColors dye)
{
    // Metal dyes also reach the default, so applying one to clothing leaves the bitmap's indices
    // as they were.
    switch (dye)
    {
    case DyeColors::Grey:
        return 80;
    case DyeColors::Red:
        return 239;
    case DyeColors::DarkBrown:
        return 32;
    case DyeColors::Purple:
        return 48;
    case DyeColors::LightBrown:
        return 64;
    case DyeColors::White:
        return 112;
    case DyeColors::Aquamarine:
        return 128;
    case DyeColors::Yellow:
        return 144;
    case DyeColors::Green:
        return 160;
    default:
        // Blue and any other dye keep the clothing as it is.
        return static_cast<uint8_t>(clothingFirstIndex);
    }
}

} // namespace

KMBitmap ImageProcessing::ChangeMask(const KMBitmap& srcBitmap, uint8_t replaceWith)
{
    // An empty source gives a default-constructed bitmap, not a copy, so nothing else the source
    // holds is carried over.
    if (srcBitmap.IsEmpty())
        return KMBitmap();
    KMBitmap result = srcBitmap;
    for (uint8_t& index : result.Data)
        if (index == 255)
            index = replaceWith;
    return result;
}

// Looks up each index of the target's run once, by its distance from the start of the run. Red
// clothing turns index 100 into entry 4 of the run from 239, which is 243; Iron turns metal index
// 114 into entry 2 of its table, 87.
KMBitmap ImageProcessing::ChangeDye(const KMBitmap& srcBitmap, DyeColors dye, DyeTargets target)
{
    KMBitmap result = srcBitmap;
    const std::optional<ColorTable> table = GetDyeColorTable(dye, target);
    // Reached only for a target that is neither of the two named ones; the copy is returned
    // undyed.
    if (!table)
        return result;
    const int32_t first = target == DyeTargets::Clothing ? clothingFirstIndex : metalFirstIndex;
    // The lookup replaces the value in one step, so a result that falls inside the run again, such
    // as 119 for Iron, is not mapped a second time.
    for (uint8_t& index : result.Data)
        if (index >= first && index < first + tableLength)
            index = (*table)[index - first];
    return result;
}

// A dye that does not suit the target still gives a table, one that maps every index to itself.
// Callers therefore cannot use an empty result to detect an unsuitable dye.
std::optional<ImageProcessing::ColorTable> ImageProcessing::GetDyeColorTable(DyeColors dye, DyeTargets target)
{
    switch (target)
    {
    case DyeTargets::Clothing:
        return Run(ClothingDyeBase(dye));
    case DyeTargets::WeaponsAndArmor:
        return GetMetalColorTable(MetalOfDye(dye));
    }
    return std::nullopt;
}

// Entry n replaces palette index 112 + n, so each table needs exactly sixteen entries in that
// order.
ImageProcessing::ColorTable ImageProcessing::GetMetalColorTable(MetalTypes metalType)
{
    switch (metalType)
    {
    case MetalTypes::Iron:
        return {119, 120, 87, 121, 88, 89, 122, 90, 123, 91, 124, 92, 125, 93, 94, 95};
    case MetalTypes::Silver:
        return {224, 112, 80, 113, 81, 114, 115, 82, 116, 83, 117, 84, 85, 86, 87, 88};
    case MetalTypes::Elven:
        // Differs from Silver only in entries 12, 14 and 15.
        return {224, 112, 80, 113, 81, 114, 115, 82, 116, 83, 117, 84, 118, 86, 119, 120};
    case MetalTypes::Dwarven:
        return Run(144);
    case MetalTypes::Mithril:
        // Entries 0 to 8 lie in the clothing run, so a clothing dye applied afterwards would also
        // change these metal pixels.
        return {103, 104, 105, 106, 107, 108, 109, 110, 111, 216, 217, 218, 219, 220, 221, 222};
    case MetalTypes::Adamantium:
        return {90, 91, 124, 92, 125, 93, 126, 94, 127, 216, 217, 218, 219, 220, 221, 222};
    case MetalTypes::Ebony:
        return {119, 120, 121, 122, 123, 124, 125, 126, 127, 216, 217, 218, 219, 220, 221, 222};
    case MetalTypes::Orcish:
        return {198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 216, 217, 218, 219, 220, 221};
    case MetalTypes::Voraic:
        return Run(239);
    default:
        // Steel, None and anything else: the metal indices unchanged.
        return Run(static_cast<uint8_t>(metalFirstIndex));
    }
}

// Reverses MetalOfDye for the named metals, but not for None: a dye such as Red maps to None
// there, and None comes back from here as Silver.
DyeColors ImageProcessing::GetMetalDyeColor(MetalTypes metalType)
{
    switch (metalType)
    {
    case MetalTypes::Iron:
        return DyeColors::Iron;
    case MetalTypes::Steel:
        return DyeColors::Steel;
    case MetalTypes::Elven:
        return DyeColors::Elven;
    case MetalTypes::Dwarven:
        return DyeColors::Dwarven;
    case MetalTypes::Mithril:
        return DyeColors::Mithril;
    case MetalTypes::Adamantium:
        return DyeColors::Adamantium;
    case MetalTypes::Ebony:
        return DyeColors::Ebony;
    case MetalTypes::Orcish:
        return DyeColors::Orcish;
    case MetalTypes::Voraic:
        return DyeColors::Voraic;
    default:
        // Silver, None and anything else.
        return DyeColors::Silver;
    }
}

} // namespace km
