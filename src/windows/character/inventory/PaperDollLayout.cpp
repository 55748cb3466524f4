/*
 * Arithmetic and table lookups for the doll, with no changing state of their own. BackgroundName
 * turns a place into a file name, the armour functions give a label's number and colour, and
 * TargetRect and GetEquipIndex share one scale from 110 x 184 doll units to target pixels.
 * TargetRect places a picture when it is drawn; GetEquipIndex later searches such rectangles, so
 * both need the same target size.
 */
#include "windows/character/inventory/PaperDollLayout.h"

#include "engine/render/Texture2D.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

namespace PaperDollLayout {

// Region 17 holds '0' and gives SCBG00I0.IMG. The digits 4, 7 and 8 do not occur here;
// BackgroundName uses them for towns, dungeons and graveyards.
const std::array<char, 62> regionBackgroundIdxChars = {
    '3', '1', '2', '2', '2', '0', '5', '1', '5', '2', // 0-9
    '1', '1', '2', '2', '2', '0', '2', '0', '2', '2', // 10-19
    '3', '0', '5', '6', '2', '2', '2', '2', '0', '0', // 20-29
    '0', '0', '0', '6', '6', '6', '0', '6', '6', '0', // 30-39
    '6', '0', '0', '3', '3', '3', '3', '3', '3', '5', // 40-49
    '5', '5', '5', '1', '3', '3', '3', '2', '0', '0', // 50-59
    '2', '3',                                         // 60-61
};

std::string BackgroundName(const BackgroundPlace& place, const std::string& raceBackground)
{
    const int32_t region = place.regionIndex;
    if (!place.geographicBackgrounds || region < 0 || region >= place.regionCount ||
        region >= static_cast<int32_t>(regionBackgroundIdxChars.size()))
        return raceBackground;
    // Order matters: a town wins over a dungeon, and a dungeon over a graveyard.
    if (place.inTown)
        return "SCBG04I0.IMG";
    if (place.inDungeon)
        return "SCBG07I0.IMG";
    if (place.atGraveyard)
        return "SCBG08I0.IMG";
    return std::string("SCBG0") + regionBackgroundIdxChars[static_cast<size_t>(region)] + "I0.IMG";
}

int32_t ArmourValueShown(int32_t armorValue, int32_t decreasedModifier, int32_t increasedModifier)
{
    // Lower armour values show higher numbers: 63 with modifiers 2 and 0 gives 2 + 37 / 5 - 0 = 9.
    return decreasedModifier + (100 - armorValue) / 5 - increasedModifier;
}

Color ArmourValueColour(int32_t decreasedModifier, int32_t increasedModifier)
{
    const int32_t difference = decreasedModifier - increasedModifier;
    if (difference < 0)
        return KorvanmereUI::KorvanmereCoreStatDrainedTextColor;
    if (difference > 0)
        return KorvanmereUI::KorvanmereCoreStatIncreasedTextColor;
    return KorvanmereUI::KorvanmereDefaultTextColor;
}

Rect TargetRect(const Rect& screenRect, Vector2Int targetSize)
{
    const float sx = static_cast<float>(targetSize.x) / paperDollWidth;
    const float sy = static_cast<float>(targetSize.y) / paperDollHeight;
    // With an 880 x 1472 target, screen (210, 28, 20, 30) becomes (80, 160, 160, 240). Nothing is
    // clipped here.
    return Rect(sx * (screenRect.x - originX), sy * (screenRect.y - originY), screenRect.width * sx,
                screenRect.height * sy);
}

uint8_t GetEquipIndex(const std::vector<ItemElement>& layout, float x, float y, Vector2Int targetSize)
{
    const float px = static_cast<float>(targetSize.x) / paperDollWidth * x;
    const float py = static_cast<float>(targetSize.y) / paperDollHeight * y;
    // Backwards, because the last drawn picture lies on top.
    for (auto element = layout.rbegin(); element != layout.rend(); ++element)
    {
        if (!element->item || !element->texture)
            continue;
        const Rect& r = element->rect;
        // The right and bottom edges count as outside, so a rectangle of no size is passed over
        // before the divisions below.
        if (px < r.x || px >= r.x + r.width || py < r.y || py >= r.y + r.height)
            continue;
        const Texture2D& texture = *element->texture;
        const auto column = static_cast<int32_t>((px - r.x) / r.width * static_cast<float>(texture.width()));
        // Texture rows count from the bottom.
        const int32_t row =
            texture.height() - 1 - static_cast<int32_t>((py - r.y) / r.height * static_cast<float>(texture.height()));
        // A transparent pixel lets the search go on to the picture beneath.
        if (texture.GetPixel32(column, row).a != 0)
            return static_cast<uint8_t>(element->item->EquipSlot());
    }
    return noEquipIndex;
}

} // namespace PaperDollLayout

} // namespace km
