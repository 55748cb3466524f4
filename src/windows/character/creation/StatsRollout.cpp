/*
 * Keeps a starting and a working set of attribute values and a bonus pool, and shows the working
 * set as a column of clickable numbers. Clicking a number moves the one spinner beside it, and the
 * spinner's arrows then trade points between that attribute and the pool. Replacing the values
 * goes through SetStats, which copies, redraws and selects the first attribute again; single steps
 * end in Stepped, which redraws and tells the listeners. The spinner only displays the pool: the
 * count itself lives in bonusPool.
 */
#include "windows/character/creation/StatsRollout.h"

#include "classic_data/tables/KMCareer.h"
#include "rules/formulas/FormulaHelper.h"
#include "sound/SoundClips.h"
#include "ui/elements/Button.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/UpDownSpinner.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/character/creation/CreationRandom.h"

#include <string>

namespace km {

namespace {

void PlayThroughRoot(SoundClips clip)
{
    if (KorvanmereUI::HasInstance())
        KorvanmereUI::Instance()->PlayOneShot(clip);
}

} // namespace

// The colour is chosen from the parameter freeEditMode, not the member freeEdit: members are
// initialised in the order of their declaration, and freeEdit is declared after
// modifiedStatTextColor.
StatsRollout::StatsRollout(bool onCharacterSheet, bool freeEditMode)
    : font(KorvanmereUI::DefaultFont()),
      modifiedStatTextColor(freeEditMode ? KorvanmereUI::KorvanmereDefaultTextColor : Color(0.0f, 1.0f, 0.0f, 1.0f)),
      characterSheetPositioning(onCharacterSheet),
      freeEdit(freeEditMode)
{
    for (int32_t i = 0; i < KorvanmereStats::Count; ++i)
    {
        const float f = static_cast<float>(i);
        // Rows are 24 units apart on the character sheet and 22 otherwise, and SelectStat repeats
        // these steps for the spinner. On the sheet, attribute 2 has its button and the spinner at
        // y = 54 (6 + 48) and its number at 65, so all three must change together.
        const Rect panelRect = onCharacterSheet ? Rect(141.0f, 17.0f + 24.0f * f, 28.0f, 6.0f)
                                                : Rect(8.0f, 33.0f + 22.0f * f, 34.0f, 6.0f);
        const Rect buttonRect = onCharacterSheet ? Rect(141.0f, 6.0f + 24.0f * f, 28.0f, 20.0f)
                                                 : Rect(7.0f, 20.0f + 22.0f * f, 36.0f, 20.0f);
        auto panel = std::make_shared<Panel>();
        panel->SetPosition(Vector2(panelRect.x, panelRect.y));
        panel->SetSize(Vector2(panelRect.width, panelRect.height));
        Components().Add(panel);
        statPanels[static_cast<size_t>(i)] = panel;

        std::shared_ptr<TextLabel> label = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(0.0f, 0.0f), panel.get());
        label->SetFont(font);
        label->SetHorizontalAlignment(HorizontalAlignment::Center);
        statLabels[static_cast<size_t>(i)] = label;

        std::shared_ptr<Button> button = KorvanmereUI::AddButton(buttonRect, this);
        button->SetTag(i);
        button->OnMouseClick.Add([this, i](BaseScreenComponent*, Vector2) {
            SelectStat(i);
            if (freeEdit)
                PlayThroughRoot(SoundClips::ButtonClick);
        }).Release();
        statButtons[static_cast<size_t>(i)] = button;
    }

    spinner = std::make_shared<km::UpDownSpinner>();
    Components().Add(spinner);
    spinner->OnUpButtonClicked.Add([this] { RaiseSelected(); }).Release();
    spinner->OnDownButtonClicked.Add([this] { LowerSelected(); }).Release();

    // Needs the spinner made just above, since it sets its position.
    SelectStat(0);
    RefreshLabels();
}

StatsRollout::~StatsRollout() = default;

