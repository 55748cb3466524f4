// The advantage window's layout, its list rows and the adding and removing
// of entries.
#include "windows/character/creation/CreateCharSpecialAdvantageWindow.h"

#include "engine/render/Texture2D.h"
#include "scene/readers/TextureReplacement.h"
#include "sound/SoundClips.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "windows/character/creation/CreateCharCustomClass.h"
#include "windows/character/creation/CreationSupport.h"
#include "windows/character/creation/HardStrings.h"

#include <algorithm>
#include <any>
#include <numeric>

namespace km {

namespace {

// Goes to LoadNativeTexture as the start of its error text, so a missing picture is reported as
// "CreateCharSpecialAdvantage: Could not load native texture."
constexpr const char* windowClass = "CreateCharSpecialAdvantage";

// A panel the native size of a picture, at the top left of its parent, the
// picture stretched over it.
std::shared_ptr<Panel> AddPicturePanel(Panel& parent, const std::shared_ptr<Texture2D>& texture, const char* imgName)
{
    // The size is looked up by image name and the background is stretched over it, so the panel's
    // size does not depend on how the texture itself is laid out. The texture is dereferenced here
    // and must not be null; Setup passes only results of LoadNativeTexture, which throws rather
    // than return null.
    auto panel = std::make_shared<Panel>();
    panel->SetSize(TextureReplacement::GetSize(*texture, imgName, false));
    panel->SetHorizontalAlignment(HorizontalAlignment::Left);
    panel->SetVerticalAlignment(VerticalAlignment::Top);
    panel->SetBackgroundTexture(texture);
    panel->SetBackgroundTextureLayout(BackgroundLayout::StretchToFill);
    parent.Components().Add(panel);
    return panel;
}

} // namespace

// The list, the other list and the career are kept as plain pointers, while the designer member is
// weak. Designer() therefore serves as the liveness test: methods that touch the lists check it
// before they dereference those pointers.
CreateCharSpecialAdvantageWindow::CreateCharSpecialAdvantageWindow(IUserInterfaceManager* manager, List& list,
                                                                   const List& other, KMCareer& career,
                                                                   std::shared_ptr<CreateCharCustomClass> owner,
                                                                   bool disadvantages)
    : KorvanmerePopupWindow(manager, owner, 320, 200), advantageData(&career), advDisList(&list), otherList(&other),
      designer(owner), isDisadvantages(disadvantages)
{
}

CreateCharSpecialAdvantageWindow::~CreateCharSpecialAdvantageWindow() = default;

TextLabel* CreateCharSpecialAdvantageWindow::Label(int32_t index) const
{
    // Null both for an index outside 0 to 13 and for a row that Setup has not created yet.
    return index >= 0 && index < maxLabels ? advantageLabels[static_cast<size_t>(index)].get() : nullptr;
}

int32_t CreateCharSpecialAdvantageWindow::LabelTag(int32_t index) const
{
    const TextLabel* label = Label(index);
    if (!label)
        return -1;
    // The pointer form of any_cast gives null unless the stored type matches exactly, so every tag
    // in this class is written as an int32_t. A tag of another integer type would read as -1 and
    // make the row dead to clicks.
    const int32_t* tag = std::any_cast<int32_t>(&label->Tag());
    return tag ? *tag : -1;
}

void CreateCharSpecialAdvantageWindow::Setup()
{
    KorvanmerePopupWindow::Setup();
    nativeTexture = CreationSupport::LoadNativeTexture(nativeImgName, windowClass);
    nativeOverlayTexture = CreationSupport::LoadNativeTexture(nativeImgOverlayName, windowClass);
    font = KorvanmereUI::SmallFont();

    advantagePanel = AddPicturePanel(*nativePanel, nativeTexture, nativeImgName);
    Panel* addButtonParent = nativePanel.get();
    // The add button hangs on the overlay in advantage mode and on the native panel otherwise.
    // Both parents start at the same top left corner, so one rectangle serves both modes.
    if (!isDisadvantages)
    {
        overlayPanel = AddPicturePanel(*advantagePanel, nativeOverlayTexture, nativeImgOverlayName);
        addButtonParent = overlayPanel.get();
    }
    const AudioClipPtr click =
        KorvanmereUI::HasInstance() ? KorvanmereUI::Instance()->GetAudioClip(SoundClips::ButtonClick) : nullptr;
    addAdvantageButton = KorvanmereUI::AddButton(addAdvantageButtonRect, addButtonParent);
    addAdvantageButton->SetClickSound(click);
    addAdvantageButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { OpenPrimaryPicker(); }).Release();
    exitButton = KorvanmereUI::AddButton(exitButtonRect, nativePanel.get());
    exitButton->SetClickSound(click);
    exitButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { CloseWindow(); }).Release();

    // All rows are created up front and reused, since UpdateLabels only changes their text, tag
    // and position. Each handler captures its row number by value; the entry behind the row is
    // looked up at click time because it changes as entries come and go.
    for (int32_t i = 0; i < maxLabels; ++i)
    {
        std::shared_ptr<TextLabel> label =
            KorvanmereUI::AddTextLabel(font, Vector2(8.0f, 35.0f + labelSpacing * static_cast<float>(i)), std::string(),
                                       nativePanel.get());
        label->SetTag(int32_t{-1});
        label->OnMouseClick.Add([this, i](BaseScreenComponent*, Vector2) { ClickLabel(i); }).Release();
        advantageLabels[static_cast<size_t>(i)] = label;
    }
    // The list may already hold entries when the window opens, so the rows are filled at once.
    UpdateLabels();

    // Valid only once a shared_ptr owns the window, which is why the pickers are made here and not
    // in the constructor, where shared_from_this would throw.
    const std::shared_ptr<CreateCharSpecialAdvantageWindow> self = shared_from_this();
    primaryPicker = std::make_shared<KorvanmereListPickerWindow>(uiManager, self, font, advPickerItemCount);
    primaryPicker->OnItemPicked().Add([this](int32_t index, const std::string&) {
        // The key is read before the picker closes, and the picker closes before the choice is
        // handled, because PickPrimary may push the second picker.
        const std::string key = PickedKey(*primaryPicker, index);
        primaryPicker->CloseWindow();
        PickPrimary(key);
    }).Release();
    secondaryPicker = std::make_shared<KorvanmereListPickerWindow>(uiManager, self, font, advPickerItemCount);
    secondaryPicker->OnItemPicked().Add([this](int32_t index, const std::string&) {
        const std::string key = PickedKey(*secondaryPicker, index);
        secondaryPicker->CloseWindow();
        PickSecondary(key);
    }).Release();
    // PickPrimary has already appended an unfinished entry when this picker is open, so backing
    // out has to take it off again.
    secondaryPicker->OnCancel().Add([this](KorvanmerePopupWindow*) { CancelSecondary(); }).Release();
}

