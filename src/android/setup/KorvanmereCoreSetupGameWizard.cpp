/*
 * Leads the user through choosing the game data folder, testing a resolution and setting options,
 * then loads the game scene. currentStage holds the stage last shown, and handlers ask for the
 * next one by setting moveNextStage, which Update passes on to ShowNextStage. In the folder stage
 * a browser event runs Browser_OnPathChanged, which fills vessa2Path only for a valid folder;
 * Browser_OnConfirmPath does nothing without it. The options stage reads the settings into
 * controls, and SaveOptionsAndContinue writes them back, saves and checks the mods before the
 * wizard moves on.
 */
#include "android/setup/KorvanmereCoreSetupGameWizard.h"

#include "android/setup/FolderBrowser.h"
#include "android/setup/FolderBrowserAndroid.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/Outline.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/VerticalScrollBar.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/settings/AdvancedSettingsWindow.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace km {
namespace {

constexpr int32_t gameSceneIndex = 1;
constexpr int32_t startupSceneIndex = 0;
// The engine's quality levels, lowest first.
const std::vector<std::string> qualityLevelNames = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};

SettingsManager& Settings() { return KorvanmereCore::Settings(); }

std::vector<std::string> SettingsList(const std::string& name)
{
    // A missing list throws: the options stage cannot be built without it.
    return *TextManager::Instance()->GetLocalizedTextList(name, TextCollections::TextSettings, true);
}

} // namespace

KorvanmereCoreSetupGameWizard::KorvanmereCoreSetupGameWizard(IUserInterfaceManager* uiManager)
    : KorvanmerePopupWindow(uiManager, nullptr)
{
}

KorvanmereCoreSetupGameWizard::~KorvanmereCoreSetupGameWizard() = default;

// A key without a text may come back as an empty string or as textNotFound, so callers that need a
// usable text test for both.
std::string KorvanmereCoreSetupGameWizard::GetText(const std::string& key)
{
    return TextManager::Instance()->GetText(textTable, key);
}

// Names one problem at a time: the first invalid part in the table's order wins, so with models
// and sounds both invalid only the models are mentioned, and the sounds follow once the models are
// in order. When no part is marked invalid although the folder was rejected, the general
// "justNotValid" text is returned.
std::string KorvanmereCoreSetupGameWizard::GetInvalidPathHelpText(const KMValidator::ValidationResults& r)
{
    struct Part
    {
        bool valid;
        const char* key;
        const char* fileName; // of an archive that may be present but damaged
    };
    const Part parts[] = {{r.TexturesValid, "missingTextures", ""},
        {r.ModelsValid, "missingModels", KMValidator::modelsFilename},
        {r.BlocksValid, "missingBlocks", KMValidator::blocksFilename},
        {r.MapsValid, "missingMaps", KMValidator::mapsFilename},
        {r.SoundsValid, "missingSounds", KMValidator::soundsFilename},
        {r.WoodsValid, "missingWoods", KMValidator::woodsFilename}, {r.VideosValid, "missingVideos", ""}};
    for (const Part& part : parts)
    {
        if (part.valid)
            continue;
        // Asked before the "missing" text is used, so that an archive which is there but damaged
        // is not reported as missing.
        if (KMValidator::FindDamaged(r, part.fileName))
            return fmt::format("{} {}", GetText("foundVessa2But"), DamagedArchiveText(part.fileName));
        return fmt::format("{} {}", GetText("foundVessa2But"), GetText(part.key));
    }
    return GetText("justNotValid");
}

// Puts the file name into the translated text: "{0} is damaged" with "x" becomes "x is damaged". A
// text that is empty, not found or has no "{0}" is replaced by damagedArchiveDefault, which itself
// must contain "{0}": without it find() returns npos and replace() throws std::out_of_range. Only
// the first placeholder is filled.
std::string KorvanmereCoreSetupGameWizard::DamagedArchiveText(const std::string& fileName)
{
    std::string text = GetText("damagedArchive");
    if (text.empty() || text == textNotFound || text.find("{0}") == std::string::npos)
        text = damagedArchiveDefault;
    text.replace(text.find("{0}"), 3, fileName);
    return text;
}

