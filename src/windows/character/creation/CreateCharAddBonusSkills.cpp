/*
 * Runs the popup in which bonus skill points are spent, keeping the skill values and the point
 * pools in one SkillsRollout. Apart from TryClose, the methods that use the rollout run Setup
 * first, so a caller can load a document or set the pools before the window is shown. A click on
 * OK leads to TryClose, which reads the pools back from the rollout and either closes the window
 * or puts a message box over it.
 */
#include "windows/character/creation/CreateCharAddBonusSkills.h"

#include "engine/render/Texture2D.h"
#include "rules/player/CharacterDocument.h"
#include "ui/elements/Button.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/creation/BiogFile.h"
#include "windows/character/creation/CreationSupport.h"

namespace km {

CreateCharAddBonusSkills::CreateCharAddBonusSkills(IUserInterfaceManager* manager)
    : KorvanmerePopupWindow(manager, nullptr, 320, 200)
{
}

CreateCharAddBonusSkills::~CreateCharAddBonusSkills() = default;

void CreateCharAddBonusSkills::Setup()
{
    // The accessors call this again and again, so without the guard each call would replace the
    // rollout and lose the points already spent.
    if (IsSetup())
        return;
    nativeTexture = CreationSupport::LoadNativeTexture(nativeImgName, "CreateCharAddBonusSkillsWindow");
    nativePanel->SetBackgroundTexture(nativeTexture);

    skillsRollout = std::make_shared<km::SkillsRollout>();
    skillsRollout->SetPosition(Vector2(0.0f, 0.0f));
    nativePanel->Components().Add(skillsRollout);

    okButton = KorvanmereUI::AddButton(Rect(263.0f, 172.0f, 39.0f, 22.0f), nativePanel.get());
    okButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { TryClose(); }).Release();

    SetIsSetup(true);
}

void CreateCharAddBonusSkills::SetCharacterDocument(const CharacterDocument& document, bool isRestored)
{
    Setup();
    if (isRestored)
    {
        skillsRollout->SetClassSkills(document.career, false);
        skillsRollout->SetSkills(document.startingSkills, document.workingSkills);
    }
    else
    {
        skillsRollout->SetClassSkills(document.career);
    }
    // Runs for a restore and a new roll alike, so the bonuses follow the document just given; an
    // empty effect list is passed on as nullptr.
    skillsRollout->SetSkillBonuses(
        BiogFile::GetSkillEffects(document.biographyEffects.empty() ? nullptr : &document.biographyEffects));
}

void CreateCharAddBonusSkills::SetBonusSkillPoints(int32_t primary, int32_t major, int32_t minor)
{
    Setup();
    skillsRollout->SetPrimarySkillBonusPoints(primary);
    skillsRollout->SetMajorSkillBonusPoints(major);
    skillsRollout->SetMinorSkillBonusPoints(minor);
}

const KorvanmereSkills& CreateCharAddBonusSkills::StartingSkills()
{
    Setup();
    return skillsRollout->StartingSkills();
}

const KorvanmereSkills& CreateCharAddBonusSkills::WorkingSkills()
{
    Setup();
    return skillsRollout->WorkingSkills();
}

const std::optional<km::SkillsRollout::SkillBonusArray>& CreateCharAddBonusSkills::SkillBonuses()
{
    Setup();
    return skillsRollout->SkillBonuses();
}

void CreateCharAddBonusSkills::SetSkillBonuses(const std::optional<km::SkillsRollout::SkillBonusArray>& value)
{
    Setup();
    skillsRollout->SetSkillBonuses(value);
}

void CreateCharAddBonusSkills::TryClose()
{
    if (!skillsRollout)
        return;
    // All three pools must be below 1. With 0, 0 and 1 left, the message is shown and the window
    // stays open.
    if (skillsRollout->PrimarySkillBonusPoints() < 1 && skillsRollout->MajorSkillBonusPoints() < 1 &&
        skillsRollout->MinorSkillBonusPoints() < 1)
    {
        CloseWindow();
        return;
    }
    auto box = std::make_shared<KorvanmereMessageBox>(uiManager, CreationSupport::TopWindowPtr(uiManager), false, -1);
    box->SetTextTokens(CreationSupport::RscTokens(strYouMustDistributeYourBonusPoints));
    box->ClickAnywhereToClose = true;
    box->Show();
}

} // namespace km
