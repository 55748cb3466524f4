/*
 * Finds a mod's texts by key. TryLocalize first asks the TextManager's database for the mod, then
 * goes through a chain of text files in which the first one holding the key wins. BuildTextChain
 * sets up that chain on first use, and each file's table is parsed only when a search reaches it.
 * Localize turns a miss into a visible message.
 */
#include "engine/localization/LocalizationStore.h"
#include "mods/core/Mod.h"
#include "mods/core/ModManager.h"
#include "mods/core/TextAsset.h"
#include "text/TextManager.h"
#include "text/tables/Table.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

namespace {

constexpr const char* TextDatabaseName = "textdatabase.txt";

} // namespace

void Mod::BuildTextChain()
{
    // Set before the early returns, so a mod without texts is not examined again on each lookup.
    // The chain keeps the locale selected now for as long as this flag stays set.
    textChainBuilt = true;
    if (!HasAsset(TextDatabaseName))
        return;
    // Later links are inserted in front, so the base file ends up last, as the fallback.
    textChain.push_back({this, TextDatabaseName, nullptr});
    const Locale* locale = LocalizationStore::SelectedLocale();
    if (!locale || locale->code.empty())
        return;
    // For locale "de" and GUID "abc" the names are "[de]textdatabase.txt" and
    // "[de(abc)]textdatabase.txt". The second lets another mod translate this one.
    const std::string localeFile = "[" + locale->code + "]" + TextDatabaseName;
    const std::string translationFile =
        GUID() != "invalid" ? "[" + locale->code + "(" + GUID() + ")]" + TextDatabaseName : std::string();
    if (!ModManager::Instance())
    {
        if (HasAsset(localeFile))
            textChain.insert(textChain.begin(), {this, localeFile, nullptr});
        return;
    }
    // Each insert goes to the front, so mods later in the list win. If A and B translate this mod
    // and the order is A, this, B, the chain becomes B, own locale file, A, base file.
    for (const std::shared_ptr<Mod>& walked : ModManager::Instance()->Mods())
    {
        if (walked.get() == this && HasAsset(localeFile))
            textChain.insert(textChain.begin(), {this, localeFile, nullptr});
        if (!translationFile.empty() && walked->HasAsset(translationFile))
            textChain.insert(textChain.begin(), {walked.get(), translationFile, nullptr});
    }
}

std::optional<std::string> Mod::TryLocalize(const std::string& key)
{
    const std::string database = "mod_" + fileName;
    if (TextManager::HasInstance() && TextManager::Instance()->HasDatabase(database) &&
        TextManager::Instance()->HasText(database, key))
        return TextManager::Instance()->GetText(database, key);
    if (!textChainBuilt)
        BuildTextChain();
    for (TextLink& link : textChain)
    {
        // A null table means not loaded yet; once parsed it stays in the link for later lookups.
        if (!link.table)
        {
            const std::shared_ptr<TextAsset> text = link.provider->GetAsset<TextAsset>(link.assetName);
            if (!text)
                throw std::logic_error(
                    fmt::format("Failed to load text database {0}.", link.provider->Title() + "/" + link.assetName));
            link.table = std::make_shared<Table>(std::string_view(text->text()));
        }
        if (link.table->HasValue(key))
            return link.table->GetValue("text", key);
    }
    return std::nullopt;
}

std::string Mod::Localize(const std::string& key)
{
    return TryLocalize(key).value_or(fmt::format("No translation found for key '{0}'.", key));
}

} // namespace km
