#pragma once

#include "engine/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class Button;
class HorizontalSlider;
class Panel;
class TextBox;
class TextLabel;
class Texture2D;

// A popup for choosing one colour: a saturation-value field (186 x 90) for
// the current hue with a crosshair on the picked point, a strip of the 360
// hues under it, a box of the colour as eight hexadecimal digits (RRGGBBAA,
// either case) and read-outs in RGBA and HSV. OK gives the colour to the
// button that opened it and raises OnColorPicked; the back control closes
// it without change. Colours picked in the field or on the strip have alpha
// 1; only the box sets another. The field is built on the CPU and uploaded
// once per hue. Main thread only.
class ColorPicker : public KorvanmerePopupWindow
{
public:
    static constexpr int32_t numberOfColors = 360;
    static constexpr float panelWidth = 280.0f;
    static constexpr float panelheight = 120.0f;
    static constexpr int32_t colorPreviewWidth = 186;
    static constexpr int32_t colorPreviewHeight = 90;
    static constexpr float textScale = 0.6f;
    static constexpr const char* crosshairPictureName = "Crosshair";

    ColorPicker(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous);
    ColorPicker(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous, Button* sender);
    ~ColorPicker() override;

    // The current colour (the picker panel's fill).
    km::Color Color() const;
    void SetColor(const km::Color& color);
    Button* Sender() const { return sender; }
    // Makes the colour current without touching the other controls.
    void ConfirmColorPicked(const km::Color& color);

    Event<km::Color>& OnColorPicked() { return onColorPicked; }

    // --- the colour maths ---
    // The 360 hue colours (hue i / 360, full saturation and value).
    static std::vector<km::Color> GetColors();
    // The 360 x 1 strip of those colours.
    static std::vector<Color32> GetSliderBackground();
    // Fills `pixels` (186 x 90, bottom row first) with the field of the hue.
    static void FillColorPreview(float hue, std::vector<Color32>& pixels);
    // The field's pixel under a position in field units (y down), rounded
    // and kept inside the field.
    static km::Color GetPixel(const std::vector<Color32>& field, Vector2 position);
    static void RGBToHSV(const km::Color& color, float& h, float& s, float& v);
    static km::Color HSVToRGB(float h, float s, float v);
    // "RRGGBBAA" in upper case.
    static std::string ToHex(const km::Color& color);
    // A colour from eight hexadecimal digits; none otherwise.
    static std::optional<km::Color> ParseHex(const std::string& text);

    // --- elements (nullptr before set-up) ---
    Panel* PickerPanel() const { return pickerPanel.get(); }
    TextBox* HexColor() const { return hexColor.get(); }
    TextLabel* RgbaColor() const { return rgbaColor.get(); }
    TextLabel* HsvColor() const { return hsvColor.get(); }
    HorizontalSlider* HueSlider() const { return slider.get(); }
    Panel* ColorPreview() const { return colorPreview.get(); }
    Panel* Crosshair() const { return crosshair.get(); }
    Button* OkButton() const { return okButton.get(); }
    Texture2D* FieldTexture() const { return fieldTexture.get(); }
    // How many times the field was rebuilt and uploaded.
    int32_t FieldUploads() const { return fieldUploads; }
    bool DraggingThumb() const { return draggingThumb; }

    // The handlers, as the controls call them.
    void HueChanged();
    void HexTyped();
    void OkClicked();
    // One frame of the drag in the field.
    void UpdateDrag();

    void Update() override;

protected:
    void Setup() override;

private:
    void ShowField(float hue);
    void ShowColor(const km::Color& color);
    void SetCrosshairPosition(Vector2 corner);

    std::shared_ptr<Panel> pickerPanel;
    std::shared_ptr<TextBox> hexColor;
    std::shared_ptr<TextLabel> rgbaColor;
    std::shared_ptr<TextLabel> hsvColor;
    std::shared_ptr<HorizontalSlider> slider;
    std::shared_ptr<Panel> colorPreview;
    std::shared_ptr<Panel> crosshair;
    std::shared_ptr<Button> okButton;
    std::vector<km::Color> colors;
    std::vector<Color32> fieldPixels;
    std::shared_ptr<Texture2D> fieldTexture;
    std::optional<float> fieldHue;
    int32_t fieldUploads = 0;
    bool draggingThumb = false;
    bool settingHex = false;
    Button* sender = nullptr;
    Event<km::Color> onColorPicked;
};

} // namespace km
