/*
 * Turns three kinds of input (a drag in the field, the hue strip, typed hexadecimal digits) into
 * one current colour, which is kept as the fill of pickerPanel. The handlers end in ShowColor,
 * which writes that fill and the read-outs; OkClicked reads it back, hands it on and closes the
 * window. SetColor moves the strip, the crosshair and the field to match a given colour, while
 * HueChanged and UpdateDrag look the colour up in fieldPixels, so ShowField must have filled those
 * first. Setup creates the controls and has to come before SetColor or HueChanged can have an
 * effect.
 */
#include "windows/settings/ColorPicker.h"

#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "player/InputManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/Outline.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace km {

namespace {

constexpr km::Color pickerPanelBackground{0.0f, 0.0f, 0.0f, 0.7f};
constexpr km::Color hueStripTint{1.0f, 1.0f, 1.0f, 0.7f};
// Setup adds this to the slider's total as well: 50 + 360 - 1 = 409, and 409 - 50 leaves 359, the
// index of the last hue.
constexpr int32_t hueDisplayUnits = 50;
constexpr float hueStripHeight = 10.0f;
// The field is 90 high from the panel's top, so the strip starts 5 units below it and ends at 105,
// within the panel's 120.
constexpr float hueStripY = 95.0f;
constexpr Vector2 okButtonSize{39.0f, 22.0f};
constexpr float okButtonCentreX = 47.0f;
constexpr float okButtonY = 75.0f;
// A stand-in marker when the crosshair picture is missing, in texels.
constexpr int32_t fallbackCrosshairTexels = 8;

// Saturation and value are dropped. A grey has no hue and gives 0, so the field shown for it is
// the red one.
float FieldHue(const km::Color& color)
{
    float h = 0.0f, s = 0.0f, v = 0.0f;
    ColorPicker::RGBToHSV(color, h, s, v);
    return h;
}

} // namespace

// Without a sender the picker starts at white, and OK reports the colour through the event alone.
ColorPicker::ColorPicker(IUserInterfaceManager* manager, std::shared_ptr<IUserInterfaceWindow> previous)
    : ColorPicker(manager, std::move(previous), nullptr)
{
}

ColorPicker::ColorPicker(IUserInterfaceManager* manager, std::shared_ptr<IUserInterfaceWindow> previous,
                         Button* sender)
    : KorvanmerePopupWindow(manager, std::move(previous)), colors(GetColors()), sender(sender)
{
}

ColorPicker::~ColorPicker() = default;

// ---------------------------------------------------------------- colour maths

void ColorPicker::RGBToHSV(const km::Color& color, float& h, float& s, float& v)
{
    // Hue, saturation and value all come out on a scale of 0 to 1 for channels in that range;
    // alpha is ignored.
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    const float delta = max - min;
    v = max;
    // Black has a maximum of 0, so the test keeps the division from being 0 / 0.
    s = max > 0.0f ? delta / max : 0.0f;
    // Equal channels would divide by zero below. Hue 0 stands for "none" here, and saturation has
    // already become 0.
    if (delta <= 0.0f)
    {
        h = 0.0f;
        return;
    }
    // The largest channel picks the third of the colour circle, counted in sixths: red around 0,
    // green around 2, blue around 4.
    if (max == color.r)
        h = (color.g - color.b) / delta;
    else if (max == color.g)
        h = 2.0f + (color.b - color.r) / delta;
    else
        h = 4.0f + (color.r - color.g) / delta;
    h /= 6.0f;
    // Hues between magenta and red come out negative and are wrapped: (1, 0, 0.5) gives -0.5, then
    // -0.083, then 0.917.
    if (h < 0.0f)
        h += 1.0f;
}

km::Color ColorPicker::HSVToRGB(float h, float s, float v)
{
    // Without saturation the hue has no influence, so the result is a plain grey of the given
    // value.
    if (s <= 0.0f)
        return {v, v, v, 1.0f};
    // The circle is split into six sectors, with f the way through the current one. Hue 0.25 at
    // full saturation and value gives 1.5: sector 1, f 0.5, q 0.5 and p 0, hence (0.5, 1, 0).
    const float scaled = h * 6.0f;
    const auto sector = static_cast<int32_t>(std::floor(scaled));
    const float f = scaled - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // The double remainder brings hues outside 0 to 1 back into range: hue 1 gives sector 6, which
    // becomes 0 (red), and sector -1 becomes 5.
    switch (((sector % 6) + 6) % 6)
    {
    case 0:
        return {v, t, p, 1.0f};
    case 1:
        return {q, v, p, 1.0f};
    case 2:
        return {p, v, t, 1.0f};
    case 3:
        return {p, q, v, 1.0f};
    case 4:
        return {t, p, v, 1.0f};
    default:
        return {v, p, q, 1.0f};
    }
}

