/*
 * Declares a popup that offers two ways to make the biography and reports the choice through
 * ChoseQuestions once it has closed.
 */
#pragma once

#include "engine/math/Rect.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <memory>

namespace km {

class Button;
class Texture2D;

// How the biography is made: generated at random, or by the biography
// questionnaire ("BUTN02I0.IMG" with two picture buttons).
class CreateCharChooseBio : public KorvanmerePopupWindow
{
public:
    static constexpr const char* nativeImgName = "BUTN02I0.IMG";
    // Both rectangles are relative to the choice panel, not the window. This one ends at y 95 and
    // the next starts at 113, so they do not overlap.
    static constexpr Rect chooseGenerateRect{8.0f, 41.0f, 167.0f, 54.0f};
    static constexpr Rect chooseQuestionsRect{8.0f, 113.0f, 167.0f, 46.0f};

    CreateCharChooseBio(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous);
    ~CreateCharChooseBio() override;

    bool ChoseQuestions() const { return choseQuestions; }
    Panel* BioChoosePanel() const { return bioChoosePanel.get(); }
    Button* ChooseGenerateButton() const { return chooseGenerate.get(); }
    Button* ChooseQuestionsButton() const { return chooseQuestions.get(); }

protected:
    void Setup() override;

private:
    std::shared_ptr<Texture2D> nativeTexture;
    std::shared_ptr<Panel> bioChoosePanel;
    std::shared_ptr<Button> chooseGenerate;
    std::shared_ptr<Button> chooseQuestions;
    // Nothing in the class sets this back to false, so use a new window for a new choice.
    bool choseQuestions = false;
};

} // namespace km
