#pragma once

#include "classic_data/character/PlayerReflexes.h"
#include "engine/math/Rect.h"
#include "ui/elements/Panel.h"

#include <array>
#include <memory>

namespace km {

class Button;
class Texture2D;

// A column of five invisible 66 x 9 buttons, one per reflexes value from
// VeryHigh at the top to VeryLow at the bottom, with the matching fifth of
// the highlight picture "CHAR05I1.IMG" drawn over the selected one. Without
// a ready content root the picker has no picture and no buttons.
class ReflexPicker : public Panel
{
public:
    static constexpr const char* highlightImgName = "CHAR05I1.IMG";
    static constexpr int32_t reflexCount = 5;

    ReflexPicker();
    ~ReflexPicker() override;

    PlayerReflexes GetPlayerReflexes() const { return playerReflexes; }
    void SetPlayerReflexes(PlayerReflexes value);
    // The strip drawn, in texture coordinates (origin bottom left).
    const Rect& HighlightRect() const { return highlightRect; }
    const Rect& ButtonRect() const { return buttonRect; }
    Button* SelectButton(int32_t value) const { return selectButtons.at(static_cast<size_t>(value)).get(); }
    const std::shared_ptr<Texture2D>& HighlightTexture() const { return highlightTexture; }

    void Update() override;
    void Draw() override;

private:
    void SetupControl();

    std::shared_ptr<Texture2D> highlightTexture;
    PlayerReflexes playerReflexes = PlayerReflexes::Average;
    std::array<std::shared_ptr<Button>, reflexCount> selectButtons;
    Rect buttonRect;
    Rect highlightRect{0.0f, 0.4f, 1.0f, 0.2f};
};

} // namespace km
