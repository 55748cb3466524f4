/*
 * Builds and runs a settings window made of a top bar and five pages, of which one is shown at a
 * time. Setup creates the bar, then LoadSettings adds the pages, and each page hands its two
 * columns to a builder method. The add methods place controls at the shared cursor y, move it down
 * and record it in the newest itemPositions list, so a page has to exist before its controls.
 * Checkboxes, sliders, text boxes and colour buttons are also kept in maps by key for the look-up
 * methods. Bar buttons and Tab both change page through SelectPage.
 */
#include "windows/settings/AdvancedSettingsWindow.h"

#include "core/app/KorvanmereCoreApplication.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "player/HotkeySequence.h"
#include "sound/KorvanmereAudioSource.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/Outline.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextCursor.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/KorvanmereUI.h"

#include <array>
#include <utility>

namespace km {

namespace {

constexpr Vector2 closeButtonSize{25.0f, 9.0f};
constexpr float pageButtonHeight = 9.0f;
constexpr float sliderLabelAdvance = 6.0f;
constexpr Vector2 textboxSize{30.0f, 6.0f};
constexpr int32_t textboxMaxCharacters = 5;
constexpr Vector2 resetButtonSize{30.0f, 8.0f};
constexpr float buttonSpacing = 12.0f;

// A name's place in the array is its number, so inserting or reordering entries changes what
// existing numbers mean.
constexpr std::array<const char*, 8> interactionModeIconNames = {
    "none", "minimal", "large", "classic", "colour", "monochrome", "classicXhair", "colourXhair"};
// Not interchangeable with the table above: "classic" is 0 here but 3 there.
constexpr std::array<const char*, 8> iconsPositioningSchemeNames = {
    "classic", "medium", "small", "smalldeckleft", "smalldeckright", "smallvertleft", "smallvertright",
    "smallhorzbottom"};

// Turns a name into its index by exact, case-sensitive comparison: "large" in the interaction mode
// table gives 2. An unknown name gives nullopt, which keeps it distinct from index 0.
template <size_t N>
std::optional<int32_t> ValueOfName(const std::array<const char*, N>& names, std::string_view name)
{
    for (size_t i = 0; i < N; ++i)
        if (name == names[i])
            return static_cast<int32_t>(i);
    return std::nullopt;
}

// Inverse of ValueOfName for values inside the table. A value outside it comes back as digits, so
// 8 in an eight-entry table gives "8" and -1 gives "-1"; ValueOfName does not map those back.
template <size_t N>
std::string NameOfValue(const std::array<const char*, N>& names, int32_t value)
{
    if (value >= 0 && static_cast<size_t>(value) < N)
        return names[static_cast<size_t>(value)];
    return std::to_string(value);
}

} // namespace

AdvancedSettingsWindow::AdvancedSettingsWindow(IUserInterfaceManager* manager)
    : KorvanmerePopupWindow(manager, nullptr), resolutions(KorvanmereUI::GetDistinctResolutions())
{
}

// Covers a window that is destroyed without Close having run. After Close the source is already
// reset, so nothing happens here.
AdvancedSettingsWindow::~AdvancedSettingsWindow()
{
    if (SceneObject* object = SoundObject())
        SceneObject::Destroy(object);
}

// ---------------------------------------------------------------- names and texts

std::optional<int32_t> AdvancedSettingsWindow::InteractionModeIconValue(std::string_view name)
{
    return ValueOfName(interactionModeIconNames, name);
}

std::string AdvancedSettingsWindow::InteractionModeIconName(int32_t value)
{
    return NameOfValue(interactionModeIconNames, value);
}

std::optional<int32_t> AdvancedSettingsWindow::IconsPositioningSchemeValue(std::string_view name)
{
    return ValueOfName(iconsPositioningSchemeNames, name);
}

std::string AdvancedSettingsWindow::IconsPositioningSchemeName(int32_t value)
{
    return NameOfValue(iconsPositioningSchemeNames, value);
}

// Looks the key up in the window's text table. Only on a mobile platform is the not-found marker
// replaced by a built-in English text; elsewhere the marker itself is returned and displayed.
std::string AdvancedSettingsWindow::GetText(const std::string& key)
{
    std::string text = TextManager::Instance()->GetText(textTable, key);
    if (text == textNotFound && KorvanmereCoreApplication::IsMobilePlatform())
        return GetAndroidFallbackText(key);
    return text;
}

// The description key is the label key plus "Info", so "framerate" leads to "framerateInfo". This
// is why the fallback table holds its entries in pairs.
std::string AdvancedSettingsWindow::GetInfo(const std::string& key) { return GetText(key + "Info"); }

// Translates the options in place. An option without an entry in the table keeps its own text, and
// order and count stay the same, so an index into the list remains valid.
void AdvancedSettingsWindow::LocalizeOptions(std::vector<std::string>& options)
{
    const TextManager& text = *TextManager::Instance();
    for (std::string& option : options)
        if (text.HasText(textTable, option))
            option = text.GetText(textTable, option);
}

std::string AdvancedSettingsWindow::GetAndroidFallbackText(const std::string& key)
{
    static const std::map<std::string, std::string> fallbacks = {
        {"enableObjectCulling", "Object Culling"},
        {"enableObjectCullingInfo", "Cull distant objects to improve performance"},
        {"hudGoesOnTop", "Place HUD items on top of screen"},
        {"hudGoesOnTopInfo",
         "Determines whether the vitals and compass are drawn on top of the screen (better for mobile)"},
        {"framerate", "Framerate"},
        {"framerateInfo", "How many frames per second the game will run at"},
        {"screenOrientationMode", "Screen Orientation"},
        {"screenOrientationModeInfo", "Allowed screen orientation(s)"},
    };
    const auto found = fallbacks.find(key);
    // A key without a fallback yields the same marker as a failed table look-up, so callers have
    // one value to compare with.
    return found == fallbacks.end() ? std::string(textNotFound) : found->second;
}

// ---------------------------------------------------------------- set-up

void AdvancedSettingsWindow::Setup()
{
    SetAllowCancel(false);
    allowFreeScaling = false;
    parentPanel->SetBackgroundColor(Color::clear());

    // This object belongs to the window from here on: Close or the destructor has to destroy it.
    SceneObject* soundObject = SceneObject::Create(soundObjectName);
    soundObject->AddComponent<km::AudioSource>();
    soundSource = soundObject->AddComponent<KorvanmereAudioSource>();

    // The bar must exist before LoadSettings, because AddPage makes it the parent of each page
    // button.
    bar = KorvanmereUI::AddPanel(Rect(0.0f, topY, topBarSize.x, topBarSize.y), nativePanel.get());
    bar->Outline().SetEnabled(true);
    bar->SetBackgroundColor(backgroundColor);
    bar->SetHorizontalAlignment(HorizontalAlignment::Center);

    // While this flag is set, TrackMoves ignores scroll events, so positioning a slider during
    // construction is not recorded as a move by the user.
    building = true;
    LoadSettings();
    building = false;

    closeButton = KorvanmereUI::AddButton(Vector2(0.0f, 0.0f), closeButtonSize, nativePanel.get());
    closeButton->SetHorizontalAlignment(HorizontalAlignment::Center);
    closeButton->SetVerticalAlignment(VerticalAlignment::Bottom);
    closeButton->SetBackgroundColor(closeButtonColor);
    closeButton->Outline().SetEnabled(true);
    closeButton->Label().SetText(
        TextManager::Instance()->GetLocalizedText("close", TextCollections::TextSettings, false));
    closeButton->SetHotkey(KorvanmereShortcut::GetBinding(KorvanmereShortcut::Buttons::GameSetupClose));
    closeButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { Close(); }).Release();
}

