#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace km {

// One named table of localized strings of one locale: key to text.
class StringTable
{
public:
    StringTable(std::string collectionName, std::string localeCode);

    // The name of the string collection this table belongs to.
    const std::string& TableCollectionName() const { return collectionName; }
    const std::string& LocaleCode() const { return localeCode; }

    // The entry's text, nullptr when the table has no such key.
    const std::string* GetEntry(const std::string& key) const;
    bool HasEntry(const std::string& key) const { return GetEntry(key) != nullptr; }
    // Replaces the text of an entry, or adds the entry.
    void SetEntry(const std::string& key, std::string value);
    size_t Count() const { return entries.size(); }

private:
    std::string collectionName;
    std::string localeCode;
    std::unordered_map<std::string, std::string> entries;
};

} // namespace km