std::vector<km::Color> ColorPicker::GetColors()
{
    std::vector<km::Color> hues;
    hues.reserve(numberOfColors);
    // Dividing by the count, not by the count less one, stops at 359 / 360, so red does not appear
    // a second time at the end.
    for (int32_t i = 0; i < numberOfColors; ++i)
        hues.push_back(HSVToRGB(static_cast<float>(i) / static_cast<float>(numberOfColors), 1.0f, 1.0f));
    return hues;
}

std::vector<Color32> ColorPicker::GetSliderBackground()
{
    std::vector<Color32> strip;
    strip.reserve(numberOfColors);
    for (const km::Color& hue : GetColors())
        strip.push_back(hue.ToColor32());
    return strip;
}

void ColorPicker::FillColorPreview(float hue, std::vector<Color32>& pixels)
{
    // Columns run from saturation 0 to 185 / 186 and rows from value 0 to 89 / 90, so row 0 is
    // black and column 0 is a ramp of greys.
    pixels.resize(static_cast<size_t>(colorPreviewWidth * colorPreviewHeight));
    for (int32_t i = 0; i < colorPreviewHeight; ++i)
        for (int32_t j = 0; j < colorPreviewWidth; ++j)
            pixels[static_cast<size_t>(i * colorPreviewWidth + j)] =
                HSVToRGB(hue, static_cast<float>(j) / static_cast<float>(colorPreviewWidth),
                         static_cast<float>(i) / static_cast<float>(colorPreviewHeight))
                    .ToColor32();
}

km::Color ColorPicker::GetPixel(const std::vector<Color32>& field, Vector2 position)
{
    // Rounding can land one past the right or top edge: the read stays inside.
    const int32_t column = std::clamp(Mathf::RoundToInt(position.x), 0, colorPreviewWidth - 1);
    // Positions count down from the top but rows count up from the bottom, hence the flip: y 90
    // reads row 0, while y 0 gives 90 and is clamped to row 89.
    const int32_t row = std::clamp(colorPreviewHeight - Mathf::RoundToInt(position.y), 0, colorPreviewHeight - 1);
    // An empty or short buffer, as before the first ShowField, yields white instead of a read past
    // its end.
    if (field.size() < static_cast<size_t>(colorPreviewWidth * colorPreviewHeight))
        return km::Color::white();
    return km::Color(field[static_cast<size_t>(row * colorPreviewWidth + column)]);
}

std::string ColorPicker::ToHex(const km::Color& color)
{
    const Color32 c = color.ToColor32();
    return fmt::format("{0:02X}{1:02X}{2:02X}{3:02X}", c.r, c.g, c.b, c.a);
}

