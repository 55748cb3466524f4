/*
 * Declares the program's options with CLI11 and checks their text in two stages. While the
 * arguments are parsed, small validators look at the text alone and return an empty string to
 * accept it or a message to refuse it. LaunchQuestProblem has to look on disk, so it is a separate
 * call for after parsing. Values land in the caller's objects, except the quest name, which goes
 * into the string LaunchQuestOption shares with the game scene.
 */
#include "CommandLineOptions.h"

#include "GameScene.h"
#include "GameStart.h"
#include "core/game/StartGameBehaviour.h"
#include "engine/CommandLine.h"
#include "quests/QuestMachine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

namespace km {

namespace {

constexpr int32_t MaxFrames = std::numeric_limits<int32_t>::max();

std::string FramesProblem(const std::string& text)
{
    int64_t frames = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
    // from_chars stops at the first character that is not part of the number, so the end test is
    // what refuses '12x'. Empty text and a leading plus sign or space give an error. With 64 bits,
    // 3000000000 is read whole and then fails the range test.
    if (error != std::errc() || end != text.data() + text.size() || frames < 0 || frames > MaxFrames)
        return fmt::format("must be a whole number from 0 to {0}, not '{1}'", MaxFrames, text);
    return {};
}

std::string StartProblem(const std::string& text)
{
    if (ParseStartChoice(text))
        return {};
    // A slot number the classic game never had is named as such.
    constexpr std::string_view classic = "classic:";
    if (text.starts_with(classic))
    {
        int64_t slot = -1;
        const char* first = text.data() + classic.size();
        const char* last = text.data() + text.size();
        const auto [end, error] = std::from_chars(first, last, slot);
        // The slot's value is not used, only whether the rest is a whole number: 'classic:9' gets
        // the slot range message, while 'classic:' and 'classic:x' fall through to the general
        // one. A number too big for 64 bits still leaves end after its last digit, so it counts as
        // a slot.
        if (first != last && end == last && (error == std::errc::result_out_of_range || error == std::errc()))
            return fmt::format("the classic save slots are classic:0 to classic:{0}, not '{1}'",
                               StartGameBehaviour::ClassicSaveSlots - 1, text);
    }
    return "must be new, title, classic:N or load:N, not '" + text + "'";
}

std::string QuestNameProblem(const std::string& text)
{
    // The quest is looked up in the Quests folder only: a name that holds
    // a folder would lead out of it.
    if (text.find_first_of("/\\") != std::string::npos || text.find("..") != std::string::npos)
        return "must be the name of a quest in the Quests folder, not a path: '" + text + "'";
    if (!QuestMachine::IsValidName(text))
        return "must be the name of a quest (letters, digits, '_', '$', '.' or '-'), not '" + text + "'";
    return {};
}

} // namespace

std::optional<std::pair<int32_t, KeyCode>> CommandLineOptions::ParseTap(const std::string& text)
{
    // 'F9@300' splits at index 2 into the key 'F9' and the frame 300, and comes back as (300, F9),
    // frame first.
    const size_t at = text.rfind('@');
    if (at == std::string::npos)
        return std::nullopt;
    const std::optional<KeyCode> key = KeyCodeFromNameIgnoreCase(std::string_view(text).substr(0, at));
    int32_t frame = -1;
    const char* begin = text.data() + at + 1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(begin, end, frame);
    if (!key || *key == KeyCode::None || error != std::errc() || stop != end || begin == end || frame < 0)
        return std::nullopt;
    return std::pair(frame, *key);
}

std::string CommandLineOptions::LaunchQuestProblem(const std::string& questName)
{
    if (questName.empty())
        return {};
    // The quest machine adds the extension unless the name has it.
    std::string fileName = questName;
    const std::string_view extension = QuestMachine::fileExtension;
    // The size test must come first: for a name shorter than the extension, the iterator would
    // step before the start of the string. Case is ignored, and the casts keep negative char
    // values out of tolower, where they are undefined.
    const bool hasExtension =
        fileName.size() >= extension.size() &&
        std::equal(extension.begin(), extension.end(), fileName.end() - static_cast<std::ptrdiff_t>(extension.size()),
                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                               std::tolower(static_cast<unsigned char>(b)); });
    if (!hasExtension)
        fileName += extension;
    const std::filesystem::path folder = QuestMachine::QuestSourceFolder();
    std::error_code error;
    // With the error code passed in, a failed lookup returns false instead of throwing, so a
    // missing file, a folder of that name and an unreadable path all give this message.
    if (!std::filesystem::is_regular_file(folder / fileName, error))
        return fmt::format("there is no quest '{0}' in the Quests folder '{1}'", questName, folder.string());
    return {};
}

// CLI11 keeps references to the bound variables and writes them during parsing, so commandLine and
// taps must outlive the parse.
void CommandLineOptions::Declare(CLI::App& app, CommandLine& commandLine, std::vector<std::string>& taps)
{
    app.add_flag("--headless", commandLine.headless, "Run without a window, GPU or audio device");
    app.add_option("--frames", commandLine.frames, "Run this many frames, then exit")->check(CLI::Validator(FramesProblem, "N"));
    app.add_option("--data", commandLine.dataFolder, "Classic data folder (the folder holding VESSA2)");
    app.add_option("--persistent-data", commandLine.persistentDataFolder, "Folder for settings, saves and logs");
    app.add_option("--assets", commandLine.assetsFolder, "Read-only assets folder");
    app.add_option("--import", commandLine.importPath, "Answer every file or folder pick with this path");
    app.add_flag("--mobile", commandLine.mobile,
                 "Play as on a phone: the window stands in for the display, the mouse for one finger, and text "
                 "boxes take the on-screen keyboard");
    app.add_option("--start", commandLine.startMethod,
                   "Start at the title (title, the default), as a new character (new), from classic save slot N "
                   "(classic:N, N from 0 to 5) or from save N (load:N)")
        ->check(CLI::Validator(StartProblem, "METHOD"));
    app.add_option("--quest", LaunchQuestOption(),
                   "Start this quest (a script of the Quests folder) once the game has begun")
        ->check(CLI::Validator(QuestNameProblem, "NAME"));
    // The taps stay as text: the validator drops ParseTap's result, so a reader of the list has to
    // parse each entry again.
    app.add_option("--tap", taps, "Scripted runs: tap a key (a name of the key bindings file) before frame N")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                return ParseTap(text) ? std::string() : "must be KEY@FRAME, as F9@300, not '" + text + "'";
            },
            "KEY@FRAME"));
}

} // namespace km
