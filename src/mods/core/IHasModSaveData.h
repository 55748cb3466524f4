#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace km {

// A mod's data in saved games, installed by its code as the mod's
// `SaveDataInterface`. The save stores one file "mod_{FileName}.txt" per mod
// that has one; a load gives the stored record back, or a fresh one when the
// save has no file of the mod.
class IHasModSaveData
{
public:
    virtual ~IHasModSaveData() = default;
    // The name of the mod's record type (written with the record, checked on reading).
    virtual std::string SaveDataType() const = 0;
    virtual nlohmann::json NewSaveData() = 0;
    // The record to store now; none stores no file.
    virtual std::optional<nlohmann::json> GetSaveData() = 0;
    virtual void RestoreSaveData(const nlohmann::json& saveData) = 0;
};

} // namespace km