std::string CreateCharSpecialAdvantageWindow::PickedKey(const KorvanmereListPickerWindow& picker, int32_t index)
{
    if (index < 0 || index >= picker.ListBox().Count())
        return std::string();
    // Matches only because FillPicker stores a std::string; a bare const char pointer in the tag
    // would give an empty key here, which PickPrimary ignores.
    const std::string* key = std::any_cast<std::string>(&picker.ListBox().GetItem(index).tag);
    return key ? *key : std::string();
}

void CreateCharSpecialAdvantageWindow::FillPicker(KorvanmereListPickerWindow& picker,
                                                  const std::vector<const char*>& keys)
{
    // The pickers are reused, so the rows of the previous opening go first. Each new row shows
    // localized text but carries its key as the tag, which keeps the choice independent of the
    // language.
    picker.ListBox().ClearItems();
    for (const char* key : keys)
        picker.ListBox().AddItem(CreationSupport::InternalText(key), -1, std::string(key));
}

void CreateCharSpecialAdvantageWindow::OpenPrimaryPicker()
{
    // With seven entries in the list nothing opens. The picker is null until Setup has run.
    if (!primaryPicker || !Designer() || static_cast<int32_t>(advDisList->size()) >= maxItems)
        return;
    FillPicker(*primaryPicker, isDisadvantages ? DisadvantageStringKeys() : AdvantageStringKeys());
    uiManager->PushWindow(primaryPicker);
}

