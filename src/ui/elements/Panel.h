#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2Int.h"
#include "engine/render/TextureFormat.h"
#include "player/HotkeySequence.h"
#include "ui/elements/BaseScreenComponent.h"
#include "utility/Border.h"
#include "ui/elements/ScreenComponentCollection.h"

#include <memory>
#include <optional>

namespace km {

class Outline;
class Texture;

// The container element: every window's root, every button, text box and
// popup is a panel. It updates and draws its children after itself, in
// collection order, so later children cover earlier ones; a disabled panel
// hides its whole subtree. It can draw a nine-piece border of textures
// around and behind its children (each piece repeating at its virtual size
// in native units, whatever the screen scale), carries a focus outline (its
// first child, disabled until a screen enables it; yellow while the panel
// has focus, grey when it loses it) and routes the frame's hotkey to the
// buttons beneath it. Main thread only.
class Panel : public BaseScreenComponent
{
public:
    Panel();
    ~Panel() override;

    // --- children ---
    ScreenComponentCollection& Components() { return components; }
    const ScreenComponentCollection& Components() const { return components; }
    // The focus outline (child 0).
    km::Outline& Outline() const { return *outline; }
    const Color& HasFocusOutlineColor() const { return hasFocusOutlineColor; }
    void SetHasFocusOutlineColor(const Color& value) { hasFocusOutlineColor = value; }
    const Color& LostFocusOutlineColor() const { return lostFocusOutlineColor; }
    void SetLostFocusOutlineColor(const Color& value) { lostFocusOutlineColor = value; }

    // --- border ---
    // Whether the border is drawn (it also needs SetBorderTextures).
    bool EnableBorder() const { return enableBorder; }
    void SetEnableBorder(bool value) { enableBorder = value; }
    // The nine pieces (the panel shares them, the caller loaded them) with a
    // filter mode; edges and fill repeat. Without virtual sizes each piece
    // repeats at its texture's size in texels. Turns the border on. A missing
    // piece is an error: it is logged and the panel draws no border.
    void SetBorderTextures(std::shared_ptr<Texture> topLeft, std::shared_ptr<Texture> top,
                           std::shared_ptr<Texture> topRight, std::shared_ptr<Texture> left,
                           std::shared_ptr<Texture> fill, std::shared_ptr<Texture> right,
                           std::shared_ptr<Texture> bottomLeft, std::shared_ptr<Texture> bottom,
                           std::shared_ptr<Texture> bottomRight, FilterMode filterMode,
                           std::optional<Border<Vector2Int>> virtualSizes = std::nullopt);
    // Where each piece was last drawn, in whole pixels.
    const Border<Rect>& BorderRects() const { return pieceRects; }

    // --- per frame ---
    // Itself, then each enabled child by index (children added meanwhile
    // are reached), passing the custom mouse position down.
    void Update() override;
    // Background, border, then each enabled child.
    void Draw() override;
    // Recolour the outline, for a panel that uses focus.
    void GotFocus() override;
    void LostFocus() override;

    // Offers the frame's key event to the buttons below: direct children
    // first, then each enabled child panel in turn, so a direct button wins
    // over a deeper one. Handled or NotFound.
    HotkeySequence::HotkeySequenceProcessStatus ProcessHotkeySequences(HotkeySequence::KeyModifiers keyModifiers);

private:
    void DrawBorder();
    void UpdateBorderRects(const Rect& rect);

    std::shared_ptr<km::Outline> outline;
    Color hasFocusOutlineColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    Color lostFocusOutlineColor{0.5f, 0.5f, 0.5f, 1.0f};
    ScreenComponentCollection components;

    bool bordersSet = false;
    bool enableBorder = false;
    Border<std::shared_ptr<Texture>> borderTextures;
    Border<Vector2Int> virtualSizes;
    Rect lastDrawRect;
    Border<Rect> pieceRects;
};

} // namespace km
