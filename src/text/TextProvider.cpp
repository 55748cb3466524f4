/*
 * Answers text records and display names. A numeric record id goes first to the localized string
 * store and then to TEXT.RSC, and the random and plain text methods build on that same lookup, so
 * they share its order. Names take another path: an enum value picks a key, NameOf passes it to
 * TextManager, and that reads the string through the current text provider. The file reader, the
 * memory of a failed load and the debug flag are the state kept between calls.
 */
#include "text/TextProvider.h"

#include "core/content/KorvanmereCore.h"
#include "utility/KMRandom.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/localization/LocalizationStore.h"
#include "text/KorvanmereStringTableImporter.h"
#include "text/TextCollections.h"
#include "text/TextManager.h"
#include "text/TextServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <exception>

namespace km {

using Formatting = TextFile::Formatting;

namespace {

// The position is the numeric value of KMCareer::Skills, so the order must follow that enum; a
// swapped pair would give two skills each other's names.
constexpr std::array<const char*, 35> skillKeys = {
    "medical",      "etiquette",   "streetwise",  "jumping",      "orcish",      "harpy",     "giantish",
    "dragonish",    "nymph",       "voraic",      "spriggan",     "centaurian",  "impish",    "lockpicking",
    "mercantile",   "pickpocket",  "stealth",     "swimming",     "climbing",    "backstabbing", "dodging",
    "running",      "destruction", "restoration", "illusion",     "alteration",  "thaumaturgy", "mysticism",
    "shortBlade",   "longBlade",   "handToHand",  "axe",          "bluntWeapon", "archery",   "criticalStrike",
};

constexpr std::array<const char*, 8> statKeys = {
    "strength", "intelligence", "willpower", "agility", "endurance", "personality", "speed", "luck",
};

constexpr std::array<const char*, 8> abbreviatedStatKeys = {"STR", "INT", "WIL", "AGI", "END", "PER", "SPD", "LUC"};

constexpr std::array<const char*, 10> metalKeys = {
    "iron", "steel", "silver", "elven", "dwarven", "mithril", "adamantium", "ebony", "orcish", "voraic",
};

// Gives nullptr for an index outside the table, such as -1 or 8 among the 8 stat keys, and NameOf
// turns that into an empty name.
template <size_t N>
const char* KeyAt(const std::array<const char*, N>& keys, int32_t index)
{
    return index >= 0 && index < static_cast<int32_t>(N) ? keys[static_cast<size_t>(index)] : nullptr;
}

} // namespace

// --------------------------------------------------------------- records

std::optional<TextProvider::Tokens> TextProvider::GetRSCTokens(int32_t id)
{
    const std::string& collection = TextManager::Instance()->RuntimeRSCStrings();
    if (localizedStringDebug && !collection.empty())
        Log::Message(fmt::format("Trying localized string using RSC collection '{0}'", collection));
    std::string localized;
    // An entry that exists but is empty still counts as found, so TEXT.RSC is not consulted for
    // it.
    if (GetLocalizedString(collection, KorvanmereStringTableImporter::MakeTextRSCKey(id), localized))
        return KorvanmereStringTableImporter::ConvertStringToRSCTokens(localized);
    if (localizedStringDebug)
        Log::Message("Failed to get localized string. Fallback to TEXT.RSC");

    const TextFile* file = RscFile();
    if (!file)
        return std::nullopt;
    const std::optional<std::vector<uint8_t>> bytes = file->GetBytesById(id);
    if (!bytes)
        return std::nullopt;
    return TextFile::ReadTokens(*bytes, 0, Formatting::EndOfRecord);
}

// Loads the file at the first call that needs it and returns the same reader from then on, without
// looking at the data folder again.
const TextFile* TextProvider::RscFile()
{
    if (rscFile.IsLoaded())
        return &rscFile;
    const std::string folder = KorvanmereCore::Instance()->Vessa2Path();
    // A failure is remembered together with its folder, so repeated lookups neither try the file
    // nor log again, while a changed folder gets a new attempt.
    if (rscFailed && folder == failedRscFolder)
        return nullptr;
    std::string reason;
    if (folder.empty())
    {
        reason = "there is no classic data folder";
    }
    else
    {
        try
        {
            if (!rscFile.Load(folder, std::string(TextFile::Filename), FileUsage::UseMemory, true))
                reason = "the file cannot be opened";
        }
        catch (const std::exception& e)
        {
            reason = e.what();
        }
    }
    if (rscFile.IsLoaded())
    {
        rscFailed = false;
        return &rscFile;
    }
    // Reported once per folder; its records then answer as absent.
    rscFailed = true;
    failedRscFolder = folder;
    Log::Error(fmt::format("TEXT.RSC could not be loaded from '{0}': {1}. Classic text records are missing.", folder,
                           reason));
    return nullptr;
}

std::optional<TextProvider::Tokens> TextProvider::GetRSCTokens(const std::string& id)
{
    std::string localized;
    if (GetLocalizedString(TextManager::Instance()->RuntimeRSCStrings(), id, localized))
        return KorvanmereStringTableImporter::ConvertStringToRSCTokens(localized);
    return std::nullopt;
}

std::optional<TextProvider::Tokens> TextProvider::GetRandomTokens(int32_t id, bool kmRand)
{
    const std::optional<Tokens> tokens = GetRSCTokens(id);
    if (!tokens)
        return std::nullopt;

    // Starting with one list makes a record without separators a single choice and keeps count
    // above zero, which the modulo below needs. Text "A", separator, "B", separator gives three
    // subrecords, the last of them empty.
    std::vector<Tokens> subrecords(1);
    for (const TextFile::Token& token : *tokens)
    {
        if (token.formatting == Formatting::SubrecordSeparator)
            subrecords.emplace_back();
        else
            subrecords.back().push_back(token);
    }

    const auto count = static_cast<int32_t>(subrecords.size());
    const int32_t index = kmRand ? static_cast<int32_t>(KMRandom::rand() % static_cast<uint32_t>(count))
                                 : Random::Range(0, count);
    if (!subrecords[static_cast<size_t>(index)].empty())
        return subrecords[static_cast<size_t>(index)];
    // With "A", "B" and an empty third subrecord, index 2 falls back to "B", which therefore comes
    // up for two of the three indexes.
    if (index > 0)
        return subrecords[static_cast<size_t>(index) - 1];
    // An empty first subrecord has none before it: the next one with text.
    const auto next = std::find_if(subrecords.begin() + 1, subrecords.end(), [](const Tokens& s) { return !s.empty(); });
    if (next == subrecords.end())
        return std::nullopt;
    return *next;
}

// Each line becomes a text token followed by the formatting token, and one end mark closes the
// record: two lines give 2 * 2 + 1 = 5 tokens, the size reserved.
TextProvider::Tokens TextProvider::CreateTokens(Formatting formatting, const std::vector<std::string>& lines)
{
    Tokens tokens;
    tokens.reserve(lines.size() * 2 + 1);
    for (const std::string& line : lines)
    {
        tokens.emplace_back(Formatting::Text, line, 0, 0);
        tokens.emplace_back(formatting);
    }
    tokens.emplace_back(Formatting::EndOfRecord);
    return tokens;
}

std::string TextProvider::GetText(int32_t id)
{
    const std::optional<Tokens> tokens = GetRSCTokens(id);
    if (!tokens || tokens->empty())
        return std::string();
    return tokens->front().text;
}

std::string TextProvider::GetRandomText(int32_t id)
{
    const std::optional<Tokens> tokens = GetRSCTokens(id);
    if (!tokens)
        return std::string();
    // The pointers refer into tokens, which lives until the return, where the chosen text is
    // copied. Separators are passed over, so the texts of all subrecords take part in one draw.
    std::vector<const std::string*> texts;
    for (const TextFile::Token& token : *tokens)
        if (token.formatting == Formatting::Text)
            texts.push_back(&token.text);
    if (texts.empty())
        return std::string();
    return *texts[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(texts.size())))];
}

