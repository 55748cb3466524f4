// The designer's layout, its twelve skill buttons and the hit points.
#include "windows/character/creation/CreateCharCustomClass.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "engine/render/Texture2D.h"
#include "rules/entity/KorvanmereSkills.h"
#include "sound/SoundClips.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "windows/character/creation/CreateCharReputationWindow.h"
#include "windows/character/creation/CreationSupport.h"
#include "windows/character/creation/StatsRollout.h"

#include <algorithm>
#include <stdexcept>

namespace km {

namespace {

// The class field each skill button fills.
constexpr KMCareer::Skills KMCareer::*skillFields[CreateCharCustomClass::skillButtonCount] = {
    &KMCareer::PrimarySkill1, &KMCareer::PrimarySkill2, &KMCareer::PrimarySkill3, &KMCareer::MajorSkill1,
    &KMCareer::MajorSkill2,   &KMCareer::MajorSkill3,   &KMCareer::MinorSkill1,   &KMCareer::MinorSkill2,
    &KMCareer::MinorSkill3,   &KMCareer::MinorSkill4,   &KMCareer::MinorSkill5,   &KMCareer::MinorSkill6};

// Row tops in the order of skillFields: three primary, three major and six minor skills. Rows
// within a group are 10 apart, and 29 separate one group's last row from the next group's first.
// Both tables must keep the same order, since one index serves them both.
constexpr float skillButtonY[CreateCharCustomClass::skillButtonCount] = {31,  41,  51,  80,  90,  100,
                                                                         129, 139, 149, 159, 169, 179};

} // namespace

CreateCharCustomClass::CreateCharCustomClass(IUserInterfaceManager* manager)
    : KorvanmerePopupWindow(manager, nullptr, 320, 200)
{
}

CreateCharCustomClass::~CreateCharCustomClass() = default;

// Empty until Setup has created the text box.
std::string CreateCharCustomClass::ClassName() const { return nameTextBox ? nameTextBox->Text() : std::string(); }

// Gains and losses cancel out: 3 with one group and -3 with another give 0.
int32_t CreateCharCustomClass::ReputationBalance() const
{
    return merchantsRep + peasantsRep + scholarsRep + nobilityRep + underworldRep;
}

// Null for a number outside 0 to 11, and also before Setup has created the labels.
TextLabel* CreateCharCustomClass::SkillLabel(int32_t button) const
{
    return button >= 0 && button < skillButtonCount ? skillLabels[static_cast<size_t>(button)].get() : nullptr;
}

Button* CreateCharCustomClass::SkillButton(int32_t button) const
{
    return button >= 0 && button < skillButtonCount ? skillButtons[static_cast<size_t>(button)].get() : nullptr;
}

void CreateCharCustomClass::Setup()
{
    // Both pictures are loaded and checked before anything is added to the panel, so a missing one
    // throws with no controls built.
    nativeTexture = KorvanmereUI::GetTextureFromImg(nativeImgName, TextureFormat::ARGB32, true);
    nativeDaggerTexture = KorvanmereUI::GetTextureFromImg(nativeDaggerImgName, TextureFormat::ARGB32, true);
    if (!nativeTexture || !nativeDaggerTexture)
        throw std::runtime_error("CreateCharCustomClass: Could not load native texture.");
    nativePanel->SetBackgroundTexture(nativeTexture);
    font = KorvanmereUI::DefaultFont();

    statsRollout = std::make_shared<StatsRollout>(false, true);
    statsRollout->SetPosition(Vector2(0.0f, 0.0f));
    nativePanel->Components().Add(statsRollout);

    nameTextBox = KorvanmereUI::AddTextBox(Rect(100.0f, 5.0f, 214.0f, 7.0f), std::string(), nativePanel.get(), 31, font);

    // Starts from a blank class. The spell point multiplier is stored twice, as an enum value and
    // as a number, and the two must agree.
    createdClass = KMCareer();
    createdClass.HitPointsPerLevel = defaultHpPerLevel;
    createdClass.SpellPointMultiplier = KMCareer::SpellPointMultipliers::Times_0_50;
    createdClass.SpellPointMultiplierValue = 0.5f;

    // Without a user interface instance the sound is null, and the buttons are still built with
    // it.
    const AudioClipPtr click =
        KorvanmereUI::HasInstance() ? KorvanmereUI::Instance()->GetAudioClip(SoundClips::ButtonClick) : nullptr;
    const auto addButton = [&](const Rect& rect) {
        std::shared_ptr<Button> button = KorvanmereUI::AddButton(rect, nativePanel.get());
        button->SetClickSound(click);
        return button;
    };
    for (int32_t i = 0; i < skillButtonCount; ++i)
    {
        std::shared_ptr<Button> button = addButton(Rect(66.0f, skillButtonY[i], 108.0f, 8.0f));
        button->SetTag(i);
        // i is captured by value, so each handler keeps its own number. That number ties the
        // button to its label and to its class field.
        button->OnMouseClick.Add([this, i](BaseScreenComponent*, Vector2) { OpenSkillPicker(i); }).Release();
        skillButtons[static_cast<size_t>(i)] = button;
        // The label is a child of the button and starts empty, which PickSkill takes to mean that
        // the button has no skill yet.
        skillLabels[static_cast<size_t>(i)] =
            KorvanmereUI::AddTextLabel(font, Vector2(3.0f, 2.0f), std::string(), button.get());
    }
    hitPointsUpButton = addButton(Rect(252.0f, 46.0f, 8.0f, 10.0f));
    hitPointsUpButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { RaiseHitPoints(); }).Release();
    hitPointsDownButton = addButton(Rect(252.0f, 57.0f, 8.0f, 10.0f));
    hitPointsDownButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { LowerHitPoints(); }).Release();
    helpButton = addButton(Rect(249.0f, 74.0f, 66.0f, 22.0f));
    helpButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { OpenHelpPicker(); }).Release();
    specialAdvantageButton = addButton(Rect(249.0f, 98.0f, 66.0f, 22.0f));
    specialAdvantageButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { OpenSpecialAdvantages(); }).Release();
    specialDisadvantageButton = addButton(Rect(249.0f, 122.0f, 66.0f, 22.0f));
    specialDisadvantageButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { OpenSpecialDisadvantages(); })
        .Release();
    reputationButton = addButton(Rect(249.0f, 146.0f, 66.0f, 22.0f));
    reputationButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { OpenReputations(); }).Release();
    exitButton = addButton(Rect(263.0f, 172.0f, 38.0f, 21.0f));
    exitButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { TryExit(); }).Release();
    // Shows the default set above, so createdClass must be filled before this label is made.
    hpLabel = KorvanmereUI::AddTextLabel(font, Vector2(285.0f, 55.0f), std::to_string(createdClass.HitPointsPerLevel),
                                         nativePanel.get());

    daggerPanel = std::make_shared<Panel>();
    daggerPanel->SetSize(Vector2(24.0f, 9.0f));
    daggerPanel->SetBackgroundTexture(nativeDaggerTexture);
    nativePanel->Components().Add(daggerPanel);
    // Brings the difficulty in line with the starting values; RaiseHitPoints and LowerHitPoints
    // call it again after each change.
    UpdateDifficulty();

    // Pairs each topic's localized text with its record and keeps the order of helpTopics. The
    // picker hands back the text alone, so ShowHelp searches these pairs for the record.
    helpDict.clear();
    for (const auto& [key, record] : helpTopics)
        helpDict.emplace_back(CreationSupport::InternalText(key), record);

    // Without a core instance there is no provider, the loop below does not run, and the skill
    // picker has no names to offer.
    ITextProvider* provider =
        KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->TextProvider().get() : nullptr;
    skillsDict.clear();
    for (int32_t i = 0; i < KorvanmereSkills::Count && provider; ++i)
    {
        const auto skill = static_cast<KMCareer::Skills>(i);
        const std::string name = provider->GetSkillName(skill);
        if (!name.empty())
            skillsDict.emplace(name, skill);
    }
    // skillsList starts with every name in skillsDict and then holds those not yet on a button.
    // PickSkill changes the list alone; the dictionary stays complete, so a name put back can be
    // found again.
    skillsList.clear();
    for (const auto& entry : skillsDict)
        skillsList.push_back(entry.first);
    std::sort(skillsList.begin(), skillsList.end());
}

