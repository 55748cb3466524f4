#pragma once

#include "scene/loot/KorvanmereLoot.h"

namespace km {

class ContainerItems;

// What a restocked shop shelf or house container tells the handlers of
// PlayerActivate::OnLootSpawned: its type and its new items, which they may
// change. Made empty and filled by the raiser.
class ContainerLootSpawnedEventArgs
{
public:
    KorvanmereLoot::LootContainerTypes ContainerType = KorvanmereLoot::LootContainerTypes::Nothing;
    ContainerItems* Loot = nullptr;
};

} // namespace km
