/*
 * Builds random names by joining text parts drawn from name banks, which the constructor loads
 * from JSON. ParseBanks is strict and throws at the first mistake; LoadBanks catches that, logs
 * one message and leaves no banks, after which the name methods return empty strings. With banks
 * loaded, a name method fetches the bank for its type and hands it to the recipe that decides
 * which sets are joined, and Pick draws each part. A bank or set absent from loaded data is
 * therefore noticed only when a name needs it, as std::out_of_range.
 */
#include "core/content/NameHelper.h"

#include "core/app/AppPaths.h"
#include "core/content/ContentServices.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/json/JsonText.h"
#include "utility/KMRandom.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace km {

namespace {

// The position in this list is the numeric value of the type, so it must keep the order of
// BankTypes.
constexpr std::array<std::string_view, NameHelper::BankTypeCount> bankTypeNames{
    "Zizaru", "Qasirin", "Vardan", "DarkElf", "HighElf", "WoodElf",
    "Felkar", "Imperial", "Monster1", "Monster2", "Monster3"};

constexpr const char* loadFailedMessage =
    "Could not load or deserialize NameGen.txt database from StreamingAssets/Text or internal Resources. "
    "Check file exists and is in correct format.";

int32_t ReadInt(const nlohmann::json& record, const char* field)
{
    auto it = record.find(field);
    if (it == record.end())
        return 0;
    if (!it->is_number_integer())
        throw std::runtime_error(fmt::format("Name bank field '{0}' is not an integer.", field));
    return it->get<int32_t>();
}

} // namespace

NameHelper::NameHelper()
{
    LoadBanks();
}

// Accepts a name or its number: "Vardan" and "2" give the same type. Names are matched exactly,
// including case.
std::optional<NameHelper::BankTypes> NameHelper::ParseBankType(std::string_view key)
{
    for (size_t i = 0; i < bankTypeNames.size(); ++i)
        if (bankTypeNames[i] == key)
            return static_cast<BankTypes>(i);
    int32_t number = -1;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    // The end check rejects trailing text: "3x" parses as 3 but stops before the x. An empty key
    // fails with an error code, and "-1" fails the range check.
    if (error == std::errc() && end == key.data() + key.size() && number >= 0 && number < BankTypeCount)
        return static_cast<BankTypes>(number);
    return std::nullopt;
}

std::string_view NameHelper::BankTypeName(BankTypes type)
{
    const auto index = static_cast<size_t>(type);
    return index < bankTypeNames.size() ? bankTypeNames[index] : std::string_view("Unknown");
}

// Returns nullopt for a JSON null and throws std::runtime_error for malformed content, so one bad
// entry rejects the whole database.
std::optional<NameHelper::BankDictionary> NameHelper::ParseBanks(std::string_view text)
{
    nlohmann::json root;
    try
    {
        root = JsonText::ParseValue<nlohmann::json>(text);
    }
    catch (const nlohmann::json::exception& e)
    {
        // Turns the library's exception into the same type as the other errors raised here.
        throw std::runtime_error(e.what());
    }
    if (root.is_null())
        return std::nullopt;
    if (!root.is_object())
        throw std::runtime_error("Name banks are not a JSON object.");

    BankDictionary banks;
    for (const auto& [key, value] : root.items())
    {
        const std::optional<BankTypes> type = ParseBankType(key);
        if (!type)
            throw std::runtime_error(fmt::format("Unknown name bank type '{0}'.", key));
        if (!value.is_object())
            throw std::runtime_error(fmt::format("Name bank '{0}' is not an object.", key));
        NameBank bank;
        bank.setCount = ReadInt(value, "setCount");
        // Missing or null sets leave the bank empty, which is accepted here; Pick throws later if
        // a part is wanted from it.
        if (auto sets = value.find("sets"); sets != value.end() && !sets->is_null())
        {
            if (!sets->is_array())
                throw std::runtime_error(fmt::format("Sets of name bank '{0}' are not a list.", key));
            for (const auto& setJson : *sets)
            {
                if (!setJson.is_object())
                    throw std::runtime_error(fmt::format("A set of name bank '{0}' is not an object.", key));
                NameSet set;
                // Stored as given. Pick finds a set by its place in the list, not by this index,
                // so the order of sets in the data matters.
                set.setIndex = ReadInt(setJson, "setIndex");
                if (auto parts = setJson.find("parts"); parts != setJson.end() && !parts->is_null())
                {
                    if (!parts->is_array())
                        throw std::runtime_error(fmt::format("Parts of name bank '{0}' are not a list.", key));
                    for (const auto& part : *parts)
                    {
                        if (!part.is_string())
                            throw std::runtime_error(fmt::format("A part of name bank '{0}' is not text.", key));
                        set.parts.push_back(part.get<std::string>());
                    }
                }
                bank.sets.push_back(std::move(set));
            }
        }
        // Catches one bank written under two keys, such as "Vardan" and "2", which are different
        // keys in JSON but the same type.
        if (!banks.emplace(*type, std::move(bank)).second)
            throw std::runtime_error(fmt::format("Name bank '{0}' is given twice.", key));
    }
    return banks;
}