// Sets up what the stages share, the background and the exit button, and picks the starting stage.
// No stage is built here; the first Update does that through moveNextStage.
void KorvanmereCoreSetupGameWizard::Setup()
{
    SetAllowCancel(false);
    allowFreeScaling = false;
    if (std::shared_ptr<Texture2D> background = KorvanmereUI::GetTextureFromResources(titleScreenFilename))
    {
        parentPanel->SetBackgroundTexture(background);
        parentPanel->SetBackgroundTextureLayout(BackgroundLayout::ScaleToFit);
    }

    std::shared_ptr<Button> exitButton = KorvanmereUI::AddButton(Vector2(0.0f, 0.0f), Vector2(20.0f, 9.0f), nativePanel.get());
    exitButton->SetHorizontalAlignment(HorizontalAlignment::Center);
    exitButton->SetVerticalAlignment(VerticalAlignment::Bottom);
    exitButton->SetBackgroundColor(Color(0.2f, 0.2f, 0.2f, 0.6f));
    exitButton->Outline().SetEnabled(true);
    exitButton->Label().SetText(GetText("exit"));
    exitButton->SetHotkey(KorvanmereShortcut::GetBinding(KorvanmereShortcut::Buttons::GameSetupExit));
    exitButton->OnMouseClick.Add([](BaseScreenComponent*, Vector2) { Application::Quit(); }).Release();

    // HasInstance() guards the Instance() call. With a validated folder, and either the options
    // wanted at start or a key pressed, the wizard acts as if Resolution had been shown, so the
    // first stage built is the options one. Otherwise currentStage is left as it is.
    const bool validated = KorvanmereCore::HasInstance() && KorvanmereCore::Instance()->IsPathValidated();
    if (validated && (Settings().ShowOptionsAtStart() || Input::anyKey()))
        currentStage = SetupStages::Resolution;
    moveNextStage = true;
}

void KorvanmereCoreSetupGameWizard::Update()
{
    KorvanmerePopupWindow::Update();
    if (moveNextStage)
    {
        // Cleared before the call, so a request made while the next stage is being built is kept
        // for the following frame. Handlers only set the flag, so panels are not swapped in the
        // middle of the click that asked for it.
        moveNextStage = false;
        ShowNextStage();
    }
}

void KorvanmereCoreSetupGameWizard::ShowNextStage()
{
    // `stage` is the one already finished, and currentStage moves on to the one now being built:
    // with None the folder stage is built and currentStage becomes GameFolder. This needs the
    // enumerators to follow each other by 1 in the order of the cases. After Options the value is
    // past the last case, so a further call does nothing and the scene is not loaded twice.
    const SetupStages stage = currentStage;
    currentStage = static_cast<SetupStages>(static_cast<int32_t>(currentStage) + 1);
    switch (stage)
    {
    case SetupStages::None: BuildGameFolderStage(); break;
    case SetupStages::GameFolder: BuildResolutionStage(); break;
    case SetupStages::Resolution: BuildOptionsStage(); break;
    case SetupStages::Options: SceneManager::LoadScene(gameSceneIndex); break;
    default: break;
    }
}

// ---------------------------------------------------------------- game data folder

