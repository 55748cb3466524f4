// The automap's memory of places: capture from the copy, pruning to the
// newest places, restore onto a fresh copy.
#include "maps/automap/Automap.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "world/streaming/PlayerGPS.h"

#include <algorithm>
#include <fmt/format.h>

namespace km {

namespace {

GameManager* Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }

bool PlayerInside()
{
    GameManager* game = Game();
    return game && game->IsPlayerInside();
}

// Time stamp of a capture. Without the core it is 0, which ranks that capture as the oldest when
// Prune compares.
uint64_t GameSeconds()
{
    if (!KorvanmereCore::HasInstance())
        return 0;
    return KorvanmereCore::Instance()->WorldTime().Now().ToSeconds();
}

// Direct children in tree order. Capture stores models by position and restore looks them up by
// position, so both must walk the copy in this same order.
std::vector<SceneObject*> Children(SceneObject& object)
{
    std::vector<SceneObject*> children;
    for (Transform* child : object.transform().children())
        children.push_back(&child->sceneObject());
    return children;
}

// The copy's blocks: a dungeon's are the scene-named object's children; a
// building's copy is one block, the scene-named object itself, whose children
// (its model groups) are the elements and theirs the models.
std::vector<SceneObject*> Blocks(SceneObject& root, SceneObject& named)
{
    if (root.name() == Automap::interiorRootName)
        return {&named};
    return Children(named);
}

// A null model means the memory has no entry at that position, and the piece is hidden like an
// undiscovered one. A discovered piece turns grey when force is set or when it was not seen in
// this run.
void ApplyRendererRule(MeshRenderer& renderer, const AutomapGeometryModelState* model, bool force)
{
    if (!model || !model->discovered)
    {
        renderer.SetEnabled(false);
        return;
    }
    renderer.SetEnabled(true);
    const bool grey = force || !model->visitedInThisRun;
    for (const std::shared_ptr<Material>& material : renderer.sharedMaterials())
        if (material)
            material->SetKeyword(Automap::grayscaleKeyword, grey);
}

} // namespace

std::string Automap::PlaceKey() const
{
    GameManager* game = Game();
    PlayerGPS* gps = game ? game->PlayerGPS() : nullptr;
    if (!gps || !gps->HasCurrentLocation())
        return {};
    const KMLocation location = gps->CurrentLocation();
    std::string key = fmt::format("{0}/{1}", location.RegionName, location.Name);
    // A building's memory has its own key, apart from the town's dungeon.
    // The copy tells which it is, so the key holds while the player walks out.
    SceneObject* root = geometry.Get();
    // game cannot be null here, since gps was obtained through it.
    const bool building = root ? root->name() == interiorRootName : game->IsPlayerInsideBuilding();
    if (building && root && !root->transform().children().empty())
        key += "/" + root->transform().children().front()->sceneObject().name();
    return key;
}

// Captures first, so the table includes the present look of the current place. The reference is to
// the live table: later captures change what the caller holds.
AutomapDungeonStates& Automap::GetState()
{
    SaveStateAutomapDungeon(false);
    return dictAutomapDungeonsDiscoveryState;
}

// Replaces the table only; the copy and the current state stay as they are until
// RestoreStateAutomapDungeon applies the new entries.
void Automap::SetState(AutomapDungeonStates states) { dictAutomapDungeonsDiscoveryState = std::move(states); }

void Automap::SaveStateAutomapDungeon(bool force)
{
    const bool inside = PlayerInside();
    // With 0 places to remember, everything is forgotten once the player is outside, even under
    // force. Inside, keep becomes 1 further down, so the current place still gets its entry.
    if (numberOfDungeonMemorized == 0 && !inside)
    {
        dictAutomapDungeonsDiscoveryState.clear();
        return;
    }
    // force permits a capture after the player has stepped out, provided the copy still stands.
    if (!inside && !force)
        return;
    SceneObject* root = geometry.Get();
    if (!root || root->transform().children().empty())
        return;
    const int32_t keep = numberOfDungeonMemorized == 0 ? 1 : numberOfDungeonMemorized;
    const std::string key = PlaceKey();
    if (key.empty())
        return;

    SceneObject& named = root->transform().children().front()->sceneObject();
    auto state = std::make_shared<AutomapDungeonState>();
    state->locationName = named.name();
    SceneObject* entrance = beaconEntrance.Get();
    state->entranceDiscovered = entrance && entrance->activeSelf();
    state->timeInSecondsLastVisited = GameSeconds();
    for (SceneObject* block : Blocks(*root, named))
    {
        AutomapGeometryBlockState blockState;
        blockState.blockName = block->name();
        for (SceneObject* element : Children(*block))
        {
            AutomapGeometryBlockElementState elementState;
            for (SceneObject* model : Children(*element))
            {
                AutomapGeometryModelState modelState;
                // The first enabled renderer settles the whole model: it counts as discovered, and
                // the renderer's first material tells grey from colour. Without a material it
                // counts as visited in this run.
                for (MeshRenderer* renderer : model->AllInDescendants<MeshRenderer>(true))
                {
                    if (!renderer->enabled())
                        continue;
                    modelState.discovered = true;
                    const std::shared_ptr<Material> first = renderer->sharedMaterial();
                    modelState.visitedInThisRun = !(first && first->HasKeyword(grayscaleKeyword));
                    break;
                }
                // Undiscovered models are stored as well; leaving one out would shift the
                // positions of those after it.
                elementState.models.push_back(modelState);
            }
            blockState.blockElements.push_back(std::move(elementState));
        }
        state->blocks.push_back(std::move(blockState));
    }
    // New lists, so entries added to the live ones later do not reach this capture. The notes and
    // links themselves are still shared through their pointers.
    state->listUserNoteMarkers = std::make_shared<NoteMarkerList>(*liveNotes);
    state->dictTeleporterConnections = std::make_shared<TeleporterConnections>(*liveConnections);
    // Has to precede the next line, which moves state into the table and leaves it null.
    automapDungeonState = state;
    dictAutomapDungeonsDiscoveryState[key] = std::move(state);
    Prune(dictAutomapDungeonsDiscoveryState, keep);
}

