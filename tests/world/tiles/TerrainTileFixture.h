#pragma once

#include "engine/scene/SceneObject.h"
#include "fixtures/scene/TextureArchives.h"
#include "fixtures/world/TerrainFolderWriter.h"
#include "fixtures/world/TerrainTileUpdate.h"
#include "scene/ContentReader.h"
#include "scene/ReaderFixture.h"
#include "scene/factory/SceneObjectHelper.h"
#include "terrain/ITerrainTexturing.h"
#include "world/tiles/KorvanmereTerrain.h"

#include <cstdint>
#include <initializer_list>

namespace km::fixtures {

// A ready content root over a classic folder holding a terrain world (a
// TerrainFolderWriter's files) and the ground archives the tests draw with,
// the scene shaders registered, and tile objects driven through one update
// the way the streamer drives them.
class TerrainTileFixture : public ReaderFixture
{
protected:
    TerrainTileFixture()
    {
        ContentReader::Register();
        KorvanmereTerrain::ResetStatics();
    }

    ~TerrainTileFixture() override { KorvanmereTerrain::ResetStatics(); }

    // Writes the world and ground archives 2, 102, 103, 302 and 303 (56 tiles each).
    void WriteWorld(const TerrainFolderWriter& writer, std::initializer_list<int32_t> groundArchives = {2, 102, 103, 302,
                                                                                                         303})
    {
        writer.Write(Folder());
        for (int32_t archive : groundArchives)
            WriteArchiveBytes(archive, TextureArchives::Terrain());
    }

    // A tile object from the factory, for map pixel (x, y).
    static KorvanmereTerrain* MakeTile(int32_t x, int32_t y)
    {
        KorvanmereTerrain* tile =
            SceneObjectHelper::CreateKorvanmereTerrainSceneObject(nullptr)->GetComponent<KorvanmereTerrain>();
        tile->MapPixelX = x;
        tile->MapPixelY = y;
        return tile;
    }

    // One tile update with the root's texturing, in the streamer's order.
    void Build(KorvanmereTerrain& tile) { TerrainTileUpdate::Build(tile, Root()->TerrainTexturing().get()); }
};

} // namespace km::fixtures
