#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace km {

class Mod;
class SceneObject;

// Reads our scene-object templates (".template.json"): an object with
// "Name", optional "Position", "Rotation" (Euler degrees), "Scale" (arrays of
// three numbers), "Layer", "Children" (the same form) and "Components"
// (objects whose "$type" names a registered component reader or one of the
// engine's own, TemplateEngineReaders). The template
// is made inactive and kept across scene loads; callers take clones.
class ModTemplateReader
{
public:
    using ComponentReader = std::function<void(Mod& mod, SceneObject& object, const nlohmann::json& fields)>;

    // Throws std::runtime_error when the text is no template; the object
    // made so far is destroyed then.
    static SceneObject* Read(Mod& mod, const std::string& name, const std::string& text);
    // Readers of program components by their "$type".
    static void RegisterComponentReader(const std::string& type, ComponentReader reader);
    static void ResetStatics();
};

} // namespace km
