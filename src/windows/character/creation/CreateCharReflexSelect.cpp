/*
 * Builds a popup that asks for one reflex value and keeps it in a picker widget. Setup lays the
 * explanation on a parchment, then adds the picker and an OK area whose click closes the window.
 * Closing clears nothing here, so a caller can read the choice through GetPlayerReflexes
 * afterwards.
 */
#include "windows/character/creation/CreateCharReflexSelect.h"

#include "engine/render/Texture2D.h"
#include "ui/elements/Button.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/creation/CreationSupport.h"
#include "windows/character/creation/ReflexPicker.h"

namespace km {

CreateCharReflexSelect::CreateCharReflexSelect(IUserInterfaceManager* manager)
    : KorvanmerePopupWindow(manager, nullptr, 320, 200)
{
}

CreateCharReflexSelect::~CreateCharReflexSelect() = default;

PlayerReflexes CreateCharReflexSelect::GetPlayerReflexes() const
{
    // Setup creates the picker, so a call made before it gets Average instead of dereferencing
    // null.
    return reflexPicker ? reflexPicker->GetPlayerReflexes() : PlayerReflexes::Average;
}

void CreateCharReflexSelect::Setup()
{
    nativeTexture = CreationSupport::LoadNativeTexture(nativeImgName, "CreateCharReflexSelect");
    nativePanel->SetBackgroundTexture(nativeTexture);

    parchmentPanel = std::make_shared<Panel>();
    KorvanmereUI::SetKorvanmerePopupStyle(KorvanmereUI::PopupStyle::Parchment, *parchmentPanel);
    nativePanel->Components().Add(parchmentPanel);
    parchmentPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    parchmentPanel->SetPosition(Vector2(0.0f, 15.0f));

    label = std::make_shared<MultiFormatTextLabel>();
    label->SetHorizontalAlignment(HorizontalAlignment::Center);
    label->SetVerticalAlignment(VerticalAlignment::Middle);
    label->SetText(CreationSupport::RscTokens(strPlayerReflexesDetermine));
    parchmentPanel->Components().Add(label);

    // The size is read after the text is set, since it decides the parchment's size. With margins
    // of 10 on each side, a text 100.7 wide gives 100 + 20 = 120 before snapping.
    const Vector2 size = label->Size();
    const int32_t width = static_cast<int32_t>(size.x) + parchmentPanel->LeftMargin() + parchmentPanel->RightMargin();
    const int32_t height = static_cast<int32_t>(size.y) + parchmentPanel->TopMargin() + parchmentPanel->BottomMargin();
    parchmentPanel->SetSize(
        Vector2(static_cast<float>(KorvanmereMessageBox::SnapPanelSide(width)), static_cast<float>(KorvanmereMessageBox::SnapPanelSide(height))));

    // The km:: is needed because the accessor ReflexPicker() hides the type of that name inside
    // this class.
    reflexPicker = std::make_shared<km::ReflexPicker>();
    reflexPicker->SetPosition(Vector2(127.0f, 148.0f));
    nativePanel->Components().Add(reflexPicker);

    okButton = KorvanmereUI::AddButton(Rect(263.0f, 172.0f, 39.0f, 22.0f), nativePanel.get());
    okButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { CloseWindow(); }).Release();
}

} // namespace km
