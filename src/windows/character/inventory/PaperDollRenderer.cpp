/*
 * Paints a character in software into a top-first pixel buffer and copies the result, turned
 * upside down, into a texture. Refresh clears the buffer and the item layout, then draws the
 * cloak's inside, the body and the worn items, each over the last. Every picture passes through
 * DrawTexture, which works out its target rectangle, has Blit mix its pixels in and, for items,
 * records the rectangle. That record is in drawing order and serves GetEquipIndex until the next
 * Refresh or scale change.
 */
#include "windows/character/inventory/PaperDollRenderer.h"

#include "classic_data/character/Genders.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/render/Texture2D.h"
#include "rules/items/ItemEquipTable.h"
#include "rules/items/ItemHelper.h"
#include "rules/player/PlayerEntity.h"
#include "scene/readers/ImageReader.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/character/elements/ItemPictures.h"
#include "windows/character/inventory/InventoryServices.h"

#include <algorithm>
#include <cmath>

namespace km {

using namespace PaperDollLayout;

PaperDollRenderer::PaperDollRenderer(float scale_)
{
    ChangeRenderScale(scale_);
}

PaperDollRenderer::~PaperDollRenderer() = default;

void PaperDollRenderer::ChangeRenderScale(float scale_)
{
    // A smaller scale is raised to 1, so the target is at least 110 x 184.
    scale = std::max(scale_, 1.0f);
    const auto width = static_cast<int32_t>(scale * paperDollWidth);
    const auto height = static_cast<int32_t>(scale * paperDollHeight);
    // A new object each time: a panel showing the old texture must be given this one, which stays
    // unpainted until Refresh.
    paperDollTexture = std::make_shared<Texture2D>(width, height, TextureFormat::ARGB32, false, true);
    if (KorvanmereUI::HasInstance())
        paperDollTexture->SetFilterMode(KorvanmereUI::Instance()->GlobalFilterMode());
    // Its rectangles are in pixels of the old target size.
    itemLayout.clear();
}

Vector2Int PaperDollRenderer::TargetSize() const
{
    return Vector2Int(paperDollTexture->width(), paperDollTexture->height());
}

void PaperDollRenderer::Refresh(int32_t layers, PlayerEntity* playerEntity, bool suppressed)
{
    itemLayout.clear();
    PlayerEntity* entity = playerEntity ? playerEntity : PlayerEntity::Current();
    const Vector2Int size = TargetSize();
    // With no entity, or a suppressed one, this leaves the picture fully transparent and nothing
    // to hit.
    pixels.assign(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), Color32(0, 0, 0, 0));
    if (entity && !suppressed)
    {
        // The calls run from back to front; changing their order changes what covers what.
        if ((layers & CloakInterior) != 0)
            DrawCloakInterior(*entity);
        if ((layers & Body) != 0)
            DrawBody(*entity);
        if ((layers & Items) != 0)
            DrawItems(*entity);
    }
    // The texture keeps its rows from the bottom.
    std::vector<Color32> rows(pixels.size());
    // At a height of 1472, buffer row 0 goes to texture row 1471.
    for (int32_t y = 0; y < size.y; ++y)
        std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(y) * size.x, size.x,
                    rows.begin() + static_cast<ptrdiff_t>(size.y - 1 - y) * size.x);
    paperDollTexture->SetPixels32(std::move(rows));
}

uint8_t PaperDollRenderer::GetEquipIndex(float x, float y) const
{
    return PaperDollLayout::GetEquipIndex(itemLayout, x, y, TargetSize());
}

void PaperDollRenderer::DrawCloakInterior(PlayerEntity& entity)
{
    // At most one lining is drawn, and Cloak2 comes before Cloak1.
    ItemPtr cloak = entity.ItemEquipTable().GetItem(EquipSlots::Cloak2);
    if (!cloak)
        cloak = entity.ItemEquipTable().GetItem(EquipSlots::Cloak1);
    if (!cloak)
        return;
    // The inside belongs to the cloak when clicked.
    DrawTexture(KorvanmereCore::ItemHelper().GetCloakInteriorImage(*cloak), cloak);
}

