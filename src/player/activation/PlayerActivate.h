#pragma once

#include "classic_data/world/KMLocation.h"
#include "engine/Event.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "player/PlayerActivateModes.h"
#include "player/activation/ActivationServices.h"
#include "player/activation/ContainerLootSpawnedEventArgs.h"
#include "scene/doors/StaticBuilding.h"
#include "scene/doors/StaticDoor.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace km {

class IActivatedPerson;
class KorvanmereActionDoor;
class KorvanmereLoot;
class KorvanmereStaticDoors;
class SceneObject;
class Transform;
struct BuildingSummary;

// On the player's object: turns the activate action into interaction with
// the world in the current mode (steal, grab, info, talk). When the action
// completes it casts one ray (76.8 units) from the camera, through the
// pointer while the cursor is shown, and offers the hit to a fixed chain of
// handlers, each checking its own kind of target and its own reach: quest
// objects, buildings and their street doors, action doors, action objects,
// loot, bulletin boards, people, ladders and bookshelves, mod activations
// and IPlayerActivable components; every click is logged with what it hit.
//
// Street doors, opening hours, locks and greetings: PlayerActivateBuildings.cpp;
// loot, people and pickpocketing: PlayerActivateLoot.cpp. Distances are
// scene units (1 unit = 1 metre). Main thread only.
class PlayerActivate : public Component
{
public:
    // --- reach ---
    static constexpr float RayDistance = 76.8f;
    static constexpr float DefaultActivationDistance = 3.2f;
    static constexpr float DoorActivationDistance = 3.2f;
    static constexpr float TreasureActivationDistance = 3.2f;
    static constexpr float PickpocketDistance = 3.2f;
    static constexpr float CorpseActivationDistance = 3.75f;
    static constexpr float StaticNPCActivationDistance = 6.4f;
    static constexpr float MobileNPCActivationDistance = 6.4f;
    // --- texts ---
    // The question whether to take from private property.
    static constexpr int32_t PrivatePropertyId = 37;
    static constexpr int32_t ResidenceGreetingId = 256;
    static constexpr int32_t DungeonWagonQuestionId = 38;
    // The random texts after a pickpocket that found no gold.
    static constexpr int32_t NoGoldPickpocketId = 8999;
    // Mid-screen texts stay this long.
    static constexpr float MidScreenDelay = 1.5f;
    // The window manager's delay after the last window over the HUD closes.
    static constexpr float WindowClosedClickDelay = 0.3f;
    // A building the ray did not hit.
    static constexpr int32_t NoBuildingType = 65535;
    // Factions whose residences never greet (the Thieves Guild and the
    // Silent Brotherhood).
    static constexpr int32_t ThievesGuildFactionId = 42;
    static constexpr int32_t SilentBrotherhoodFactionId = 108;
    // Street doors are closed on this holiday for shops.
    static constexpr int32_t ShopsClosedHolidayId = 31;
    static constexpr int32_t ArrowTemplateIndex = 131;

    // --- mod activations ---
    using CustomActivation = std::function<void(const RaycastHit& hit)>;
    // The mod that registered an activation.
    struct ModProvider
    {
        std::string Title;
        int32_t LoadPriority = 0;
    };
    struct CustomModActivation
    {
        CustomActivation Action;
        float ActivationDistance = 0.0f;
        ModProvider Provider;
    };

    // Whether street doors greet the player (residences and shops).
    static bool buildingGreetingsEnabled;

    PlayerActivate();
    ~PlayerActivate() override;

    // The activation of the current player; nullptr without one.
    static PlayerActivate* Current();
    // Fills the hooks that the world, scene and the game manager below read
    // (lock texts of action doors, building hours, custom activations and
    // quest buildings, the game manager's reader).
    static void RegisterWithGame();
    // Forgets the mod activations and the loot handlers (used between tests).
    static void ResetStatics();

    // --- modes ---
    PlayerActivateModes CurrentMode() const { return currentMode; }
    // Nothing for the current mode; with showText the mode's name shows
    // mid-screen.
    void ChangeInteractionMode(PlayerActivateModes newMode, bool showText = true);
    // Steal → Grab → Info → Talk → Steal, and back; both show the text.
    void NextInteractionMode();
    void PreviousInteractionMode();
    // No activation until `delay` seconds of real time have passed.
    void SetClickDelay(float delay);

    // --- the click ---
    // The activation ray of this frame: through the pointer while the cursor
    // is shown, else along the camera's forward; false without a camera.
    bool BuildRay(Ray& ray) const;
    // Offers the hit to the chain of handlers, as a click does.
    void ActivateHit(const RaycastHit& hit);
    // A weapon swing hit the world: true when it struck a street door other
    // than a dungeon exit.
    bool AttemptExteriorDoorBash(const RaycastHit& hit);

