// The player's skill tallies, the periodic advancement check and the
// level-up bookkeeping.
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/game/PlayerDeath.h"
#include "engine/Log.h"
#include "rules/RulesText.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "core/content/ITextProvider.h"
#include "sound/SoundClips.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

namespace {

// The classic text record shown when a primary skill is mastered.
constexpr int32_t MasteredSkillRecord = 4020;
// The least game minutes between two advancement checks.
constexpr uint32_t SkillCheckInterval = 360;
// With the tally held at 20000, an amount of up to 12767 still fits in int16_t before clamping
// (20000 + 12767 = 32767). The cap also keeps the product with the reflex scale in RaiseSkills
// within 32 bits: 20000 * 81920 = 1638400000.
constexpr int32_t MaxSkillUses = 20000;

// The tokens' texts, one a line.
std::string TokensText(const std::vector<TextFile::Token>& tokens)
{
    // Tokens without text, such as pure formatting ones, leave no blank line behind, and the
    // result has no trailing newline.
    std::string text;
    for (const TextFile::Token& token : tokens)
    {
        if (token.text.empty())
            continue;
        if (!text.empty())
            text += '\n';
        text += token.text;
    }
    return text;
}

} // namespace

void PlayerEntity::TallySkill(KMCareer::Skills skill, int16_t amount)
{
    const auto index = static_cast<int32_t>(skill);
    // An index outside the tallies is only logged, so a bad skill from a caller costs one use and
    // does not stop the game.
    if (index < 0 || index >= SkillCount)
    {
        Log::Warning(fmt::format("Caught exception {0} with skillId {1}.", "index outside the skill tallies", index));
        return;
    }
    int16_t& uses = skillUses[static_cast<size_t>(index)];
    auto tally = static_cast<int16_t>(static_cast<uint16_t>(uses) + static_cast<uint16_t>(amount));
    if (tally > MaxSkillUses)
        tally = MaxSkillUses;
    else if (tally < 0)
        tally = 0;
    uses = tally;
}

// Turns tallied uses into permanent skill points, at most one point per skill in a check, then
// tests for a new level. The order matters: the permanent value is written first, the level-up sum
// is rebuilt from it, and CheckForLevelUp reads that sum last.
void PlayerEntity::RaiseSkills()
{
    if (GameManager::HasInstance())
        if (km::PlayerDeath* death = GameManager::Instance()->PlayerDeath(); death && death->DeathInProgress())
            return;
    const uint32_t now = GameMinutes();
    // The comparison is strict: after exactly 360 minutes nothing happens yet, after 361 the check
    // runs. A long rest that spans several intervals still gives a single check.
    if (!(now - timeOfLastSkillIncreaseCheck > SkillCheckInterval))
        return;
    timeOfLastSkillIncreaseCheck = now;

    const std::vector<KMCareer::Skills> primaries = GetPrimarySkills();
    for (int32_t index = 0; index < SkillCount; ++index)
    {
        const auto skill = static_cast<KMCareer::Skills>(index);
        const int16_t permanent = skills.GetPermanentSkillValue(skill);
        const int32_t needed = FormulaHelper::CalculateSkillUsesForAdvancement(
            permanent, KorvanmereSkills::GetAdvancementMultiplier(skill), career.AdvancementMultiplier, level);
        const int32_t reflexScale = 81920 - 8192 * static_cast<int32_t>(reflexes);
        // Fixed-point scaling by the reflexes setting, with 65536 standing for 1. Reflexes 2 gives
        // 81920 - 16384 = 65536, so uses count in full; 0 gives 1.25 times the uses and 4 gives
        // 0.75, so 40 uses count as 50 or 30.
        const int32_t effective = (skillUses[static_cast<size_t>(index)] * reflexScale) >> 16;
        if (effective < needed)
            continue;
        // The uses are spent before the mastery limit is tested, so a skill that may not rise
        // still starts again from zero.
        skillUses[static_cast<size_t>(index)] = 0;
        // From 95 up, a skill rises only while no primary skill stands at 100. The test reads live
        // values, so a primary reaching 100 early in this loop already holds back a later skill at
        // 96 in the same pass.
        if (permanent > 99 || (permanent >= 95 && AlreadyMasteredASkill()))
            continue;
        skills.SetPermanentSkillValue(skill, static_cast<int16_t>(permanent + 1));
        SetSkillRecentlyIncreased(index);
        SetCurrentLevelUpSkillSum();
        if (GameServices::AddHUDText)
        {
            std::string line = RulesText::Text("skillImprove");
            const std::shared_ptr<ITextProvider>& provider = KorvanmereCore::Instance()->TextProvider();
            RulesText::ReplaceAll(line, "%s", provider ? provider->GetSkillName(skill) : std::string());
            GameServices::AddHUDText(line);
        }
        if (permanent + 1 == 100 && std::find(primaries.begin(), primaries.end(), skill) != primaries.end())
        {
            const std::shared_ptr<ITextProvider>& provider = KorvanmereCore::Instance()->TextProvider();
            const std::optional<std::vector<TextFile::Token>> tokens =
                provider ? provider->GetRSCTokens(MasteredSkillRecord) : std::nullopt;
            if (tokens && !tokens->empty() && GameServices::MessageBox)
                GameServices::MessageBox(TokensText(*tokens));
            // The mastery fanfare sounds with or without the text.
            if (KorvanmereUI::HasInstance())
                KorvanmereUI::Instance()->PlayOneShot(SoundClips::ArenaFanfareLevelUp);
        }
    }
    // CheckForLevelUp comes first in the condition because it sets readyToLevelUp, which must
    // happen even when no message hook is installed. It runs on every check that gets this far,
    // whether or not a skill rose.
    if (CheckForLevelUp() && GameServices::PostMessage)
        GameServices::PostMessage("kmuiOpenCharacterSheetWindow");
}

