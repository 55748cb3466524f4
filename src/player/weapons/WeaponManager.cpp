/*
 * Drives the player's weapon from hand items and input to a resolved blow. Update is a chain of
 * early returns: it refreshes the hands, checks what blocks the weapon, turns input into a
 * direction, and acts once the screen weapon reaches its hit frame, usually some updates later.
 * isAttacking carries a swing across those updates until the screen weapon reports that it has
 * ended, and isDamageFinished lets each swing resolve only once. UpdateHands keeps copies of the
 * held items, and ApplyWeapon writes the one in use to ScreenWeapon, which must be set before
 * anything is shown or struck.
 */
#include "player/weapons/WeaponManager.h"

#include "core/app/AScreen.h"
#include "core/content/ContentServices.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Random.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Sphere.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/time/Time.h"
#include "player/InputManager.h"
#include "player/PlayerMouseLook.h"
#include "player/activation/ActivationServices.h"
#include "player/activation/PlayerActivate.h"
#include "player/climbing/ClimbingMotor.h"
#include "player/motor/MotorContext.h"
#include "player/weapons/FPSSpellCasting.h"
#include "player/weapons/FPSWeapon.h"
#include "scene/GameRulesServices.h"
#include "scene/actions/KorvanmereAction.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/factory/SceneObjectHelper.h"
#include "sound/KorvanmereAudioSource.h"
#include "utility/Dice100.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace km {
namespace {

using Actions = InputManager::Actions;

// Classic sounds of the environment's answer to a blow.
constexpr int32_t Parry6Sound = 433;
constexpr int32_t Hit2Sound = 109;
constexpr int32_t SwingHighPitchSound = 106;

// Two empty hands count as the same; an empty and a filled one do not. Only identity is compared,
// so other changes to an item do not make it a new one.
bool SameItem(const std::optional<WeaponHandItem>& a, const std::optional<WeaponHandItem>& b)
{
    if (!a || !b)
        return !a && !b;
    return a->identity == b->identity;
}

InputManager* Input() { return InputManager::HasInstance() ? InputManager::Instance() : nullptr; }

} // namespace

// --- the gesture ---

std::string WeaponManager::TimestampedMotion::ToString() const
{
    return fmt::format("t={0}s, dx={1}, dy={2}", Time, Delta.x, Delta.y);
}

// Keeps the sum and the path length as running totals, so each dropped sample must be subtracted
// exactly as it was added. Times must not go backwards, since only the front is checked for age.
// With samples at 0.0 and 0.6 and a new one at 1.2, the first is dropped and the second stays.
Vector2 WeaponManager::Gesture::Add(float now, float dx, float dy)
{
    while (!samples.empty() && now - samples.front().Time > MaxGestureSeconds)
    {
        const Vector2 old = samples.front().Delta;
        sum = Vector2(sum.x - old.x, sum.y - old.y);
        travelDist -= std::sqrt(old.x * old.x + old.y * old.y);
        samples.pop_front();
    }
    samples.push_back(TimestampedMotion{now, Vector2(dx, dy)});
    sum = Vector2(sum.x + dx, sum.y + dy);
    travelDist += std::sqrt(dx * dx + dy * dy);
    return sum;
}

// The totals are reset with the samples; otherwise later subtractions would no longer match them.
void WeaponManager::Gesture::Clear()
{
    samples.clear();
    sum = Vector2(0.0f, 0.0f);
    travelDist = 0.0f;
}

// Splits the circle into 24 steps of 15 degrees. A sum of (0, 1) is 90 degrees, step 6, so Up;
// (-1, -1) is 225 degrees, step 15, so DownLeft. Up covers the whole span above 15 and up to 165
// degrees, so a gesture gives neither UpLeft nor UpRight. A zero sum has angle 0 and reads as
// Right.
WeaponManager::MouseDirections WeaponManager::DirectionOfGesture(const Vector2& sum)
{
    float angle = std::atan2(sum.y, sum.x) * Mathf::Rad2Deg;
    if (angle < 0.0f)
        angle += 360.0f;
    const int32_t index = static_cast<int32_t>(std::ceil(angle / 15.0f));
    if (index < 0 || index > 24)
        return MouseDirections::None;
    if (index <= 1 || index == 24)
        return MouseDirections::Right;
    if (index <= 11)
        return MouseDirections::Up;
    if (index <= 13)
        return MouseDirections::Left;
    if (index <= 17)
        return MouseDirections::DownLeft;
    if (index <= 19)
        return MouseDirections::Down;
    return MouseDirections::DownRight;
}

