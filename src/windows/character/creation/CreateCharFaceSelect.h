#pragma once

#include "classic_data/character/Genders.h"
#include "rules/races/RaceTemplate.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <cstdint>
#include <memory>

namespace km {

class Button;
class FacePicker;
class Texture2D;

// The face stage ("CHAR01I0.IMG"): the face picker and an OK area that
// closes the window. Every preparation starts again at face 0.
class CreateCharFaceSelect : public KorvanmerePopupWindow
{
public:
    static constexpr const char* nativeImgName = "CHAR01I0.IMG";

    explicit CreateCharFaceSelect(IUserInterfaceManager* uiManager);
    ~CreateCharFaceSelect() override;

    // Face 0, then the race's and gender's faces.
    void SetFaceTextures(const RaceTemplate& race, Genders gender);
    int32_t FaceIndex() const;
    km::FacePicker& FacePicker() const { return *facePicker; }
    Button* OKButton() const { return okButton.get(); }

protected:
    void Setup() override;

private:
    std::shared_ptr<Texture2D> nativeTexture;
    std::shared_ptr<km::FacePicker> facePicker;
    std::shared_ptr<Button> okButton;
};

} // namespace km
