/*
 * Lets the player choose a face from the set for a given race and gender, and closes when the OK
 * area is clicked. The picker holds the chosen index, and this window passes calls on to it.
 */
#include "windows/character/creation/CreateCharFaceSelect.h"

#include "engine/render/Texture2D.h"
#include "ui/elements/Button.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/character/creation/CreationSupport.h"
#include "windows/character/creation/FacePicker.h"

namespace km {

// The picker is made here and not in Setup, so faces can be set and the index read before the
// window is first shown.
CreateCharFaceSelect::CreateCharFaceSelect(IUserInterfaceManager* manager)
    : KorvanmerePopupWindow(manager, nullptr, 320, 200), facePicker(std::make_shared<km::FacePicker>())
{
}

CreateCharFaceSelect::~CreateCharFaceSelect() = default;

void CreateCharFaceSelect::SetFaceTextures(const RaceTemplate& race, Genders gender)
{
    // The index is reset before the new faces arrive, so a choice made among the old ones is not
    // carried over.
    facePicker->SetFaceIndex(0);
    facePicker->SetFaceTextures(race, gender);
}

int32_t CreateCharFaceSelect::FaceIndex() const { return facePicker->FaceIndex(); }

void CreateCharFaceSelect::Setup()
{
    nativeTexture = CreationSupport::LoadNativeTexture(nativeImgName, "CreateCharFaceSelect");
    nativePanel->SetBackgroundTexture(nativeTexture);
    nativePanel->Components().Add(facePicker);
    okButton = KorvanmereUI::AddButton(Rect(263.0f, 172.0f, 39.0f, 22.0f), nativePanel.get());
    okButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { CloseWindow(); }).Release();
}

} // namespace km
