/*
 * Builds the two-button popup for choosing how the biography is made and records the choice in
 * choseQuestions. Both buttons close the window, so the caller tells them apart by that flag
 * alone.
 */
#include "windows/character/creation/CreateCharChooseBio.h"

#include "engine/render/Texture2D.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/character/creation/CreationSupport.h"

namespace km {

CreateCharChooseBio::CreateCharChooseBio(IUserInterfaceManager* manager, std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmerePopupWindow(manager, std::move(previous), 320, 200)
{
}

CreateCharChooseBio::~CreateCharChooseBio() = default;

void CreateCharChooseBio::Setup()
{
    nativeTexture = CreationSupport::LoadNativeTexture(nativeImgName, "CreateCharChooseBio");
    bioChoosePanel = CreationSupport::AddChoicePanel(*nativePanel, nativeTexture, nativeImgName);
    chooseGenerate = KorvanmereUI::AddButton(chooseGenerateRect, bioChoosePanel.get());
    // Leaves the flag false, the same result as closing the window without a choice.
    chooseGenerate->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { CloseWindow(); }).Release();
    chooseQuestions = KorvanmereUI::AddButton(chooseQuestionsRect, bioChoosePanel.get());
    chooseQuestions->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) {
        // Set before closing, so that code run by the close already sees the choice.
        choseQuestions = true;
        CloseWindow();
    }).Release();
}

} // namespace km