// The order of these calls fixes the order of the bar buttons and of the Tab cycle, and the first
// page added is the one visible at the start.
void AdvancedSettingsWindow::LoadSettings()
{
    AddPage("gamePlay", &AdvancedSettingsWindow::Gameplay);
    AddPage("interface", &AdvancedSettingsWindow::Interface);
    AddPage("enhancements", &AdvancedSettingsWindow::Enhancements);
    AddPage("video", &AdvancedSettingsWindow::Video);
    AddPage("accessibility", &AdvancedSettingsWindow::Accessibility);
}

// Creates one page with its title, bar button and two columns, then lets the builder fill them.
// The builder must run last, since it needs both columns, a fresh position list and the cursor
// back at the top.
void AdvancedSettingsWindow::AddPage(const std::string& titleKey, Builder builder)
{
    const std::string title = GetText(titleKey);
    const float barBottom = topY + topBarSize.y;
    std::shared_ptr<Panel> page = KorvanmereUI::AddPanel(Rect(0.0f, barBottom, pageSize.x, pageSize.y),
                                                         nativePanel.get());
    page->SetName(title);
    page->Outline().SetEnabled(true);
    page->SetBackgroundColor(backgroundColor);
    page->SetHorizontalAlignment(HorizontalAlignment::Center);
    // True only for the first page, as the page is not yet in the list. Moving this below the
    // push_back would leave every page hidden.
    page->SetEnabled(pages.empty());
    // Taken before the push_back, so it equals the position this page is about to get in both
    // pages and pagesButton.
    const auto index = static_cast<int32_t>(pages.size());
    pages.push_back(page);

    std::shared_ptr<TextLabel> titleLabel =
        KorvanmereUI::AddTextLabel(KorvanmereUI::Instance()->Font2(), Vector2(0.0f, 2.0f), title, page.get());
    titleLabel->SetHorizontalAlignment(HorizontalAlignment::Center);

    // Buttons stand side by side at multiples of their length: index 2 starts at twice
    // topBarButtonsLength.
    std::shared_ptr<Button> button = KorvanmereUI::AddButton(
        Vector2(static_cast<float>(index) * topBarButtonsLength, 0.0f), Vector2(topBarButtonsLength, pageButtonHeight),
        bar.get());
    button->SetName(title);
    button->SetVerticalAlignment(VerticalAlignment::Middle);
    button->SetBackgroundColor(Color::clear());
    button->Outline().SetEnabled(false);
    button->Label().SetFont(KorvanmereUI::Instance()->Font3());
    button->Label().SetText(title);
    button->Label().SetTextColor(index == 0 ? pageButtonSelected : pageButtonUnselected);
    button->Label().SetShadowColor(Color::clear());
    // By index: pages of equal titles (a missing table) each still open.
    button->OnMouseClick.Add([this, index](BaseScreenComponent*, Vector2) { SelectPage(index); }).Release();
    pagesButton.push_back(button);

    // Half the page less a margin on both sides. For example, a page 200 wide with an offset of 5
    // gives columns 90 wide, the left from 5 to 95 and the right from 105 to 195.
    const float columnWidth = pageSize.x * 0.5f - 2.0f * offset.x;
    std::shared_ptr<Panel> left =
        KorvanmereUI::AddPanel(Rect(offset.x, offset.y, columnWidth, columnHeight), page.get());
    std::shared_ptr<Panel> right = KorvanmereUI::AddPanel(
        Rect(offset.x + pageSize.x * 0.5f, offset.y, columnWidth, columnHeight), page.get());

    // The add methods append to the last list, so each page needs its own before the builder runs.
    // The cursor is reset once per page, not per column; a builder that wants the right column to
    // start at the top must set y back itself.
    itemPositions.emplace_back();
    y = 0.0f;
    (this->*builder)(left.get(), right.get());
}