// The cut is by time, not by count. With keep 2 and times 50, 40, 40 and 10, the second newest is
// 40, so only the 10 goes and three entries stay. A negative keep removes nothing, and a null
// entry counts as time 0.
void Automap::Prune(AutomapDungeonStates& states, int32_t keep)
{
    if (keep < 0 || states.size() <= static_cast<size_t>(keep))
        return;
    std::vector<uint64_t> times;
    for (const auto& [key, state] : states)
        times.push_back(state ? state->timeInSecondsLastVisited : 0);
    std::sort(times.begin(), times.end(), std::greater<>());
    // Handled before the lookup below, where keep - 1 would wrap around to a huge index.
    if (keep == 0)
    {
        states.clear();
        return;
    }
    const uint64_t oldestKept = times[static_cast<size_t>(keep) - 1];
    for (auto it = states.begin(); it != states.end();)
    {
        const uint64_t time = it->second ? it->second->timeInSecondsLastVisited : 0;
        it = time < oldestKept ? states.erase(it) : std::next(it);
    }
}

// Starts from a fully hidden copy, so a place without an entry stays hidden. Under force all
// restored pieces are grey, and the next capture, which reads that keyword, records them as not
// visited in this run.
void Automap::RestoreStateAutomapDungeon(bool force)
{
    HideAll();
    DestroyUserMarkerNotes();
    DestroyTeleporterMarkers();

    const auto found = dictAutomapDungeonsDiscoveryState.find(PlaceKey());
    automapDungeonState = found != dictAutomapDungeonsDiscoveryState.end() ? found->second : nullptr;
    if (!automapDungeonState)
        return;
    const AutomapDungeonState& state = *automapDungeonState;
    if (SceneObject* entrance = beaconEntrance.Get())
        entrance->SetActive(state.entranceDiscovered);
    SceneObject* root = geometry.Get();
    if (!root || root->transform().children().empty())
        return;
    SceneObject& named = root->transform().children().front()->sceneObject();
    // Positions mean nothing in a differently named scene, so its pieces stay hidden; the entrance
    // beacon has been set by then.
    if (named.name() != state.locationName)
        return;

    const std::vector<SceneObject*> blocks = Blocks(*root, named);
    for (size_t b = 0; b < blocks.size(); ++b)
    {
        // A missing or differently named block ends the restore. Blocks before it keep their
        // pieces, later ones stay hidden, and notes and links are not taken over.
        if (b >= state.blocks.size() || blocks[b]->name() != state.blocks[b].blockName)
            return;
        const AutomapGeometryBlockState& savedBlock = state.blocks[b];
        const std::vector<SceneObject*> elements = Children(*blocks[b]);
        for (size_t e = 0; e < elements.size(); ++e)
        {
            const std::vector<SceneObject*> models = Children(*elements[e]);
            for (size_t m = 0; m < models.size(); ++m)
            {
                const AutomapGeometryModelState* saved = nullptr;
                if (e < savedBlock.blockElements.size() && m < savedBlock.blockElements[e].models.size())
                    saved = &savedBlock.blockElements[e].models[m];
                for (MeshRenderer* renderer : models[m]->AllInDescendants<MeshRenderer>(true))
                    ApplyRendererRule(*renderer, saved, force);
            }
        }
    }
    if (state.listUserNoteMarkers)
    {
        // Adopts the remembered list itself, not a copy: notes added or removed from now on change
        // this memory entry directly, until a capture replaces it.
        liveNotes = state.listUserNoteMarkers;
        for (const auto& [id, note] : *liveNotes)
            if (note)
                CreateUserMarker(id, note->position);
    }
    if (state.dictTeleporterConnections)
        liveConnections = state.dictTeleporterConnections;
}

} // namespace km