// Damage 10 on weight 100 gives ten = 100, two = 20 and amount = 0, so the speed is 20 / 3.95,
// about 5.06. Damage 5 on weight 150 gives amount = -1280 and 5 / 3.95, about 1.27, which the
// minimum lifts to about 3.80. The weight is a divisor, which is why WeaponDamage checks it first.
float WeaponManager::KnockbackSpeed(int32_t damage, int32_t weight)
{
    const float w = static_cast<float>(weight);
    const float ten = 10.0f * static_cast<float>(damage);
    const float two = 2.0f * static_cast<float>(damage);
    const float amount = (ten - w) * 256.0f / (ten + w) * two;
    const float speed = (ten / w) * (two - amount / 256.0f) / 3.95f;
    return std::max(speed, 15.0f / 3.95f);
}

// Relies on the numeric order of MouseDirections: a value inserted between UpRight and DownRight
// would become a possible click attack.
WeaponManager::MouseDirections WeaponManager::ClickAttackDirection()
{
    return static_cast<MouseDirections>(Random::Range(static_cast<int32_t>(MouseDirections::UpRight),
                                                      static_cast<int32_t>(MouseDirections::DownRight) + 1));
}

// The index is checked while still signed, so a negative group gives 0 instead of becoming a huge
// table position.
uint16_t WeaponManager::EquipDelay(int32_t groupIndex)
{
    return groupIndex >= 0 && groupIndex < static_cast<int32_t>(EquipDelayTimes.size())
               ? EquipDelayTimes[static_cast<size_t>(groupIndex)]
               : 0;
}

// --- life ---

WeaponManager* WeaponManager::Current() { return SingleInstance<WeaponManager>::Current(); }

void WeaponManager::Awake()
{
    SingleInstance<WeaponManager>::Set(this);
    // TrackMouseAttack divides by this, so the 1 keeps it above zero even if the screen reports no
    // size. It is measured once, here.
    longestDim = std::max({AScreen::width(), AScreen::height(), 1});
}

void WeaponManager::Start()
{
    mainCamera = MotorContext::MainCameraObject();
    // SetMelee uses ScreenWeapon without a check of its own, so its callers must make sure that it
    // is set.
    if (ScreenWeapon)
    {
        SetMelee();
        ScreenWeapon->Reach = defaultWeaponReach;
    }
}

void WeaponManager::HideWeapon()
{
    if (ScreenWeapon)
        ScreenWeapon->ShowWeapon = false;
}

// Only flips the state and plays the draw sound, which bare hands and an empty weapon type do not
// get. Showing or hiding the sprite is left to Update.
void WeaponManager::ToggleSheath()
{
    const bool readying = Sheathed;
    Sheathed = !Sheathed;
    if (readying && ScreenWeapon && ScreenWeapon->WeaponType != WeaponTypes::None &&
        ScreenWeapon->WeaponType != WeaponTypes::Melee)
        ScreenWeapon->PlayActivateSound();
}

void WeaponManager::SheathWeapons()
{
    Sheathed = true;
    HideWeapon();
}

// Dropping the cached items makes the next UpdateHands treat any held item as new and cache its
// atlas again. Equip countdowns and the attack flags keep their values.
void WeaponManager::Reset()
{
    usingRightHand = true;
    holdingShield = false;
    currentRightHandWeapon.reset();
    currentLeftHandWeapon.reset();
    Sheathed = true;
    HideWeapon();
}

// --- hands ---

