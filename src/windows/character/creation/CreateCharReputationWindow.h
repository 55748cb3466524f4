#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <array>
#include <cstdint>
#include <memory>

namespace km {

class Button;
class CreateCharCustomClass;
class KorvanmereFont;
class Panel;
class TextLabel;
class Texture2D;

// The reputations of a custom class ("CUST03I0.IMG"), over the designer:
// five bars (merchants, peasants, scholars, nobility, underworld) set by a
// click above (green, positive) or below (red, negative) their zero line in
// steps of 5 units a point, up to 10 points either way. Every click writes
// the designer's value at once; the exit refuses (TEXT.RSC 303) until the
// five add up to zero. The balance starts from the values already stored,
// so an unbalanced set left by the back control is still shown as such.
class CreateCharReputationWindow : public KorvanmerePopupWindow
{
public:
    static constexpr const char* nativeImgName = "CUST03I0.IMG";
    static constexpr int32_t barTopY = 24;
    static constexpr int32_t barBottomY = 128;
    static constexpr int32_t barMiddleY = 76;
    static constexpr int32_t barLength = 50;
    static constexpr int32_t strBalanceMustEqualZero = 303;
    static constexpr int32_t groupCount = 5;

    // `designer` must outlive the window (it owns the window's purpose).
    CreateCharReputationWindow(IUserInterfaceManager* uiManager, std::shared_ptr<CreateCharCustomClass> designer);
    ~CreateCharReputationWindow() override;

    // A height rounded to a multiple of 5: a remainder of 4 rounds up,
    // others down.
    static int32_t RoundNearestBarHeight(int32_t number);

    // A click at (x, y) of the reputation panel, native units from its top left.
    void ClickAt(Vector2 position);
    void TryExit();

    int16_t PointsToDistribute() const { return pointsToDistribute; }
    // nullptr before Setup. Groups in the order above.
    Panel* RepPanel() const { return repPanel.get(); }
    Panel* GreenBar(int32_t group) const { return greenBars[static_cast<size_t>(group)].get(); }
    Panel* RedBar(int32_t group) const { return redBars[static_cast<size_t>(group)].get(); }
    TextLabel* PointsLabel(int32_t group) const { return ptsLabels[static_cast<size_t>(group)].get(); }
    TextLabel* DistributePointsLabel() const { return distributePtsLabel.get(); }
    Button* ExitButton() const { return exitButton.get(); }

    const Color greenBarColor = Color(0.388f, 0.549f, 0.223f, 1.0f);
    const Color redBarColor = Color(0.58f, 0.031f, 0.0f, 1.0f);
    const Vector2 repBarSize = Vector2(5.0f, 0.0f);
    const Rect exitButtonRect = Rect(129.0f, 165.0f, 33.0f, 14.0f);

protected:
    void Setup() override;

private:
    int16_t Value(int32_t group) const;
    void SetValue(int32_t group, int16_t value);
    // Shows the value's bar at its height and hides the other.
    void ShowBar(int32_t group, int32_t value);
    void UpdateBalance();

    std::weak_ptr<CreateCharCustomClass> designer;
    std::shared_ptr<Texture2D> nativeTexture;
    std::shared_ptr<KorvanmereFont> font;
    std::shared_ptr<Panel> repPanel;
    int16_t pointsToDistribute = 0;
    std::shared_ptr<Button> exitButton;
    std::array<std::shared_ptr<Panel>, groupCount> greenBars;
    std::array<std::shared_ptr<Panel>, groupCount> redBars;
    std::array<std::shared_ptr<TextLabel>, groupCount> ptsLabels;
    std::shared_ptr<TextLabel> distributePtsLabel;
};

} // namespace km