bool TextProvider::GetLocalizedString(const std::string& collection, const std::string& id, std::string& result)
{
    // Cleared first so that a false return leaves no text of an earlier call behind.
    result.clear();
    if (collection.empty())
    {
        if (localizedStringDebug)
            Log::Message("Collection name is null or empty.");
        return false;
    }
    const StringTable* table = LocalizationStore::GetTable(collection);
    if (!table)
    {
        if (localizedStringDebug)
            Log::Message(fmt::format("StringTable collection '{0}' not found", collection));
        return false;
    }
    const std::string* entry = table->GetEntry(id);
    if (!entry)
        return false;
    result = *entry;
    if (localizedStringDebug)
    {
        const Locale* locale = LocalizationStore::SelectedLocale();
        Log::Message(fmt::format("Found localized string for locale {0}\n{1}", locale ? locale->name : "", result));
    }
    return true;
}

// ------------------------------------------------------------------ names

std::string TextProvider::NameOf(const char* key)
{
    if (!key)
        return std::string();
    // With exception false a missing key gives the manager's not-found text instead of throwing,
    // so a name may be that marker.
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

std::string TextProvider::GetWeaponMaterialName(WeaponMaterialTypes material)
{
    return NameOf(KeyAt(metalKeys, static_cast<int32_t>(material)));
}

std::string TextProvider::GetArmorMaterialName(ArmorMaterialTypes material)
{
    auto value = static_cast<int32_t>(material);
    // Leather and chain have keys of their own, so they are settled before the range test, after
    // which any value is read as a metal.
    if (value == static_cast<int32_t>(ArmorMaterialTypes::Leather))
        return NameOf("leather");
    if (value == static_cast<int32_t>(ArmorMaterialTypes::Chain) || value == static_cast<int32_t>(ArmorMaterialTypes::Chain2))
        return NameOf("chain");
    const int32_t iron = static_cast<int32_t>(ArmorMaterialTypes::Iron);
    const int32_t voraic = static_cast<int32_t>(ArmorMaterialTypes::Voraic);
    // Unlisted values are read as plate of the metal in their second byte.
    if (value < iron || value > voraic)
        value = std::clamp(value >> 8, iron, voraic);
    // Iron itself gives index 0; the armor enumerators from Iron to Voraic must therefore follow
    // the order of metalKeys.
    return NameOf(KeyAt(metalKeys, value - iron));
}

// The fallback word is an argument and so is looked up before the skill's own key; it is returned
// when "orcishSkill" or "voraicSkill" has no entry.
std::string TextProvider::GetSkillName(KMCareer::Skills skill)
{
    // The two language skills that share their word with a metal have their own keys.
    if (skill == KMCareer::Skills::Orcish)
        return TextManager::Instance()->GetLocalizedTextWithReversion("orcishSkill", TextCollections::Internal, false,
                                                                      NameOf("orcish"));
    if (skill == KMCareer::Skills::Voraic)
        return TextManager::Instance()->GetLocalizedTextWithReversion("voraicSkill", TextCollections::Internal, false,
                                                                      NameOf("voraic"));
    return NameOf(KeyAt(skillKeys, static_cast<int32_t>(skill)));
}

// Builds one row of three columns: name, value and primary stat. A start of 10 puts them at 10, 95
// and 122; a start of 0 gets no leading prefix, so the row has five tokens rather than six.
TextProvider::Tokens TextProvider::GetSkillSummary(KMCareer::Skills skill, int32_t startPosition)
{
    // Names come from the provider in use, which may be another implementation with names of its
    // own; this object serves when none is set.
    const std::shared_ptr<ITextProvider>& current = KorvanmereCore::Instance()->TextProvider();
    ITextProvider& names = current ? *current : static_cast<ITextProvider&>(*this);
    const Formatting format = TextServices::SkillRecentlyIncreased(skill) ? Formatting::TextHighlight : Formatting::Text;

    Tokens tokens;
    if (startPosition != 0)
        tokens.emplace_back(Formatting::PositionPrefix, std::string(), startPosition, 0);
    tokens.emplace_back(format, names.GetSkillName(skill), 0, 0);
    tokens.emplace_back(Formatting::PositionPrefix, std::string(), startPosition + 85, 0);
    tokens.emplace_back(format, fmt::format("{0}%", TextServices::LiveSkillValue(skill)), 0, 0);
    tokens.emplace_back(Formatting::PositionPrefix, std::string(), startPosition + 112, 0);
    tokens.emplace_back(format, names.GetAbbreviatedStatName(TextServices::PrimaryStat(skill)), 0, 0);
    return tokens;
}

std::string TextProvider::GetStatName(KMCareer::Stats stat)
{
    return NameOf(KeyAt(statKeys, static_cast<int32_t>(stat)));
}

std::string TextProvider::GetAbbreviatedStatName(KMCareer::Stats stat)
{
    return NameOf(KeyAt(abbreviatedStatKeys, static_cast<int32_t>(stat)));
}

// The stat values 0 to 7 are themselves the ids; anything else gives -1, which a caller must test
// for before asking for a record.
int32_t TextProvider::GetStatDescriptionTextID(KMCareer::Stats stat)
{
    const auto value = static_cast<int32_t>(stat);
    return value >= 0 && value <= 7 ? value : -1;
}

std::optional<std::string> TextProvider::GetCustomEnemyName(int32_t)
{
    return std::nullopt;
}

void TextProvider::EnableLocalizedStringDebug(bool enable)
{
    localizedStringDebug = enable;
}

} // namespace km
