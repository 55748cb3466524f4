#include "mods/replacement/TextureReplacementRegistration.h"

#include "core/app/AppPaths.h"
#include "player/activation/ActivationServices.h"
#include "mods/replacement/CustomDoor.h"
#include "mods/replacement/MeshReplacement.h"
#include "mods/replacement/ModTextureReplacement.h"
#include "mods/replacement/TemplateComponentReaders.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/mobiles/MobileServices.h"
#include "scene/readers/TextureReplacement.h"

#include <memory>

namespace km {

void TextureReplacementRegistration::RegisterWithGame()
{
    // The loose folders are listed here, once, at start-up.
    auto textures = std::make_shared<ModTextureReplacement>(AppPaths::StreamingAssetsPath());
    TextureReplacement::Register(textures);
    MobileServices::ReplacementScale = [textures](int32_t archive, int32_t record) {
        Vector2 scale(1.0f, 1.0f);
        textures->SetBillboardScale(archive, record, scale);
        return scale;
    };
    SceneBuildingServices::ImportCustomSceneObject = &MeshReplacement::ImportCustomSceneObject;
    SceneBuildingServices::ImportCustomFlatSceneObject = &MeshReplacement::ImportCustomFlatSceneObject;
    SceneBuildingServices::InitCustomDoors = &CustomDoor::InitDoors;
    ActivationServices::CustomDoorHit = &CustomDoor::HasHit;
    TemplateComponentReaders::Register();
}

void TextureReplacementRegistration::ResetStatics() { MeshReplacement::ResetStatics(); }

} // namespace km
