/*
 * Connects the rest and court windows to the game through the window factory and static function
 * hooks. RegisterWithGame stores both window classes under their window types, then fills the
 * hooks with lambdas that capture nothing. Each hook looks up the player, motor, quest machine or
 * court window anew when it is called, so registration needs none of them to exist, and a hook
 * called without its object does nothing or gives a fixed answer.
 */
#include "windows/services/rest/RestRegistration.h"

#include "core/game/GameManager.h"
#include "player/motor/PlayerMotor.h"
#include "player/transitions/EnterExitServices.h"
#include "quests/QuestMachine.h"
#include "rules/player/PlayerEntity.h"
#include "text/TextServices.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"
#include "ui/root/UIWindowFactory.h"
#include "windows/WindowsServices.h"
#include "windows/services/rest/KorvanmereCourtWindow.h"
#include "windows/services/rest/KorvanmereRestWindow.h"

namespace km {

namespace {

// HasInstance is asked first, so Instance is not called without a game manager; callers must
// expect null.
PlayerMotor* Motor()
{
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    return game ? game->PlayerMotor() : nullptr;
}

} // namespace

void RestRegistration::RegisterWithGame()
{
    using Manager = IUserInterfaceManager*;
    using Previous = std::shared_ptr<IUserInterfaceWindow>;
    // Two argument shapes are registered: manager with the bed flag, and manager alone, which
    // leaves ignoreAllocatedBed false.
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::Rest,
        UIWindowFactory::ClassOf<KorvanmereRestWindow>("KorvanmereRestWindow", UIWindowConstructor<Manager, bool>{},
                                                       UIWindowConstructor<Manager>{}));
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::Court,
        UIWindowFactory::ClassOf<KorvanmereCourtWindow>("KorvanmereCourtWindow",
                                                        UIWindowConstructor<Manager, Previous>{},
                                                        UIWindowConstructor<Manager>{}));

    TextServices::GetCourtSentence = []() -> std::optional<TextServices::CourtSentence> {
        const KorvanmereUI* root = KorvanmereUI::Current();
        const std::shared_ptr<IUserInterfaceWindow> window =
            root ? root->GetPersistentWindow(UIWindowType::Court) : nullptr;
        // The cast of a null window is null too, so a missing root, a missing window and a window
        // of another class all end in nullopt.
        const auto* court = dynamic_cast<const KorvanmereCourtWindow*>(window.get());
        if (!court)
            return std::nullopt;
        return TextServices::CourtSentence{court->PunishmentType(), court->Fine(), court->DaysInPrison()};
    };
    // The quests run on while the player rests: one tick of the machine per
    // ten minutes of rest.
    WindowsServices::TickQuests = [] {
        if (QuestMachine::HasInstance())
            QuestMachine::Instance()->Tick();
    };
    EnterExitServices::InPrison = [] {
        const PlayerEntity* player = PlayerEntity::Current();
        return player && player->InPrison;
    };
    UIServices::SetEnemyAlert = [](bool alert) {
        if (PlayerEntity* player = PlayerEntity::Current())
            player->SetEnemyAlert(alert);
    };
    UIServices::StartRestGroundedCheck = [] {
        const PlayerMotor* motor = Motor();
        // Without a motor the ground check passes, while the swimming hook below answers false.
        return !motor || motor->StartRestGroundedCheck();
    };
    UIServices::PlayerIsSwimming = [] {
        const PlayerMotor* motor = Motor();
        return motor && motor->IsSwimming();
    };
}

} // namespace km
