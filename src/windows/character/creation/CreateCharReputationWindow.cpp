/*
 * Lets the player trade reputation among five groups and keeps the exit shut until the points
 * balance. The values live in the designer, not here: a click becomes a group and a value, goes
 * through SetValue, and UpdateBalance then reads all five back into the cached pointsToDistribute
 * that TryExit tests. Setup fills the bar and label arrays from the stored values, and the same
 * group number indexes them, Value and SetValue.
 */
#include "windows/character/creation/CreateCharReputationWindow.h"

#include "engine/render/Texture2D.h"
#include "scene/readers/TextureReplacement.h"
#include "sound/SoundClips.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/creation/CreateCharCustomClass.h"
#include "windows/character/creation/CreationSupport.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace km {

namespace {

// One entry per group. The bars stand 33 units apart but the labels 32, so neither table can be
// derived from the other.
constexpr float barX[CreateCharReputationWindow::groupCount] = {3.0f, 36.0f, 69.0f, 102.0f, 135.0f};
constexpr float labelX[CreateCharReputationWindow::groupCount] = {18.0f, 50.0f, 82.0f, 114.0f, 146.0f};
// The first x of each group's click column after merchants.
constexpr float columnStart[CreateCharReputationWindow::groupCount - 1] = {35.0f, 68.0f, 101.0f, 134.0f};

} // namespace

CreateCharReputationWindow::CreateCharReputationWindow(IUserInterfaceManager* manager,
                                                       std::shared_ptr<CreateCharCustomClass> owner)
    : KorvanmerePopupWindow(manager, owner, 320, 200), designer(owner)
{
}

CreateCharReputationWindow::~CreateCharReputationWindow() = default;

int32_t CreateCharReputationWindow::RoundNearestBarHeight(int32_t number)
{
    // For example 23 becomes 20, 24 becomes 25 and 25 stays 25. ClickAt passes a distance, so the
    // number is not negative there.
    return number % 5 == 4 ? number + 1 : number - number % 5;
}

int16_t CreateCharReputationWindow::Value(int32_t group) const
{
    const std::shared_ptr<CreateCharCustomClass> owner = designer.lock();
    // With the designer gone each group reads as 0, so the next UpdateBalance gives 0 too.
    if (!owner)
        return 0;
    switch (group)
    {
    case 0: return owner->MerchantsRep();
    case 1: return owner->PeasantsRep();
    case 2: return owner->ScholarsRep();
    case 3: return owner->NobilityRep();
    // Any other index lands on the underworld group, so callers must keep the group within 0 to
    // groupCount - 1.
    default: return owner->UnderworldRep();
    }
}

void CreateCharReputationWindow::SetValue(int32_t group, int16_t value)
{
    const std::shared_ptr<CreateCharCustomClass> owner = designer.lock();
    if (!owner)
        return;
    switch (group)
    {
    case 0: owner->SetMerchantsRep(value); break;
    case 1: owner->SetPeasantsRep(value); break;
    case 2: owner->SetScholarsRep(value); break;
    case 3: owner->SetNobilityRep(value); break;
    default: owner->SetUnderworldRep(value); break;
    }
}

void CreateCharReputationWindow::Setup()
{
    nativeTexture = CreationSupport::LoadNativeTexture(nativeImgName, "CreateCharReputationWindow");
    font = KorvanmereUI::DefaultFont();

    repPanel = std::make_shared<Panel>();
    // The panel takes the image's size, so the texture must be loaded first. Bars, labels and the
    // exit button are placed relative to this panel.
    repPanel->SetSize(TextureReplacement::GetSize(*nativeTexture, nativeImgName, false));
    repPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    repPanel->SetVerticalAlignment(VerticalAlignment::Middle);
    repPanel->SetBackgroundTexture(nativeTexture);
    repPanel->SetBackgroundTextureLayout(BackgroundLayout::StretchToFill);
    repPanel->OnMouseClick.Add([this](BaseScreenComponent*, Vector2 position) { ClickAt(position); }).Release();
    nativePanel->Components().Add(repPanel);

    exitButton = KorvanmereUI::AddButton(exitButtonRect, repPanel.get());
    if (KorvanmereUI::HasInstance())
        exitButton->SetClickSound(KorvanmereUI::Instance()->GetAudioClip(SoundClips::ButtonClick));
    exitButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { TryExit(); }).Release();

    for (int32_t g = 0; g < groupCount; ++g)
    {
        auto green = std::make_shared<Panel>();
        green->SetPosition(Vector2(barX[g], static_cast<float>(barMiddleY - 1)));
        green->SetSize(repBarSize);
        green->SetBackgroundColor(greenBarColor);
        repPanel->Components().Add(green);
        greenBars[static_cast<size_t>(g)] = green;
        auto red = std::make_shared<Panel>();
        red->SetPosition(Vector2(barX[g], static_cast<float>(barMiddleY + 1)));
        red->SetSize(repBarSize);
        red->SetBackgroundColor(redBarColor);
        repPanel->Components().Add(red);
        redBars[static_cast<size_t>(g)] = red;
        // ShowBar looks both bars up in their arrays, so it comes after they are stored. A value
        // of 0 leaves them at the zero height they were made with.
        ShowBar(g, Value(g));
    }
    for (int32_t g = 0; g < groupCount; ++g)
        ptsLabels[static_cast<size_t>(g)] =
            KorvanmereUI::AddTextLabel(font, Vector2(labelX[g], 143.0f), std::to_string(Value(g)), repPanel.get());
    distributePtsLabel = KorvanmereUI::AddTextLabel(font, Vector2(64.0f, 173.0f), std::string(), repPanel.get());
    // This writes to distributePtsLabel, so the label is created first, with its text still to
    // come.
    UpdateBalance();
}

