/*
 * Connects the teleport effect to the running game through an interface. The class here forwards
 * questions and moves to the player's enter/exit component, and looks up the streaming world, GPS,
 * fade and UI anew for each call, so one that is absent leads to an empty answer or no action. Of
 * chooses the implementation: an installed factory comes first, otherwise the caster's own
 * component is wrapped.
 */
#include "magic/effects/TeleportWorld.h"

#include "core/game/GameManager.h"
#include "engine/scene/SceneObject.h"
#include "player/transitions/FadeBehaviour.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

namespace km {

namespace {

// The game's answers: the player's enter/exit component, the streaming
// world, the screen fade and the UI root's message boxes.
class PlayerTeleportWorld : public TeleportWorld
{
public:
    // Keeps a reference without owning it, so the component must outlive this object.
    explicit PlayerTeleportWorld(PlayerEnterExit& enterExit) : enterExit(enterExit) {}

    bool IsPlayerInside() const override { return enterExit.IsPlayerInside(); }
    bool IsPlayerInsideBuilding() const override { return enterExit.IsPlayerInsideBuilding(); }
    bool IsPlayerInsideDungeon() const override { return enterExit.IsPlayerInsideDungeon(); }
    std::vector<StaticDoor> ExteriorDoors() const override { return enterExit.ExteriorDoors(); }
    DiscoveredBuilding BuildingDiscoveryData() const override { return enterExit.BuildingDiscoveryData(); }
    void SetBuildingDiscoveryData(const DiscoveredBuilding& data) override { enterExit.SetBuildingDiscoveryData(data); }
    KMPosition CurrentMapPixel() const override
    {
        // Without a game manager or GPS the answer is a default position, which the caller cannot
        // tell from a real one.
        const PlayerGPS* gps = GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr;
        return gps ? gps->CurrentMapPixel() : KMPosition();
    }
    void SetPlayerTeleportedIntoDungeon(bool value) override { enterExit.SetPlayerTeleportedIntoDungeon(value); }
    std::string ExteriorSceneName() const override
    {
        // An empty name stands for no streaming world.
        const StreamingWorld* world = World();
        return world ? world->SceneName() : std::string();
    }
    std::string InteriorSceneName() const override
    {
        // The interior exists only while one is loaded, hence the test before its scene object is
        // read.
        const KorvanmereInterior* interior = enterExit.Interior();
        return interior ? interior->sceneObject().name() : std::string();
    }

    void RestoreWorldCompensationHeight(float height) override
    {
        if (StreamingWorld* world = World())
            world->RestoreWorldCompensationHeight(height);
    }
    void TransitionDungeonExteriorImmediate() override { enterExit.TransitionDungeonExteriorImmediate(); }
    void RestorePositionHelper(const PlayerPositionData_v1& position, bool start, bool importEnemies) override
    {
        enterExit.RestorePositionHelper(position, start, importEnemies);
    }
    // The event is static, shared by all enter/exit components rather than tied to the wrapped
    // one.
    Event<>& OnRespawnerComplete() override { return PlayerEnterExit::OnRespawnerComplete(); }
    void FadeHUDFromBlack(float seconds) override
    {
        if (FadeBehaviour* fade = SceneObject::FindObjectOfType<FadeBehaviour>(true))
            fade->FadeHUDFromBlack(seconds);
    }

    // Answers false when there is no UI root to show the box on; the callback is then dropped and
    // never called. True means only that the box was shown, as the answer comes later through the
    // callback.
    bool ShowAnchorTeleportPrompt(int32_t textId, std::function<void(MessageBoxButtons)> onButton) override
    {
        KorvanmereUI* root = KorvanmereUI::Current();
        if (!root)
            return false;
        UserInterfaceManager& manager = root->UserInterfaceManager();
        // The current top window is passed as the one beneath the new box.
        auto box = std::make_shared<KorvanmereMessageBox>(&manager, manager.TopWindowPtr());
        box->SetTextTokens(textId);
        box->AddCommonButtons(CommonMessageBoxButtons::AnchorTeleport);
        // The player may leave without choosing; the button handler is then not the way out, so
        // callers must not count on an answer.
        box->SetAllowCancel(true);
        box->OnButtonClick()
            .Add([onButton = std::move(onButton)](KorvanmereMessageBox* sender, MessageBoxButtons button) {
                // Closes the prompt before passing on the button, because the callback may open a
                // box of its own, as it does when no anchor is set, and that box takes the top
                // window as its parent.
                sender->CloseWindow();
                if (onButton)
                    onButton(button);
            })
            .Release();
        box->Show();
        return true;
    }
    void ShowMessage(int32_t textId) override
    {
        KorvanmereUI* root = KorvanmereUI::Current();
        if (!root)
            return;
        UserInterfaceManager& manager = root->UserInterfaceManager();
        auto box = std::make_shared<KorvanmereMessageBox>(&manager, manager.TopWindowPtr());
        box->SetTextTokens(textId);
        // This box has no buttons, so a click is what dismisses it.
        box->ClickAnywhereToClose = true;
        box->Show();
    }

private:
    // Looked up on each call instead of being stored, so no pointer is kept to a streaming world
    // that may go away.
    static StreamingWorld* World()
    {
        return GameManager::HasInstance() ? GameManager::Instance()->StreamingWorld() : nullptr;
    }

    PlayerEnterExit& enterExit;
};

// A function-local static is built on first use, so the factory can be set or read during start-up
// whatever order the files are initialised in. It is empty until SetFactory fills it.
TeleportWorld::Factory& CurrentFactory()
{
    static TeleportWorld::Factory factory;
    return factory;
}

} // namespace

std::unique_ptr<TeleportWorld> TeleportWorld::Of(KorvanmereEntityBehaviour& caster)
{
    // An installed factory replaces the game's implementation entirely, even for a caster that has
    // the component.
    if (const Factory& factory = CurrentFactory())
        return factory(caster);
    PlayerEnterExit* enterExit = caster.sceneObject().GetComponent<PlayerEnterExit>();
    // Null for a caster without the component; the teleport effect then shows no prompt.
    return enterExit ? std::make_unique<PlayerTeleportWorld>(*enterExit) : nullptr;
}

// Affects only later calls of Of; objects already handed out stay as they are. Setting an empty
// factory brings back the component lookup.
void TeleportWorld::SetFactory(Factory factory) { CurrentFactory() = std::move(factory); }

} // namespace km