void KorvanmereCoreSetupGameWizard::BuildGameFolderStage()
{
    browserPanel = KorvanmereUI::AddPanel(Rect(Vector2(0.0f, 0.0f), browserPanelSize), nativePanel.get());
    browserPanel->SetBackgroundColor(backgroundColor);
    browserPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    browserPanel->SetVerticalAlignment(VerticalAlignment::Middle);
    browserPanel->Outline().SetEnabled(true);

    // Exactly one of importBrowser and desktopBrowser is created below. The other stays null, and
    // BrowserPath and SetBrowserConfirm choose by testing the pointers.
    const bool mobile = KorvanmereCoreApplication::IsMobilePlatform();
    if (mobile)
    {
        // One line per line of the welcome text.
        auto welcome = std::make_shared<MultiFormatTextLabel>();
        welcome->SetPosition(Vector2(0.0f, 10.0f));
        welcome->SetHorizontalAlignment(HorizontalAlignment::Center);
        welcome->SetTextAlignment(HorizontalAlignment::Center);
        browserPanel->Components().Add(welcome);
        const std::string text = Resources::LoadText(welcomeScreenAndroid).value_or("");
        welcome->SetText(std::string_view(text));
    }
    else
    {
        std::shared_ptr<TextLabel> welcome = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(),
            Vector2(0.0f, 10.0f), GetText("welcome"), browserPanel.get());
        WrapWithinPanel(*welcome);
    }

    // The same place and size on both: the import on the phone, the folder
    // browser on the desktop.
    if (mobile)
    {
        importBrowser = std::make_shared<FolderBrowserAndroid>();
        importBrowser->SetPosition(Vector2(4.0f, 30.0f));
        importBrowser->SetSize(Vector2(250.0f, 104.0f));
        importBrowser->SetHorizontalAlignment(HorizontalAlignment::Center);
        importBrowser->SetConfirmEnabled(false);
        importBrowser->OnPathChanged.Add([this] { Browser_OnPathChanged(); }).Release();
        importBrowser->OnConfirmPath.Add([this] { Browser_OnConfirmPath(); }).Release();
        browserPanel->Components().Add(importBrowser);
    }
    else
    {
        desktopBrowser = std::make_shared<FolderBrowser>();
        desktopBrowser->SetPosition(Vector2(4.0f, 30.0f));
        desktopBrowser->SetSize(Vector2(250.0f, 104.0f));
        desktopBrowser->SetHorizontalAlignment(HorizontalAlignment::Center);
        // Confirming is switched off, since the base class starts with it on and no folder has
        // been checked yet. Subscribing has to come before OpenFolder further down, whose event
        // would otherwise be lost.
        desktopBrowser->SetConfirmEnabled(false);
        desktopBrowser->OnPathChanged.Add([this] { Browser_OnPathChanged(); }).Release();
        desktopBrowser->OnConfirmPath.Add([this] { Browser_OnConfirmPath(); }).Release();
        browserPanel->Components().Add(desktopBrowser);
    }

    std::shared_ptr<TextLabel> version = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(0.0f, 1.0f),
        KorvanmereCoreApplication::IsMobilePlatform() ? "Android" : "Desktop", browserPanel.get());
    version->SetHorizontalAlignment(HorizontalAlignment::Right);
    version->SetShadowPosition(Vector2(0.0f, 0.0f));
    version->SetTextColor(secondaryTextColor);

    // These texts and helpLabel have to exist before the first Browser_OnPathChanged at the end of
    // this method, which writes to the label.
    findVessa2Tip = GetText(mobile ? "findVessa2TipAndroid" : "findVessa2Tip");
    if (findVessa2Tip.empty() || findVessa2Tip == textNotFound)
        findVessa2Tip = "Need help? Tap here for the players' help pages.";
    pathValidated = GetText("pathValidated");
    helpLabel = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(0.0f, 150.0f), findVessa2Tip,
        browserPanel.get());
    WrapWithinPanel(*helpLabel);
    helpLabel->SetShadowPosition(Vector2(0.0f, 0.0f));
    helpLabel->OnMouseClick.Add([](BaseScreenComponent*, Vector2) { Platform::OpenUrl(helpUrl); }).Release();
    if (desktopBrowser)
    {
        // Opened over a chosen folder that does not serve (a file missing or
        // damaged), the browser starts there: the help line says what is wrong.
        const std::string chosen = Settings().MyKorvanmerePath();
        // The error_code overload returns false for a folder that cannot be reached instead of
        // throwing. Either branch ends in Browser_OnPathChanged, so the help line, the button
        // state and vessa2Path agree from the start.
        std::error_code error;
        if (!chosen.empty() && std::filesystem::is_directory(chosen, error))
            desktopBrowser->OpenFolder(chosen); // raises OnPathChanged
        else
            Browser_OnPathChanged();
    }
}

void KorvanmereCoreSetupGameWizard::WrapWithinPanel(TextLabel& label)
{
    // A line longer than the panel (a damaged file named, a translation)
    // goes on in a second line instead of off the screen.
    label.SetMaxWidth(static_cast<int32_t>(browserPanelSize.x - 2.0f * panelTextMargin));
    label.SetWrapText(true);
    label.SetWrapWords(true);
    label.SetHorizontalTextAlignment(TextLabel::HorizontalTextAlignmentSetting::Center);
    label.SetHorizontalAlignment(HorizontalAlignment::Center);
}

std::string KorvanmereCoreSetupGameWizard::BrowserPath() const
{
    if (desktopBrowser)
        return desktopBrowser->CurrentPath();
    return importBrowser ? importBrowser->CurrentPath() : std::string();
}

void KorvanmereCoreSetupGameWizard::SetBrowserConfirm(bool enabled, const Color& background)
{
    if (desktopBrowser)
    {
        desktopBrowser->SetConfirmEnabled(enabled);
        desktopBrowser->SetBackgroundColor(background);
    }
    if (importBrowser)
    {
        importBrowser->SetConfirmEnabled(enabled);
        importBrowser->SetBackgroundColor(background);
    }
}

