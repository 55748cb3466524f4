#pragma once

#include "classic_data/character/Genders.h"
#include "core/content/NameHelper.h"
#include "engine/input/Input.h"
#include "rules/races/RaceTemplate.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <memory>
#include <optional>
#include <string>

namespace km {

class Button;
class TextBox;
class Texture2D;

// The name stage ("CHAR00I0.IMG"): a text box, a button that proposes a
// random name of the race's name bank and the gender, and an OK area. OK,
// Return or a submitted on-screen keyboard accept the name when it holds
// something other than blanks (a blank name is refused like an empty one).
// Changing the race or the gender empties the box. While the window is
// pushed the input method composes text. Main thread only.
class CreateCharNameSelect : public KorvanmerePopupWindow
{
public:
    static constexpr const char* nativeImgName = "CHAR00I0.IMG";

    explicit CreateCharNameSelect(IUserInterfaceManager* uiManager);
    ~CreateCharNameSelect() override;

    const std::optional<RaceTemplate>& GetRaceTemplate() const { return raceTemplate; }
    void SetRaceTemplate(const RaceTemplate& race);
    Genders Gender() const { return gender; }
    void SetGender(Genders value);
    std::string CharacterName() const;
    void SetCharacterName(const std::string& name);

    Button* RandomNameButton() const { return randomNameButton.get(); }
    Button* OKButton() const { return okButton.get(); }
    km::TextBox* TextBox() const { return textBox.get(); }

    // Accepts the name when it is not blank; false (nothing shown) otherwise.
    bool AcceptName();

    void Update() override;
    void OnPush() override;
    void OnPop() override;

protected:
    void Setup() override;

private:
    void UpdateRandomButton();
    void RandomName();

    km::NameHelper nameHelper;
    std::optional<RaceTemplate> raceTemplate;
    Genders gender = Genders::Male;
    std::shared_ptr<Texture2D> nativeTexture;
    std::shared_ptr<km::TextBox> textBox;
    std::shared_ptr<Button> randomNameButton;
    std::shared_ptr<Button> okButton;
    IMECompositionMode prevIME = IMECompositionMode::Auto;
};

} // namespace km
