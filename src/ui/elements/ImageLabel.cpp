/*
 * Replaces a text label's size and drawing with those of a picture, working both out from MaxWidth
 * on each layout, which SetImage and every visible Draw trigger.
 */
#include "ui/elements/ImageLabel.h"

#include "engine/render/Texture2D.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

void ImageLabel::SetImage(std::shared_ptr<Texture2D> value)
{
    image = std::move(value);
    RefreshLayout();
}

bool ImageLabel::HasImage() const { return image && image->width() != 0 && image->height() != 0; }

void ImageLabel::RefreshLayout()
{
    if (!HasImage())
        return;
    // The base layout goes first, so that the picture's size set below is the one that remains.
    TextLabel::RefreshLayout();
    const Vector2 scale = LocalScale();
    const auto limit = static_cast<float>(MaxWidth());
    imageWidth = scale.x * limit * 0.5f;
    scaleFactor = limit / static_cast<float>(image->width());
    // The same half applies to both sides, which keeps the aspect. MaxWidth 200, scale 2 and a 400
    // x 100 picture give 200 across and 0.5 * 100 * 2 * 0.5 = 50 high.
    imageHeight = scaleFactor * static_cast<float>(image->height()) * scale.y * 0.5f;
    SetSize(Vector2(imageWidth, imageHeight));
}

void ImageLabel::Draw()
{
    if (!Enabled() || !HasImage())
        return;
    Rectangle(); // the parent's scale, for the layout
    RefreshLayout();
    const Rect rect = Rectangle();
    SetSize(Vector2(imageWidth, imageHeight));
    KorvanmereUI::DrawTexture(Rect(rect.x + imageWidth * 0.5f, rect.y, imageWidth, imageHeight), *image,
                              ScaleMode::StretchToFill, true);
}

} // namespace km
