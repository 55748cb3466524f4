/*
 * Reads a cure line into a disease or one of two special cures, then applies it to the player's
 * effect manager in one update. Configure tests the special phrases before looking in the diseases
 * table, and fills just one of the three fields that Update chooses between.
 */
#include "quests/actions/CurePcDisease.h"

#include "magic/EntityEffectManager.h"
#include "quests/Parser.h"
#include "quests/QuestMachine.h"
#include "quests/actions/ActionLine.h"
#include "text/TextRegex.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace km {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes must be compared first, since std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

bool CurePcDisease::Configure(const std::string& source, const TextRegex& match)
{
    // Group 0 is the whole matched text, so the special phrases need no named group of their own.
    const std::string_view whole = match.Group(source, 0);
    if (EqualsIgnoringCase(whole, "cure vampirism"))
        isCureVampirism = true;
    else if (EqualsIgnoringCase(whole, "cure lycanthropy"))
        isCureLycanthropy = true;
    else
    {
        const std::string name = ActionLine::Group(match, source, "aDisease");
        const Table& table = QuestMachine::TablesOf(parentQuest).DiseasesTable();
        if (!table.HasValue(name))
            throw std::runtime_error(fmt::format("cure <aDisease> could not find disease matching '{0}'. See "
                                                 "'Quests-Diseases' table for valid disease names.",
                                                 name));
        diseaseType = static_cast<Diseases>(Parser::ParseInt(table.GetValue("id", name)));
    }
    return true;
}

void CurePcDisease::Update(Task& /*caller*/)
{
    // Without a manager nothing is cured, yet the action still completes and does not wait for
    // one.
    if (EntityEffectManager* manager = EntityEffectManager::OfPlayer())
    {
        if (diseaseType != Diseases::None)
            manager->CureDisease(diseaseType);
        else if (isCureVampirism)
            manager->EndVampirism();
        else if (isCureLycanthropy)
            manager->EndLycanthropy();
    }
    SetComplete();
}

} // namespace km