void CreateCharCustomClass::OpenSkillPicker(int32_t button)
{
    if (button < 0 || button >= skillButtonCount)
        return;
    skillPicker = std::make_shared<KorvanmereListPickerWindow>(uiManager, CreationSupport::TopWindowPtr(uiManager), font);
    // The names are added when the picker opens, so skills already on a button are not offered.
    skillPicker->ListBox().AddItems(skillsList);
    skillPicker->OnItemPicked().Add([this](int32_t, const std::string& name) {
        if (skillPicker)
            skillPicker->CloseWindow();
        PickSkill(name);
    }).Release();
    // PickSkill gets just a name and reads the target button from here, so this must be set before
    // the user can pick.
    lastSkillButtonId = button;
    uiManager->PushWindow(skillPicker);
}

void CreateCharCustomClass::OpenHelpPicker()
{
    helpPicker = std::make_shared<KorvanmereListPickerWindow>(uiManager, CreationSupport::TopWindowPtr(uiManager), font);
    for (const auto& topic : helpDict)
        helpPicker->ListBox().AddItem(topic.first);
    helpPicker->OnItemPicked().Add([this](int32_t, const std::string& topic) {
        // Copied before the picker closes, so that ShowHelp does not depend on a string the
        // picker's list may own.
        const std::string picked = topic;
        if (helpPicker)
            helpPicker->CloseWindow();
        ShowHelp(picked);
    }).Release();
    uiManager->PushWindow(helpPicker);
}

