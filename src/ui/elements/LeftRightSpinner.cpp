/*
 * Turns presses on two arrow buttons into events for the owner and shows the number the owner
 * sets. A press records which arrow is held in `action`, a click raises that arrow's event at
 * once, and Update raises it again for as long as `action` stays set. No path from the arrows
 * leads to SetValue, so the number changes only when someone calls it.
 */
#include "ui/elements/LeftRightSpinner.h"

#include "core/content/KorvanmereCore.h"
#include "engine/render/Texture2D.h"
#include "scene/readers/TextureReplacement.h"
#include "ui/elements/Button.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"

#include <string>

namespace km {

LeftRightSpinner::LeftRightSpinner()
    : leftButton(std::make_shared<Button>()), rightButton(std::make_shared<Button>()),
      valueLabel(std::make_shared<TextLabel>())
{
    // The buttons and the label already exist at this point, so the accessors and SetValue work on
    // an inert spinner; it merely lacks children and handlers.
    if (!KorvanmereCore::HasInstance() || !KorvanmereCore::Instance()->IsReady())
        return;

    // Read-only: the picture leaves the CPU once uploaded.
    nativeTexture = KorvanmereUI::GetTextureFromImg(nativeImgName, TextureFormat::ARGB32, true);
    // Without the picture the size is left alone, but the arrows and the label are still set up.
    if (nativeTexture)
        SetSize(TextureReplacement::GetSize(*nativeTexture, nativeImgName, false));
    SetBackgroundTexture(nativeTexture);

    leftButton->SetPosition(Vector2(0, 0));
    leftButton->SetSize(Vector2(11, 9));
    rightButton->SetPosition(Vector2(26, 0));
    rightButton->SetSize(Vector2(11, 9));
    Components().Add(leftButton);
    Components().Add(rightButton);
    // The arrows live as long as the spinner: their handlers may keep `this`.
    leftButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { Click(OnLeftButtonClicked); }).Release();
    rightButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { Click(OnRightButtonClicked); }).Release();
    leftButton->OnMouseDown.Add([this](BaseScreenComponent*, Vector2) { action = Action::Left; }).Release();
    rightButton->OnMouseDown.Add([this](BaseScreenComponent*, Vector2) { action = Action::Right; }).Release();
    // An arrow reports the release of a press it saw wherever the pointer is.
    leftButton->OnMouseUp.Add([this](BaseScreenComponent*, Vector2) { action = Action::None; }).Release();
    rightButton->OnMouseUp.Add([this](BaseScreenComponent*, Vector2) { action = Action::None; }).Release();

    valueLabel->SetPosition(Vector2(0, 2));
    valueLabel->SetSize(Vector2(15, 9));
    valueLabel->SetHorizontalAlignment(HorizontalAlignment::Center);
    valueLabel->SetShadowColor(KorvanmereUI::KorvanmereAlternateShadowColor1);
    Components().Add(valueLabel);

    SetValue(0);
}

LeftRightSpinner::~LeftRightSpinner() = default;

void LeftRightSpinner::SetValue(int32_t v)
{
    value = v;
    valueLabel->SetText(std::to_string(value));
}

void LeftRightSpinner::Click(Event<>& arrowEvent)
{
    // The repeat starts over before the handlers run, so it is counted from this click.
    repeat.Restart();
    arrowEvent.Raise();
}

void LeftRightSpinner::Update()
{
    if (!Enabled())
        return;
    // The arrows see this frame's press and click first.
    Panel::Update();
    // Tick is asked on every enabled frame, held arrow or not; with `action` at None a due tick
    // raises nothing.
    if (!repeat.Tick())
        return;
    if (action == Action::Right)
        OnRightButtonClicked.Raise();
    else if (action == Action::Left)
        OnLeftButtonClicked.Raise();
}

} // namespace km