void WeaponManager::CacheHand(const std::optional<WeaponHandItem>& item, bool rightHand)
{
    if (!ScreenWeapon)
        return;
    if (item && item->isWeapon)
    {
        ScreenWeapon->SpecificWeapon = item->modded;
        ScreenWeapon->TryCacheReadiedWeaponAtlas(item->metalType, item->weaponType, rightHand);
        // A two-handed weapon leaves nothing for the other hand to hold, so the left side is
        // cached as bare hands.
        if (rightHand && item->hands == ItemHands::Both)
            ScreenWeapon->TryCacheReadiedWeaponAtlas(MetalTypes::None, WeaponTypes::Melee, false);
    }
    else
    {
        // An empty hand and an item that is not a weapon are both cached as bare hands.
        ScreenWeapon->SpecificWeapon.reset();
        ScreenWeapon->TryCacheReadiedWeaponAtlas(MetalTypes::None, WeaponTypes::Melee, rightHand);
    }
}

// Reads both hands, reacts to items that changed, runs the equip countdowns and then refreshes the
// screen weapon. The atlas work happens only on a change of item, but ApplyWeapon runs on each
// call.
void WeaponManager::UpdateHands()
{
    const std::optional<WeaponHandItem> right = WeaponServices::Hand(false);
    std::optional<WeaponHandItem> left = WeaponServices::Hand(true);
    // A shield forces the right hand into use and is then treated as an empty left hand, so it can
    // never become the weapon in use. The bare-hand atlas is requested only on the frame the
    // shield first appears.
    if (left && left->isShield)
    {
        usingRightHand = true;
        if (!holdingShield && ScreenWeapon)
            ScreenWeapon->TryCacheReadiedWeaponAtlas(MetalTypes::None, WeaponTypes::Melee, false);
        holdingShield = true;
        left.reset();
    }
    else
        holdingShield = false;
    if (!SameItem(right, currentRightHandWeapon))
    {
        currentRightHandWeapon = right;
        CacheHand(right, true);
    }
    if (!SameItem(left, currentLeftHandWeapon))
    {
        currentLeftHandWeapon = left;
        CacheHand(left, false);
    }
    // At 980 units a second, a delay of 500 lasts about 0.51 seconds. Both hands count down,
    // whichever is in use.
    const float step = Time::deltaTime() * equipCountdownRate;
    const auto countDown = [step](float& countdown, const char* readyKey) {
        if (countdown <= 0.0f)
            return;
        countdown -= step;
        if (countdown <= 0.0f)
        {
            // Update compares the countdown with exactly zero, so the overshoot must be removed or
            // the weapon would stay hidden. The message appears once, on the frame that crosses
            // zero.
            countdown = 0.0f;
            MotorContext::ShowLocalizedHUDText(readyKey);
        }
    };
    countDown(EquipCountdownRightHand, "rightHandEquipped");
    countDown(EquipCountdownLeftHand, "leftHandEquipped");
    ApplyWeapon();
}

std::optional<WeaponHandItem> WeaponManager::HandWeaponInUse() const
{
    return usingRightHand ? currentRightHandWeapon : currentLeftHandWeapon;
}

void WeaponManager::SetMelee()
{
    ScreenWeapon->WeaponType = WeaponTypes::Melee;
    ScreenWeapon->MetalType = MetalTypes::None;
    ScreenWeapon->SpecificWeapon.reset();
    ScreenWeapon->DrawWeaponSound = -1;
    ScreenWeapon->SwingWeaponSound = SwingHighPitchSound;
}

void WeaponManager::ApplyWeapon()
{
    if (!ScreenWeapon)
        return;
    // An item that is not a weapon matches neither branch below, so the screen weapon keeps its
    // earlier settings apart from the reach.
    const std::optional<WeaponHandItem> item = HandWeaponInUse();
    if (!item)
        SetMelee();
    else if (item->isWeapon)
    {
        ScreenWeapon->WeaponType = item->weaponType;
        ScreenWeapon->MetalType = item->metalType;
        ScreenWeapon->WeaponHands = item->hands;
        ScreenWeapon->SpecificWeapon = item->modded;
        ScreenWeapon->DrawWeaponSound = item->equipSound;
        ScreenWeapon->SwingWeaponSound = item->swingSound;
    }
    // Set before the racial override, so the override can still replace it.
    ScreenWeapon->Reach = defaultWeaponReach;
    // A racial form's own weapon (a werebeast's claws) takes the hands' place.
    if (WeaponServices::RacialOverrideWeapon)
        WeaponServices::RacialOverrideWeapon(*ScreenWeapon);
}

