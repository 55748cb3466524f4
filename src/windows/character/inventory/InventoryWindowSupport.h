#pragma once

#include "scene/loot/KorvanmereLootDataTables.h"
#include "text/TextManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace km::InventoryWindowSupport {

// A text of the Internal collection.
inline std::string InternalText(const char* key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

// The records a dropped pile may show from the archive; null when the
// archive is not in the table.
inline const std::vector<int32_t>* DropIcons(int32_t archive)
{
    for (const auto& [key, records] : KorvanmereLootDataTables::dropIconIdxs)
        if (key == archive)
            return &records;
    return nullptr;
}

} // namespace km::InventoryWindowSupport
