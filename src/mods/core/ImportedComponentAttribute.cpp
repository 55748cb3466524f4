/*
 * Puts components defined by mod code back onto a template's scene objects from a companion JSON
 * asset. Restore finds that asset, sets the context mod and hands the parsed tree to ReadOnto,
 * which adds components, lets their types read the fields and then descends into the named
 * children. Types come from FindType, and a field reader can call RetrieveAssetReference, which
 * looks in the context mod. The found types, the restored objects and the context are statics
 * shared by all mods until ResetStatics.
 */
#include "mods/core/ImportedComponentAttribute.h"

#include "engine/Log.h"
#include "engine/json/JsonText.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "mods/core/Mod.h"
#include "mods/core/ModManager.h"
#include "mods/core/TextAsset.h"

#include <fmt/format.h>

#include <map>
#include <stdexcept>
#include <utility>

namespace km {
namespace {

std::map<std::pair<std::string, std::string>, std::optional<CompiledType>>& Types()
{
    static std::map<std::pair<std::string, std::string>, std::optional<CompiledType>> types;
    return types;
}

std::map<std::string, int32_t>& DeserializedObjects()
{
    static std::map<std::string, int32_t> objects;
    return objects;
}

// Set while Restore reads an object, so that asset references resolve against the mod whose data
// is being read.
Mod*& ContextMod()
{
    static Mod* mod = nullptr;
    return mod;
}

// Looks at direct children and returns the first match, so of two children with the same name the
// second cannot be reached.
SceneObject* FindChild(SceneObject& object, const std::string& name)
{
    for (Transform* child : object.transform().children())
        if (child->sceneObject().name() == name)
            return &child->sceneObject();
    return nullptr;
}

// Throws at the first problem and undoes nothing; Restore logs the message. Both keys must be
// present, while a null value means there is nothing to add at that level.
void ReadOnto(Mod& mod, SceneObject& object, const nlohmann::json& json)
{
    if (object.IsDestroyed())
        throw std::runtime_error("the scene object does not exist");
    if (!json.is_object())
        throw std::runtime_error(fmt::format("the data of {0} is no JSON object", object.name()));
    const auto components = json.find("Components");
    if (components == json.end())
        throw std::runtime_error(fmt::format("\"Components\" missing on {0}", object.name()));
    if (!components->is_null())
    {
        if (!components->is_array())
            throw std::runtime_error(fmt::format("\"Components\" of {0} is no array", object.name()));
        for (const nlohmann::json& element : *components)
        {
            // A missing or non-string "$type" throws a JSON exception, which Restore catches as a
            // std::exception.
            const std::string typeName = element.at("$type").get<std::string>();
            std::optional<CompiledType> type = ImportedComponentAttribute::FindType(mod, typeName);
            if (!type)
                throw std::runtime_error(fmt::format("Failed to find type {0}.", typeName));
            // The component is on the object before its fields are read; a type without a field
            // reader keeps what addTo gave it.
            Component* component = type->addTo(object);
            if (component && type->readFields)
                type->readFields(*component, element);
        }
    }
    const auto children = json.find("Children");
    if (children == json.end())
        throw std::runtime_error(fmt::format("\"Children\" missing on {0}", object.name()));
    if (children->is_null())
        return;
    if (!children->is_object())
        throw std::runtime_error(fmt::format("\"Children\" of {0} is no object", object.name()));
    for (const auto& [name, value] : children->items())
    {
        SceneObject* child = FindChild(object, name);
        if (!child)
            throw std::runtime_error(fmt::format("{0} not found on {1}", name, object.name()));
        ReadOnto(mod, *child, value);
    }
}

} // namespace

std::string ImportedComponentAttribute::MakeFileName(const std::string& templateName)
{
    return templateName + ".imported.json";
}

void ImportedComponentAttribute::Restore(Mod& mod, SceneObject& object, const std::string& assetname)
{
    if (mod.GUID() == "invalid")
    {
        Log::Error(fmt::format("Failed to deserialize asset {0} for mod {1} because mod GUID is invalid.", assetname,
                               mod.Title()));
        return;
    }
    const std::string key = mod.GUID() + "-" + assetname;
    // The same asset under a new instance ID, as when the template was created anew, is restored
    // again and takes over the entry.
    if (auto found = DeserializedObjects().find(key);
        found != DeserializedObjects().end() && found->second == object.GetInstanceID())
        return;
    // Recorded before reading starts, so a failed restore is not repeated for this object and its
    // first components are not added twice.
    DeserializedObjects()[key] = object.GetInstanceID();
    const std::shared_ptr<TextAsset> text = mod.GetAsset<TextAsset>(MakeFileName(object.name()));
    if (!text)
        throw std::runtime_error("Serialized data not found!");
    // The former context is put back below, so a Restore that runs inside another leaves the outer
    // mod in place for its remaining fields.
    Mod* previous = std::exchange(ContextMod(), &mod);
    try
    {
        ReadOnto(mod, object, JsonText::ParseValue<nlohmann::json>(text->text()));
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("Deserialization of {0} from {1} {2} with messages:\n{3}", object.name(), mod.Title(),
                               "failed", error.what()));
    }
    ContextMod() = previous;
}

std::optional<CompiledType> ImportedComponentAttribute::FindType(Mod& mod, const std::string& typeName)
{
    if (typeName.empty())
        return std::nullopt;
    const auto key = std::make_pair(mod.GUID(), typeName);
    if (auto found = Types().find(key); found != Types().end())
        return found->second;
    std::optional<CompiledType> type = mod.GetCompiledType(typeName);
    if (!type && mod.modInfo.Dependencies && ModManager::Instance())
        for (const ModDependency& dependency : *mod.modInfo.Dependencies)
        {
            if (dependency.IsOptional)
                continue;
            if (Mod* other = ModManager::Instance()->GetModFromName(dependency.Name))
                if ((type = other->GetCompiledType(typeName)))
                    break;
        }
    // A miss is stored too, so a type asked for before the mod's code is bound stays unknown until
    // ResetStatics.
    Types()[key] = type;
    return type;
}

std::shared_ptr<void> ImportedComponentAttribute::RetrieveAssetReference(std::type_index type, const std::string& name)
{
    bool loadedPackage = false;
    // Without a context mod the lookup counts as a miss and throws below.
    std::shared_ptr<void> asset =
        ContextMod() ? ContextMod()->GetAssetUntyped(type, name, loadedPackage, false) : nullptr;
    if (!asset)
        throw std::runtime_error(
            fmt::format("Failed to restore reference to {0}; ensure that the the asset is bundled with the mod.", name));
    return asset;
}

void ImportedComponentAttribute::ResetStatics()
{
    Types().clear();
    DeserializedObjects().clear();
    ContextMod() = nullptr;
}

} // namespace km