void WeaponManager::ToggleHand()
{
    // The left hand holds the shield, so there is nothing to switch to.
    if (usingRightHand && holdingShield)
        return;
    usingRightHand = !usingRightHand;
    MotorContext::ShowLocalizedHUDText(usingRightHand ? "usingRightHand" : "usingLeftHand");
    if (KorvanmereCore::Settings().BowLeftHandWithSwitching())
    {
        // Each weapon adds its delay above 500. With delays of 3000 and 500 the extra is 2500, and
        // 2500 / 1.7 is about 1471 units, or 1.5 seconds. A group outside the table counts as
        // -500, and a sum that is not positive adds nothing. The hand was already flipped, so the
        // wait goes to the newly chosen one.
        float extra = 0.0f;
        if (currentRightHandWeapon && currentRightHandWeapon->isWeapon)
            extra += static_cast<float>(EquipDelay(currentRightHandWeapon->groupIndex)) - 500.0f;
        if (currentLeftHandWeapon && currentLeftHandWeapon->isWeapon)
            extra += static_cast<float>(EquipDelay(currentLeftHandWeapon->groupIndex)) - 500.0f;
        if (extra > 0.0f)
            (usingRightHand ? EquipCountdownRightHand : EquipCountdownLeftHand) += extra / BowSwitchDivisor;
    }
    ApplyWeapon();
}

// --- the frame ---