std::optional<km::Color> ColorPicker::ParseHex(const std::string& text)
{
    // A half-typed text has another length and gives no colour, so HexTyped leaves the current one
    // alone while the user is typing.
    if (text.size() != 8)
        return std::nullopt;
    uint8_t bytes[4] = {};
    for (size_t i = 0; i < 8; ++i)
    {
        // The character functions of <cctype> are undefined for negative values, which a plain
        // char can hold for text outside ASCII.
        const auto c = static_cast<unsigned char>(text[i]);
        if (!std::isxdigit(c))
            return std::nullopt;
        const int digit = std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10;
        // Two digits share a byte, the high one first: "C8" gives 12, then 12 * 16 + 8 = 200.
        bytes[i / 2] = static_cast<uint8_t>(bytes[i / 2] * 16 + digit);
    }
    return km::Color(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
}

// ---------------------------------------------------------------- set-up

void ColorPicker::Setup()
{
    parentPanel->SetBackgroundColor(km::Color::clear());

    pickerPanel = KorvanmereUI::AddPanel(Rect(0.0f, 0.0f, panelWidth, panelheight), nativePanel.get());
    pickerPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    pickerPanel->SetVerticalAlignment(VerticalAlignment::Middle);
    pickerPanel->SetBackgroundColor(pickerPanelBackground);
    pickerPanel->Outline().SetEnabled(true);

    std::shared_ptr<TextLabel> hash =
        KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(5.0f, 30.0f), "#", pickerPanel.get());
    hexColor = KorvanmereUI::AddTextBox(Rect(5.0f + static_cast<float>(hash->TextWidth()), 30.0f, 40.0f, 6.0f),
                                        std::string(), pickerPanel.get(), 8);
    hexColor->SetUseFocus(true);
    hexColor->OnType.Add([this] { HexTyped(); }).Release();

    rgbaColor = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(5.0f, 55.0f), std::string(),
                                           pickerPanel.get());
    rgbaColor->SetTextScale(textScale);
    hsvColor = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(5.0f, 60.0f), std::string(),
                                          pickerPanel.get());
    hsvColor->SetTextScale(textScale);

    okButton = KorvanmereUI::AddTextButton(
        Rect(okButtonCentreX - okButtonSize.x / 2.0f, okButtonY, okButtonSize.x, okButtonSize.y), "OK",
        pickerPanel.get());
    okButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { OkClicked(); }).Release();

    colorPreview = KorvanmereUI::AddPanel(
        Rect(0.0f, 0.0f, static_cast<float>(colorPreviewWidth), static_cast<float>(colorPreviewHeight)),
        pickerPanel.get());
    colorPreview->SetHorizontalAlignment(HorizontalAlignment::Right);
    // One texel per entry of fieldPixels, so the buffer FillColorPreview fills can be handed over
    // unchanged.
    fieldTexture = std::make_shared<Texture2D>(colorPreviewWidth, colorPreviewHeight);
    fieldTexture->SetFilterMode(FilterMode::Point);
    fieldTexture->SetWrapMode(TextureWrapMode::Clamp);
    colorPreview->SetBackgroundTexture(fieldTexture);
    colorPreview->SetBackgroundTextureLayout(BackgroundLayout::StretchToFill);

    std::shared_ptr<Texture2D> marker = KorvanmereUI::GetTextureFromResources(crosshairPictureName);
    if (!marker)
        marker = KorvanmereUI::CreateSolidTexture(km::Color::white(), fallbackCrosshairTexels);
    crosshair = KorvanmereUI::AddPanel(
        Rect(0.0f, 0.0f, static_cast<float>(marker->width()) / 2.0f, static_cast<float>(marker->height()) / 2.0f),
        colorPreview.get());
    crosshair->SetBackgroundTexture(marker);

    slider = std::make_shared<HorizontalSlider>();
    slider->SetHorizontalAlignment(HorizontalAlignment::Right);
    slider->SetPosition(Vector2(0.0f, hueStripY));
    slider->SetSize(Vector2(static_cast<float>(colorPreviewWidth), hueStripHeight));
    slider->Reset(hueDisplayUnits, hueDisplayUnits + numberOfColors - 1, 0);
    // One texel per hue, stretched over the slider's 186 units; slider index i therefore belongs
    // to texel i.
    auto strip = std::make_shared<Texture2D>(numberOfColors, 1, GetSliderBackground());
    strip->SetFilterMode(FilterMode::Point);
    strip->SetWrapMode(TextureWrapMode::Clamp);
    slider->SetBackgroundTexture(std::move(strip));
    slider->SetBackgroundTextureLayout(BackgroundLayout::StretchToFill);
    slider->SetTintColor(hueStripTint);
    slider->OnScroll.Add([this] { HueChanged(); }).Release();
    pickerPanel->Components().Add(slider);

    // This comes last because SetColor writes to the slider, the crosshair, the field texture, the
    // box and the labels created above.
    SetColor(sender ? sender->BackgroundColor() : km::Color::white());
}

// ---------------------------------------------------------------- showing

km::Color ColorPicker::Color() const { return pickerPanel ? pickerPanel->BackgroundColor() : km::Color::white(); }

// The field, the crosshair, the box and the read-outs keep showing the previous colour, but
// Color() and OK use this one.
void ColorPicker::ConfirmColorPicked(const km::Color& color)
{
    if (pickerPanel)
        pickerPanel->SetBackgroundColor(color);
}

void ColorPicker::ShowField(float hue)
{
    // Rebuilding means 16740 conversions and an upload, so it is skipped for an unchanged hue.
    // fieldHue starts empty, which makes the first call build the field whatever its hue.
    if (fieldHue && *fieldHue == hue)
        return;
    FillColorPreview(hue, fieldPixels);
    fieldTexture->SetPixels32(fieldPixels);
    fieldTexture->Upload(false);
    fieldHue = hue;
    ++fieldUploads;
}