void CreateCharSpecialAdvantageWindow::PickPrimary(const std::string& key)
{
    if (!Designer() || key.empty() || static_cast<int32_t>(advDisList->size()) >= maxItems)
        return;
    // One magery entry of each kind: a second one is refused whatever its
    // second choice.
    if (key == HardStrings::increasedMagery || key == HardStrings::darknessPoweredMagery ||
        key == HardStrings::lightPoweredMagery)
    {
        const bool taken = std::any_of(advDisList->begin(), advDisList->end(),
                                       [&](const SpecialAdvDis& entry) { return entry.primaryStringKey == key; });
        if (taken)
            return;
    }
    const std::vector<const char*>& secondaries = SecondaryStringKeys(key);
    if (!secondaries.empty())
    {
        // Leaving before the append below keeps an unfinished entry out of the list when no picker
        // could complete it.
        if (!secondaryPicker)
            return;
        FillPicker(*secondaryPicker, secondaries);
        uiManager->PushWindow(secondaryPicker);
        // Waits for its second choice; the rows show it once complete.
        advDisList->push_back(SpecialAdvDis{key, std::string(), 0});
        return;
    }
    // A choice without seconds is complete at once: it is checked against both lists, priced and
    // only then appended, so a refusal leaves the list untouched.
    SpecialAdvDis candidate{key, std::string(), 0};
    if (CannotAddAdvantage(candidate, *advDisList, *otherList))
        return;
    candidate.difficulty = GetAdvDisAdjustment(candidate.primaryStringKey, candidate.secondaryStringKey);
    advDisList->push_back(candidate);
    UpdateLabels();
    UpdateDifficultyAdjustment();
}

void CreateCharSpecialAdvantageWindow::PickSecondary(const std::string& key)
{
    if (!Designer() || advDisList->empty())
        return;
    // The unfinished entry is the last one, and its first key is combined with the picked second.
    // It is still in the list during the check below, but its empty second key keeps it from
    // equalling a candidate that has one.
    SpecialAdvDis candidate{advDisList->back().primaryStringKey, key, 0};
    candidate.difficulty = GetAdvDisAdjustment(candidate.primaryStringKey, candidate.secondaryStringKey);
    if (CannotAddAdvantage(candidate, *advDisList, *otherList))
    {
        // Three entries became four when the first choice was made and are three again here. Rows
        // and total were not refreshed for the unfinished entry, so they need no refresh now.
        advDisList->pop_back();
        return;
    }
    advDisList->back() = candidate;
    UpdateLabels();
    UpdateDifficultyAdjustment();
}

void CreateCharSpecialAdvantageWindow::CancelSecondary()
{
    // Relies on the unfinished entry still being last; nothing else may be appended while the
    // second picker is open.
    if (Designer() && !advDisList->empty())
        advDisList->pop_back();
}

