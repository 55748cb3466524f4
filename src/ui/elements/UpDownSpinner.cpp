#include "ui/elements/UpDownSpinner.h"

#include "core/content/KorvanmereCore.h"
#include "engine/render/Texture2D.h"
#include "ui/elements/Button.h"
#include "ui/elements/TextFit.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"

#include <string>

namespace km {

namespace {

bool ContentReady() { return KorvanmereCore::HasInstance() && KorvanmereCore::Instance()->IsReady(); }

FilterMode RootFilterMode()
{
    const KorvanmereUI* root = KorvanmereUI::Current();
    return root ? root->GlobalFilterMode() : FilterMode::Point;
}

} // namespace

UpDownSpinner::UpDownSpinner()
{
    MakeParts();
    if (!ContentReady())
        return;
    // Read-only: the picture leaves the CPU once uploaded.
    nativeTexture = KorvanmereUI::GetTextureFromImg(nativeImgName, TextureFormat::ARGB32, true);
    SetSize(Vector2(15, 20));
    SetBackgroundTexture(nativeTexture);
    Place(upButton, Rect(0, 0, 15, 7));
    valueSlot = Rect(0, 7, 15, 6);
    Place(valueLabel, valueSlot);
    Place(downButton, Rect(0, 13, 15, 7));
    WireArrows();
    SetValue(0);
}

UpDownSpinner::UpDownSpinner(const Rect& spinnerRect, const Rect& upButtonRect, const Rect& downButtonRect,
                             const Rect& valueLabelRect, int32_t initialValue,
                             std::shared_ptr<Texture2D> customBackground)
{
    MakeParts();
    if (!ContentReady())
        return;
    SetPosition(Vector2(spinnerRect.x, spinnerRect.y));
    SetSize(Vector2(spinnerRect.width, spinnerRect.height));
    if (customBackground)
    {
        customBackground->SetFilterMode(RootFilterMode());
        SetBackgroundTexture(customBackground);
    }
    Place(upButton, upButtonRect);
    valueSlot = valueLabelRect;
    Place(valueLabel, valueSlot);
    Place(downButton, downButtonRect);
    WireArrows();
    SetValue(initialValue);
}

UpDownSpinner::~UpDownSpinner() = default;

std::shared_ptr<UpDownSpinner> UpDownSpinner::Create(const Rect& spinnerRect, const Rect& upButtonRect,
                                                     const Rect& downButtonRect, const Rect& valueLabelRect,
                                                     int32_t initialValue,
                                                     std::shared_ptr<Texture2D> customBackground, Panel* parentPanel)
{
    auto spinner = std::make_shared<UpDownSpinner>(spinnerRect, upButtonRect, downButtonRect, valueLabelRect,
                                                   initialValue, std::move(customBackground));
    if (parentPanel)
        parentPanel->Components().Add(spinner);
    return spinner;
}

void UpDownSpinner::MakeParts()
{
    upButton = std::make_shared<Button>();
    downButton = std::make_shared<Button>();
    valueLabel = std::make_shared<TextLabel>();
    valueLabel->SetHorizontalAlignment(HorizontalAlignment::Center);
    valueLabel->SetShadowColor(KorvanmereUI::KorvanmereAlternateShadowColor1);
}

void UpDownSpinner::Place(const std::shared_ptr<BaseScreenComponent>& part, const Rect& rect)
{
    part->SetPosition(Vector2(rect.x, rect.y));
    part->SetSize(Vector2(rect.width, rect.height));
    Components().Add(part);
}

void UpDownSpinner::WireArrows()
{
    // The arrows live as long as the spinner: their handlers may keep `this`.
    upButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { StepUp(); }).Release();
    downButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { StepDown(); }).Release();
    upButton->OnMouseDown.Add([this](BaseScreenComponent*, Vector2) { action = Action::Up; }).Release();
    downButton->OnMouseDown.Add([this](BaseScreenComponent*, Vector2) { action = Action::Down; }).Release();
    // An arrow reports the release of a press it saw wherever the pointer is.
    upButton->OnMouseUp.Add([this](BaseScreenComponent*, Vector2) { action = Action::None; }).Release();
    downButton->OnMouseUp.Add([this](BaseScreenComponent*, Vector2) { action = Action::None; }).Release();
}

void UpDownSpinner::SetValue(int32_t v)
{
    if (HasRange())
    {
        if (v < minValue)
            v = minValue;
        else if (v > maxValue)
            v = maxValue;
    }
    value = v;
    valueLabel->SetText(std::to_string(value));
    // A font taller than the slot (the classic one is not) would run the
    // number under the arrows.
    ShrinkTextToFit(*valueLabel, Vector2(valueSlot.width, valueSlot.height));
    OnValueChanged.Raise();
}

void UpDownSpinner::SetRange(int32_t min, int32_t max)
{
    minValue = min;
    maxValue = max;
    SetValue(value);
}

void UpDownSpinner::SetMinValue(int32_t v)
{
    minValue = v;
    SetValue(value);
}

void UpDownSpinner::SetMaxValue(int32_t v)
{
    maxValue = v;
    SetValue(value);
}

void UpDownSpinner::SetMouseOverBackgroundColor(const Color& colour)
{
    upButton->SetMouseOverBackgroundColor(colour);
    downButton->SetMouseOverBackgroundColor(colour);
}

void UpDownSpinner::StepUp()
{
    if (HasRange())
        SetValue(value + 1);
    repeat.Restart();
    OnUpButtonClicked.Raise();
}

void UpDownSpinner::StepDown()
{
    if (HasRange())
        SetValue(value - 1);
    repeat.Restart();
    OnDownButtonClicked.Raise();
}

void UpDownSpinner::Update()
{
    if (!Enabled())
        return;
    // The arrows see this frame's press and click first.
    Panel::Update();
    if (!repeat.Tick())
        return;
    if (action == Action::Up)
        StepUp();
    else if (action == Action::Down)
        StepDown();
}

} // namespace km
