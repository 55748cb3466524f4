/*
 * Turns the text of a biography questionnaire into questions, collects the effect lines of the
 * answers given, and turns such lines into backstory text, skill sums or changes to the player.
 * The constructor parses the text; AddEffect then fills answerEffects, which DigestRepChanges and
 * GenerateBackstory read. Expanding the backstory's macros calls back into the same object, so
 * DigestRepChanges must run before GenerateBackstory for the text to reflect the reputation sums.
 * The static effect functions work only from the lines passed in, where the first word decides
 * what a line does.
 */
#include "windows/character/creation/BiogFile.h"

#include "core/app/AppPaths.h"
#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "core/content/NameHelper.h"
#include "engine/Log.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/CharacterDocument.h"
#include "rules/player/PlayerEntity.h"
#include "text/TextManager.h"
#include "text/macros/MacroHelper.h"
#include "utility/KMRandom.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace km {

namespace {

// The end index never passes the start index, so a text of blanks alone gives an empty string. The
// casts are needed because std::isspace is undefined for negative char values.
std::string Trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return std::string(s.substr(b, e - b));
}

// Splits at runs of whitespace, so leading and repeated blanks leave no empty words and a blank
// line gives an empty list.
std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// A whole word as a signed integer (a leading "+" allowed).
template <typename T>
bool ParseInt(std::string_view text, T& value)
{
    // std::from_chars accepts a minus but no plus, so the plus of a word such as "+5" is removed
    // first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    T result{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    // The number must fill the whole word and fit the type: "5x" fails, and so does "40000" for an
    // int16_t. The caller's value is then left as it was.
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    value = result;
    return true;
}

// A backward search from position 0 can match only at the start, so the rest of the string is not
// scanned.
bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

bool IsBackstoryLine(const std::string& s) { return !s.empty() && (s[0] == '#' || s[0] == '!' || s[0] == '?'); }