// Judges the folder reached and leaves one of three states: nothing found gives the tip and a
// transparent browser, a valid folder gives the confirm colour and fills vessa2Path, and a folder
// found but not valid gives the help text for its first problem. vessa2Path is cleared in both
// failing states, so a path approved earlier cannot be confirmed after moving elsewhere.
void KorvanmereCoreSetupGameWizard::Browser_OnPathChanged()
{
    const std::string found = KorvanmereCore::TestVessa2Exists(BrowserPath());
    if (found.empty())
    {
        helpLabel->SetText(findVessa2Tip);
        SetBrowserConfirm(false, Color(0.0f, 0.0f, 0.0f, 0.0f));
        vessa2Path.clear();
        return;
    }
    // The archives' heads are read too: a damaged one is named here.
    KMValidator::ValidationResults results;
    KMValidator::ValidateVessa2Folder(found, results, true, true);
    // The log gets each damaged archive, while the help line names one problem only.
    for (const KMValidator::DamagedArchive& damaged : results.DamagedArchives)
        Log::Warning(damaged.Describe(found));
    if (results.AppearsValid)
    {
        SetBrowserConfirm(true, confirmEnabledBackgroundColor);
        helpLabel->SetText(pathValidated);
        vessa2Path = found;
    }
    else
    {
        helpLabel->SetText(GetInvalidPathHelpText(results));
        SetBrowserConfirm(false, confirmDisabledBackgroundColor);
        vessa2Path.clear();
    }
}

// Reacts to OK on the desktop and to a finished import on the phone. The phone's browser raises
// this event right after OnPathChanged without asking whether confirming is still enabled, so the
// test of vessa2Path is what stops a rejected folder.
void KorvanmereCoreSetupGameWizard::Browser_OnConfirmPath()
{
    if (vessa2Path.empty())
        return;
    // The setting stores the folder as browsed, while the core gets the one found by
    // TestVessa2Exists. The wizard moves on only when the core reports the path validated;
    // otherwise the folder stage stays open.
    Settings().SetMyKorvanmerePath(BrowserPath());
    Settings().SaveSettings();
    if (KorvanmereCore::HasInstance())
    {
        KorvanmereCore::Instance()->ChangeVessa2Path(vessa2Path);
        if (KorvanmereCore::Instance()->IsPathValidated())
            moveNextStage = true;
    }
}

// ---------------------------------------------------------------- resolution

std::shared_ptr<ListBox> KorvanmereCoreSetupGameWizard::AddList(Panel* panel, Vector2 position, Vector2 size, int32_t rows)
{
    auto list = std::make_shared<ListBox>();
    list->SetPosition(position);
    list->SetSize(size);
    list->SetBackgroundColor(Color(0.1f, 0.1f, 0.1f, 0.5f));
    list->SetTextColor(unselectedTextColor);
    list->SetSelectedTextColor(selectedTextColor);
    list->SetShadowPosition(Vector2(0.0f, 0.0f));
    list->SetSelectedShadowPosition(KorvanmereUI::KorvanmereDefaultShadowPos);
    list->SetSelectedShadowColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
    list->SetHorizontalAlignment(HorizontalAlignment::Center);
    list->SetRowsDisplayed(rows);
    list->SetRowAlignment(HorizontalAlignment::Center);
    panel->Components().Add(list);
    return list;
}

