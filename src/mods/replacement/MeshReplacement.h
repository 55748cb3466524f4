#pragma once

#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>
#include <utility>

namespace km {

class SceneObject;
class Terrain;
class Transform;

// Mods' scene objects standing in for classic models and flats. A model is
// looked up as "{id}_{Climate}{Season}" ("{id}_Desert" in the desert), then
// "{id}"; a flat as "{archive:000}_{record}". Lookups that found nothing are
// remembered (a model per climate and season) and not asked again until
// RetryAssetImports. Everything answers none while the setting
// AssetInjection is off or there is no mod manager. Main thread only.
class MeshReplacement
{
public:
    // (model id, climate base, season); climate and season are -1 without a game manager.
    using ModelKey = std::tuple<uint32_t, int32_t, int32_t>;

    static constexpr const char* ReplacementSuffix = " [Replacement]";

    // The instantiated replacement of a model, named like the classic
    // model's object with " [Replacement]", under `parent`, placed by the
    // matrix (its own local scale times the matrix's); null for none.
    static SceneObject* ImportCustomSceneObject(uint32_t modelId, Transform* parent, const Matrix4x4& matrix);
    // The instantiated replacement of a flat, placed on its base and given
    // a yaw that depends on position.x only; null for none.
    static SceneObject* ImportCustomFlatSceneObject(int32_t archive, int32_t record, const Vector3& position,
                                                    Transform* parent, bool inDungeon);
    // Keeps (placed again) the children of `parent` that replace this flat,
    // destroys other replacements among them, and makes one when none was
    // there: for a loot pile restored with its saved picture.
    static SceneObject* SwapCustomFlatSceneObject(int32_t archive, int32_t record, Transform* parent,
                                                  const Vector3& position, bool inDungeon);
    // Forgets the failed lookups.
    static void RetryAssetImports();

    // --- the lookups ---
    static std::shared_ptr<SceneObject> TryImportSceneObject(uint32_t modelId, bool clone);
    static std::shared_ptr<SceneObject> TryImportSceneObject(int32_t archive, int32_t record, bool clone);
    static ModelKey MakeModelKey(uint32_t modelId);
    // The names tried for a model key, best first.
    static std::vector<std::string> GetNames(const ModelKey& key);
    static std::string GetName(int32_t archive, int32_t record);
    static std::string GetFlatReplacementName(int32_t archive, int32_t record);
    // The yaw in degrees given to a flat replacement at that position.
    static float FlatYaw(const Vector3& position);

    // Classic-textured material slots of a mod object take the material
    // reader's material when a loose albedo replaces that texture; the
    // others get the main filter mode. Empty slots are logged.
    static void FinaliseMaterials(SceneObject& object);
    // Local position `position`, lowered in a dungeon (but for archive 216)
    // by half the classic picture's height.
    static void AlignToBase(Transform& transform, const Vector3& position, int32_t archive, int32_t record,
                            bool inDungeon);

    // --- nature flats as terrain trees ---
    using TreeScaleCallback = std::function<float()>;
    using TreeColorCallback = std::function<Color32()>;
    using TreesSettingsCallback = std::function<void(Terrain& terrain)>;
    // Mods may replace these; an empty callback is refused with
    // std::invalid_argument ("This callback must not be set to null.") and
    // the previous one stays. Defaults: a scale of 0.6 to 1.4, a grey of
    // 1 - 0.5 r (r in 0..1), SetTreesSettings.
    static void SetTreeScaleCallback(TreeScaleCallback callback);
    static void SetTreeColorCallback(TreeColorCallback callback);
    static void SetTreesSettingsCallback(TreesSettingsCallback callback);
    // Adds a tree of the mod object for the nature flat at cell (x, y) of the
    // tile's 128 x 128 grid; false (the engine generator untouched) without
    // one. The generator's state is the same afterwards either way.
    static bool ImportNatureSceneObject(int32_t archive, int32_t record, Terrain& terrain, int32_t x, int32_t y);
    // Applies the tree settings and removes the terrain's trees and prototypes
    // (nothing while AssetInjection is off).
    static void ClearNatureSceneObjects(Terrain& terrain);
    // The prototype of the template, appended when the terrain has none yet.
    static int32_t GetTreePrototypeIndex(Terrain& terrain, SceneObject& prefab);
    // Tree distance 5000, billboards from 100, 50 full trees, cross-fade 20.
    static void SetTreesSettings(Terrain& terrain);

    // Used between tests.
    static void ResetStatics();
    static void ResetTreeCallbacks();
};

} // namespace km
