/*
 * Passes nature model placement and clearing on to two callbacks held in one process-wide record,
 * so what a setter stores serves every later call until it is replaced or Reset.
 */
#include "world/tiles/NatureMeshReplacement.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Random.h"

#include <utility>

namespace km {

namespace {

struct Hooks
{
    NatureMeshReplacement::Importer importer;
    NatureMeshReplacement::Clearer clearer;
};

// The record is built on the first call, so a callback can be registered even while other files'
// statics are still being initialised.
Hooks& State()
{
    static Hooks hooks;
    return hooks;
}

} // namespace

bool NatureMeshReplacement::ImportNatureSceneObject(int32_t archive, int32_t record, Terrain& terrain, int32_t x,
                                                    int32_t y)
{
    if (!State().importer)
        return false;
    const RandomState before = Random::State();
    bool imported = false;
    try
    {
        imported = State().importer(archive, record, terrain, x, y);
    }
    catch (...)
    {
        // A throwing importer may already have drawn numbers, so the state is put back before the
        // exception goes on.
        Random::SetState(before);
        throw;
    }
    Random::SetState(before);
    return imported;
}

void NatureMeshReplacement::ClearNatureSceneObjects(Terrain& terrain)
{
    if (State().clearer && KorvanmereCore::Settings().AssetInjection())
        State().clearer(terrain);
}

void NatureMeshReplacement::SetImporter(Importer importer) { State().importer = std::move(importer); }

void NatureMeshReplacement::SetClearer(Clearer clearer) { State().clearer = std::move(clearer); }

void NatureMeshReplacement::Reset() { State() = {}; }

} // namespace km