void KorvanmereCoreSetupGameWizard::BuildResolutionStage()
{
    if (browserPanel)
        browserPanel->SetEnabled(false);
    initialResolution = Resolution{Screen::width(), Screen::height(), 0};
    availableResolutions = KorvanmereUI::GetDistinctResolutions();

    resolutionPanel = KorvanmereUI::AddPanel(Rect(0.0f, 0.0f, 120.0f, 175.0f), nativePanel.get());
    resolutionPanel->Outline().SetEnabled(true);
    resolutionPanel->SetBackgroundColor(backgroundColor);
    resolutionPanel->SetHorizontalAlignment(HorizontalAlignment::Left);
    resolutionPanel->SetVerticalAlignment(VerticalAlignment::Middle);

    std::shared_ptr<TextLabel> title = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(0.0f, 2.0f),
        GetText("resolution"), resolutionPanel.get());
    title->SetHorizontalAlignment(HorizontalAlignment::Center);

    resolutionList = AddList(resolutionPanel.get(), Vector2(0.0f, 12.0f), Vector2(80.0f, 62.0f), 8);
    // Row i belongs to availableResolutions[i], and the test button relies on that. When the
    // current screen size is not in the list, the first row stays selected.
    int32_t selected = 0;
    for (size_t i = 0; i < availableResolutions.size(); ++i)
    {
        const Resolution& r = availableResolutions[i];
        resolutionList->AddItem(fmt::format("{}x{}", r.width, r.height));
        if (r.width == initialResolution.width && r.height == initialResolution.height)
            selected = static_cast<int32_t>(i);
    }
    if (resolutionList->Count() > 0)
        resolutionList->SetSelectedIndex(selected);
    resolutionList->SetScrollIndex(selected);

    resolutionScroller = std::make_shared<VerticalScrollBar>();
    resolutionScroller->SetPosition(Vector2(100.0f, 12.0f));
    resolutionScroller->SetSize(Vector2(5.0f, 62.0f));
    resolutionScroller->SetDisplayUnits(8);
    resolutionScroller->SetTotalUnits(resolutionList->Count());
    resolutionScroller->SetBackgroundColor(Color(0.1f, 0.1f, 0.1f, 0.5f));
    resolutionScroller->SetScrollIndexWithoutRaisingScrollEvent(selected);
    resolutionPanel->Components().Add(resolutionScroller);
    // List and bar follow each other. The bar is set without its event here, so a scroll ends
    // after one round instead of calling back and forth.
    resolutionList->OnScroll.Add([this] {
        resolutionScroller->SetScrollIndexWithoutRaisingScrollEvent(resolutionList->ScrollIndex());
    }).Release();
    resolutionScroller->OnScroll.Add([this] { resolutionList->SetScrollIndex(resolutionScroller->ScrollIndex()); })
        .Release();

    fullscreenCheckbox = KorvanmereUI::AddCheckbox(Vector2(0.0f, 76.0f), Screen::fullScreen(), resolutionPanel.get());
    fullscreenCheckbox->SetHorizontalAlignment(HorizontalAlignment::Center);
    fullscreenCheckbox->Label().SetText(GetText("fullscreen"));
    fullscreenCheckbox->Label().SetTextColor(selectedTextColor);
    fullscreenCheckbox->SetCheckBoxColor(selectedTextColor);

    std::shared_ptr<TextLabel> qualityTitle = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(),
        Vector2(0.0f, 92.0f), GetText("quality"), resolutionPanel.get());
    qualityTitle->SetHorizontalAlignment(HorizontalAlignment::Center);
    qualityList = AddList(resolutionPanel.get(), Vector2(0.0f, 102.0f), Vector2(85.0f, 46.0f), 6);
    qualityList->AddItems(qualityLevelNames);
    // The row is the quality level itself, 0 to 5. A stored level outside that is brought to the
    // nearest end: 9 selects "Fantastic", -1 selects "Fastest".
    qualityList->SetSelectedIndex(std::clamp(Settings().QualityLevel(), 0, static_cast<int32_t>(qualityLevelNames.size()) - 1));

    testText = GetText("testText");
    okText = GetText("okText");
    testOrConfirmButton = KorvanmereUI::AddButton(Vector2(0.0f, 160.0f), Vector2(40.0f, 12.0f), resolutionPanel.get());
    testOrConfirmButton->SetHorizontalAlignment(HorizontalAlignment::Center);
    testOrConfirmButton->Outline().SetEnabled(true);
    testOrConfirmButton->SetBackgroundColor(Color(0.0f, 0.5f, 0.0f, 0.4f));
    testOrConfirmButton->Label().SetText(testText);
    testOrConfirmButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) {
        ResolutionTestOrConfirmButton_OnMouseClick();
    }).Release();

    // Connected last, because ResolutionChanged writes testText to the button's label and so needs
    // both to be ready.
    resolutionList->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { ResolutionChanged(); }).Release();
    qualityList->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { ResolutionChanged(); }).Release();
    fullscreenCheckbox->OnToggleState.Add([this] { ResolutionChanged(); }).Release();
}

// A click on either list or a toggle of the box takes the confirmation back, so the new choice has
// to be tested before it can be stored.
void KorvanmereCoreSetupGameWizard::ResolutionChanged()
{
    resolutionConfirmed = false;
    testOrConfirmButton->Label().SetText(testText);
}

// Works in two clicks: the first applies the chosen size, mode and quality and turns the button
// into OK, the second stores them in the settings and asks for the next stage. SaveSettings is not
// called here; it follows in SaveOptionsAndContinue.
void KorvanmereCoreSetupGameWizard::ResolutionTestOrConfirmButton_OnMouseClick()
{
    const int32_t index = resolutionList->SelectedIndex();
    if (index < 0 || index >= static_cast<int32_t>(availableResolutions.size()))
        return;
    const Resolution& chosen = availableResolutions[static_cast<size_t>(index)];
    const bool fullscreen = fullscreenCheckbox->IsChecked();
    if (!resolutionConfirmed)
    {
        SettingsManager::SetScreenResolution(chosen.width, chosen.height, fullscreen);
        Platform::SetQualityLevel(qualityList->SelectedIndex());
        resolutionConfirmed = true;
        testOrConfirmButton->Label().SetText(okText);
        return;
    }
    Settings().SetResolutionWidth(chosen.width);
    Settings().SetResolutionHeight(chosen.height);
    Settings().SetFullscreen(fullscreen);
    Settings().SetQualityLevel(qualityList->SelectedIndex());
    moveNextStage = true;
}

// ---------------------------------------------------------------- options

