// Nature flats replaced by mod objects, drawn as the terrain's trees.
#include "mods/replacement/MeshReplacement.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Random.h"
#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"

#include <stdexcept>

namespace km {
namespace {

// Holds the hooks together with their defaults, so a newly made value is the default state;
// ResetTreeCallbacks assigns one to undo whatever was set.
struct TreeCallbacks
{
    MeshReplacement::TreeScaleCallback scale = [] { return Random::Range(0.6f, 1.4f); };
    MeshReplacement::TreeColorCallback color = [] {
        // A draw of 0 gives white and a draw of 1 gives 0.5, so the tint can darken a tree to half
        // brightness at most.
        const float grey = 1.0f - 0.5f * Random::Range(0.0f, 1.0f);
        return Color(grey, grey, grey, 1.0f).ToColor32();
    };
    MeshReplacement::TreesSettingsCallback settings = &MeshReplacement::SetTreesSettings;
};

TreeCallbacks& Callbacks()
{
    // Built on the first call, so a setter may run before any terrain exists.
    static TreeCallbacks callbacks;
    return callbacks;
}

template <typename T>
void SetCallback(T& slot, T callback)
{
    // Tested before the assignment, so a refused callback leaves the slot as it was.
    if (!callback)
        throw std::invalid_argument("This callback must not be set to null. (Parameter 'callback')");
    slot = std::move(callback);
}

} // namespace

void MeshReplacement::SetTreeScaleCallback(TreeScaleCallback callback)
{
    SetCallback(Callbacks().scale, std::move(callback));
}

void MeshReplacement::SetTreeColorCallback(TreeColorCallback callback)
{
    SetCallback(Callbacks().color, std::move(callback));
}

void MeshReplacement::SetTreesSettingsCallback(TreesSettingsCallback callback)
{
    SetCallback(Callbacks().settings, std::move(callback));
}

bool MeshReplacement::ImportNatureSceneObject(int32_t archive, int32_t record, Terrain& terrain, int32_t x, int32_t y)
{
    // Asks for no clone because GetTreePrototypeIndex matches prefabs by address; a fresh copy per
    // flat would add a prototype per tree.
    const std::shared_ptr<SceneObject> prefab = TryImportSceneObject(archive, record, false);
    if (!prefab)
        return false;
    // Saved before the callbacks run, since they may draw numbers too, as both defaults do.
    const RandomState before = Random::State();
    TreeInstance tree;
    const float scale = Callbacks().scale();
    tree.color = Callbacks().color();
    // Drawn after scale and colour; changing this order changes how trees look for a given
    // generator state.
    tree.rotation = Random::Range(0.0f, 360.0f);
    tree.widthScale = tree.heightScale = scale;
    tree.prototypeIndex = GetTreePrototypeIndex(terrain, *prefab);
    // Maps cells 0 to 127 onto 0 to 1: cell 127 gives exactly 1.0, which dividing by 128 would
    // not.
    tree.position = Vector3(static_cast<float>(x) / 127.0f, 0.0f, static_cast<float>(y) / 127.0f);
    tree.lightmapColor = Color32(255, 255, 255, 255);
    terrain.AddTreeInstance(tree);
    Random::SetState(before);
    return true;
}

void MeshReplacement::ClearNatureSceneObjects(Terrain& terrain)
{
    if (!KorvanmereCore::Settings().AssetInjection())
        return;
    Callbacks().settings(terrain);
    if (terrain.treeInstanceCount() > 0)
    {
        // Instances go before prototypes because they refer to them by index.
        terrain.SetTreeInstances({});
        terrain.SetTreePrototypes({});
        terrain.RefreshPrototypes();
    }
}

int32_t MeshReplacement::GetTreePrototypeIndex(Terrain& terrain, SceneObject& prefab)
{
    // A copy of the list, so an addition only takes effect through SetTreePrototypes.
    std::vector<TreePrototype> prototypes = terrain.treePrototypes();
    for (size_t i = 0; i < prototypes.size(); ++i)
        if (prototypes[i].prefab.Get() == &prefab)
            return static_cast<int32_t>(i);
    prototypes.push_back(TreePrototype{Handle<SceneObject>(&prefab), 1.0f});
    terrain.SetTreePrototypes(std::move(prototypes));
    terrain.RefreshPrototypes();
    // The new entry is last: with two prototypes before, the size is now 3 and the index 2.
    return static_cast<int32_t>(terrain.treePrototypes().size()) - 1;
}

void MeshReplacement::ResetTreeCallbacks() { Callbacks() = TreeCallbacks(); }

void MeshReplacement::SetTreesSettings(Terrain& terrain)
{
    terrain.SetTreeDistance(5000.0f);
    terrain.SetTreeBillboardDistance(100.0f);
    terrain.SetTreeMaximumFullLODCount(50);
    terrain.SetTreeCrossFadeLength(20.0f);
}

} // namespace km