void PaperDollRenderer::DrawBody(PlayerEntity& entity)
{
    const RaceTemplate race = entity.GetLiveRaceTemplate();
    const Genders gender = entity.Gender();
    // Any other gender draws neither body nor head.
    if (gender != Genders::Male && gender != Genders::Female)
        return;
    const bool female = gender == Genders::Female;
    ImageData head;
    // A hook that returns false leaves the head to the race's pictures, chosen by face index.
    if (!InventoryServices::CustomHeadImage || !InventoryServices::CustomHeadImage(entity, head))
        head = ImageReader::GetImageData(female ? race.PaperDollHeadsFemale : race.PaperDollHeadsMale,
                                         entity.FaceIndex(), 0, true, true);
    const ImageData unclothed = ImageReader::GetImageData(
        female ? race.PaperDollBodyFemaleUnclothed : race.PaperDollBodyMaleUnclothed, 0, 0, true, true);
    const ImageData clothed = ImageReader::GetImageData(
        female ? race.PaperDollBodyFemaleClothed : race.PaperDollBodyMaleClothed, 0, 0, true, true);

    // The body and head carry no item, so they are painted without a mask and never enter the
    // click layout.
    DrawTexture(unclothed, nullptr);
    // The height test makes sure that rows remain below the waist for the lower part.
    if (!KorvanmereCore::Settings().PlayerNudity() && clothed.texture && clothed.height > waistHeight)
    {
        const auto h = static_cast<float>(clothed.height);
        const auto x = static_cast<float>(clothed.offset.X);
        const auto y = static_cast<float>(clothed.offset.Y);
        const auto w = static_cast<float>(clothed.width);
        if (!entity.ItemEquipTable().IsUpperClothed())
        {
            const Rect upper(x, y, w, waistHeight);
            // Source rectangles count from the bottom: for a picture 160 high, the upper 40 rows
            // start at 0.75 and span 0.25, and the lower part takes 0 to 0.75.
            DrawTexture(clothed, nullptr, &upper, Rect(0.0f, 1.0f - waistHeight / h, 1.0f, waistHeight / h));
        }
        if (!entity.ItemEquipTable().IsLowerClothed())
        {
            const Rect lower(x, y + waistHeight, w, h - waistHeight);
            DrawTexture(clothed, nullptr, &lower, Rect(0.0f, 0.0f, 1.0f, 1.0f - waistHeight / h));
        }
    }
    DrawTexture(head, nullptr);
}

void PaperDollRenderer::DrawItems(PlayerEntity& entity)
{
    std::vector<ItemPtr> worn;
    for (int32_t slot = 0; slot < ItemEquipTable::EquipTableLength(); ++slot)
        if (ItemPtr item = entity.ItemEquipTable().GetItem(static_cast<EquipSlots>(slot)))
            worn.push_back(std::move(item));
    // Stable, so that items of equal draw order keep their slot order and overlap the same way at
    // each refresh.
    std::stable_sort(worn.begin(), worn.end(),
                     [](const ItemPtr& a, const ItemPtr& b) { return a->drawOrder < b->drawOrder; });
    for (const ItemPtr& item : worn)
    {
        const ItemGroups group = item->ItemGroup();
        // Jewellery in slots numbered below Head is left out of the picture and so cannot be hit
        // by a click on it either.
        const bool drawn = group == ItemGroups::Armor || group == ItemGroups::Weapons ||
                           group == ItemGroups::MensClothing || group == ItemGroups::WomensClothing ||
                           (group == ItemGroups::Jewellery &&
                            static_cast<int32_t>(item->EquipSlot()) >= static_cast<int32_t>(EquipSlots::Head));
        if (drawn)
            DrawTexture(PaperDollPictureOrNone(*item), item);
    }
}