std::shared_ptr<Checkbox> KorvanmereCoreSetupGameWizard::AddOption(float x, const std::string& key, bool isChecked)
{
    // The key serves three times: for the label's text, with "Info" added for the tooltip's text
    // ("vsync" and "vsyncInfo"), and as the name Option() looks up, so it has to be unique.
    // optionPos is the running y position; the caller sets it to the top of a column, and each
    // call moves it down by optionSpacing.
    std::shared_ptr<Checkbox> box = KorvanmereUI::AddCheckbox(Vector2(x, optionPos), isChecked, optionsPanel.get());
    box->Label().SetText(GetText(key));
    box->Label().SetTextColor(selectedTextColor);
    box->SetCheckBoxColor(selectedTextColor);
    box->SetToolTip(DefaultToolTip());
    box->SetToolTipText(GetText(fmt::format("{0}Info", key)));
    options.emplace_back(key, box);
    optionPos += optionSpacing;
    return box;
}

std::shared_ptr<HorizontalSlider> KorvanmereCoreSetupGameWizard::AddSlider(float x, const std::string& key,
    const std::string& toolTipKey, int32_t selected, const std::vector<std::string>& choices)
{
    // Takes one optionSpacing like a checkbox, with the label at optionPos and the slider 8 units
    // below it. Sliders are not entered in `options`; the caller keeps the returned pointer and
    // reads ScrollIndex() from it later.
    std::shared_ptr<TextLabel> label =
        KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(x, optionPos), GetText(key), optionsPanel.get());
    label->SetTextColor(selectedTextColor);
    label->SetShadowPosition(Vector2(0.0f, 0.0f));
    std::shared_ptr<HorizontalSlider> slider = KorvanmereUI::AddSlider(Vector2(x, optionPos + 8.0f),
        [&](HorizontalSlider& s) { s.SetIndicator(choices, selected); }, 1.0f, optionsPanel.get());
    slider->SetToolTip(DefaultToolTip());
    slider->SetToolTipText(GetText(toolTipKey));
    optionPos += optionSpacing;
    return slider;
}

// Returns null for an unknown key, and the callers here use the result without a test. A key
// passed in must therefore match one given to AddOption letter for letter, "alwayShowOptions"
// included.
Checkbox* KorvanmereCoreSetupGameWizard::Option(const std::string& key) const
{
    for (const auto& [name, box] : options)
        if (name == key)
            return box.get();
    return nullptr;
}

