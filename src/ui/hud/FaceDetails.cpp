/*
 * Converts a face record to JSON and back. Races and genders are written by name through two
 * tables, which the reading side searches the other way, also accepting their numbers. Members
 * absent from the JSON keep their default values, while an unknown race or gender raises a JSON
 * type error.
 */
#include "ui/hud/FaceDetails.h"

#include <array>
#include <string_view>
#include <utility>

namespace km {

namespace {

// These names are the stored form: after renaming one, ValueOf would refuse JSON that holds the
// former name. The array size must grow with each added entry.
constexpr std::array<std::pair<Races, std::string_view>, 12> raceNames{{
    {Races::None, "None"},
    {Races::Zizaru, "Zizaru"},
    {Races::Qasirin, "Qasirin"},
    {Races::Vardan, "Vardan"},
    {Races::DarkElf, "DarkElf"},
    {Races::HighElf, "HighElf"},
    {Races::WoodElf, "WoodElf"},
    {Races::Felkar, "Felkar"},
    {Races::Sauren, "Sauren"},
    {Races::Vampire, "Vampire"},
    {Races::Werewolf, "Werewolf"},
    {Races::Wereboar, "Wereboar"},
}};

constexpr std::array<std::pair<Genders, std::string_view>, 2> genderNames{{
    {Genders::Male, "Male"},
    {Genders::Female, "Female"},
}};

// A value without an entry is written as its decimal digits, still as a string.
template <class E, size_t N>
std::string NameOf(const std::array<std::pair<E, std::string_view>, N>& names, E value)
{
    for (const auto& [entry, name] : names)
        if (entry == value)
            return std::string(name);
    return std::to_string(static_cast<int32_t>(value));
}

// A number is accepted only if a table entry has that value, and a name must match exactly, case
// included. Other kinds, such as a fraction or null, go straight to the throw.
template <class E, size_t N>
E ValueOf(const std::array<std::pair<E, std::string_view>, N>& names, const nlohmann::ordered_json& json,
          const char* member)
{
    if (json.is_number_integer())
    {
        const int64_t number = json.get<int64_t>();
        for (const auto& [entry, name] : names)
            if (static_cast<int64_t>(entry) == number)
                return entry;
    }
    else if (json.is_string())
    {
        const std::string text = json.get<std::string>();
        for (const auto& [entry, name] : names)
            if (name == text)
                return entry;
    }
    // Uses the library's own exception type, so a handler for its conversion errors catches this
    // too. A gender of "Other" is reported as gender "Other", because dump keeps the quotes.
    throw nlohmann::json::type_error::create(302, std::string("FaceDetails: ") + member + " " + json.dump() +
                                                      " is not a value of its enumeration",
                                             &json);
}

nlohmann::ordered_json SymbolJson(const std::optional<QuestSymbol>& symbol)
{
    // An empty optional becomes JSON null, which SymbolOf turns back into an empty optional.
    if (!symbol)
        return nullptr;
    return nlohmann::ordered_json{{"name", symbol->name}, {"original", symbol->original}};
}

std::optional<QuestSymbol> SymbolOf(const nlohmann::ordered_json& json)
{
    if (json.is_null())
        return std::nullopt;
    QuestSymbol symbol;
    // A missing key gives an empty string, but value throws when the JSON is not an object.
    symbol.name = json.value("name", std::string());
    symbol.original = json.value("original", std::string());
    return symbol;
}

} // namespace

void to_json(nlohmann::ordered_json& json, const FaceDetails& face)
{
    json = nlohmann::ordered_json{
        {"questUID", face.questUID},
        {"targetPerson", SymbolJson(face.targetPerson)},
        {"targetFoe", SymbolJson(face.targetFoe)},
        {"targetRace", NameOf(raceNames, face.targetRace)},
        {"gender", NameOf(genderNames, face.gender)},
        {"isChild", face.isChild},
        {"faceIndex", face.faceIndex},
        {"factionFaceIndex", face.factionFaceIndex},
    };
}

void from_json(const nlohmann::ordered_json& json, FaceDetails& face)
{
    // Resetting first keeps values the record held before from showing through where a member is
    // absent. A throw further down leaves the record partly filled.
    face = FaceDetails();
    if (json.contains("questUID"))
        face.questUID = json.at("questUID").get<uint64_t>();
    if (json.contains("targetPerson"))
        face.targetPerson = SymbolOf(json.at("targetPerson"));
    if (json.contains("targetFoe"))
        face.targetFoe = SymbolOf(json.at("targetFoe"));
    if (json.contains("targetRace"))
        face.targetRace = ValueOf(raceNames, json.at("targetRace"), "targetRace");
    if (json.contains("gender"))
        face.gender = ValueOf(genderNames, json.at("gender"), "gender");
    if (json.contains("isChild"))
        face.isChild = json.at("isChild").get<bool>();
    if (json.contains("faceIndex"))
        face.faceIndex = json.at("faceIndex").get<int32_t>();
    if (json.contains("factionFaceIndex"))
        face.factionFaceIndex = json.at("factionFaceIndex").get<int32_t>();
}

} // namespace km
