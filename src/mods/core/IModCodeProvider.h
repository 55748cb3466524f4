#pragma once

#include "core/game/StateManager.h"
#include "mods/core/InitParams.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace km {

class Component;
class SceneObject;

// A mod entry point: called with the mod's InitParams when the game first
// reaches its state (Start: the title menu; Game: the first game begins).
struct ModEntryPoint
{
    std::string name;
    int32_t priority = 0;
    std::function<void(const InitParams&)> invoke;
};

// A type of a mod's code: makes its component on an object and fills its
// fields from their JSON form (imported components of templates).
struct CompiledType
{
    std::string fullName;
    std::function<Component*(SceneObject& object)> addTo;
    std::function<void(Component& component, const nlohmann::json& fields)> readFields;
};

// The code of a mod package. Mod packages bring assets only; only the
// program's own extensions bring code, each registering a provider for its
// package's GUID (ModCodeProviders).
class IModCodeProvider
{
public:
    virtual ~IModCodeProvider() = default;
    // The entry points for a state (any order; the mod sorts them).
    virtual std::vector<ModEntryPoint> EntryPoints(StateManager::StateTypes state) const = 0;
    // A component type by its full name (namespace and class); none when
    // the code has no such type.
    virtual std::optional<CompiledType> GetCompiledType(const std::string& fullName) const = 0;
};

} // namespace km