void KorvanmereCoreSetupGameWizard::BuildOptionsStage()
{
    // Null when Setup went straight to the options.
    if (resolutionPanel)
        resolutionPanel->SetEnabled(false);
    optionsPanel = KorvanmereUI::AddPanel(Rect(0.0f, 4.0f, 318.0f, 180.0f), nativePanel.get());
    optionsPanel->Outline().SetEnabled(true);
    optionsPanel->SetBackgroundColor(backgroundColor);
    optionsPanel->SetHorizontalAlignment(HorizontalAlignment::Center);

    std::shared_ptr<TextLabel> title = KorvanmereUI::AddTextLabel(KorvanmereUI::Instance()->Font2(),
        Vector2(0.0f, 15.0f), "Korvanmere Core", optionsPanel.get());
    title->SetTextScale(1.4f);
    title->SetHorizontalAlignment(HorizontalAlignment::Center);
    std::shared_ptr<TextLabel> version = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(0.0f, 40.0f),
        "Release", optionsPanel.get());
    version->SetHorizontalAlignment(HorizontalAlignment::Center);
    version->SetShadowPosition(Vector2(0.0f, 0.0f));
    version->SetTextColor(secondaryTextColor);

    const SettingsManager& settings = Settings();
    optionPos = 60.0f;
    AddOption(8.0f, "alwayShowOptions", settings.ShowOptionsAtStart());
    AddOption(8.0f, "vsync", settings.VSync());
    AddOption(8.0f, "swapHealthAndFatigue", settings.SwapHealthAndFatigueColors());
    AddOption(8.0f, "invertMouseVertical", settings.InvertMouseVertical());
    // The start index is kept here, and SaveOptionsAndContinue compares it with the slider to see
    // whether it was moved.
    mouseSmoothingStart = SettingsManager::GetMouseLookSmoothingStrength(settings.MouseLookSmoothingFactor());
    mouseSmoothing = AddSlider(8.0f, "mouseSmoothing", "mouseSmoothingInfo", mouseSmoothingStart,
        SettingsList("mouseLookSmoothingStrengths"));
    optionPos = 60.0f;
    AddOption(165.0f, "leftHandWeapons", settings.Handedness() == 1);
    AddOption(165.0f, "playerNudity", settings.PlayerNudity());
    // Takes effect when toggled and is not written again in SaveOptionsAndContinue, unlike
    // enableController, which is set in both places.
    AddOption(165.0f, "sdfFontRendering", settings.SDFFontRendering())
        ->OnToggleState.Add([this] { Settings().SetSDFFontRendering(Option("sdfFontRendering")->IsChecked()); })
        .Release();
    AddOption(165.0f, "enableController", settings.EnableController())
        ->OnToggleState.Add([this] { Settings().SetEnableController(Option("enableController")->IsChecked()); })
        .Release();
    weaponSwingModeStart = settings.WeaponSwingMode();
    weaponSwingMode = AddSlider(165.0f, "weaponSwingMode", "weaponSwingModeInfo", weaponSwingModeStart,
        SettingsList("weaponSwingModes"));

    const float interiorHeight = optionsPanel->Size().y;
    const float interiorWidth = optionsPanel->Size().x;
    const Color buttonColor(0.0f, 0.5f, 0.0f, 0.4f);
    // With the panel 180 high, the bottom row of buttons starts at 165 and ends at 177, 3 units
    // above the edge. The advanced button keeps the same distance at the right: 318 - 45 - 3 =
    // 270.
    playButton = KorvanmereUI::AddButton(Vector2(0.0f, interiorHeight - 15.0f), Vector2(40.0f, 12.0f), optionsPanel.get());
    playButton->SetHorizontalAlignment(HorizontalAlignment::Center);
    playButton->Outline().SetEnabled(true);
    playButton->SetBackgroundColor(buttonColor);
    playButton->Label().SetText(GetText("play"));
    playButton->SetHotkey(KorvanmereShortcut::GetBinding(KorvanmereShortcut::Buttons::GameSetupPlay));
    playButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { OptionsConfirmButton_OnMouseClick(); }).Release();

    if (Settings().DistributionSuffix().empty())
    {
        restartButton = KorvanmereUI::AddButton(Vector2(0.0f, 0.0f), Vector2(45.0f, 12.0f), optionsPanel.get());
        restartButton->Label().SetText(fmt::format(" < {0}", GetText("restart")));
        restartButton->Label().SetHorizontalAlignment(HorizontalAlignment::Left);
        restartButton->SetToolTip(DefaultToolTip());
        restartButton->SetToolTipText(GetText("restartInfo"));
        restartButton->SetHotkey(KorvanmereShortcut::GetBinding(KorvanmereShortcut::Buttons::GameSetupRestart));
        restartButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { RestartButton_OnMouseClick(); }).Release();
    }

    if (settings.Mirrex_ModSystem())
    {
        modsButton = KorvanmereUI::AddButton(Vector2(3.0f, interiorHeight - 15.0f), Vector2(40.0f, 12.0f), optionsPanel.get());
        modsButton->Outline().SetEnabled(true);
        modsButton->SetBackgroundColor(buttonColor);
        modsButton->Label().SetText(GetText("mods"));
        modsButton->SetHotkey(KorvanmereShortcut::GetBinding(KorvanmereShortcut::Buttons::GameSetupMods));
        modsButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { ModsButton_OnOnMouseBlick(); }).Release();
        std::shared_ptr<TextLabel> note = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(),
            Vector2(4.0f, interiorHeight - 24.0f), GetText("modNote"), optionsPanel.get());
        note->SetShadowPosition(Vector2(0.0f, 0.0f));
    }

    BuildDataPathBlock();

    advancedButton = KorvanmereUI::AddButton(Vector2(interiorWidth - 45.0f - 3.0f, interiorHeight - 15.0f),
        Vector2(45.0f, 12.0f), optionsPanel.get());
    advancedButton->Outline().SetEnabled(true);
    advancedButton->SetBackgroundColor(buttonColor);
    advancedButton->Label().SetText(GetText("advanced"));
    advancedButton->SetHotkey(KorvanmereShortcut::GetBinding(KorvanmereShortcut::Buttons::GameSetupAdvancedSettings));
    advancedButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { AdvancedSettingsButton_OnOnMouseBlick(); })
        .Release();
}

void KorvanmereCoreSetupGameWizard::ModsButton_OnOnMouseBlick()
{
    if (!optionsPanel || !optionsPanel->Enabled())
        return;
    // CreateModListWindow is a slot that may be unset. An unset slot and a null window from it end
    // the same way: a log line, and the options stay on screen.
    std::shared_ptr<IUserInterfaceWindow> window =
        UIServices::CreateModListWindow ? UIServices::CreateModListWindow(uiManager) : nullptr;
    if (!window)
    {
        Log::Message("No mod list window");
        return;
    }
    uiManager->PushWindow(window);
}

void KorvanmereCoreSetupGameWizard::AdvancedSettingsButton_OnOnMouseBlick()
{
    if (!optionsPanel || !optionsPanel->Enabled())
        return;
    uiManager->PushWindow(std::make_shared<AdvancedSettingsWindow>(uiManager));
}

