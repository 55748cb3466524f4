/*
 * Keeps the texts in a hash map whose elements do not move, so a pointer from GetEntry survives
 * later additions and shows a replaced text.
 */
#include "engine/localization/StringTable.h"

namespace km {

StringTable::StringTable(std::string collectionName, std::string localeCode)
    : collectionName(std::move(collectionName)), localeCode(std::move(localeCode))
{
}

const std::string* StringTable::GetEntry(const std::string& key) const
{
    const auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

void StringTable::SetEntry(const std::string& key, std::string value)
{
    entries.insert_or_assign(key, std::move(value));
}

} // namespace km
