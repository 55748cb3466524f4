/*
 * Gives the placing actions their common lookups, which either return a usable resource or throw.
 */
#include "quests/actions/PlacementActions.h"

#include "quests/ActionTemplate.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/actions/ActionLine.h"
#include "quests/resources/Place.h"

#include <stdexcept>
#include <string>

namespace km {

Place& PlacementActions::LinkedPlace(Quest& quest, const Symbol& placeSymbol)
{
    // The check keeps repeated placements at one place from adding a second link.
    if (!QuestMachine::HasSiteLink(quest, placeSymbol))
        QuestMachine::CreateSiteLink(quest, placeSymbol);
    auto* place = dynamic_cast<Place*>(quest.GetResource(placeSymbol));
    if (!place)
        throw std::runtime_error("HasSiteLink() could not find Place symbol " + placeSymbol.Name());
    return *place;
}

int32_t PlacementActions::MarkerOf(const TextRegex& match, std::string_view source, const char* group)
{
    // 0 is a marker number of its own, so "marker 0" gives 0 and only an absent group gives -1.
    return ActionLine::Group(match, source, group).empty() ? -1 : ActionLine::IntOf(match, source, group);
}

void PlacementActions::Fail(ActionTemplate& action, const char* kind, const Symbol& symbol)
{
    // The action must be completed first, as nothing after the throw runs.
    action.SetComplete();
    throw std::runtime_error(std::string("Could not find ") + kind + " resource symbol " + symbol.Name());
}

} // namespace km
