/*
 * Builds the two-button popup for choosing how the class is found. Both buttons close the window;
 * only the questionnaire button first sets choseGenerate, which the caller reads afterwards.
 */
#include "windows/character/creation/CreateCharChooseClassGen.h"

#include "engine/render/Texture2D.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/character/creation/CreationSupport.h"

namespace km {

CreateCharChooseClassGen::CreateCharChooseClassGen(IUserInterfaceManager* manager,
                                                   std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmerePopupWindow(manager, std::move(previous), 320, 200)
{
}

CreateCharChooseClassGen::~CreateCharChooseClassGen() = default;

void CreateCharChooseClassGen::Setup()
{
    nativeTexture = CreationSupport::LoadNativeTexture(nativeImgName, "CreateCharChooseClassGen");
    classGenChoosePanel = CreationSupport::AddChoicePanel(*nativePanel, nativeTexture, nativeImgName);
    chooseClass = KorvanmereUI::AddButton(chooseClassRect, classGenChoosePanel.get());
    chooseClass->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { CloseWindow(); }).Release();
    // The generate button takes chooseQuestionsRect, the lower area, from y 100 to 134 within the
    // panel.
    chooseGenerate = KorvanmereUI::AddButton(chooseQuestionsRect, classGenChoosePanel.get());
    chooseGenerate->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) {
        // Set before CloseWindow, so that anything reacting to the close reads the right choice.
        choseGenerate = true;
        CloseWindow();
    }).Release();
}

} // namespace km