// Clears the stored folder and loads the startup scene. With an empty path the desktop's folder
// stage no longer opens at the old folder but at the root. SaveSettings is not called here.
void KorvanmereCoreSetupGameWizard::RestartButton_OnMouseClick()
{
    Settings().SetMyKorvanmerePath("");
    SceneManager::LoadScene(startupSceneIndex);
}

void KorvanmereCoreSetupGameWizard::OptionsConfirmButton_OnMouseClick()
{
    // The setting still has its old value here, since this checkbox is read into it only on
    // saving. So the hint appears just for a change from on to off; a setting already off, or a
    // box still ticked, saves at once.
    if (!Settings().ShowOptionsAtStart() || Option("alwayShowOptions")->IsChecked())
    {
        SaveOptionsAndContinue();
        return;
    }
    // Just unticked: say where the options are found later, then go on.
    auto box = std::make_shared<KorvanmereMessageBox>(uiManager, CommonMessageBoxButtons::Nothing,
        GetText("showOptionsAgain"));
    // The box has no buttons, so cancelling or clicking is how it is closed. Saving hangs on
    // OnClose and therefore follows whichever way was used.
    box->SetAllowCancel(true);
    box->ClickAnywhereToClose = true;
    box->OnClose().Add([this] { SaveOptionsAndContinue(); }).Release();
    box->Show();
}

// Writes the controls to the settings, saves them, then checks the mods. Since saving comes first,
// a No to the question about incompatible mods keeps the changed options and only leaves the
// wizard on this stage.
void KorvanmereCoreSetupGameWizard::SaveOptionsAndContinue()
{
    SettingsManager& settings = Settings();
    settings.SetShowOptionsAtStart(Option("alwayShowOptions")->IsChecked());
    settings.SetVSync(Option("vsync")->IsChecked());
    settings.SetSwapHealthAndFatigueColors(Option("swapHealthAndFatigue")->IsChecked());
    settings.SetInvertMouseVertical(Option("invertMouseVertical")->IsChecked());
    // A stored value the controls cannot show (a factor off the list,
    // handedness 2 or 3) stays unless its control was changed.
    if (mouseSmoothing->ScrollIndex() != mouseSmoothingStart)
        settings.SetMouseLookSmoothingFactor(SettingsManager::GetMouseLookSmoothingFactor(mouseSmoothing->ScrollIndex()));
    // Compared as left or not left: a stored 2 with the box unticked gives false on both sides and
    // stays 2; ticking it stores 1, and unticking a stored 1 stores 0.
    const bool leftHanded = Option("leftHandWeapons")->IsChecked();
    if (leftHanded != (settings.Handedness() == 1))
        settings.SetHandedness(leftHanded ? 1 : 0);
    settings.SetPlayerNudity(Option("playerNudity")->IsChecked());
    if (weaponSwingMode->ScrollIndex() != weaponSwingModeStart)
        settings.SetWeaponSwingMode(weaponSwingMode->ScrollIndex());
    settings.SetEnableController(Option("enableController")->IsChecked());
    settings.SaveSettings();

    // Each enabled mod must suit this game's version; an unreadable version never blocks.
    const std::optional<std::vector<UIServices::ModVersionCheck>> mods =
        UIServices::ModGameVersionChecks ? UIServices::ModGameVersionChecks() : std::nullopt;
    // No check available means an empty list, so the loop is skipped and the wizard goes on.
    for (const UIServices::ModVersionCheck& mod : mods.value_or(std::vector<UIServices::ModVersionCheck>{}))
    {
        // The first mod that does not fit stops the loop, so there is one question however many
        // are affected. The return keeps moveNextStage unset until Yes is pressed; mods further
        // down the list are not looked at.
        if (mod.satisfied == UIServices::GameVersionCheck::No)
        {
            auto box = std::make_shared<KorvanmereMessageBox>(uiManager, CommonMessageBoxButtons::YesNo,
                GetText("incompatibleMods"));
            box->OnButtonClick().Add([this](KorvanmereMessageBox* sender, MessageBoxButtons button) {
                sender->CloseWindow();
                if (button == MessageBoxButtons::Yes)
                    moveNextStage = true;
            }).Release();
            box->Show();
            return;
        }
        if (mod.satisfied == UIServices::GameVersionCheck::Unknown)
            Log::Warning(fmt::format("Unknown format for property \"KMCore_Version\" of mod {0}. Please use x.y.z "
                                     "version of minimum compatible game build.", mod.title));
    }
    // Reached when no mod answered No. Update then runs the Options case of ShowNextStage, which
    // loads the game scene.
    moveNextStage = true;
}

} // namespace km
