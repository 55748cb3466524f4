/*
 * Runs a timed spawner that makes a batch of enemies at once and then places them one by one over
 * later updates. Update either waits for the interval and rolls the chance, or advances the batch
 * in progress; StartSpawn creates the batch, and TryPlacement picks parent and distances by where
 * the player is. The index pendingFoesSpawned splits the batch into placed and waiting enemies,
 * and both placement and AbandonSpawn rely on it. World and exterior transitions reach
 * AbandonSpawn through connections held until Dispose.
 */
#include "quests/actions/CreateFoe.h"

#include "core/game/GameManager.h"
#include "creatures/encounters/FoeSpawner.h"
#include "engine/Random.h"
#include "engine/scene/SceneObject.h"
#include "player/transitions/PlayerEnterExit.h"
#include "quests/Quest.h"
#include "quests/QuestResourceBehaviour.h"
#include "quests/actions/ActionLine.h"
#include "quests/resources/Foe.h"
#include "quests/resources/IQuestWorld.h"
#include "scene/StreamedWorld.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/mobiles/ActorServices.h"
#include "text/TextRegex.h"
#include "utility/Dice100.h"
#include "world/streaming/StreamingWorld.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace km {

namespace {

SceneObject* PlayerObject()
{
    return GameManager::HasInstance() ? GameManager::Instance()->PlayerObject() : nullptr;
}

IPlayerEnterExit* PlayerEnterExitOf(SceneObject& player) { return ActorServices::EnterExit(player); }

} // namespace

CreateFoe::CreateFoe(Quest* parentQuest) : QuestAction(parentQuest)
{
    // The handlers capture this, so the connections must not outlive the action; Dispose
    // disconnects them.
    exteriorTransition = PlayerEnterExit::OnTransitionExterior().Add([this](const auto&) { AbandonSpawn(); });
    dungeonExteriorTransition =
        PlayerEnterExit::OnTransitionDungeonExterior().Add([this](const auto&) { AbandonSpawn(); });
    worldInit = StreamingWorld::OnInitWorld().Add([this] { AbandonSpawn(); });
}

bool CreateFoe::Configure(const std::string& source, const TextRegex& match)
{
    foeSymbol = ActionLine::SymbolOf(match, source, "symbol");
    // Stored in seconds, the unit of WorldSeconds: 5 minutes become 300.
    spawnInterval = static_cast<uint32_t>(ActionLine::IntOf(match, source, "minutes")) * 60u;
    spawnMaxTimes = ActionLine::IntOf(match, source, "count");
    spawnChance = ActionLine::IntOf(match, source, "percent");
    if (!ActionLine::Group(match, source, "infinite").empty())
        spawnMaxTimes = -1;
    isSendAction = !ActionLine::Group(match, source, "send").empty();
    // For the "send" form a count of 0 becomes -1, the value Update treats as no limit.
    if (isSendAction && spawnMaxTimes == 0)
        spawnMaxTimes = -1;

    // Every "msg" after the matched text; the last one wins.
    const std::string rest = source.substr(match.MatchEnd());
    static const TextRegex message(R"(msg (?<msgId>\d+))");
    message.ForEachMatch(rest, [&] { msgMessageID = ActionLine::IntOf(message, rest, "msgId"); });
    return true;
}

void CreateFoe::Restore(const SaveData_v1& data)
{
    foeSymbol = data.foeSymbol;
    lastSpawnTime = data.lastSpawnTime;
    spawnInterval = data.spawnInterval;
    spawnMaxTimes = data.spawnMaxTimes;
    spawnChance = data.spawnChance;
    spawnCounter = data.spawnCounter;
    isSendAction = data.isSendAction;
    msgMessageID = data.msgMessageID;
    // Starting from now makes a full interval pass after loading; left at 0, Update would pick a
    // random moment instead.
    if (lastSpawnTime == 0)
        lastSpawnTime = ActionLine::WorldSeconds();
}

