/*
 * Plugs texture, model, flat and door replacement into the hooks of the scene, interface,
 * inventory and activation code. One ModTextureReplacement is shared by the texture reader and the
 * lambdas here, and their shared pointers keep it alive after registration returns. The mesh and
 * door hooks are plain static functions instead, and whatever state they keep is cleared through
 * ResetStatics.
 */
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
#include "ui/root/UIServices.h"
#include "windows/character/inventory/InventoryServices.h"
#include "world/tiles/NatureMeshReplacement.h"

#include <memory>

namespace km {

void TextureReplacementRegistration::RegisterWithGame()
{
    // The loose folders are listed here, once, at start-up.
    auto textures = std::make_shared<ModTextureReplacement>(AppPaths::StreamingAssetsPath());
    TextureReplacement::Register(textures);
    MobileServices::ReplacementScale = [textures](int32_t archive, int32_t record) {
        // The scale is passed by reference and starts at 1 by 1, so a billboard whose scale is
        // left untouched keeps its normal size.
        Vector2 scale(1.0f, 1.0f);
        textures->SetBillboardScale(archive, record, scale);
        return scale;
    };
    UIServices::TryCustomizeButton = [textures](Button& button, const std::string& name) {
        return textures->TryCustomizeButton(button, name);
    };
    // The rectangle is changed in place; nothing is returned to the caller.
    InventoryServices::OverridePaperdollItemRect = [textures](const KorvanmereCoreItem* item, const ImageData& image,
                                                              float scale, Rect& rect) {
        textures->OverridePaperdollItemRect(item, image, scale, rect);
    };
    SceneBuildingServices::ImportCustomSceneObject = &MeshReplacement::ImportCustomSceneObject;
    SceneBuildingServices::ImportCustomFlatSceneObject = &MeshReplacement::ImportCustomFlatSceneObject;
    SceneBuildingServices::SwapCustomFlatSceneObject = &MeshReplacement::SwapCustomFlatSceneObject;
    SceneBuildingServices::InitCustomDoors = &CustomDoor::InitDoors;
    ActivationServices::CustomDoorHit = &CustomDoor::HasHit;
    NatureMeshReplacement::SetImporter(&MeshReplacement::ImportNatureSceneObject);
    NatureMeshReplacement::SetClearer(&MeshReplacement::ClearNatureSceneObjects);
    TemplateComponentReaders::Register();
}

// Resets the mesh side only. The hooks assigned above are not cleared here, and neither is the
// shared texture replacement.
void TextureReplacementRegistration::ResetStatics()
{
    MeshReplacement::ResetStatics();
    NatureMeshReplacement::Reset();
}

} // namespace km
