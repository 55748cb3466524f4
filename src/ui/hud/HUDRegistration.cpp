/*
 * Connects the HUD to the rest of the game through static hooks, a creator function on the UI root
 * and components on the player. The three methods share no state and do not call one another. The
 * hooks capture nothing and find the HUD or dungeon when they are called, so they can be filled
 * before either exists.
 */
#include "ui/hud/HUDRegistration.h"

#include "core/game/GameServices.h"
#include "engine/scene/SceneObject.h"
#include "player/transitions/PlayerEnterExit.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/actions/ActionServices.h"
#include "scene/retro/RetroViewServices.h"
#include "ui/hud/HUDLarge.h"
#include "ui/hud/HUDServices.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/hud/NewLocationAlert.h"
#include "ui/hud/ShowPlayerDamage.h"
#include "ui/hud/VitalsChangeDetector.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

void HUDRegistration::RegisterWithGame()
{
    // Plain assignment means that a second call replaces these hooks rather than adding to them.
    GameServices::AddHUDText = [](const std::string& text) { KorvanmereUI::AddHUDText(text); };
    ActionServices::AddHUDTokens = [](const std::vector<TextFile::Token>& tokens, float delay) {
        KorvanmereUI::AddHUDText(tokens, delay);
    };
    ActionServices::PopupMessage = [](const std::string& text) { KorvanmereUI::AddHUDText(text); };
    // A disabled bar is not updated and keeps its last height: it counts as 0.
    RetroViewServices::LargeHUDScreenHeight = [] {
        const KorvanmereHUD* hud = KorvanmereHUD::Current();
        return hud && hud->LargeHUD()->Enabled() ? static_cast<float>(hud->LargeHUD()->ScreenHeight()) : 0.0f;
    };
    // The quest debugger's markers are those of the dungeon the player is in.
    HUDServices::DungeonDebuggerMarkers = []() -> std::optional<std::vector<Vector3>> {
        const PlayerEnterExit* enterExit = PlayerEnterExit::Current();
        KorvanmereDungeon* dungeon = enterExit && enterExit->IsPlayerInsideDungeon() ? enterExit->Dungeon() : nullptr;
        // No dungeon gives nullopt, which differs from a dungeon with an empty list; the quest
        // debugger stops on both.
        if (!dungeon)
            return std::nullopt;
        return dungeon->GetAllDebuggerMarkerPositions();
    };
}

void HUDRegistration::EnableHUD(KorvanmereUI& root)
{
    root.enableHUD = true;
    // Nothing is built yet: the root calls this later and passes the manager that the new window
    // is tied to.
    root.hudCreator = [](IUserInterfaceManager& manager) -> std::shared_ptr<IUserInterfaceWindow> {
        return std::make_shared<KorvanmereHUD>(&manager);
    };
}

void HUDRegistration::AddPlayerComponents(SceneObject& player)
{
    player.AddComponent<VitalsChangeDetector>();
    player.AddComponent<ShowPlayerDamage>();
    player.AddComponent<NewLocationAlert>();
}

} // namespace km
