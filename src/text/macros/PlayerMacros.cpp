/*
 * Registers handlers that turn the player's records into text. Most symbols are wrapped by
 * PlayerValue, which fetches the records anew at each expansion and answers none without them, so
 * the readers inside can assume a present player. Pronoun builds on the same wrapper, and the
 * crime and reputation symbols first map a number to a key, then have MacroSupport localize it.
 * The vampire clan symbol stands apart: it asks its own hook and answers with an error text where
 * there is no clan.
 */
#include "text/macros/PlayerMacros.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"

#include <array>

namespace km {

namespace {

using Value = std::optional<std::string>;
using Records = TextServices::PlayerRecords;

// A value of the player's records; none without them.
template <typename Read>
MacroHelper::MacroHandler PlayerValue(Read read)
{
    return [read](IMacroContextProvider*) -> Value {
        // The records are held in a local for the length of the call, so the reader may take them
        // by reference but must return a value that does not refer to them.
        const std::optional<Records> player = MacroSupport::Player();
        if (!player)
            return std::nullopt;
        return read(*player);
    };
}

// A pronoun key by the player's gender.
MacroHelper::MacroHandler Pronoun(const char* female, const char* male)
{
    // The two pointers are captured as they are, without copying the text, so callers have to pass
    // strings that outlive the handler table, such as the literals used in Add.
    return PlayerValue([female, male](const Records& player) {
        // Only Genders::Female picks the first key; any other gender value takes the male one.
        return MacroSupport::Localized(player.gender == Genders::Female ? female : male);
    });
}

// The word of a legal reputation.
std::string ReputationKey(int32_t reputation)
{
    // The steps run from the highest limit down and each limit is exclusive: 81 is "revered",
    // while 80 falls to the next step and is "esteemed". Reordering them would let a lower limit
    // catch the high values.
    if (reputation > 80)
        return "revered";
    if (reputation > 60)
        return "esteemed";
    if (reputation > 40)
        return "honored";
    if (reputation > 20)
        return "admired";
    if (reputation > 10)
        return "respected";
    if (reputation > 0)
        return "dependable";
    // Zero has a word of its own, so the steps below see only negative values.
    if (reputation == 0)
        return "aCommonCitizen";
    // Here the lowest limit comes first, mirroring the positive side: -81 is "hated", -80 is
    // "pondScum".
    if (reputation < -80)
        return "hated";
    if (reputation < -60)
        return "pondScum";
    if (reputation < -40)
        return "aVillain";
    if (reputation < -20)
        return "aCriminal";
    if (reputation < -10)
        return "aScoundrel";
    // What remains is -10 to -1.
    return "undependable";
}

// The keys of the crimes 1 to 15.
constexpr std::array<const char*, 15> crimeKeys = {
    "Attempted_Breaking_And_Entering",
    "Trespassing",
    "Breaking_And_Entering",
    "Assault",
    "Murder",
    "Tax_Evasion",
    "Criminal_Conspiracy",
    "Vagrancy",
    "Smuggling",
    "Piracy",
    "High_Treason",
    "Pickpocketing",
    "Theft",
    "Treason",
    "Loan_Default",
};

// The name of the first primary skill at 100; "BLANK" when none is.
std::string MasteredSkill(const Records& player)
{
    for (const auto& [skill, value] : player.primarySkills)
    {
        // The match is exact: a skill at 99 or 101 does not count as mastered.
        if (value != 100)
            continue;
        if (KorvanmereCore::HasInstance())
            if (const std::shared_ptr<ITextProvider>& provider = KorvanmereCore::Instance()->TextProvider())
                return provider->GetSkillName(skill);
        // Without a text provider the search ends here, since no later skill could be named
        // either, and the result is "BLANK".
        break;
    }
    return "BLANK";
}

} // namespace

void PlayerMacros::Add(MacroSupport::HandlerTable& handlers)
{
    handlers["%pcn"] = PlayerValue([](const Records& player) { return player.name; });
    handlers["%pcf"] = PlayerValue([](const Records& player) { return MacroHelper::GetFirstname(player.name); });
    handlers["%pcl"] = PlayerValue([](const Records& player) { return MacroHelper::GetLastname(player.name); });
    handlers["%pg"] = Pronoun("pronounShe", "pronounHe");
    // This symbol gives the same words as the one above; the two have to be changed together to
    // stay alike.
    handlers["%pg1"] = Pronoun("pronounShe", "pronounHe");
    handlers["%pg2"] = Pronoun("pronounHer", "pronounHim");
    handlers["%pg2self"] = Pronoun("pronounHerself", "pronounHimself");
    handlers["%pg3"] = Pronoun("pronounHer", "pronounHis");
    handlers["%dam"] = PlayerValue([](const Records& player) { return MacroSupport::Signed(player.damageModifier); });
    handlers["%thd"] = PlayerValue([](const Records& player) { return MacroSupport::Signed(player.toHitModifier); });
    handlers["%hea"] = PlayerValue([](const Records& player) { return MacroSupport::Signed(player.hitPointsModifier); });
    handlers["%hmd"] =
        PlayerValue([](const Records& player) { return MacroSupport::Signed(player.healingRateModifier); });
    handlers["%enc"] = PlayerValue([](const Records& player) { return std::to_string(player.maxEncumbrance); });
    handlers["%spt"] = PlayerValue([](const Records& player) { return std::to_string(player.maxMagicka); });
    handlers["%spc"] = PlayerValue([](const Records& player) { return std::to_string(player.currentMagicka); });
    handlers["%mad"] = PlayerValue([](const Records& player) { return std::to_string(player.magicResistance); });
    // MasteredSkill already has the signature PlayerValue expects, so it is passed directly
    // without a lambda.
    handlers["%ski"] = PlayerValue(&MasteredSkill);
    handlers["%ra"] = PlayerValue([](const Records& player) { return player.raceName; });
    handlers["%gii"] = PlayerValue([](const Records& player) { return std::to_string(player.goldPieces); });
    handlers["%cri"] = PlayerValue([](const Records& player) -> std::string {
        // The check keeps the index below within crimeKeys: 0 and 16 both give "None", which is
        // returned as it stands and not localized.
        if (player.crimeCommitted < 1 || player.crimeCommitted > static_cast<int32_t>(crimeKeys.size()))
            return "None";
        // Crimes count from 1 and the array from 0, so crime 5 reads entry 4, "Murder". The order
        // of crimeKeys is therefore part of the mapping.
        return MacroSupport::Localized(crimeKeys[static_cast<size_t>(player.crimeCommitted - 1)]);
    });
    handlers["%ltn"] = PlayerValue([](const Records& player) {
        const int32_t region = MacroSupport::CurrentRegionIndex();
        // The sign is tested before the cast, because -1, the answer without a tracker, would turn
        // into a huge index. A region outside the list counts as reputation 0 and reads as a
        // common citizen.
        const int32_t reputation =
            region >= 0 && static_cast<size_t>(region) < player.regionLegalReputation.size()
                ? player.regionLegalReputation[static_cast<size_t>(region)]
                : 0;
        return MacroSupport::Localized(ReputationKey(reputation));
    });
    // This handler does not go through PlayerValue, so it gives a text even when the player's
    // records are absent.
    handlers["%vam"] = [](IMacroContextProvider*) -> Value {
        // An unset hook and a hook that finds no clan lead to the same error text.
        if (TextServices::GetVampireClanName)
            if (std::optional<std::string> clan = TextServices::GetVampireClanName())
                return clan;
        return std::string("%vam[ERROR: PC not a vampire]");
    };
}

} // namespace km
