/*
 * Builds a tree of scene objects from a JSON template. Read creates the root and passes it to
 * ReadObject, which sets name, transform and layer, runs a reader for each component and then
 * calls itself for each child. FindReader chooses the component reader by "$type". Any
 * std::exception along the way makes Read destroy the root and throw again with the template's
 * name.
 */
#include "mods/core/ModTemplateReader.h"

#include "engine/Log.h"
#include "engine/json/JsonText.h"
#include "engine/scene/SceneObject.h"
#include "mods/core/TemplateEngineReaders.h"
#include "utility/LayerMask.h"

#include <fmt/format.h>

#include <map>
#include <stdexcept>

namespace km {
namespace {

// The root has depth 0, so 65 levels are accepted and a 66th throws. This bounds the recursion of
// ReadObject.
constexpr int32_t MaxDepth = 64;

std::map<std::string, ModTemplateReader::ComponentReader>& Readers()
{
    static std::map<std::string, ModTemplateReader::ComponentReader> readers;
    return readers;
}

// A registered reader, else the engine's own.
const ModTemplateReader::ComponentReader* FindReader(const std::string& type)
{
    // Looked up first, so a registered reader takes the place of a built-in one of the same type.
    // The pointer leads into the map and must not be kept past ResetStatics.
    if (const auto found = Readers().find(type); found != Readers().end())
        return &found->second;
    const auto& builtIn = TemplateEngineReaders::Readers();
    const auto found = builtIn.find(type);
    return found == builtIn.end() ? nullptr : &found->second;
}

// Only an absent member gives the fallback; null or an array of another length throws.
Vector3 ReadVector(const nlohmann::json& json, const char* key, const Vector3& fallback)
{
    const auto found = json.find(key);
    if (found == json.end())
        return fallback;
    if (!found->is_array() || found->size() != 3)
        throw std::runtime_error(fmt::format("\"{0}\" must be three numbers", key));
    return Vector3((*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>());
}

void ReadObject(Mod& mod, SceneObject& object, const nlohmann::json& json, int32_t depth)
{
    if (!json.is_object())
        throw std::runtime_error("a template object must be a JSON object");
    if (depth > MaxDepth)
        throw std::runtime_error("a template nests too deep");
    if (auto name = json.find("Name"); name != json.end())
        object.SetName(name->get<std::string>());
    object.transform().SetLocalPosition(ReadVector(json, "Position", Vector3()));
    object.transform().SetLocalEulerAngles(ReadVector(json, "Rotation", Vector3()));
    // The fallback is one, not zero, so an object without "Scale" keeps its size.
    object.transform().SetLocalScale(ReadVector(json, "Scale", Vector3(1, 1, 1)));
    if (auto layer = json.find("Layer"); layer != json.end())
    {
        const int32_t value = layer->get<int32_t>();
        if (value < 0 || value >= LayerMask::LayerCount)
            throw std::runtime_error(fmt::format("layer {0} is out of range", value));
        object.SetLayer(value);
    }
    // Components are read before "Children", so a reader does not yet find the children this
    // template describes.
    if (auto components = json.find("Components"); components != json.end() && !components->is_null())
        for (const nlohmann::json& component : *components)
        {
            const std::string type = component.value("$type", std::string());
            // A type without a reader costs only that component and a warning; an exception from a
            // reader fails the whole template.
            const ModTemplateReader::ComponentReader* reader = FindReader(type);
            if (!reader)
                Log::Warning(fmt::format("Template {0}: no reader for component \"{1}\"", object.name(), type));
            else
                (*reader)(mod, object, component);
        }
    if (auto children = json.find("Children"); children != json.end() && !children->is_null())
        for (const nlohmann::json& child : *children)
        {
            // Parented at creation, so a half-read child already hangs under the root when Read
            // destroys it. The name given here stays if the child has no "Name".
            SceneObject* made = SceneObject::Create("SceneObject", &object.transform());
            ReadObject(mod, *made, child, depth + 1);
        }
}

} // namespace

SceneObject* ModTemplateReader::Read(Mod& mod, const std::string& name, const std::string& text)
{
    SceneObject* object = SceneObject::Create(name);
    try
    {
        ReadObject(mod, *object, JsonText::ParseValue<nlohmann::json>(text), 0);
        // Set after ReadObject so that the caller's name wins over a "Name" in the root object.
        object->SetName(name);
    }
    catch (const std::exception& error)
    {
        SceneObject::DestroyImmediate(object);
        throw std::runtime_error(fmt::format("Template {0} cannot be read: {1}", name, error.what()));
    }
    // Done only after a complete read, so the component readers run before the template is
    // switched off.
    object->SetActive(false);
    SceneObject::DontDestroyOnLoad(object);
    return object;
}

void ModTemplateReader::RegisterComponentReader(const std::string& type, ComponentReader reader)
{
    Readers()[type] = std::move(reader);
}

// Forgets the registered readers only; the engine's own stay available.
void ModTemplateReader::ResetStatics() { Readers().clear(); }

} // namespace km
