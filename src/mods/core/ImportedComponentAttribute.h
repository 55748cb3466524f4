#pragma once

#include "mods/core/IModCodeProvider.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <typeindex>

namespace km {

class Mod;
class SceneObject;

// The components of a mod's template that are classes of the mod's code:
// the mod tools keep them, with their fields, in a companion text asset
// "{template}.imported.json" ({"Components": [...] or null, "Children":
// {name: same form} or null}); each component's "$type" is its full type
// name. When a template enters a mod's cache they are added back. Main
// thread only.
class ImportedComponentAttribute
{
public:
    static std::string MakeFileName(const std::string& templateName);
    // Restores the components of `object` (at most once per object and key
    // "{GUID}-{assetname}"); failures are logged, the template stays usable
    // with the components added before the failure.
    static void Restore(Mod& mod, SceneObject& object, const std::string& assetname);
    // A type of the mod's code, else of its non-optional dependencies in
    // manifest order; the answer (none too) is kept per (GUID, type name).
    static std::optional<CompiledType> FindType(Mod& mod, const std::string& typeName);
    // For field readers: the asset a field names, from the mod being restored.
    // Throws std::runtime_error "Failed to restore reference to {0}; ensure
    // that the the asset is bundled with the mod." when it lacks it.
    static std::shared_ptr<void> RetrieveAssetReference(std::type_index type, const std::string& name);
    template <typename T>
    static std::shared_ptr<T> RetrieveAssetReference(const std::string& name)
    {
        return std::static_pointer_cast<T>(RetrieveAssetReference(typeid(T), name));
    }
    static void ResetStatics();
};

} // namespace km
