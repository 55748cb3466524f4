/*
 * Turns the player's whereabouts into the state of a quest task. Configure settles which of two
 * tests applies: a placeSymbol for a named place, or none, with p2 and p3 read from the places
 * table. Update runs that test each time and sets or clears the target task, so it has no
 * completion call.
 */
#include "quests/actions/PcAt.h"

#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/actions/ActionLine.h"
#include "quests/resources/Place.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

bool PcAt::Configure(const std::string& source, const TextRegex& match)
{
    const std::string typeName = ActionLine::Group(match, source, "placeType");
    if (typeName.empty())
        placeSymbol = ActionLine::SymbolOf(match, source, "aPlace");
    else
    {
        const Table& places = QuestMachine::TablesOf(parentQuest).PlacesTable();
        if (!places.HasValue(typeName))
            throw std::runtime_error(fmt::format("PcAt: Could not find place type name in data table: '{0}'", typeName));
        // p1 acts only as a gate and is not kept; p2 and p3 are what Update compares later.
        const int32_t p1 = Place::CustomParseInt(places.GetValue("p1", typeName));
        if (p1 != 0 && p1 != 1)
            throw std::runtime_error(
                "PcAt: This trigger condition can only be used with building types (p1=0) in Quests-Places table.");
        p2 = Place::CustomParseInt(places.GetValue("p2", typeName));
        p3 = Place::CustomParseInt(places.GetValue("p3", typeName));
    }
    taskSymbol = ActionLine::SymbolOf(match, source, "aTask");
    textId = ActionLine::IntOf(match, source, "id");
    return true;
}

void PcAt::Update(Task& /*caller*/)
{
    if (placeSymbol)
    {
        // A symbol that names no Place leaves the target task as it stands, neither set nor
        // cleared.
        const auto* place = dynamic_cast<const Place*>(parentQuest->GetResource(*placeSymbol));
        if (!place)
            return;
        if (!place->IsPlayerHere())
        {
            parentQuest->ClearTask(taskSymbol);
            return;
        }
    }
    else if (!Place::IsPlayerAtBuildingType(p2, p3))
    {
        parentQuest->ClearTask(taskSymbol);
        return;
    }
    // A textId of 0 means no message, and textShown is saved, so leaving and coming back does not
    // show it again.
    if (textId != 0 && !textShown)
    {
        parentQuest->ShowMessagePopup(textId);
        textShown = true;
    }
    parentQuest->StartTask(taskSymbol);
}

} // namespace km
