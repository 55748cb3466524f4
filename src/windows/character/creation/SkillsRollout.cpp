/*
 * Rolls starting values for a class's twelve skills and lets the player spend a pool of bonus
 * points in each of three groups. The rows of all groups lie in one array, and a group and row
 * number are turned into a position in it. Starting values are the floor and working values carry
 * the spent points, while each group's pool lives in its spinner. SetClassSkills assigns skills to
 * the rows, Reroll sets values and pools, the spinner buttons move points, and RefreshValues
 * writes the result to the labels.
 */
#include "windows/character/creation/SkillsRollout.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "ui/elements/Button.h"
#include "ui/elements/LeftRightSpinner.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/character/creation/CreationRandom.h"

#include <string>

namespace km {

namespace {

// These tables are indexed by group, so their entries must keep the same order: primary, major,
// minor.
constexpr float groupTop[3] = {32.0f, 81.0f, 130.0f};
// The sum must stay 12, the number of skills SetClassSkills hands out.
constexpr int32_t groupRows[3] = {3, 3, 6};
constexpr int32_t groupMinimum[3] = {SkillsRollout::minPrimarySkill, SkillsRollout::minMajorSkill,
                                     SkillsRollout::minMinorSkill};
// Lowest and highest bonus of each group, both of which can be rolled.
constexpr int32_t groupBonusRoll[3][2] = {{SkillsRollout::minPrimaryBonusRoll, SkillsRollout::maxPrimaryBonusRoll},
                                          {SkillsRollout::minMajorBonusRoll, SkillsRollout::maxMajorBonusRoll},
                                          {SkillsRollout::minMinorBonusRoll, SkillsRollout::maxMinorBonusRoll}};
constexpr SkillsRollout::Group groups[3] = {SkillsRollout::Group::Primary, SkillsRollout::Group::Major,
                                            SkillsRollout::Group::Minor};

} // namespace

SkillsRollout::SkillsRollout() : font(KorvanmereUI::DefaultFont())
{
    for (const Group group : groups)
    {
        for (int32_t r = 0; r < RowCount(group); ++r)
        {
            Row& row = rows[static_cast<size_t>(FirstRow(group) + r)];
            // Rows are 10 units apart: row 2 of the major group lies at 81 + 20 = 101.
            const float y = groupTop[Index(group)] + 10.0f * static_cast<float>(r);
            row.nameLabel = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(68.0f, y), this);
            row.nameLabel->SetFont(font);
            row.nameLabel->SetTag(r);
            row.button = KorvanmereUI::AddButton(Rect(68.0f, y, 106.0f, 7.0f), this);
            row.button->SetTag(r);
            row.button->OnMouseClick.Add([this, group, r](BaseScreenComponent*, Vector2) { SelectRow(group, r); })
                .Release();
            row.valueLabel = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(187.0f, y), this);
            row.valueLabel->SetFont(font);
        }
    }
    // Spinners are made after all the rows. Each one is stored before SelectRow is called, because
    // SelectRow moves it.
    for (const Group group : groups)
    {
        auto spinner = std::make_shared<LeftRightSpinner>();
        Components().Add(spinner);
        spinner->OnLeftButtonClicked.Add([this, group] { RemovePoint(group); }).Release();
        spinner->OnRightButtonClicked.Add([this, group] { AddPoint(group); }).Release();
        spinner->SetValue(bonusPoolPerSkillGroup);
        spinners[Index(group)] = spinner;
        SelectRow(group, 0);
    }
}

SkillsRollout::~SkillsRollout() = default;

int32_t SkillsRollout::RowCount(Group group) { return groupRows[Index(group)]; }

int32_t SkillsRollout::FirstRow(Group group)
{
    int32_t first = 0;
    // Adds up the rows of the groups before this one: 0 for primary, 3 for major, 3 + 3 = 6 for
    // minor.
    for (size_t g = 0; g < Index(group); ++g)
        first += groupRows[g];
    return first;
}

const SkillsRollout::Row& SkillsRollout::RowOf(Group group, int32_t row) const
{
    // Does no range check; a row number too high for its group would land in the next group's
    // rows.
    return rows[static_cast<size_t>(FirstRow(group) + row)];
}

KMCareer::Skills SkillsRollout::Skill(Group group, int32_t row) const { return RowOf(group, row).skill; }
TextLabel& SkillsRollout::NameLabel(Group group, int32_t row) const { return *RowOf(group, row).nameLabel; }
TextLabel& SkillsRollout::ValueLabel(Group group, int32_t row) const { return *RowOf(group, row).valueLabel; }
Button& SkillsRollout::RowButton(Group group, int32_t row) const { return *RowOf(group, row).button; }

void SkillsRollout::SelectRow(Group group, int32_t row)
{
    // A row outside the group leaves the selection and the spinner as they were.
    if (row < 0 || row >= RowCount(group))
        return;
    selected[Index(group)] = row;
    // Each group has a single spinner, which moves to the selected row and sits one unit above its
    // text: minor row 2 gives 130 - 1 + 20 = 149.
    spinners[Index(group)]->SetPosition(Vector2(203.0f, groupTop[Index(group)] - 1.0f + 10.0f * static_cast<float>(row)));
}

