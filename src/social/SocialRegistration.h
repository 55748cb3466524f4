#pragma once

namespace km {

class SceneObject;

// Registers the social library into the game: the bank's hooks (saves, the
// start of a game, the classic import, the daily loan check, owned houses
// and the ship) and its two windows, the guilds' and the talk's hooks. The game calls RegisterWithGame once
// at start-up and BuildGameScene while it builds the game scene.
class SocialRegistration
{
public:
    static void RegisterWithGame();
    // The "BankPurchase" object the purchase popup places its model under
    // (the main camera stops drawing the popup's layer), and the
    // "TalkManager" object.
    static void BuildGameScene(SceneObject& mainCamera);
};

} // namespace km