// ---------------------------------------------------------------- pages

void AdvancedSettingsWindow::NextPage()
{
    // Wraps from the last page to the first: with five pages, index 4 leads to (4 + 1) % 5 = 0.
    // The list must not be empty, which Update checks beforehand.
    SelectPage((currentPage + 1) % static_cast<int32_t>(pages.size()));
}

// Makes the page at index the only visible one and moves the highlight to its button. An index out
// of range leaves the current page as it is.
void AdvancedSettingsWindow::SelectPage(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(pages.size()))
        return;
    // The old page has to be hidden before currentPage is overwritten, since that is the only
    // record of which one is showing. Selecting the current page again disables and re-enables it,
    // ending in the same state.
    pages[static_cast<size_t>(currentPage)]->SetEnabled(false);
    pagesButton[static_cast<size_t>(currentPage)]->Label().SetTextColor(pageButtonUnselected);
    currentPage = index;
    pages[static_cast<size_t>(currentPage)]->SetEnabled(true);
    pagesButton[static_cast<size_t>(currentPage)]->Label().SetTextColor(pageButtonSelected);
}

void AdvancedSettingsWindow::Update()
{
    KorvanmerePopupWindow::Update();
    if (!IsSetup() || pages.empty())
        return;
    const KorvanmereUI* root = KorvanmereUI::Current();
    // Tab turns the page only if the UI root reports that no hotkey sequence was found, so one key
    // press does not do two things. Without a current root, Tab is always accepted.
    if (Input::GetKeyDown(KeyCode::Tab) &&
        (!root || root->HotkeySequenceProcessed() == HotkeySequence::HotkeySequenceProcessStatus::NotFound))
        NextPage();
}

// ---------------------------------------------------------------- builders

std::shared_ptr<TextLabel> AdvancedSettingsWindow::AddLabel(Panel* panel, const std::string& key)
{
    // Placed at the cursor without moving it. The caller decides whether its control goes below
    // the label, as sliders do, or on the same row, as text boxes and colour buttons do.
    std::shared_ptr<TextLabel> label =
        KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(0.0f, y), GetText(key), panel);
    label->SetTextScale(itemTextScale);
    label->SetTextColor(itemColor);
    label->SetShadowColor(Color::clear());
    label->SetToolTip(DefaultToolTip());
    label->SetToolTipText(GetInfo(key));
    return label;
}

