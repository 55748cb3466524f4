/*
 * Looks the spellbook up by item group and template index, testing for a null player first.
 */
#include "windows/services/spells/SpellbookItem.h"

#include "scene/loot/ItemGroups.h"
#include "rules/player/PlayerEntity.h"

namespace km {

bool SpellbookItem::PlayerCarriesOne()
{
    const PlayerEntity* player = PlayerEntity::Current();
    return player && player->HasItem(ItemGroups::MiscItems, templateIndex);
}

} // namespace km
