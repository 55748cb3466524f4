#pragma once

#include "engine/Event.h"
#include "engine/math/Color.h"
#include "rules/entity/KorvanmereStats.h"
#include "ui/elements/Panel.h"

#include <array>
#include <cstdint>
#include <memory>

namespace km {

class Button;
class KorvanmereFont;
class TextLabel;
class UpDownSpinner;
class KMCareer;

// The eight attributes as a column of numbers, indexed by KMCareer::Stats,
// with an up/down spinner beside the selected one that moves points between
// it and a bonus pool. An attribute whose working value differs from its
// starting value shows in the modified colour.
//
// Normal mode: an attribute moves between its starting value and the highest
// attribute value, and the pool never goes below 0. Free-edit mode (the
// custom class designer): every attribute moves between 10 and 75, each
// step clicks, the pool records the balance with the opposite sign (it may
// go negative) and nothing is highlighted.
//
// Both sets belong to the rollout: setters copy the permanent values in,
// getters hand out the rollout's own sets. OnStatChanged is raised once per
// spinner step, never by a roll or SetStats. Main thread only.
class StatsRollout : public Panel
{
public:
    static constexpr int32_t minWorkingValue = 0;
    static constexpr int32_t minBonusRoll = 0;
    static constexpr int32_t maxBonusRoll = 10;
    static constexpr int32_t minBonusPool = 6;
    static constexpr int32_t maxBonusPool = 14;
    // The free-edit limits of every attribute.
    static constexpr int32_t freeEditMinValue = 10;
    static constexpr int32_t freeEditMaxValue = 75;

    explicit StatsRollout(bool onCharacterSheet = false, bool freeEdit = false);
    ~StatsRollout() override;

    // --- the values ---
    const KorvanmereStats& StartingStats() const { return startingStats; }
    const KorvanmereStats& WorkingStats() const { return workingStats; }
    int32_t BonusPool() const { return bonusPool; }
    void SetStartingStats(const KorvanmereStats& value);
    void SetWorkingStats(const KorvanmereStats& value);
    void SetBonusPool(int32_t value);
    // Copies both sets in, shows the pool, refreshes the labels and selects
    // attribute 0.
    void SetStats(const KorvanmereStats& starting, const KorvanmereStats& working, int32_t pool);
    // The class's base attributes plus 0 to 10 each (Strength to Luck), a
    // pool of 6 to 14, both sets the rolled values; the dice sound plays.
    void Reroll(const KMCareer& career);

    // --- layout and state ---
    int32_t SelectedStat() const { return selectedStat; }
    // Moves the spinner beside attribute `index` (0..7; others are ignored).
    void SelectStat(int32_t index);
    bool CharacterSheetPositioning() const { return characterSheetPositioning; }
    bool FreeEdit() const { return freeEdit; }
    const Color& ModifiedStatTextColor() const { return modifiedStatTextColor; }
    km::UpDownSpinner& Spinner() const { return *spinner; }
    TextLabel& StatLabel(int32_t index) const { return *statLabels[static_cast<size_t>(index)]; }
    Panel& StatPanel(int32_t index) const { return *statPanels[static_cast<size_t>(index)]; }
    Button& StatButton(int32_t index) const { return *statButtons[static_cast<size_t>(index)]; }

    // The spinner's up and down arrows (also what a click on them does).
    void RaiseSelected();
    void LowerSelected();

    Event<> OnStatChanged;

private:
    void RefreshLabels();
    void Stepped();

    std::shared_ptr<KorvanmereFont> font;
    std::shared_ptr<km::UpDownSpinner> spinner;
    int32_t selectedStat = 0;
    KorvanmereStats startingStats;
    KorvanmereStats workingStats;
    int32_t bonusPool = 0;
    Color modifiedStatTextColor;
    std::array<std::shared_ptr<Panel>, KorvanmereStats::Count> statPanels;
    std::array<std::shared_ptr<TextLabel>, KorvanmereStats::Count> statLabels;
    std::array<std::shared_ptr<Button>, KorvanmereStats::Count> statButtons;
    bool characterSheetPositioning = false;
    bool freeEdit = false;
};

} // namespace km