// A topic that matches no entry shows nothing; if two topics had the same text, the first would be
// shown.
void CreateCharCustomClass::ShowHelp(const std::string& topic)
{
    const auto found = std::find_if(helpDict.begin(), helpDict.end(),
                                    [&](const std::pair<std::string, int32_t>& entry) { return entry.first == topic; });
    if (found != helpDict.end())
        ShowRecord(found->second);
}

// Swaps skills between a button and the free list. If the button holds Stealth and Climbing is
// picked, Climbing leaves the list, Stealth returns to it and the button shows Climbing.
void CreateCharCustomClass::PickSkill(const std::string& picked)
{
    // A copy: the name may be an element of skillsList, which changes below.
    const std::string name = picked;
    const auto found = skillsDict.find(name);
    const auto free = std::find(skillsList.begin(), skillsList.end(), name);
    // The name must be both known and still free; otherwise the class, the list and the label stay
    // as they are. This keeps a skill from landing on two buttons.
    if (found == skillsDict.end() || free == skillsList.end())
        return;
    // The pointer-to-member table picks the field: button 0 writes PrimarySkill1, button 3
    // MajorSkill1 and button 6 MinorSkill1.
    createdClass.*skillFields[lastSkillButtonId] = found->second;
    // Erased before the push_back below, which may reallocate the vector and make the iterator
    // free invalid.
    skillsList.erase(free);
    TextLabel& label = *skillLabels[static_cast<size_t>(lastSkillButtonId)];
    // The label's text is how the button's former skill is known, so it has to be read before
    // SetText replaces it.
    if (!label.Text().empty())
        skillsList.push_back(label.Text());
    // The returned name was appended at the end, so the list is sorted again for the next picker.
    std::sort(skillsList.begin(), skillsList.end());
    label.SetText(name);
}

void CreateCharCustomClass::OpenReputations()
{
    // shared_from_this requires the designer itself to be owned by a shared_ptr when this runs;
    // the same holds for the two windows opened below.
    createCharReputationWindow = std::make_shared<CreateCharReputationWindow>(uiManager, shared_from_this());
    uiManager->PushWindow(createCharReputationWindow);
}

void CreateCharCustomClass::OpenSpecialAdvantages()
{
    // The window gets the list it edits first and the opposite list second.
    // OpenSpecialDisadvantages passes them the other way round with true as the last argument, and
    // both work with the same createdClass.
    createCharSpecialAdvantageWindow = std::make_shared<CreateCharSpecialAdvantageWindow>(
        uiManager, advantages, disadvantages, createdClass, shared_from_this(), false);
    uiManager->PushWindow(createCharSpecialAdvantageWindow);
}

void CreateCharCustomClass::OpenSpecialDisadvantages()
{
    createCharSpecialDisadvantageWindow = std::make_shared<CreateCharSpecialAdvantageWindow>(
        uiManager, disadvantages, advantages, createdClass, shared_from_this(), true);
    uiManager->PushWindow(createCharSpecialDisadvantageWindow);
}

void CreateCharCustomClass::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    // The mode in force is saved before it is changed, so that OnPop can restore it. The two calls
    // must come in pairs: a second push without a pop would save On as the earlier mode.
    prevIME = Input::imeCompositionMode();
    Input::SetImeCompositionMode(IMECompositionMode::On);
}

void CreateCharCustomClass::OnPop()
{
    KorvanmerePopupWindow::OnPop();
    Input::SetImeCompositionMode(prevIME);
}

// Changes the value by one, so the test for equality is enough to stop at the maximum as long as
// the value starts within the range. At the limit neither the label nor the difficulty is touched.
void CreateCharCustomClass::RaiseHitPoints()
{
    if (createdClass.HitPointsPerLevel == maxHpPerLevel)
        return;
    ++createdClass.HitPointsPerLevel;
    hpLabel->SetText(std::to_string(createdClass.HitPointsPerLevel));
    UpdateDifficulty();
}

// The counterpart of RaiseHitPoints, stopping at minHpPerLevel. The label must be rewritten here,
// as it holds a text copy of the number and does not follow createdClass by itself.
void CreateCharCustomClass::LowerHitPoints()
{
    if (createdClass.HitPointsPerLevel == minHpPerLevel)
        return;
    --createdClass.HitPointsPerLevel;
    hpLabel->SetText(std::to_string(createdClass.HitPointsPerLevel));
    UpdateDifficulty();
}

} // namespace km
