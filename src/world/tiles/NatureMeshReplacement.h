#pragma once

#include <cstdint>
#include <functional>

namespace km {

class Terrain;

// Where mod models of nature sprites come from: the mod system registers an
// importer (a model for a nature record, added to the terrain at a ground
// cell) and a clearer (its models removed from a terrain). With none
// registered no sprite is replaced and clearing does nothing.
class NatureMeshReplacement
{
public:
    using Importer = std::function<bool(int32_t archive, int32_t record, Terrain& terrain, int32_t x, int32_t y)>;
    using Clearer = std::function<void(Terrain& terrain)>;

    // True when the importer placed a model for (archive, record) at cell
    // (x, y) of the terrain (normalised position (x / 127, 0, y / 127)). The
    // engine generator's state is put back afterwards, so the importer's
    // draws never shift the caller's sequence.
    static bool ImportNatureSceneObject(int32_t archive, int32_t record, Terrain& terrain, int32_t x, int32_t y);
    // With the setting AssetInjection on, lets the clearer remove the
    // terrain's models. (The engine terrain draws its changes by itself:
    // there is nothing to flush.)
    static void ClearNatureSceneObjects(Terrain& terrain);

    static void SetImporter(Importer importer);
    static void SetClearer(Clearer clearer);
    // Neither (used between tests).
    static void Reset();
};

} // namespace km
