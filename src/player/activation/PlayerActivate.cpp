/*
 * Turns a completed activate action into one ray and passes what it hits down a fixed chain of
 * handlers. Each frame, Update handles the mode keys and then a row of gates (large HUD, readied
 * spell, click delay) before BuildRay makes the ray and ActivateHit runs the chain. The chain is
 * not exclusive: an object with several matching components is offered to each of their handlers,
 * and a handler out of reach ends its own step. The current mode, the pending cast and the click
 * delay belong to the component, while mod activations and loot handlers are shared statics that
 * outlive it. RegisterWithGame must run before other subsystems can ask about hours, locks or mod
 * activations through their hooks.
 */
#include "player/activation/PlayerActivate.h"

#include "core/content/ContentServices.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "player/InputManager.h"
#include "player/PlayerMouseLook.h"
#include "player/PlayerText.h"
#include "player/activation/IActivatedPerson.h"
#include "player/activation/IPlayerActivable.h"
#include "scene/actions/ActionServices.h"
#include "scene/actions/KorvanmereAction.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/interiors/KorvanmereBookshelf.h"
#include "scene/interiors/KorvanmereLadder.h"
#include "scene/loot/KorvanmereLoot.h"
#include "scene/retro/RetroViewServices.h"
#include "scene/towns/KorvanmereBulletinBoard.h"
#include "utility/KMCLayerMasks.h"
#include "utility/LayerMask.h"
#include "world/streaming/PlayerGPS.h"

#include <array>