// Adds a centred heading without a tooltip and moves the cursor by the section spacing instead of
// the item spacing.
void AdvancedSettingsWindow::AddSectionTitle(Panel* panel, const std::string& key)
{
    std::shared_ptr<TextLabel> label =
        KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(0.0f, y), GetText(key), panel);
    label->SetHorizontalAlignment(HorizontalAlignment::Center);
    y += sectionSpacing;
    itemPositions.back().push_back(y);
}

std::shared_ptr<km::Checkbox> AdvancedSettingsWindow::AddCheckbox(Panel* panel, const std::string& key, bool state)
{
    std::shared_ptr<km::Checkbox> checkbox = KorvanmereUI::AddCheckbox(Vector2(0.0f, y), state, panel);
    checkbox->Label().SetText(GetText(key));
    checkbox->Label().SetTextColor(itemColor);
    checkbox->Label().SetTextScale(itemTextScale);
    checkbox->SetCheckBoxColor(itemColor);
    checkbox->SetToolTip(DefaultToolTip());
    checkbox->SetToolTipText(GetInfo(key));
    // Using a key twice replaces the earlier entry, so CheckboxOf would find only the newer
    // control.
    checkboxes[key] = checkbox;
    y += itemSpacing;
    // What is recorded is the position after the control, where the next one goes; the starting 0
    // of a page is therefore not in its list.
    itemPositions.back().push_back(y);
    return checkbox;
}

std::shared_ptr<HorizontalSlider> AdvancedSettingsWindow::AddSlider(Panel* panel, const std::string& key,
                                                                    int32_t selected, std::vector<std::string> choices)
{
    AddLabel(panel, key);
    // Starting from y = 0, the label sits at 0, the slider at 6 and the next control at 6 plus
    // itemSpacing.
    y += sliderLabelAdvance;
    // Must come before the indicator is set, so that the slider receives the translated texts.
    LocalizeOptions(choices);
    // The lambda borrows the local choices and selected by reference, so it is valid only during
    // this call.
    std::shared_ptr<HorizontalSlider> slider = KorvanmereUI::AddSlider(
        Vector2(0.0f, y), [&](HorizontalSlider& s) { s.SetIndicator(choices, selected); }, itemTextScale, panel);
    y += itemSpacing;
    itemPositions.back().push_back(y);
    sliders[key] = slider;
    TrackMoves(*slider);
    return slider;
}

// The float overload for continuous ranges; the layout is the same as for a list of choices. Pass
// all three numbers as floats, because mixing them with integers makes the call ambiguous.
std::shared_ptr<HorizontalSlider> AdvancedSettingsWindow::AddSlider(Panel* panel, const std::string& key, float min,
                                                                    float max, float start)
{
    AddLabel(panel, key);
    y += sliderLabelAdvance;
    std::shared_ptr<HorizontalSlider> slider = KorvanmereUI::AddSlider(
        Vector2(0.0f, y), [&](HorizontalSlider& s) { s.SetIndicator(min, max, start); }, itemTextScale, panel);
    y += itemSpacing;
    itemPositions.back().push_back(y);
    sliders[key] = slider;
    TrackMoves(*slider);
    return slider;
}

// Chosen when all three numbers are integers, so that SetIndicator is called with integers too.
std::shared_ptr<HorizontalSlider> AdvancedSettingsWindow::AddSlider(Panel* panel, const std::string& key,
                                                                    int32_t min, int32_t max, int32_t start)
{
    AddLabel(panel, key);
    y += sliderLabelAdvance;
    std::shared_ptr<HorizontalSlider> slider = KorvanmereUI::AddSlider(
        Vector2(0.0f, y), [&](HorizontalSlider& s) { s.SetIndicator(min, max, start); }, itemTextScale, panel);
    y += itemSpacing;
    itemPositions.back().push_back(y);
    sliders[key] = slider;
    TrackMoves(*slider);
    return slider;
}

// Notes in moved which sliders have been scrolled since the window was built. The handler holds a
// raw pointer because a shared one, stored in the slider's own event, would keep the slider alive
// through itself.
void AdvancedSettingsWindow::TrackMoves(HorizontalSlider& slider)
{
    HorizontalSlider* raw = &slider;
    slider.OnScroll.Add([this, raw] {
        if (!building)
            moved.insert(raw);
    }).Release();
}

