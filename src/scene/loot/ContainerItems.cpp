/*
 * Keeps items in the order added; Import clears first, then goes through AddItem so null entries
 * are dropped.
 */
#include "scene/loot/ContainerItems.h"

namespace km {

void ContainerItems::AddItem(ContainerItemPtr item)
{
    if (item)
        items_.push_back(std::move(item));
}

void ContainerItems::Clear()
{
    items_.clear();
}

void ContainerItems::Import(const std::vector<ContainerItemPtr>& items)
{
    items_.clear();
    for (const ContainerItemPtr& item : items)
        AddItem(item);
}

} // namespace km
