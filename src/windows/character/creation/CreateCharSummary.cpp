/*
 * Shows a finished character in editable controls and copies the edits back on request. The
 * constructor creates the controls and Setup only places them, so a document can be loaded before
 * the window is first shown. SetCharacterSheet fills the controls and remembers the document,
 * TryAccept decides whether the window may close, and GetUpdatedCharacterDocument writes into that
 * same document. SetCharacterSheet must therefore come first. While the window is on the stack,
 * text composition for the name is switched on.
 */
#include "windows/character/creation/CreateCharSummary.h"

#include "engine/render/Texture2D.h"
#include "rules/player/CharacterDocument.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextBox.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/creation/BiogFile.h"
#include "windows/character/creation/CreationSupport.h"
#include "windows/character/creation/FacePicker.h"
#include "windows/character/creation/ReflexPicker.h"
#include "windows/character/creation/SkillsRollout.h"
#include "windows/character/creation/StatsRollout.h"

#include <algorithm>
#include <cctype>

namespace km {

// The km:: prefixes are needed because the class has accessors with the same names as these types,
// which hide them inside its scope.
CreateCharSummary::CreateCharSummary(IUserInterfaceManager* manager)
    : KorvanmerePopupWindow(manager, nullptr, 320, 200), textBox(std::make_shared<km::TextBox>()),
      statsRollout(std::make_shared<km::StatsRollout>(false, false)),
      skillsRollout(std::make_shared<km::SkillsRollout>()), reflexPicker(std::make_shared<km::ReflexPicker>()),
      facePicker(std::make_shared<km::FacePicker>())
{
}

CreateCharSummary::~CreateCharSummary() = default;

void CreateCharSummary::Setup()
{
    // A second run would add another pair of buttons and place the controls in the panel again.
    // The flag is set at the very end, so a failed texture load, which throws, does not mark the
    // window as set up.
    if (IsSetup())
        return;
    nativeTexture = CreationSupport::LoadNativeTexture(nativeImgName, "CreateCharSummary");
    nativePanel->SetBackgroundTexture(nativeTexture);

    nativePanel->Components().Add(statsRollout);
    nativePanel->Components().Add(skillsRollout);
    reflexPicker->SetPosition(Vector2(246.0f, 95.0f));
    nativePanel->Components().Add(reflexPicker);
    nativePanel->Components().Add(facePicker);

    textBox->SetPosition(Vector2(100.0f, 5.0f));
    textBox->SetSize(Vector2(214.0f, 7.0f));
    nativePanel->Components().Add(textBox);

    restartButton = KorvanmereUI::AddButton(Rect(263.0f, 147.0f, 39.0f, 22.0f), nativePanel.get());
    restartButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { Restart(); }).Release();
    okButton = KorvanmereUI::AddButton(Rect(263.0f, 172.0f, 39.0f, 22.0f), nativePanel.get());
    okButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { TryAccept(); }).Release();

    SetIsSetup(true);
}

void CreateCharSummary::SetCharacterSheet(CharacterDocument& document)
{
    // Only the address is kept, so the document has to stay alive for as long as the window may
    // write to it.
    characterDocument = &document;
    textBox->SetText(document.name);
    statsRollout->SetStats(document.startingStats, document.workingStats, 0);
    skillsRollout->SetClassSkills(document.career);
    skillsRollout->SetSkills(document.startingSkills, document.workingSkills);
    // A character without biography effects passes null instead of an empty list.
    skillsRollout->SetSkillBonuses(
        BiogFile::GetSkillEffects(document.biographyEffects.empty() ? nullptr : &document.biographyEffects));
    // No skill points are open when a sheet is loaded, so these three pools block TryAccept only
    // if they rise afterwards.
    skillsRollout->SetPrimarySkillBonusPoints(0);
    skillsRollout->SetMajorSkillBonusPoints(0);
    skillsRollout->SetMinorSkillBonusPoints(0);
    facePicker->SetFaceIndex(document.faceIndex);
    facePicker->SetFaceTextures(document.raceTemplate, document.gender);
    reflexPicker->SetPlayerReflexes(document.reflexes);
}

const KorvanmereSkills& CreateCharSummary::StartingSkills() const { return skillsRollout->StartingSkills(); }
const KorvanmereSkills& CreateCharSummary::WorkingSkills() const { return skillsRollout->WorkingSkills(); }
const KorvanmereStats& CreateCharSummary::StartingStats() const { return statsRollout->StartingStats(); }
const KorvanmereStats& CreateCharSummary::WorkingStats() const { return statsRollout->WorkingStats(); }

std::array<int32_t, 3> CreateCharSummary::BonusSkillPoints() const
{
    return {skillsRollout->PrimarySkillBonusPoints(), skillsRollout->MajorSkillBonusPoints(),
            skillsRollout->MinorSkillBonusPoints()};
}

int32_t CreateCharSummary::FaceIndex() const { return facePicker->FaceIndex(); }

CharacterDocument& CreateCharSummary::GetUpdatedCharacterDocument()
{
    // The pointer is null until SetCharacterSheet has run. Only the fields that the controls edit
    // are written; career, race, gender and biography effects stay as they were.
    CharacterDocument& document = *characterDocument;
    document.name = textBox->Text();
    document.startingStats = statsRollout->StartingStats();
    document.workingStats = statsRollout->WorkingStats();
    document.startingSkills = skillsRollout->StartingSkills();
    document.workingSkills = skillsRollout->WorkingSkills();
    document.faceIndex = facePicker->FaceIndex();
    document.reflexes = reflexPicker->GetPlayerReflexes();
    return document;
}

void CreateCharSummary::RaiseOnRestartEvent()
{
    if (onRestart.Count() > 0)
        onRestart.Raise();
}

bool CreateCharSummary::TryAccept()
{
    // One open pool is enough to refuse: with 0 attribute points and 0, 2 and 0 skill points the
    // major pool keeps the window open.
    const bool pointsLeft = statsRollout->BonusPool() >= 1 || skillsRollout->PrimarySkillBonusPoints() >= 1 ||
                            skillsRollout->MajorSkillBonusPoints() >= 1 ||
                            skillsRollout->MinorSkillBonusPoints() >= 1;
    if (pointsLeft)
    {
        // The message box is stacked over whatever window is on top, and the summary stays open
        // beneath it with its values unchanged.
        auto box =
            std::make_shared<KorvanmereMessageBox>(uiManager, CreationSupport::TopWindowPtr(uiManager), false, -1);
        box->SetTextTokens(CreationSupport::RscTokens(strYouMustDistributeYourBonusPoints));
        box->ClickAnywhereToClose = true;
        box->Show();
        return false;
    }
    // A character needs a name: blanks alone are refused, as on the name stage.
    const std::string& name = textBox->Text();
    // all_of is true for an empty range, so an empty name is refused along with a blank one. The
    // unsigned char parameter matters, since isspace is undefined for the negative values that a
    // plain char can hold.
    if (std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c); }))
        return false;
    CloseWindow();
    return true;
}

void CreateCharSummary::Restart()
{
    // Handlers run after the pop, so one that opens another stage does so with this window already
    // gone.
    PopWindow();
    RaiseOnRestartEvent();
}

void CreateCharSummary::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    // The old mode is saved before the switch; the other way round, OnPop would restore On instead
    // of the earlier setting.
    prevIME = Input::imeCompositionMode();
    Input::SetImeCompositionMode(IMECompositionMode::On);
}

void CreateCharSummary::OnPop()
{
    KorvanmerePopupWindow::OnPop();
    Input::SetImeCompositionMode(prevIME);
}

} // namespace km
