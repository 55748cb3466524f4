#pragma once

#include "classic_data/tables/KMCareer.h"
#include "engine/math/Color.h"
#include "rules/entity/KorvanmereSkills.h"
#include "ui/elements/Panel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace km {

class Button;
class KorvanmereFont;
class LeftRightSpinner;
class TextLabel;

// A class's twelve skills in three groups (three primary, three major, six
// minor), with their rolled values and one bonus pool per group kept in
// that group's left/right spinner. A group's points raise only that group's
// skills, and a skill is never taken below its rolled value. Biography
// adjustments are shown in the values but never enter the sets, and alone
// do not colour a row. Both sets belong to the rollout: setters copy the
// permanent values in. Main thread only.
class SkillsRollout : public Panel
{
public:
    // The three groups, in their order on the screen.
    enum class Group : int32_t
    {
        Primary = 0,
        Major = 1,
        Minor = 2,
    };

    static constexpr int32_t bonusPoolPerSkillGroup = 6;
    static constexpr int32_t minPrimarySkill = 28;
    static constexpr int32_t minMajorSkill = 18;
    static constexpr int32_t minMinorSkill = 13;
    static constexpr int32_t minPrimaryBonusRoll = 0;
    static constexpr int32_t maxPrimaryBonusRoll = 3;
    static constexpr int32_t minMajorBonusRoll = 0;
    static constexpr int32_t maxMajorBonusRoll = 3;
    static constexpr int32_t minMinorBonusRoll = 0;
    static constexpr int32_t maxMinorBonusRoll = 3;

    using SkillBonusArray = std::array<int32_t, KorvanmereSkills::Count>;

    SkillsRollout();
    ~SkillsRollout() override;

    // Takes the class's twelve skills and their names; rolls when asked
    // (the one-argument form always rolls).
    void SetClassSkills(const KMCareer& career, bool doReroll = true);
    // Every skill 3 to 6, then primaries 28, majors 18, minors 13, each
    // plus 0 to 3 in row order; working = starting; every pool 6.
    void Reroll();

    const KorvanmereSkills& StartingSkills() const { return startingSkills; }
    const KorvanmereSkills& WorkingSkills() const { return workingSkills; }
    void SetStartingSkills(const KorvanmereSkills& value) { SetSkills(value, workingSkills); }
    void SetWorkingSkills(const KorvanmereSkills& value) { SetSkills(startingSkills, value); }
    // Copies both sets in and refreshes the values; the pools stay.
    void SetSkills(const KorvanmereSkills& starting, const KorvanmereSkills& working);

    const std::optional<SkillBonusArray>& SkillBonuses() const { return skillBonuses; }
    void SetSkillBonuses(const std::optional<SkillBonusArray>& value);

    int32_t PrimarySkillBonusPoints() const;
    int32_t MajorSkillBonusPoints() const;
    int32_t MinorSkillBonusPoints() const;
    void SetPrimarySkillBonusPoints(int32_t value);
    void SetMajorSkillBonusPoints(int32_t value);
    void SetMinorSkillBonusPoints(int32_t value);

    // --- rows and spinners ---
    static int32_t RowCount(Group group);
    // Moves the group's spinner beside row `row` (outside the group: ignored).
    void SelectRow(Group group, int32_t row);
    int32_t SelectedRow(Group group) const { return selected[Index(group)]; }
    KMCareer::Skills Skill(Group group, int32_t row) const;
    TextLabel& NameLabel(Group group, int32_t row) const;
    TextLabel& ValueLabel(Group group, int32_t row) const;
    Button& RowButton(Group group, int32_t row) const;
    LeftRightSpinner& Spinner(Group group) const { return *spinners[Index(group)]; }
    const Color& ModifiedStatTextColor() const { return modifiedStatTextColor; }

    // The spinners' arrows: right adds a point of the group's pool to its
    // selected skill, left takes one back.
    void AddPoint(Group group);
    void RemovePoint(Group group);

private:
    struct Row
    {
        KMCareer::Skills skill = KMCareer::Skills::Medical;
        std::shared_ptr<TextLabel> nameLabel;
        std::shared_ptr<Button> button;
        std::shared_ptr<TextLabel> valueLabel;
    };

    static size_t Index(Group group) { return static_cast<size_t>(group); }
    // The first row of each group in `rows`.
    static int32_t FirstRow(Group group);
    const Row& RowOf(Group group, int32_t row) const;
    void RefreshValues();

    std::shared_ptr<KorvanmereFont> font;
    std::array<std::shared_ptr<LeftRightSpinner>, 3> spinners;
    std::array<int32_t, 3> selected{};
    Color modifiedStatTextColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
    KorvanmereSkills startingSkills;
    KorvanmereSkills workingSkills;
    // Primary, then major, then minor rows.
    std::array<Row, 12> rows;
    std::optional<SkillBonusArray> skillBonuses;
};

} // namespace km