void CreateFoe::InitialiseOnSet()
{
    lastSpawnTime = 0;
    spawnCounter = 0;
}

void CreateFoe::Update(Task& /*caller*/)
{
    const uint64_t now = ActionLine::WorldSeconds();
    // The first attempt falls at a random moment of the first interval.
    if (lastSpawnTime == 0)
    {
        // With an interval of 300 and an offset of 120 the last attempt is set 120 seconds back,
        // so the first one comes 180 seconds from now. The fallback is 1 because 0 means "not yet
        // chosen" and would draw a new offset on the next update.
        const auto offset = static_cast<uint64_t>(Random::Range(0.0f, static_cast<float>(spawnInterval)));
        lastSpawnTime = now > offset ? now - offset : 1;
    }

    // The counter rises only once a batch is finished, so this limit never cuts off the last batch
    // halfway.
    if (spawnMaxTimes != -1 && spawnCounter >= spawnMaxTimes)
        return;

    if (spawnInProgress)
    {
        // The batch is closed in an update of its own, after the one that placed its last enemy.
        // Enemies that vanished before placement count as dealt with.
        if (pendingFoesSpawned >= static_cast<int32_t>(pendingFoeSceneObjects.size()))
        {
            spawnInProgress = false;
            pendingFoeSceneObjects.clear();
            ++spawnCounter;
            return;
        }
        TryPlacement();
        RaiseEncounter();
        return;
    }

    if (now < lastSpawnTime + spawnInterval)
        return;
    // The time is taken before the roll, so a failed roll costs a whole interval rather than being
    // repeated on the next update.
    lastSpawnTime = now;
    if (Dice100::FailedRoll(spawnChance))
        return;
    StartSpawn();
}

void CreateFoe::StartSpawn()
{
    auto* foe = dynamic_cast<Foe*>(parentQuest->GetResource(foeSymbol));
    if (!foe)
    {
        // Completing before the throw leaves the action finished when the exception reaches the
        // caller.
        SetComplete();
        throw std::runtime_error("create foe could not find Foe with symbol name " + foeSymbol.Name());
    }
    // A hidden foe skips this attempt without raising the counter; the next chance comes an
    // interval later.
    if (foe->IsHidden())
        return;
    // Making the enemies links the foe to the last of them; the foe's tick
    // shows its linked enemy, which must not appear before it is placed.
    Component* linked = foe->QuestResourceBehaviour();
    const std::vector<SceneObject*> objects = SceneObjectHelper::CreateFoeSceneObjects(
        Vector3(), foe->FoeType(), foe->SpawnCount(), MobileReactions::Hostile, foe, false);
    foe->SetQuestResourceBehaviour(linked);
    // A batch is all or nothing: if fewer enemies than asked for were made, those that exist are
    // destroyed.
    if (static_cast<int32_t>(objects.size()) != foe->SpawnCount())
    {
        for (SceneObject* object : objects)
            Object::Destroy(object);
        SetComplete();
        throw std::runtime_error(fmt::format("create foe attempted to create {0}x{1} SceneObjects and failed.",
                                             foe->SpawnCount(), foeSymbol.Name()));
    }
    pendingFoeSceneObjects.assign(objects.begin(), objects.end());
    pendingFoesSpawned = 0;
    // -1 matches no index, so even the first enemy, index 0, is registered with the streaming
    // world when needed.
    trackedFoe = -1;
    spawnInProgress = true;
    TryPlacement();
    RaiseEncounter();
}