void SkillsRollout::SetClassSkills(const KMCareer& career, bool doReroll)
{
    // The order must match FirstRow: primary in 0 to 2, major in 3 to 5, minor in 6 to 11.
    const KMCareer::Skills skills[12] = {career.PrimarySkill1, career.PrimarySkill2, career.PrimarySkill3,
                                         career.MajorSkill1,   career.MajorSkill2,   career.MajorSkill3,
                                         career.MinorSkill1,   career.MinorSkill2,   career.MinorSkill3,
                                         career.MinorSkill4,   career.MinorSkill5,   career.MinorSkill6};
    // Without a core instance or a text provider the names are left blank and the skills are still
    // assigned.
    ITextProvider* provider =
        KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->TextProvider().get() : nullptr;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        rows[i].skill = skills[i];
        rows[i].nameLabel->SetText(provider ? provider->GetSkillName(skills[i]) : std::string());
    }
    // Without a reroll the value labels keep their old text until something else refreshes them,
    // such as SetSkills.
    if (doReroll)
        Reroll();
}

void SkillsRollout::Reroll()
{
    // Clears the results of an earlier roll, including those of skills that no longer belong to
    // the class.
    startingSkills.SetDefaults();
    for (const Group group : groups)
    {
        const size_t g = Index(group);
        for (int32_t r = 0; r < RowCount(group); ++r)
        {
            // The upper end is passed one higher so that the highest bonus in the table can come
            // up as well.
            const int32_t bonus = CreationRandom::Range(groupBonusRoll[g][0], groupBonusRoll[g][1] + 1);
            startingSkills.SetPermanentSkillValue(Skill(group, r), static_cast<int16_t>(groupMinimum[g] + bonus));
        }
    }
    // Working values start equal to the starting ones, meaning no point is spent, and so the pools
    // are filled again along with it.
    workingSkills.Copy(startingSkills);
    for (const auto& spinner : spinners)
        spinner->SetValue(bonusPoolPerSkillGroup);
    RefreshValues();
}

void SkillsRollout::SetSkills(const KorvanmereSkills& starting, const KorvanmereSkills& working)
{
    // Copy through temporaries: the arguments may be the rollout's own sets.
    const KorvanmereSkills newStarting = starting.Clone();
    const KorvanmereSkills newWorking = working.Clone();
    startingSkills.Copy(newStarting);
    workingSkills.Copy(newWorking);
    // The pools are not touched here; a caller restoring a saved state sets them through the bonus
    // point setters.
    RefreshValues();
}

void SkillsRollout::SetSkillBonuses(const std::optional<SkillBonusArray>& value)
{
    // An empty optional removes the bonuses from the display.
    skillBonuses = value;
    RefreshValues();
}

int32_t SkillsRollout::PrimarySkillBonusPoints() const { return spinners[0]->Value(); }
int32_t SkillsRollout::MajorSkillBonusPoints() const { return spinners[1]->Value(); }
int32_t SkillsRollout::MinorSkillBonusPoints() const { return spinners[2]->Value(); }
void SkillsRollout::SetPrimarySkillBonusPoints(int32_t value) { spinners[0]->SetValue(value); }
void SkillsRollout::SetMajorSkillBonusPoints(int32_t value) { spinners[1]->SetValue(value); }
void SkillsRollout::SetMinorSkillBonusPoints(int32_t value) { spinners[2]->SetValue(value); }

// Moves one point from the group's pool to its selected skill, so their sum stays the same: pool 4
// and skill 30 become 3 and 31. An empty pool ends the call before anything changes.
void SkillsRollout::AddPoint(Group group)
{
    LeftRightSpinner& spinner = *spinners[Index(group)];
    if (spinner.Value() == 0)
        return;
    const KMCareer::Skills skill = Skill(group, SelectedRow(group));
    spinner.SetValue(spinner.Value() - 1);
    workingSkills.SetPermanentSkillValue(skill, static_cast<int16_t>(workingSkills.GetPermanentSkillValue(skill) + 1));
    RefreshValues();
}

void SkillsRollout::RemovePoint(Group group)
{
    const KMCareer::Skills skill = Skill(group, SelectedRow(group));
    const int16_t working = workingSkills.GetPermanentSkillValue(skill);
    // A skill at its starting value has no spent point to give back, so rolled points can never be
    // turned into pool points.
    if (working == startingSkills.GetPermanentSkillValue(skill))
        return;
    LeftRightSpinner& spinner = *spinners[Index(group)];
    spinner.SetValue(spinner.Value() + 1);
    workingSkills.SetPermanentSkillValue(skill, static_cast<int16_t>(working - 1));
    RefreshValues();
}

void SkillsRollout::RefreshValues()
{
    for (const Row& row : rows)
    {
        const int32_t working = workingSkills.GetPermanentSkillValue(row.skill);
        const auto index = static_cast<int32_t>(row.skill);
        // The bonus is added for display and never stored in the working set. The range test keeps
        // a skill number outside the list from indexing the array.
        const int32_t bonus =
            skillBonuses && index >= 0 && index < KorvanmereSkills::Count ? (*skillBonuses)[static_cast<size_t>(index)] : 0;
        row.valueLabel->SetText(std::to_string(working + bonus));
        // The colour compares the values without the bonus: starting 30, working 30 and bonus 5
        // show 35 in the default colour, and a spent point makes it 36 in the modified colour.
        row.valueLabel->SetTextColor(working == startingSkills.GetPermanentSkillValue(row.skill)
                                         ? KorvanmereUI::KorvanmereDefaultTextColor
                                         : modifiedStatTextColor);
    }
}

} // namespace km
