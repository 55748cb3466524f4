/*
 * Lets a developer list the locales, choose one and switch localization debugging from the
 * console. Register ties each command name to its handler, and each handler returns its reply as a
 * string, bad arguments included. Print and Set number the same list from LocalizationStore, so an
 * index shown by one is what the other takes.
 */
#include "text/LocaleCommands.h"

#include "classic_data/files/TextCase.h"
#include "core/console/ConsoleCommandsDatabase.h"
#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "engine/localization/LocalizationStore.h"
#include "text/TextParsing.h"

#include <fmt/format.h>

namespace km {

namespace {

constexpr const char* printUsage = "locale_print";
constexpr const char* setUsage = "locale_set <index>";
constexpr const char* debugUsage = "locale_debug on|off";
constexpr const char* noLocales = "No available locales.";

void EnableDebug(bool enable)
{
    // Without a text provider the switch has nothing to act on and the call does nothing.
    if (const std::shared_ptr<ITextProvider>& provider = KorvanmereCore::Instance()->TextProvider())
        provider->EnableLocalizedStringDebug(enable);
}

} // namespace

void LocaleCommands::Register()
{
    ConsoleCommandsDatabase::RegisterCommand("locale_print", "Output available locales.", printUsage, &Print);
    ConsoleCommandsDatabase::RegisterCommand(
        "locale_set", "Sets current locale. Use locale_print to list available locales.", setUsage, &Set);
    ConsoleCommandsDatabase::RegisterCommand("locale_debug", "Enables verbose localization debug to player log.",
                                             debugUsage, &Debug);
}

std::string LocaleCommands::Print(const std::vector<std::string>&)
{
    const std::vector<Locale>& locales = LocalizationStore::AvailableLocales();
    if (locales.empty())
        return noLocales;
    std::string reply;
    // Numbering starts at 0, the same base that Set uses.
    for (size_t i = 0; i < locales.size(); ++i)
        reply += fmt::format("{0}. {1}\n", i, locales[i].name);
    const Locale* selected = LocalizationStore::SelectedLocale();
    // With no locale selected, the line ends in an empty name.
    reply += fmt::format("Current locale: {0}", selected ? selected->name : std::string());
    return reply;
}

std::string LocaleCommands::Set(const std::vector<std::string>& args)
{
    if (args.empty())
        return fmt::format("Usage: {0}", setUsage);
    int32_t index = 0;
    // Text that is not a 32-bit integer gets the usage reply, and the selection stays as it is.
    if (!TextParsing::TryParseInt32(args[0], index))
        return setUsage;
    const std::vector<Locale>& locales = LocalizationStore::AvailableLocales();
    if (locales.empty())
        return noLocales;
    // With three locales, 0 to 2 pass. The test must come before the cast to size_t, which would
    // turn a negative index into a huge one.
    if (index < 0 || index >= static_cast<int32_t>(locales.size()))
        return "Locale index out of range.";
    const Locale& locale = locales[static_cast<size_t>(index)];
    LocalizationStore::SetSelectedLocale(locale.code);
    return fmt::format("Set locale to '{0}'", locale.name);
}

std::string LocaleCommands::Debug(const std::vector<std::string>& args)
{
    if (args.empty())
        return fmt::format("Usage: {0}", debugUsage);
    if (TextCase::EqualsIgnoreCase(args[0], "on"))
    {
        EnableDebug(true);
        return fmt::format("Localization debug enabled.\nRuntimePath='{0}'", LocalizationStore::RuntimePath().string());
    }
    if (TextCase::EqualsIgnoreCase(args[0], "off"))
    {
        EnableDebug(false);
        return "Localization debug disabled";
    }
    // Anything but "on" or "off" changes nothing and gets the usage reply.
    return debugUsage;
}

} // namespace km
