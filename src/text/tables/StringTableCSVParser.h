#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace km {

// Reads CSV string tables: one "key,value" record a line, a value either
// plain (up to the next ",") or in double quotes (commas, line breaks and
// doubled quotes allowed). A first record "Key,Value" is a header. The text
// comes from a mod's text asset of the name, else from the file of that
// name with ".csv" in the "Text" folder of the read-only assets.
class StringTableCSVParser
{
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // The records in file order; none for a name that is not a plain file
    // name (with a warning), a missing file, an empty text or a text that
    // cannot be parsed (logged).
    static std::optional<Pairs> Load(const std::string& filename);
    // The records of Load as a dictionary; a repeated key keeps its last
    // value and is logged.
    static std::map<std::string, std::string> LoadDictionary(const std::string& filename);
    static std::optional<std::string> ReadAllText(const std::string& file);
    static Pairs ParseCSVRows(std::string_view csvText);
    // A quoted value without its outer quotes and with doubled quotes made
    // single; any other value unchanged.
    static std::string UnescapeCSVvalue(std::string_view value);
};

} // namespace km
