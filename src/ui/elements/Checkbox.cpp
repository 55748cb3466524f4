/*
 * Ties a caption label and two tinted pictures to one boolean. Clicks reach a handler added in the
 * constructor, which lives inside the check box's own event and may therefore hold `this`. Update
 * belongs before Draw: it measures the caption and sets the size from which Draw centres the
 * picture.
 */
#include "ui/elements/Checkbox.h"

#include "engine/render/Texture2D.h"
#include "ui/elements/TextLabel.h"
#include "ui/fonts/KorvanmereFont.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>

namespace km {

Checkbox::Checkbox()
    : label(std::make_shared<TextLabel>()),
      checkboxColor(KorvanmereUI::KorvanmereDefaultTextColor),
      uncheckedTexture(KorvanmereUI::GetTextureFromResources(uncheckedPictureName)),
      checkedTexture(KorvanmereUI::GetTextureFromResources(checkedPictureName))
{
    SetParentOf(*label, this);
    label->SetShadowPosition(Vector2(0.0f, 0.0f));
    // The unchecked picture alone decides the box size, so the checked one is stretched to the
    // same rectangle.
    if (uncheckedTexture)
        checkTextureSize =
            Vector2(static_cast<float>(uncheckedTexture->width()), static_cast<float>(uncheckedTexture->height()));
    OnMouseClick
        .Add([this](BaseScreenComponent*, Vector2) {
            // The state flips before the event, so a handler of OnToggleState reads the new value.
            isChecked = !isChecked;
            OnToggleState.Raise();
        })
        .Release();
}

Checkbox::~Checkbox() = default;

void Checkbox::Update()
{
    if (!Enabled())
        return;
    Panel::Update();
    if (const std::shared_ptr<KorvanmereFont>& font = label->Font())
    {
        const bool sdf = font->IsSDFCapable();
        if (sdf != previousSDFState)
        {
            // The caption's size is read below, so a changed font state has to be laid out first.
            label->RefreshLayout();
            previousSDFState = sdf;
        }
    }
    const Vector2 caption = label->Size();
    SetSize(Vector2(checkTextureSize.x + static_cast<float>(checkTextHorzOffset) + caption.x,
                    std::max(checkTextureSize.y, caption.y)));
}

void Checkbox::Draw()
{
    if (!Enabled())
        return;
    Panel::Draw();
    const std::shared_ptr<Texture2D>& picture = isChecked ? checkedTexture : uncheckedTexture;
    if (checkTextureSize == Vector2(0.0f, 0.0f) || !picture)
        return;

    const Rect rect = Rectangle();
    const Vector2 scale = LocalScale();
    const float h = checkTextureSize.y;
    const float captionHeight = label->Size().y;
    // y is in screen pixels and takes the scale, while captionOffset is a label position in native
    // units and does not. Picture 10 and caption 6 high: the caption moves down 2. Picture 6 and
    // caption 10: the picture moves down 2 * scale.y.
    float y = rect.y;
    float captionOffset = 0.0f;
    if (h > captionHeight)
        captionOffset = (h - captionHeight) * 0.5f;
    else
        y = rect.y + scale.y * (Size().y - h) * 0.5f;
    KorvanmereUI::DrawTexture(Rect(rect.x, y, checkTextureSize.x * scale.x, h * scale.y), *picture,
                              ScaleMode::StretchToFill, true, checkboxColor);
    label->SetPosition(Vector2(checkTextureSize.x + static_cast<float>(checkTextHorzOffset),
                               captionOffset + static_cast<float>(checkTextVertOffset)));
    label->Draw();
}

} // namespace km
