/*
 * Looks up a quest item when run and makes it permanent.
 */
#include "quests/actions/MakePermanent.h"

#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"
#include "quests/resources/Item.h"

#include <stdexcept>

namespace km {

bool MakePermanent::Configure(const std::string& source, const TextRegex& match)
{
    target = ActionLine::SymbolOf(match, source, "target");
    return true;
}

void MakePermanent::Update(Task& /*caller*/)
{
    // Comes before the lookup so that the action is complete even when the throw below is taken. A
    // resource of another type counts as missing too.
    SetComplete();
    auto* item = dynamic_cast<Item*>(parentQuest->GetResource(target));
    if (!item)
        throw std::runtime_error("Could not find Item resource symbol " + target.Name());
    item->MakePermanent();
}

} // namespace km