namespace km {

namespace {

// The registry is built on first use, so a registration made during static initialization finds it
// ready. The key is the object name that SceneObjectHelper gives a model or flat, which is what
// ActivateCustomMod looks up.
std::unordered_map<std::string, PlayerActivate::CustomModActivation>& CustomModActivations()
{
    static std::unordered_map<std::string, PlayerActivate::CustomModActivation> activations;
    return activations;
}

// Built on first use like the registry above, so handlers can subscribe before a player exists.
PlayerActivate::LootSpawnedEvent& LootSpawned()
{
    static PlayerActivate::LootSpawnedEvent event;
    return event;
}

// One activation is held per name. A newcomer loses only to a holder of strictly higher priority:
// against a holder at 5, a mod at 4 is denied, while one at 5 or 6 replaces it.
void AddCustomActivation(const std::string& key, const PlayerActivate::ModProvider& provider,
                              PlayerActivate::CustomActivation action, float distance)
{
    Log::Message("HandleRegisterCustomActivation: " + key);
    auto& activations = CustomModActivations();
    if (const auto it = activations.find(key);
        it != activations.end() && it->second.Provider.LoadPriority > provider.LoadPriority)
    {
        Log::Message("Denied custom activation registration from " + provider.Title + " for " + key + " | " +
                     it->second.Provider.Title + " has higher load priority");
        return;
    }
    // The action is moved only here, after the denial check, and assignment by key replaces the
    // old holder's distance and provider together with its action.
    activations[key] = PlayerActivate::CustomModActivation{std::move(action), distance, provider};
}

// The mid-screen name of a mode ("" outside the four).
const char* ModeKey(PlayerActivateModes mode)
{
    switch (mode)
    {
    case PlayerActivateModes::Steal:
        return "steal";
    case PlayerActivateModes::Grab:
        return "grab";
    case PlayerActivateModes::Info:
        return "info";
    case PlayerActivateModes::Talk:
        return "dialogue";
    }
    // ChangeInteractionMode turns this null into an empty name, so the mode sentence is still
    // shown, with nothing in its place.
    return nullptr;
}

} // namespace

bool PlayerActivate::buildingGreetingsEnabled = true;

PlayerActivate::PlayerActivate() = default;
PlayerActivate::~PlayerActivate() = default;

// Without a game manager the scene is searched instead, which costs more than reading the
// manager's own reference.
PlayerActivate* PlayerActivate::Current()
{
    if (!GameManager::HasInstance())
        return SceneObject::FindObjectOfType<PlayerActivate>();
    return GameManager::Instance()->PlayerActivate();
}

// The hooks filled by RegisterWithGame stay in place, and so does the state of living components;
// greetings go back to their default of on.
void PlayerActivate::ResetStatics()
{
    CustomModActivations().clear();
    LootSpawned().Clear();
    buildingGreetingsEnabled = true;
}

PlayerActivate::LootSpawnedEvent& PlayerActivate::OnLootSpawned()
{
    return LootSpawned();
}

// IsBuildingOpen, HasCustomActivation and IsActiveQuestBuilding are reached through lambdas whose
// typed parameters pick the right overload. Each hook calls a static member, so none of them holds
// on to a player that may be destroyed.
void PlayerActivate::RegisterWithGame()
{
    ActionServices::LookAtInteriorLock = [](int32_t lockValue) { LookAtInteriorLock(lockValue); };
    DungeonServices::IsBuildingOpen = [](KMLocation::BuildingTypes type) { return IsBuildingOpen(type); };
    SceneBuildingServices::HasCustomModelActivation = [](uint32_t modelId) { return HasCustomActivation(modelId); };
    SceneBuildingServices::HasCustomObjectActivation = [](const std::string& name) {
        return HasCustomActivation(name);
    };
    SceneBuildingServices::IsActiveQuestBuilding = [](const BuildingSummary& summary, bool residencesOnly) {
        return IsActiveQuestBuilding(summary, residencesOnly);
    };
    GameManager::RegisterPropertyReader(GameManager::Property::PlayerActivate,
                                        [](GameManager& manager) { return manager.PlayerActivate(); });
}

// --- modes ---

void PlayerActivate::ChangeInteractionMode(PlayerActivateModes newMode, bool showText)
{
    // Choosing the mode already in use returns before the text, so pressing its key again shows
    // nothing.
    if (newMode == currentMode)
        return;
    currentMode = newMode;
    if (!showText)
        return;
    const char* key = ModeKey(newMode);
    const std::string name = key ? ContentServices::LocalizedText(key) : std::string();
    ActivationServices::MidScreenText(ReplaceFirst(ContentServices::LocalizedText("interactionIsNowInMode"), "%s", name),
                                      MidScreenDelay);
}

void PlayerActivate::NextInteractionMode()
{
    // A mode outside the four is passed on as it is.
    const auto mode = static_cast<int32_t>(currentMode);
    // The values wrap at four: 0 gives 1, and 3 gives (3 + 1) % 4 = 0. An outside mode comes back
    // unchanged and ChangeInteractionMode then ignores it.
    ChangeInteractionMode(mode >= 0 && mode < 4 ? static_cast<PlayerActivateModes>((mode + 1) % 4) : currentMode);
}

void PlayerActivate::PreviousInteractionMode()
{
    const auto mode = static_cast<int32_t>(currentMode);
    // Adding 3 steps back by one without a negative remainder: 0 gives 3, and 2 gives 5 % 4 = 1.
    ChangeInteractionMode(mode >= 0 && mode < 4 ? static_cast<PlayerActivateModes>((mode + 3) % 4) : currentMode);
}

// A later call restarts the wait from now, whether or not an earlier one had run out. A delay of
// zero or less lifts it, since Update waits only for a positive one.
void PlayerActivate::SetClickDelay(float delay)
{
    clickDelay = delay;
    clickDelayStartTime = Time::realtimeSinceStartup();
}

// --- the frame ---

void PlayerActivate::Start()
{
}

// The first started key in table order wins and ends the search, so two mode keys pressed in one
// frame cause a single change.
void PlayerActivate::UpdateModeKeys()
{
    const InputManager* input = InputManager::Instance();
    using Actions = InputManager::Actions;
    constexpr std::array<std::pair<Actions, PlayerActivateModes>, 4> keys{{
        {Actions::StealMode, PlayerActivateModes::Steal},
        {Actions::GrabMode, PlayerActivateModes::Grab},
        {Actions::InfoMode, PlayerActivateModes::Info},
        {Actions::TalkMode, PlayerActivateModes::Talk},
    }};
    for (const auto& [action, mode] : keys)
        if (input->ActionStarted(action))
        {
            ChangeInteractionMode(mode, true);
            return;
        }
}

// The order of the gates matters: mode keys are read before any of them, so the mode can change
// while the HUD, a spell or the delay holds back the click. Without a main camera even the mode
// keys are skipped.
void PlayerActivate::Update()
{
    Camera* camera = Camera::main();
    if (!camera)
        return;
    UpdateModeKeys();

    const PlayerMouseLook* look = PlayerMouseLook::Current();
    // HasHUD is a hook that may be unset, so it is tested before it is called. The HUD blocks the
    // click only while the cursor is shown.
    if (look && look->cursorActive && GameServices::HasHUD && GameServices::HasHUD() &&
        ActivationServices::PointerOverLargeHUD())
        return;

    // A readied spell other than a touch spell takes the click, and the
    // frame after it went off too.
    if (const std::optional<ActivationServices::ReadiedSpell> spell = ActivationServices::Readied();
        spell && !spell->byTouch)
    {
        // With a spell readied in frame 10 and gone in frame 11, frame 11 clears this flag and
        // returns, and frame 12 is the first that can activate. Without it the click that released
        // the spell would also open or take whatever lies ahead.
        castPending = true;
        return;
    }
    if (castPending)
    {
        castPending = false;
        return;
    }

    // A delay of 0.3 set at second 10.0 blocks until 10.3. A click completed meanwhile is not
    // looked at and not kept for later.
    if (clickDelay > 0.0f)
    {
        if (Time::realtimeSinceStartup() < clickDelayStartTime + clickDelay)
            return;
        clickDelay = 0.0f;
        clickDelayStartTime = 0.0f;
    }

    if (!InputManager::Instance()->ActionComplete(InputManager::Actions::ActivateCenterObject))
        return;

    Ray ray;
    if (!BuildRay(ray))
        return;
    // Adding the Ignore Raycast layer to the corporeal one lets the click reach objects that
    // ordinary rays pass by; trigger colliders count as hits for the same reason.
    const uint32_t mask =
        KMCLayerMasks::CorporealMaskWithPlayerExcluded() | (1u << LayerMask::NameToLayer("Ignore Raycast"));
    // The ray reaches far beyond the handlers' own limits, so a distant target is still recognized
    // and can be answered with the too-far text.
    const std::optional<RaycastHit> hit = Physics::RayHit(ray.origin, ray.direction, RayDistance, mask, Triggers::Hit);
    if (!hit)
        return;
    ActivateHit(*hit);
}

bool PlayerActivate::BuildRay(Ray& ray) const
{
    const Camera* camera = Camera::main();
    if (!camera)
        return false;
    const PlayerMouseLook* look = PlayerMouseLook::Current();
    if (look && look->cursorActive)
    {
        // The pointer is in window pixels, but in retro mode the camera draws to a target of
        // another size, so the point must be scaled before it becomes a ray.
        Vector3 pointer = InputManager::Instance()->MousePosition();
        if (KorvanmereCore::Settings().RetroRenderingMode() >= 1)
        {
            const bool docked = GameServices::HasHUD && GameServices::HasHUD() && KorvanmereCore::Settings().LargeHUD() &&
                                KorvanmereCore::Settings().LargeHUDDocked();
            const float hudHeight = docked ? RetroViewServices::DockedHUDHeight() : 0.0f;
            const float width = static_cast<float>(Screen::width());
            const float height = static_cast<float>(Screen::height()) - hudHeight;
            if (width > 0.0f && height > 0.0f)
            {
                // With a 1920 by 1080 window, a docked HUD 100 high and a 320 by 200 target, the
                // pointer (960, 590) becomes x = 960 / 1920 * 320 = 160 and y = (590 - 100) / 980
                // * 200 = 100. The check above keeps a window no taller than the HUD from dividing
                // by zero.
                pointer.x = pointer.x / width * static_cast<float>(camera->targetWidth());
                pointer.y = (pointer.y - hudHeight) / height * static_cast<float>(camera->targetHeight());
            }
        }
        ray = camera->ScreenPointToRay(pointer);
        return true;
    }
    Vector3 forward = camera->transform().forward();
    // A forward too short to normalize becomes zero instead of a direction made of rounding noise.
    forward = forward.magnitude() < 0.00001f ? Vector3::zero() : forward.normalized();
    ray = Ray{camera->transform().position(), forward};
    return true;
}

void PlayerActivate::TooFar()
{
    ActivationServices::MidScreenText(ContentServices::LocalizedText("youAreTooFarAway"), MidScreenDelay);
}

// The chain ends early in two cases, a quest object out of reach and a hit building without a
// summary. Otherwise every later step is still tried.
void PlayerActivate::ActivateHit(const RaycastHit& hit)
{
    Transform* hitTransform = hit.transform();
    if (!hitTransform)
        return;
    SceneObject& hitObject = hitTransform->sceneObject();

    // A quest object out of reach ends the whole chain.
    if (ActivationServices::IsQuestObject && ActivationServices::IsQuestObject(hitObject))
    {
        if (hit.distance > DefaultActivationDistance)
        {
            TooFar();
            return;
        }
        // Info mode does not click the quest object, yet the chain goes on, so the same object can
        // still be named or described by a later handler.
        if (currentMode != PlayerActivateModes::Info && ActivationServices::ClickQuestObject)
            ActivationServices::ClickQuestObject(hitObject);
    }

    if (!ActivateBuildingsAndDoors(hit))
        return;

    if (auto* door = hitObject.GetComponent<KorvanmereActionDoor>())
        ActivateActionDoor(hit, *door);

    // Unlike doors, an action object out of reach stays silent and shows no too-far text.
    if (auto* action = hitObject.GetComponent<KorvanmereAction>(); action && hit.distance <= DefaultActivationDistance)
        action->Receive(&sceneObject(), KorvanmereAction::TriggerTypes::Direct);

    if (auto* loot = hitObject.GetComponent<KorvanmereLoot>())
        ActivateLootContainer(hit, *loot);

    if (hitObject.GetComponent<KorvanmereBulletinBoard>())
        ActivateBulletinBoard(hit);

    // The spell is read again because ActivateHit can also be called directly, without the gates
    // of Update.
    const std::optional<ActivationServices::ReadiedSpell> spell = ActivationServices::Readied();
    if (auto* person = hitObject.GetComponent<IActivatedPerson>())
        ActivatePerson(hit, *person, spell && spell->byTouch);

    if (hitObject.GetComponent<KorvanmereLadder>() || hitObject.GetComponent<KorvanmereBookshelf>())
        ActivateLadderOrBookshelf(hit);

    ActivateCustomMod(hit);

    if (auto* activable = hitObject.GetComponent<IPlayerActivable>())
        activable->Activate(hit);
}

// --- the handlers of this file ---

void PlayerActivate::ActivateActionDoor(const RaycastHit& hit, KorvanmereActionDoor& door)
{
    if (hit.distance > DoorActivationDistance)
    {
        TooFar();
        return;
    }
    // An effect that deals with the door takes the whole click, so it is neither picked nor
    // toggled afterwards.
    if (ActivationServices::DoorEffect(door))
        return;
    // Lockpicking needs Steal mode and a door both locked and closed; in any other case, a locked
    // door in another mode included, the click goes to ToggleDoor.
    if (currentMode == PlayerActivateModes::Steal && door.IsLocked() && !door.IsOpen())
        door.AttemptLockpicking();
    else
        door.ToggleDoor(true);
}

void PlayerActivate::ActivateBulletinBoard(const RaycastHit& hit)
{
    if (hit.distance > StaticNPCActivationDistance)
    {
        TooFar();
        return;
    }
    using Formatting = TextFile::Formatting;
    // Without a GPS the board still opens, with an empty line where the place name goes.
    const PlayerGPS* gps = GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr;
    ActivationMessageBox box;
    box.tokens = {TextFile::Token(Formatting::JustifyCenter),
                  TextFile::Token(Formatting::Text, gps ? gps->CurrentLocalizedLocationName() : std::string(), 0, 0),
                  TextFile::Token(Formatting::JustifyCenter)};
    // The news is optional twice over: the hook may be unset, or may have nothing to tell. The
    // empty text between two new lines sets the news apart from the name.
    if (ActivationServices::BulletinBoardNews)
        if (std::optional<std::vector<TextFile::Token>> notice = ActivationServices::BulletinBoardNews())
        {
            box.tokens.emplace_back(Formatting::NewLine);
            box.tokens.emplace_back(Formatting::Text, std::string(), 0, 0);
            box.tokens.emplace_back(Formatting::NewLine);
            box.tokens.insert(box.tokens.end(), notice->begin(), notice->end());
        }
    ActivationServices::MessageBox(box);
}

void PlayerActivate::ActivateLadderOrBookshelf(const RaycastHit& hit)
{
    if (hit.distance > DefaultActivationDistance)
    {
        TooFar();
        return;
    }
    SceneObject& hitObject = hit.transform()->sceneObject();
    // An object that is both a ladder and a bookshelf is climbed.
    if (auto* ladder = hitObject.GetComponent<KorvanmereLadder>())
        ladder->ClimbLadder();
    else if (auto* shelf = hitObject.GetComponent<KorvanmereBookshelf>())
        shelf->ReadBook();
}

void PlayerActivate::ActivateCustomMod(const RaycastHit& hit)
{
    const auto& activations = CustomModActivations();
    if (activations.empty())
        return;
    // The hit object's name is cut to its key first, so text added behind the bracket does not
    // hide a registration. A hit beyond the mod's own distance is ignored without a text.
    const auto it = activations.find(CustomActivationKey(hit.transform()->sceneObject().name()));
    if (it != activations.end() && hit.distance <= it->second.ActivationDistance && it->second.Action)
        it->second.Action(hit);
}

// --- mod activations ---

std::string PlayerActivate::CustomActivationKey(const std::string& objectName)
{
    // "abc]def" gives "abc]". "]def" and a name without a bracket stay whole, as does "abc]",
    // where nothing follows to be cut.
    const size_t bracket = objectName.find(']');
    if (bracket != std::string::npos && bracket >= 1 && bracket + 1 < objectName.size())
        return objectName.substr(0, bracket + 1);
    return objectName;
}

void PlayerActivate::RegisterCustomActivation(const ModProvider& provider, uint32_t modelID,
                                              CustomActivation customActivation, float activationDistance)
{
    AddCustomActivation(SceneObjectHelper::GetGoModelName(modelID), provider, std::move(customActivation),
                                 activationDistance);
}

void PlayerActivate::RegisterCustomActivation(const ModProvider& provider, int32_t textureArchive,
                                              int32_t textureRecord, CustomActivation customActivation,
                                              float activationDistance)
{
    AddCustomActivation(SceneObjectHelper::GetGoFlatName(textureArchive, textureRecord), provider,
                                 std::move(customActivation), activationDistance);
}

bool PlayerActivate::HasCustomActivation(uint32_t modelID)
{
    return HasCustomActivation(SceneObjectHelper::GetGoModelName(modelID));
}

bool PlayerActivate::HasCustomActivation(int32_t textureArchive, int32_t textureRecord)
{
    return HasCustomActivation(SceneObjectHelper::GetGoFlatName(textureArchive, textureRecord));
}

bool PlayerActivate::HasCustomActivation(const std::string& goFlatModelName)
{
    // The name is compared as given and not cut by CustomActivationKey, so a caller must pass the
    // bare name.
    return CustomModActivations().contains(goFlatModelName);
}

} // namespace km
