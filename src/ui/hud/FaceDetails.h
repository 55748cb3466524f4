#pragma once

#include "classic_data/character/Genders.h"
#include "classic_data/character/Races.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace km {

// A quest symbol as a face record keeps it: its name and the symbol as
// written in the quest source. Two symbols are the same when their names are.
struct QuestSymbol
{
    std::string name;
    std::string original;

    bool operator==(const QuestSymbol& other) const { return name == other.name; }
};

// The save record of one escorted quest person's or foe's face on the HUD.
// The save keeps an array of them under "escortingFaces", fields by name in
// this order, races and genders by their names.
struct FaceDetails
{
    uint64_t questUID = 0;
    // The escorted person's symbol; none for a foe.
    std::optional<QuestSymbol> targetPerson;
    // The escorted foe's symbol; none for a person.
    std::optional<QuestSymbol> targetFoe;
    // Whose head pictures are used.
    Races targetRace = Races::Zizaru;
    Genders gender = Genders::Male;
    // The face comes from the children's heads file.
    bool isChild = false;
    // The record in the race's (or the children's) heads file.
    int32_t faceIndex = 0;
    // The face of the person's faction; -1 for none.
    int32_t factionFaceIndex = -1;

    bool operator==(const FaceDetails&) const = default;
};

// Missing members keep their defaults; a race or gender that is no name of
// the enumeration (nor its number) is an error (nlohmann::json::exception).
void to_json(nlohmann::ordered_json& json, const FaceDetails& face);
void from_json(const nlohmann::ordered_json& json, FaceDetails& face);

} // namespace km
