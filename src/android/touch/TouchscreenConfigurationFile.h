#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace km {

// Reading and writing one button or layout record as its own file. Writes
// go to a temporary file that is then renamed, so a crash never leaves half
// a record; failures are logged, never thrown.
class TouchscreenConfigurationFile
{
public:
    template <typename Record>
    static void Write(const Record& record, const std::filesystem::path& path, std::string_view kind)
    {
        WriteText(Record::Serialize(record), path, kind, record.name);
    }

    template <typename Record>
    static std::optional<Record> Read(const std::filesystem::path& path)
    {
        const auto text = ReadText(path);
        return text ? Record::Deserialize(*text) : std::nullopt;
    }

    // The one log line of a record text that does not read: the record's
    // type and the error, cut short, never the text itself (a file of any
    // size may come in).
    static void LogUnreadable(std::string_view recordType, std::string_view error);

private:
    static void WriteText(const std::string& text, const std::filesystem::path& path, std::string_view kind,
                          const std::string& name);
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
};

} // namespace km
