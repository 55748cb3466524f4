#include "text/tables/StringTablePatcher.h"

#include "engine/localization/StringTable.h"
#include "text/tables/StringTableCSVParser.h"

namespace km {

void StringTablePatcher::PostprocessTable(StringTable* table)
{
    if (!table)
        return;
    const auto pairs = StringTableCSVParser::Load(table->TableCollectionName());
    if (!pairs)
        return;
    // In file order, so the last record of a key wins.
    for (const auto& [key, value] : *pairs)
        table->SetEntry(key, value);
}

} // namespace km