void ColorPicker::ShowColor(const km::Color& color)
{
    // Should SetText raise OnType, HexTyped would call SetColor and come back here; the flag makes
    // it return at once.
    settingHex = true;
    hexColor->SetText(ToHex(color));
    settingHex = false;
    rgbaColor->SetText(fmt::format("RGBA({0:.3f}, {1:.3f}, {2:.3f}, {3:.3f})", color.r, color.g, color.b, color.a));
    float h = 0.0f, s = 0.0f, v = 0.0f;
    RGBToHSV(color, h, s, v);
    hsvColor->SetText(fmt::format("HSV({0}, {1}, {2})", h, s, v));
    pickerPanel->SetBackgroundColor(color);
}

void ColorPicker::SetCrosshairPosition(Vector2 corner) { crosshair->SetPosition(corner); }

void ColorPicker::SetColor(const km::Color& color)
{
    // A colour set before Setup is dropped, and Setup then starts from the sender's colour or
    // white.
    if (!pickerPanel)
        return;
    float h = 0.0f, s = 0.0f, v = 0.0f;
    RGBToHSV(color, h, s, v);
    // The hue becomes a strip index, for example 0.25 * 360 = 90. A hue just under 1 can round to
    // 360, one past the table, which HueChanged clamps.
    slider->SetScrollIndex(Mathf::RoundToInt(h * static_cast<float>(numberOfColors)));
    // Saturation runs to the right and value upwards: white lands at (0, 0), pure red at (186, 0)
    // and black at (0, 90).
    SetCrosshairPosition(Vector2(s * static_cast<float>(colorPreviewWidth),
                                 (1.0f - v) * static_cast<float>(colorPreviewHeight)));
    ShowField(FieldHue(color));
    // Showing the exact colour last, alpha included, lets it replace whatever a scroll handler may
    // have shown while the slider was being moved.
    ShowColor(color);
}

// ---------------------------------------------------------------- handlers

void ColorPicker::HueChanged()
{
    if (!pickerPanel)
        return;
    const int32_t index = std::clamp(slider->ScrollIndex(), 0, numberOfColors - 1);
    // The field is switched to the new hue before the lookup, as GetPixel reads the pixels
    // ShowField has just filled.
    ShowField(FieldHue(colors[static_cast<size_t>(index)]));
    ShowColor(GetPixel(fieldPixels, crosshair->Position()));
}

void ColorPicker::HexTyped()
{
    if (settingHex || !hexColor)
        return;
    if (const std::optional<km::Color> color = ParseHex(hexColor->Text()))
        SetColor(*color);
}

void ColorPicker::OkClicked()
{
    // The colour is taken once, so the button and the listeners receive the same value.
    const km::Color color = Color();
    // The sender is a raw pointer that the picker does not own: the button must still exist when
    // OK is clicked. It is coloured before the event, so listeners already find it changed.
    if (sender)
        sender->SetBackgroundColor(color);
    onColorPicked.Raise(color);
    CloseWindow();
}

void ColorPicker::UpdateDrag()
{
    if (!colorPreview)
        return;
    InputManager* input = InputManager::Instance();
    // A missing input manager counts as "not held", so the early return below is taken before
    // input is dereferenced again.
    const bool held = input && input->GetMouseButton(0);
    const bool over = colorPreview->MouseOverComponent();
    if (!held || !over)
    {
        draggingThumb = false;
        return;
    }
    // A drag has to begin with a press inside the field. Sliding in with the button already down
    // does nothing, and leaving the field ends the drag until the next press.
    if (!draggingThumb)
    {
        if (!input->GetMouseButtonDown(0))
            return;
        draggingThumb = true;
    }
    const Vector2 pointer = colorPreview->ScaledMousePosition();
    const Vector2 half = crosshair->Size() * 0.5f;
    SetCrosshairPosition(Vector2(pointer.x - half.x, pointer.y - half.y));
    // A drag changes saturation and value but not the hue, so the field's pixels stay valid and
    // need no rebuild.
    ShowColor(GetPixel(fieldPixels, pointer));
}

void ColorPicker::Update()
{
    KorvanmerePopupWindow::Update();
    // UpdateDrag works on controls that Setup creates, so it waits for the set-up to be finished.
    if (IsSetup())
        UpdateDrag();
}

} // namespace km