void PaperDollRenderer::DrawTexture(const ImageData& image, const ItemPtr& item, const Rect* screenRect,
                                    const Rect& source)
{
    if (!image.texture)
        return;
    const Rect screen = screenRect ? *screenRect
                                   : Rect(static_cast<float>(image.offset.X), static_cast<float>(image.offset.Y),
                                          static_cast<float>(image.width), static_cast<float>(image.height));
    Rect target = TargetRect(screen, TargetSize());
    // The hook also runs for body parts, with a null item, and may change the rectangle. It comes
    // before both the painting and the layout entry, so clicks follow the moved picture.
    if (InventoryServices::OverridePaperdollItemRect)
        InventoryServices::OverridePaperdollItemRect(item.get(), image, scale, target);
    Blit(*image.texture, item ? image.maskTexture.get() : nullptr, target, source);
    if (item)
        itemLayout.push_back({item, target, image.texture});
}

void PaperDollRenderer::Blit(const Texture2D& texture, const Texture2D* mask, const Rect& target,
                             const Rect& source)
{
    const Vector2Int size = TargetSize();
    // Only the loop bounds are clipped. The sampling below still uses the full target, so a
    // picture hanging over the edge is cut, not squeezed.
    const auto x0 = std::max(0, static_cast<int32_t>(std::lround(target.x)));
    const auto y0 = std::max(0, static_cast<int32_t>(std::lround(target.y)));
    const auto x1 = std::min(size.x, static_cast<int32_t>(std::lround(target.x + target.width)));
    const auto y1 = std::min(size.y, static_cast<int32_t>(std::lround(target.y + target.height)));
    if (x0 >= x1 || y0 >= y1 || target.width <= 0.0f || target.height <= 0.0f)
        return;
    const std::vector<Color32>& src = texture.GetPixels32();
    const int32_t tw = texture.width();
    const int32_t th = texture.height();
    // One index reads both picture and mask, so a mask of another size is ignored.
    const std::vector<Color32>* maskPixels =
        mask && mask->width() == tw && mask->height() == th ? &mask->GetPixels32() : nullptr;
    for (int32_t y = y0; y < y1; ++y)
    {
        // Rows of the target from the top; source rows from the bottom.
        const float v = 1.0f - ((static_cast<float>(y) + 0.5f - target.y) / target.height);
        // Sampled at pixel centres: for a whole picture of 20 rows on a target 160 high, the first
        // pixel gives v = 0.997 and row 19, the texture's top row.
        const auto row = std::clamp(static_cast<int32_t>((source.y + v * source.height) * static_cast<float>(th)), 0,
                                    th - 1);
        Color32* out = &pixels[static_cast<size_t>(y) * static_cast<size_t>(size.x)];
        for (int32_t x = x0; x < x1; ++x)
        {
            const float u = (static_cast<float>(x) + 0.5f - target.x) / target.width;
            const auto column = std::clamp(static_cast<int32_t>((source.x + u * source.width) * static_cast<float>(tw)),
                                           0, tw - 1);
            const size_t at = static_cast<size_t>(row) * static_cast<size_t>(tw) + static_cast<size_t>(column);
            const Color32 colour = src[at];
            // A mask pixel with any alpha hides the item there.
            if (colour.a == 0 || (maskPixels && (*maskPixels)[at].a != 0))
                continue;
            if (colour.a == 255)
            {
                out[x] = colour;
                continue;
            }
            // Over what is already drawn.
            const Color32 under = out[x];
            const int32_t a = colour.a;
            const auto mix = [a](uint8_t top, uint8_t bottom) {
                // With a = 128, 200 over 100 gives (25600 + 12700) / 255 = 150. The products are
                // ints, so they do not overflow a byte.
                return static_cast<uint8_t>((top * a + bottom * (255 - a)) / 255);
            };
            out[x] = Color32(mix(colour.r, under.r), mix(colour.g, under.g), mix(colour.b, under.b),
                             static_cast<uint8_t>(a + under.a * (255 - a) / 255));
        }
    }
}

} // namespace km