std::shared_ptr<TextBox> AdvancedSettingsWindow::AddTextbox(Panel* panel, const std::string& key,
                                                            const std::string& text)
{
    // The label leaves y alone, so the right-aligned box lands on the same row.
    AddLabel(panel, key);
    std::shared_ptr<TextBox> box = KorvanmereUI::AddTextBox(Rect(0.0f, y, textboxSize.x, textboxSize.y),
                                                            std::string(), panel, textboxMaxCharacters,
                                                            KorvanmereUI::DefaultFont());
    box->SetHorizontalAlignment(HorizontalAlignment::Right);
    box->SetFixedSize(true);
    box->Cursor().SetEnabled(false);
    // The value is shown as default text while the box's own text starts out empty.
    box->SetDefaultText(text);
    box->SetDefaultTextColor(Color::white());
    box->SetUseFocus(true);
    textboxes[key] = box;
    y += itemSpacing;
    itemPositions.back().push_back(y);
    return box;
}

std::shared_ptr<Button> AdvancedSettingsWindow::AddColorPicker(Panel* panel, const std::string& key,
                                                               const Color& color)
{
    AddLabel(panel, key);
    // Locking the weak pointer passes null when no shared pointer owns the window, where
    // shared_from_this would throw. The button starts at half the panel's width, on the label's
    // row.
    std::shared_ptr<Button> button = KorvanmereUI::AddColorPicker(
        Vector2(panel->Size().x * 0.5f, y), color.ToColor32(), uiManager, weak_from_this().lock(), panel);
    colorButtons[key] = button;
    y += itemSpacing;
    itemPositions.back().push_back(y);
    return button;
}

std::shared_ptr<TextLabel> AdvancedSettingsWindow::AddInfo(Panel* panel, const std::string& text,
                                                           const std::string& description)
{
    // Text and description are used exactly as given, unlike the keyed controls, so a caller must
    // pass them already translated. The label goes into no map; the returned pointer is the way to
    // reach it later.
    std::shared_ptr<TextLabel> label =
        KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(0.0f, y), text, panel);
    label->SetHorizontalAlignment(HorizontalAlignment::Left);
    label->SetTextColor(itemColor);
    label->SetShadowColor(Color::clear());
    label->SetTextScale(itemTextScale);
    label->SetToolTip(DefaultToolTip());
    label->SetToolTipText(description);
    y += itemSpacing;
    itemPositions.back().push_back(y);
    return label;
}

std::shared_ptr<Button> AdvancedSettingsWindow::AddButton(Panel* panel, const std::string& label,
                                                          std::function<void()> handler)
{
    std::shared_ptr<Button> button =
        KorvanmereUI::AddButton(Vector2(panel->Size().x * 0.5f, y), resetButtonSize, panel);
    button->Label().SetText(label);
    button->Outline().SetEnabled(true);
    button->SetBackgroundColor(resetButtonColor);
    // The handler moves into the button's event, so anything it captures must live as long as the
    // button. It is called without a check, and an empty std::function would throw on the click.
    button->OnMouseClick.Add([handler = std::move(handler)](BaseScreenComponent*, Vector2) { handler(); }).Release();
    // The step of 12 is larger than the button's height of 8, which leaves a gap of 4 before the
    // next control.
    y += buttonSpacing;
    itemPositions.back().push_back(y);
    return button;
}

// ---------------------------------------------------------------- look-ups

km::Checkbox* AdvancedSettingsWindow::CheckboxOf(const std::string& key) const
{
    // An unknown key gives null, so callers have to check. The pointer is borrowed: the map keeps
    // a share in the control, and the caller must not delete it. The other three look-ups by key
    // work alike.
    const auto found = checkboxes.find(key);
    return found == checkboxes.end() ? nullptr : found->second.get();
}

HorizontalSlider* AdvancedSettingsWindow::SliderOf(const std::string& key) const
{
    const auto found = sliders.find(key);
    return found == sliders.end() ? nullptr : found->second.get();
}

Button* AdvancedSettingsWindow::ColorButton(const std::string& key) const
{
    const auto found = colorButtons.find(key);
    return found == colorButtons.end() ? nullptr : found->second.get();
}

TextBox* AdvancedSettingsWindow::TextboxOf(const std::string& key) const
{
    const auto found = textboxes.find(key);
    return found == textboxes.end() ? nullptr : found->second.get();
}

SceneObject* AdvancedSettingsWindow::SoundObject() const
{
    // Null before Setup has created the source and after Close has reset it, which lets both
    // clean-up paths use the same test.
    return soundSource ? &soundSource->sceneObject() : nullptr;
}

} // namespace km
