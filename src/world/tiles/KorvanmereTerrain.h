#pragma once

#include "engine/Event.h"
#include "engine/jobs/JobHandle.h"
#include "engine/math/Color32.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "terrain/MapPixelData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace km {

class ITerrainSampler;
class ITerrainTexturing;
class KorvanmereCore;
class NaturePreparation;
class Material;
class Terrain;
class TerrainHeights;
class Texture2D;
struct TerrainTileSurface;

// The component on every streamed terrain tile object. For one map pixel it
// gathers the classic map data, runs height sampling, location levelling
// and ground texturing as a chain of worker jobs, and hands the results to
// the engine terrain on the same object: a height map of the sampler's
// dimension over 819.2 × 819.2 scene units, and a 128 × 128 tile map texture
// that the terrain material reads to draw the classic ground tiles.
//
// The streamer drives one update as InstantiateTerrain(),
// BeginMapPixelDataUpdate() → handle, wait for the handle,
// CompleteMapPixelDataUpdate(), UpdateClimateMaterial(), PromoteTerrainData();
// and UpdateNeighbours() after setting the neighbour fields. Main thread
// only; the jobs touch only the job buffers of MapData, and the last of them
// make the finished surface (the engine terrain's heights and maps, see
// TerrainTileSurface) and what the nature provider prepares, so that the
// main thread only hands them over. The terrain data,
// tile map texture and material are made once per object and reused when
// the object is given another map pixel.
class KorvanmereTerrain : public Component
{
public:
    static constexpr int32_t tilemapDim = 128;
    static constexpr int32_t resolutionPerPatch = 16;
    // Scene units along each side of a tile.
    static constexpr float tileSize = 819.2f;

    int32_t MapPixelX = 207;
    int32_t MapPixelY = 213;
    float TerrainScale = 1.5f;
    MapPixelData MapData;
    // The engine terrains of the tiles beside this one (set by the streamer).
    Handle<Terrain> LeftNeighbour;
    Handle<Terrain> TopNeighbour;
    Handle<Terrain> RightNeighbour;
    Handle<Terrain> BottomNeighbour;
    // The completed tile map colours, tile (x, y) at x + y × 128.
    std::vector<Color32> TileMap;

    KorvanmereTerrain();
    // Waits for an update still running and frees its job buffers.
    ~KorvanmereTerrain() override;

    // Raised at the end of every InstantiateTerrain, and after every
    // PromoteTerrainData with the engine terrain data.
    static Event<KorvanmereTerrain*>& OnInstantiateTerrain();
    static Event<KorvanmereTerrain*, TerrainHeights*>& OnPromoteTerrainData();

    const std::shared_ptr<Material>& TerrainMaterial() const { return terrainMaterial; }
    void SetTerrainMaterial(std::shared_ptr<Material> material) { terrainMaterial = std::move(material); }
    float HeightMapPixelError() const { return heightMapPixelError; }
    void SetHeightMapPixelError(float error) { heightMapPixelError = error; }
    // The tile map texture (made by InstantiateTerrain; null before).
    const std::shared_ptr<Texture2D>& TileMapTexture() const { return tileMapTexture; }
    // The world climate the material was last made for (-1 before any).
    int32_t CurrentWorldClimate() const { return currentWorldClimate; }
    // The heights' samples per edge, from the sampler.
    int32_t HeightmapDim() const { return heightmapDim; }
    // True while an update has been begun and not completed.
    bool UpdatePending() const { return updatePending; }
    // The handle of the pending update's last job (empty without one).
    const JobHandle& PendingUpdateHandle() const { return updateHandle; }
    // The surface the last promotion took from the tile's jobs, while the
    // engine terrain still holds it (its heights unchanged since) and no
    // update is pending; nullptr otherwise.
    const TerrainTileSurface* PromotedSurface() const;
    // What the nature provider prepared in this tile's jobs (or nullptr);
    // only to be read while no update is pending.
    NaturePreparation* PreparedNature() const { return preparedNature.get(); }
    void SetPreparedNature(std::shared_ptr<NaturePreparation> prepared) { preparedNature = std::move(prepared); }

    // Makes the tile map texture and the material when the tile has none;
    // then raises OnInstantiateTerrain. Nothing while the content root is
    // not ready (logged).
    void InstantiateTerrain();
    // Reads the map pixel's data and schedules its jobs (heights, average
    // and maximum height and levelling under a location, ground texturing
    // when `texturing` is given, tile map colours, then the finished surface
    // and the content root's nature preparation); the location's ground
    // tiles are stamped here while the heights are sampled. Returns the
    // handle of the last job; an empty handle, with nothing scheduled, while
    // the content root or its content reader is not ready. An update still
    // running is completed (and dropped) first.
    JobHandle BeginMapPixelDataUpdate(ITerrainTexturing* texturing);
    // Once the update's jobs have completed: reads the heights, ground tiles,
    // average and maximum height and the tile map colours, and frees the job
    // buffers. Rethrows a job's exception (the buffers are freed then too).
    // Nothing without a begun update.
    void CompleteMapPixelDataUpdate(ITerrainTexturing* texturing);
    // Takes the world climate of the map data for the next promotion.
    void UpdateClimateMaterial(bool init = false);
    // Hands the results to the engine terrain: terrain data made on first
    // use, the tile map uploaded, the material promoted by the content
    // root's material provider, the heights set at the height of
    // MaxTerrainHeight × TerrainScale; then raises OnPromoteTerrainData.
    // Throws std::invalid_argument, as TerrainMaterialData does, when the
    // tile has no material or tile map texture (never instantiated).
    void PromoteTerrainData();
    // Gives the neighbour fields to the engine terrain.
    void UpdateNeighbours();

    // Frees the job buffers of the update (after its jobs are done).
    void DisposeNativeMemory() noexcept;

    // Clears the static events (used between tests).
    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    virtual void RaiseOnInstantiateTerrainEvent();
    virtual void RaiseOnPromoteTerrainDataEvent(TerrainHeights* terrainData);

private:
    bool ReadyCheck();
    // Schedules the finished surface after `after`, then the nature
    // provider's preparation; returns the handle of the last job.
    JobHandle ScheduleSurface(const ITerrainSampler& sampler, const JobHandle& after);
    // Waits for a running update's jobs, ignoring what they threw, and
    // frees its buffers.
    void AbandonPendingUpdate() noexcept;

    std::shared_ptr<Texture2D> tileMapTexture;
    std::shared_ptr<Material> terrainMaterial;
    Handle<KorvanmereCore> kmCore;
    int32_t heightmapDim = 0;
    int32_t currentWorldClimate = -1;
    bool ready = false;
    float heightMapPixelError = 5.0f;
    JobHandle updateHandle;
    bool updatePending = false;
    // Made by the running update's jobs; taken by the next promotion.
    std::shared_ptr<TerrainTileSurface> pendingSurface;
    // Taken by the last promotion, with the engine terrain data's version after it.
    std::shared_ptr<const TerrainTileSurface> promotedSurface;
    std::weak_ptr<const TerrainHeights> promotedData;
    uint32_t promotedVersion = 0;
    std::shared_ptr<NaturePreparation> preparedNature;
};

} // namespace km
