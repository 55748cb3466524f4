// The dungeon block factory and the dungeon roots of the scene-object factory.
#include "scene/factory/SceneObjectHelper.h"

#include "core/content/KorvanmereCore.h"
#include "engine/scene/SceneObject.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/dungeons/KorvanmereRDBBlock.h"
#include "scene/dungeons/RDBLayout.h"

#include <fmt/format.h>

namespace km {

namespace {

// Clears the enter/exit flag however the block build ends.
struct CreatingDungeonObjects
{
    // Held as a local variable, so the flag covers exactly the scope of the build, including early
    // returns and exceptions.
    CreatingDungeonObjects() { DungeonServices::SetCreating(true); }
    ~CreatingDungeonObjects() { DungeonServices::SetCreating(false); }
    // A copy would clear the flag when it is destroyed, while the build is still going on.
    CreatingDungeonObjects(const CreatingDungeonObjects&) = delete;
    CreatingDungeonObjects& operator=(const CreatingDungeonObjects&) = delete;
};

} // namespace

// Runs the layout passes in a fixed order on one block and one links dictionary: base models,
// action doors, lights, flats, enemies, then linking. Returns nullptr if the core is not ready or
// the block cannot be built.
SceneObject* SceneObjectHelper::CreateRDBBlockSceneObject(const std::string& blockName,
                                                          const std::array<int32_t, 6>& textureTable,
                                                          bool allowExitDoors, KMRegion::DungeonTypes dungeonType,
                                                          float monsterPower, int32_t monsterVariance, int32_t seed,
                                                          std::string_view cloneFrom, bool importEnemies)
{
    if (!KorvanmereCore::Instance()->IsReady())
    {
        KorvanmereCore::LogMessage(
            "SceneObjectHelper: KorvanmereCore component is not ready. Have you set your Vessa2 path?");
        return nullptr;
    }
    RDBLayout::ActionLinkDictionary links;
    // Created after the readiness check, so a refused call never touches the flag.
    const CreatingDungeonObjects creating;
    KMBlock block;
    // Returns the loaded block too, which spares the later passes a second read.
    SceneObject* root = RDBLayout::CreateBaseSceneObject(blockName, &links, &textureTable, allowExitDoors, cloneFrom,
                                                         true, &block, false);
    if (!root)
        return nullptr;
    RDBLayout::AddActionDoors(*root, &links, block, &textureTable, true);
    RDBLayout::AddLights(*root, block);
    std::vector<KMBlock::RdbObject> editorObjects;
    std::vector<SceneObject*> startMarkers;
    std::vector<SceneObject*> enterMarkers;
    // Fills the editor objects and both marker lists, so it must come before the markers are
    // stored and the enemies placed.
    RDBLayout::AddFlats(*root, links, block, editorObjects, startMarkers, enterMarkers, dungeonType);
    // Passes copies made from the ranges, because startMarkers is still needed for the enemies
    // below.
    if (auto* kmBlock = root->GetComponent<KorvanmereRDBBlock>())
        kmBlock->SetMarkers({startMarkers.begin(), startMarkers.end()}, {enterMarkers.begin(), enterMarkers.end()});
    if (importEnemies)
    {
        RDBLayout::AddFixedEnemies(*root, editorObjects, block, startMarkers, true);
        RDBLayout::AddRandomEnemies(*root, editorObjects, dungeonType, monsterPower, block, startMarkers,
                                    monsterVariance, seed, true);
    }
    // Comes last, when models, doors and flats have all had their chance to register.
    RDBLayout::LinkActionNodes(links);
    return root;
}

// Creates just the object and its component; the caller fills it with SetDungeon. The component is
// returned and its object goes out through objectOut, which is null whenever the result is.
KorvanmereDungeon* SceneObjectHelper::CreateKorvanmereDungeonSceneObject(const KMLocation& location,
                                                                         Transform* parent, SceneObject*& objectOut)
{
    objectOut = nullptr;
    if (!location.HasDungeon)
    {
        KorvanmereCore::LogMessage(fmt::format("Location '{0}' does not contain a dungeon map",
                                               fmt::format("{0}/{1}", location.RegionName, location.Name)));
        return nullptr;
    }
    objectOut = SceneObject::Create(KorvanmereDungeon::GetSceneName(location), parent);
    return objectOut->AddComponent<KorvanmereDungeon>();
}

// Resolves the name to a location first, so an unknown name leaves no empty object in the scene.
SceneObject* SceneObjectHelper::CreateKorvanmereDungeonSceneObject(const std::string& multiName, Transform* parent,
                                                                   bool importEnemies)
{
    KMLocation location;
    if (!FindMultiNameLocation(multiName, location))
        return nullptr;
    SceneObject* object = nullptr;
    KorvanmereDungeon* dungeon = CreateKorvanmereDungeonSceneObject(location, parent, object);
    if (!dungeon)
        return nullptr;
    // Laying out comes after the object has its parent and component, and gives the location its
    // contents.
    dungeon->SetDungeon(location, importEnemies);
    return object;
}

} // namespace km
