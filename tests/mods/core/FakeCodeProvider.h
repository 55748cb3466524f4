/*
 * Stands in for a mod's compiled code: a test fills it through Add or the public maps, and lookups
 * then go through the two const overrides.
 */
#pragma once

#include "mods/core/IModCodeProvider.h"

#include <map>
#include <string>
#include <vector>

namespace km::fixtures {

// Code for a test package: entry points per state, each recording its call
// in `calls` as "{name}@{ModIndex}/{LoadedModsCount}", and component types.
class FakeCodeProvider : public IModCodeProvider
{
public:
    void Add(StateManager::StateTypes state, std::string name, int32_t priority,
             std::function<void(const InitParams&)> body = {})
    {
        // The stored function holds this, so the provider must outlive it and not be copied after
        // Add. The call is recorded before body runs, so a body that throws still leaves its
        // record.
        entries[state].push_back({name, priority, [this, name, body](const InitParams& params) {
                                      calls.push_back(name + "@" + std::to_string(params.ModIndex) + "/" +
                                                      std::to_string(params.LoadedModsCount));
                                      if (body)
                                          body(params);
                                  }});
    }

    std::vector<ModEntryPoint> EntryPoints(StateManager::StateTypes state) const override
    {
        // Entry points come back in the order they were added, not sorted by priority; a state
        // without any gives an empty list.
        const auto found = entries.find(state);
        return found == entries.end() ? std::vector<ModEntryPoint>{} : found->second;
    }

    std::optional<CompiledType> GetCompiledType(const std::string& fullName) const override
    {
        const auto found = types.find(fullName);
        return found == types.end() ? std::nullopt : std::optional<CompiledType>(found->second);
    }

    std::map<StateManager::StateTypes, std::vector<ModEntryPoint>> entries;
    std::map<std::string, CompiledType> types;
    std::vector<std::string> calls;
};

} // namespace km::fixtures
