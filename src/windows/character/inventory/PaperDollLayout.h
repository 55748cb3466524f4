#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2Int.h"
#include "rules/items/KorvanmereCoreItem.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace km {

class Texture2D;

// The sums behind the paper doll and its renderer: which background a place
// shows, the armour values beside the doll, where a classic picture lands in
// the renderer's target and which equip slot a point of the doll touches.
namespace PaperDollLayout {

constexpr int32_t paperDollWidth = 110;
constexpr int32_t paperDollHeight = 184;
// The clothed body is cut at this many rows from its top into an upper and
// a lower part.
constexpr int32_t waistHeight = 40;
// The doll's top-left corner on the classic 320 x 200 screen: picture
// offsets in the classic files are screen positions.
constexpr int32_t originX = 200;
constexpr int32_t originY = 8;
// No equip slot under the point.
constexpr uint8_t noEquipIndex = 255;

// One digit per region, completing "SCBG0" + digit + "I0.IMG".
extern const std::array<char, 62> regionBackgroundIdxChars;

// Where the player stands, as the background choice needs it.
struct BackgroundPlace
{
    bool geographicBackgrounds = false;
    // The political value of the map pixel less 128; -1 for none.
    int32_t regionIndex = -1;
    int32_t regionCount = 0;
    bool inTown = false;
    bool inDungeon = false;
    bool atGraveyard = false;
};

// The background file: by place and region with geographic backgrounds on
// and a known region, else the race's own.
std::string BackgroundName(const BackgroundPlace& place, const std::string& raceBackground);

// The value beside a body part: D + (100 - armour) / 5 - I, truncating.
int32_t ArmourValueShown(int32_t armorValue, int32_t decreasedModifier, int32_t increasedModifier);
// Drained when D - I is below 0, increased above, else the default colour.
Color ArmourValueColour(int32_t decreasedModifier, int32_t increasedModifier);

// A rectangle in classic screen units into pixels of a target of that size
// (origin top left).
Rect TargetRect(const Rect& screenRect, Vector2Int targetSize);

// One drawn item picture, in drawing order.
struct ItemElement
{
    ItemPtr item;
    Rect rect; // render-target pixels, origin top left
    std::shared_ptr<Texture2D> texture;
};

// The equip slot of the last drawn element whose opaque pixel lies under the
// point (doll units, 0 to 110 and 0 to 184); noEquipIndex for none. The
// textures must stay readable.
uint8_t GetEquipIndex(const std::vector<ItemElement>& layout, float x, float y, Vector2Int targetSize);

} // namespace PaperDollLayout

} // namespace km