    // --- mod activations (static, for the whole run) ---
    static void RegisterCustomActivation(const ModProvider& provider, uint32_t modelID,
                                         CustomActivation customActivation, float activationDistance);
    static void RegisterCustomActivation(const ModProvider& provider, int32_t textureArchive, int32_t textureRecord,
                                         CustomActivation customActivation, float activationDistance);
    static bool HasCustomActivation(uint32_t modelID);
    static bool HasCustomActivation(int32_t textureArchive, int32_t textureRecord);
    static bool HasCustomActivation(const std::string& goFlatModelName);
    // The name a registration is looked up by: cut after the first "]" when
    // it stands at 1 or later and before the last character.
    static std::string CustomActivationKey(const std::string& objectName);

    // --- buildings and access ---
    // Opening hours by building type 0 to 17 (open <= hour < close).
    static int32_t OpenHour(KMLocation::BuildingTypes type);
    static int32_t CloseHour(KMLocation::BuildingTypes type);
    // Open at the hour by the hours table; types beyond it are never open.
    static bool IsBuildingOpen(KMLocation::BuildingTypes type, int32_t hour);
    // Open now, by the world clock (noon without one).
    static bool IsBuildingOpen(KMLocation::BuildingTypes type);
    // The access rule at the hour on the holiday (0: none).
    static bool BuildingIsUnlocked(const BuildingSummary& summary, int32_t hour, int32_t holidayId);
    // The access rule now.
    static bool BuildingIsUnlocked(const BuildingSummary& summary);
    static int32_t GetBuildingLockValue(const BuildingSummary& summary);
    static int32_t GetBuildingLockValue(int32_t quality) { return quality / 2; }
    // An active quest has a site at the building of the current map (with
    // residencesOnly, only types House1 to House6 count).
    static bool IsActiveQuestBuilding(const BuildingSummary& summary, bool residencesOnly);
    // The text that tells how hard a lock is, shown mid-screen.
    static void LookAtInteriorLock(int32_t lockValue);
    static std::string InteriorLockText(int32_t lockValue);
    // The shop-quality text record of a quality (270 for the poorest to 266).
    static int32_t ShopQualityTextId(int32_t quality);
    // Hands a street entry over to the enter/exit component, setting the
    // shop, tavern and residence flags; false when it did not happen.
    bool TransitionInterior(Transform* doorOwner, const StaticDoor& door, bool doFade);

    // --- loot ---
    using LootSpawnedEvent = Event<PlayerActivate&, ContainerLootSpawnedEventArgs&>;
    // Raised when a shop shelf or house container has been restocked.
    static LootSpawnedEvent& OnLootSpawned();

protected:
    void Start() override;
    void Update() override;

private:
    // --- the chain (PlayerActivate.cpp) ---
    void UpdateModeKeys();
    void ActivateActionDoor(const RaycastHit& hit, KorvanmereActionDoor& door);
    void ActivateBulletinBoard(const RaycastHit& hit);
    void ActivateLadderOrBookshelf(const RaycastHit& hit);
    void ActivateCustomMod(const RaycastHit& hit);
    static void TooFar();

    // --- buildings (PlayerActivateBuildings.cpp) ---
    // The building a ray hit, with its access answer and lock.
    struct BuildingHit
    {
        StaticBuilding building;
        bool hitBuilding = false;
        bool unlocked = false;
        // The building type, NoBuildingType without a building.
        int32_t type = NoBuildingType;
        int32_t lockValue = 0;
    };
    // The building of the town block under the hit point; false when the
    // ray hit a building whose summary is missing.
    static bool FindBuildingHit(const RaycastHit& hit, BuildingHit& found);
    // False when the chain stops (a hit building without a summary).
    bool ActivateBuildingsAndDoors(const RaycastHit& hit);
    void ActivateBuilding(const StaticBuilding& building, KMLocation::BuildingTypes type, bool buildingUnlocked);
    void ActivateStaticDoor(KorvanmereStaticDoors& doors, const RaycastHit& hit, const BuildingHit& building,
                            Transform* doorOwner, bool isBash);
    void ActivateStreetDoor(const StaticDoor& door, BuildingHit building, Transform* doorOwner, bool isBash);
    void LeaveDungeon();
    // The greeting box of a building; true when the entry waits for it.
    bool PresentGreeting(const StaticBuilding& building, bool buildingUnlocked, bool forcedEntry);
    bool PresentShopQuality(const StaticBuilding& building);
    bool ShowDeferringBox(ActivationMessageBox box);
    // The summary of a building of the current location; false without one.
    static bool FindSummary(int32_t buildingKey, BuildingSummary& summary);

    // --- loot and people (PlayerActivateLoot.cpp) ---
    void ActivateLootContainer(const RaycastHit& hit, KorvanmereLoot& loot);
    void OpenInventoryOn(KorvanmereLoot& loot, const char* why);
    void RaiseOnLootSpawned(KorvanmereLoot& loot);
    void ActivatePerson(const RaycastHit& hit, IActivatedPerson& person, bool touchSpellReadied);
    void Pickpocket(IActivatedPerson* target);

    PlayerActivateModes currentMode = PlayerActivateModes::Grab;
    bool castPending = false;
    float clickDelay = 0.0f;
    float clickDelayStartTime = 0.0f;
    Handle<SceneObject> deferredInteriorDoorOwner;
    StaticDoor deferredInteriorDoor;
};

} // namespace km
