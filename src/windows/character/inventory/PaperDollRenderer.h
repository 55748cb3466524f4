#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2Int.h"
#include "scene/readers/ImageData.h"
#include "windows/character/inventory/PaperDollLayout.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace km {

class PlayerEntity;
class Texture2D;

// Composes the player's character (cloak interior, body and head, then the
// worn items by draw order) into one texture of scale x 110 by scale x 184
// pixels, on the CPU, and remembers where each item was drawn so that a point
// on the doll traces back to its equip slot. Pixels of an item's mask are
// left out. The UI root owns one renderer (scale 8); every doll shows its
// texture, which each refresh overwrites in place and uploads once.
class PaperDollRenderer
{
public:
    enum LayerFlags : int32_t
    {
        None = 0,
        CloakInterior = 1,
        Body = 2,
        Items = 4,
        All = 7,
    };

    explicit PaperDollRenderer(float scale);
    ~PaperDollRenderer();

    // A new texture of the scale (at least 1); dolls keep the old one until
    // their next refresh.
    void ChangeRenderScale(float scale);
    const std::shared_ptr<Texture2D>& PaperDollTexture() const { return paperDollTexture; }
    float Scale() const { return scale; }
    // Renders the layers for the entity (the player when null). A doll whose
    // body and items are suppressed stays transparent.
    void Refresh(int32_t layers = All, PlayerEntity* playerEntity = nullptr, bool suppressed = false);
    // The equip slot under a point of the doll (0 to 110, 0 to 184); 255 for none.
    uint8_t GetEquipIndex(float x, float y) const;
    const std::vector<PaperDollLayout::ItemElement>& ItemLayout() const { return itemLayout; }

private:
    Vector2Int TargetSize() const;
    void DrawCloakInterior(PlayerEntity& entity);
    void DrawBody(PlayerEntity& entity);
    void DrawItems(PlayerEntity& entity);
    // The image at its classic screen offset (or at screenRect) through the
    // source rectangle (texture fractions, origin bottom left).
    void DrawTexture(const ImageData& image, const ItemPtr& item, const Rect* screenRect = nullptr,
                     const Rect& source = Rect(0.0f, 0.0f, 1.0f, 1.0f));
    void Blit(const Texture2D& texture, const Texture2D* mask, const Rect& target, const Rect& source);

    float scale = 1.0f;
    std::shared_ptr<Texture2D> paperDollTexture;
    std::vector<Color32> pixels; // top row first while composing
    std::vector<PaperDollLayout::ItemElement> itemLayout;
};

} // namespace km
