#pragma once

#include "engine/Connection.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "player/transitions/PlayerEnterExit.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace km {

class ItemCollection;
class KorvanmereCoreItem;
class Quest;
class Texture2D;
struct QuestMarker;
struct SaveData_v1;

// The scene's one locator: while enabled it draws a bright disc at the
// screen point of the current quest's target in the dungeon. A guild quest
// into a dungeon gives the player an inactive device; a load shows the disc
// again when an activated device is carried; leaving the dungeon removes
// the activated devices from the player's items and the wagon. The disc is
// full size up to 16 units away and shrinks to a sixteenth at 256.
// Main thread only.
class LocatorDevice : public Component
{
public:
    static constexpr const char* ObjectName = "LocatorDevice";
    static constexpr const char* indicatorFilename = "SUN_00I0.IMG";
    static constexpr const char* SMALLDUNGEON_MSG =
        "Actually that dungeon is really small, so you wont be needing a free locator device.";
    static constexpr int32_t GuildFactionId = 1000;
    static constexpr int32_t guiDepth = 2;

    // What the devices ask of the game; UseGame points them at it, tests
    // replace them.
    struct World
    {
        std::function<bool()> InsideDungeon;
        std::function<int32_t()> ExploredPercentage;
        std::function<bool()> SmallerDungeons;
        // The quest marker of the place the player is in and its origin.
        std::function<bool(QuestMarker& marker, Vector3& origin)> QuestMarkerHere;
        // The player's items and wagon; nullptr without a player.
        std::function<ItemCollection*()> PlayerItems;
        std::function<ItemCollection*()> WagonItems;
    };
    static inline World world;
    static void UseGame();

    // The component in the scene; nullptr when none.
    static LocatorDevice* Find();
    // The package's text saying that no target is known here.
    static std::string NoTargetMessage();

    void Awake() override;
    void Start() override;
    void OnDrawGui() override;

    // Points at the quest's target; without one stays disabled.
    void ActivateDevice();
    void DeactivateDevice();
    // The quest marker of this place in scene coordinates; zero without one (logged).
    Vector3 GetQuestTargetLocation() const;
    // A quest marker exists here (not logged).
    bool HasQuestTarget() const;
    // The locator list of the player's items.
    std::vector<std::shared_ptr<KorvanmereCoreItem>> GetLocators() const;
    static std::vector<std::shared_ptr<KorvanmereCoreItem>> GetLocators(const ItemCollection& collection);
    static void RemoveActiveDevices(ItemCollection& collection);

    // The marker's rectangle for a projected point (x, y, depth); none when
    // behind the camera. The screen is `screenW` × `screenH`; `target` the
    // size of the camera's smaller target in retro rendering (zero without),
    // `hudHeight` the docked large HUD's height.
    static bool MarkerRect(const Vector3& projected, Vector2 indicator, float screenW, float screenH,
                           Vector2 target, float hudHeight, float& left, float& top, float& width, float& height);

    // --- event handlers ---
    void QuestMachine_OnQuestStarted(Quest& quest);
    void SaveLoadManager_OnLoad(const SaveData_v1& saveData);
    void OnTransitionToDungeonExterior(const PlayerEnterExit::TransitionEventArgs& args);

    Vector3 questTargetPos;
    std::shared_ptr<Texture2D> indicatorTexure;
    Vector2 indicatorSize;

private:
    // The marker picture, once (none while the content is not ready).
    void LoadIndicator();

    Connection questStarted;
    Connection loaded;
    Connection preTransition;
    Connection dungeonExterior;
};

} // namespace km
