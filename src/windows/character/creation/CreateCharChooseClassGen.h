#pragma once

#include "engine/math/Rect.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <memory>

namespace km {

class Button;
class Texture2D;

// How the class is found: from the list of classic classes, or by the class
// questionnaire ("BUTN01I0.IMG" with two picture buttons). A cancelled
// window leaves ChoseGenerate false, as the list button does.
class CreateCharChooseClassGen : public KorvanmerePopupWindow
{
public:
    static constexpr const char* nativeImgName = "BUTN01I0.IMG";
    static constexpr Rect chooseClassRect{8.0f, 41.0f, 167.0f, 43.0f};
    static constexpr Rect chooseQuestionsRect{8.0f, 100.0f, 167.0f, 34.0f};

    CreateCharChooseClassGen(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous);
    ~CreateCharChooseClassGen() override;

    bool ChoseGenerate() const { return choseGenerate; }
    Panel* ClassGenChoosePanel() const { return classGenChoosePanel.get(); }
    Button* ChooseClassButton() const { return chooseClass.get(); }
    Button* ChooseGenerateButton() const { return chooseGenerate.get(); }

protected:
    void Setup() override;

private:
    std::shared_ptr<Texture2D> nativeTexture;
    std::shared_ptr<Panel> classGenChoosePanel;
    std::shared_ptr<Button> chooseClass;
    std::shared_ptr<Button> chooseGenerate;
    bool choseGenerate = false;
};

} // namespace km