void CreateFoe::TryPlacement()
{
    if (pendingFoesSpawned >= static_cast<int32_t>(pendingFoeSceneObjects.size()))
        return;
    // The index moves on only after a successful placement or a lost enemy, so a failed try
    // repeats with the same enemy on a later update.
    SceneObject* foe = pendingFoeSceneObjects[static_cast<size_t>(pendingFoesSpawned)].Get();
    if (!foe)
    {
        // Gone with its scene: nothing left to place.
        ++pendingFoesSpawned;
        return;
    }
    IQuestWorld& world = IQuestWorld::Current();
    const bool inLocationRect = world.IsPlayerInLocationRect();
    // Outside the rectangle the batch stays pending and waits for the player to come back in.
    if (isSendAction && !inLocationRect)
        return;
    SceneObject* player = PlayerObject();
    if (!player)
        return;
    IPlayerEnterExit* enterExit = PlayerEnterExitOf(*player);
    switch (world.PlayerContext())
    {
    case IQuestWorld::PlayerContexts::Interior:
    {
        Transform* interior = enterExit ? enterExit->InteriorTransform() : nullptr;
        if (!interior)
        {
            SetComplete();
            throw std::runtime_error("PlaceFoeFreely() must have a KorvanmereLocation parent object.");
        }
        PlaceFreely(*foe, interior, minDistance, maxDistance);
        return;
    }
    case IQuestWorld::PlayerContexts::Dungeon:
        PlaceFreely(*foe, enterExit ? enterExit->DungeonTransform() : nullptr, minDistance, maxDistance);
        return;
    default:
        break;
    }
    SceneObject* location = inLocationRect ? StreamedWorld::GetPlayerLocationObject() : nullptr;
    if (location)
    {
        PlaceFreely(*foe, &location->transform(), minDistance, maxDistance);
        return;
    }
    // The wilderness: the streaming world keeps the enemy with its map pixel.
    if (trackedFoe != pendingFoesSpawned)
    {
        StreamedWorld::TrackLooseObject(*foe, false, -1, -1, true);
        trackedFoe = pendingFoesSpawned;
    }
    PlaceFreely(*foe, nullptr, wildernessMinDistance, wildernessMaxDistance);
}

bool CreateFoe::PlaceFreely(SceneObject& foe, Transform* parent, float minDist, float maxDist)
{
    SceneObject* player = PlayerObject();
    if (!player)
        return false;
    if (parent)
        foe.transform().SetParent(parent);
    if (!FoeSpawner::PlaceNear(foe, *player, minDist, maxDist, FoeSpawner::OutOfViewYaw()))
        return false;
    // The foe's link moves to an enemy only now that it is placed; in a larger batch it ends at
    // the last one placed.
    if (auto* placedFoe = dynamic_cast<Foe*>(parentQuest->GetResource(foeSymbol)))
        if (auto* behaviour = foe.GetComponent<km::QuestResourceBehaviour>())
            placedFoe->SetQuestResourceBehaviour(behaviour);
    // The message accompanies the first enemy placed and is then cleared. Save writes the cleared
    // value too, so it does not return after loading.
    if (msgMessageID != -1)
    {
        parentQuest->ShowMessagePopup(msgMessageID, false, true);
        msgMessageID = -1;
    }
    ++pendingFoesSpawned;
    return true;
}

void CreateFoe::AbandonSpawn()
{
    // Starts at the first waiting enemy: with 5 made and 2 placed, indices 2 to 4 are destroyed
    // and the placed two stay. The counter is untouched, so an abandoned batch does not use up one
    // of the allowed times.
    for (size_t i = static_cast<size_t>(std::max(pendingFoesSpawned, 0)); i < pendingFoeSceneObjects.size(); ++i)
        if (SceneObject* unplaced = pendingFoeSceneObjects[i].Get())
            Object::Destroy(unplaced);
    pendingFoeSceneObjects.clear();
    spawnInProgress = false;
}

void CreateFoe::RaiseEncounter() const
{
    if (GameManager::HasInstance())
        GameManager::Instance()->RaiseOnEncounterEvent();
}

void CreateFoe::Dispose()
{
    QuestAction::Dispose();
    // Unplaced enemies belong to this action alone, so they must go with it.
    AbandonSpawn();
    exteriorTransition.Disconnect();
    dungeonExteriorTransition.Disconnect();
    worldInit.Disconnect();
}

} // namespace km
