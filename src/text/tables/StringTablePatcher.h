#pragma once

namespace km {

class StringTable;

// The localization store's table post-processor: applies the CSV string
// table named after a table's collection (a mod asset, else "Text/<name>.csv")
// to the table as it loads, replacing entries and adding new ones.
class StringTablePatcher
{
public:
    // Leaves an absent table alone.
    static void PostprocessTable(StringTable* table);
};

} // namespace km
