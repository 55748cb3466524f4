/*
 * Resolves a disease name to its id while the line is parsed, and gives the player that disease on
 * update.
 */
#include "quests/actions/MakePcDiseased.h"

#include "magic/EntityEffectManager.h"
#include "quests/Parser.h"
#include "quests/QuestMachine.h"
#include "quests/actions/ActionLine.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

bool MakePcDiseased::Configure(const std::string& source, const TextRegex& match)
{
    const std::string name = ActionLine::Group(match, source, "aDisease");
    const Table& table = QuestMachine::TablesOf(parentQuest).DiseasesTable();
    // Checked before the id is read, so a misspelt name is reported with the table to look in.
    if (!table.HasValue(name))
        throw std::runtime_error(fmt::format("make pc ill with <aDisease> could not find disease matching '{0}'. See "
                                             "'Quests-Diseases' table for valid disease names.",
                                             name));
    diseaseType = static_cast<Diseases>(Parser::ParseInt(table.GetValue("id", name)));
    return true;
}

void MakePcDiseased::Update(Task& /*caller*/)
{
    // Without a disease or a player's effect manager nothing is assigned, yet the action still
    // completes and does not wait for one.
    if (diseaseType != Diseases::None)
        if (EntityEffectManager* manager = EntityEffectManager::OfPlayer())
            manager->AssignBundle(manager->CreateDisease(diseaseType), AssignBundleFlags::BypassSavingThrows);
    SetComplete();
}

} // namespace km
