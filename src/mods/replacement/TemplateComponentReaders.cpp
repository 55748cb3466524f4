/*
 * Maps component names found in mods' templates to functions that build the matching component on
 * a scene object. Register enters them in ModTemplateReader, which gets a plain function for
 * lights and classic models and a small lambda for the rest. Each reader receives the mod, the
 * target object and the component's JSON fields, and none of them uses the mod. Bad fields are
 * reported by throwing, so the caller of a reader must expect exceptions.
 */
#include "mods/replacement/TemplateComponentReaders.h"

#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "mods/core/ModTemplateReader.h"
#include "mods/replacement/CustomDoor.h"
#include "mods/replacement/DayNight.h"
#include "mods/replacement/FaceWall.h"
#include "mods/replacement/NPCModelRotator.h"
#include "mods/replacement/ObjectPositioner.h"
#include "mods/replacement/RuntimeMaterials.h"
#include "mods/replacement/WallPropPositioner.h"
#include "scene/factory/SceneObjectHelper.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <vector>

namespace km {
namespace {

// "Color" may be left out, and the light then keeps the colour it was created with. Range and
// intensity are set in either case, to 10 and 1 when the template does not name them.
void ReadLight(Mod&, SceneObject& object, const nlohmann::json& fields)
{
    Light* light = object.AddComponent<Light>();
    light->SetType(LightType::Point);
    if (fields.contains("Color"))
    {
        const auto c = fields.at("Color").get<std::vector<float>>();
        // The four channels are read by position below, so a list such as [1, 0.5, 0] must be
        // stopped here before c[3] is read past its end.
        if (c.size() != 4)
            throw std::runtime_error("Color needs four channels");
        light->SetColor(Color(c[0], c[1], c[2], c[3]));
    }
    light->SetRange(fields.value("Range", 10.0f));
    light->SetIntensity(fields.value("Intensity", 1.0f));
}

// "ModelID" is required: at() throws when the key is missing. An id for which no object can be
// built also throws, so a template never silently loses its model.
void ReadClassicModel(Mod&, SceneObject& object, const nlohmann::json& fields)
{
    const auto modelId = fields.at("ModelID").get<uint32_t>();
    if (!SceneObjectHelper::CreateKorvanmereMeshSceneObject(modelId, &object.transform()))
        throw std::runtime_error("no classic model " + std::to_string(modelId));
}

} // namespace

void TemplateComponentReaders::Register()
{
    // The strings are the keys a template has to use, so changing one breaks the mods that name
    // it.
    ModTemplateReader::RegisterComponentReader("Light", &ReadLight);
    ModTemplateReader::RegisterComponentReader("KorvanmereModel", &ReadClassicModel);
    ModTemplateReader::RegisterComponentReader(
        "DayNight", [](Mod&, SceneObject& object, const nlohmann::json& fields) { DayNight::ReadTemplate(object, fields); });
    ModTemplateReader::RegisterComponentReader("CustomDoor", [](Mod&, SceneObject& object, const nlohmann::json& fields) {
        CustomDoor::ReadTemplate(object, fields);
    });
    ModTemplateReader::RegisterComponentReader(
        "FaceWall", [](Mod&, SceneObject& object, const nlohmann::json& fields) { FaceWall::ReadTemplate(object, fields); });
    ModTemplateReader::RegisterComponentReader("ObjectPositioner", [](Mod&, SceneObject& object,
                                                                      const nlohmann::json& fields) {
        ObjectPositioner::ReadTemplate(object, fields);
    });
    ModTemplateReader::RegisterComponentReader("WallPropPositioner", [](Mod&, SceneObject& object,
                                                                        const nlohmann::json& fields) {
        WallPropPositioner::ReadTemplate(object, fields);
    });
    ModTemplateReader::RegisterComponentReader("NPCModelRotator", [](Mod&, SceneObject& object,
                                                                     const nlohmann::json& fields) {
        NPCModelRotator::ReadTemplate(object, fields);
    });
    ModTemplateReader::RegisterComponentReader(
        "RuntimeMaterials",
        [](Mod&, SceneObject& object, const nlohmann::json& fields) { RuntimeMaterials::ReadTemplate(object, fields); });
}

} // namespace km