void WeaponManager::Update()
{
    if (!ScreenWeapon)
        return;
    IPlayerEntity* player = GameRulesServices::Player();
    // The first frame with a player only sets the flag; the hands are read from the next one.
    // Losing the player clears the flag again.
    if (entityCached && player)
        UpdateHands();
    else
        entityCached = player != nullptr;

    // Read after UpdateHands, which may just have changed the weapon type.
    const bool bow = ScreenWeapon->WeaponType == WeaponTypes::Bow;
    if (!ScreenWeapon->IsAttacking())
    {
        // The cooldown starts when the bow's animation has ended, not when the arrow leaves. This
        // has to be tested before isAttacking is cleared below.
        if (bow && isAttacking)
            cooldownTime = Time::time() + WeaponServices::BowCooldown();
        isAttacking = false;
        isDamageFinished = false;
        isBowSoundFinished = false;
    }
    // Equip countdowns still run during the cooldown, because the hands were updated above.
    if (Time::time() < cooldownTime)
        return;
    const ClimbingMotor* climbing = GetComponent<ClimbingMotor>();
    if ((player && player->IsParalyzed()) || (climbing && climbing->IsClimbing()))
    {
        HideWeapon();
        return;
    }
    InputManager* input = Input();
    if (!input)
        return;

    const FPSSpellCasting* casting = FPSSpellCasting::Current();
    const bool spellInHand = (WeaponServices::HasReadySpell && WeaponServices::HasReadySpell()) ||
                             (casting && casting->IsPlayingAnim());
    if (spellInHand)
    {
        // A ready spell keeps the weapon hidden unless the player asks for the weapon, and a
        // running attack ignores that request.
        if (isAttacking || !input->ActionStarted(Actions::ReadyWeapon))
        {
            HideWeapon();
            return;
        }
        if (WeaponServices::AbortReadySpell)
            WeaponServices::AbortReadySpell();
        // Ends with the weapon drawn from either state. If it was already out, it is put away
        // first so that the second toggle counts as readying and can play the draw sound.
        if (!Sheathed)
            ToggleSheath();
        ToggleSheath();
    }
    else if (!isAttacking && input->ActionStarted(Actions::ReadyWeapon))
        ToggleSheath();

    if (!isAttacking && input->ActionComplete(Actions::SwitchHand))
        ToggleHand();

    // Read after a possible hand switch, so the delay that ToggleHand adds takes effect in this
    // same frame.
    const float countdown = usingRightHand ? EquipCountdownRightHand : EquipCountdownLeftHand;
    if (countdown != 0.0f || Sheathed)
    {
        HideWeapon();
        return;
    }
    ScreenWeapon->ShowWeapon = true;
    const PlayerMouseLook* look = PlayerMouseLook::Current();
    // Clicks meant for the HUD do not swing, but the weapon stays visible.
    if (look && look->cursorActive && ActivationServices::PointerOverLargeHUD())
        return;

    const SettingsManager& settings = KorvanmereCore::Settings();
    MouseDirections direction = MouseDirections::None;
    if (!isAttacking)
    {
        // Mode 0 attacks by gesture while the button is held, any other mode by click, and mode 2
        // also repeats while the button stays down. Bows skip this choice and always take the
        // branch for a held button.
        const int32_t mode = settings.WeaponSwingMode();
        if (!bow && mode != 0)
        {
            if (input->ActionStarted(Actions::SwingWeapon) || (mode == 2 && input->HasAction(Actions::SwingWeapon)))
                isClickAttack = true;
            else
            {
                gesture.Clear();
                return;
            }
        }
        else if (!input->HasAction(Actions::SwingWeapon))
        {
            // Letting go of the button rearms the bow. AttackInDirection sets this field, so
            // holding the button after a shot does not start another.
            lastAttackHand = Hand::None;
            gesture.Clear();
            return;
        }
        // With drawback, Up starts the draw and the release below sends Down; without it, Down
        // fires at once.
        if (bow)
            direction = lastAttackHand == Hand::None
                            ? (settings.BowDrawback() ? MouseDirections::Up : MouseDirections::Down)
                            : MouseDirections::None;
        else if (isClickAttack)
        {
            direction = ClickAttackDirection();
            isClickAttack = false;
        }
        else
            direction = TrackMouseAttack();
    }

    bool released = false;
    // The drawn bow waits at frame 3. The activate action or more than ten seconds cancels the
    // shot, and letting go of the swing button releases it.
    if (isAttacking && bow && settings.BowDrawback() && ScreenWeapon->GetCurrentFrame() == 3)
    {
        if (input->HasAction(Actions::ActivateCenterObject) || ScreenWeapon->GetAnimTime() > MaxBowHeldDrawnSeconds)
        {
            ScreenWeapon->ChangeWeaponState(WeaponStates::Idle);
            return;
        }
        if (!input->HasAction(Actions::SwingWeapon))
        {
            AttackInDirection(MouseDirections::Down);
            isAttacking = true;
            released = true;
        }
    }
    if (!released)
    {
        // With no new direction, a running attack still goes on to the hit checks below; otherwise
        // there is nothing to do.
        if (direction != MouseDirections::None)
        {
            AttackInDirection(direction);
            isAttacking = true;
        }
        else if (!isAttacking)
            return;
    }

    // The bow's sound plays once per shot, and the return leaves the hit check to a later update.
    if (!isBowSoundFinished && bow && ScreenWeapon->GetCurrentFrame() == 4)
    {
        ScreenWeapon->PlaySwingSound();
        isBowSoundFinished = true;
        return;
    }
    // One animation frame can span several updates, so the flag keeps a single swing from striking
    // more than once.
    if (isDamageFinished || ScreenWeapon->GetCurrentFrame() != ScreenWeapon->GetHitFrame())
        return;

    // The roll comes last, so the dice are used only when everything else allows a voice.
    if (!(player && player->SuppressesCombatVoices()) && settings.CombatVoices() && !bow && Dice100::SuccessRoll(20))
        ScreenWeapon->PlayAttackVoice();

    bool hitEnemy = false;
    if (bow)
    {
        // The shot takes its arrow first: with none left nothing flies.
        const std::optional<bool> summoned = WeaponServices::TakeArrow ? WeaponServices::TakeArrow() : std::nullopt;
        // Tests whether an arrow was taken at all; a contained false still means an arrow, just
        // not a summoned one. Without one, the swing is marked done and neither fatigue nor skill
        // is touched.
        if (!summoned)
        {
            isDamageFinished = true;
            SheathWeapons();
            ActivationServices::MidScreenText(ContentServices::LocalizedText("youHaveNoArrows"), 1.5f);
            return;
        }
        if (WeaponServices::LaunchArrow)
            WeaponServices::LaunchArrow(*summoned);
        lastBowUsed = HandWeaponInUse();
    }
    else
        hitEnemy = MeleeDamage();

    // Charged for misses as well as hits.
    if (WeaponServices::DecreaseFatigue)
        WeaponServices::DecreaseFatigue(swingWeaponFatigueLoss);

    // A bow earns its skill by firing, hit or miss, while a melee swing must strike an enemy. A
    // blow that only met the environment counts as a miss here and plays the swing sound.
    if (hitEnemy || bow)
    {
        if (player)
        {
            const WeaponTypes type = ScreenWeapon->WeaponType;
            if (type == WeaponTypes::Melee || type == WeaponTypes::Werecreature)
                player->TallySkill(KMCareer::Skills::HandToHand, 1);
            else if (const std::optional<WeaponHandItem> weapon = HandWeaponInUse(); weapon && weapon->skill)
                player->TallySkill(*weapon->skill, 1);
            player->TallySkill(KMCareer::Skills::CriticalStrike, 1);
        }
    }
    else
        ScreenWeapon->PlaySwingSound();
    isDamageFinished = true;
}

