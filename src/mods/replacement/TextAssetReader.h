#pragma once

#include "engine/json/JsonRecord.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace km {

// Text data that may come from a loose file under the read-only assets
// folder or from mods, and the merging of mods' JSON lists into records the
// game has loaded. Paths are relative to the assets folder: a rooted path
// or one with ".." raises std::invalid_argument. Stateless; main thread.
class TextAssetReader
{
public:
    using Json = JsonText::Json;
    // Whether a mod's entry (a JSON object) describes the record.
    template <typename T>
    using MatchTest = std::function<bool(const T& record, const Json& entry)>;
    // Reads an entry into a record, keeping the fields it does not name;
    // throws on an entry that does not fit.
    template <typename T>
    using EntryReader = std::function<void(const Json& entry, T& record)>;

    // The loose file's text, else the text asset of the path's file name in
    // the mods (the last loaded first); none when neither exists.
    static std::optional<std::string> TryRead(const std::string& relativePath);
    // The texts of the loose files "*.{extension}" of the folder (by name),
    // then the mods' text assets in "Assets/{folder}" ending ".{extension}"
    // (every file for no extension).
    static std::vector<std::string> ReadAll(const std::string& relativeDirectory,
                                            const std::optional<std::string>& extension);

    // TryRead, then the text read as a T (JsonError when it does not fit);
    // false and `record` untouched when there is no text.
    template <typename T>
    static bool TryRead(const std::string& relativePath, T& record)
    {
        const std::optional<std::string> text = TryRead(relativePath);
        if (!text)
            return false;
        record = JsonRecord::Parse<T>(*text);
        return true;
    }
    // ReadAll, each text read as a T (JsonError for one that does not fit).
    template <typename T>
    static std::vector<T> ReadAll(const std::string& relativeDirectory, const std::optional<std::string>& extension)
    {
        std::vector<T> records;
        for (const std::string& text : ReadAll(relativeDirectory, extension))
            records.push_back(JsonRecord::Parse<T>(text));
        return records;
    }

    // Lays every enabled mod's list `name` (in the mods' order) over the
    // records: an entry matched by `isItemData` changes only the fields it
    // names, others are appended. A mod's text that is no JSON list, or whose
    // match test fails (an entry without "index"), is logged with the mod's
    // title and skipped whole; an entry that does not read is logged and
    // left out. Logs "TextAssetReader: {n} entr(y|ies) of {name} merged from {title}".
    template <typename T>
    static void Merge(std::vector<T>& items, const std::string& name, const MatchTest<T>& isItemData,
                      const EntryReader<T>& read);

    // The match test of the item and spell lists: the record's index equals
    // the entry's "index" (an entry without one makes the test throw).
    template <typename T>
    static bool IndexMatches(const T& record, const Json& entry)
    {
        const auto index = entry.find("index");
        if (index == entry.end() || !index->is_number_integer())
            throw JsonError("An entry has no whole number \"index\".");
        return index->template get<int64_t>() == static_cast<int64_t>(record.index);
    }

    // The text assets `name` of the enabled mods in the mods' order, with
    // their mods' titles.
    struct ModText
    {
        std::string modTitle;
        std::string text;
    };
    static std::vector<ModText> EnabledModTexts(const std::string& name);
    static void LogMerged(size_t count, const std::string& name, const std::string& modTitle);
    static void LogSkipped(const std::string& name, const std::string& modTitle, const std::string& problem);
    static void LogEntryMessages(const std::string& name, const std::string& modTitle, const std::string& problem);
};

template <typename T>
void TextAssetReader::Merge(std::vector<T>& items, const std::string& name, const MatchTest<T>& isItemData,
                            const EntryReader<T>& read)
{
    for (const ModText& modText : EnabledModTexts(name))
    {
        // Merged into a copy, so that a mod whose list fails leaves nothing behind.
        std::vector<T> merged = items;
        size_t count = 0;
        try
        {
            const Json list = JsonText::Parse(modText.text);
            if (!list.is_array())
                throw JsonError("The text is not a JSON list.");
            for (const Json& entry : list)
            {
                std::optional<size_t> position;
                T start{};
                if (isItemData)
                {
                    if (!entry.is_object())
                        throw JsonError("An entry is not a JSON object.");
                    for (size_t i = 0; i < merged.size(); ++i)
                        if (isItemData(merged[i], entry))
                        {
                            position = i;
                            start = merged[i];
                            break;
                        }
                }
                try
                {
                    read(entry, start);
                }
                catch (const std::exception& error)
                {
                    LogEntryMessages(name, modText.modTitle, error.what());
                    continue;
                }
                if (position)
                    merged[*position] = std::move(start);
                else
                    merged.push_back(std::move(start));
                ++count;
            }
        }
        catch (const std::exception& error)
        {
            LogSkipped(name, modText.modTitle, error.what());
            continue;
        }
        items = std::move(merged);
        LogMerged(count, name, modText.modTitle);
    }
}

} // namespace km
