/*
 * Turns quest, table and localized file names into paths, reads their lines, and appends to the
 * quest log. Scripts and tables share one reader that refuses bad names before touching the disk
 * and answers every failure with a log line and an empty list. Localized texts are loaded on
 * demand into two maps, one for display names and one for messages, and a filled name entry marks
 * the quest as loaded. Log entries go through one escaping step and then to both the log file and
 * the engine log.
 */
#include "quests/QuestMachine.h"

#include "core/settings/SettingsManager.h"
#include "engine/FileText.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "quests/Parser.h"
#include "quests/Quest.h"
#include "text/TextParsing.h"

#include <fmt/format.h>

#include <cctype>
#include <chrono>
#include <ctime>
#include <fstream>

namespace km {

namespace fs = std::filesystem;

namespace {

// The size test comes first because the index text.size() - suffix.size() is unsigned and would
// wrap for a shorter text. For "Q.TXT" and ".txt" the offset is 5 - 4 = 1, so characters 1 to 4
// are compared. The casts to unsigned char are needed since std::tolower is undefined for negative
// values.
bool EndsWithNoCase(const std::string& text, const std::string& suffix)
{
    if (text.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) !=
            std::tolower(static_cast<unsigned char>(suffix[i])))
            return false;
    return true;
}

// The lines of a file named `name` (".txt" added) in `folder`; empty and
// logged with `notFound` when the name is not allowed or the file is missing.
std::vector<std::string> ReadSource(const fs::path& folder, const std::string& name, const char* notFound)
{
    // "Q" and "Q.txt" lead to the same file, as the extension is added only when absent.
    std::string fileName = name;
    if (!EndsWithNoCase(fileName, QuestMachine::fileExtension))
        fileName += QuestMachine::fileExtension;
    const fs::path path = folder / fileName;
    std::optional<std::vector<std::string>> lines;
    // The name is tested as given, before the extension counts towards its 64 characters. A
    // refused name leaves lines unset and so is logged like a missing file.
    if (QuestMachine::IsValidName(name))
        lines = TextParsing::ReadLines(path);
    if (!lines)
    {
        QuestMachine::Log(fmt::format(fmt::runtime(notFound), path.string()));
        return {};
    }
    return *lines;
}

// Keeps CR, LF and tab, so an entry may span several lines. Byte 0x1B becomes the four characters
// \x1B, while bytes from 0x80 up pass unchanged, which leaves UTF-8 text intact.
std::string EscapeControlCharacters(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\r' && c != '\n' && c != '\t') || byte == 0x7F)
            escaped += fmt::format("\\x{:02X}", byte);
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

// No path separator passes, so a name stays a single path element: "a.b" is allowed, "a/b" and
// "a..b" are not.
bool QuestMachine::IsValidName(const std::string& name)
{
    if (name.empty() || name.size() > 64 || name.find("..") != std::string::npos)
        return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '$' && c != '.' && c != '-')
            return false;
    return true;
}

fs::path QuestMachine::QuestSourceFolder()
{
    return Paths::AssetsPath() / questSourceFolderName;
}

fs::path QuestMachine::TablesSourceFolder()
{
    return Paths::AssetsPath() / questTablesFolderName;
}

std::vector<std::string> QuestMachine::GetQuestSourceText(const std::string& questName) const
{
    return ReadSource(QuestSourceFolder(), questName, "Quest filename path {0} not found.");
}

std::vector<std::string> QuestMachine::GetTableSourceText(const std::string& tableName) const
{
    return ReadSource(TablesSourceFolder(), tableName, "Table filename path {0} not found.");
}

void QuestMachine::LoadTables()
{
    // The order must match the indexes the table accessors use, such as PlacesTable with
    // tables[2].
    const char* names[9] = {globalVarsTableFilename, staticMessagesTableFilename, placesTableFilename,
                            soundsTableFilename,     itemsTableFileName,          factionsTableFileName,
                            foesTableFileName,       diseasesTableFileName,       spellsTableFileName};
    for (size_t i = 0; i < 9; ++i)
    {
        const std::vector<std::string> lines = GetTableSourceText(names[i]);
        try
        {
            tables[i] = std::make_unique<Table>(lines);
        }
        catch (const std::exception& error)
        {
            // Left empty: the quests that need it fail to parse, one by one.
            Log(fmt::format("Quest table {0} could not be read: {1}", names[i], error.what()));
            // The accessors dereference their slot unchecked, so a failed table still needs an
            // object there.
            tables[i] = std::make_unique<Table>();
        }
    }
}

// --- the log ---

fs::path QuestMachine::LogPath()
{
    return SettingsManager::PersistentDataPath() / questLogFilename;
}

// Writes through its own stream, not through Log, which calls this method while the file is
// absent.
void QuestMachine::ClearLog()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char date[32];
    char time[32];
    std::strftime(date, sizeof(date), "%m/%d/%Y", &local);
    std::strftime(time, sizeof(time), "%H:%M", &local);
    // With an error code a failed directory creation doesn't throw; logging must not stop the
    // game.
    std::error_code error;
    fs::create_directories(LogPath().parent_path(), error);
    std::ofstream file(LogPath(), std::ios::binary | std::ios::trunc);
    file << fmt::format("Starting new quest log {0} {1}\r\n", date, time)
         << fmt::format("{0} version {1}\r\n", "Korvanmere Core", "1.1.1") << "\r\n";
}