// Answers a direction once enough movement has gathered. For the mouse, that is a path length, not
// net distance, of 0.05 of the longer screen side: 96 units at 1920. A controller skips this test
// and must instead leave its centre zone.
WeaponManager::MouseDirections WeaponManager::TrackMouseAttack()
{
    const InputManager* input = Input();
    if (!input)
        return MouseDirections::None;
    gesture.Add(Time::time(), input->MouseX(), input->MouseY());
    if (input->UsingController())
    {
        // The stick has to come back within 0.4 on both axes before it can swing again, so holding
        // it to one side gives a single attack.
        if (std::fabs(input->MouseX()) <= resetJoystickSwingRadius &&
            std::fabs(input->MouseY()) <= resetJoystickSwingRadius)
        {
            joystickSwungOnce = false;
            return MouseDirections::None;
        }
        if (joystickSwungOnce)
            return MouseDirections::None;
    }
    else if (gesture.TravelDist() / static_cast<float>(longestDim) < AttackThreshold)
        return MouseDirections::None;
    joystickSwungOnce = true;
    // The direction must be taken before Clear, which zeroes the sum.
    const MouseDirections direction = DirectionOfGesture(gesture.Sum());
    gesture.Clear();
    return direction;
}

void WeaponManager::AttackInDirection(MouseDirections direction)
{
    if (ScreenWeapon)
    {
        ScreenWeapon->OnAttackDirection(direction);
        // Marks that this button press has already attacked; it is set to Right whichever hand is
        // in use.
        lastAttackHand = Hand::Right;
    }
    else
        lastAttackHand = Hand::None;
}

// --- strikes ---

bool WeaponManager::MeleeDamage()
{
    // The camera may not have been there in Start, so it is looked up again until found.
    if (!mainCamera)
        mainCamera = MotorContext::MainCameraObject();
    if (!mainCamera || !ScreenWeapon)
        return false;
    const Vector3 origin = mainCamera->transform().position();
    const Vector3 forward = mainCamera->transform().forward().normalized();
    const uint32_t mask = MotorContext::CorporealMask();
    // Trigger volumes are struck too: townspeople and placed people have
    // no solid body to hit.
    const std::optional<RaycastHit> sphereHit =
        Physics::SweepHit(Sphere{origin, SphereCastRadius}, forward, ScreenWeapon->Reach, mask, Triggers::Hit);
    if (!sphereHit || !sphereHit->transform())
        return false;
    const std::optional<WeaponHandItem> striking = HandWeaponInUse();
    RaycastHit hit = *sphereHit;
    // The wide sphere can catch a wall or door beside an enemy. When the environment takes the
    // blow, a thin ray along the same line gives whatever is straight ahead a second chance. The
    // ray's hit goes directly to WeaponDamage, so the environment is not struck twice.
    if (WeaponEnvDamage(striking, hit))
    {
        const std::optional<RaycastHit> rayHit =
            Physics::RayHit(origin, forward, ScreenWeapon->Reach, mask, Triggers::Hit);
        if (!rayHit || !rayHit->transform())
            return false;
        hit = *rayHit;
    }
    return WeaponDamage(striking, false, false, &hit.transform()->sceneObject(), hit.point, forward);
}

