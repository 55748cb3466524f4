// The talk manager's developer console commands.
#include "social/talk/TalkManager.h"

#include "core/console/ConsoleCommandsDatabase.h"
#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "text/macros/MacroHelper.h"

#include <fmt/format.h>

#include <charconv>

namespace km {

namespace {

// The modes are bits that add up: 1 and 2 are separate switches, and 3 is both together.
constexpr const char* BehaviorDescription =
    "Overrides NPC behavior: 0 = default, 1 = know everything, 2 = always friendly, 3 = know everything AND always "
    "friendly";

// Accepts the text only if all of it is one number that fits T. For uint8_t, "3" gives 3, while
// "", "3x", " 3", "-1" and "300" give nothing, as from_chars skips no blanks and reports values
// out of range.
template <typename T>
std::optional<T> Parse(const std::string& text)
{
    T value{};
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || at != end)
        return std::nullopt;
    return value;
}

} // namespace

// Names the known bits: 3 gives "KnowEverything, AlwaysFriendly". A value with neither bit, such
// as 4, is shown as its number, while 5 shows just "KnowEverything".
std::string TalkManager::BehaviorNames(uint8_t value)
{
    if (value == 0)
        return "Default";
    std::string names;
    if (value & 1)
        names = "KnowEverything";
    if (value & 2)
        names += names.empty() ? "AlwaysFriendly" : ", AlwaysFriendly";
    return names.empty() ? std::to_string(value) : names;
}

// The handlers capture nothing and ask for the manager each time they run, so they are not tied to
// the object that registered them. If a registration throws, the error is logged and the commands
// after it are not registered.
void TalkManager::RegisterConsoleCommands()
{
    try
    {
        ConsoleCommandsDatabase::RegisterCommand(
            "talk_npcsKnowEverything", "NPCs know everything and do not run out of answers", "talk_npcsKnowEverything",
            [](const std::vector<std::string>&) {
                TalkManager* manager = Instance();
                // Sets the first bit and leaves the other as it is, so an override of 2 becomes 3.
                manager->SetBehaviorOverride(static_cast<uint8_t>(manager->BehaviorOverride() | 1));
                return std::string("NPCS know everything now");
            });
        ConsoleCommandsDatabase::RegisterCommand(
            "talk_npcsKnowUsual", "NPCs know the usual number of things and run out of answers", "talk_npcsKnowUsual",
            [](const std::vector<std::string>&) {
                TalkManager* manager = Instance();
                // Clears the first bit alone: 3 becomes 2, and friendliness stays on.
                manager->SetBehaviorOverride(static_cast<uint8_t>(manager->BehaviorOverride() & ~1));
                return std::string("NPCS know the usual stuff now");
            });
        ConsoleCommandsDatabase::RegisterCommand(
            "talk_npcBehavior", BehaviorDescription, "talk_npcBehavior [mode]", [](const std::vector<std::string>& args) {
                TalkManager* manager = Instance();
                // The mode changes only when there is exactly one argument and it parses. In any
                // case the reply reports the behavior now in force, so the bare command serves as
                // a query.
                if (args.size() == 1)
                    if (std::optional<uint8_t> mode = Parse<uint8_t>(args[0]))
                        manager->SetBehaviorOverride(*mode);
                return "NPC behaviors: " + BehaviorNames(manager->BehaviorOverride());
            });
        ConsoleCommandsDatabase::RegisterCommand(
            "talk_print",
            "Output talk text from the RSC string database. ID must be a talk-related string. Record is selected at "
            "random.",
            "talk_print {id}", [](const std::vector<std::string>& args) {
                // A missing id and one that is not a number both end in the usage line. Arguments
                // after the first are ignored.
                std::optional<int32_t> id = args.empty() ? std::nullopt : Parse<int32_t>(args[0]);
                if (!id)
                    return std::string("talk_print {id}");
                try
                {
                    TalkManager* manager = Instance();
                    std::optional<std::vector<TextFile::Token>> tokens =
                        KorvanmereCore::HasInstance() && KorvanmereCore::Instance()->TextProvider()
                            ? KorvanmereCore::Instance()->TextProvider()->GetRandomTokens(*id, false)
                            : std::nullopt;
                    // Thrown to reach the handler below, so a missing record and a failed
                    // expansion give the same reply, while the log keeps the actual reason.
                    if (!tokens || tokens->empty())
                        throw std::runtime_error(fmt::format("no text record {0}", *id));
                    // The manager serves as macro source here too, so the printed text depends on
                    // the state of the current or last talk.
                    MacroHelper::ExpandMacros(*tokens, manager);
                    // Unlike the texts in a talk, empty tokens become spaces here, which keeps the
                    // parts of a record apart in the console.
                    return TokensToString(*tokens, true);
                }
                catch (const std::exception& error)
                {
                    Log::Message(fmt::format("talk_print exception: {0}", error.what()));
                    return fmt::format("Command failed. ID {0} is not a talk string.", *id);
                }
            });
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("Error Registering Talk Console commands: {0}", error.what()));
    }
}

} // namespace km
