/*
 * Builds a message box whose two buttons store the gender and close it; cancelling leaves the
 * stored gender as it was.
 */
#include "windows/character/creation/CreateCharGenderSelect.h"

#include "windows/character/creation/CreationSupport.h"

namespace km {

CreateCharGenderSelect::CreateCharGenderSelect(IUserInterfaceManager* manager,
                                               std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmereMessageBox(manager, std::move(previous), false, -1)
{
}

CreateCharGenderSelect::~CreateCharGenderSelect() = default;

void CreateCharGenderSelect::Setup()
{
    KorvanmereMessageBox::Setup();
    // Setup may run again, and a second pass would add the buttons and the click handler twice.
    if (genderSetup)
        return;
    genderSetup = true;
    SetTextTokens(CreationSupport::RscTokens(strSelectThyCharactersGender), nullptr);
    AddButton(MessageBoxButtons::Male);
    AddButton(MessageBoxButtons::Female);
    OnButtonClick().Add([this](KorvanmereMessageBox*, MessageBoxButtons button) {
        // Other buttons neither change the gender nor close the box.
        if (button != MessageBoxButtons::Male && button != MessageBoxButtons::Female)
            return;
        selectedGender = button == MessageBoxButtons::Male ? Genders::Male : Genders::Female;
        CloseWindow();
    }).Release();
}

} // namespace km