// Prefers the UI sound service and falls back to this object's audio source; with neither, nothing
// is heard.
void WeaponManager::PlayPlayerSound(int32_t clip)
{
    if (WeaponServices::PlayUISound)
        WeaponServices::PlayUISound(clip);
    else if (KorvanmereAudioSource* source = GetComponent<KorvanmereAudioSource>())
        source->PlayOneShot(clip, 0.0f);
}

bool WeaponManager::WeaponEnvDamage(const std::optional<WeaponHandItem>& strikingWeapon, const RaycastHit& hit)
{
    if (!hit.transform())
        return false;
    SceneObject& hitObject = hit.transform()->sceneObject();
    // An action is triggered but does not use up the blow, so the door and geometry checks still
    // follow.
    if (KorvanmereAction* action = hitObject.GetComponent<KorvanmereAction>())
        action->Receive(&sceneObject(), KorvanmereAction::TriggerTypes::Attack);
    if (KorvanmereActionDoor* door = hitObject.GetComponent<KorvanmereActionDoor>())
    {
        door->AttemptBash(true);
        return true;
    }
    // Asked before the static geometry test, so a bash that is accepted here makes no wall sound.
    if (PlayerActivate* activate = PlayerActivate::Current(); activate && activate->AttemptExteriorDoorBash(hit))
        return true;
    if (SceneObjectHelper::IsStaticGeometry(&hitObject))
    {
        // Any held item makes the parry sound; bare hands make the other one.
        PlayPlayerSound(strikingWeapon ? Parry6Sound : Hit2Sound);
        return true;
    }
    return false;
}

// Packs the blow into a WeaponStrike, lets the service work out the damage, and then applies the
// knockback. Killing a townsperson answers false, so a melee caller tallies no skill for it.
bool WeaponManager::WeaponDamage(const std::optional<WeaponHandItem>& strikingWeapon, bool arrowHit,
                                 bool arrowSummoned, SceneObject* hitObject, const Vector3& impactPosition,
                                 const Vector3& direction)
{
    if (!hitObject || !WeaponServices::WeaponDamage)
        return false;
    WeaponStrike strike;
    strike.weapon = strikingWeapon;
    strike.arrowHit = arrowHit;
    strike.arrowSummoned = arrowSummoned;
    strike.hitObject = hitObject;
    strike.impactPosition = impactPosition;
    strike.direction = direction;
    strike.animTime = ScreenWeapon ? ScreenWeapon->GetAnimTime() : 0.0f;
    const std::optional<WeaponStrikeResult> result = WeaponServices::WeaponDamage(strike);
    if (!result || !result->enemy || result->townPersonKilled)
        return false;
    // Knockback divides by the enemy's weight: a weightless enemy is not
    // knocked back.
    if (result->damage >= 1 && result->weight > 0 && WeaponServices::EnemyKnockbackSpeed &&
        WeaponServices::SetEnemyKnockback)
    {
        // This answer only decides whether the enemy may be knocked back; the speed that is set
        // comes from KnockbackSpeed.
        if (WeaponServices::EnemyKnockbackSpeed(*result->enemy))
            WeaponServices::SetEnemyKnockback(*result->enemy, KnockbackSpeed(result->damage, result->weight),
                                              direction);
    }
    // An enemy that took no damage still counts as struck.
    return true;
}

} // namespace km