bool PlayerEntity::AlreadyMasteredASkill() const
{
    for (KMCareer::Skills skill : GetPrimarySkills())
        if (skills.GetPermanentSkillValue(skill) == 100)
            return true;
    return false;
}

// Sums all primary skills, the major skills except the lowest, and the single highest minor skill.
// Primaries 40, 35, 30, majors 25, 22, 20 and minors 18, 15 give 105 + 67 - 20 + 18 = 170.
void PlayerEntity::SetCurrentLevelUpSkillSum()
{
    int32_t sum = 0;
    for (KMCareer::Skills skill : GetPrimarySkills())
        sum += skills.GetPermanentSkillValue(skill);
    int32_t lowestMajor = 0;
    // The flag lets the first major skill set the minimum; starting from 0 without it would never
    // find a lowest value above 0.
    bool first = true;
    for (KMCareer::Skills skill : GetMajorSkills())
    {
        const int32_t value = skills.GetPermanentSkillValue(skill);
        sum += value;
        if (first || value < lowestMajor)
            lowestMajor = value;
        first = false;
    }
    int32_t highestMinor = 0;
    for (KMCareer::Skills skill : GetMinorSkills())
        highestMinor = std::max<int32_t>(highestMinor, skills.GetPermanentSkillValue(skill));
    currentLevelUpSkillSum = sum - lowestMajor + highestMinor;
}

void PlayerEntity::EstimateStartingLevelUpSkillSum()
{
    if (currentLevelUpSkillSum >= 1 && startingLevelUpSkillSum > currentLevelUpSkillSum)
    {
        startingLevelUpSkillSum = currentLevelUpSkillSum;
        return;
    }
    // Works back from level and current sum to a starting sum, aiming at the middle of the level's
    // 15-point band. Level 10 with a sum of 300 gives 157.5 - 328 = -170.5, cut to -170 and
    // negated to 170.
    const float middle = (static_cast<float>(level) + 0.5f) * 15.0f - static_cast<float>(currentLevelUpSkillSum + 28);
    startingLevelUpSkillSum = -static_cast<int32_t>(middle);
}

bool PlayerEntity::CheckForLevelUp()
{
    // The flag is only raised here, never lowered, and the level itself stays unchanged.
    if (level < FormulaHelper::CalculatePlayerLevel(startingLevelUpSkillSum, currentLevelUpSkillSum))
    {
        readyToLevelUp = true;
        return true;
    }
    return false;
}

bool PlayerEntity::GetSkillRecentlyIncreased(KMCareer::Skills skill) const
{
    // A negative skill turns into a large unsigned number, so the single upper bound rejects it
    // too. Skill 35 is then bit 3 of word 1.
    const auto index = static_cast<uint32_t>(skill);
    if (index >= 64)
        return false;
    return (skillsRecentlyRaised[index / 32] & (1u << (index % 32))) != 0;
}

void PlayerEntity::SetSkillRecentlyIncreased(int32_t index)
{
    if (index < 0 || index >= 64)
        return;
    skillsRecentlyRaised[static_cast<size_t>(index) / 32] |= 1u << (static_cast<uint32_t>(index) % 32);
}

} // namespace km
