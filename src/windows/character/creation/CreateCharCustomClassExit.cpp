// The designer's exit checks.
#include "windows/character/creation/CreateCharCustomClass.h"

#include "ui/elements/TextLabel.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/creation/CreationSupport.h"
#include "windows/character/creation/StatsRollout.h"

#include <algorithm>

namespace km {

void CreateCharCustomClass::ShowRecord(int32_t record)
{
    // The box is stacked on whichever window is on top at the time of the call.
    auto box = std::make_shared<KorvanmereMessageBox>(uiManager, CreationSupport::TopWindowPtr(uiManager), false, -1);
    box->SetTextTokens(CreationSupport::RscTokens(record));
    box->ClickAnywhereToClose = true;
    box->Show();
}

void CreateCharCustomClass::TryExit()
{
    // Before Setup the skill labels are null, and the test below would dereference them.
    if (!IsSetup())
        return;
    // A skill counts as missing when its label is empty, so the label texts must follow the picks.
    const bool skillMissing = std::any_of(skillLabels.begin(), skillLabels.end(),
                                          [](const std::shared_ptr<TextLabel>& label) { return label->Text().empty(); });
    // One attempt shows one message, for the first check that fails. With neither a name nor
    // skills, the player is asked for the name first.
    if (ClassName().empty())
        ShowRecord(strNameYourClass);
    else if (skillMissing)
        ShowRecord(strSetSkills);
    else if (statsRollout->BonusPool() != 0)
        ShowRecord(strDistributeStats);
    else if (difficultyPoints < minDifficultyPoints || difficultyPoints > maxDifficultyPoints)
        ShowRecord(strAdvancingDaggerInRed);
    else if (ReputationBalance() != 0)
        // The reputation window's own exit demands a zero balance; its back
        // control does not, so the designer checks again before it lets the
        // class through.
        ShowRecord(strReputationsMustBalance);
    else
    {
        // Either window is null if it was never opened. Their entries go into the class here,
        // after the checks and before the window closes, so a refused exit writes nothing.
        if (createCharSpecialAdvantageWindow)
            createCharSpecialAdvantageWindow->ParseCareerData();
        if (createCharSpecialDisadvantageWindow)
            createCharSpecialDisadvantageWindow->ParseCareerData();
        CloseWindow();
    }
}

} // namespace km
