/*
 * Reads the mod list into entries and keeps a copy of a file that could not be read. Read is all
 * or nothing: the first wrong entry ends it with a reason and no entries. It looks only at
 * "Title", "Enabled" and "LoadPriority"; other members, "FileName" included, are not checked.
 * Priority brings whatever number the file holds into 32 bits.
 */
#include "mods/core/ModsJsonFile.h"

#include "engine/Log.h"
#include "engine/json/JsonText.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace km {
namespace {

using Json = JsonText::Json;

// The number as a 32-bit priority, clamped; `clampedFrom` holds the
// number as written when it was out of range.
int32_t Priority(const Json& number, std::string& clampedFrom)
{
    constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int32_t highest = std::numeric_limits<int32_t>::max();
    // Records the number's text and returns the limit: 3000000000 gives 2147483647 with
    // "3000000000" in `clampedFrom`, which stays untouched for numbers in range.
    const auto clampTo = [&](int32_t bound) {
        clampedFrom = number.dump();
        return bound;
    };
    // Must come before the integer test, which is true for unsigned numbers too. Read as int64_t,
    // 18446744073709551615 would turn into -1 and escape the clamp.
    if (number.is_number_unsigned())
        return number.get<uint64_t>() > static_cast<uint64_t>(highest) ? clampTo(highest)
                                                                        : static_cast<int32_t>(number.get<uint64_t>());
    if (number.is_number_integer())
    {
        const int64_t value = number.get<int64_t>();
        if (value > highest)
            return clampTo(highest);
        if (value < lowest)
            return clampTo(lowest);
        return static_cast<int32_t>(value);
    }
    // Fractions are cut toward zero, 2.9 to 2 and -2.9 to -2. The range tests must precede the
    // cast, because converting an out-of-range double to int32_t is undefined.
    const double value = std::trunc(number.get<double>());
    if (value > static_cast<double>(highest))
        return clampTo(highest);
    if (value < static_cast<double>(lowest))
        return clampTo(lowest);
    return static_cast<int32_t>(value);
}

} // namespace

std::optional<std::vector<ModsJsonFile::Entry>> ModsJsonFile::Read(std::string_view text, std::string& reason)
{
    Json list;
    try
    {
        list = JsonText::Parse(text);
    }
    catch (const std::exception& error)
    {
        reason = fmt::format("it is not JSON ({0})", error.what());
        return std::nullopt;
    }
    if (!list.is_array())
    {
        reason = "it is not a list of mods";
        return std::nullopt;
    }
    std::vector<Entry> entries;
    entries.reserve(list.size());
    for (size_t index = 0; index < list.size(); ++index)
    {
        const Json& item = list[index];
        // Sets the reason and returns nullopt in one step. Entries count from 1, so a bad title in
        // the second gives: entry 2: "Title" is not a text.
        const auto wrong = [&](const char* what) {
            reason = fmt::format("entry {0}: {1}", index + 1, what);
            return std::nullopt;
        };
        if (!item.is_object())
            return wrong("not an object");
        Entry entry;
        // Null counts as absent for all three members. The title then stays empty and the two
        // optionals unset, so a caller can tell "not given" from false or 0.
        if (const auto title = item.find("Title"); title != item.end() && !title->is_null())
        {
            if (!title->is_string())
                return wrong("\"Title\" is not a text");
            entry.title = title->get<std::string>();
        }
        if (const auto enabled = item.find("Enabled"); enabled != item.end() && !enabled->is_null())
        {
            if (!enabled->is_boolean())
                return wrong("\"Enabled\" is not true or false");
            entry.enabled = enabled->get<bool>();
        }
        if (const auto priority = item.find("LoadPriority"); priority != item.end() && !priority->is_null())
        {
            if (!priority->is_number())
                return wrong("\"LoadPriority\" is not a number");
            entry.loadPriority = Priority(*priority, entry.clampedFrom);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void ModsJsonFile::KeepRejected(const std::filesystem::path& file, const std::string& reason)
{
    std::filesystem::path rejected = file;
    // += appends to the file name as it is, giving "Mods.json.rejected"; replace_extension would
    // lose the ".json".
    rejected += rejectedExtension;
    std::error_code error;
    // The error_code form reports a failed copy instead of throwing, so it ends in a log line. A
    // copy kept earlier is overwritten, and the file itself stays where it is.
    if (std::filesystem::copy_file(file, rejected, std::filesystem::copy_options::overwrite_existing, error))
        Log::Warning(fmt::format("{0} does not read: {1}. It is kept as '{2}'; the mods keep their found order and "
                                 "are enabled.",
                                 file.string(), reason, rejected.string()));
    else
        Log::Error(fmt::format("{0} does not read: {1}. It could not be kept as '{2}': {3}", file.string(), reason,
                               rejected.string(), error.message()));
}

} // namespace km
