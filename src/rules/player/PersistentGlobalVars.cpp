/*
 * Keeps the quest variables in a map ordered by number, which a reset or a loaded list fills with
 * all 64 entries. Reads and writes throw for a number without an entry, so one of those two must
 * run before variables are set or zeroed. The classic import is the exception, as it creates the
 * entries it needs. Names come from a service hook and stay empty while it is unset.
 */
#include "rules/player/PersistentGlobalVars.h"

#include "classic_data/saves/SaveVars.h"
#include "engine/Log.h"
#include "rules/RulesServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace km {

std::string PersistentGlobalVars::TableName(int32_t index)
{
    if (!RulesServices::GlobalVarName)
        return {};
    return RulesServices::GlobalVarName(index).value_or(std::string());
}

void PersistentGlobalVars::Reset()
{
    globalVarsDict.clear();
    for (int32_t i = 0; i < totalGlobalVars; ++i)
        globalVarsDict.emplace(i, GlobalVar{i, TableName(i), false});
}

bool PersistentGlobalVars::GetGlobalVar(int32_t key) const
{
    return globalVarsDict.at(key).value;
}

GlobalVar PersistentGlobalVars::GetGlobalVarDetails(int32_t key) const
{
    const auto it = globalVarsDict.find(key);
    if (it == globalVarsDict.end())
        throw std::runtime_error(fmt::format("Could not locate key {0} in GlobalVars", key));
    return it->second;
}

void PersistentGlobalVars::SetGlobalVar(int32_t key, bool value)
{
    // The lookup throws for an unknown number, so the indexed write below replaces an entry and
    // never adds one.
    GlobalVar record = GetGlobalVarDetails(key);
    record.value = value;
    globalVarsDict[key] = std::move(record);
}

void PersistentGlobalVars::ZeroAllGlobalVars()
{
    for (int32_t k = 0; k < totalGlobalVars; ++k)
        SetGlobalVar(k, false);
}

std::vector<GlobalVar> PersistentGlobalVars::SerializeGlobalVars() const
{
    std::vector<GlobalVar> list;
    list.reserve(globalVarsDict.size());
    for (const auto& [key, record] : globalVarsDict)
        list.push_back(record);
    return list;
}

void PersistentGlobalVars::DeserializeGlobalVars(const std::vector<GlobalVar>* globalVarsList)
{
    if (!globalVarsList || globalVarsList->empty())
    {
        Reset();
        return;
    }
    globalVarsDict.clear();
    for (const GlobalVar& record : *globalVarsList)
    {
        if (record.index < 0 || record.index >= totalGlobalVars)
        {
            Log::Warning(fmt::format("Saved global variable {0} is outside 0 to 63: dropped.", record.index));
            continue;
        }
        // The first record of a number wins: of two records numbered 5, the second fails to insert
        // and is only logged.
        if (!globalVarsDict.emplace(record.index, record).second)
            Log::Warning(fmt::format("Saved global variable {0} is repeated: the repeat is dropped.", record.index));
    }
    // With range and repeats already checked, filling the gaps leaves exactly the keys 0 to 63.
    for (int32_t i = 0; i < totalGlobalVars; ++i)
        if (!globalVarsDict.contains(i))
        {
            Log::Warning(fmt::format("Saved global variables lack variable {0}: it is reset.", i));
            globalVarsDict.emplace(i, GlobalVar{i, TableName(i), false});
        }
}

void PersistentGlobalVars::ImportClassicGlobalVars(std::span<const uint8_t> globalVars)
{
    // A shorter span is accepted: 10 bytes set variables 0 to 9 and leave the rest as they were.
    const size_t count = std::min(globalVars.size(), static_cast<size_t>(totalGlobalVars));
    for (size_t k = 0; k < count; ++k)
    {
        const uint8_t byte = globalVars[k];
        if (byte != 0 && byte != 1)
            throw std::runtime_error("ImportClassicGlobalVars() Ecnountered an unexpected global variable value.");
        const int32_t key = static_cast<int32_t>(k);
        // Indexing adds a blank record for an absent number, so its number and name are filled in
        // here; a name already present is kept.
        GlobalVar& record = globalVarsDict[key];
        record.index = key;
        if (record.name.empty())
            record.name = TableName(key);
        record.value = byte == 1;
    }
}

void PersistentGlobalVars::ImportClassicGlobalVars(const SaveVars& saveVars)
{
    ImportClassicGlobalVars(std::span<const uint8_t>(saveVars.GlobalVars()));
}

} // namespace km