void StatsRollout::SetStartingStats(const KorvanmereStats& value) { SetStats(value, workingStats, bonusPool); }

void StatsRollout::SetWorkingStats(const KorvanmereStats& value) { SetStats(startingStats, value, bonusPool); }

void StatsRollout::SetBonusPool(int32_t value) { SetStats(startingStats, workingStats, value); }

void StatsRollout::SetStats(const KorvanmereStats& starting, const KorvanmereStats& working, int32_t pool)
{
    // Copy through temporaries: the arguments may be the rollout's own sets.
    const KorvanmereStats newStarting = starting.Clone();
    const KorvanmereStats newWorking = working.Clone();
    startingStats.Copy(newStarting);
    workingStats.Copy(newWorking);
    bonusPool = pool;
    spinner->SetValue(bonusPool);
    RefreshLabels();
    SelectStat(0);
}

void StatsRollout::Reroll(const KMCareer& career)
{
    KorvanmereStats rolled;
    rolled.SetPermanentFromCareer(&career);
    // The + 1 lets the highest roll come up: a base of 50 becomes 50 to 60.
    for (int32_t i = 0; i < KorvanmereStats::Count; ++i)
        rolled.SetPermanentStatValue(i, rolled.GetPermanentStatValue(i) +
                                            CreationRandom::Range(minBonusRoll, maxBonusRoll + 1));
    const int32_t pool = CreationRandom::Range(minBonusPool, maxBonusPool + 1);
    // The same set goes in as starting and working, so no number is coloured, and the rolled
    // values become the floor for LowerSelected in normal mode.
    SetStats(rolled, rolled, pool);
    RefreshLabels();
    PlayThroughRoot(SoundClips::DiceRoll);
}

void StatsRollout::SelectStat(int32_t index)
{
    if (index < 0 || index >= KorvanmereStats::Count)
        return;
    selectedStat = index;
    const float s = static_cast<float>(index);
    spinner->SetPosition(characterSheetPositioning ? Vector2(176.0f, 6.0f + 24.0f * s) : Vector2(44.0f, 21.0f + 22.0f * s));
}

void StatsRollout::RaiseSelected()
{
    const int32_t v = workingStats.GetPermanentStatValue(selectedStat);
    if (freeEdit ? v == freeEditMaxValue : (v == FormulaHelper::MaxStatValue() || bonusPool == 0))
        return;
    // Free edit does not check the pool, so it can pass below zero: from 0, three raises leave -3,
    // and lowering again brings it back.
    --bonusPool;
    workingStats.SetPermanentStatValue(selectedStat, v + 1);
    Stepped();
}

// Normal mode gives back just the points that were added: from 50 with a pool of 8, three raises
// give 53 and 5, and lowering stops at 50 and 8.
void StatsRollout::LowerSelected()
{
    const int32_t v = workingStats.GetPermanentStatValue(selectedStat);
    if (freeEdit ? v == freeEditMinValue
                 : (v == minWorkingValue || v == startingStats.GetPermanentStatValue(selectedStat)))
        return;
    workingStats.SetPermanentStatValue(selectedStat, v - 1);
    ++bonusPool;
    Stepped();
}

// Runs after both the value and the pool have changed, so OnStatChanged listeners read a matching
// pair.
void StatsRollout::Stepped()
{
    spinner->SetValue(bonusPool);
    RefreshLabels();
    OnStatChanged.Raise();
    if (freeEdit)
        PlayThroughRoot(SoundClips::ButtonClick);
}

void StatsRollout::RefreshLabels()
{
    for (int32_t i = 0; i < KorvanmereStats::Count; ++i)
    {
        TextLabel& label = *statLabels[static_cast<size_t>(i)];
        const int32_t working = workingStats.GetPermanentStatValue(i);
        label.SetText(std::to_string(working));
        label.SetTextColor(working == startingStats.GetPermanentStatValue(i) ? KorvanmereUI::KorvanmereDefaultTextColor
                                                                             : modifiedStatTextColor);
    }
}

} // namespace km
