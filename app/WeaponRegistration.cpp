/*
 * Builds the player's first-person weapon objects and answers the questions other libraries ask
 * about them through service hooks. AddPlayerWeapons hangs the components on the player and its
 * camera and links the weapon manager to the on-screen weapon. RegisterWithGame fills the hooks,
 * whose lambdas look up the current player, manager or interface at each call and fall back to a
 * harmless answer when there is none. Item questions go through DescribeHandItem and FirstArrows,
 * so combat and the HUD see the same hand and the same arrows.
 */
#include "WeaponRegistration.h"

#include "core/game/GameManager.h"
#include "core/game/StartServices.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "player/PlayerServices.h"
#include "player/weapons/CameraRecoiler.h"
#include "player/weapons/FPSCrosshair.h"
#include "player/weapons/FPSSpellCasting.h"
#include "player/weapons/FPSWeapon.h"
#include "player/weapons/HeadBobber.h"
#include "player/weapons/WeaponManager.h"
#include "player/weapons/WeaponServices.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/formulas/CombatServices.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/EquipSlots.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/ItemEquipTable.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "sound/KorvanmereAudioSource.h"
#include "ui/hud/HUDServices.h"
#include "ui/hud/VitalsChangeDetector.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"

namespace km {
namespace {

constexpr int32_t ArrowTemplate = static_cast<int32_t>(Weapons::Arrow);

ItemPtr HandItemOf(PlayerEntity& player, bool leftHand)
{
    return player.ItemEquipTable().GetItem(leftHand ? EquipSlots::LeftHand : EquipSlots::RightHand);
}

// Turns the equipped item into the plain description that the weapon code works with. No player
// and an empty hand both give nullopt.
std::optional<WeaponHandItem> DescribeHandItem(bool leftHand)
{
    PlayerEntity* player = PlayerEntity::Current();
    const ItemPtr item = player ? HandItemOf(*player, leftHand) : nullptr;
    if (!item)
        return std::nullopt;
    WeaponHandItem hand;
    // A bare pointer that tells one item from another; it doesn't keep the item alive.
    hand.identity = item.get();
    hand.isShield = item->IsShield();
    hand.isWeapon = item->ItemGroup() == ItemGroups::Weapons;
    // Only weapons get the fields below. For a shield or another held item they keep their
    // defaults, so readers must look at isWeapon first.
    if (hand.isWeapon)
    {
        hand.weaponType = ItemHelper::ConvertItemToAPIWeaponType(*item);
        hand.metalType = ItemHelper::ConvertItemMaterialToAPIMetalType(*item);
        hand.hands = ItemEquipTable::GetItemHands(*item);
        hand.groupIndex = item->GroupIndex();
        hand.equipSound = static_cast<int32_t>(item->GetEquipSound());
        hand.swingSound = static_cast<int32_t>(item->GetSwingSound());
        hand.skill = item->GetWeaponSkillID();
        hand.modded = WeaponBasics::ModdedWeapon{item->TemplateIndex(), item->IsEnchanted(), item->IsArtifact(), {}};
    }
    return hand;
}

// The first arrow stack (enchanted arrows allowed, quest items not,
// conjured ones first).
ItemPtr FirstArrows(PlayerEntity& player)
{
    // HasArrow, TakeArrow and the HUD's ArrowStack all choose through this call, so the count on
    // screen belongs to the stack that the next shot draws from.
    return player.Items().GetItem(ItemGroups::Weapons, ArrowTemplate, true, false, true);
}

WeaponManager* Manager() { return WeaponManager::Current(); }

} // namespace

// The weapon is made before the manager that points to it. Everything seen in first person is a
// child of the camera and so follows the view, while the bob, recoil and manager sit on the
// player.
void WeaponRegistration::AddPlayerWeapons(SceneObject& player, SceneObject& mainCamera)
{
    player.AddComponent<HeadBobber>();
    player.AddComponent<CameraRecoiler>();
    // The on-screen weapon plays its sounds through its own classic source.
    SceneObject* hand = SceneObject::Create("Right Hand Weapon", &mainCamera.transform());
    hand->AddComponent<AudioSource>();
    hand->AddComponent<KorvanmereAudioSource>();
    auto* weapon = hand->AddComponent<FPSWeapon>();
    auto* manager = player.AddComponent<WeaponManager>();
    // The hooks below reach the on-screen weapon only through this link. Without it IsBowReadied
    // would stay false and CombatServices::ScreenWeapon would give null.
    manager->ScreenWeapon = weapon;
    SceneObject::Create("SpellCasting", &mainCamera.transform())->AddComponent<FPSSpellCasting>();
    // The HUD draws the game's crosshair; this one waits, switched off, with
    // the same picture for whoever turns it on.
    auto* crosshair = SceneObject::Create("Crosshair", &mainCamera.transform())->AddComponent<FPSCrosshair>();
    // Needed only because the texture call also reports a size; the crosshair takes just the
    // picture.
    Vector2 size;
    crosshair->CrosshairTexture = KorvanmereUI::GetTextureFromResources("Crosshair", size);
    crosshair->SetEnabled(false);
}

// Nothing is looked up while registering, so this doesn't need AddPlayerWeapons to have run first.
void WeaponRegistration::RegisterWithGame()
{
    // --- the rules ---
    WeaponServices::HandItem = &DescribeHandItem;
    WeaponServices::HasArrow = [] {
        PlayerEntity* player = PlayerEntity::Current();
        return player && FirstArrows(*player) != nullptr;
    };
    // The result has three cases: nullopt when there was no arrow to take, true when a conjured
    // one was taken and false for an ordinary one. Testing only whether it holds a value tells if
    // an arrow was used.
    WeaponServices::TakeArrow = []() -> std::optional<bool> {
        PlayerEntity* player = PlayerEntity::Current();
        const ItemPtr arrows = player ? FirstArrows(*player) : nullptr;
        if (!arrows)
            return std::nullopt;
        // Asked before the removal, so the answer describes the stack the arrow came from even if
        // that was its last one.
        const bool summoned = arrows->IsSummoned();
        player->Items().RemoveOne(arrows.get());
        return summoned;
    };
    WeaponServices::BowCooldownTime = [] {
        PlayerEntity* player = PlayerEntity::Current();
        // Without a player the cooldown is a fixed 1300 / 980, about 1.33, so the caller never
        // gets zero.
        return player ? FormulaHelper::GetBowCooldownTime(*player) : 1300.0f / 980.0f;
    };
    WeaponServices::MeleeWeaponAnimTime = [](WeaponTypes type, ItemHands hands) {
        PlayerEntity* player = PlayerEntity::Current();
        return player ? FormulaHelper::GetMeleeWeaponAnimTime(*player, type, hands) : FPSWeapon::bowTickTime;
    };
    WeaponServices::DecreaseFatigue = [](int32_t amount) {
        if (PlayerEntity* player = PlayerEntity::Current())
            player->DecreaseFatigue(amount);
    };
    WeaponServices::PlayerAttackVoice = []() -> int32_t {
        PlayerEntity* player = PlayerEntity::Current();
        return player ? static_cast<int32_t>(
                            KorvanmereEntity::GetRaceGenderAttackSound(player->Race(), player->Gender(), true))
                      : -1;
    };
    // The isWeapon test has to come before the type, since weaponType is filled for weapons alone.
    HUDServices::BowInHand = [](bool leftHand) {
        const std::optional<WeaponHandItem> hand = DescribeHandItem(leftHand);
        return hand && hand->isWeapon && hand->weaponType == WeaponTypes::Bow;
    };
    HUDServices::ArrowStack = []() -> std::optional<HUDArrowStack> {
        PlayerEntity* player = PlayerEntity::Current();
        const ItemPtr arrows = player ? FirstArrows(*player) : nullptr;
        if (!arrows)
            return std::nullopt;
        return HUDArrowStack{arrows->stackCount, arrows->IsSummoned()};
    };

    // --- the interface ---
    WeaponServices::PlayUISound = [](int32_t clip) {
        if (KorvanmereUI* ui = KorvanmereUI::Current())
            ui->PlayOneShot(static_cast<SoundClips>(clip));
    };
    // Both outputs are written on every call, with zeros when there is no detector, so the caller
    // needn't set them beforehand.
    WeaponServices::HealthLostThisFrame = [](int32_t& lost, float& percent) {
        const VitalsChangeDetector* vitals = GameManager::Instance()->VitalsChangeDetector();
        lost = vitals ? vitals->HealthLost() : 0;
        percent = vitals ? vitals->HealthLostPercent() : 0.0f;
    };
    HUDServices::OnCourtScreen()
        .Add([] {
            if (CameraRecoiler* recoiler = CameraRecoiler::Current())
                recoiler->ResetRecoil();
        })
        .Release();
    // Having no weapon manager counts as sheathed, so the HUD never takes a weapon to be drawn
    // before one can be.
    HUDServices::WeaponsSheathed = [] { return !Manager() || Manager()->Sheathed; };
    HUDServices::ToggleWeaponsSheathed = [] {
        if (WeaponManager* manager = Manager())
            manager->ToggleSheath();
    };
    UIServices::IsPlayingCastAnimation = [] {
        const FPSSpellCasting* casting = FPSSpellCasting::Current();
        return casting && casting->IsPlayingAnim();
    };

    // --- what the player's look, the combat rules and the start ask ---
    PlayerServices::IsBowReadied = [] {
        // Asks about the weapon on screen, not the equipped item. With a bow equipped but
        // sheathed, HUDServices::BowInHand is true for that hand while this is false.
        const WeaponManager* manager = Manager();
        return manager && !manager->Sheathed && manager->ScreenWeapon &&
               manager->ScreenWeapon->WeaponType == WeaponTypes::Bow;
    };
    CombatServices::ScreenWeapon = []() -> FPSWeapon* { return Manager() ? Manager()->ScreenWeapon : nullptr; };
    // Takes a reference, so a caller that got its weapon from the hook above must check it for
    // null first.
    CombatServices::WeaponStateOf = [](const FPSWeapon& weapon) { return weapon.WeaponState(); };
    StartServices::ResetWeapons = [] {
        if (WeaponManager* manager = Manager())
            manager->Reset();
    };
    StartServices::ApplyWeaponSettings = [](float attackThreshold, bool flipHorizontal) {
        WeaponManager* manager = Manager();
        if (!manager)
            return;
        manager->AttackThreshold = attackThreshold;
        // The threshold belongs to the manager and is set even when no on-screen weapon is linked;
        // only the flip needs one.
        if (manager->ScreenWeapon)
            manager->ScreenWeapon->FlipHorizontal = flipHorizontal;
    };
    StartServices::SetWeaponState = [](bool sheathed, bool usingRightHand) {
        WeaponManager* manager = Manager();
        if (!manager)
            return;
        // Sets the given state outright. ToggleSheath would depend on the state before, which a
        // start of a game can't rely on.
        manager->Sheathed = sheathed;
        manager->SetUsingRightHand(usingRightHand);
    };
}

} // namespace km