std::string Internal(const std::string& key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

// The lines of a text, without their line ends.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    // Carriage returns are dropped, so files with CR LF and with LF line ends give the same lines.
    for (const char c : text)
    {
        if (c == '\n')
        {
            lines.push_back(std::move(line));
            // A moved-from string has an unspecified value, so it is cleared before the next line
            // is collected.
            line.clear();
        }
        else if (c != '\r')
            line.push_back(c);
    }
    // Keeps a last line that has no line end; a text that ends in a line end gets no extra empty
    // line.
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

std::string ReadWhole(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(fmt::format("BiogFile: could not read the biography file {0}.", path.string()));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string SkillValueError() { return "CreateCharBiography: Invalid skill adjustment value."; }

} // namespace

// ------------------------------------------------------------- reading

BiogFile::BiogFile(CharacterDocument& document)
    : BiogFile(document, ReadWhole(BIOGSourceFolder() / FileName(document.classIndex, document.biographyIndex)),
               FileName(document.classIndex, document.biographyIndex))
{
}

// The document is held by reference and must outlive this object. The name is stored before
// parsing because the parse errors quote it.
BiogFile::BiogFile(CharacterDocument& document, const std::string& text, std::string name)
    : characterDocument(document), fileName(std::move(name))
{
    questionsStr = text;
    Parse(text);
}

BiogFile::~BiogFile() = default;

std::filesystem::path BiogFile::BIOGSourceFolder() { return AppPaths::StreamingAssetsPath() / biogSourceFolderName; }

// Class 3 with biography 0 gives "BIOG03T0.TXT": the class number is padded to two digits, the
// biography number is not.
std::string BiogFile::FileName(int32_t classIndex, int32_t biographyIndex)
{
    return fmt::format("BIOG{0:02}T{1}.TXT", classIndex, biographyIndex);
}

// Walks the lines once with a single index shared by all the loops, so each loop must stop on the
// first line that belongs to the next part. The position of a line's first dot largely decides
// what kind of line it is.
void BiogFile::Parse(const std::string& text)
{
    const std::vector<std::string> lines = SplitLines(text);
    size_t i = 0;
    auto isShort = [&](size_t index) { return lines[index].size() < 2; };
    auto skipShort = [&] {
        while (i < lines.size() && isShort(i))
            ++i;
    };
    auto endsEarly = [&](int32_t question) {
        return std::runtime_error(fmt::format("{0}: the file ends at line {1}, before question {2} of {3}.",
                                              fileName, lines.size(), question + 1, questionCount));
    };

    // The default is set first and stands when the file has no "#" line: class 3 gets 4116 + 3 =
    // 4119.
    backstoryId = defaultBackstoriesStart + characterDocument.classIndex;
    skipShort();
    // skipShort stops only at a line of two or more characters, so reading the first one is valid
    // here and at each question.
    if (i < lines.size() && lines[i][0] == '#')
    {
        const std::string id = Trim(std::string_view(lines[i]).substr(1));
        if (!ParseInt(id, backstoryId))
        {
            Log::Error(fmt::format("{0}: Invalid string id '{1}'", fileName, id));
            backstoryId = defaultBackstoriesStart + characterDocument.classIndex;
        }
        ++i;
    }

    for (int32_t q = 0; q < questionCount; ++q)
    {
        skipShort();
        if (i >= lines.size())
            throw endsEarly(q);
        Question& question = questions[static_cast<size_t>(q)];
        const std::string& line = lines[i++];
        const size_t dot = line.find('.');
        // Drops the question number: "3. Where were you born?" keeps "Where were you born?". A
        // line without a dot is kept whole.
        question.text[0] = Trim(dot == std::string::npos ? std::string_view(line) : std::string_view(line).substr(dot + 1));
        if (i < lines.size())
        {
            // A dot at position 1 or 2 marks an answer ("a. ") or a numbered question ("12. "). A
            // line with no dot gives npos, which is neither, and is taken as the second text line.
            const size_t nextDot = lines[i].find('.');
            if (nextDot != 1 && nextDot != 2)
                question.text[1] = Trim(lines[i++]);
        }
        // The letter test ends the list at a question such as "2. ", whose dot is also at position
        // 1.
        while (i < lines.size() && lines[i].find('.') == 1 && std::isalpha(static_cast<unsigned char>(lines[i][0])))
        {
            const std::string& answerLine = lines[i++];
            // The search starts behind the dot of the answer letter. In "a. By sword." it finds
            // position 11, so the 9 characters from position 2 are cut out and trimmed to "By
            // sword".
            const size_t second = answerLine.find('.', 2);
            Answer answer;
            answer.text = Trim(std::string_view(answerLine).substr(2, second == std::string::npos ? std::string::npos
                                                                                                 : second - 2));
            // A question numbered "10." has its dot at position 2 and would be read as an effect
            // here, so a short line has to separate it from the answers before it.
            while (i < lines.size() && lines[i].find('.') != 1 && lines[i].size() > 1)
                answer.effects.push_back(Trim(lines[i++]));
            question.answers.push_back(std::move(answer));
        }
        // The reported line number is capped at the line count because the index may already stand
        // behind the last line.
        if (question.answers.empty())
            throw std::runtime_error(
                fmt::format("{0}: question {1} at line {2} has no answers.", fileName, q + 1, std::min(i + 1, lines.size())));
    }
}

// ------------------------------------------------------------- answers

void BiogFile::AddEffect(const std::string& effect, int32_t questionIndex)
{
    // Only backstory lines need to know their question; other lines are stored unchanged.
    if (!IsBackstoryLine(effect))
    {
        answerEffects.push_back(effect);
        return;
    }
    if (questionIndex < 0 || questionIndex >= questionCount)
    {
        Log::Error(fmt::format("{0}: question index {1} of '{2}' is outside 0 to 11; skipped.", fileName,
                               questionIndex, effect));
        return;
    }
    // "#1234" chosen at question index 4 is stored as "#1234 4", the form that GenerateBackstory
    // splits again.
    answerEffects.push_back(effect + " " + std::to_string(questionIndex));
}

// These sums feed the backstory's reputation macros; the player's own reputations are changed by
// ApplyPlayerEffect. The amounts are added to what the sums already hold, so a second call counts
// the same lines again.
void BiogFile::DigestRepChanges()
{
    for (const std::string& effect : answerEffects)
    {
        // Lines starting with "rf" name a faction instead of a social group and are left out. The
        // size test comes first so that both characters exist.
        if (effect.size() < 2 || effect[0] != 'r' || effect[1] == 'f')
            continue;
        const std::vector<std::string> words = Words(effect);
        int32_t group = 0;
        int16_t amount = 0;
        // "r2 -10" gives group 2 and amount -10. A line that does not parse is passed over without
        // a log entry.
        if (words.size() < 2 || !ParseInt(std::string_view(words[0]).substr(1), group) || !ParseInt(words[1], amount))
            continue;
        if (group < 0 || group >= socialGroupCount)
        {
            Log::Error(fmt::format("{0}: social group {1} of '{2}' is outside 0 to 4; skipped.", fileName, group,
                                   effect));
            continue;
        }
        // Adding two int16_t values yields an int, hence the cast back to the stored type.
        changedReputations[static_cast<size_t>(group)] =
            static_cast<int16_t>(changedReputations[static_cast<size_t>(group)] + amount);
    }
}

// Files the chosen text records under their questions, fetches the backstory record, expands its
// macros and lays out the result as lines. The records are appended to qTokens, so a second call
// lists them twice.
std::vector<std::string> BiogFile::GenerateBackstory()
{
    for (const std::string& effect : answerEffects)
    {
        if (!IsBackstoryLine(effect))
            continue;
        const std::vector<std::string> words = Words(effect);
        int32_t questionIndex = -1;
        if (words.size() < 2 || !ParseInt(words[1], questionIndex) || questionIndex < 0 ||
            questionIndex >= questionCount)
        {
            Log::Error("GenerateBackstory: Invalid question index.");
            continue;
        }
        int32_t record = 0;
        // "#1234 4" appends 1234 to the list of question index 4. A question can hold several
        // records, which QuestionText picks by position.
        if (ParseInt(std::string_view(words[0]).substr(1), record))
            qTokens[static_cast<size_t>(questionIndex)].push_back(record);
    }

    if (PlayerEntity* player = PlayerEntity::Current())
        player->SetBirthRaceTemplate(characterDocument.raceTemplate);

    std::vector<std::string> lines;
    std::optional<ITextProvider::Tokens> tokens;
    // Without a core instance or a text provider the tokens stay unset, which ends in the same
    // logged error and empty result as a missing record.
    if (KorvanmereCore::HasInstance())
        if (const auto& provider = KorvanmereCore::Instance()->TextProvider())
            tokens = provider->GetRSCTokens(backstoryId);
    if (!tokens)
    {
        Log::Error(fmt::format("GenerateBackstory: text record {0} is missing.", backstoryId));
        return lines;
    }
    // The macros draw on this object's question records and reputation sums, so qTokens has to be
    // filled before this call.
    MacroHelper::ExpandMacros(*tokens, this);
    using Formatting = TextFile::Formatting;
    // Starting from NewLine means that a JustifyLeft at the very beginning adds no blank line.
    Formatting previous = Formatting::NewLine;
    for (const TextFile::Token& token : *tokens)
    {
        // One JustifyLeft only ends a line, and a second directly after it adds an empty one: text
        // A, JustifyLeft, JustifyLeft, text B gives "A", "", "B".
        if (token.formatting == Formatting::JustifyLeft && previous == Formatting::JustifyLeft)
            lines.emplace_back();
        else if (token.formatting == Formatting::Text)
            lines.push_back(token.text);
        previous = token.formatting;
    }
    return lines;
}

MacroDataSource* BiogFile::GetMacroDataSource()
{
    // Created on first use and then kept. The source refers back to this object, which owns it, so
    // the returned pointer is valid only as long as the file object lives.
    if (!macroDataSource)
        macroDataSource = std::make_unique<BiogFileMacroDataSource>(*this);
    return macroDataSource.get();
}

// ------------------------------------------------------------- macros

std::optional<std::string> BiogFile::RepText(int32_t group) const
{
    const int16_t sum = changedReputations[static_cast<size_t>(group)];
    // Only the sign of the sum counts: +1 and +40 both give "higher", and a group that no line
    // touched gives "unchanged".
    return Internal(sum > 0 ? "higher" : sum < 0 ? "lower" : "unchanged");
}

std::optional<std::string> BiogFile::QuestionText(int32_t questionIndex, size_t entry) const
{
    // The entry is the position in the question's record list: 0 for the plain macro such as Q1, 1
    // for Q1a and 2 for Q1b. A position beyond the list gives no value.
    const std::vector<int32_t>& records = qTokens[static_cast<size_t>(questionIndex)];
    if (records.size() <= entry || !KorvanmereCore::HasInstance())
        return std::nullopt;
    const auto& provider = KorvanmereCore::Instance()->TextProvider();
    if (!provider)
        return std::nullopt;
    const std::optional<ITextProvider::Tokens> tokens = provider->GetRSCTokens(records[entry]);
    if (!tokens || tokens->empty())
        return std::nullopt;
    // Only the first text token is used, however long the record is; if there is none, the first
    // token's text stands in.
    for (const TextFile::Token& token : *tokens)
        if (token.formatting == TextFile::Formatting::Text)
            return token.text;
    return tokens->front().text;
}

uint32_t BiogFile::NameSeed() const
{
    // The seed comes from the object's address, so it stays the same for one object but can differ
    // between objects and runs. The mask keeps it within 31 bits, which leaves room for the
    // offsets added by the name macros.
    return static_cast<uint32_t>(std::hash<const void*>()(this) & 0x7FFFFFFFu);
}

namespace {

std::string FullNameOf(const RaceTemplate& race, Genders gender, uint32_t seed)
{
    // Reseeding before each name makes it depend on the seed and not on earlier draws, so a macro
    // that occurs twice in a text gives the same name both times.
    KMRandom::srand(seed);
    return KorvanmereCore::Instance()->NameHelper().FullName(MacroHelper::GetNameBank(static_cast<Races>(race.ID)),
                                                             gender);
}

} // namespace

std::optional<std::string> BiogFile::BiogFileMacroDataSource::HomeProvinceName()
{
    static constexpr const char* keys[] = {"highRock", "sunmarch",  "norvhald", "tessavar",
                                           "sumurset", "valenwood", "elsweyr",  "blackMarsh"};
    const int32_t id = parent.characterDocument.raceTemplate.ID;
    // Race IDs count from 1 and the table from 0: ID 2 reads keys[1], "sunmarch". Any other ID
    // gives no value instead of reading outside the table.
    if (id < 1 || id > 8)
        return std::nullopt;
    return Internal(keys[id - 1]);
}

std::optional<std::string> BiogFile::BiogFileMacroDataSource::GeographicalFeature()
{
    // Ordered by race ID like the province table, so the two must be changed together. IDs 3 and 4
    // share "mountains", and 2 and 7 share "desertLand".
    static constexpr const char* keys[] = {"rollingHills", "desertLand", "mountains",  "mountains",
                                           "shores",       "forests",    "desertLand", "swamps"};
    const int32_t id = parent.characterDocument.raceTemplate.ID;
    if (id < 1 || id > 8)
        return std::nullopt;
    return Internal(keys[id - 1]);
}

std::optional<std::string> BiogFile::BiogFileMacroDataSource::Name()
{
    return FullNameOf(parent.characterDocument.raceTemplate, Genders::Male, parent.NameSeed());
}

std::optional<std::string> BiogFile::BiogFileMacroDataSource::FemaleName()
{
    // The offset gives this macro its own seed; MaleName uses another, so that it need not repeat
    // the name that Name returns.
    return FullNameOf(parent.characterDocument.raceTemplate, Genders::Female, parent.NameSeed() + 123);
}

std::optional<std::string> BiogFile::BiogFileMacroDataSource::MaleName()
{
    return FullNameOf(parent.characterDocument.raceTemplate, Genders::Male, parent.NameSeed() + 9543);
}

std::optional<std::string> BiogFile::BiogFileMacroDataSource::ImperialName()
{
    static constexpr const char* names[] = {"Pellinor", "Cephren", "Uthran", "Cassivan", "Voralen", "Tarrovus"};
    KMRandom::srand(parent.NameSeed());
    // The divisor must match the number of names in the table.
    return std::string(names[KMRandom::rand() % 6]);
}

// ------------------------------------------------------------- effects

void BiogFile::ApplyEffects(const std::vector<std::string>* effects, PlayerEntity& player)
{
    // A null list is valid and means that there are no effects.
    if (!effects)
        return;
    // Order matters: gold is held at zero after each deduction, and a later biography modifier
    // replaces an earlier one.
    for (const std::string& effect : *effects)
        ApplyPlayerEffect(player, effect);
}

// Tries the kinds of command in turn, and each one that matches returns. Codes are case-sensitive,
// which keeps the reputation command "r" apart from modifiers such as "RP" and "RR".
void BiogFile::ApplyPlayerEffect(PlayerEntity& player, const std::string& effect)
{
    std::vector<std::string> words = Words(effect);
    if (words.empty())
    {
        Log::Error("CreateCharBiography: Invalid command - " + effect);
        return;
    }
    const std::string& first = words[0];

    // A number as the first word means a skill line: "12 +5" raises permanent skill 12 by 5.
    if (int32_t skill = 0; ParseInt(first, skill))
    {
        int16_t amount = 0;
        if (words.size() < 2 || !ParseInt(words[1], amount))
            Log::Error(SkillValueError());
        else if (skill < 0 || skill >= skillCount)
            Log::Error(fmt::format("CreateCharBiography: skill {0} is outside 0 to 34; skipped.", skill));
        else
            player.Skills().SetPermanentSkillValue(
                skill, static_cast<int16_t>(player.Skills().GetPermanentSkillValue(skill) + amount));
        return;
    }

    if (StartsWith(first, "GP"))
    {
        // Joins a sign that stands apart from its number, so "GP - 50" is read like "GP -50".
        if (words.size() > 2)
            words[1] += words[2];
        int32_t amount = 0;
        if (words.size() < 2 || !ParseInt(words[1], amount))
        {
            Log::Error("CreateCharBiography: GP - invalid argument.");
            return;
        }
        // The sign decides the direction, and only a signed amount changes the gold. Taking 150
        // from 100 leaves 0, not a negative amount.
        if (words[1][0] == '+')
            player.SetGoldPieces(player.GoldPieces() + amount);
        else if (words[1][0] == '-')
            player.SetGoldPieces(std::max(0, player.GoldPieces() - std::abs(amount)));
        return;
    }

    if (StartsWith(first, "IT"))
    {
        int32_t group = 0, index = 0, material = 0;
        // Three numbers must follow, even for the item groups that do not use them all: a random
        // book ignores both index and material.
        if (words.size() < 4 || !ParseInt(words[1], group) || !ParseInt(words[2], index) ||
            !ParseInt(words[3], material))
        {
            Log::Error("CreateCharBiography: IT - invalid argument(s).");
            return;
        }
        ItemPtr item;
        if (group == static_cast<int32_t>(ItemGroups::Armor))
        {
            if (index < 0 || index >= armorKindCount)
            {
                Log::Error(fmt::format("CreateCharBiography: armour kind {0} is outside 0 to 10; skipped.", index));
                return;
            }
            // The index counts from Cuirass, so 0 is the cuirass itself. The line gives a weapon
            // material, which is converted first: 3 becomes 515.
            item = ItemBuilder::CreateArmor(player.Gender(), player.BirthRace(),
                                            static_cast<Armor>(static_cast<int32_t>(Armor::Cuirass) + index),
                                            static_cast<ArmorMaterialTypes>(WeaponToArmorMaterialType(material)), -1);
        }
        else if (group == static_cast<int32_t>(ItemGroups::Books))
            item = ItemBuilder::CreateRandomBook();
        else if (group == static_cast<int32_t>(ItemGroups::Weapons))
        {
            if (index < 0 || index >= weaponKindCount)
            {
                Log::Error(fmt::format("CreateCharBiography: weapon kind {0} is outside 0 to 18; skipped.", index));
                return;
            }
            // The index counts from Dagger, and the material is used as it stands because the line
            // already uses the weapon numbering.
            item = ItemBuilder::CreateWeapon(static_cast<Weapons>(static_cast<int32_t>(Weapons::Dagger) + index),
                                             static_cast<WeaponMaterialTypes>(material));
        }
        else
            item = std::make_shared<KorvanmereCoreItem>(static_cast<ItemGroups>(group), index);
        if (item)
            player.Items().AddItem(item);
        return;
    }

    if (first[0] == 'r')
    {
        int16_t amount = 0;
        if (first.size() > 1 && first[1] == 'f')
        {
            int32_t faction = 0;
            // The faction number is joined to the code: "rf150 10" changes faction 150 by 10. A
            // bare "rf" leaves an empty text, which fails to parse.
            if (words.size() < 2 || !ParseInt(std::string_view(first).substr(2), faction) ||
                !ParseInt(words[1], amount))
                Log::Error("CreateCharBiography: rf - invalid argument.");
            else
                player.FactionData().ChangeReputation(faction, amount, true);
            return;
        }
        int32_t group = 0;
        // "r2 -10" lowers the player's reputation with group 2 by 10. The group is checked before
        // it is used as an array index.
        if (words.size() < 2 || !ParseInt(std::string_view(first).substr(1), group) || !ParseInt(words[1], amount))
            Log::Error("CreateCharBiography: r - invalid argument.");
        else if (group < 0 || group >= socialGroupCount)
            Log::Error(fmt::format("CreateCharBiography: social group {0} is outside 0 to 4; skipped.", group));
        else
            player.SGroupReputations()[static_cast<size_t>(group)] =
                static_cast<int16_t>(player.SGroupReputations()[static_cast<size_t>(group)] + amount);
        return;
    }

    // Pairs a two-letter code with the player field it sets, so a further modifier needs only a
    // row in the table.
    struct Mod
    {
        const char* code;
        int32_t PlayerEntity::*field;
    };
    static constexpr Mod mods[] = {
        {"RP", &PlayerEntity::biographyResistPoisonMod},  {"FT", &PlayerEntity::biographyFatigueMod},
        {"RR", &PlayerEntity::biographyReactionMod},      {"RD", &PlayerEntity::biographyResistDiseaseMod},
        {"MR", &PlayerEntity::biographyResistMagicMod},   {"TH", &PlayerEntity::biographyAvoidHitMod},
    };
    for (const Mod& mod : mods)
    {
        if (!StartsWith(first, mod.code))
            continue;
        // The value is assigned, not added, so of two lines with the same code the later one wins.
        int32_t value = 0;
        if (words.size() < 2 || !ParseInt(words[1], value))
            Log::Error(fmt::format("CreateCharBiography: {0} - invalid argument.", mod.code));
        else
            player.*mod.field = value;
        return;
    }

    // Backstory lines serve GenerateBackstory and change nothing on the player, so they leave a
    // message here instead of an error.
    if (IsBackstoryLine(first))
    {
        Log::Message("CreateCharBiography: Detected biography text command.");
        return;
    }
    if (StartsWith(first, "AE") || StartsWith(first, "AF") || StartsWith(first, "AO"))
    {
        Log::Message(fmt::format("CreateCharBiography: {0} - command unimplemented.", first.substr(0, 2)));
        return;
    }
    Log::Error("CreateCharBiography: Invalid command - " + effect);
}

// Keeps two empty cases apart: a null list gives no value, while a list without skill lines gives
// 35 zeros. The sums are adjustments only and do not include the player's current skills.
std::optional<std::array<int32_t, BiogFile::skillCount>> BiogFile::GetSkillEffects(
    const std::vector<std::string>* effects)
{
    if (!effects)
        return std::nullopt;
    std::array<int32_t, skillCount> sums{};
    for (const std::string& effect : *effects)
    {
        const std::vector<std::string> words = Words(effect);
        int32_t skill = 0;
        // Lines of other kinds, and skill numbers outside the range, are passed over without a log
        // entry; only a skill line with a bad amount is reported.
        if (words.empty() || !ParseInt(words[0], skill) || skill < 0 || skill >= skillCount)
            continue;
        int16_t amount = 0;
        if (words.size() < 2 || !ParseInt(words[1], amount))
            Log::Error(SkillValueError());
        else
            sums[static_cast<size_t>(skill)] += amount;
    }
    return sums;
}

// Adds 512 within the range: 3 gives 515 and 9 gives 521, while 10 gives -1.
int32_t BiogFile::WeaponToArmorMaterialType(int32_t weaponMaterial)
{
    return weaponMaterial >= 0 && weaponMaterial <= 9 ? weaponMaterial + 512 : -1;
}

// Counts how many of the custom career's twelve skills occur anywhere in each class. Primary,
// major and minor skills weigh the same, and their order does not matter.
int32_t BiogFile::GetClassAffinityIndex(const KMCareer& custom, const std::vector<KMCareer>& classes)
{
    auto skillsOf = [](const KMCareer& c) {
        return std::array<KMCareer::Skills, 12>{c.PrimarySkill1, c.PrimarySkill2, c.PrimarySkill3, c.MajorSkill1,
                                                c.MajorSkill2,   c.MajorSkill3,   c.MinorSkill1,   c.MinorSkill2,
                                                c.MinorSkill3,   c.MinorSkill4,   c.MinorSkill5,   c.MinorSkill6};
    };
    const auto mine = skillsOf(custom);
    int32_t best = 0, bestCount = 0;
    for (size_t i = 0; i < classes.size(); ++i)
    {
        const auto theirs = skillsOf(classes[i]);
        int32_t count = 0;
        for (const KMCareer::Skills skill : mine)
            if (std::find(theirs.begin(), theirs.end(), skill) != theirs.end())
                ++count;
        // The strict comparison keeps the earliest class on a tie: counts of 5, 7 and 7 give index
        // 1. With an empty class list the result is 0, so that case has to be ruled out before the
        // result is used as an index.
        if (count > bestCount)
        {
            bestCount = count;
            best = static_cast<int32_t>(i);
        }
    }
    return best;
}

} // namespace km