void CreateCharSpecialAdvantageWindow::ClickLabel(int32_t index)
{
    // Both rows of a two-row entry carry the same tag, so a click on either removes the whole
    // entry. A tag of 0 or more also proves that the row index is valid for the array access
    // further down.
    const int32_t entry = LabelTag(index);
    if (entry < 0 || !Designer() || entry >= static_cast<int32_t>(advDisList->size()))
        return;
    // Has to come before the erase, while the entry's key can still be read. Removing this entry
    // puts the career's multiplier and its numeric value back to one half together.
    if (advDisList->at(static_cast<size_t>(entry)).primaryStringKey == HardStrings::increasedMagery)
    {
        advantageData->SpellPointMultiplier = KMCareer::SpellPointMultipliers::Times_0_50;
        advantageData->SpellPointMultiplierValue = defaultSpellPointMod;
    }
    // Later entries move down by one, so after erasing entry 1 the former entry 2 is entry 1. The
    // row tags are stale until UpdateLabels rewrites them.
    advDisList->erase(advDisList->begin() + entry);
    advantageLabels[static_cast<size_t>(index)]->SetTag(int32_t{-1});
    UpdateLabels();
    UpdateDifficultyAdjustment();
}

void CreateCharSpecialAdvantageWindow::UpdateLabels()
{
    // Setup fills the whole array in one go, so the first row stands for all of them.
    if (!advantageLabels[0])
        return;
    // Every row is blanked first because the search below takes an empty text to mean a free row.
    for (const std::shared_ptr<TextLabel>& label : advantageLabels)
    {
        label->SetText(std::string());
        label->SetTag(int32_t{-1});
    }
    if (!Designer())
        return;
    // Places row `first` at the given distance below the row above it, and all later rows 8 apart.
    // A two-row entry at the top puts row 1 at 35 + 6 = 41 and row 2 at 49; a single entry in row
    // 2 then puts row 3 at 57. Working downwards matters, as each row is measured from the one
    // before.
    const auto moveFrom = [&](int32_t first, float spacing) {
        for (int32_t j = first; j < maxLabels; ++j)
        {
            TextLabel& above = *advantageLabels[static_cast<size_t>(j - 1)];
            advantageLabels[static_cast<size_t>(j)]->SetPosition(
                Vector2(above.Position().x, above.Position().y + (j == first ? spacing : labelSpacing)));
        }
    };
    for (size_t e = 0; e < advDisList->size(); ++e)
    {
        const SpecialAdvDis& entry = (*advDisList)[e];
        // Entries are laid out in list order, so the first empty row is the one right after the
        // previous entry.
        const auto free = std::find_if(advantageLabels.begin(), advantageLabels.end(),
                                       [](const std::shared_ptr<TextLabel>& label) { return label->Text().empty(); });
        if (free == advantageLabels.end())
            break;
        const int32_t i = static_cast<int32_t>(free - advantageLabels.begin());
        (*free)->SetText(CreationSupport::InternalText(entry.primaryStringKey));
        (*free)->SetTag(static_cast<int32_t>(e));
        // The second choice takes the next row, with the tighter 6 gap. Either branch positions
        // all the rows below again, which also overwrites offsets left from an earlier layout.
        if (!entry.secondaryStringKey.empty() && i + 1 < maxLabels)
        {
            TextLabel& second = *advantageLabels[static_cast<size_t>(i + 1)];
            second.SetText(CreationSupport::InternalText(entry.secondaryStringKey));
            second.SetTag(static_cast<int32_t>(e));
            moveFrom(i + 1, tandemLabelSpacing);
        }
        else
            moveFrom(i + 1, labelSpacing);
    }
}

void CreateCharSpecialAdvantageWindow::UpdateDifficultyAdjustment()
{
    const std::shared_ptr<CreateCharCustomClass> owner = Designer();
    if (!owner)
        return;
    // Summed afresh from the list instead of adjusted by the change, so costs of 3, 5 and 2 give
    // 10 whatever was added or removed before. An empty list gives 0.
    const int32_t sum = std::accumulate(advDisList->begin(), advDisList->end(), 0,
                                        [](int32_t total, const SpecialAdvDis& entry) { return total + entry.difficulty; });
    if (isDisadvantages)
        owner->SetDisadvantageAdjust(sum);
    else
        owner->SetAdvantageAdjust(sum);
}

} // namespace km