// A loose file replaces the built-in resource completely. If the loose file is damaged, the
// resource is not used as a fallback and no banks remain.
void NameHelper::LoadBanks()
{
    bankDict.reset();
    try
    {
        std::optional<std::string> text = Resources::LoadText(nameGenFilename);
        const std::filesystem::path loosePath =
            AppPaths::StreamingAssetsPath() / textString / (std::string(nameGenFilename) + txtExt);
        std::error_code ec;
        // With the error_code overload, a path that cannot be examined counts as no loose file,
        // and the resource text stays in use.
        if (std::filesystem::is_regular_file(loosePath, ec))
        {
            std::ifstream in(loosePath, std::ios::binary);
            if (!in)
                throw std::runtime_error("NameGen.txt cannot be read.");
            text = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        if (!text)
            throw std::runtime_error("No NameGen resource.");
        bankDict = ParseBanks(*text);
    }
    catch (const std::exception&)
    {
        // Repeated after the reset at the top so that any failure ends in the one state the name
        // methods test for.
        bankDict.reset();
        Log::Error(loadFailedMessage);
    }
}

// Call only while bankDict holds a value, as the name methods check first. The returned reference
// lasts until the banks are loaded again.
const NameHelper::NameBank& NameHelper::GetBank(BankTypes type) const
{
    auto it = bankDict->find(type);
    if (it == bankDict->end())
        throw std::out_of_range(fmt::format("Name bank {0} is missing.", BankTypeName(type)));
    return it->second;
}

// Draws one part of a set; a missing or empty set is a data error.
const std::string& NameHelper::Pick(const NameBank& bank, size_t set, BankTypes type)
{
    if (set >= bank.sets.size() || bank.sets[set].parts.empty())
        throw std::out_of_range(fmt::format("Name bank {0} has no parts in set {1}.", BankTypeName(type), set));
    const auto& parts = bank.sets[set].parts;
    // The check above guarantees at least one part, so the remainder never divides by zero. Each
    // call takes exactly one KMRandom value.
    return parts[KMRandom::rand() % parts.size()];
}

std::string NameHelper::FullName(BankTypes type, Genders gender)
{
    std::string first = FirstName(type, gender);
    std::string last = Surname(type);
    // Types without a surname give just the first name, with no trailing space; without banks both
    // are empty and so is the result.
    if (last.empty())
        return first;
    return first + " " + last;
}

std::string NameHelper::FirstName(BankTypes type, Genders gender)
{
    if (!bankDict)
        return {};
    // Fetched before the type is examined, so a missing monster bank throws even though those
    // types would return an empty name.
    const NameBank& bank = GetBank(type);
    switch (type)
    {
    case BankTypes::Qasirin:
        return GetRandomQasirinName(bank, gender);
    case BankTypes::Monster1:
    case BankTypes::Monster2:
    case BankTypes::Monster3:
        return {};
    default:
        return GetRandomFirstName(bank, type, gender);
    }
}

std::string NameHelper::Surname(BankTypes type)
{
    if (!bankDict)
        return {};
    const NameBank& bank = GetBank(type);
    switch (type)
    {
    // Vardan surnames have a recipe of their own; the types listed below it have no surname.
    case BankTypes::Vardan:
        return GetRandomVardanSurname(bank);
    case BankTypes::Qasirin:
    case BankTypes::Monster1:
    case BankTypes::Monster2:
    case BankTypes::Monster3:
        return {};
    default:
        return GetRandomSurname(bank, type);
    }
}

std::string NameHelper::MonsterName(Genders gender)
{
    if (!bankDict)
        return {};
    return GetRandomMonsterName(gender);
}

std::string NameHelper::GetRandomFirstName(const NameBank& bank, BankTypes type, Genders gender)
{
    // Sets 0 and 1 hold the parts for other genders, sets 2 and 3 those for Female.
    const size_t first = gender == Genders::Female ? 2 : 0;
    std::string name = Pick(bank, first, type);
    // Parts are added in separate statements because the order of two Pick calls within one +
    // expression is unspecified, and a seeded sequence could then yield another name.
    name += Pick(bank, first + 1, type);
    return name;
}

std::string NameHelper::GetRandomSurname(const NameBank& bank, BankTypes type)
{
    std::string name = Pick(bank, 4, type);
    name += Pick(bank, 5, type);
    return name;
}

// Draws from sets 0 and 1, the pair also used for first names that are not female, and ends with a
// localized suffix instead of using sets 4 and 5.
std::string NameHelper::GetRandomVardanSurname(const NameBank& bank)
{
    std::string name = Pick(bank, 0, BankTypes::Vardan);
    name += Pick(bank, 1, BankTypes::Vardan);
    name += ContentServices::LocalizedText(vardanSuffixKey);
    return name;
}

std::string NameHelper::GetRandomQasirinName(const NameBank& bank, Genders gender)
{
    constexpr BankTypes type = BankTypes::Qasirin;
    std::string name = Pick(bank, 0, type);
    name += Pick(bank, 1, type);
    name += Pick(bank, 2, type);
    if (gender == Genders::Female)
        return name + Pick(bank, 4, type);
    // Remainders 75 to 99 stop here, so 25 of the 100 possible values give a name without the part
    // from set 3. Female names return earlier and use no value for this roll.
    if (KMRandom::rand() % 100 > 74)
        return name;
    return name + Pick(bank, 3, type);
}

std::string NameHelper::GetRandomMonsterName(Genders gender)
{
    // Adds an offset to Monster1, which relies on the three monster types having consecutive
    // values.
    const auto type = static_cast<BankTypes>(static_cast<int32_t>(BankTypes::Monster1) + Random::Range(0, 3));
    const NameBank& bank = GetBank(type);
    if (type == BankTypes::Monster3)
    {
        std::string name;
        // Remainders 0 to 24 put a part from set 3 and a space in front, for male names only. The
        // gender test comes first, so other genders use up no random value.
        if (gender == Genders::Male && KMRandom::rand() % 100 <= 24)
            name = Pick(bank, 3, type) + " ";
        name += Pick(bank, 0, type);
        name += Pick(bank, 1, type);
        name += Pick(bank, 2, type);
        return name;
    }
    std::string name = Pick(bank, 0, type);
    // Remainders 0 to 24 out of 50 add the middle part, which is half of them; otherwise set 2
    // follows set 0 directly.
    if (KMRandom::rand() % 50 <= 24)
        name += Pick(bank, 1, type);
    name += Pick(bank, 2, type);
    // Set 3 is optional here: the size test lets a bank with three sets skip the female ending,
    // where Pick would throw. A fourth set that exists but is empty still throws.
    if (gender == Genders::Female && bank.sets.size() > 3)
        name += Pick(bank, 3, type);
    return name;
}

} // namespace km