void CreateCharReputationWindow::ShowBar(int32_t group, int32_t value)
{
    Panel& green = *greenBars[static_cast<size_t>(group)];
    Panel& red = *redBars[static_cast<size_t>(group)];
    if (value > 0)
    {
        green.SetEnabled(true);
        red.SetEnabled(false);
        // Green grows upwards, so its top moves with its height: a value of 3 gives height 15 and
        // top 76 - 15 = 61.
        green.SetPosition(Vector2(green.Position().x, static_cast<float>(barMiddleY - 5 * value)));
        green.SetSize(Vector2(repBarSize.x, static_cast<float>(5 * value)));
    }
    else if (value < 0)
    {
        red.SetEnabled(true);
        green.SetEnabled(false);
        // Red hangs from the top set in Setup (77), so its height alone changes: -4 gives 20.
        red.SetSize(Vector2(repBarSize.x, static_cast<float>(-5 * value)));
    }
}

void CreateCharReputationWindow::ClickAt(Vector2 position)
{
    if (!repPanel)
        return;
    const float y = position.y;
    // This also ignores clicks on the strip below the bars, where the point labels and the exit
    // button lie.
    if (y < static_cast<float>(barTopY) || y > static_cast<float>(barBottomY))
        return;
    int32_t group = 0;
    // Counts the column starts at or left of the click: x = 70 passes 35 and 68 but not 101,
    // giving group 2. The last column has no right limit.
    while (group < groupCount - 1 && position.x >= columnStart[group])
        ++group;
    const float middle = static_cast<float>(barMiddleY);
    int32_t h = static_cast<int32_t>(std::fabs(middle - y) / static_cast<float>(barLength) * static_cast<float>(barLength));
    // A click at y = 50.5 is 25.5 above the middle, truncated to 25, so the value is 5. The click
    // area reaches 52 units from the middle, which rounds to 50, the full 10 points.
    h = std::min(RoundNearestBarHeight(h), barLength);
    Panel& green = *greenBars[static_cast<size_t>(group)];
    Panel& red = *redBars[static_cast<size_t>(group)];
    int32_t value = 0;
    if (y < middle)
    {
        green.SetEnabled(true);
        red.SetEnabled(false);
        green.SetPosition(Vector2(green.Position().x, middle - static_cast<float>(h)));
        green.SetSize(Vector2(repBarSize.x, static_cast<float>(h)));
        value = h / 5;
    }
    else if (y > middle)
    {
        red.SetEnabled(true);
        green.SetEnabled(false);
        red.SetSize(Vector2(repBarSize.x, static_cast<float>(h)));
        value = -(h / 5);
    }
    ptsLabels[static_cast<size_t>(group)]->SetText(std::to_string(value));
    // The value must be stored before UpdateBalance, which sums the designer's values and not the
    // labels.
    SetValue(group, static_cast<int16_t>(value));
    UpdateBalance();
    if (KorvanmereUI::HasInstance())
        KorvanmereUI::Instance()->PlayOneShot(SoundClips::ButtonClick);
}

void CreateCharReputationWindow::UpdateBalance()
{
    int32_t sum = 0;
    for (int32_t g = 0; g < groupCount; ++g)
        sum += Value(g);
    // The sign is turned: values 5, 3, 0, 0 and -2 sum to 6, so -6 is shown, meaning six points
    // too many were given out.
    pointsToDistribute = static_cast<int16_t>(-sum);
    distributePtsLabel->SetText(std::to_string(pointsToDistribute));
}

void CreateCharReputationWindow::TryExit()
{
    // Tests the balance cached by the last UpdateBalance, so whatever changes a value must refresh
    // it.
    if (pointsToDistribute == 0)
    {
        CloseWindow();
        return;
    }
    auto box = std::make_shared<KorvanmereMessageBox>(uiManager, CreationSupport::TopWindowPtr(uiManager), false, -1);
    box->SetTextTokens(CreationSupport::RscTokens(strBalanceMustEqualZero));
    box->ClickAnywhereToClose = true;
    box->Show();
}

} // namespace km
