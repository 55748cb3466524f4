#pragma once

#include "classic_data/character/Genders.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <cstdint>
#include <memory>

namespace km {

// The second creation stage: a box over the race window asking for the
// character's gender (TEXT.RSC 2200) with the Male and Female buttons,
// neither the default. A button sets the gender and closes the box; the
// back control cancels it. Main thread only.
class CreateCharGenderSelect : public KorvanmereMessageBox
{
public:
    static constexpr int32_t strSelectThyCharactersGender = 2200;

    CreateCharGenderSelect(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous);
    ~CreateCharGenderSelect() override;

    Genders SelectedGender() const { return selectedGender; }
    void SetSelectedGender(Genders value) { selectedGender = value; }

protected:
    void Setup() override;

private:
    Genders selectedGender = Genders::Male;
    bool genderSetup = false;
};

} // namespace km
