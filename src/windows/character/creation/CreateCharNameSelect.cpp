/*
 * Takes the character's name from typing or from a random draw, and closes once the text is not
 * blank. The race and gender must be set before a random name fits the character, and changing
 * them can empty the box. OK, Return and the on-screen keyboard all lead to AcceptName. Each push
 * prepares the random button again and switches input composition on until the pop.
 */
#include "windows/character/creation/CreateCharNameSelect.h"

#include "engine/Random.h"
#include "text/macros/MacroHelper.h"
#include "engine/render/Texture2D.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/TouchscreenKeyboardManager.h"
#include "ui/root/KorvanmereUI.h"
#include "utility/KMRandom.h"
#include "windows/character/creation/CreationSupport.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace km {

// The box and buttons exist from construction on, so a name can be set or cleared before Setup
// places them.
CreateCharNameSelect::CreateCharNameSelect(IUserInterfaceManager* manager)
    : KorvanmerePopupWindow(manager, nullptr, 320, 200), textBox(std::make_shared<km::TextBox>()),
      randomNameButton(std::make_shared<Button>()), okButton(std::make_shared<Button>())
{
}

CreateCharNameSelect::~CreateCharNameSelect() = default;

void CreateCharNameSelect::SetRaceTemplate(const RaceTemplate& race)
{
    // The first race set leaves the text alone, as does setting the same race again; only a
    // different ID clears it.
    if (raceTemplate && raceTemplate->ID != race.ID)
        textBox->SetText("");
    raceTemplate = race;
}

void CreateCharNameSelect::SetGender(Genders value)
{
    // The gender starts as Male, so a first call with Female clears the box too. A name to be kept
    // must be set after this call.
    if (value != gender)
        textBox->SetText("");
    gender = value;
}

std::string CreateCharNameSelect::CharacterName() const { return textBox->Text(); }

void CreateCharNameSelect::SetCharacterName(const std::string& name) { textBox->SetText(name); }

void CreateCharNameSelect::Setup()
{
    nativeTexture = CreationSupport::LoadNativeTexture(nativeImgName, "CreateCharNameSelect");
    nativePanel->SetBackgroundTexture(nativeTexture);

    textBox->SetPosition(Vector2(80.0f, 5.0f));
    textBox->SetSize(Vector2(214.0f, 7.0f));
    nativePanel->Components().Add(textBox);
    SetFocus(textBox.get());

    randomNameButton->SetPosition(Vector2(279.0f, 3.0f));
    randomNameButton->SetSize(Vector2(36.0f, 10.0f));
    randomNameButton->Label().SetText(CreationSupport::InternalText("random"));
    randomNameButton->Label().SetShadowColor(Color::black());
    randomNameButton->SetBackgroundColor(Color(0.5f, 0.5f, 0.5f, 0.75f));
    randomNameButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { RandomName(); }).Release();
    nativePanel->Components().Add(randomNameButton);

    okButton->SetPosition(Vector2(263.0f, 172.0f));
    okButton->SetSize(Vector2(39.0f, 22.0f));
    okButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { AcceptName(); }).Release();
    nativePanel->Components().Add(okButton);

    UpdateRandomButton();
}

void CreateCharNameSelect::UpdateRandomButton()
{
    // Without a race there is no name bank to draw from, so the button stays disabled.
    randomNameButton->SetEnabled(raceTemplate.has_value());
    if (!raceTemplate)
        return;
    // A fresh classic seed, so that each showing draws other names.
    RandomSequence clockSeeded(static_cast<int32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() & 0x7FFFFFFF));
    // The mask keeps the clock count within the non-negative 32-bit range for the cast.
    KMRandom::srand(clockSeeded.NextUInt32());
}

void CreateCharNameSelect::RandomName()
{
    if (!raceTemplate)
        return;
    textBox->SetText(nameHelper.FullName(MacroHelper::GetNameBank(static_cast<Races>(raceTemplate->ID)), gender));
}

bool CreateCharNameSelect::AcceptName()
{
    const std::string& name = textBox->Text();
    // An empty name also passes all_of and is refused. The unsigned char matters because isspace
    // is undefined for negative values, which bytes of non-ASCII text can give. Blanks around a
    // name are not trimmed.
    if (std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c); }))
        return false;
    CloseWindow();
    return true;
}

void CreateCharNameSelect::Update()
{
    KorvanmerePopupWindow::Update();
    if (!IsSetup())
        return;
    // The result is ignored: a blank name just leaves the window open.
    if (Input::GetKeyDown(KeyCode::Return) || TouchscreenKeyboardManager::SubmittedInput())
        AcceptName();
}

void CreateCharNameSelect::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    // The mode must be read before it is switched on, or OnPop would have nothing to restore.
    prevIME = Input::imeCompositionMode();
    Input::SetImeCompositionMode(IMECompositionMode::On);
    // Before Setup has run this is left to Setup itself; on later pushes the race may have changed
    // and a new seed is due.
    if (IsSetup())
        UpdateRandomButton();
}

void CreateCharNameSelect::OnPop()
{
    KorvanmerePopupWindow::OnPop();
    Input::SetImeCompositionMode(prevIME);
}

} // namespace km
