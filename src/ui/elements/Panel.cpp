/*
 * A container element that passes updates, drawing and hotkeys on to its enabled children and can
 * draw a border made of nine textures. SetBorderTextures stores the pieces with their unscaled
 * sizes; DrawBorder turns these into pixel rectangles through UpdateBorderRects and keeps them
 * until the panel's rectangle changes or new textures are set. The focus outline is itself a
 * child, so it is drawn in the child loop, while GotFocus and LostFocus only change its colour.
 */
#include "ui/elements/Panel.h"

#include "engine/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"
#include "ui/elements/Outline.h"
#include "ui/root/KorvanmereUI.h"

#include <string>

namespace km {

namespace {

float N(float value) { return RoundToEven(value); }

// Builds a rectangle from its four edges, so that neighbouring pieces can share an already rounded
// edge instead of rounding their widths separately.
Rect Edges(float left, float top, float right, float bottom) { return Rect(left, top, right - left, bottom - top); }

Vector2Int SizeOf(const Texture& texture) { return Vector2Int(texture.width(), texture.height()); }

} // namespace

// The outline is held twice, as a child and by its own member. Clearing the children therefore
// stops it being drawn but leaves it alive for the focus methods.
Panel::Panel() : outline(std::make_shared<km::Outline>()), components(this)
{
    components.Add(outline);
    outline->SetAutoSize(AutoSizeModes::ResizeToFill);
    // Off by default: focus changes recolour the outline but do not enable it.
    outline->SetEnabled(false);
}

Panel::~Panel() = default;

void Panel::SetBorderTextures(std::shared_ptr<Texture> topLeft, std::shared_ptr<Texture> top,
                              std::shared_ptr<Texture> topRight, std::shared_ptr<Texture> left,
                              std::shared_ptr<Texture> fill, std::shared_ptr<Texture> right,
                              std::shared_ptr<Texture> bottomLeft, std::shared_ptr<Texture> bottom,
                              std::shared_ptr<Texture> bottomRight, FilterMode filterMode,
                              std::optional<Border<Vector2Int>> sizes)
{
    // Pointers to the parameters, not copies; the loops over this table must therefore finish
    // before the parameters are moved from below.
    const std::pair<const char*, const std::shared_ptr<Texture>*> pieces[] = {
        {"top left", &topLeft},       {"top", &top},       {"top right", &topRight},
        {"left", &left},              {"fill", &fill},     {"right", &right},
        {"bottom left", &bottomLeft}, {"bottom", &bottom}, {"bottom right", &bottomRight},
    };
    // Collects every missing name before logging, so one message lists them all, such as "top,
    // fill".
    std::string missing;
    for (const auto& [name, texture] : pieces)
        if (!*texture)
            missing += missing.empty() ? name : std::string(", ") + name;
    if (!missing.empty())
    {
        Log::Error("Panel border pieces missing (" + missing + "); the panel draws no border.");
        // One missing piece turns off the whole border, including one set earlier, until a
        // complete set is given.
        bordersSet = false;
        return;
    }

    // This changes the texture objects themselves, so anything else sharing them is drawn with the
    // same filter.
    for (const auto& [name, texture] : pieces)
        (*texture)->SetFilterMode(filterMode);
    // Edges and fill are tiled with texture coordinates that may exceed 1, which needs repeat
    // wrapping. Corners are stretched over their rectangle and keep their wrap mode.
    for (const std::shared_ptr<Texture>* edge : {&top, &bottom, &left, &right, &fill})
        (*edge)->SetWrapMode(TextureWrapMode::Repeat);

    borderTextures.TopLeft = std::move(topLeft);
    borderTextures.Top = std::move(top);
    borderTextures.TopRight = std::move(topRight);
    borderTextures.Left = std::move(left);
    borderTextures.Fill = std::move(fill);
    borderTextures.Right = std::move(right);
    borderTextures.BottomLeft = std::move(bottomLeft);
    borderTextures.Bottom = std::move(bottom);
    borderTextures.BottomRight = std::move(bottomRight);
    bordersSet = true;
    enableBorder = true;

    if (sizes)
    {
        virtualSizes = *sizes;
    }
    else
    {
        // Sizes come from the stored textures, since the parameters are empty after the moves.
        const Border<std::shared_ptr<Texture>>& t = borderTextures;
        virtualSizes.Fill = SizeOf(*t.Fill);
        virtualSizes.Top = SizeOf(*t.Top);
        virtualSizes.Bottom = SizeOf(*t.Bottom);
        virtualSizes.Left = SizeOf(*t.Left);
        virtualSizes.Right = SizeOf(*t.Right);
        virtualSizes.TopLeft = SizeOf(*t.TopLeft);
        virtualSizes.TopRight = SizeOf(*t.TopRight);
        virtualSizes.BottomLeft = SizeOf(*t.BottomLeft);
        virtualSizes.BottomRight = SizeOf(*t.BottomRight);
    }
    // Recomputed at the next draw.
    lastDrawRect = Rect();
}

void Panel::Update()
{
    if (!Enabled())
        return;
    BaseScreenComponent::Update();
    for (int32_t i = 0; i < components.Count(); ++i)
    {
        BaseScreenComponent& child = *components[i];
        if (!child.Enabled())
            continue;
        // Handed down before the child updates, so the child works with the same mouse position as
        // this panel in the same pass.
        child.SetCustomMousePosition(CustomMousePosition());
        child.Update();
    }
}

void Panel::Draw()
{
    if (!Enabled())
        return;
    // Back to front: the element's own background, the border, then the children in list order, so
    // later children cover earlier ones.
    BaseScreenComponent::Draw();
    if (enableBorder && bordersSet)
        DrawBorder();
    for (int32_t i = 0; i < components.Count(); ++i)
    {
        BaseScreenComponent& child = *components[i];
        if (child.Enabled())
            child.Draw();
    }
}

void Panel::GotFocus()
{
    if (!UseFocus())
        return;
    BaseScreenComponent::GotFocus();
    outline->SetColor(hasFocusOutlineColor);
}

void Panel::LostFocus()
{
    if (!UseFocus())
        return;
    BaseScreenComponent::LostFocus();
    outline->SetColor(lostFocusOutlineColor);
}

HotkeySequence::HotkeySequenceProcessStatus Panel::ProcessHotkeySequences(HotkeySequence::KeyModifiers keyModifiers)
{
    using Status = HotkeySequence::HotkeySequenceProcessStatus;
    // Two passes: every direct child gets the hotkey before any nested panel is searched, so a
    // button here wins over a deeper one with the same key. The first child to handle it ends the
    // search.
    for (int32_t i = 0; i < components.Count(); ++i)
    {
        BaseScreenComponent& child = *components[i];
        if (child.Enabled() && child.ProcessButtonHotkey(keyModifiers))
            return Status::Handled;
    }
    for (int32_t i = 0; i < components.Count(); ++i)
    {
        BaseScreenComponent& child = *components[i];
        if (!child.Enabled())
            continue;
        if (auto* panel = dynamic_cast<Panel*>(&child);
            panel && panel->ProcessHotkeySequences(keyModifiers) == Status::Handled)
            return Status::Handled;
    }
    return Status::NotFound;
}

void Panel::UpdateBorderRects(const Rect& rect)
{
    const Vector2 s = LocalScale();
    const float sx = s.x;
    const float sy = s.y;
    const Border<Vector2Int>& V = virtualSizes;
    const auto fx = [](int32_t v) { return static_cast<float>(v); };

    const float L = N(rect.x);
    const float T = N(rect.y);
    // Right and bottom are measured from the rounded left and top: x = 10.4 with width 20.3 gives
    // L = 10 and R = 30.
    const float R = N(L + rect.width);
    const float B = N(T + rect.height);

    pieceRects.TopLeft = Edges(L, T, N(L + sx * fx(V.TopLeft.x)), N(T + sy * fx(V.TopLeft.y)));
    pieceRects.TopRight = Edges(N(R - sx * fx(V.TopRight.x)), T, R, N(T + sy * fx(V.TopRight.y)));
    pieceRects.BottomLeft = Edges(L, N(B - sy * fx(V.BottomLeft.y)), N(L + sx * fx(V.BottomLeft.x)), B);
    pieceRects.BottomRight = Edges(N(R - sx * fx(V.BottomRight.x)), N(B - sy * fx(V.BottomRight.y)), R, B);
    // Each straight edge runs between its two corners and repeats their rounded expressions
    // exactly, so the pieces meet without a gap or an overlap. With L = 0, R = 200, a scale of 2
    // and corners 8 wide, the top edge runs from 16 to 184.
    pieceRects.Top = Edges(N(L + sx * fx(V.TopLeft.x)), T, N(R - sx * fx(V.TopRight.x)), N(T + sy * fx(V.Top.y)));
    pieceRects.Left = Edges(L, N(T + sy * fx(V.TopLeft.y)), N(L + sx * fx(V.Left.x)), N(B - sy * fx(V.BottomLeft.y)));
    pieceRects.Right =
        Edges(N(R - sx * fx(V.Right.x)), N(T + sy * fx(V.TopRight.y)), R, N(B - sy * fx(V.BottomRight.y)));
    pieceRects.Bottom =
        Edges(N(L + sx * fx(V.BottomLeft.x)), N(B - sy * fx(V.Bottom.y)), N(R - sx * fx(V.BottomRight.x)), B);
    // The fill is bounded by the thickness of the straight edges, not by the corner sizes.
    pieceRects.Fill =
        Edges(N(L + sx * fx(V.Left.x)), N(T + sy * fx(V.Top.y)), N(R - sx * fx(V.Right.x)), N(B - sy * fx(V.Bottom.y)));
}

void Panel::DrawBorder()
{
    const Rect rect = Rectangle();
    if (rect != lastDrawRect)
    {
        UpdateBorderRects(rect);
        lastDrawRect = rect;
    }

    const Vector2 s = LocalScale();
    const Border<Vector2Int>& V = virtualSizes;
    const Border<Rect>& P = pieceRects;
    const Border<std::shared_ptr<Texture>>& t = borderTextures;
    // How many times a texture repeats along a length: 168 pixels at scale 2 with a 32-unit piece
    // give 168 / 2 / 32 = 2.625 tiles. A size of 0 gives one stretched tile instead of a division
    // by zero.
    const auto units = [](float pixels, float scale, int32_t size) {
        return size == 0 ? 1.0f : pixels / scale / static_cast<float>(size);
    };

    // Drawn first, so that corners larger than the edges are thick lie on top of the fill.
    KorvanmereUI::DrawTextureWithTexCoords(
        P.Fill, *t.Fill, Rect(0.0f, 0.0f, units(P.Fill.width, s.x, V.Fill.x), units(P.Fill.height, s.y, V.Fill.y)),
        true);
    KorvanmereUI::DrawTexture(P.TopLeft, *t.TopLeft, ScaleMode::StretchToFill, true);
    KorvanmereUI::DrawTexture(P.TopRight, *t.TopRight, ScaleMode::StretchToFill, true);
    KorvanmereUI::DrawTexture(P.BottomLeft, *t.BottomLeft, ScaleMode::StretchToFill, true);
    KorvanmereUI::DrawTexture(P.BottomRight, *t.BottomRight, ScaleMode::StretchToFill, true);
    // Edges tile only along their length; across it the coordinate stays at 1, so the texture
    // spans the thickness once.
    KorvanmereUI::DrawTextureWithTexCoords(P.Top, *t.Top, Rect(0.0f, 0.0f, units(P.Top.width, s.x, V.Top.x), 1.0f),
                                           true);
    KorvanmereUI::DrawTextureWithTexCoords(P.Left, *t.Left,
                                           Rect(0.0f, 0.0f, 1.0f, units(P.Left.height, s.y, V.Left.y)), true);
    KorvanmereUI::DrawTextureWithTexCoords(P.Right, *t.Right,
                                           Rect(0.0f, 0.0f, 1.0f, units(P.Right.height, s.y, V.Right.y)), true);
    KorvanmereUI::DrawTextureWithTexCoords(
        P.Bottom, *t.Bottom, Rect(0.0f, 0.0f, units(P.Bottom.width, s.x, V.Bottom.x), 1.0f), true);
}

} // namespace km
