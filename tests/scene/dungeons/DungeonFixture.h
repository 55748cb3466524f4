/*
 * Turns models and blocks described in memory into real archive files and then into scene objects,
 * so that layout tests need no game data. The constructor writes the textures and fills the model
 * map; a test adds its blocks with Block() and Action(), calls Start(), and then lays blocks out
 * with Build(). Start() is the point of no return: it writes both maps to disk, and entries added
 * later don't reach the archives. Child() and Children() then help a test to look through the
 * result.
 */
#pragma once

#include "../ReaderFixture.h"

#include "engine/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "fixtures/BsaWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/blocks/RdbWriter.h"
#include "fixtures/models/Arch3dWriter.h"
#include "scene/ContentReader.h"
#include "scene/SceneTemplates.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/dungeons/RDBLayout.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/factory/SceneObjectHelper.h"

#include <map>
#include <string>
#include <vector>

namespace km::fixtures {

// A classic data folder for laying out dungeon blocks: a floor, a wall, an
// exit door (a quad that leads out), an action door, a lever, a platform
// and a tapestry, and the dungeon blocks a test adds. Start() writes the
// archives, makes the content root ready over them and registers the
// scene's templates.
class DungeonFixture : public ReaderFixture
{
protected:
    // These are positions in the model table that Block() writes, so the order here and there must
    // stay the same: Lever is 4 and "LEV" is the fifth entry. A new model belongs at the end of
    // both.
    enum ModelIndex : uint16_t { Floor, Wall, Exit, Door, Lever, Platform, Tapestry, Lid };
    // Record numbers in the model archive. The exit door and the tapestry have none here because
    // theirs come from RDBLayout, which recognises those models by their number.
    static constexpr uint32_t FloorID = 6010, WallID = 6011, DoorID = 6002, LeverID = 6012, PlatformID = 6013;
    static constexpr uint32_t LidID = 6020;

    DungeonFixture()
    {
        ResetDungeon();
        ContentReader::Register();
        // Each archive gets three plain 32 by 32 textures. The first has a value of its own per
        // archive, such as 120 for archive 119, and the modulo keeps it between 1 and 200, within
        // a byte.
        for (int32_t archive : {119, 120, 122, 168, 95})
            WriteArchive(archive, {TextureArchives::Solid(32, 32, static_cast<uint8_t>(archive % 200 + 1)),
                                   TextureArchives::Solid(32, 32, 20), TextureArchives::Solid(32, 32, 30)});
        models[FloorID] = Arch3dWriter::Slab(2, 2, 256, 0, 119, 0);
        models[WallID] = Arch3dWriter::Box(512, 256, 32, 120, 1);
        // The exit door is a box with one more face, a 128 by 128 quad at z -18 whose normal
        // points along negative z. It is the only face here that uses archive 95.
        Arch3dWriter::Model exit = Arch3dWriter::Box(192, 384, 32, 120, 2);
        Arch3dWriter::Face quad;
        quad.TextureArchive = 95;
        quad.NZ = -256;
        quad.Points = {{-64, 0, -18, 0, 64}, {-64, -128, -18, 0, 0}, {64, -128, -18, 64, 0}, {64, 0, -18, 64, 64}};
        exit.Faces.push_back(quad);
        models[RDBLayout::exitDoorModelID] = exit;
        models[DoorID] = Arch3dWriter::Box(160, 320, 16, 122, 0);
        models[LeverID] = Arch3dWriter::Box(32, 96, 32, 122, 1);
        models[PlatformID] = Arch3dWriter::Box(256, 16, 256, 122, 2);
        models[RDBLayout::minTapestryID] = Arch3dWriter::Box(128, 256, 8, 120, 0);
        models[LidID] = Arch3dWriter::Box(64, 16, 64, 122, 0);
    }

    ~DungeonFixture() override { ResetDungeon(); }

    // Clears the static state that laying out a block touches, the random generator included, so
    // that one test's draws can't shift another's. Runs before and after each test.
    static void ResetDungeon()
    {
        SceneBuildingServices::Reset();
        DungeonServices::Reset();
        KorvanmereDungeon::ResetStatics();
        SceneObjectHelper::ResetStatics();
        Templates::Reset();
        Random::Reset();
    }

