/*
 * Turns CSV text into key and value pairs. Load checks the name, finds the text and hands it to
 * ParseCSVRows, which picks out records with a regular expression and passes each value through
 * UnescapeCSVvalue and TrimLineBreaks. LoadDictionary builds on Load and gives an empty map where
 * Load gives none, so its callers cannot tell a missing table from an empty one.
 */
#include "text/tables/StringTableCSVParser.h"

#include "core/app/AppPaths.h"
#include "engine/FileNames.h"
#include "engine/FileText.h"
#include "engine/Log.h"
#include "text/TextManager.h"
#include "text/TextRegex.h"
#include "text/TextServices.h"

#include <fmt/format.h>

#include <exception>

namespace km {

namespace {

constexpr std::string_view csvExtension = ".csv";

std::string_view TrimLineBreaks(std::string_view text)
{
    const size_t first = text.find_first_not_of("\r\n");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of("\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

std::optional<StringTableCSVParser::Pairs> StringTableCSVParser::Load(const std::string& filename)
{
    // The name picks a file in the Text folder: it may not lead anywhere else.
    if (!FileNames::IsBareFileName(filename))
    {
        Log::Warning(fmt::format("CSV string table name '{0}' is not a plain file name; nothing read", filename));
        return std::nullopt;
    }

    // The mod asset is asked for by the name as given; the extension is added for the file on disk
    // only. "Items" and "Items.csv" thus read the same file but ask for different assets.
    std::optional<std::string> text = TextServices::ModTextAsset(filename);
    if (!text)
    {
        std::string name = filename;
        if (!name.ends_with(csvExtension))
            name += csvExtension;
        text = ReadAllText((AppPaths::StreamingAssetsPath() / TextManager::textFolderName / name).string());
    }
    if (!text || text->empty())
        return std::nullopt;
    try
    {
        return ParseCSVRows(*text);
    }
    catch (const std::exception& e)
    {
        Log::Message(fmt::format("Could not parse CSV from file '{0}'. Exception message: {1}", filename, e.what()));
        return std::nullopt;
    }
}

std::map<std::string, std::string> StringTableCSVParser::LoadDictionary(const std::string& filename)
{
    std::map<std::string, std::string> dictionary;
    const std::optional<Pairs> pairs = Load(filename);
    if (!pairs)
        return dictionary;
    for (const auto& [key, value] : *pairs)
    {
        const auto [it, added] = dictionary.insert_or_assign(key, value);
        if (!added)
            Log::Warning(fmt::format("CSV string table '{0}' holds the key '{1}' more than once; the last value is used",
                                     filename, key));
    }
    return dictionary;
}

std::optional<std::string> StringTableCSVParser::ReadAllText(const std::string& file)
{
    return FileText::Read(file);
}

StringTableCSVParser::Pairs StringTableCSVParser::ParseCSVRows(std::string_view csvText)
{
    // A key holds no quotes, commas or line breaks. The quoted form is tried before the plain one,
    // so commas and line breaks inside quotes stay in the value. The pattern is static so that it
    // is built once.
    static const TextRegex record(R"((?:\n|^)([^",\n]*),((?:"[^"]*")+|[^",\n]*))");
    Pairs pairs;
    size_t position = 0;
    bool first = true;
    while (position <= csvText.size() && record.Search(csvText, position))
    {
        // Quotes come off before line breaks are trimmed, so breaks at the ends of a quoted value
        // are lost while those inside it stay. The string must outlive the trimming below, which
        // returns a view into it.
        const std::string value = UnescapeCSVvalue(record.Group(csvText, 2));
        std::string key(TrimLineBreaks(record.Group(csvText, 1)));
        // The plain pattern stops at "\n" only, so with Windows line endings a "\r" is still
        // attached here; without the trim the header test would fail.
        std::string trimmedValue(TrimLineBreaks(value));
        // A first record "Key,Value" is the header.
        if (!(first && key == "Key" && trimmedValue == "Value"))
            pairs.emplace_back(std::move(key), std::move(trimmedValue));
        first = false;
        const size_t end = record.MatchEnd();
        // The position moves by at least one character each round, which guarantees that the loop
        // ends.
        position = end > position ? end : position + 1;
    }
    return pairs;
}

std::string StringTableCSVParser::UnescapeCSVvalue(std::string_view value)
{
    if (value.empty() || value.front() != '"')
        return std::string(value);
    // A lone quote has no inner part, and size minus 2 would wrap around below.
    if (value.size() < 2)
        return std::string();
    const std::string_view inner = value.substr(1, value.size() - 2);
    std::string result;
    result.reserve(inner.size());
    for (size_t i = 0; i < inner.size(); ++i)
    {
        result.push_back(inner[i]);
        // The first quote of a pair has been copied and the second is stepped over: "say ""hi"""
        // becomes say "hi".
        if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"')
            ++i;
    }
    return result;
}

} // namespace km