void QuestMachine::Log(const std::string& text)
{
    const std::string escaped = EscapeControlCharacters(text);
    std::error_code error;
    if (!fs::exists(LogPath(), error))
        ClearLog();
    // Opened and closed for each entry, so an entry has left the stream's buffer when the call
    // returns. Binary mode keeps CR LF as written.
    std::ofstream file(LogPath(), std::ios::binary | std::ios::app);
    file << escaped << "\r\n";
    // The km:: qualifier is required: inside the class, Log names the method.
    km::Log::Message(Parser::Trim(escaped));
}

void QuestMachine::Log(const Quest& quest, const std::string& text)
{
    Log(fmt::format("[{0}] {1}", quest.QuestName(), text));
}

// --- localized texts ---

bool QuestMachine::ParseLocalizedQuestText(const std::string& questName)
{
    const std::string base = fs::path(questName).stem().string();
    const bool isLocFile = EndsWithNoCase(base, localizedFilenameSuffix);
    // "Q" and "Q.txt" both give base "Q" and the file "Q-LOC.txt".
    const std::string fileName = isLocFile ? questName : base + localizedFilenameSuffix + fileExtension;
    // A loaded quest isn't read again, so later changes to its file go unseen.
    if (localizedQuestNames.count(base))
        return true;
    if (!IsValidName(fileName))
        return false;
    const fs::path path = Paths::AssetsPath() / textFolderName / questsFolderName / fileName;
    const std::optional<std::string> text = FileText::Read(path);
    if (!text)
        return false;
    std::vector<std::string> lines = TextParsing::SplitLines(*text);
    if (lines.empty())
        return false;

    std::string displayName;
    std::map<int32_t, std::string> messages;
    try
    {
        if (!Parser(*this).ParseLocalized(lines, displayName, messages))
            return false;
    }
    catch (const std::exception& error)
    {
        km::Log::Error(fmt::format("Parsing localized quest `{0}` FAILED!\r\n{1}", fileName, error.what()));
    }
    if (displayName.empty())
    {
        km::Log::Error(fmt::format("Localized quest '{0}' has a null or empty DisplayName: value.", fileName));
        return false;
    }
    if (messages.empty())
    {
        km::Log::Error(fmt::format(
            "Localized quest '{0}' parsed no valid messages. Check source file is a valid format.", fileName));
        return false;
    }
    // Both maps are filled only after every check has passed, so a failed load leaves them
    // untouched and the next call tries the file again. Message 1004 of "Q" is stored under
    // "Q.1004"; emplace keeps a text already present.
    for (const auto& [id, message] : messages)
        localizedQuestTexts.emplace(fmt::format("{0}.{1}", base, id), message);
    localizedQuestNames[base] = displayName;
    return true;
}

std::string QuestMachine::GetLocalizedQuestDisplayName(const std::string& questName)
{
    std::string name = questName;
    // The 4 is the length of ".txt".
    if (EndsWithNoCase(name, fileExtension))
        name.resize(name.size() - 4);
    if (!localizedQuestNames.count(name))
        ParseLocalizedQuestText(name);
    // Looked up again because the load may have failed; the result is then an empty string.
    const auto it = localizedQuestNames.find(name);
    return it == localizedQuestNames.end() ? std::string() : it->second;
}

// Only looks in the map and never loads, so the quest's localized file must have been parsed
// before.
std::optional<std::string> QuestMachine::LocalizedQuestText(const std::string& key) const
{
    const auto it = localizedQuestTexts.find(key);
    if (it == localizedQuestTexts.end())
        return std::nullopt;
    return it->second;
}

} // namespace km