    // A 1 × 1 block whose model table names the fixture's models.
    static RdbWriter::Block Block(std::vector<RdbWriter::Object> objects)
    {
        RdbWriter::Block block;
        // Model numbers are stored as decimal text, and objects refer to an entry by its position,
        // which is the ModelIndex value.
        block.Models = {{std::to_string(FloorID), "FLR"},     {std::to_string(WallID), "WAL"},
                        {std::to_string(RDBLayout::exitDoorModelID), "EXT"}, {std::to_string(DoorID), "DOR"},
                        {std::to_string(LeverID), "LEV"},     {std::to_string(PlatformID), "PLT"},
                        {std::to_string(RDBLayout::minTapestryID), "TAP"}, {std::to_string(LidID), "LID"}};
        // A block of 1 by 1 has a single root, which takes all the objects in the order given.
        block.Roots.resize(1);
        block.Roots[0].Objects = std::move(objects);
        block.UnknownObjectCount = 1;
        return block;
    }

    // Works on a copy and returns it, so calls can be nested inside the object list passed to
    // Block(). With next left at -1 the action isn't chained to another object.
    static RdbWriter::Object Action(RdbWriter::Object object, KMBlock::RdbActionFlags flag, KMBlock::RdbActionAxes axis,
                                    uint16_t magnitude = 100, uint16_t duration = 30, int32_t next = -1)
    {
        object.HasAction = true;
        object.Action.Flags = static_cast<uint8_t>(flag);
        object.Action.Axis = static_cast<uint8_t>(axis);
        object.Action.Magnitude = magnitude;
        object.Action.Duration = duration;
        object.Action.NextObject = next;
        return object;
    }

    // Writes the models and blocks, makes the root ready and registers the
    // templates (named in the root's options).
    KorvanmereCore* Start()
    {
        auto modelArchive = BsaWriter::Numbers();
        for (auto& entry : models)
        {
            // Scaled on a copy, so the map keeps its plain units and a second Start() wouldn't
            // scale twice. A point at x -64 is written as -16384; the normals are left as they
            // are.
            Arch3dWriter::Model model = entry.second;
            for (auto& face : model.Faces)
                for (auto& point : face.Points)
                {
                    point.X *= 256;
                    point.Y *= 256;
                    point.Z *= 256;
                }
            modelArchive.AddNumbered(entry.first, Arch3dWriter::Write(model));
        }
        ::km::fixtures::WriteFile(Folder() / "ARCH3D.BSA", modelArchive.Build());
        auto blockArchive = BsaWriter::Names();
        // The map's key becomes the record name, and is the name to pass to Build(). Both archives
        // must be written before Root() is called, since the root is made ready over the files in
        // the folder.
        for (const auto& entry : blocks)
            blockArchive.AddNamed(entry.first, RdbWriter::Write(entry.second));
        ::km::fixtures::WriteFile(Folder() / "BLOCKS.BSA", blockArchive.Build());
        // Declared outside the inner scope so that the log capture ends right after Root().
        // Messages from later steps can then be seen by a test's own capture.
        KorvanmereCore* core = nullptr;
        {
            LogCapture quiet; // the readers of files this folder lacks say so
            core = Root();
        }
        SceneTemplates::Register();
        SceneTemplates::AssignTo(*core);
        return core;
    }

    // A block laid out as a dungeon lays out its blocks.
    SceneObject* Build(const std::string& name, bool allowExitDoors = true, bool importEnemies = true,
                       KMRegion::DungeonTypes type = KMRegion::DungeonTypes::Crypt, float power = 0.5f,
                       int32_t variance = 4)
    {
        // Needs Start() first, for the archives and the block template. The texture table, the
        // 1234 and the template are the same in each call, so two builds differ only by the
        // arguments passed.
        return SceneObjectHelper::CreateRDBBlockSceneObject(name, DungeonTextureTables::DefaultTextureTable,
                                                            allowExitDoors, type, power, variance, 1234,
                                                            SceneTemplates::DungeonBlock, importEnemies);
    }

    // Direct children only; gives null when no living child has the name.
    static SceneObject* Child(const SceneObject& parent, const std::string& name)
    {
        for (Transform* child : parent.transform().children())
            if (child->sceneObject().name() == name && !child->sceneObject().IsDestroyed())
                return &child->sceneObject();
        return nullptr;
    }

    // Accepts null and returns an empty list, so the result of Child() can be passed straight in
    // even when the group wasn't created.
    static std::vector<SceneObject*> Children(const SceneObject* parent)
    {
        std::vector<SceneObject*> result;
        if (parent)
            for (Transform* child : parent->transform().children())
                if (!child->sceneObject().IsDestroyed())
                    result.push_back(&child->sceneObject());
        return result;
    }

    // Keyed by record number and prefilled by the constructor. A test may change or add models
    // until Start() is called.
    std::map<uint32_t, Arch3dWriter::Model> models;
    std::map<std::string, RdbWriter::Block> blocks;
};

} // namespace km::fixtures
